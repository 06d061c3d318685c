/*
 * Scrolls virtual grids with thousands of entries by simulated dragging and checks that the few
 * item objects in use sit at the right boxes with the right data. Vertical or MakeList builds a
 * grid inside the fixture's 100-unit scroll view, Lua row scripts measure and colour the entries,
 * and DragFrom, Settle and Frame move the view. ExpectRowsInView then compares bound items with
 * the scroll distance, and ExpectPixels does the same for the drawn colours. Both helpers assume
 * entries 40 units long along the scroll axis. Counters and event lists kept in Lua globals show
 * how often entries were measured or filled and which handlers ran.
 */
#include "client/ui/lists/custom_grid.h"
#include "client/ui/lists/expand_custom_grid.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_grid.h"

#include <cmath>
#include <set>

#include "engine/reflect/convert.h"
#include "tests/client/ui/lists/list_fixture.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

class Grids : public ListTest {
public:
    /// A vertical grid of 40-unit rows whose top meets the clip region's top edge.
    CustomGrid* Vertical(int rows) {
        // The clip region is 100 high around the origin, so y = 50 is its top edge and a top pivot
        // puts entry 0 right there.
        CustomGrid* grid = MakeList<CustomGrid>({0, 50, 0}, WidgetPivot::Top);
        grid->object()->SetActive(true);
        grid->ShowList(rows);
        Lua(R"(
            ends = {}
            handler = {}
            function handler:TopHandler(offset) ends[#ends + 1] = "top" end
            function handler:BottomHandler(offset) ends[#ends + 1] = "bottom" end
            function handler:DragStarted() ends[#ends + 1] = "drag" end
            function handler:StoppedMoving() ends[#ends + 1] = "stop" end
        )");
        // One table serves all four keys; each of its methods has the name of its key and appends
        // a word to `ends`, which keeps the order of events.
        for (const char* key : {"TopHandler", "BottomHandler", "DragStarted", "StoppedMoving"})
            grid->RegisterMethod(key, FromValue<Ref<LuaTable>>(Lua("return handler")));
        return grid;
    }
    std::string Ends() {
        // Reading also empties the list, so each check sees only the events since the previous
        // call.
        const std::string text = Lua("local t = table.concat(ends, ' ') ends = {} return t").AsText();
        return text;
    }

    /// Every entry that shows in the view has an item at its box with its data; parked items are invisible.
    void ExpectRowsInView(LinearGrid& grid, bool horizontal) {
        const float d = grid.GetCurrentDistance();
        // With 99 instead of 100, an entry that merely touches the far edge is not demanded: at d
        // = 20 the last entry is floor(119 / 40) = 2, while entry 3 starts at 120, just outside. A
        // view pulled past the start has a negative d, hence the lower limit of 0.
        const int first = std::max(0, int(std::floor(d / 40))), last = int(std::floor((d + 99) / 40));
        const int count = grid.dataList()->Count();
        for (int i = first; i <= std::min(last, count - 1); ++i) {
            CustomGridItem* item = grid.ItemOf(Value(i));
            ASSERT_NE(item, nullptr) << "entry " << i << " at distance " << d;
            EXPECT_EQ(item->dataIndex, i);
            const Vector3 at = item->transform()->localPosition();
            // Entries run right in a horizontal grid and down in a vertical one, where local y is
            // negative.
            EXPECT_EQ(horizontal ? at.x : -at.y, 40.0f * float(i));
            EXPECT_EQ(item->transform()->localScale(), (Vector3{1, 1, 1}));
        }
        // At most four entries meet the view (d = 30 covers 30 to 130, entries 0 to 3), so two
        // more on each side make eight, within the limit.
        EXPECT_LE(grid.boundCount(), 9u) << "only the view and two entries on each side";
        EXPECT_LE(grid.boundCount() + grid.parkedCount(), 13u) << "about a dozen item objects";
    }

    /// The colour on screen at a distance `along` from the view's start edge, measured into the view.
    std::array<uint8_t, 4> PixelAlong(float along, bool horizontal) {
        // The view spans -50 to 50 on both axes; its start edge is the left one or the top one.
        return horizontal ? Pixel(ScreenX(-50 + along), ScreenY(0)) : Pixel(ScreenX(0), ScreenY(50 - along));
    }
    /// What the view shows at `along`: the parity colour of the entry there, and black beyond the clip edge.
    void ExpectPixels(LinearGrid& grid, bool horizontal) {
        // The frame is drawn before the distance is read, so the two agree only while the view is
        // at rest; call this after the list has settled.
        Frame();
        const float d = grid.GetCurrentDistance();
        for (float along : {1.5f, 30.5f, 61.5f, 98.5f}) {
            // At d = 0 the four samples fall in entries 0, 0, 1 and 2 and so show green, green,
            // red and green.
            const int entry = int(std::floor((d + along) / 40));
            // Past either end of the data there is no entry whose colour could be expected.
            if (entry < 0 || entry >= grid.dataList()->Count()) continue;
            const auto pixel = PixelAlong(along, horizontal);
            EXPECT_TRUE(entry % 2 ? Near(pixel, 255, 0, 0) : Near(pixel, 0, 255, 0))
                << "entry " << entry << " at " << along << " shows " << int(pixel[0]) << "," << int(pixel[1]);
        }
        EXPECT_TRUE(Near(PixelAlong(-1.5f, horizontal), 0, 0, 0)) << "cut at the start edge";
        EXPECT_TRUE(Near(PixelAlong(101.5f, horizontal), 0, 0, 0)) << "cut at the end edge";
    }
};

TEST_F(Grids, DraggingTenThousandRowsShowsTheRightRowsWithMomentumSpringBackAndEnds) {
    CustomGrid* grid = Vertical(10000);
    Frame(2);
    EXPECT_EQ(grid->totalHeight(), 400000);
    EXPECT_EQ(grid->getBttomY(), -400000);
    // Every entry is measured once up front, since the total height needs all the sizes, although
    // only a few entries get items.
    EXPECT_EQ(Lua("return measured").AsInt32(), 10000);
    ExpectRowsInView(*grid, false);
    ExpectPixels(*grid, false);

    // Flick upwards a few times: the list follows the finger, then coasts.
    for (int flick = 0; flick < 4; ++flick) {
        DragFrom({0, -40}, {0, 40}, 4);
        // The distance is taken at release, before further frames, so any later growth comes from
        // momentum and not from the finger.
        const float released = grid->GetCurrentDistance();
        Frame(4);
        EXPECT_GT(grid->GetCurrentDistance(), released) << "momentum";
        ExpectRowsInView(*grid, false);
    }
    Settle();
    // Four flicks of 80 units account for 320; the rest is coasting.
    EXPECT_GT(grid->GetCurrentDistance(), 320);
    ExpectRowsInView(*grid, false);
    ExpectPixels(*grid, false);
    // There is a single "stop" because each new flick begins while the list is still coasting.
    EXPECT_EQ(Ends(), "drag drag drag drag stop");

    // Back to the start, then pulled down past it: the top end reaches Lua and the list springs back.
    grid->ClearScrollInfo();
    Frame(2);
    DragFrom({0, 20}, {0, -60}, 4);
    // The pull covers 80 units, but the check asks only for a clear overshoot.
    EXPECT_LT(grid->GetCurrentDistance(), -20);
    Settle();
    EXPECT_NEAR(grid->GetCurrentDistance(), 0, 0.5f);
    ExpectRowsInView(*grid, false);
    EXPECT_EQ(Ends(), "drag top stop");

    // At the far end, pulled up past it: the bottom end, and back to the last rows.
    view->SetDragAmount(0, 1);
    Frame(3);
    // The end marker's half unit below the content lets the view go one unit further.
    EXPECT_NEAR(grid->GetCurrentDistance(), 400000 - 100, 1.5f);
    ExpectRowsInView(*grid, false);
    EXPECT_TRUE(grid->CheckInBottom());
    // Drops whatever the jump to the end reported, so that the pull below is judged alone.
    Ends();
    // "BottomHandler" waits until the view's start passes the content's end: a pull of more than a view.
    Input::Press(100, 55);
    Frame();
    // Ten moves take the pointer from 55 to 535, well off the 200-pixel screen; that travel is
    // needed to drag the content more than the view's 100 units past its end.
    for (int y = 85; y <= 535; y += 50) {
        Input::Move(100, float(y));
        Frame();
    }
    Input::Release();
    Settle();
    EXPECT_NEAR(grid->GetCurrentDistance(), 400000 - 100, 1.5f);
    ExpectRowsInView(*grid, false);
    ExpectPixels(*grid, false);
    // Kept in a variable because Ends() empties the list and the text is needed again for the
    // failure message.
    const std::string bottomEnds = Ends();
    EXPECT_NE(bottomEnds.find("bottom"), std::string::npos) << bottomEnds;
}

TEST_F(Grids, AHorizontalGridDragsTheSameWay) {
    view->movement = WidgetScrollView::Movement::Horizontal;
    CustomGridH* grid = MakeList<CustomGridH>({-50, 0, 0}, WidgetPivot::Left);
    grid->object()->SetActive(true);
    grid->ShowList(10000);
    Frame(2);
    EXPECT_EQ(grid->totalWidth(), 800000) << "rows are 80 wide";
    // Swapping the sides makes entries 40 long along the scroll axis, the spacing both helpers
    // count on. Sizes already measured stay in use until the refresh with true measures again.
    Lua("function rowSize(data) return Engine.Vector2(40, 80) end");
    grid->RefreshAllItem(true);
    EXPECT_EQ(grid->totalWidth(), 400000) << "measured again";
    Frame(2);
    ExpectRowsInView(*grid, true);
    ExpectPixels(*grid, true);
    for (int flick = 0; flick < 3; ++flick) DragFrom({40, 0}, {-40, 0}, 4);
    Settle();
    EXPECT_GT(grid->GetCurrentDistance(), 240);
    ExpectRowsInView(*grid, true);
    ExpectPixels(*grid, true);
    grid->ClearScrollInfo();
    Frame(2);
    DragFrom({-20, 0}, {60, 0}, 4);
    Settle();
    EXPECT_NEAR(grid->GetCurrentDistance(), 0, 0.5f);
    ExpectRowsInView(*grid, true);
}

TEST_F(Grids, DataCallsMeasureOnceAndInsertingInFrontRePlacesKeptItems) {
    CustomGrid* grid = Vertical(3);
    Frame();
    EXPECT_EQ(grid->boundCount(), 3u);
    EXPECT_EQ(grid->totalHeight(), 120);
    EXPECT_EQ(grid->getBttomY(), -120);
    grid->ShowList(3);
    EXPECT_EQ(Lua("return measured").AsInt32(), 3) << "sizes of equal entries are kept";
    // Dropping the stored boxes forces a new measurement of all three entries, which takes the
    // counter from 3 to 6.
    grid->ClearPosVo();
    grid->ShowList(3);
    EXPECT_EQ(Lua("return measured").AsInt32(), 6);

    // Halves go to even.
    Lua("function rowSize(data) return Engine.Vector2(10.5, data == 0 and 20.5 or 21.5) end");
    grid->ClearPosVo();
    grid->ShowList(2);
    EXPECT_EQ(grid->boxes()[0].height, 20);
    EXPECT_EQ(grid->boxes()[1].height, 22);
    EXPECT_EQ(grid->getBttomY(), -100) << "never shorter than the view";
    grid->ClearScrollInfo();
    // A list shorter than the view is at its bottom without any scrolling.
    EXPECT_TRUE(grid->CheckInBottom());

    Lua("function rowSize(data) return Engine.Vector2(80, 40) end");
    grid->ClearPosVo();
    grid->ShowList(0);
    EXPECT_EQ(grid->boundCount(), 0u);
    grid->ShowList(1);
    EXPECT_EQ(grid->boundCount(), 1u);
    ASSERT_NE(grid->ItemOf(Value(0)), nullptr);

    // Entries put in front move the kept ones down without filling them again.
    grid->ShowList(2);
    const int fills = Lua("return fills").AsInt32();
    auto front = MakeRef<ArrayList>(std::vector<Value>{Value("a"), Value("b")});
    // False puts the entries in front, whereas a script's SetData with one argument appends.
    grid->SetData(Value(front.get()), false);
    // ItemOf looks an item up by its data, not its index: the entry 0 is still found after moving
    // to index 2, at 2 * 40 = 80 down.
    CustomGridItem* kept = grid->ItemOf(Value(0));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->dataIndex, 2);
    EXPECT_EQ(kept->transform()->localPosition().y, -80);
    EXPECT_EQ(Lua("return fills").AsInt32(), fills + 2) << "only the two new entries are filled";

    // A changed height moves every later box and refreshes the bound items.
    grid->ShowList(4);
    grid->UpdatePosVo(1, 10);
    // Box 1 shrinks from 40 to 10, so box 2 starts at 40 + 10 = 50 and box 3 at 90. Boxes count
    // downwards as positive, item positions as negative.
    EXPECT_EQ(grid->boxes()[2].y, 50);
    EXPECT_EQ(grid->ItemOf(Value(3))->transform()->localPosition().y, -90);
    // Index 1 already has a size; adding is for new indices, and changing one goes through
    // UpdatePosVo.
    EXPECT_THROW(grid->AddPosVo(1, 5), Error);
}

TEST_F(Grids, ScriptsBuildAndDriveAGrid) {
    CustomGrid* grid = Vertical(0);
    grid->object()->SetName("g");
    // A failed assert inside the script surfaces as a test failure through the fixture's Lua().
    // All five rows get items although only three meet the view, because moreItem adds two beyond
    // it. Indices are zero-based here, so the appended entry is dataList[5].
    EXPECT_TRUE(Lua(R"(
        local grid = Engine.SceneObject.Find("g"):GetComponent(Client.GameFrameWork.CustomGrid)
        local added = {}
        grid.addCellCallback = function(index, object) added[#added + 1] = index end
        grid:ShowList(5)
        assert(grid.dataList.Count == 5 and grid.totalHeight == 200 and grid.getBttomY == -200, "layout")
        assert(#added == 5 and added[1] == 0, "new items announced")
        local boxes = grid:GetPosListByLua()
        assert(boxes[4].y == 160 and boxes[4].height == 40, "boxes")
        grid:SetData("tail")
        assert(grid.dataList[5] == "tail", "appended")
        local ok = pcall(function() grid:AddPosVo(1, 3) grid:AddPosVo(1, 3) end)
        assert(not ok, "a duplicate size is an error")
        return grid.moreItem == 2
    )")
                    .AsBool());
}

TEST_F(Grids, AnExpandableGridGivesEachEntryItsOwnChildCountAfterScrollingBackAndFoldsOnAClick) {
    // UpdateItem resets the entry's count to 0 and each child cell then overwrites it with its
    // zero-based index plus one, so entry 3 ends at 3. An entry without children keeps the 0.
    scripts["UI.ExpandRow"] = R"(
        local Row = {}
        Row.__index = Row
        local G = _G
        G.children, G.folds = {}, {}
        function Row.CalSize(data, self) return Engine.Vector2(80, 40) end
        function Row:UpdateItem(data)
            local sprite = self.item:GetComponent(Client.WidgetSprite)
            sprite.color = data % 2 == 1 and Engine.Color(1, 0, 0, 1) or Engine.Color(0, 1, 0, 1)
            G.children[data] = 0
        end
        function Row:OnUpdateChildCell(index, child, object, cell) G.children[index] = child + 1 end
        function Row:OnFoldState(index, object, folded) G.folds[#G.folds + 1] = index .. ":" .. tostring(folded) end
        return Row
    )";
    scripts["UI.Cell"] = R"(
        local Cell = {}
        Cell.__index = Cell
        function Cell:RemoveItem() _G.cellsRemoved = (_G.cellsRemoved or 0) + 1 end
        return Cell
    )";
    auto* grid = MakeList<ExpandCustomGrid, ExpandCustomGridItem>({0, 50, 0}, WidgetPivot::Top, "UI.ExpandRow");
    auto* item = static_cast<ExpandCustomGridItem*>(grid->oriItem.get());
    // Rows need a collider of their own to receive the clicks at the end of the test; it is put on
    // the template before any item is made from it.
    item->object()->AddComponent<WidgetBoxCollider>()->FitTo(*item->object()->GetComponent<WidgetSprite>());
    Ref<SceneObject> cells = SceneObject::Create("cells");
    cells->transform().SetParent(item->transform(), false);
    item->gridAnchor = cells->AddComponent<WidgetGrid>();
    item->gridAnchor->cellWidth = 10;
    WidgetSprite* cell = Sprite("white", {0, 0, 0}, 8, 8, grid->object());
    cell->object()->SetActive(false);
    cell->object()->AddComponent<CustomGridItem>()->luaPath = "UI.Cell";
    grid->m_cell = cell->object()->GetComponent<CustomGridItem>();
    // Activated last, once the anchor, the cell template and its script path are in place.
    grid->object()->SetActive(true);

    std::string counts;
    // The text holds one child count per entry, "0|1|2|3|0|1" and so on. The entries' data are
    // their indices, which is why ItemOf(Value(i)) finds them.
    for (int i = 0; i < 300; ++i) counts += (i ? "|" : "") + std::to_string(i % 4);
    grid->ShowList_String(counts);
    EXPECT_EQ(grid->dataList()->Count(), 300);
    auto expectOwnCounts = [&] {
        for (int i = 0; i < 300; ++i) {
            auto* shown = static_cast<ExpandCustomGridItem*>(grid->ItemOf(Value(i)));
            // Only entries near the view are bound; the others have no item to check.
            if (!shown) continue;
            // The item's own count and the one Lua saw must agree, so cells left over from an
            // item's earlier entry would show up here.
            EXPECT_EQ(shown->CellCount(), i % 4) << "entry " << i;
            EXPECT_EQ(Lua(fmt::format("return children[{}]", i)).AsInt32(), i % 4) << "entry " << i;
        }
    };
    Frame(2);
    expectOwnCounts();
    // Jumping to the middle leaves none of the first entries in view, so their items have to be
    // reused for entries with other child counts.
    view->SetDragAmount(0, 0.5f);
    Frame(2);
    ExpectRowsInView(*grid, false);
    expectOwnCounts();
    grid->ClearScrollInfo();
    Frame();
    DragFrom({0, 20}, {0, -40}, 3);  // Back at the top and a little past it.
    Settle();
    ExpectRowsInView(*grid, false);
    ExpectPixels(*grid, false);
    expectOwnCounts();
    EXPECT_GT(Lua("return cellsRemoved").AsInt32(), 0) << "recycled items gave cells back";

    // A click on entry 1 folds its children away and refreshes every bound item.
    auto* second = static_cast<ExpandCustomGridItem*>(grid->ItemOf(Value(1)));
    ASSERT_NE(second, nullptr);
    // The list rests at its start, so the middle of entry 1, 60 below the top edge at y = 50, lies
    // at about y = -10.
    Tap({0, 50 - 60 - grid->GetCurrentDistance()});
    EXPECT_TRUE(second->isFold());
    EXPECT_FALSE(second->gridAnchor->object()->activeSelf());
    // Although all bound items are refreshed, only the clicked one reports a fold.
    EXPECT_EQ(Lua("return table.concat(folds, ' ')").AsText(), "1:true");
    Tap({0, 50 - 60 - grid->GetCurrentDistance()});
    EXPECT_FALSE(second->isFold());
    EXPECT_TRUE(second->gridAnchor->object()->activeSelf());
    // Unfolding must bring back the same children, neither doubled nor lost.
    expectOwnCounts();
}

}  // namespace
