#pragma once

#include "client/lua/host/lua_manager.h"
#include "client/ui/lists/custom_grid_item.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include <map>

/// A 200 x 200 screen with the Lua host running, a 100 x 100 clipped scroll view in its middle and item classes
/// in Lua. "UI.Row" measures each entry through the global `rowSize(data)` (80 x 40 by default), colours its sprite
/// by the entry's parity (red for odd, green for even) and counts its fills in `fills` and its parkings in `parked`.
class ListTest : public ToolkitTest {
public:
    ListTest() : ToolkitTest(200, 200) {
        eye->AddComponent<WidgetCamera>();
        using GameFrameWork::LuaManager;
        using GameFrameWork::LuaScriptSource;
        LuaManager::DestoryLua();
        LuaScriptSource& source = LuaScriptSource::current();
        source.loadLuaByteSync = [this](std::string_view path, bool&) -> std::optional<Engine::Bytes> {
            const auto found = scripts.find(std::string(path));
            if (found == scripts.end()) return std::nullopt;
            return Engine::Bytes(found->second.begin(), found->second.end());
        };
        source.codeLua = [](Engine::Bytes&) {};
        scripts["GameLuaMain"] = "local M = {} function main() return M end";
        scripts["UI.Row"] = R"(
            local Row = {}
            Row.__index = Row
            local G = _G
            function Row.CalSize(data, self) G.measured = G.measured + 1 return G.rowSize(data) end
            function Row:UpdateItem(data)
                G.fills = G.fills + 1
                local sprite = self.item:GetComponent(Client.WidgetSprite)
                local odd = (type(data) == "number" and data % 2 == 1)
                local size = G.rowSize(data)
                sprite.width, sprite.height = math.floor(size.x), math.floor(size.y)
                sprite.color = odd and Engine.Color(1, 0, 0, 1) or Engine.Color(0, 1, 0, 1)
            end
            function Row:RemoveItem() G.parked = G.parked + 1 end
            return Row
        )";
        LuaManager::InitLua([] { LuaManager::mainTable = LuaManager::RunMain(); }, "GameLuaMain");
        Lua(R"(
            fills, parked, measured = 0, 0, 0
            function rowSize(data) return Engine.Vector2(80, 40) end
        )");
        panel = Add<WidgetPanel>("view");
        panel->SetClipping(WidgetPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0, 100, 100});
        panel->clipSoftness = {0, 0};
        view = panel->object()->AddComponent<WidgetScrollView>();
    }
    ~ListTest() override {
        root = nullptr;
        Engine::Player::Shutdown();
        GameFrameWork::LuaManager::DestoryLua();
        GameFrameWork::LuaScriptSource::current() = {};
    }

    Engine::Value Lua(std::string_view code) {
        try {
            std::vector<Engine::Value> results = GameFrameWork::LuaManager::luaSvr->DoString(code);
            return results.empty() ? Engine::Value() : results.front();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            return {};
        }
    }

    /// An inactive list object at `at` in the view, with a draggable box and an item template "row" below it whose
    /// sprite has its pivot at `pivot`; the template stays inactive. Activate the object after setting the list's
    /// fields.
    template <class L, class Item = GameFrameWork::CustomGridItem>
    L* MakeList(Engine::Vector3 at, WidgetPivot pivot, const std::string& luaPath = "UI.Row") {
        Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("list");
        object->SetActive(false);
        object->transform().SetParent(panel->transform(), false);
        object->transform().SetLocalPosition(at);
        object->AddComponent<WidgetBoxCollider>();
        object->AddComponent<WidgetDragScrollView>();
        WidgetSprite* sprite = Sprite("white", {0, 0, 0}, 80, 40, object.get());
        sprite->object()->SetName("row");
        sprite->SetPivot(pivot);
        sprite->object()->SetActive(false);
        Item* item = sprite->object()->template AddComponent<Item>();
        item->luaPath = luaPath;
        auto* list = object->AddComponent<L>();
        list->oriItem = item;
        return list;
    }

    /// Runs frames until the view stops moving.
    void Settle() {
        Engine::Vector3 before = view->transform()->localPosition();
        for (int frame = 0; frame < 600; ++frame) {
            Frame();
            const Engine::Vector3 now = view->transform()->localPosition();
            if ((now - before).magnitude() < 0.001f) return;
            before = now;
        }
        ADD_FAILURE() << "the view keeps moving";
    }

    std::map<std::string, std::string> scripts;
    WidgetPanel* panel = nullptr;
    WidgetScrollView* view = nullptr;
};
