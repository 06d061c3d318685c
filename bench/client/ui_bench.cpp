/*
 * Measures the widget toolkit on a scene of 50 panels with 100 widgets each: the time, allocations
 * and vertex uploads of an idle frame, the draw calls refilled by one changed label, and how a
 * full panel rebuild grows with the number of widgets. The toolkit's update passes are hooked into
 * the player's Animation phase, so stepping the player drives them. Frames are run after each
 * batch of widgets is built and before it is measured, to keep the first build out of the figures.
 */
#include "bench/support/bench.h"
#include "bench/support/game_types.h"

#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/ui_types.h"
#include "engine/gpu/context.h"
#include "engine/graphics/graphics_types.h"
#include "engine/math/math_types.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int panelCount = 50;
constexpr int widgetsPerPanel = 100;  // 5,000 in all.
constexpr float frameTime = 1.0f / 30;

// Two 8 by 8 sprites side by side in one 16 by 16 texture. Only "a" has a border, 2 on each side.
Ref<WidgetAtlas> MakeAtlas() {
    auto texture = MakeRef<Texture2D>(16, 16);
    return WidgetAtlas::Parse(R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 8, "height": 8,
        "border": [2, 2, 2, 2]}, {"name": "b", "x": 8, "y": 0, "width": 8, "height": 8}]})",
                              texture, "bench");
}

WidgetPanel* Panel(SceneObject& root, const std::string& name, int depth) {
    Ref<SceneObject> object = SceneObject::Create(name);
    object->transform().SetParent(&root.transform(), false);
    WidgetPanel* panel = object->AddComponent<WidgetPanel>();
    panel->SetDepth(depth);
    // The plain pointer outlives the local reference because the object now hangs under the root.
    return panel;
}

WidgetSprite* Sprite(WidgetPanel& panel, WidgetAtlas& atlas, int index) {
    Ref<SceneObject> object = SceneObject::Create("sprite");
    object->transform().SetParent(panel.transform(), false);
    // Twenty sprites to a row, 12 apart with a size of 10, so they do not overlap: index 45 lands
    // in column 5 of row 2, at (60, 24).
    object->transform().SetLocalPosition({float(index % 20) * 12, float(index / 20) * 12, 0});
    WidgetSprite* sprite = object->AddComponent<WidgetSprite>();
    sprite->SetAtlas(&atlas);
    // Name and type alternate at different rates, so their combination repeats every six sprites:
    // index 45 is a sliced "a", index 46 a simple "b".
    sprite->SetSpriteName(index % 2 ? "a" : "b");
    sprite->SetType(index % 3 ? WidgetBasicSprite::Type::Simple : WidgetBasicSprite::Type::Sliced);
    sprite->SetDimensions(10, 10);
    return sprite;
}

WidgetLabel* Label(WidgetPanel& panel, int index) {
    Ref<SceneObject> object = SceneObject::Create("label");
    object->transform().SetParent(panel.transform(), false);
    object->transform().SetLocalPosition({0, float(index) * 20, 0});
    WidgetLabel* label = object->AddComponent<WidgetLabel>();
    label->SetDimensions(120, 20);
    // Label depths start at 1000 and differ within a panel, while sprites keep the depth they are
    // created with.
    label->SetDepth(1000 + index);
    label->SetText("Label " + std::to_string(index));
    return label;
}

void Frame() { Player::Step(frameTime); }

}  // namespace

BENCH(widgets) {
    Bench::RegisterGameTypes();
    Gpu::Context context({.width = 4, .height = 4});  // Nothing is drawn: the targets are the CPU side.
    // The widget update runs before the panel update in each step. The returned handle is kept to
    // remove the phase at the end.
    const int passes = Player::AddPhase(Player::Phase::Animation, [] {
        WidgetRect::StaticUpdate();
        WidgetPanel::StaticLateUpdate();
    });
    Ref<WidgetAtlas> atlas = MakeAtlas();
    Ref<SceneObject> root = SceneObject::Create("UI Root");
    std::vector<WidgetLabel*> labels;
    for (int p = 0; p < panelCount; ++p) {
        WidgetPanel* panel = Panel(*root, "panel " + std::to_string(p), p);
        // A few labels among the sprites of each panel, as a window has.
        for (int i = 0; i < widgetsPerPanel - 5; ++i) Sprite(*panel, *atlas, i);
        for (int i = 0; i < 5; ++i) labels.push_back(Label(*panel, i));
    }
    for (int i = 0; i < 3; ++i) Frame();

    // Read after the settling frames and before both idle measurements, so the difference covers
    // every frame those two run. The expected figure is 0.
    const int uploads = WidgetDrawCall::uploads();
    Bench::Milliseconds("idle frame, 5000 widgets in 50 panels", Frame, 0.5);
    Bench::Allocations("idle frame, 5000 widgets in 50 panels", Frame);
    Bench::Report("idle frame vertex uploads", WidgetDrawCall::uploads() - uploads, 0, "uploads");

    int counter = 0;
    const int before = WidgetDrawCall::uploads();
    // Each panel adds five labels to the list, so entry 7 is label 2 of panel 1; its text goes
    // from "Label 2" to "Changed 1".
    labels[7]->SetText("Changed " + std::to_string(++counter));
    Frame();
    Bench::Report("one label changed: draw calls refilled", WidgetDrawCall::uploads() - before, 1, "draw calls");

    // Rebuilding a panel: every widget fills again and the draw calls regroup.
    WidgetPanel* small = Panel(*root, "small", panelCount);
    // The large panel holds ten times as many widgets as the small one, so the figure of 12 leaves
    // a little room above linear growth.
    WidgetPanel* large = Panel(*root, "large", panelCount + 1);
    for (int i = 0; i < 200; ++i) Sprite(*small, *atlas, i);
    for (int i = 0; i < 2000; ++i) Sprite(*large, *atlas, i);
    for (int i = 0; i < 3; ++i) Frame();
    // Returns a closure that holds the panel pointer by value, so it stays valid after this outer
    // call has returned.
    auto rebuild = [](WidgetPanel* panel) { return [panel] { panel->RebuildNow(); }; };
    Bench::Ratio("rebuild a panel of 2000 widgets / one of 200", rebuild(large), rebuild(small), 12);
    Player::RemovePhase(passes);
    Player::Shutdown();
}
