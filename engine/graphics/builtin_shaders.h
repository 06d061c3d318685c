#pragma once

#include <span>
#include <string_view>

namespace Engine {

/// The shaders that come with the engine, compiled when first found by name.
struct BuiltinShader {
    std::string_view name;
    std::string_view file;  ///< Named in compiler errors.
    std::string_view source;
};

std::span<const BuiltinShader> BuiltinShaders();

/// Adds the pieces that shader files may include. Each brings in the one before it:
/// - "engine/common.glsl": float precision; for the vertex stage `_MatrixVP`, `OBJECT_TO_WORLD` (the instance's
///   matrix in instanced draws) and `ObjectToClip(position)`.
/// - "engine/textured.glsl": `a_position`, `a_uv0` and `PassTextured(st)`, which passes `v_uv` on; `v_uv` and
///   `fragColor` for the fragment stage.
/// - "engine/sprite.glsl": `a_color` and `PassSprite(tint)`, which also passes `v_color` on; `v_color` for the
///   fragment stage.
/// Once is enough.
void AddBuiltinIncludes();

}  // namespace Engine
