/*
 * Draws one oversized triangle whose visible part is the whole target, sampling a source texture
 * through a caller's program or the built-in copy program. The target is bound first, then state,
 * program and texture are set, and the draw comes last; the shorter calls all end in the
 * four-argument `Blit`.
 */
#include "engine/gpu/blitter.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"

namespace Engine::Gpu {
namespace {

const ShaderSource copyFragment{"blit copy", R"(precision mediump float;
#include "engine/blit.glsl"
void main() { fragColor = texture(_MainTex, v_uv); }
)"};

VertexLayout TriangleLayout() {
    return VertexLayout().Add(VertexAttribute::Position, VertexFormat::Float2).Add(VertexAttribute::Uv0);
}

}  // namespace

const ShaderSource Blitter::vertexSource{"blit", "#include \"engine/blit.glsl\"\n"};

Blitter::Blitter() : _triangle(TriangleLayout()), _copy(vertexSource, copyFragment) {
    // Covers the clip square, wound clockwise like every front face.
    const float vertices[] = {-1, -1, 0, 0, -1, 3, 0, 2, 3, -1, 2, 0};
    // Each vertex is x, y, u, v. The corners at 3 lie outside the clip square: at x = 1, halfway
    // from -1 to 3, u has reached 1.
    _triangle.SetVertices(vertices, sizeof vertices);
}

RenderState Blitter::DefaultState() {
    RenderState state;
    state.cull = CullMode::Off;
    state.depthTest = false;
    state.depthWrite = false;
    return state;
}

void Blitter::Blit(const Texture& source, RenderTarget* target, const Program& pass) {
    Blit(source, target, pass, DefaultState());
}

void Blitter::Blit(const Texture& source, RenderTarget* target, const Program& pass, const RenderState& state) {
    Context& context = Context::Require();
    if (target && &target->color() == &source) throw Error("a blit cannot read the target it draws into");
    if (target)
        target->Bind();
    else
        context.BindBackBuffer();
    context.state().Apply(state);
    // A clip rectangle left by earlier drawing would cut the triangle.
    context.state().Scissor({});
    pass.Use();
    // A pass without `_MainTex` gets a negative unit, and the source stays unbound.
    if (int unit = pass.Sampler("_MainTex"); unit >= 0) source.Bind(unit);
    _triangle.Draw();
}

void Blitter::Copy(const Texture& source, RenderTarget* target) { Blit(source, target, _copy); }

}  // namespace Engine::Gpu
