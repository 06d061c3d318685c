/*
 * Covers drawing into textures: a pool that lends out targets, a Blitter that draws a texture into
 * a target or the back buffer, and half-float colour. The pool matches a request by its
 * description, takes targets back through Release and ages the idle ones at each EndFrame. Results
 * are checked by reading pixels back and comparing them with values worked out from the source.
 */
#include "engine/gpu/render_target.h"
#include "engine/gpu/blitter.h"
#include "tests/engine/gpu/gpu_fixture.h"

#include "engine/base/error.h"

#include <glm/gtc/packing.hpp>
#include <glm/vec4.hpp>

#include <filesystem>

using namespace Engine::Gpu;

TEST_F(GpuTest, ThePoolReusesTargetsBySizeAndFormat) {
    RenderTargetPool pool;
    RenderTarget& first = pool.Get({.width = 8, .height = 4});
    EXPECT_EQ(first.width(), 8);
    RenderTarget& second = pool.Get({.width = 8, .height = 4});
    EXPECT_NE(&first, &second);  // The first is still out.
    pool.Release(first);
    EXPECT_EQ(&pool.Get({.width = 8, .height = 4}), &first);
    EXPECT_NE(&pool.Get({.width = 8, .height = 4, .depth = false}), &first);
    EXPECT_NE(&pool.Get({.width = 8, .height = 4, .format = TextureFormat::RGBA16F}), &first);
    // The two alike, the one without depth and the half-float one, all of them out at this point.
    EXPECT_EQ(pool.size(), 4);
    EXPECT_EQ(pool.inUse(), 4);

    pool.Release(first);
    EXPECT_THROW(pool.Release(first), Engine::Error);
    RenderTarget stranger({.width = 2, .height = 2});
    EXPECT_THROW(pool.Release(stranger), Engine::Error);

    // A released target lives a few frames for reuse, then goes with its GL objects.
    int textures = LiveObjects(GlKind::Texture);
    // Only first is idle. It outlasts idleFrames calls and goes on the next, while the three still
    // lent out stay however many frames pass.
    for (int frame = 0; frame < RenderTargetPool::idleFrames; ++frame) pool.EndFrame();
    EXPECT_EQ(pool.size(), 4);
    pool.EndFrame();
    EXPECT_EQ(pool.size(), 3);
    EXPECT_EQ(LiveObjects(GlKind::Texture), textures - 1);
}

TEST_F(GpuTest, BlitsGoThroughTheChosenPass) {
    Texture source({.width = 4, .height = 4});
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels.insert(pixels.end(), {uint8_t(x * 85), uint8_t(y * 85), 0, 255});
    // Texel (x, y) holds red x * 85 and green y * 85, so a copy that is flipped or has its axes
    // swapped will not match.
    source.Write(pixels);
    source.SetFilter(Filter::Point);

    // A custom pass pairs the blitter's vertex stage, which supplies v_uv, with a fragment stage
    // that reads the source as _MainTex.
    Program invert(Blitter::vertexSource, {"invert.frag", R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 color;
void main() { color = vec4(1.0 - texture(_MainTex, v_uv).rgb, 1.0); }
)"});
    Blitter blitter;
    RenderTargetPool pool;
    RenderTarget& copy = pool.Get({.width = 4, .height = 4, .depth = false});
    RenderTarget& inverted = pool.Get({.width = 4, .height = 4, .depth = false});
    blitter.Copy(source, &copy);
    blitter.Blit(copy.color(), &inverted, invert);
    EXPECT_EQ(copy.Read().rgba, pixels);
    Image result = inverted.Read();
    EXPECT_EQ(result.Pixel(0, 0), (Rgba{255, 255, 255, 255}));
    // The source texel is (255, 85, 0), which inverts to (0, 170, 255).
    EXPECT_EQ(result.Pixel(3, 1), (Rgba{0, 170, 255, 255}));

    // Scaling down with bilinear filtering averages neighbours.
    source.SetFilter(Filter::Bilinear);
    RenderTarget& half = pool.Get({.width = 2, .height = 2, .depth = false});
    blitter.Copy(source, &half);
    // Pixel 1 of the half-size row covers source texels 2 and 3, red 170 and 255. Their mean is
    // 212.5, which the integer division cuts to 212, so the tolerance also admits 213.
    EXPECT_NEAR(half.Read().Pixel(1, 0)[0], (170 + 255) / 2, 1);

    // GL leaves the result undefined when a pass samples the texture it is drawing into, so this
    // must be refused.
    EXPECT_THROW(blitter.Copy(half.color(), &half), Engine::Error);

    // Into the back buffer, scaled up; kept as a picture to look at.
    source.SetFilter(Filter::Point);
    blitter.Blit(source, nullptr, invert);
    // The bottom-right pixel samples texel (3, 0), which is pure red, and so inverts to cyan.
    EXPECT_EQ(BackPixel(size - 1, 0), (Rgba{0, 255, 255, 255}));
    std::filesystem::create_directories("build/test-output");
    context->ReadBackBuffer().WritePng("build/test-output/gpu_blit.png");
}

TEST_F(GpuTest, HalfFloatTargetsKeepValuesAboveOne) {
    ASSERT_TRUE(context->CanRender(TextureFormat::RGBA16F));  // As the software rasteriser can.
    EXPECT_TRUE(context->CanRender(TextureFormat::RGBA8));
    RenderTarget target({.width = 2, .height = 2, .format = TextureFormat::RGBA16F});
    Program bright({"bright.vert", R"(#version 300 es
in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)"},
                   {"bright.frag", R"(#version 300 es
precision mediump float;
out vec4 color;
void main() { color = vec4(2.0, 0.5, -1.0, 1.0); }
)"});
    Mesh whole = Positions({-1, -1, -1, 3, 3, -1});
    target.Bind();
    bright.Use();
    context->state().Apply(Blitter::DefaultState());
    whole.Draw();
    std::vector<uint8_t> halves = target.color().Read();
    // Read returns raw bytes here, two to a channel with the low byte first, so channel 1 is made
    // of bytes 2 and 3.
    auto channel = [&](int c) { return glm::unpackHalf1x16(uint16_t(halves[c * 2] | halves[c * 2 + 1] << 8)); };
    EXPECT_EQ(channel(0), 2.0f);
    EXPECT_EQ(channel(1), 0.5f);
    EXPECT_EQ(channel(2), -1.0f);
    // Reading the target as an Image brings it down to eight bits: 2.0 is clamped to 255, -1.0 to
    // 0, and 0.5 becomes 128.
    EXPECT_EQ(target.Read().Pixel(1, 1), (Rgba{255, 128, 0, 255}));
}
