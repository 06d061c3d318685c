/*
 * Checks the right-to-left mode, in which labels are turned by 180 degrees and moved, alignments
 * are mirrored, wrapped Arabic lines are reversed and sprites are flipped. The mode is a set of
 * static flags on the label, sprite and text classes, so tests switch it on before they create
 * widgets and the fixture switches it off again. After that they run frames where the change comes
 * with an update, and compare positions, angles and stored values.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/toolkit/widget_input.h"
#include "client/ui/toolkit/widget_typewriter.h"
#include "engine/graphics/text_render/display_text.h"

using namespace Engine;

namespace {

class RightToLeft : public ToolkitTest {
public:
    // The flags are static and would otherwise stay on for whatever test runs next. A destructor
    // also runs after a failed ASSERT.
    ~RightToLeft() override { SetTrans(false); }
    // Sets the three flags together, so that no test sees labels mirrored while sprites or texts
    // are not.
    static void SetTrans(bool on) { WidgetLabel::IsTrans = WidgetSprite::IsTrans = WidgetText::IsTrans = on; }
    WidgetLabel* Label(WidgetPivot pivot, WidgetLabel::Alignment alignment, float x = 10, int width = 200) {
        WidgetLabel* label = Add<WidgetLabel>("label", nullptr, {0, 0, 0});
        label->SetPivot(pivot);
        label->transform()->SetLocalPosition({x, 0, 0});
        label->SetDimensions(width, 30);
        label->SetAlignment(alignment);
        return label;
    }
    static float TurnAngle(WidgetLabel* label) { return label->transform()->localEulerAngles().y; }
};

// With the flags off, even a direct call of ReChangeTransData must leave position, angle,
// alignment and text alone.
TEST_F(RightToLeft, OffByDefaultTheHooksChangeNothing) {
    WidgetLabel* label = Label(WidgetPivot::Left, WidgetLabel::Alignment::Left);
    label->SetText("one\ntwo");
    Frame(2);
    EXPECT_EQ(label->transform()->localPosition().x, 10);
    EXPECT_EQ(TurnAngle(label), 0);
    EXPECT_EQ(label->alignment(), WidgetLabel::Alignment::Left);
    EXPECT_EQ(label->GetIsTransStr(), "one\ntwo");
    label->ReChangeTransData();
    EXPECT_EQ(TurnAngle(label), 0);
}

TEST_F(RightToLeft, LabelsTurnAndMoveToCoverTheSameArea) {
    // Turning about the vertical axis swings a label to the other side of its pivot. A left-pivot
    // label at 10 covers 10 to 210; turned in place it would cover -190 to 10, so the pivot moves
    // to 210. A centred label covers -90 to 110 either way and stays at 10.
    SetTrans(true);
    // Automatic alignment, width 200, x 10: left pivot ends at 210, right pivot at -190.
    struct Case {
        WidgetPivot pivot;
        WidgetLabel::Alignment alignment;
        float x;
        WidgetLabel::Alignment stored;
    } cases[] = {
        {WidgetPivot::Left, WidgetLabel::Alignment::Automatic, 210, WidgetLabel::Alignment::Automatic},
        {WidgetPivot::Right, WidgetLabel::Alignment::Automatic, -190, WidgetLabel::Alignment::Automatic},
        {WidgetPivot::Center, WidgetLabel::Alignment::Right, 10, WidgetLabel::Alignment::Center},
        {WidgetPivot::Center, WidgetLabel::Alignment::Justified, 10, WidgetLabel::Alignment::Justified},
    };
    std::vector<WidgetLabel*> labels;
    for (const Case& c : cases) labels.push_back(Label(c.pivot, c.alignment));
    Frame(2);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_NEAR(labels[i]->transform()->localPosition().x, cases[i].x, 0.01f) << i;
        EXPECT_NEAR(TurnAngle(labels[i]), 180, 0.01f) << i;
        EXPECT_EQ(labels[i]->storedAlignment(), cases[i].stored) << i;
    }
    // Turning again leaves a turned label turned.
    labels[0]->ReChangeTransData();
    labels[0]->ReChangeTransData();
    // The y part of the rotation is sin(angle / 2): 1 for a half turn, but 0 for none or for a
    // full turn, so a second half turn would be caught. The sign is dropped because a quaternion
    // and its negative are the same rotation.
    EXPECT_GT(std::abs(labels[0]->transform()->localRotation().y), 0.99f);
    // A longer text on a turned left-pivot label moves it by the growth of its width.
    WidgetLabel* growing = Label(WidgetPivot::Left, WidgetLabel::Alignment::Left);
    // A turned left-pivot label has its pivot at the right end of its area. To keep the left end
    // in place, the pivot must move by as much as the width grows: from 20 to 50 wide means 30 to
    // the right.
    growing->SetOverflowMethod(WidgetLabel::Overflow::ResizeFreely);
    growing->SetText("ab");
    Frame(2);
    const float x = growing->transform()->localPosition().x;
    const int width = growing->width();
    // No frame runs before the check, so the new width and position must be there as soon as they
    // are read.
    growing->SetText("abcdef");
    EXPECT_NEAR(growing->transform()->localPosition().x - x, float(growing->width() - width), 0.01f);
}

TEST_F(RightToLeft, AlignmentReadsMirroredAndInputsRewriteTheirOwn) {
    SetTrans(true);
    WidgetLabel* plain = Label(WidgetPivot::Left, WidgetLabel::Alignment::Left);
    WidgetLabel* typed = Label(WidgetPivot::Left, WidgetLabel::Alignment::Left);
    // Being the label of an input is what sets typed apart from plain. For plain the stored value
    // stays Left and is mirrored on reading; for typed the stored value itself becomes Right and
    // is then read without a second mirroring.
    typed->object()->AddComponent<WidgetInput>()->label = typed;
    Frame(2);
    EXPECT_EQ(plain->alignment(), WidgetLabel::Alignment::Right);
    EXPECT_EQ(plain->storedAlignment(), WidgetLabel::Alignment::Left);
    EXPECT_EQ(typed->storedAlignment(), WidgetLabel::Alignment::Right);
    EXPECT_EQ(typed->alignment(), WidgetLabel::Alignment::Right);
}

TEST_F(RightToLeft, WrappedArabicPrintsItsLastLineFirstUnlessAskedNotTo) {
    SetTrans(true);
    const std::string arabic = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";  // One Arabic word.
    WidgetLabel* label = Label(WidgetPivot::Left, WidgetLabel::Alignment::Left, 0, 60);
    label->SetOverflowMethod(WidgetLabel::Overflow::ResizeHeight);
    // The digits mark the pieces of the text. They are plain ASCII, which never occurs inside a
    // multi-byte UTF-8 letter, so a byte search finds the real digits and shows the order of the
    // lines.
    label->SetText(arabic + " 1 " + arabic + " 2 " + arabic + " 3");
    const std::string printed = label->processedText();
    // Two breaks mean at least three lines. Without wrapping there would be no line order to
    // check.
    ASSERT_GE(std::count(printed.begin(), printed.end(), '\n'), 2);
    EXPECT_NE(printed.find('3'), std::string::npos);
    EXPECT_LT(printed.find('3'), printed.find('1'));
    // The flag switches the reversal off, and ProcessText then lays the text out anew so that 1
    // comes before 3 again.
    label->SetIsNeedArabTrans(true);
    label->ProcessText();
    EXPECT_LT(label->processedText().find('1'), label->processedText().find('3'));
    // The typewriter reveals reversed lines under the mirror, and sprites end flipped.
    EXPECT_EQ(WidgetTypewriter::transStr("a\nb"), "b\na");
    WidgetSprite* sprite = Sprite("arrow", {0, 0, 0}, 10, 10);
    // The flip is expected right after the name is set, with no frame in between.
    sprite->SetSpriteName("white");
    EXPECT_EQ(sprite->flip(), WidgetBasicSprite::Flip::Horizontally);
}

}  // namespace
