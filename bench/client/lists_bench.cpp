/*
 * Times three client UI costs: scrolling a grid whose rows are driven by a script, filling that
 * grid through ShowList, and the HUD's pass over its markers. The two grid cases report a large
 * list's time over a small one's, so their limits bound growth with the row count and not speed on
 * one machine. BootLua has to come before a grid is shown, since its rows name a script that the
 * loader set there supplies. GridView then builds and tears down the widget tree, and Player::Step
 * drives its frames.
 */
#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/lua/host/lua_manager.h"
#include "client/scene/level/camera_manager.h"
#include "client/ui/hud/hud_window.h"
#include "client/ui/lists/custom_grid.h"
#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_root.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/gpu/context.h"
#include "engine/graphics/graphics_types.h"
#include "engine/math/math_types.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"

#include <map>
#include <string>

using namespace Engine;
using namespace GameFrameWork;

namespace {

constexpr float frameTime = 1.0f / 30;
constexpr float scrollStep = 13;  // Units a frame: a steady flick.
// At 13 units a step a sweep covers 1950 units, about 48 row heights of 40, so the 100-row list
// turns back before its end.
constexpr int stepsPerSweep = 150;

/// Row items that measure 40 high and colour themselves, as a ranking list's rows do.
void BootLua() {
    // Static because the loader below is stored in the script source and still reads this map
    // after BootLua has returned.
    static const std::map<std::string, std::string> scripts = {
        {"GameLuaMain", "local M = {} function main() return M end"}, {"UI.Row", R"(
            local Row = {}
            Row.__index = Row
            function Row.CalSize(data, self) return Engine.Vector2(80, 40) end
            function Row:UpdateItem(data)
                self.sprite = self.sprite or self.item:GetComponent(Client.WidgetSprite)
                self.sprite.color = data % 2 == 1 and Engine.Color(1, 0, 0, 1) or Engine.Color(0, 1, 0, 1)
            end
            return Row
        )"}};
    LuaScriptSource& source = LuaScriptSource::current();
    source.loadLuaByteSync = [](std::string_view path, bool&) -> std::optional<Bytes> {
        const auto found = scripts.find(std::string(path));
        if (found == scripts.end()) return std::nullopt;
        return Bytes(found->second.begin(), found->second.end());
    };
    // The scripts above are plain text, so this hook leaves the bytes as they are.
    source.codeLua = [](Bytes&) {};
    LuaManager::InitLua([] { LuaManager::mainTable = LuaManager::RunMain(); }, "GameLuaMain");
}

/// A 100 x 300 clipped view with a vertical grid of `rows` rows.
struct GridView {
    explicit GridView(WidgetAtlas& atlas) {
        root = SceneObject::Create("view");
        panel = root->AddComponent<WidgetPanel>();
        panel->SetClipping(WidgetPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0, 100, 300});
        view = root->AddComponent<WidgetScrollView>();
        Ref<SceneObject> object = SceneObject::Create("list");
        // The list is put together while inactive and switched on as the last step, once the
        // collider, the row template and the grid's oriItem are all in place.
        object->SetActive(false);
        object->transform().SetParent(&root->transform(), false);
        // Half the view's height of 300, so the list's origin sits on the top edge of a clip
        // region centred on the root.
        object->transform().SetLocalPosition({0, 150, 0});
        object->AddComponent<WidgetBoxCollider>();
        object->AddComponent<WidgetDragScrollView>();
        Ref<SceneObject> row = SceneObject::Create("row");
        // The template stays inactive itself; the grid gets its item as oriItem.
        row->SetActive(false);
        row->transform().SetParent(&object->transform(), false);
        auto* sprite = row->AddComponent<WidgetSprite>();
        sprite->SetAtlas(&atlas);
        sprite->SetSpriteName("a");
        sprite->SetDimensions(80, 40);
        auto* item = row->AddComponent<CustomGridItem>();
        // Must equal a key of the script table in BootLua, or the loader returns nullopt for it.
        item->luaPath = "UI.Row";
        grid = object->AddComponent<CustomGrid>();
        grid->oriItem = item;
        object->SetActive(true);
    }
    ~GridView() { SceneObject::DestroyImmediate(root.get()); }

    /// One frame of steady scrolling, sweeping back and forth over `stepsPerSweep` steps.
    void ScrollFrame() {
        // Integer division picks the direction: steps 0 to 149 give 0 and move by +13, steps 150
        // to 299 give 1 and move by -13, and step 300 turns again.
        const float direction = (steps++ / stepsPerSweep) % 2 ? -1.0f : 1.0f;
        view->MoveRelative({0, direction * scrollStep, 0});
        Player::Step(frameTime);
    }

    // Keeps the tree alive; the raw pointers below lead to components within it and end with it in
    // the destructor.
    Ref<SceneObject> root;
    WidgetPanel* panel = nullptr;
    WidgetScrollView* view = nullptr;
    CustomGrid* grid = nullptr;
    int steps = 0;
};

// Times ScrollFrame on a fresh list that starts at the fraction `at` of its height, 0.5 being the
// middle.
double ScrollingFrame(WidgetAtlas& atlas, int rows, float at) {
    GridView list(atlas);
    list.grid->ShowList(rows);
    list.view->SetDragAmount(0, at);
    // Three untimed frames take the cost of the first showing and of the jump to `at`, so that the
    // timing covers steady scrolling.
    for (int i = 0; i < 3; ++i) Player::Step(frameTime);
    return Bench::Seconds([&] { list.ScrollFrame(); });
}

}  // namespace

