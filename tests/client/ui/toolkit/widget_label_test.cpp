/*
 * Checks how labels measure, wrap, align, colour and batch their text, and that scripts reach the
 * text and math helpers. Size and wrapping are read straight after the setters, with no frame run.
 * Colours, alignment and effects are read from rendered pixels, and batching from the panel's draw
 * calls and a running count of uploads, so those tests have to run frames first. The last test
 * stands apart from the fixture and sets up its own types and VM.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_math.h"
#include "engine/script/lua_vm.h"

using namespace Engine;

namespace {

class Labels : public ToolkitTest {
public:
    Labels() : ToolkitTest(200, 160) {}

    // Starts with the size, the font and the text, so a test that changes the overflow method
    // afterwards makes an already filled label lay itself out anew.
    WidgetLabel* Label(const std::string& text, Vector3 at, int w, int h, SceneObject* parent = nullptr) {
        WidgetLabel* label = Add<WidgetLabel>("label", parent, at);
        label->SetDimensions(w, h);
        label->SetFontSize(16);
        label->SetText(text);
        return label;
    }
    // Lit pixels in a screen box.
    int Lit(int x0, int y0, int x1, int y1, int channel = 0) {
        int lit = 0;
        // The far edges are left out, so neighbouring boxes share no pixels. Channel 0 is red and
        // 1 is green: white ink counts in both, red ink in channel 0 alone.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) lit += Pixel(x, y)[channel] > 100;
        return lit;
    }
};

TEST_F(Labels, FreeSizeIsKnownAtOnceAndWrappingBreaksAtTheWidth) {
    WidgetLabel* free = Label("", {0, 0, 0}, 10, 10);
    free->SetOverflowMethod(WidgetLabel::Overflow::ResizeFreely);
    free->SetText("Hello world");
    // Measured with no frame run; the 10 x 10 given at creation no longer holds.
    const int one = free->width();
    EXPECT_GT(one, 60);
    free->SetText("Hello world, again");
    EXPECT_GT(free->width(), one);  // Before any frame.
    EXPECT_GT(free->height(), 10);

    WidgetLabel* wrapped = Label("one two three four five", {0, 0, 0}, 80, 20);
    wrapped->SetOverflowMethod(WidgetLabel::Overflow::ResizeHeight);
    EXPECT_NE(wrapped->processedText().find('\n'), std::string::npos);
    // More than two lines of 16-unit text, so the height has grown from 20 with the wrapping.
    EXPECT_GT(wrapped->height(), 40);
    // Equal sizes show that wrapping put in line breaks but no markup codes.
    EXPECT_EQ(WidgetText::StripSymbols(wrapped->processedText()).size(), wrapped->processedText().size());

    WidgetLabel* clamped = Label("one two three four five", {0, 0, 0}, 80, 20);
    clamped->SetOverflowMethod(WidgetLabel::Overflow::ClampContent);
    EXPECT_EQ(clamped->processedText().find('\n'), std::string::npos);  // One line fits in 20.
    WidgetLabel* shrunk = Label("one two three four five", {0, 0, 0}, 80, 20);
    shrunk->SetOverflowMethod(WidgetLabel::Overflow::ShrinkContent);
    // Shrinking makes the printed text fit the box, where the two methods above change the box or
    // drop text.
    EXPECT_LE(shrunk->printedSize().y, 20);
}

TEST_F(Labels, AlignmentColourCodesAndTheUrlAtAPoint) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    // The three labels are 180 wide on a 200-pixel screen, so they cover columns 10 to 190. A
    // label at y = 40 is centred on pixel row 80 - 40 = 40.
    WidgetLabel* left = Label("[ff0000]Red[-] plain", {0, 40, 0}, 180, 24, panel->object());
    left->SetAlignment(WidgetLabel::Alignment::Left);
    WidgetLabel* right = Label("Right", {0, 0, 0}, 180, 24, panel->object());
    right->SetAlignment(WidgetLabel::Alignment::Right);
    WidgetLabel* link = Label("go [url=shop]Shop[/url] now", {0, -40, 0}, 180, 24, panel->object());
    link->SetAlignment(WidgetLabel::Alignment::Center);
    Frame(3);
    Save("toolkit-labels");
    // Red ink at the left of the first line, white on its right part; the right-aligned word hugs the right edge.
    EXPECT_GT(Lit(10, 30, 50, 50, 0), 10);
    // No green light here, so the start of the line is purely red and the colour code ended before
    // the white part.
    EXPECT_EQ(Lit(10, 30, 40, 50, 1), 0);
    EXPECT_GT(Lit(50, 30, 100, 50, 1), 10);
    EXPECT_GT(Lit(140, 70, 190, 90, 0), 10);
    EXPECT_EQ(Lit(10, 70, 90, 90, 0), 0);
    // The point is turned from the root's units into world space first. The centred line has the
    // link in its middle, while x = -80 lies outside the link.
    EXPECT_EQ(link->GetUrlAtPosition(root->transform().TransformPoint({0, -40, 0})), "shop");
    EXPECT_EQ(link->GetUrlAtPosition(root->transform().TransformPoint({-80, -40, 0})), "");
    // All labels share one material and page: one draw call.
    EXPECT_EQ(panel->drawCalls().size(), 1u);
}

TEST_F(Labels, ChangingOneLabelRefillsOnlyItsDrawCall) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetLabel* label = Label("12", {0, 40, 0}, 100, 24, panel->object());
    // Its depth lies between those of the two labels, so they cannot share a draw call without
    // changing the drawing order. That gives three calls.
    Sprite("white", {0, 0, 0}, 20, 20, panel->object())->SetDepth(1);
    WidgetLabel* other = Label("34", {0, -40, 0}, 100, 24, panel->object());
    other->SetDepth(2);
    Frame(3);
    ASSERT_EQ(panel->drawCalls().size(), 3u);
    // The counter is static and keeps growing, so the test compares it with this starting value.
    const int uploads = WidgetDrawCall::uploads();
    Frame(2);
    EXPECT_EQ(WidgetDrawCall::uploads(), uploads);  // Idle frames upload nothing.
    label->SetText("56");
    Frame();
    // One more upload: the sprite's and the other label's draw calls keep their data.
    EXPECT_EQ(WidgetDrawCall::uploads(), uploads + 1);
}

TEST_F(Labels, ShadowAndOutlineDrawTheEffectColourAroundTheText) {
    WidgetLabel* label = Label("I", {0, 0, 0}, 40, 30);
    label->SetEffectStyle(WidgetLabel::Effect::Outline);
    label->SetEffectColor({0, 1, 0, 1});
    label->SetEffectDistance({2, 2});
    Frame(3);
    int green = 0, white = 0;
    // Covers the label, which is 40 x 30 around the centre of the 200 x 160 screen, with some room
    // above and below for the outline.
    for (int y = 60; y < 100; ++y)
        for (int x = 80; x < 120; ++x) {
            const auto p = Pixel(x, y);
            // The gap between 80 and 150 leaves out blended edge pixels, so no pixel counts both
            // as outline and as text.
            green += p[1] > 150 && p[0] < 80;
            white += p[0] > 150 && p[1] > 150;
        }
    EXPECT_GT(green, 5);
    EXPECT_GT(white, 5);
}

}  // namespace

namespace {

TEST(WidgetTextScript, ScriptsReachTheTextAndMathHelpers) {
    // No fixture does this here, and the script below needs the client types.
    RegisterClientTypesForTests();
    Engine::LuaVM vm;
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local velocity = Engine.Vector3(10, 0, 0)
        local moved, slowed = Client.WidgetMath.SpringDampen(velocity, 8, 0.1)
        return Client.WidgetText.StripSymbols("[ff0000]red[-] [b]bold[/b]"), Client.WidgetText.HasArabic("abc"),
            Client.WidgetMath.SpringLerp(8, 0.1), moved.x > 0 and slowed.x < 10 and slowed.x > 0
    )");
    // One value for each of the three helper calls, plus the joined check on the two vectors from
    // SpringDampen.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].AsText(), "red bold");
    EXPECT_FALSE(results[1].AsBool());
    // Compared with the C++ helper itself, so the test holds whatever the formula gives as long as
    // both sides agree.
    EXPECT_NEAR(results[2].AsDouble(), WidgetMath::SpringLerp(8, 0.1f), 1e-6);
    EXPECT_TRUE(results[3].AsBool()) << "the velocity comes back slowed, after the distance it covered";
}

}  // namespace
