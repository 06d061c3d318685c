/*
 * Draws a quad in two ways and checks single pixels of the result: once moved by an offset that
 * the vertex stage fetches from a texture, once coloured by a lightmap. Both tests build a
 * material and a mesh, draw into the fixture's back buffer and read it back. The fixture's view
 * maps world -1..1 to pixels 0..32, which is where the expected positions come from.
 */
#include "tests/engine/graphics/graphics_fixture.h"

#include "engine/base/error.h"

using namespace Engine;

// Half floats fetched in the vertex stage move the vertices: the way per-vertex data can come from a texture.
TEST_F(GraphicsTest, HalfFloatTexturesCanBeFetchedByVertices) {
    Ref<Shader> shader = Shader::Compile("fetch.glsl", R"(#pragma shader "Test/Fetch"
#pragma property _Offsets 2D black
#pragma cull Off
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform highp sampler2D _Offsets;
in vec3 a_position;
void main() {
    vec2 offset = texelFetch(_Offsets, ivec2(0, 0), 0).xy;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position.xy + offset, a_position.z, 1.0));
}
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
#endif
)");
    auto offsets = MakeRef<Texture2D>(1, 1, TextureFormat::RGBA16F);
    offsets->SetFilterMode(FilterMode::Point);
    // The offset is negative, so the format has to be signed: an 8-bit normalised texture would
    // clamp -0.625 to 0.
    offsets->SetPixel(0, 0, Color(-0.625f, 0.5f, 0, 0));
    auto material = MakeRef<Material>(shader.get());
    material->SetTexture("_Offsets", offsets.get());
    Ref<Mesh> quad = Quad(0.5f);
    Clear();
    Graphics::DrawMesh(*quad, At(0, 0), *material);
    Save("graphics_vertex_fetch");
    // (-0.625 + 1) * 16 = 6 and (0.5 + 1) * 16 = 24. The moved quad covers x 2..10, so the centre
    // keeps the clear colour.
    EXPECT_EQ(Pixel(6, 24), (Rgba{255, 255, 255, 255}));  // moved to (-0.625, 0.5)
    EXPECT_EQ(Pixel(16, 16), (Rgba{0, 0, 0, 255}));
}

TEST_F(GraphicsTest, LightmapsComeThroughTheSecondUvSet) {
    auto lightmap = MakeRef<Texture2D>(2, 1);
    lightmap->SetFilterMode(FilterMode::Point);
    lightmap->SetPixels(std::vector<Color>{{0.25f, 0.25f, 0.25f, 1}, {1, 0.5f, 0, 1}});
    auto material = MakeRef<Material>(Shader::Find("Simple/Lit"));
    material->SetTexture("_Lightmap", lightmap.get());
    material->EnableKeyword("LIGHTMAP_ON");
    Ref<Mesh> quad = Quad(2);
    // One uv for all four corners makes the whole quad sample one texel; 0.1 lies in the left
    // half.
    quad->SetUVs(1, std::vector<Vector2>(4, Vector2(0.1f, 0.5f)));
    quad->RecalculateNormals();
    Clear();
    Graphics::DrawMesh(*quad, At(0, 0), *material);
    EXPECT_EQ(Pixel(16, 16), (Rgba{64, 64, 64, 255}));
    // The renderer's scale and offset move the lookup to the second texel.
    Graphics::DrawMesh(*quad, At(0, 0), *material, 0, nullptr, -1, {1, 1, 0.5f, 0});
    // 0.1 + 0.5 = 0.6 lies in the right half. Without a Clear in between, the test relies on a
    // draw at equal depth replacing the pixel.
    EXPECT_EQ(Pixel(16, 16), (Rgba{255, 128, 0, 255}));
    material->DisableKeyword("LIGHTMAP_ON");  // lit by the default light and ambient instead
    Graphics::DrawMesh(*quad, At(0, 0), *material);
    const Rgba lit = Pixel(16, 16);
    EXPECT_EQ(lit[0], lit[2]);
    EXPECT_GT(lit[0], 64);
}
