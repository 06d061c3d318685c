#include "client/ui/lua/lua_items.h"
#include "client/lua/host/game_global_data.h"
#include "client/lua/host/lua_manager.h"
#include "client/ui/lua/lua_build_items.h"
#include "client/ui/lua/lua_tool_tips.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/lua/host/host_fixture.h"

namespace GameFrameWork {
namespace {

using Engine::Value;

// A main table that keeps the per-frame registrations, and an item class that logs its hooks.
constexpr const char* entry = R"(
    local M = { ticks = {} }
    function M.AddUpdateFun(f, t) M.ticks[t] = f; log[#log + 1] = "+Update" end
    function M.RemoveUpdateFun(t) M.ticks[t] = nil; log[#log + 1] = "-Update" end
    function M.AddLateUpdateFun(f, t) log[#log + 1] = "+Late" end
    function M.RemoveLateUpdateFun(t) log[#log + 1] = "-Late" end
    function main() return M end
)";
constexpr const char* itemClass = R"(
    local Item = {}
    Item.__index = Item
    local function note(what) return function(self) log[#log + 1] = what .. (self.item and "" or "?") end end
    Item.Awake, Item.Start, Item.OnEnable = note("Awake"), note("Start"), note("OnEnable")
    Item.OnDisable, Item.OnDestroy, Item.OnLocalize = note("OnDisable"), note("OnDestroy"), note("OnLocalize")
    Item.Update, Item.LateUpdate = note("Update"), note("LateUpdate")
    function Item:TweenEvent(message) log[#log + 1] = "tween " .. message end
    return Item
)";

class LuaItemsTest : public Testing::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        scripts["UI.Item"] = itemClass;
    }
    void BootWith(const char* main) {
        Boot(main);
        LuaManager::CacheMainTableFunctions();
        Lua("log = {}");
    }
    void TearDown() override {
        Engine::Player::Shutdown();
        LuaHostTest::TearDown();
    }
    std::string Log() {
        const std::string text = Lua("return table.concat(log, ' ')").AsText();
        Lua("log = {}");
        return text;
    }
};

TEST_F(LuaItemsTest, AnItemForwardsItsLifeAndRegistersItsTicksWhileEnabled) {
    BootWith(entry);
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("cell");
    object->SetActive(false);
    auto* item = object->AddComponent<LuaItems>();
    item->luaPath = "UI.Item";
    // A window reaches an inactive item's instance: made on first use, with "item" set.
    const auto& t = item->luaTable();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Get(Value("item")).AsObject(), item);
    EXPECT_EQ(LuaManager::GetLuaTable(object.get()).get(), t.get());

    object->SetActive(true);
    EXPECT_EQ(Log(), "Awake OnEnable +Update +Late");
    Engine::Player::Step(0.02f);
    EXPECT_EQ(Log(), "Start");
    item->OnLocalize();
    item->TweenEvent("done");
    EXPECT_EQ(Log(), "OnLocalize tween done");
    EXPECT_TRUE(Lua("return next(main().ticks) ~= nil").AsBool());

    object->SetActive(false);
    EXPECT_EQ(Log(), "-Update -Late OnDisable");
    object->SetActive(true);
    EXPECT_EQ(Log(), "OnEnable +Update +Late");
    Engine::SceneObject::DestroyImmediate(object.get());
    EXPECT_EQ(Log(), "-Update -Late OnDisable -Update -Late OnDestroy");
}

TEST_F(LuaItemsTest, WithoutAPathOrAVmAnItemRunsWithoutLua) {
    BootWith("function main() return {} end");
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("plain");
    auto* item = object->AddComponent<LuaItems>();
    EXPECT_FALSE(item->luaTable());
    item->TweenEvent("nothing");
    LuaManager::DestoryLua();
    item->luaPath = "UI.Item";
    EXPECT_FALSE(item->luaTable()) << "no VM, no instance";
    Engine::SceneObject::DestroyImmediate(object.get());
}

TEST_F(LuaItemsTest, WithoutCachedRegistrationsTheTicksAreSkipped) {
    BootWith("function main() return {} end");
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("early");
    object->SetActive(false);
    object->AddComponent<LuaItems>()->luaPath = "UI.Item";
    object->SetActive(true);
    Engine::SceneObject::DestroyImmediate(object.get());
    EXPECT_EQ(Log(), "Awake OnEnable OnDisable OnDestroy");
}

TEST_F(LuaItemsTest, ABuildingForwardsPointerEventsOnlyWhileTheCityStandsStill) {
    scripts["Logic.Datas.GameLuaGlobalData"] = "return { Init = function() end, CityData = {} }";
    scripts["City.Building"] = "return {}";
    BootWith("function main() return {} end");
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("building");
    object->SetActive(false);
    auto* building = object->AddComponent<LuaBuildItems>();
    building->luaPath = "City.Building";
    object->SetActive(true);
    Lua(R"(
        local t = Engine.SceneObject.Find("building"):GetComponent(Client.GameFrameWork.LuaBuildItems).luaTable
        function t:OnMouseClick(item) log[#log + 1] = "click " .. tostring(item == self.item) end
        function t:OnMouseDown() log[#log + 1] = "down" end
    )");  // Defined after creation: hooks are looked up at every event.
    building->OnPointerClick(nullptr);
    EXPECT_EQ(Log(), "") << "no global data yet counts as moving";
    GameGlobalData& data = GameGlobalData::instance();
    data.initLuaData();
    building->OnPointerClick(nullptr);
    EXPECT_EQ(Log(), "") << "a missing isMove counts as moving";
    const auto module = LuaManager::GetLuaTable_Static(std::string("Logic.Datas.GameLuaGlobalData"));
    ASSERT_TRUE(module);
    const Value cityData = module->Get(Value("CityData"));  // Holds the reference while it is used.
    Engine::ScriptReference* city = cityData.AsScript();
    ASSERT_NE(city, nullptr);
    city->Set(Value("isMove"), Value(true));
    building->OnPointerDown(nullptr);
    city->Set(Value("isMove"), Value(false));
    building->OnPointerDown(nullptr);
    building->OnPointerClick(nullptr);
    building->OnPointerUp(nullptr);  // No such hook.
    EXPECT_EQ(Log(), "down click true");
    data.DisposeLuaData();
    Engine::SceneObject::DestroyImmediate(object.get());
}

}  // namespace
}  // namespace GameFrameWork

namespace GameFrameWork {
namespace {

TEST_F(LuaItemsTest, AToolTipSizesItsColliderAndOpensTheCommonToolTipOnClick) {
    BootWith(R"(
        local publicManager = {}
        function publicManager:OpenCommonToolTip(t) opened = { self = self == publicManager, desc = t.desc,
            parent = t.parent.name } end
        function main() return { GetGamePublicManager = function() return publicManager end } end
    )");
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("tip");
    object->AddComponent<WidgetSprite>()->SetDimensions(40, 20);
    auto* tip = object->AddComponent<LuaToolTips>();
    tip->titleFile = tip->contentFile = "Missing";
    Engine::Player::Step(0.02f);
    auto* collider = object->GetComponent<WidgetBoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->size.x, 40);
    EXPECT_EQ(collider->size.y, 20);
    WidgetEventListener::Get(object.get())->onClick(object.get());
    EXPECT_TRUE(Lua("return opened.self and opened.desc == '\\n' and opened.parent == 'tip'").AsBool());
    Engine::SceneObject::DestroyImmediate(object.get());
}

}  // namespace
}  // namespace GameFrameWork
