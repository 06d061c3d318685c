/*
 * Checks scroll views, grids, tables, springs, tweens and anchored rectangles over several frames.
 * Layout and movement happen as frames run, so a test changes something, lets frames pass and then
 * reads positions, sizes and callbacks. Scrolling rests on one rule that several tests check: the
 * panel's position and its clip offset move by opposite amounts, which keeps the visible window in
 * place while the content slides through it.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_grid.h"
#include "client/ui/toolkit/widget_panel_spring.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "client/ui/toolkit/widget_tweener.h"

using namespace Engine;

namespace {

class Layout : public ToolkitTest {
public:
    Layout() : ToolkitTest(200, 200) { eye->AddComponent<WidgetCamera>(); }

    /// A vertical list of `count` 40-unit rows in a 100 x 100 clipped scroll view.
    WidgetScrollView* List(int count) {
        WidgetPanel* panel = Add<WidgetPanel>("list");
        panel->SetClipping(WidgetPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0, 100, 100});
        view = panel->object()->AddComponent<WidgetScrollView>();
        for (int row = 0; row < count; ++row) {
            // Row 0 is centred at y = 30 and covers 10 to 50, flush with the top of the clip
            // region. Rows follow without gaps, so six of them are 240 high in a window of 100.
            WidgetSprite* sprite = Sprite("white", {0, 30 - 40.0f * float(row), 0}, 80, 40, panel->object());
            sprite->SetColor({row % 2 ? 1.0f : 0.0f, 0.5f, 0, 1});
            sprite->object()->AddComponent<WidgetBoxCollider>()->FitTo(*sprite);
            // A drag starts on a row and not on the panel, so every row needs a hit box and this
            // component to pass the movement to the scroll view.
            sprite->object()->AddComponent<WidgetDragScrollView>();
        }
        return view;
    }
    // Valid after List has been called; the view is null until then.
    WidgetPanel* Panel() { return view->panel(); }

    WidgetScrollView* view = nullptr;
};

TEST_F(Layout, DraggingScrollsByMovingThePanelAndTheClipOffsetOppositeWays) {
    List(6);
    Frame(2);
    const Bounds before = view->bounds();
    // Taken once the first frames have filled the draw calls, so later uploads would come from
    // scrolling.
    const int uploads = WidgetDrawCall::uploads();
    DragFrom({0, 0}, {0, 60}, 6);
    const float moved = Panel()->transform()->localPosition().y;
    // Asks for half of the 60 dragged units, which leaves room for movement used up before the
    // drag takes hold.
    EXPECT_GT(moved, 30);
    EXPECT_NEAR(Panel()->clipOffset().y, -moved, 0.01f);
    // Content bounds stay in the panel's space.
    EXPECT_LT((view->bounds().min() - before.min()).magnitude(), 0.01f);
    EXPECT_LT((view->bounds().max() - before.max()).magnitude(), 0.01f);
    // Momentum carries on after the release.
    Frame(3);
    EXPECT_GT(Panel()->transform()->localPosition().y, moved);
    EXPECT_NEAR(Panel()->clipOffset().y, -Panel()->transform()->localPosition().y, 0.01f);
    // Scrolling moves the panel and its clip offset and leaves the geometry as it was, so nothing
    // is uploaded again.
    EXPECT_EQ(WidgetDrawCall::uploads(), uploads);
}

TEST_F(Layout, ContentDraggedPastItsStartSpringsBackAndTheWheelScrolls) {
    List(6);
    Frame(2);
    DragFrom({0, 0}, {0, -60}, 6);  // Down, past the top.
    // Enough frames for the spring to bring the list back to its start.
    Frame(60);
    EXPECT_NEAR(Panel()->transform()->localPosition().y, 0, 0.5f);
    EXPECT_NEAR(Panel()->clipOffset().y, 0, 0.5f);
    // The middle of the 200 x 200 screen, so the pointer is over the list when the wheel turns.
    // The frame after it lets the new position register.
    Input::Move(100, 100);
    Frame();
    Input::Wheel(0, -3);  // Towards the user: the content moves up.
    Frame(20);
    EXPECT_GT(Panel()->transform()->localPosition().y, 20);
}

TEST_F(Layout, GridSizesItsWidgetAndRepositionsTheTableAroundIt) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetWidget* holder = Add<WidgetWidget>("grid", panel->object());
    WidgetGrid* grid = holder->object()->AddComponent<WidgetGrid>();
    grid->maxPerLine = 3, grid->cellWidth = 100, grid->cellHeight = 50, grid->updateWidgetSize = true;
    for (int i = 0; i < 7; ++i) Add<WidgetWidget>(fmt::format("cell{}", i), holder->object());
    Frame(2);
    EXPECT_EQ(holder->width(), 300);
    EXPECT_EQ(holder->height(), 150);
    EXPECT_EQ(holder->transform()->GetChild(4).localPosition(), (Vector3{100, -50, 0}));
    EXPECT_EQ(holder->transform()->GetChild(6).localPosition(), (Vector3{0, -100, 0}));
    // A grid inside a table makes the table reposition after each of its own.
    Ref<SceneObject> tableObject = SceneObject::Create("table");
    tableObject->transform().SetParent(panel->transform(), false);
    WidgetTable* table = tableObject->AddComponent<WidgetTable>();
    int tableRuns = 0;
    table->onReposition.Add([&] { ++tableRuns; });
    holder->transform()->SetParent(&tableObject->transform(), false);
    grid->parentSortContent = tableObject.get();
    grid->parentWidgetTable = table;
    Frame(2);
    // Moving the grid into the table may already have run it, so the test counts from here.
    const int before = tableRuns;
    grid->Reposition();
    Frame();
    EXPECT_EQ(tableRuns, before + 1);
}

TEST_F(Layout, SpringsStopWithTheirValueAndTweenersPlay) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    // Stopping a panel that has no spring gives null.
    EXPECT_EQ(WidgetPanelSpring::Stop(panel->object()), nullptr);
    WidgetPanelSpring* spring = WidgetPanelSpring::Begin(panel->object(), {0, 50, 0}, 10);
    std::vector<std::string> finished;
    // Handed to onFinished as its argument. Both are set after Begin but before any frame, so the
    // callback cannot be missed.
    spring->parmSelf = Value(std::string("mine"));
    spring->onFinished = [&](Value value) { finished.push_back(value.AsText()); };
    Frame(120);
    // Compared exactly: the spring ends on its target and not merely near it.
    EXPECT_EQ(panel->transform()->localPosition(), (Vector3{0, 50, 0}));
    EXPECT_EQ(panel->clipOffset(), (Vector2{0, -50}));
    EXPECT_EQ(finished, std::vector<std::string>{"mine"});
    EXPECT_FALSE(spring->Enabled);
    WidgetPanelSpring::Stop(panel->object());  // Not running: no callback.
    EXPECT_EQ(finished.size(), 1u);

    WidgetSprite* sprite = Sprite("white", {0, 0, 0}, 20, 20, panel->object());
    WidgetTweenAlpha* fade = WidgetTweenAlpha::Begin(sprite->object(), 0.5f, 0);
    int done = 0;
    fade->onFinished.push_back([&] { ++done; });
    // Ten frames are less than the fade's duration of 0.5 and twenty cover it, so the alpha is
    // first above zero and then exactly zero.
    Frame(10);
    EXPECT_GT(sprite->alpha(), 0);
    Frame(10);
    EXPECT_EQ(sprite->alpha(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(Layout, AutoFilledDragAreaFollowsTheClipHeight) {
    WidgetPanel* panel = Add<WidgetPanel>("list");
    panel->SetClipping(WidgetPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 100, 80});
    WidgetScrollView* fill = panel->object()->AddComponent<WidgetScrollView>();
    fill->isAutoFillScrollRect = true;
    Frame(2);
    // The view makes this child itself while the frames run.
    Transform* area = panel->transform()->Find("FillRect");
    ASSERT_NE(area, nullptr);
    WidgetElement* widget = area->object()->GetComponent<WidgetElement>();
    EXPECT_EQ(widget->width(), 100);
    // Ten less than the clip height: 80 gives 70, and 120 gives 110 further down.
    EXPECT_EQ(widget->height(), 70);
    // Far behind the rows' default depth, so that rows win the hit where they overlap it.
    EXPECT_EQ(widget->depth(), -100);
    panel->SetBaseClipRegion({0, 0, 100, 120});
    Frame();
    EXPECT_EQ(widget->height(), 110);
}

TEST_F(Layout, RectanglesInTheOnChangedModeFollowTheirAnchoredTargetOnlyWhenItMoves) {
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    // Sizes follow from the insets on both sides: 100 - 2 * 10 = 80 for the frame, 80 - 2 * 5 = 70
    // for the follower and 100 - 2 * 20 = 60 for the loner.
    WidgetSprite* screen = Sprite("white", {0, 0, 0}, 100, 100, panel->object());
    WidgetSprite* frame = Sprite("white", {0, 0, 0}, 10, 10, panel->object());
    frame->SetAnchor(screen->transform(), 10, 10, -10, -10);
    WidgetSprite* follower = Sprite("white", {0, 0, 0}, 10, 10, panel->object());
    // Set before SetAnchor, so the mode is already in place when the rectangle gets its target.
    follower->updateAnchors = WidgetRect::AnchorUpdate::OnChanged;
    follower->SetAnchor(frame->transform(), 5, 5, -5, -5);
    // A target that is not anchored itself lists nobody: the rectangle anchors once, at its start.
    WidgetSprite* loner = Sprite("white", {0, 0, 0}, 10, 10, panel->object());
    loner->updateAnchors = WidgetRect::AnchorUpdate::OnChanged;
    loner->SetAnchor(screen->transform(), 20, 20, -20, -20);
    Frame(2);
    ASSERT_EQ(frame->changedChildren().size(), 1u);
    EXPECT_EQ(frame->changedChildren()[0].get(), follower);
    EXPECT_TRUE(screen->changedChildren().empty());
    EXPECT_EQ(follower->width(), 70);
    EXPECT_EQ(loner->width(), 60);

    frame->Add_OnChanged(follower);  // Listed once only.
    EXPECT_EQ(frame->changedChildren().size(), 1u);

    // The frame becomes 160 - 20 = 140 and, within the same frame run, tells its listed follower,
    // which becomes 140 - 10 = 130. The loner is on no list and keeps its 60.
    screen->SetWidth(160);
    Frame();
    EXPECT_EQ(frame->width(), 140);
    EXPECT_EQ(follower->width(), 130);
    EXPECT_EQ(loner->width(), 60);
}

}  // namespace
