/*
 * Draws sprites and a texture through a panel and compares screen pixels, draw call counts and
 * inherited alpha. Changes made through setters are checked after a further Frame, which runs the
 * toolkit passes before it draws. Draw calls come from a static pool, so the first test counts
 * active and inactive ones together.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_texture.h"

using namespace Engine;

namespace {

using Drawing = ToolkitTest;

TEST_F(Drawing, SpritesDrawByTypeAndFlipInOnePooledDrawCall) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetSprite* plain = Sprite("white", {-40, 50, 0}, 20, 20, panel->object());
    WidgetSprite* sliced = Sprite("frame", {0, 50, 0}, 40, 40, panel->object());
    sliced->SetType(WidgetBasicSprite::Type::Sliced);
    Sprite("arrow", {-30, 0, 0}, 32, 16, panel->object());
    WidgetSprite* flipped = Sprite("arrow", {30, 0, 0}, 32, 16, panel->object());
    flipped->SetFlip(WidgetBasicSprite::Flip::Horizontally);
    WidgetSprite* filled = Sprite("white", {0, -50, 0}, 40, 20, panel->object());
    filled->SetType(WidgetBasicSprite::Type::Filled);
    filled->SetFillDirection(WidgetBasicSprite::FillDirection::Horizontal);
    filled->SetFillAmount(0.5f);
    plain->SetColor({1, 0, 1, 1});
    Frame(3);
    Save("toolkit-sprites");

    EXPECT_TRUE(Near(Pixel(ScreenX(-40), ScreenY(50)), 255, 0, 255));  // tinted
    // Sliced: the border keeps 4 units, the middle stretches.
    EXPECT_TRUE(Near(Pixel(ScreenX(-18), ScreenY(50)), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(ScreenX(0), ScreenY(50)), 0, 0, 255));
    // This point is 7 units in from the left edge at -20. Were the 16-pixel frame simply stretched
    // to 40, its 4-pixel border would be 10 units wide and this would be red.
    EXPECT_TRUE(Near(Pixel(ScreenX(-13), ScreenY(50)), 0, 0, 255));
    // The arrow's left is green; flipped, its left is yellow.
    EXPECT_TRUE(Near(Pixel(ScreenX(-40), ScreenY(0)), 0, 255, 0));
    EXPECT_TRUE(Near(Pixel(ScreenX(20), ScreenY(0)), 255, 255, 0));
    EXPECT_TRUE(Near(Pixel(ScreenX(40), ScreenY(0)), 0, 255, 0));
    // Half filled from the left.
    EXPECT_TRUE(Near(Pixel(ScreenX(-10), ScreenY(-50)), 255, 255, 255));
    // An amount of 0.5 keeps -20 to 0 of the 40-unit width, so 10 shows the black background.
    EXPECT_TRUE(Near(Pixel(ScreenX(10), ScreenY(-50)), 0, 0, 0));
    ASSERT_EQ(panel->drawCalls().size(), 1u);  // One atlas, one batch.
    EXPECT_EQ(panel->drawCalls()[0]->widgetCount, 5);

    // A disabled panel returns its draw call to the pool; enabling it again reuses it.
    const int made = WidgetDrawCall::activeCount() + WidgetDrawCall::inactiveCount();
    panel->SetEnabled(false);
    EXPECT_EQ(WidgetDrawCall::inactiveCount(), 1);
    panel->SetEnabled(true);
    Frame(2);
    // An unchanged sum shows that the panel took a pooled draw call back; making a new one would
    // raise it.
    EXPECT_EQ(WidgetDrawCall::activeCount() + WidgetDrawCall::inactiveCount(), made);
}

TEST_F(Drawing, DepthOrdersOverlapsAndMaterialsSplitBatches) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetSprite* back = Sprite("white", {0, 0, 0}, 40, 40, panel->object());
    back->SetColor({1, 0, 0, 1});
    back->SetDepth(5);
    WidgetSprite* front = Sprite("white", {10, 0, 0}, 40, 40, panel->object());
    front->SetColor({0, 1, 0, 1});
    front->SetDepth(1);
    auto texture = MakeRef<Texture2D>(4, 4);
    texture->SetPixels(std::vector<Color>(16, Color{0, 0, 1, 1}));
    texture->Apply();
    WidgetTexture* middle = Add<WidgetTexture>("texture", panel->object(), {-20, 0, 0});
    middle->SetMainTexture(texture.get());
    middle->SetDimensions(20, 20);
    middle->SetDepth(3);
    Frame(3);
    // Depth 5 draws over depth 1; the texture (depth 3) splits the atlas batch in two.
    EXPECT_TRUE(Near(Pixel(ScreenX(15), ScreenY(0)), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(ScreenX(-25), ScreenY(0)), 0, 0, 255));
    // Batches follow depth: atlas at 1, texture at 3, atlas at 5. The two sprites of one atlas
    // cannot join across the texture without changing what covers what.
    EXPECT_EQ(panel->drawCalls().size(), 3u);
    // At depth 0 the red sprite falls below the green one at 1, and x = 15 is covered by both.
    back->SetDepth(0);
    Frame();
    EXPECT_TRUE(Near(Pixel(ScreenX(15), ScreenY(0)), 0, 255, 0));
}

TEST_F(Drawing, AlphaIsInheritedFromPanelsAndWidgetsAbove) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetSprite* parent = Sprite("white", {-20, 0, 0}, 30, 30, panel->object());
    WidgetSprite* child = Sprite("white", {40, 0, 0}, 30, 30, parent->object());
    parent->SetAlpha(0.5f);
    Frame(3);
    const int half = Pixel(ScreenX(-20), ScreenY(0))[0];
    EXPECT_NEAR(half, 128, 20);
    EXPECT_NEAR(Pixel(ScreenX(20), ScreenY(0))[0], half, 4);  // The child takes its parent's alpha.
    // The child's own alpha is still 1, so its final alpha is 0.5 x 0.5 x 1 = 0.25, or about 64 of
    // 255 over black.
    panel->SetAlpha(0.5f);
    Frame();
    EXPECT_NEAR(Pixel(ScreenX(20), ScreenY(0))[0], 64, 20);
    EXPECT_FLOAT_EQ(child->finalAlpha(), 0.25f);
}

}  // namespace
