#pragma once

#include "engine/gpu/mesh.h"
#include "engine/gpu/render_state.h"
#include "engine/gpu/render_target.h"
#include "engine/gpu/shader.h"

namespace Engine::Gpu {

/// Draws a texture over a whole target with one full-screen triangle, through a chosen program.
/// A pass's vertex stage receives `a_position` (clip-space xy) and `a_uv0` (0..1 over the target);
/// `vertexSource` is such a stage, passing `v_uv` on; a source can include it as `#include "engine/blit.glsl"`,
/// which also declares `_MainTex`, `v_uv` and `fragColor` for the fragment stage. The source texture is bound to the
/// sampler "_MainTex".
class Blitter {
public:
    static const ShaderSource vertexSource;

    Blitter();

    /// `target` null draws into the back buffer.
    void Blit(const Texture& source, RenderTarget* target, const Program& pass);
    void Blit(const Texture& source, RenderTarget* target, const Program& pass, const RenderState& state);
    /// A plain copy, scaled to the target's size with the source's filtering.
    void Copy(const Texture& source, RenderTarget* target);

    /// No blending, culling or depth.
    static RenderState DefaultState();

private:
    Mesh _triangle;
    Program _copy;
};

}  // namespace Engine::Gpu
