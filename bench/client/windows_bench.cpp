/*
 * Times opening a 300-widget window from a loaded template, including its first frame and
 * disposal, and then reopening such a window from the manager's cache. The template is built in
 * memory and copied with Instantiate, so loading a prefab is not part of the figures. WinsManager
 * opens, closes and disposes of the windows, while the phase added to the player runs the manager
 * and widget updates in each frame.
 */
#include "bench/support/bench.h"
#include "bench/support/game_types.h"

#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/ui_types.h"
#include "client/ui/windows/layer_manager.h"
#include "client/ui/windows/windows.h"
#include "client/ui/windows/wins_manager.h"
#include "engine/base/error.h"
#include "engine/gpu/context.h"
#include "engine/graphics/graphics_types.h"
#include "engine/math/math_types.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"

#include <string>

using namespace Engine;
using namespace GameFrameWork;

namespace {

constexpr int panelCount = 6;
constexpr int widgetsPerPanel = 50;  // 300 in all.
constexpr std::string_view path = "UI/Bench/Big.prefab";

/// A window template in memory: panels of sprites with a few labels, as the game's windows have.
Ref<SceneObject> Template(WidgetAtlas& atlas) {
    // The window object carries a panel of its own, and the six child panels get depths 1 to 6.
    Ref<SceneObject> window = SceneObject::CreateTemplate("Big");
    window->AddComponent<WidgetPanel>();
    window->AddComponent<Windows>()->openForzen = 0;
    for (int p = 0; p < panelCount; ++p) {
        Ref<SceneObject> panelObject = SceneObject::Create("panel");
        panelObject->transform().SetParent(&window->transform(), false);
        panelObject->AddComponent<WidgetPanel>()->SetDepth(p + 1);
        for (int i = 0; i < widgetsPerPanel; ++i) {
            Ref<SceneObject> object = SceneObject::Create("widget");
            object->transform().SetParent(&panelObject->transform(), false);
            // Ten widgets to a row: widget 23 is at (36, 24).
            object->transform().SetLocalPosition({float(i % 10) * 12, float(i / 10) * 12, 0});
            // Widgets 0, 10, 20, 30 and 40 are labels, which makes 5 labels and 45 sprites in each
            // panel.
            if (i % 10 == 0) {
                WidgetLabel* label = object->AddComponent<WidgetLabel>();
                label->SetDimensions(100, 20);
                label->SetText("Label " + std::to_string(i));
            } else {
                WidgetSprite* sprite = object->AddComponent<WidgetSprite>();
                sprite->SetAtlas(&atlas);
                sprite->SetSpriteName(i % 2 ? "a" : "b");
                sprite->SetDimensions(10, 10);
            }
        }
    }
    return window;
}

void Frame() { Player::Step(1.0f / 30); }

}  // namespace

BENCH(windows) {
    Bench::RegisterGameTypes();
    Gpu::Context context({.width = 4, .height = 4});  // Nothing is drawn: the targets are the CPU side.
    // The manager updates first, so what it changes in a window is seen by the widget and panel
    // passes of the same frame.
    const int passes = Player::AddPhase(Player::Phase::Animation, [] {
        WinsManager::instance().LateUpdate();
        WidgetRect::StaticUpdate();
        WidgetPanel::StaticLateUpdate();
    });
    auto texture = MakeRef<Texture2D>(16, 16);
    Ref<WidgetAtlas> atlas = WidgetAtlas::Parse(R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 8,
        "height": 8}, {"name": "b", "x": 8, "y": 0, "width": 8, "height": 8}]})",
                                                texture, "bench");
    Ref<SceneObject> root = SceneObject::Create("UI Root");
    Ref<SceneObject> layer = SceneObject::Create("Layer_UI");
    layer->transform().SetParent(&root->transform(), false);
    LayerManager::instance().init();
    // This template is only ever copied; the measured windows are instances of it, so it can serve
    // every pass.
    const Ref<SceneObject> original = Template(*atlas);
    WinsManager& manager = WinsManager::instance();
    const std::string name(path);
    for (int i = 0; i < 3; ++i) Frame();
    {
        // Checks that a copy really has 6 * 50 = 300 widgets, so the figures match their titles.
        // The copy is destroyed at once to keep it out of the measured frames.
        const Ref<SceneObject> probe = SceneObject::Instantiate(*original);
        const std::size_t widgets = probe->GetComponentsInChildren<WidgetElement>(true).size();
        if (widgets != std::size_t(panelCount * widgetsPerPanel)) throw Error("the template has {} widgets", widgets);
        SceneObject::DestroyImmediate(probe.get());
    }

    // Instantiate the loaded template, register and open it, and run its first frame; then dispose of it.
    Bench::Milliseconds(
        "open a loaded 300-widget window, its first frame and its disposal",
        [&] {
            const Ref<SceneObject> made = SceneObject::Instantiate(*original);
            manager.RealyOpenWin(made.get(), name, layer.get(), Value(), Value());
            Frame();
            // Disposal is part of the pass, so each one starts with no window left from the last.
            // The frame after it brings work put off until the next step into the measured time.
            manager.KillAllWin();
            Frame();
        },
        5);
    // A window is opened and given its first frame before timing starts, because each pass below
    // begins by closing one that is open.
    const Ref<SceneObject> made = SceneObject::Instantiate(*original);
    manager.RealyOpenWin(made.get(), name, layer.get(), Value(), Value());
    Frame();
    Bench::Milliseconds(
        "reopen a 300-widget window from the cache and its first frame",
        [&] {
            manager.RealyCloseWin(name, false, Value());
            // No object is passed this time: the manager has to find the closed window by its
            // name. The pass ends with it open again, ready for the next close.
            manager.RealyOpenWin(nullptr, name, layer.get(), Value(), Value());
            Frame();
        },
        1);
    // Windows go first, while the player still exists; then the update phase is removed and the
    // player shut down.
    manager.KillAllWin();
    Player::RemovePhase(passes);
    Player::Shutdown();
}
