/*
 * Draws flat triangles into the 16 by 16 back buffer and reads single pixels back, to show that
 * culling, blending, masks, depth, scissor and clears take effect in GL. A drawing case clears,
 * applies a RenderState, sets the colour, draws and reads. No case calls Use, so the draws rely on
 * Set having made the program current. State changes go through the context's StateCache, whose
 * counters tell the calls sent from those skipped.
 */
#include "tests/engine/gpu/gpu_fixture.h"

#include <glm/vec4.hpp>

using namespace Engine::Gpu;

namespace {

// The bottom-left half of the target, wound either way on screen.
constexpr std::initializer_list<float> clockwise = {-1, -1, -1, 1, 1, -1};
constexpr std::initializer_list<float> counterClockwise = {-1, -1, 1, -1, -1, 1};

}  // namespace

TEST_F(GpuTest, DrawsATriangleInItsColour) {
    Program flat = FlatProgram();
    Mesh triangle = Positions(clockwise);
    Clear(0, 0, 0);
    flat.Set(flat.Uniform("u_color"), glm::vec4(0, 1, 0, 1));
    context->state().Apply({});
    triangle.Draw();
    // The slanted edge runs from top left to bottom right, so a pixel is covered when its centre's
    // x + y is below 16. Here 2.5 + 2.5 is 5 and, near the corner, 0.5 + 13.5 is 14, while 13.5 +
    // 13.5 is 27 and stays black.
    EXPECT_EQ(BackPixel(2, 2), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(BackPixel(13, 13), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(BackPixel(0, size - 3), (Rgba{0, 255, 0, 255}));  // Near the top-left corner.
    EXPECT_EQ(context->state().counters().draws, 1);
}

TEST_F(GpuTest, CullingKeepsClockwiseFrontFaces) {
    struct Case {
        bool clockwise;
        CullMode cull;
        bool drawn;
    };
    // GL starts out treating counter-clockwise faces as front, so these rows fail if that default
    // is left in place.
    const Case cases[] = {
        {true, CullMode::Back, true},   {true, CullMode::Front, false}, {true, CullMode::Off, true},
        {false, CullMode::Back, false}, {false, CullMode::Front, true}, {false, CullMode::Off, true},
    };
    Program flat = FlatProgram();
    Mesh cw = Positions(clockwise), ccw = Positions(counterClockwise);
    for (const Case& test : cases) {
        Clear(0, 0, 0);
        RenderState state;
        state.cull = test.cull;
        context->state().Apply(state);
        flat.Set(flat.Uniform("u_color"), glm::vec4(1, 1, 1, 1));
        (test.clockwise ? cw : ccw).Draw();
        EXPECT_EQ(BackPixel(2, 2)[0], test.drawn ? 255 : 0)
            << (test.clockwise ? "clockwise" : "counter-clockwise") << " with cull " << int(test.cull);
    }
}

TEST_F(GpuTest, BlendDepthAndColourMaskReachGl) {
    Program flat = FlatProgram();
    int color = flat.Uniform("u_color");
    Mesh triangle = Positions(clockwise);

    RenderState blend = RenderState().Blend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
    Clear(0, 0, 1);
    context->state().Apply(blend);
    flat.Set(color, glm::vec4(1, 0, 0, 0.5f));
    triangle.Draw();
    // Half-opaque red over blue leaves 255 * 0.5 = 127.5 in both channels, hence the tolerance of
    // one.
    Rgba mixed = BackPixel(2, 2);
    EXPECT_NEAR(mixed[0], 128, 1);
    EXPECT_NEAR(mixed[2], 127, 1);

    RenderState noRed;
    // With red masked out, yellow over black can only leave green.
    noRed.colorMask = MaskGreen | MaskBlue | MaskAlpha;
    Clear(0, 0, 0);
    context->state().Apply(noRed);
    flat.Set(color, glm::vec4(1, 1, 0, 1));
    triangle.Draw();
    EXPECT_EQ(BackPixel(2, 2), (Rgba{0, 255, 0, 255}));

    // The depth buffer holds 1 after a clear; a draw at z = 0 then passes Less and fails Greater.
    for (auto [func, drawn] : {std::pair{CompareFunc::Less, true}, {CompareFunc::Greater, false}}) {
        Clear(0, 0, 0);
        RenderState depth;
        depth.depthFunc = func;
        context->state().Apply(depth);
        flat.Set(color, glm::vec4(1, 1, 1, 1));
        triangle.Draw();
        EXPECT_EQ(BackPixel(2, 2)[0], drawn ? 255 : 0) << int(func);
    }
}

TEST_F(GpuTest, TheStateCacheSkipsRedundantCalls) {
    StateCache& state = context->state();
    RenderState transparent = RenderState().Blend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
    transparent.depthWrite = false;

    state.Apply(transparent);
    // The Apply above brings the cache to a known state, so what is counted from here on is
    // repetition.
    state.ResetCounters();
    state.Apply(transparent);
    state.Viewport({0, 0, size, size});
    state.BindFramebuffer(context->backBuffer());
    EXPECT_EQ(state.counters().calls, 0);
    EXPECT_GT(state.counters().skipped, 0);

    // Only what differs is sent: the blend switch and depth writes.
    state.Apply({});
    // The counters were not reset, but calls stood at zero, so both belong to the Apply just made.
    EXPECT_EQ(state.counters().calls, 2);

    // Once the cache forgets what GL holds, even the state applied a moment ago has to be sent
    // again in full.
    state.Invalidate();
    state.ResetCounters();
    state.Apply({});
    EXPECT_GE(state.counters().calls, 6);
}

TEST_F(GpuTest, ScissorLimitsDrawingAndClears) {
    Program flat = FlatProgram();
    // One oversized triangle covers the whole target: its slanted edge runs from (-1, 3) to (3,
    // -1) and just touches the corner (1, 1).
    Mesh whole = Positions({-1, -1, -1, 3, 3, -1});
    Clear(0, 0, 0);
    context->state().Scissor({0, 0, 4, 4});
    context->state().Apply({});
    flat.Set(flat.Uniform("u_color"), glm::vec4(1, 1, 1, 1));
    whole.Draw();
    context->state().Scissor({});
    // The box covers pixels 0 to 3 each way, so (3, 3) is its last pixel and (4, 4) the first one
    // outside.
    EXPECT_EQ(BackPixel(3, 3)[0], 255);
    EXPECT_EQ(BackPixel(4, 4)[0], 0);
    EXPECT_EQ(BackPixel(12, 12)[0], 0);
}

TEST_F(GpuTest, ClearsIgnoreThePassMasks) {
    Program flat = FlatProgram();
    Mesh whole = Positions({-1, -1, -1, 3, 3, -1});
    StateCache& state = context->state();
    state.Clear(false, true, {}, 0);  // Nothing at z = 0 passes Less now.

    RenderState masked;
    masked.depthWrite = false;
    masked.colorMask = 0;
    state.Apply(masked);
    // GL applies the colour and depth write masks to clears too, so Clear has to lift them or this
    // one would change nothing.
    state.Clear(true, true, {1, 0, 0, 1});
    EXPECT_EQ(BackPixel(8, 8), (Rgba{255, 0, 0, 255}));

    RenderState less;
    less.depthFunc = CompareFunc::Less;
    state.Apply(less);
    flat.Set(flat.Uniform("u_color"), glm::vec4(1, 1, 1, 1));
    // Depth was 0 before the masked clear, which z = 0 cannot pass with Less. White pixels
    // therefore prove that the clear reset depth as well as colour.
    whole.Draw();
    EXPECT_EQ(BackPixel(8, 8), (Rgba{255, 255, 255, 255}));
}
