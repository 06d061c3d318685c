#pragma once

#include <string_view>

#include "engine/graphics/shader.h"

namespace GameFrameWork {

/// The GPU-skin shader: lit by the main light and ambient like "Simple/Lit", coloured by `_Color`, `_MainTex` and
/// the mesh's vertex colours (GPU-skin meshes carry them), and skinned in the vertex stage from the bone texture
/// by the model's four bone weights. Its six keywords are the material variants of `GpuSkinPlayerResources`:
/// root motion on or off, and cross-fading from a clip with or without root motion.
class GpuSkinShader {
public:
    static constexpr std::string_view name = "GpuSkin/Lit";
    /// The shader file, as `pack` writes it next to a baked model.
    static std::string_view Source();
    /// The shader of that name, compiled from `Source` and added on first use when no other is known.
    static Engine::Shader* Find();
};

}  // namespace GameFrameWork
