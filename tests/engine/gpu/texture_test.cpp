/*
 * Checks GPU textures by writing known pixels, then reading them back directly or drawing with
 * them and looking at the back buffer. Most sampling goes through Sample(), which builds a one-off
 * shader around a GLSL expression, draws one large triangle and returns the centre pixel. Pixels()
 * and Halves() turn colours and floats into the raw bytes that Write() takes and Read() returns,
 * so both directions compare as plain byte vectors. The vertex-stage test builds its own program,
 * because Sample() reads textures in the fragment stage.
 */
#include "engine/gpu/texture.h"
#include "engine/gpu/blitter.h"
#include "tests/engine/gpu/gpu_fixture.h"

#include "engine/base/error.h"

#include <glm/gtc/packing.hpp>
#include <glm/vec4.hpp>

using namespace Engine::Gpu;

namespace {

const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};

std::vector<uint8_t> Pixels(std::initializer_list<Rgba> pixels) {
    std::vector<uint8_t> bytes;
    for (const Rgba& pixel : pixels) bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    return bytes;
}

// Packs each float as a 16-bit half, low byte first, which is how a little-endian machine lays it
// out in memory. For example 1.0 is 0x3C00 and becomes the bytes 0x00, 0x3C.
std::vector<uint8_t> Halves(std::initializer_list<float> values) {
    std::vector<uint8_t> bytes;
    for (float value : values) {
        uint16_t half = glm::packHalf1x16(value);
        bytes.push_back(uint8_t(half));
        bytes.push_back(uint8_t(half >> 8));
    }
    return bytes;
}

const char* const fullScreen = R"(#version 300 es
in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)";

}  // namespace

class TextureTest : public GpuTest {
protected:
    // One triangle that covers the whole clip square: its long edge runs from (-1, 3) to (3, -1)
    // and just passes through the corner (1, 1).
    Mesh whole = Positions({-1, -1, -1, 3, 3, -1});

    /// Fills the back buffer with what `fragment` (given a sampler "tex" and a vec4 "u_at") computes.
    Rgba Sample(const Texture& texture, const char* sampler, const char* expression, glm::vec4 at = {}) {
        // The source goes through fmt::format, so the shader's own braces are doubled and the two
        // single pairs take the sampler type and the expression. An unescaped brace added here
        // would be read as a placeholder.
        Program program({"sample.vert", fullScreen}, {"sample.frag", fmt::format(R"(#version 300 es
precision highp float;
uniform highp {} tex;
uniform vec4 u_at;
out vec4 color;
void main() {{ color = {}; }}
)",
                                                                                 sampler, expression)});
        // This runs even for expressions that do not mention u_at, where the GLSL compiler may
        // drop the uniform, so looking up and setting an absent uniform has to be harmless.
        program.Set(program.Uniform("u_at"), at);
        texture.Bind(program.Sampler("tex"));
        context->BindBackBuffer();
        Clear(0, 0, 0, 0);
        context->state().Apply(Blitter::DefaultState());
        whole.Draw();
        return BackPixel(size / 2, size / 2);
    }
};

TEST_F(TextureTest, RowZeroIsTheBottomRow) {
    Texture texture({.width = 2, .height = 2});
    texture.SetFilter(Filter::Point);
    // Pixels run left to right, then upwards: red and green form the bottom row, blue and white
    // the top one.
    texture.Write(Pixels({red, green, blue, white}));
    EXPECT_EQ(texture.Read(), Pixels({red, green, blue, white}));

    Blitter blitter;
    // The 2x2 texture is stretched over the back buffer, so a pixel near each corner shows one
    // texel. Point filtering keeps those colours exact enough for EXPECT_EQ.
    blitter.Copy(texture, nullptr);
    EXPECT_EQ(BackPixel(2, 2), red);
    EXPECT_EQ(BackPixel(13, 2), green);
    EXPECT_EQ(BackPixel(2, 13), blue);
    EXPECT_EQ(BackPixel(13, 13), white);

    // The rectangle is x, y, width, height. Only the top right texel changes, from white to green,
    // and the other three must survive.
    texture.Write(Pixels({green}), {1, 1, 1, 1});
    EXPECT_EQ(texture.Read(), Pixels({red, green, blue, green}));
}

TEST_F(TextureTest, AWriteReachesItsTextureWhicheverUnitIsActive) {
    Texture edited({.width = 1, .height = 1}), drawn({.width = 1, .height = 1});
    drawn.Write(Pixels({blue}));
    edited.Write(Pixels({red}));
    drawn.Bind(0);  // Binding for a draw makes another unit the active one.
    // With drawn bound on the active unit, a write that relied on the current binding would turn
    // drawn green. Write() therefore has to select its own texture first.
    edited.Write(Pixels({green}));
    EXPECT_EQ(edited.Read(), Pixels({green}));
    EXPECT_EQ(drawn.Read(), Pixels({blue}));
}

