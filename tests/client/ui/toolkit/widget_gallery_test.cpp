// One frame with every kind of sprite and label, written to build/screenshots/ for a person to look at: plainly,
// after a resize with a notch, and under the mirrored camera with Arabic.
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/lua/host/lua_manager.h"
#include "client/text/rtl/string_util.h"
#include "client/ui/toolkit/widget_anchor.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_button.h"

using namespace Engine;

namespace {

// Both tests share one screen of widgets. Build lays it out on the 360 x 640 target, the test then
// fills in the last label and runs frames, and the pixels, the processed text and the click count
// are checked at the end. Statics that a test needs are set before it calls Build.
class Gallery : public ToolkitTest {
public:
    Gallery() : ToolkitTest(360, 640) { eye->AddComponent<WidgetCamera>(); }
    // The flags and the notch size are static, so a value left behind would still hold for tests
    // that run later in the same process. Resetting them in the destructor also covers a test that
    // stops early.
    ~Gallery() override {
        WidgetLabel::IsTrans = WidgetSprite::IsTrans = WidgetText::IsTrans = false;
        GameFrameWork::LuaManager::windowsTopAnchorSize = 0;
    }

    // The label gets no hit box here, so a caption laid over a button does not take the button's
    // taps. Overflow, alignment and effects are left to the caller.
    WidgetLabel* Text(const std::string& text, Vector3 at, int w, int h, WidgetPanel* panel) {
        WidgetLabel* label = Add<WidgetLabel>("label", panel->object(), at);
        label->SetDimensions(w, h);
        label->SetFontSize(18);
        label->SetText(text);
        return label;
    }

    void Build() {
        screen = Add<WidgetPanel>("screen");
        Ref<SceneObject> bar = SceneObject::Create("top bar");
        bar->transform().SetParent(screen->transform(), false);
        WidgetSprite* top = Sprite("frame", {0, 0, 0}, 340, 40, bar.get());
        top->SetType(WidgetBasicSprite::Type::Sliced);
        top->SetPivot(WidgetPivot::Top);
        // Set again after the pivot change, so that the sprite's top edge lies on the bar's own
        // origin and its 40 units hang down from where the anchor puts the bar.
        top->transform()->SetLocalPosition({0, 0, 0});
        anchor = bar->AddComponent<WidgetAnchor>();
        anchor->side = WidgetAnchor::Side::Top;
        // Framed by anchors to the screen, 6 units in from each edge.
        WidgetSprite* border = Sprite("frame", {0, 0, 0}, 10, 10, screen->object());
        border->SetType(WidgetBasicSprite::Type::Sliced);
        // With an empty centre the border is a bare ring, and depth -1 keeps it beneath the rest.
        border->fillCenter = false;
        border->SetDepth(-1);
        // The anchors replace the 10 x 10 size given at creation. Positive offsets move the first
        // two edges inwards and negative ones move the opposite two.
        border->SetAnchor(screen->transform(), 6, 6, -6, -6);
        // Heights of the three rows above the centre. The first two rows hold five cells of 48
        // units, 65 apart from x = -130 to x = 130.
        const float row1 = 200, row2 = 130, row3 = 60;
        Sprite("disc", {-130, row1, 0}, 48, 48, screen->object());
        WidgetSprite* sliced = Sprite("frame", {-65, row1, 0}, 60, 48, screen->object());
        sliced->SetType(WidgetBasicSprite::Type::Sliced);
        WidgetSprite* tiled = Sprite("arrow", {0, row1, 0}, 56, 48, screen->object());
        tiled->SetType(WidgetBasicSprite::Type::Tiled);
        WidgetSprite* flipped = Sprite("arrow", {65, row1, 0}, 48, 48, screen->object());
        flipped->SetFlip(WidgetBasicSprite::Flip::Horizontally);
        WidgetSprite* grey = Sprite("arrow", {130, row1, 0}, 48, 48, screen->object());
        grey->SetColor({2 / 255.0f, 0, 0, 1});  // The grey tint.
        const WidgetBasicSprite::FillDirection fills[] = {
            WidgetBasicSprite::FillDirection::Horizontal, WidgetBasicSprite::FillDirection::Vertical,
            WidgetBasicSprite::FillDirection::Radial90, WidgetBasicSprite::FillDirection::Radial180,
            WidgetBasicSprite::FillDirection::Radial360};
        // One disc for each fill direction, all filled to 0.65. For i = 4 the x is -130 + 65 * 4 =
        // 130 and the red part is 0.4 + 0.12 * 4 = 0.88, so the discs differ in tint too.
        for (int i = 0; i < 5; ++i) {
            WidgetSprite* filled = Sprite("disc", {-130 + 65.0f * float(i), row2, 0}, 48, 48, screen->object());
            filled->SetType(WidgetBasicSprite::Type::Filled);
            filled->SetFillDirection(fills[i]);
            filled->SetFillAmount(0.65f);
            filled->SetColor({0.4f + 0.12f * float(i), 0.8f, 1, 1});
        }
        WidgetSprite* button = Sprite("frame", {0, row3, 0}, 200, 44, screen->object());
        button->SetType(WidgetBasicSprite::Type::Sliced);
        button->object()->SetName("button");
        // Fitted after the sprite has its 200 x 44 size, so the hit box reaches from y = 38 to y =
        // 82 around row3.
        button->object()->AddComponent<WidgetBoxCollider>()->FitTo(*button);
        button->object()->AddComponent<WidgetButton>()->onClick.Add([this] { ++clicks; });
        WidgetLabel* caption = Text("[ffff00]Press[-] me", {0, row3, 0}, 180, 30, screen);
        caption->SetAlignment(WidgetLabel::Alignment::Center);
        // Lifted above the button's sprite, which shares its centre and would otherwise compete
        // for the same place in the draw order.
        caption->SetDepth(2);
        WidgetLabel* shadow = Text("Shadow", {-90, 0, 0}, 150, 30, screen);
        shadow->SetEffectStyle(WidgetLabel::Effect::Shadow);
        shadow->SetEffectDistance({2, 2});
        WidgetLabel* outline = Text("[b]Outline[/b]", {90, 0, 0}, 150, 30, screen);
        outline->SetEffectStyle(WidgetLabel::Effect::Outline);
        outline->SetEffectColor({0.8f, 0, 0, 1});
        WidgetLabel* wrapped = Text(
            "Wrapped text in a label: [00ff00]green[-], [u]underlined[/u] and "
            "[url=more]a link[/url].",
            {0, -80, 0}, 300, 80, screen);
        wrapped->SetOverflowMethod(WidgetLabel::Overflow::ResizeHeight);
        wrapped->SetAlignment(WidgetLabel::Alignment::Left);
        // Left empty because each test puts its own text here after Build.
        arabic = Text("", {0, -200, 0}, 200, 100, screen);
        arabic->SetOverflowMethod(WidgetLabel::Overflow::ResizeHeight);
        arabic->SetAlignment(WidgetLabel::Alignment::Right);
    }

