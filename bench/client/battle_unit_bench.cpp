// The lighter battle's moving parts in a steady frame: hosts walking by physics with riders circling them, a chain
// of roles on a Bezier path, and the battle camera shaking.
#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/battle/camera/camera_operator.h"
#include "client/battle/unit/battle_unit_helper.h"
#include "client/battle/unit/unit_motions.h"
#include "client/battle/util/bezier/bezier_curve.h"
#include "client/core/timers/timer.h"
#include "engine/base/console.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;

// The label of the measurement writes these counts out too, its 400 riders being 100 hosts times
// 4; keep the two in step.
constexpr int hosts = 100;
constexpr int ridersPerHost = 4;
constexpr int roles = 100;
constexpr float frame = 1.0f / 30;

}  // namespace

// Builds all the moving parts first, runs a second of frames to let them settle, then measures the
// allocations of a further frame, not its time.
BENCH(battle_units) {
    Bench::RegisterGameTypes();
    Engine::Physics::InstallPhase();
    SceneObject::Create("Timer")->AddComponent<Timer>();
    // Echo is off just while the scene is built and comes back before the frames run, so what
    // those log is shown.
    Engine::Console::SetEcho(false);  // Units with no animation of their own say so, once each.

    for (int h = 0; h < hosts; ++h) {
        Ref<SceneObject> host = SceneObject::Create("host");
        host->transform().SetPosition({float(h) * 10, 0, 0});
        host->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        host->AddComponent<Engine::CapsuleCollider>();
        auto* unit = host->AddComponent<Vardun::Unit>();
        for (int r = 0; r < ridersPerHost; ++r) {
            Ref<SceneObject> rider = SceneObject::Create("rider");
            auto* riding = rider->AddComponent<Vardun::Unit>();
            unit->InfectObject(*riding, true);
            Vardun::ParasiteHelper::AddSynergySurroundBehaviour(rider.get(), "ring", 2, 90);
        }
        // The goal repeats the host's own x, so the hosts, 10 apart, move along parallel lanes.
        unit->MoveTo(2, float(h) * 10, 500);
    }

    auto path = MakeRef<Logic::BezierCurve::BezierCurve>();
    for (float x : {0.0f, 1000.0f}) {
        auto point = MakeRef<Logic::BezierCurve::Point>();
        point->position = {x, 0, 0};
        // Position and time share one number: the end point at x = 1000 gets time 1000, which
        // matches the total time set below.
        point->timePoint = x;
        path->points->items.push_back(point);
    }
    path->SetTotalTime(1000);
    // Keeps the role objects referenced until after `ClearRole`, because the path is handed raw
    // pointers to them.
    std::vector<Ref<SceneObject>> walkers;
    for (int i = 0; i < roles; ++i) {
        walkers.push_back(SceneObject::Create("walker"));
        path->AddMurrelRole(walkers.back().get(), nullptr, true, 0.5f, 3);
    }

    Ref<SceneObject> eye = SceneObject::Create("BattleCamera");
    eye->AddComponent<Engine::Camera>();
    auto* shaker = eye->AddComponent<JovScripts::Logic::BattleCamera::CameraOperator>();
    for (int i = 0; i < 3; ++i)
        shaker->AddCameraBehaviour(MakeRef<JovScripts::Logic::BattleCamera::CameraShakeX>(1e6f, 0.2f, 20.0f, float(i)));

    Engine::Console::SetEcho(true);
    // 30 frames of 1/30 make one second of play, and the one-time work of starting and joining
    // falls in it, outside the count.
    for (int i = 0; i < 30; ++i) Engine::Player::Step(frame);  // Every rider has joined its ring.
    Bench::Allocations("a frame of 100 walking hosts, 400 riders, 100 path roles and a shaking camera",
                       [] { Engine::Player::Step(frame); });
    // The roles leave the path while their objects are still held, and before the player shuts
    // down.
    path->ClearRole();
    Engine::Player::Shutdown();
}