TEST_F(TextureTest, WritesAreChecked) {
    Texture texture({.width = 4, .height = 2, .mipmaps = true});
    // The chain is 4x2, 2x1, 1x1: each side halves, rounding down but not below 1, until both are
    // 1.
    EXPECT_EQ(texture.levels(), 3);
    // Valid columns are 0 to 3, so x = 4 starts just outside. The next check has a rectangle that
    // fits but supplies one pixel where two are needed.
    EXPECT_THROW(texture.Write(Pixels({red}), {4, 0, 1, 1}), Engine::Error);
    EXPECT_THROW(texture.Write(Pixels({red}), {0, 0, 2, 1}), Engine::Error);
    // The argument after the rectangle is the layer, and a plain 2D texture has only layer 0. The
    // one after that is the mip level, so 3 is one past the last of the three levels.
    EXPECT_THROW(texture.Write(Pixels({red, red}), {0, 0, 2, 1}, 1), Engine::Error);
    EXPECT_THROW(texture.Write(Pixels({red, red}), {0, 0, 2, 1}, 0, 3), Engine::Error);
    // Bounds follow the level being written. Level 1 is 2x1, so this rectangle fills it exactly,
    // while y = 1 on the next line is outside it although level 0 has such a row.
    texture.Write(Pixels({red, red}), {0, 0, 2, 1}, 0, 1);
    EXPECT_THROW(texture.Write(Pixels({red, red}), {0, 1, 2, 1}, 0, 1), Engine::Error);
    EXPECT_THROW(Texture({.width = 0, .height = 4}), Engine::Error);
    EXPECT_THROW(Texture({.width = 1 << 20, .height = 4}), Engine::Error);
    EXPECT_THROW(Texture({.kind = TextureKind::Cube, .width = 4, .height = 2}), Engine::Error);
}

// Channels that a format lacks sample as 0, and a missing alpha as 1, so RG8 {10, 20} gives {10,
// 20, 0, 255}. Alpha8 fills only the alpha. Half floats are scaled by 255 on their way to the back
// buffer: 0.25 becomes 63.75, stored as 64.
TEST_F(TextureTest, EachFormatRoundTripsAndSamples) {
    struct Case {
        TextureFormat format;
        std::vector<uint8_t> pixel;
        Rgba sampled;
    };
    const Case cases[] = {
        {TextureFormat::RGBA8, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {TextureFormat::RG8, {10, 20}, {10, 20, 0, 255}},
        {TextureFormat::R8, {10}, {10, 0, 0, 255}},
        {TextureFormat::Alpha8, {10}, {0, 0, 0, 10}},
        {TextureFormat::RGBA16F, Halves({0.25f, 0.5f, 0.75f, 1.0f}), {64, 128, 191, 255}},
    };
    for (const Case& test : cases) {
        // No size is given, so the test relies on the default being 1x1: one pixel's bytes must
        // fill the texture.
        Texture texture({.format = test.format});
        texture.Write(test.pixel);
        EXPECT_EQ(texture.Read(), test.pixel) << int(test.format);
        Rgba sampled = Sample(texture, "sampler2D", "texture(tex, vec2(0.5))");
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(sampled[c], test.sampled[c], 1) << int(test.format) << " " << c;
    }
}

TEST_F(TextureTest, ArraysAndCubesHoldALayerEach) {
    Texture array({.kind = TextureKind::Array2D, .width = 2, .height = 2, .layers = 3});
    for (int layer = 0; layer < 3; ++layer)
        array.Write(Pixels({Rgba{uint8_t(layer * 100), 0, 0, 255}, red, red, red}), layer);
    EXPECT_EQ(array.Read(2)[0], 200);
    EXPECT_THROW(array.Read(3), Engine::Error);
    array.SetFilter(Filter::Point);
    // The third coordinate picks the layer, here 1, whose first texel has red 1 * 100. Point
    // filtering keeps the neighbouring red texels out.
    EXPECT_EQ(Sample(array, "sampler2DArray", "texture(tex, vec3(0.1, 0.1, 1.0))")[0], 100);

    Texture cube({.kind = TextureKind::Cube, .width = 1, .height = 1});
    const Rgba faces[] = {red, green, blue, white, Rgba{1, 2, 3, 4}, Rgba{5, 6, 7, 8}};
    for (int face = 0; face < 6; ++face) cube.Write(Pixels({faces[face]}), face);
    EXPECT_EQ(cube.Read(4), Pixels({faces[4]}));
    // Faces follow the GL order +X, -X, +Y, -Y, +Z, -Z, so the direction +Z reads face 4 and -Y
    // reads face 3.
    EXPECT_EQ(Sample(cube, "samplerCube", "texture(tex, vec3(0.0, 0.0, 1.0))"), faces[4]);
    EXPECT_EQ(Sample(cube, "samplerCube", "texture(tex, vec3(0.0, -1.0, 0.0))"), faces[3]);
}

TEST_F(TextureTest, WrapFilterAndMipmapsSample) {
    Texture strip({.width = 2, .height = 1});
    strip.Write(Pixels({red, blue}));
    strip.SetFilter(Filter::Point);
    struct Case {
        Wrap wrap;
        Rgba below, beyond;  // At u = -0.25 and u = 1.75.
    };
    // Red covers u from 0 to 0.5 and blue from 0.5 to 1. Repeat maps both -0.25 and 1.75 to 0.75,
    // which is blue; Mirror folds both to 0.25, which is red; Clamp stays at the nearer edge
    // texel.
    for (const Case& test :
         {Case{Wrap::Repeat, blue, blue}, Case{Wrap::Clamp, red, blue}, Case{Wrap::Mirror, red, red}}) {
        strip.SetWrap(test.wrap, Wrap::Clamp);
        EXPECT_EQ(Sample(strip, "sampler2D", "texture(tex, u_at.xy)", {-0.25f, 0.5f, 0, 0}), test.below)
            << int(test.wrap);
        EXPECT_EQ(Sample(strip, "sampler2D", "texture(tex, u_at.xy)", {1.75f, 0.5f, 0, 0}), test.beyond)
            << int(test.wrap);
    }
    strip.SetWrap(Wrap::Clamp, Wrap::Clamp);
    strip.SetFilter(Filter::Bilinear);
    // The texel centres lie at 0.25 and 0.75, so u = 0.5 takes half of each: 127.5 in red and in
    // blue.
    Rgba mixed = Sample(strip, "sampler2D", "texture(tex, u_at.xy)", {0.5f, 0.5f, 0, 0});
    EXPECT_NEAR(mixed[0], 128, 1);
    EXPECT_NEAR(mixed[2], 128, 1);

    // A black and white checker averages to grey at the 1x1 level.
    Texture checker({.width = 4, .height = 4, .mipmaps = true});
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            Rgba pixel = (x + y) % 2 ? white : Rgba{0, 0, 0, 255};
            pixels.insert(pixels.end(), pixel.begin(), pixel.end());
        }
    checker.Write(pixels);
    checker.GenerateMipmaps();
    checker.SetFilter(Filter::Trilinear);
    EXPECT_NEAR(Sample(checker, "sampler2D", "textureLod(tex, vec2(0.5), 2.0)")[0], 128, 2);
    // The point lies 0.4 texels in, before the first centre at 0.5, so linear filtering also
    // reaches past the edge. The result is 0 only if the edge texel is repeated there; wrapping
    // round would mix in white.
    EXPECT_EQ(Sample(checker, "sampler2D", "textureLod(tex, vec2(0.1), 0.0)")[0], 0);
}

