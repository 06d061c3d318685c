#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace GameFrameWork {

/// What the bake of one skinned model writes, each the text or bytes of one asset file.
struct GpuSkinBake {
    std::string animation;  ///< The ".gpuskin" file.
    Engine::Bytes texture;  ///< The raw bone texture (".bytes").
    std::string mesh;       ///< A glTF file of the model's one mesh, unskinned, with bone weights and colours.
    std::string material;   ///< A ".mat" file on the GPU-skin shader.
};

struct GpuSkinBakeOptions {
    std::string name;                    ///< The animation's name; the model's file name by default.
    std::string shaderAsset;             ///< What the material names as its shader: an asset path or a shader name.
    std::set<std::string> exposedBones;  ///< Bone names that get joints.
    int maxTextureWidth = 1024;          ///< Texels.
};

/// Bakes a skinned glTF model into the GPU-skin assets that `GpuSkinPlayerBehaviour` reads, with the engine's
/// own clip sampling and skinning matrices, so that the GPU draws what the CPU would.
///
/// Every clip of the model is sampled at its frame rate: frame f at f / fps seconds, `(int)(length × fps)` frames
/// (at least one), from the rest pose each time. A frame's matrix of bone b is the bone's skinning matrix in the
/// model root's space. Clips that loop bake as `Loop`, others as `Once`; an event becomes one on the frame of its
/// time, its id the name hash of its function (`Engine.Animator.StringToHash`). The first skinned mesh of the
/// model is the one baked. Equal input gives equal bytes.
class GpuSkinBaker {
public:
    /// Main thread. Registers the engine's types and importers when nobody has. Throws an `Engine::Error` naming
    /// `path` for a model without a skinned mesh or clips, or one whose bones do not fit a texture.
    static GpuSkinBake Bake(Engine::ByteView gltf, std::string_view path, const GpuSkinBakeOptions& options);
};

}  // namespace GameFrameWork
