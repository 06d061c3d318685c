#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/lists/engine_object_util.h"
#include "client/ui/lists/lua_event_delegate.h"
#include "client/ui/lists/simple_layout.h"
#include "client/ui/lists/ui_simple_list.h"
#include "client/ui/lists/ui_table_simple.h"
#include "client/ui/lists/widget_get_rect.h"
#include "client/ui/lists/widget_grid_bg_adapt.h"
#include "client/ui/toolkit/widget_button.h"
#include "client/ui/toolkit/widget_event_delegate.h"
#include "client/ui/toolkit/widget_grid.h"
#include "engine/script/lua_vm.h"
#include "tests/support/log_capture.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

class Lists : public ToolkitTest {
public:
    Value Lua(const std::string& code) {
        std::vector<Value> results = vm.DoString(code);
        return results.empty() ? Value() : results[0];
    }
    SceneObject* Child(const std::string& name, SceneObject* parent, Vector3 at = {0, 0, 0}) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetParent(&(parent ? parent : root.get())->transform(), false);
        object->transform().SetLocalPosition(at);
        return object.get();
    }
    LuaVM vm;
};

TEST_F(Lists, ASimpleListHandsItsJobToTheLuaManagerAndRemovesThePreviousOne) {
    SceneObject* list = Child("list", nullptr);
    SceneObject* container = Child("cells", list);
    container->AddComponent<WidgetGrid>();
    SceneObject* prototype = Child("cell", container);
    Lua(R"(
        calls = {}
        manager = {
            AddAsyncData = function(...)
                local args = table.pack(...)
                calls[#calls + 1] = {n = args.n, count = args[3], items = args[4], cell = args[5].name,
                                     interval = args[6], param = args[9], sync = args[11], grid = args[1]}
                return {job = #calls}
            end,
            RemoveAsyncData = function(handle, extra) calls[#calls + 1] = {removed = handle.job, extra = extra} end,
        }
        items = {}
    )");
    LogCapture log;
    auto* simple = Lua(R"(
        local list = Engine.SceneObject.Find("list"):AddComponent(Client.GameFrameWork.UISimpleList)
        list.cellContainer = Engine.SceneObject.Find("cells")
        return list
    )")
                       .AsObject();
    auto* component = dynamic_cast<UISimpleList*>(simple);
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(Lua("local list = Engine.SceneObject.Find('list'):GetComponent(Client.GameFrameWork.UISimpleList)"
                    " return list:ShowList(3, false) == nil")
                    .AsBool())
        << "nothing without a prototype cell";
    component->prototypeCell = prototype;
    Lua(R"(
        local list = Engine.SceneObject.Find("list"):GetComponent(Client.GameFrameWork.UISimpleList)
        list:Init(nil, manager)
        list:Init(items, manager)
        list.completeParam = {tag = "p"}
        first = list:ShowList(4, false)
        second = list:ShowList(6, true)
    )");
    EXPECT_EQ(log.Count(UISimpleList::noItemTable), 1u);
    EXPECT_TRUE(component->addSyncData && component->removeAsyncData) << "the manager's functions are cached";
    EXPECT_EQ(log.Count(UISimpleList::noLayout), 0u);
    EXPECT_EQ(Lua(R"(
        local a, r, b = calls[1], calls[2], calls[3]
        return table.concat({a.n, a.count, tostring(a.items == items), a.cell, a.interval, a.param.tag,
                             tostring(a.sync), tostring(a.grid ~= nil), r.removed, tostring(r.extra),
                             b.count, tostring(b.sync), first.job, second.job}, ",")
    )")
                  .AsText(),
              "11,4,true,cell,90,p,false,true,1,nil,6,true,1,3");

    // Destroying the list destroys its pooled cells at once.
    Ref<SceneObject> made = SceneObject::Create("made");
    component->cells.emplace_back(made.get());
    SceneObject::DestroyImmediate(list);
    EXPECT_TRUE(made->destroyed());
}

TEST_F(Lists, ASimpleTablePlacesChildrenBySizesAndReportsTheSameTotalEachTime) {
    struct Case {
        UITableSimple::Arrangement arrangement;
        std::vector<Vector3> expected;
    };
    const Case cases[] = {
        {UITableSimple::Arrangement::Horizontal, {{0, 0, 1}, {15, 0, 1}, {40, 0, 1}, {7, 7, 1}}},
        {UITableSimple::Arrangement::Vertical, {{0, 0, 1}, {0, -15, 1}, {0, -40, 1}, {7, 7, 1}}},
    };
    for (const Case& c : cases) {
        SceneObject* holder = Child("table", nullptr);
        // Named out of order: alphabetic sorting places "a" first.
        for (const char* name : {"c", "a", "b", "d"}) Child(name, holder, {7, 7, 1});
        Child("hidden", holder)->SetActive(false);
        auto* table = holder->AddComponent<UITableSimple>();
        table->sorting = UITableSimple::Sorting::Alphabetic;
        table->arrangement = c.arrangement;
        table->SetSizeList({10, 20, 30});  // "d" is beyond the list and stays.
        table->Tag = 5;
        int reported = 0;
        table->onReposition = [&reported] { ++reported; };
        Frame();
        EXPECT_FALSE(table->enabled()) << "it disables itself after its first layout";
        const std::vector<Transform*> children = table->GetChildList();
        ASSERT_EQ(children.size(), 4u);
        for (std::size_t i = 0; i < children.size(); ++i)
            EXPECT_EQ(children[i]->localPosition(), c.expected[i]) << children[i]->object()->name();
        EXPECT_EQ(table->totalSize, 60);
        table->SetRepositionNow(true);
        Frame();
        EXPECT_EQ(table->totalSize, 60);
        EXPECT_EQ(reported, 2);
        SceneObject::DestroyImmediate(holder);
    }
}

TEST_F(Lists, ALayoutContainerStacksInFiveModes) {
    using T = SimpleLayoutContainer::LayoutType;
    struct Case {
        T type;
        std::vector<float> coordinates;  // x for the horizontal modes, y for the vertical ones.
        int total;
    };
    // Children of 10 x 20, 30 x 40 and an inactive one; start (100, 200), gap (2, 3), padding 1 + 1 each way.
    const Case cases[] = {
        {T::Horizontal, {100, 112}, 10 + 2 + 30 + 2},
        {T::Vertical, {200, 177}, 20 + 3 + 40 + 2},
        {T::HorizontalRevert, {90, 58}, 10 + 2 + 30 + 2},
        {T::VerticalRevert, {220, 263}, 20 + 3 + 40 + 2},
        {T::VerticalCenterSameHeight, {200, 217}, 20 + 3 + 40 + 2},
    };
    for (const Case& c : cases) {
        SceneObject* holder = Child("layout", nullptr);
        SceneObject* a = Child("a", holder, {5, 5, 1});
        SceneObject* b = Child("b", holder, {5, 5, 1});
        Child("off", holder)->SetActive(false);
        auto* ea = a->AddComponent<SimpleLayoutElement>();
        ea->Width = 10, ea->Height = 20;
        auto* eb = b->AddComponent<SimpleLayoutElement>();
        eb->Width = 30, eb->Height = 40;
        auto* own = holder->AddComponent<SimpleLayoutElement>();
        WidgetWidget* background = Add<WidgetWidget>("bg");
        auto* binding = holder->AddComponent<SimpleLayoutSizeBinding>();
        binding->bindingTarget = background;
        binding->widthOffset = 100, binding->heightOffset = 200;
        auto* layout = holder->AddComponent<SimpleLayoutContainer>();
        layout->layoutType = c.type;
        layout->StartPosition = {100, 200};
        layout->Gap = {2, 3};
        layout->HorizontalPadding = {1, 1};
        layout->VerticalPadding = {1, 1};
        // Asking the element on the container's object rebuilds it first.
        const bool vertical = c.type != T::Horizontal && c.type != T::HorizontalRevert;
        EXPECT_EQ(vertical ? own->GetHeight() : own->GetWidth(), c.total) << int(c.type);
        const float at0 = vertical ? a->transform().localPosition().y : a->transform().localPosition().x;
        const float at1 = vertical ? b->transform().localPosition().y : b->transform().localPosition().x;
        EXPECT_EQ(at0, c.coordinates[0]) << int(c.type);
        EXPECT_EQ(at1, c.coordinates[1]) << int(c.type);
        EXPECT_EQ(vertical ? a->transform().localPosition().x : a->transform().localPosition().y, 5);
        EXPECT_EQ(vertical ? background->height() : background->width(), (vertical ? 200 : 100) + c.total);
        SceneObject::DestroyImmediate(holder);
        SceneObject::DestroyImmediate(background->object());
    }
}

TEST_F(Lists, ACentredLayoutStartsHigherByHalfAHeightPerHiddenChildBeyondTheFirst) {
    SceneObject* holder = Child("layout", nullptr);
    for (int i = 0; i < 4; ++i) Child("c", holder)->AddComponent<SimpleLayoutElement>()->Height = 20;
    auto* layout = holder->AddComponent<SimpleLayoutContainer>();
    layout->layoutType = SimpleLayoutContainer::LayoutType::VerticalCenterSameHeight;
    layout->RebuildLayout();
    EXPECT_EQ(holder->transform().GetChild(0).localPosition().y, 0);
    holder->transform().GetChild(2).object()->SetActive(false);
    holder->transform().GetChild(3).object()->SetActive(false);
    layout->RebuildLayout();
    EXPECT_EQ(holder->transform().GetChild(0).localPosition().y, 10);  // 20 x (2 - 1) / 2.
}

TEST_F(Lists, AGridBackgroundGrowsWithItsCellsAndARectangleReportsItsCorners) {
    SceneObject* holder = Child("grid", nullptr);
    auto* grid = holder->AddComponent<WidgetGrid>();
    grid->arrangement = WidgetGrid::Arrangement::Vertical;
    grid->cellHeight = 30;
    Child("one", holder);
    Ref<SceneObject> background = SceneObject::Create("bg");
    background->SetActive(false);
    background->AddComponent<WidgetWidget>()->SetDimensions(50, 100);
    background->AddComponent<WidgetGridBgAdapt>()->grid = grid;
    background->SetActive(true);  // 100 high with one cell: 70 without.
    EXPECT_EQ(background->GetComponent<WidgetWidget>()->height(), 100);
    Child("two", holder);
    Child("three", holder);
    Frame();
    EXPECT_EQ(background->GetComponent<WidgetWidget>()->height(), 160);

    auto* rect = Child("rect", nullptr, {1000, 0, 0})->AddComponent<WidgetGetRect>();
    rect->width = 40, rect->height = 20, rect->xx = 5, rect->yy = 6, rect->offX = 2;
    rect->pivot = WidgetPivot::BottomLeft;
    const auto& corners = rect->worldCorners();
    const Vector3 origin = rect->transform()->TransformPoint({3, 6, 0});
    const Vector3 far = rect->transform()->TransformPoint({43, 26, 0});
    EXPECT_EQ(corners[0], origin);
    EXPECT_EQ(corners[2], far);
    EXPECT_EQ(corners[1], rect->transform()->TransformPoint({3, 26, 0}));
}

TEST_F(Lists, AnEventListHoldsOneLuaBindingAndItsCallbackGetsTheTable) {
    WidgetSprite* sprite = Sprite("white", {0, 0, 0}, 10, 10);
    sprite->object()->SetName("button");
    auto* button = sprite->object()->AddComponent<WidgetButton>();
    LogCapture log;
    Lua(R"(
        heard = {}
        local button = Engine.SceneObject.Find("button"):GetComponent(Client.WidgetButton)
        local D = Client.GameFrameWork.LuaEventDelegate
        first = D.Add(button.onClick, function(t) heard[#heard + 1] = "first " .. t.tag end, {tag = "a"})
        second = D.Add(button.onClick, function(t) heard[#heard + 1] = "second" end, {tag = "b"})
        same = rawequal(first, second)
        carried = first.evt.luaTableObject.tag
    )");
    EXPECT_TRUE(Lua("return same").AsBool());
    EXPECT_EQ(Lua("return carried").AsText(), "a") << "the list's delegate carries the binder's table";
    button->onClick.Invoke();
    EXPECT_EQ(Lua("return table.concat(heard, ';')").AsText(), "first a");
    EXPECT_EQ(button->onClick.count(), 1u);
    Lua(R"(
        local button = Engine.SceneObject.Find("button"):GetComponent(Client.WidgetButton)
        Client.GameFrameWork.LuaEventDelegate.Remove(button.onClick, function() end)
    )");
    EXPECT_EQ(button->onClick.count(), 0u) << "removed whatever callback is given";
    EXPECT_TRUE(LuaEventDelegate::events().empty());
    EXPECT_EQ(LuaEventDelegate::Add(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(log.Count(LuaEventDelegate::nullListWarning), 1u);
}

TEST_F(Lists, AGridKeepsItsCornerCellsOnARectangleItAddsToItsObject) {
    struct Case {
        int cells, perLine;
        int first, second, last;  // Cell indices, -1 for none.
    };
    for (const Case& c : {Case{5, 3, 0, 2, 4}, Case{3, 0, 0, -1, 2}, Case{1, 0, -1, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.cells << " cells, " << c.perLine << " a line");
        SceneObject* holder = Child("grid", nullptr);
        std::vector<Transform*> cells;
        for (int i = 0; i < c.cells; ++i) cells.push_back(&Child("cell" + std::to_string(i), holder)->transform());
        auto* grid = holder->AddComponent<WidgetGrid>();
        grid->maxPerLine = c.perLine;
        Frame();
        WidgetGetRect* rect = grid->widgetGetRect.get();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(holder->GetComponent<WidgetGetRect>(), rect);
        auto at = [&](int index) { return index < 0 ? nullptr : cells[std::size_t(index)]; };
        EXPECT_EQ(rect->FirstTrans.get(), at(c.first));
        EXPECT_EQ(rect->SecondTrans.get(), at(c.second));
        EXPECT_EQ(rect->LastTrans.get(), at(c.last));
        EXPECT_EQ(rect->isDo(), c.first >= 0);
    }
}

TEST_F(Lists, AOneShotWidgetDelegateRunsAtTheFirstFiringOnly) {
    for (const bool oneShot : {false, true}) {
        int runs = 0;
        auto delegate = MakeRef<WidgetEventDelegate>([&runs] { ++runs; }, oneShot);
        Event<void()> list;
        list.Add(delegate->handler());
        EXPECT_TRUE(list.Contains(delegate->handler()));
        list.Invoke();
        list.Invoke();
        EXPECT_EQ(runs, oneShot ? 1 : 2);
    }
}

TEST_F(Lists, NameMapsOfAHierarchyKeepTheEarlierOfTwoObjectsNamedAlike) {
    SceneObject* top = Child("top", nullptr);
    SceneObject* upper = Child("twin", top);
    Child("inner", upper);
    Child("twin", top)->SetActive(false);
    Ref<Hashtable> hash = EngineObjectUtil::GetNameObjHash(Value(top->transform().object()));
    EXPECT_EQ(hash->Count(), 3);
    EXPECT_EQ(hash->Get(Value("twin")).AsObject(), upper);
    EXPECT_EQ(hash->Get(Value("top")).AsObject(), top);
    EXPECT_EQ(Lua(R"(
        local map = Client.GameFrameWork.EngineObjectUtil.GetNameObjDict(Engine.SceneObject.Find("top").transform)
        return map["twin"]:GetInstanceID() .. "/" .. map.Count
    )")
                  .AsText(),
              std::to_string(upper->GetInstanceID()) + "/3");
}

}  // namespace