BENCH(lists) {
    Bench::RegisterGameTypes();
    Gpu::Context context({.width = 4, .height = 4});  // Nothing is drawn: the targets are the CPU side.
    // With this phase added, a timed Step includes the widget work, rects before panels. The
    // handle is kept to remove the phase at the end.
    const int passes = Player::AddPhase(Player::Phase::Animation, [] {
        WidgetRect::StaticUpdate();
        WidgetPanel::StaticLateUpdate();
    });
    BootLua();
    Ref<WidgetAtlas> atlas = WidgetAtlas::Parse(
        R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 8, "height": 8}]})", MakeRef<Texture2D>(8, 8), "bench");

    // The long list scrolls in its middle, the short one from its start; both bind on the way.
    const double shortFrame = ScrollingFrame(*atlas, 100, 0);
    const double longFrame = ScrollingFrame(*atlas, 100000, 0.5f);
    // A thousand times the rows may cost at most half as much again; work that grew with the row
    // count would push this towards 1000.
    Bench::Report("scrolling frame, 100000-row grid / 100-row grid", longFrame / shortFrame, 1.5, "x");

    {
        GridView list(*atlas);
        auto show = [&](int rows) {
            // `rows` is copied because the parameter is gone once show returns, while `list`
            // outlives both timings.
            return [&list, rows] {
                list.grid->ClearPosVo();  // Every entry is measured through Lua again.
                list.grid->ShowList(rows);
            };
        };
        const double small = Bench::Seconds(show(10000)), large = Bench::Seconds(show(100000));
        // Linear cost gives 1 here, while quadratic cost would give 100 / 10 = 10.
        Bench::Report("ShowList of 100000 rows / ten times 10000 rows", large / (10 * small), 1.5, "x");
    }
    Player::RemovePhase(passes);
    Player::Shutdown();
    // Lua closes after the last GridView has been destroyed at the end of its scope.
    LuaManager::DestoryLua();
}

BENCH(hud) {
    Bench::RegisterGameTypes();
    Gpu::Context context({.width = 4, .height = 4});
    Ref<SceneObject> main = SceneObject::Create("Main Camera");
    main->SetTag("MainCamera");
    main->transform().SetPosition({0, 10, -20});
    main->AddComponent<Camera>();
    Ref<SceneObject> root = SceneObject::Create("UI Root");
    root->AddComponent<WidgetRoot>();
    Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->transform().SetParent(&root->transform(), false);
    Camera* uiCamera = eye->AddComponent<Camera>();
    uiCamera->orthographic = true;
    eye->AddComponent<WidgetCamera>();
    // Called once both the tagged main camera and the UI camera exist.
    CameraManager::instance().init();
    Ref<SceneObject> window = SceneObject::Create("HudPanel2");
    window->transform().SetParent(&root->transform(), false);
    window->AddComponent<WidgetPanel>();
    auto* hud = window->AddComponent<HUDWindow>();
    Ref<WidgetAtlas> atlas = WidgetAtlas::Parse(
        R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 8, "height": 8}]})", MakeRef<Texture2D>(8, 8), "bench");
    // 500 names over units spread on the ground, half of them fading with distance.
    std::vector<Ref<SceneObject>> units;
    for (int i = 0; i < 500; ++i) {
        units.push_back(SceneObject::Create("unit"));
        // 25 units to a row, 2 apart: unit 27 stands at x 4, z 2.
        units.back()->transform().SetPosition({float(i % 25) * 2, 0, float(i / 25) * 2});
        Ref<SceneObject> marker = SceneObject::Create("name");
        auto* sprite = marker->AddComponent<WidgetSprite>();
        sprite->SetAtlas(atlas.get());
        sprite->SetSpriteName("a");
        hud->AddHudUi(marker.get(), &units.back()->transform(), false, 0, 1.5f, 0);
        if (i % 2) hud->SetHudUiAlphaDistance(marker.get(), sprite, 40, 10);
    }
    int frame = 0;
    Bench::Milliseconds(
        "HUD pass over 500 objects",
        [&] {
            // x runs from 0 to 19 and wraps, so each pass finds the camera moved since the last
            // one.
            main->transform().SetPosition({float(frame++ % 20), 10, -20});
            hud->UpdateHud();
        },
        0.5);
    // The manager is a shared instance that outlives this scene, so it is reset before the scene's
    // cameras go.
    CameraManager::instance().Destroy();
    CameraManager::instance().SetUiCamera(nullptr);
    Player::Shutdown();
}
