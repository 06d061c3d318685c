#pragma once

#include <string>
#include <string_view>

#include "client/render/gpuskin/gpu_skin_animation.h"

namespace GameFrameWork {

/// The ".gpuskin" file of a `GpuSkinAnimation`: JSON written by `pack`'s GPU-skin bake and read by the importer
/// (docs/gpu-skinning.md). Matrices are 12 numbers, the three rows of an affine 4×4 matrix; quaternions x, y, z, w.
class GpuSkinFile {
public:
    /// Throws an `Engine::Error` naming `file` and the JSON place for a bad file. LOD meshes are asset names,
    /// resolved when read.
    static Engine::Ref<GpuSkinAnimation> Read(std::string_view text, std::string_view file);
    /// The same animation always gives the same text. `lodMeshNames` stand for `lodMeshes`.
    static std::string Write(const GpuSkinAnimation& anim, const std::vector<std::string>& lodMeshNames = {});
    /// Makes ".gpuskin" bundle entries import as animations.
    static void RegisterImporter();
};

}  // namespace GameFrameWork
