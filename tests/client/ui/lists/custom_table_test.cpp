#include "client/ui/lists/custom_table.h"

#include <cmath>

#include "engine/reflect/convert.h"
#include "tests/client/ui/lists/list_fixture.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

class VirtualTable : public ListTest {
public:
    /// A table of three 30-wide columns whose top meets the clip region's top; cells of the middle column are 20
    /// high, the others 50.
    CustomTable* Make(int entries, int columns = 3) {
        Lua("function rowSize(data) return Engine.Vector2(30, data % 3 == 1 and 20 or 50) end");
        CustomTable* table = MakeList<CustomTable>({0, 50, 0}, WidgetPivot::TopLeft);
        table->columns = columns;
        table->object()->SetActive(true);
        table->ShowList(entries);
        return table;
    }
    static float Height(int entry) { return entry % 3 == 1 ? 20.0f : 50.0f; }

    /// Every cell that shows in the view has an item at its place, and the screen shows it cut at the view's edges.
    /// While the view moves the table binds for where the view was a frame before: `moving` checks the items only.
    void ExpectCellsInView(CustomTable& table, bool moving = false) {
        Frame();
        const float d = moving ? table.boundOffset().y : table.GetCurrentDistance();
        const int count = table.dataList()->Count();
        for (int i = 0; i < count; ++i) {
            const float top = -50.0f * float(i / 3), bottom = top - Height(i);
            if (top <= -(d + 100) || bottom >= -d) continue;
            CustomGridItem* item = table.ItemOf(Value(i));
            ASSERT_NE(item, nullptr) << "cell " << i << " at distance " << d;
            EXPECT_EQ(item->transform()->localPosition(), (Vector3{-45.0f + 30.0f * float(i % 3), top, 0}));
        }
        EXPECT_LE(table.boundCount() + table.parkedCount(), 15u) << "about a dozen item objects";
        if (moving) return;
        // Down the middle of each column: the cell's colour, black below a short cell and beyond the clip edge.
        for (int column = 0; column < 3; ++column) {
            const float x = -45.0f + 30.0f * float(column) + 15;
            for (float along : {-1.5f, 0.5f, 18.5f, 30.5f, 49.5f, 75.5f, 99.5f, 101.5f}) {
                const float content = d + along;  // Down from the table's top.
                const int row = int(std::floor(content / 50)), entry = row * 3 + column;
                const bool inCell = along > 0 && along < 100 && row >= 0 && entry < count &&
                                    content - 50.0f * float(row) < Height(entry);
                const auto pixel = Pixel(ScreenX(x), ScreenY(50 - along));
                if (!inCell) {
                    EXPECT_TRUE(Near(pixel, 0, 0, 0)) << "column " << column << " at " << along << " is empty";
                } else {
                    EXPECT_TRUE(entry % 2 ? Near(pixel, 255, 0, 0) : Near(pixel, 0, 255, 0))
                        << "cell " << entry << " at " << along;
                }
            }
        }
    }
};

