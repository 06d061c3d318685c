/*
 * Times one frame of visibility tracking and HUD placement for a crowd of moving units. The
 * camera, the units, the watcher and the canvas are built once, then each pass moves some units,
 * refreshes the visibility spheres, checks them against the camera and places the labels.
 * Allocations of the refresh are measured separately at the end.
 */
#include <vector>

#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/scene/story/hud_manager.h"
#include "client/scene/story/pooled_dynamic_visibility.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace {

using namespace GameFrameWork;
using Engine::Ref;
using Engine::SceneObject;

BENCH(story_placement) {
    Bench::RegisterGameTypes();

    Ref<SceneObject> eye = SceneObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 20, -40});
    eye->transform().SetEulerAngles({25, 0, 0});
    Engine::Camera& camera = *eye->AddComponent<Engine::Camera>();

    // 2,000 moving units, every one watched and 200 of them labelled.
    std::vector<Ref<SceneObject>> units;
    for (int i = 0; i < 2000; ++i) {
        units.push_back(SceneObject::Create("unit"));
        // Units stand in a grid 50 wide and 40 deep: unit 73 is at x = -2, z = 1.
        units.back()->transform().SetPosition({float(i % 50) - 25, 0, float(i / 50)});
    }
    Ref<SceneObject> watcher = SceneObject::Create("watcher");
    auto* visibility = watcher->AddComponent<PooledDynamicVisibility>();
    for (const auto& unit : units) visibility->AddInstance(&unit->transform());
    int changes = 0;
    visibility->OnVisibleCallback = [&](int) { ++changes; };
    visibility->OnInvisibleCallback = [&](int) { ++changes; };
    visibility->InitializeVisibility(&camera);

    Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    auto* hud = canvas->AddComponent<HudManager>();
    hud->hudPrefab = SceneObject::CreateTemplate("label");
    hud->hudPrefab->AddComponent<Engine::RectTransform>();
    hud->initialPoolSize = 200;
    hud->Init();
    // Labels go to units 0, 10, 20 and so on up to 1990, each raised by 2.
    for (int i = 0; i < 200; ++i) hud->AddHud(&units[std::size_t(i) * 10]->transform(), {0, 2, 0});

    float step = 0;
    const Bench::Work frame = [&] {
        // The growing offset gives the moved units a new position in each pass, so no frame
        // repeats the one before.
        step += 0.01f;
        // Moves 286 of the 2000 units. The index is unsigned, so it becomes a float before 25 is
        // subtracted; otherwise the left half of the grid would wrap around.
        for (std::size_t i = 0; i < units.size(); i += 7)
            units[i]->transform().SetPosition({float(i % 50) - 25 + step, 0, float(i / 50)});
        visibility->Refresh();
        visibility->cullingGroup()->Check(camera);
        hud->PlaceAll();
    };
    Bench::Milliseconds("2,000 visibility spheres and 200 HUD items, one frame", frame, 0.5);
    Bench::Allocations("the visibility refresh", [&] { visibility->Refresh(); });
}

}  // namespace