TEST_F(TextureTest, HalfFloatsAreFetchedInTheVertexStage) {
    // Texel 0 holds a colour out of range until the shader maps it back; texel 1 moves the triangle.
    Texture data({.format = TextureFormat::RGBA16F, .width = 2, .height = 1});
    data.SetFilter(Filter::Point);
    // The shader maps texel 0 to (0.5, 0.5, 0.5, 1): 1.5 - 1, -2 + 2.5, 0.125 * 4 and 3 / 3.
    // Storage that clamped to 0..1 would spoil these results.
    data.Write(Halves({1.5f, -2.0f, 0.125f, 3.0f, 1.0f, 1.0f, 0.0f, 0.0f}));
    Program program({"fetch.vert", R"(#version 300 es
in vec2 a_position;
uniform highp sampler2D u_data;
out vec4 v_color;
void main() {
    vec4 colour = texelFetch(u_data, ivec2(0, 0), 0);
    v_color = vec4(colour.x - 1.0, colour.y + 2.5, colour.z * 4.0, colour.w / 3.0);
    gl_Position = vec4(a_position + texelFetch(u_data, ivec2(1, 0), 0).xy, 0.0, 1.0);
}
)"},
                    {"fetch.frag", R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 color;
void main() { color = v_color; }
)"});
    // Unshifted, the triangle fills the bottom left corner. Adding (1, 1) from texel 1 moves it to
    // (0, 0), (0, 1), (1, 0), so pixel (9, 9) is covered and (2, 2) keeps the clear colour.
    Mesh corner = Positions({-1, -1, -1, 0, 0, -1});
    Clear(0, 0, 0);
    data.Bind(program.Sampler("u_data"));
    program.Use();
    context->state().Apply(Blitter::DefaultState());
    corner.Draw();
    Rgba inside = BackPixel(9, 9);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(inside[c], 128, 1) << c;
    EXPECT_EQ(inside[3], 255);
    EXPECT_EQ(BackPixel(2, 2), (Rgba{0, 0, 0, 255}));
}
