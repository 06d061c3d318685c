#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include <fmt/format.h>

#include <map>

#include "client/lua/host/lua_manager.h"
#include "client/ui/lua/lua_items.h"
#include "client/ui/lua/lua_windows.h"
#include "client/ui/windows/layer_manager.h"
#include "client/ui/windows/wins_manager.h"
#include "client/util/time/time_util.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

// Every hook appends "name(args)" to one log; the item's entries start with "item:".
constexpr const char* helpers = R"lua(
    log = {}
    function recorder(prefix, names)
        local class = {}
        class.__index = class
        for _, name in ipairs(names) do
            class[name] = function(self, ...)
                local args = {}
                for i = 1, select("#", ...) do args[i] = tostring((select(i, ...))) end
                local extra = ""
                if name == "OnBaseEnter" then extra = "[" .. tostring(self.paramTable) .. "]" end
                if name == "OnBaseExit" or name == "OnBaseRemove" then extra = "[" .. tostring(self.exitParam) .. "]" end
                log[#log + 1] = prefix .. name .. extra .. (#args > 0 and "(" .. table.concat(args, ",") .. ")" or "")
                if name == "OnBaseStart" then return 5 end
            end
        end
        return class
    end
)lua";
constexpr const char* windowClass = R"lua(
    local W = recorder("", {"OnBaseAwake", "OnEnable", "OnDisable", "InitWins", "OnBaseStart", "OnBaseEnter",
        "OnBaseOpenForzenComplete", "OnBaseAddEvent", "OnBaseRemoveEvent", "OnBaseResume", "OnBasePause",
        "OnBaseDelayExit", "OnBaseExit", "OnBaseUpdateWins", "OnBaseDispose", "OnLocalize", "Update"})
    return W
)lua";
constexpr const char* itemClass = R"lua(
    return recorder("item:", {"InitWins", "OnBaseEnter", "OnBaseAddEvent", "OnBaseRemoveEvent", "OnBaseResume",
        "OnBasePause", "OnBaseRemove", "OnBaseUpdateWins", "OnBaseDispose", "OnLocalize", "OnBaseExit"})
)lua";
constexpr const char* entry = R"lua(
    local M = {}
    function M.AddUpdateFun(f, t) log[#log + 1] = "+Update" end
    function M.RemoveUpdateFun(t) log[#log + 1] = "-Update" end
    function main() return M end
)lua";

class LuaWindowsTest : public ToolkitTest {
public:
    LuaWindowsTest() {
        for (const char* name : {"Layer_Pool", "Layer_SCENE", "Layer_HUD", "Layer_MENU", "Layer_HUD_2", "Layer_UI",
                                 "Layer_TOP_UI", "Layer_EFFECT", "Layer_GUIDE", "Layer_LOADING", "Layer_TIPS"}) {
            Ref<SceneObject> layer = SceneObject::Create(name);
            layer->transform().SetParent(&root->transform(), false);
        }
        LayerManager::instance().init();
        TimeUtil::unscaledTime = 100;
        scripts = {{"GameLuaMain", entry}, {"UI.LuaWin", windowClass}, {"UI.LuaPart", itemClass}};
        LuaScriptSource& source = LuaScriptSource::current();
        source.loadLuaByteSync = [this](std::string_view path, bool&) -> std::optional<Bytes> {
            const auto found = scripts.find(std::string(path));
            if (found == scripts.end()) return std::nullopt;
            return Bytes(found->second.begin(), found->second.end());
        };
        source.codeLua = [](Bytes&) {};
        LuaManager::InitLua([] { LuaManager::mainTable = LuaManager::RunMain(); }, "GameLuaMain");
        LuaManager::CacheMainTableFunctions();
        LuaManager::luaSvr->DoString(helpers);
    }
    ~LuaWindowsTest() override {
        WinsManager::instance().KillAllWin();
        Player::RunDestruction();
        LuaManager::DestoryLua();
        LuaManager::ClearFileBuff();
        LuaScriptSource::current() = {};
    }

    /// The log since the last call, joined by spaces.
    std::string Log() {
        const std::string text = LuaManager::luaSvr->DoString("return table.concat(log, ' ')").at(0).AsText();
        LuaManager::luaSvr->DoString("log = {}");
        return text;
    }

    /// A window object as the manager instantiates it: created and enabled, with an inactive Lua item inside.
    LuaWindows* Window() {
        Ref<SceneObject> object = SceneObject::Create("LuaWin");
        object->SetActive(false);
        object->AddComponent<WidgetPanel>();
        auto* window = object->AddComponent<LuaWindows>();
        window->luaPath = "UI.LuaWin";
        window->openForzen = 0;
        Ref<SceneObject> part = SceneObject::Create("part");
        part->transform().SetParent(&object->transform(), false);
        part->SetActive(false);
        part->AddComponent<LuaItems>()->luaPath = "UI.LuaPart";
        object->SetActive(true);
        return window;
    }

    std::map<std::string, std::string> scripts;
    WinsManager& manager = WinsManager::instance();
    LayerManager& layers = LayerManager::instance();
};

TEST_F(LuaWindowsTest, AWindowAndItsItemsFollowTheWholeLifeInOrder) {
    constexpr const char* path = "UI/Lua.prefab";
    LuaWindows* window = Window();
    EXPECT_EQ(Log(), "OnBaseAwake OnEnable");
    manager.RealyOpenWin(window->object(), path, layers.UI.get(), Value("first"), Value());
    EXPECT_EQ(Log(), "item:InitWins InitWins") << "the open before the start reaches no Lua";
    Player::Step(1.0f / 30);
    EXPECT_EQ(Log(),
              "OnBaseStart item:OnBaseEnter[first](nil) OnBaseEnter[first] OnBaseOpenForzenComplete +Update "
              "item:OnBaseAddEvent OnBaseAddEvent");
    EXPECT_EQ(window->WinUpdateId(), 5);
    EXPECT_FALSE(window->NeedScreenShot()) << "no BackToLastWindow, even on the UI layer";

    window->UpdateWins(5, 2, Value("d"));
    EXPECT_EQ(Log(), "item:OnBaseUpdateWins(2) OnBaseUpdateWins(5,2,d)");
    manager.HideWin(path, Value("h"));
    EXPECT_EQ(Log(), "OnDisable item:OnBasePause OnBasePause");
    manager.ShowWin(path, Value());
    EXPECT_EQ(Log(), "OnEnable item:OnBaseResume(false) OnBaseResume(false)");
    manager.RealyOpenWin(nullptr, path, layers.UI.get(), Value("again"), Value());
    EXPECT_EQ(Log(), "item:OnBaseEnter[again](nil) OnBaseEnter[again]") << "open while showing: no OnBaseAddEvent";

    manager.RealyCloseWin(path, false, Value("bye"));
    EXPECT_EQ(Log(),
              "-Update item:OnBaseRemoveEvent OnBaseRemoveEvent item:OnBaseRemove[bye] OnBaseExit[bye] "
              "OnDisable");
    manager.RealyOpenWin(nullptr, path, layers.UI.get(), Value("cached"), Value());
    EXPECT_EQ(Log(),
              "OnEnable item:OnBaseEnter[cached](nil) OnBaseEnter[cached] +Update item:OnBaseAddEvent "
              "OnBaseAddEvent OnBaseOpenForzenComplete");
    window->OnLocalize();
    EXPECT_EQ(Log(), "item:OnLocalize OnLocalize");

    manager.RealyCloseWin(path, true, Value());
    Log();
    manager.KillWin(window);
    EXPECT_FALSE(window->_luaInstance);
    Player::RunDestruction();
    EXPECT_EQ(Log(), "item:OnBaseDispose OnBaseDispose");
}

TEST_F(LuaWindowsTest, WithoutOnBaseStartOrAPathTheWindowStillWorks) {
    scripts["UI.LuaWin"] = "return recorder('', {'InitWins', 'OnBaseEnter', 'BackToLastWindow'})";
    LuaWindows* window = Window();
    EXPECT_TRUE(window->NeedScreenShot());
    manager.RealyOpenWin(window->object(), "UI/NoStart.prefab", layers.UI.get(), Value(), Value());
    Player::Step(1.0f / 30);  // The start fails with an error in the log; the frame goes on.
    EXPECT_FALSE(window->isStart());
    EXPECT_EQ(Log(), "item:InitWins InitWins");
    EXPECT_TRUE(window->isAlive());
    EXPECT_FALSE(window->aliveForScripts()) << "its scripts never started";
    const auto aliveForScripts = [](std::string_view path) {
        return LuaManager::luaSvr
            ->DoString(fmt::format("return Client.GameFrameWork.WinsManager.instance:GetWin('{}').isAlive", path))
            .at(0);
    };
    EXPECT_EQ(aliveForScripts("UI/NoStart.prefab"), Value(false)) << "what scripts read as isAlive";

    Ref<SceneObject> plain = SceneObject::Create("plain");
    plain->SetActive(false);
    auto* bare = plain->AddComponent<LuaWindows>();
    plain->SetActive(true);
    manager.RealyOpenWin(plain.get(), "UI/Plain.prefab", layers.MENU.get(), Value(), Value());
    Player::Step(1.0f / 30);
    EXPECT_TRUE(bare->isAlive() && bare->aliveForScripts() && bare->isShow());
    EXPECT_EQ(aliveForScripts("UI/Plain.prefab"), Value(true));
    EXPECT_FALSE(bare->_luaInstance);
}

}  // namespace