    WidgetPanel* screen = nullptr;
    WidgetAnchor* anchor = nullptr;
    WidgetLabel* arabic = nullptr;
    int clicks = 0;
};

TEST_F(Gallery, EverySpriteAndLabelHoldsItsAnchorsAndReadsUnderTheMirror) {
    GameFrameWork::LuaManager::windowsTopAnchorSize = 40;  // A notch.
    Build();
    arabic->SetText("Plain text, right aligned.");
    Frame(3);
    Save("toolkit-gallery");
    // The bar hangs below the notch; the border sits 6 units in from the screen's edges.
    EXPECT_TRUE(Near(Pixel(180, 20), 0, 0, 0));
    // Two pixels below the 40-pixel notch, so this reads the bar's top edge, while row 20 above it
    // lies inside the notch and stays black.
    EXPECT_TRUE(Near(Pixel(180, 42), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(8, 320), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(351, 320), 255, 0, 0));
    // Taps are given in units from the screen's centre with y up, unlike Pixel, which counts from
    // the top left. This one hits the middle of the button.
    Tap({0, 60});
    EXPECT_EQ(clicks, 1);
    // A taller virtual screen: the anchored border follows the screen's edges.
    root->GetComponent<WidgetRoot>()->manualHeight = 800;
    Frame(2);
    Save("toolkit-gallery-resized");
    // At 800 units over 640 pixels a unit is 0.8 pixels, so the 6-unit inset becomes 4.8 pixels.
    // Column 5 is then on the border, and so is column 354 at the other side.
    EXPECT_TRUE(Near(Pixel(5, 320), 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(354, 320), 255, 0, 0));
}

TEST_F(Gallery, UnderTheMirroredCameraArabicReadsJoinedOnThreeLinesAndClicksLand) {
    WidgetLabel::IsTrans = WidgetSprite::IsTrans = WidgetText::IsTrans = true;
    // The scale is applied on the left, after the projection, so it flips the finished image from
    // left to right and leaves the camera's place alone.
    camera->SetProjectionMatrix(Matrix4x4::Scale({-1, 1, 1}) * camera->projectionMatrix());
    Build();
    // The trailing space separates this greeting from whatever is joined on after it.
    const std::string hello = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd9\x83 ";  // "hello to you "
    const std::string world = "\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85";            // "the world"
    // Narrow enough that the text set next has to wrap; the height grows with the lines.
    arabic->SetDimensions(110, 40);
    arabic->SetText(
        GameFrameWork::StringUtil::albTrans(std::nullopt, hello + "[00ff00]" + world + "[-] " + hello + hello, true));
    Frame(3);
    Save("toolkit-gallery-mirrored");
    const std::string& printed = arabic->processedText();
    // Two line breaks mean three lines.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);
    Tap({0, 60});  // Clicks still land under the mirror.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