TEST_F(VirtualTable, DraggingATableOfUnevenCellsShowsTheRightCellsWithMomentumAndSpringBack) {
    CustomTable* table = Make(10000);
    Lua(R"(
        ends = {}
        handler = {TopHandler = function(self, offset) ends[#ends + 1] = "top" end}
    )");
    table->RegisterMethod("TopHandler", FromValue<Ref<LuaTable>>(Lua("return handler")));
    Frame(2);
    EXPECT_EQ(table->totalWidth(), 90);
    EXPECT_EQ(table->totalHeight(), 3334 * 50);
    EXPECT_EQ(table->getBttomY(), -3334 * 50);
    ExpectCellsInView(*table);
    for (int flick = 0; flick < 3; ++flick) {
        DragFrom({0, -40}, {0, 40}, 4);
        const float released = table->GetCurrentDistance();
        Frame(3);
        EXPECT_GT(table->GetCurrentDistance(), released) << "momentum";
        ExpectCellsInView(*table, true);
    }
    Settle();
    EXPECT_GT(table->GetCurrentDistance(), 240);
    ExpectCellsInView(*table);

    table->ClearScrollInfo();
    Frame(2);
    DragFrom({0, 20}, {0, -60}, 4);
    EXPECT_LT(table->GetCurrentDistance(), -20);
    Settle();
    EXPECT_NEAR(table->GetCurrentDistance(), 0, 0.5f);
    ExpectCellsInView(*table);
    EXPECT_NE(Lua("return table.concat(ends, ' ')").AsText().find("top"), std::string::npos);
}

TEST_F(VirtualTable, AShortCellAboveTheViewKeepsItsTallNeighbourAndAViewPulledFarDownBindsNothing) {
    CustomTable* table = Make(30);
    Frame(2);
    // Row 2 is [50, 20, 50] from 100 down: at 130 only its short middle cell lies wholly above the view.
    view->MoveRelative({0, 130 - table->GetCurrentDistance(), 0});
    Frame();
    ASSERT_NEAR(table->GetCurrentDistance(), 130, 0.01f);
    EXPECT_EQ(table->shownRange().first, 6);
    EXPECT_NE(table->ItemOf(Value(6)), nullptr);
    ExpectCellsInView(*table);

    table->ClearScrollInfo();
    Frame();
    view->MoveRelative({0, -250, 0});
    Frame();
    EXPECT_EQ(table->boundCount(), 0u) << "nothing shows";
    view->RestrictWithinBounds(false);
    Settle();
    EXPECT_NEAR(table->GetCurrentDistance(), 0, 0.5f);
    ExpectCellsInView(*table);
}

TEST_F(VirtualTable, RowsColumnsSpacingAndAlignmentLayOutAsStored) {
    struct Case {
        int columns, entries;
        Vector2 spacing;
        CustomTable::Alignment alignment;
        int totalWidth, totalHeight;
        float firstX;  // Local x of entry 0's item: the table's left edge is at -50.
        int probe;
        Vector3 at;  // Local position of the probed entry's item.
    };
    using A = CustomTable::Alignment;
    const Case cases[] = {
        // Every entry in one row; the row is as tall as its tallest cell.
        {0, 3, {0, 0}, A::Left, 90, 50, -50, 2, {10, 0, 0}},
        // Rows of 3, 3 and 1, centred: (100 - 90) / 2 to the right.
        {3, 7, {0, 0}, A::Center, 90, 150, -45, 5, {15, -50, 0}},
        {3, 7, {0, 0}, A::Right, 90, 150, -40, 5, {20, -50, 0}},
        // Later rows count one spacing more than they have gaps: 30 + 4 + 30 + 4 in the second row.
        {2, 4, {4, 6}, A::Left, 68, 106, -50, 3, {-16, -56, 0}},
    };
    CustomTable* table = Make(0);
    for (const Case& c : cases) {
        table->columns = c.columns;
        table->spacing = c.spacing;
        table->alignment = c.alignment;
        table->ShowList(c.entries);
        SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.entries << " entries");
        EXPECT_EQ(table->totalWidth(), c.totalWidth);
        EXPECT_EQ(table->totalHeight(), c.totalHeight);
        ASSERT_NE(table->ItemOf(Value(0)), nullptr);
        EXPECT_EQ(table->ItemOf(Value(0))->transform()->localPosition().x, c.firstX);
        ASSERT_NE(table->ItemOf(Value(c.probe)), nullptr);
        EXPECT_EQ(table->ItemOf(Value(c.probe))->transform()->localPosition(), c.at);
    }
    table->ShowList(0);
    EXPECT_EQ(table->boundCount(), 0u);
    EXPECT_EQ(table->getBttomY(), -100) << "a view-sized widget";
    table->ShowList(1);
    EXPECT_EQ(table->boundCount(), 1u);

    table->object()->SetName("t");
    EXPECT_TRUE(Lua(R"(
        local t = Engine.SceneObject.Find("t"):GetComponent(Client.GameFrameWork.CustomTable)
        t.columns, t.alignment, t.spacing = 2, Client.GameFrameWork.CustomTable.Alignment.Left, Engine.Vector2(0, 0)
        t:ShowList(5)
        assert(t.totalWidth == 60 and t.totalHeight == 120, t.totalWidth .. " x " .. t.totalHeight)
        return t.getBttomY == -120 and t.dataList.Count == 5
    )")
                    .AsBool());
}

}  // namespace
