/*
 * Measures two parts of a battle on their own: the steering of walking agents past a wall, and
 * sector hit queries among moving colliders. The steering bench keeps its load up through
 * `Walker`, whose arrival callback orders the way back, and warms the grid before it measures time
 * and allocations. The hit bench sets its queries against plain capsule overlaps on the same
 * moving field, so the ratio shows what the sector test adds. Both let go of their own objects
 * before `Player::Shutdown`.
 */
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/battle/entity/battle_entity.h"
#include "client/battle/hit/battle_shape_collision_helper.h"
#include "client/battle/move/battle_move_helper.h"
#include "client/battle/steer/steering_map_manager.h"
#include "engine/math/math_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"

namespace {

using namespace JovScripts::Logic::Battle;
using Engine::Vector3;
using JovScripts::Logic::Battle::SteeringBehaviour::SteeringMapManager;

// The labels of the measurements spell this number out, so change them along with it.
constexpr int agents = 500;
constexpr float frame = 1.0f / 30;

/// An entity that walks back and forth between two points, turning at each arrival.
struct Walker {
    Walker(int id, Vector3 a, Vector3 b) : a(a), b(b), object(Engine::SceneObject::Create("walker")) {
        object->transform().SetPosition(a);
        entity = object->AddComponent<BattleEntity>();
        entity->SetEntityId(id);
        BattleMoveHelper::SteeringMoveToPos(object.get(), b.x, b.z, 3, 1, 0.5f);
        // The callback holds `this`, so a walker must keep its address; the bench stores walkers
        // by `unique_ptr` and they stay put when the vector grows.
        entity->steering().steeringMoveOverCallBack = Engine::Delegate<void(std::int32_t)>(this, &Walker::Turn);
    }
    void Turn(std::int32_t) {
        toB = !toB;
        const Vector3 to = toB ? b : a;
        BattleMoveHelper::SteeringMoveToPos(object.get(), to.x, to.z, 3, 1, 0.5f);
    }

    Vector3 a, b;
    // Starts true because the constructor already orders the walk to `b`; the first `Turn` flips
    // it and heads for `a`.
    bool toB = true;
    Engine::Ref<Engine::SceneObject> object;
    BattleEntity* entity;
};

}  // namespace

BENCH(battle_steering) {
    Bench::RegisterGameTypes();

    SteeringMapManager& grid = SteeringMapManager::Instance();
    grid.AddObstacles(20, -10, 2, 20);  // A wall across the middle of the field.
    std::vector<std::unique_ptr<Walker>> walkers;
    for (int i = 0; i < agents; ++i) {
        // 25 columns by 20 rows, 1.6 apart; the goal mirrors the start through (24, 0). Agent 0
        // goes from (0, -16) to (48, 16).
        const float x = float(i % 25) * 1.6f, z = float(i / 25) * 1.6f - 16;
        walkers.push_back(std::make_unique<Walker>(i, Vector3(x, 0, z), Vector3(48 - x, 0, -z)));
    }
    const Bench::Work step = [&] { grid.Update(frame); };
    // Warm: every cell the walks cross has its bucket.
    for (int i = 0; i < 2000; ++i) step();
    int moving = 0;
    for (const auto& walker : walkers) moving += walker->entity->steering().IsSteeringMoving();
    if (moving < agents) std::fprintf(stderr, "battle_steering: only %d agents move\n", moving);
    Bench::Milliseconds("steering frame of 500 agents past a wall", step, 1.0);
    Bench::Allocations("steady steering frame of 500 agents", step);
    walkers.clear();
    // The wall was put into the shared instance, where a later bench in the same process would
    // meet it.
    grid.ClearObstacles();
    Engine::Player::Shutdown();
}

BENCH(battle_hit_shapes) {
    Bench::RegisterGameTypes();

    constexpr int colliders = 500, queries = 200;
    std::vector<Engine::Ref<Engine::SceneObject>> units;
    for (int i = 0; i < colliders; ++i) {
        Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("unit");
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.4f);
        object->AddComponent<BattleEntity>()->SetEntityId(i);
        units.push_back(object);
    }
    float t = 0;
    // Every collider moves, as units do each frame, before the queries see them.
    const auto move = [&] {
        t += frame;
        // Unit `i` circles its grid point at radius 1. The points span 0 to 48 by 0 to 38, and the
        // query centres, 0 to 47.5 by 0 to 36, lie among them.
        for (int i = 0; i < colliders; ++i)
            units[std::size_t(i)]->transform().SetPosition(
                {float(i % 25) * 2 + std::sin(t + float(i)), 0, float(i / 25) * 2 + std::cos(t + float(i))});
    };
    int found = 0;
    const Bench::Work sectors = [&] {
        move();
        for (int q = 0; q < queries; ++q) {
            const float x = float(q % 20) * 2.5f, z = float(q / 20) * 4;
            found += BattleShapeCollisionHelper::DoSectorCollision(x, z, 1, 0, 1, 4, 90, -1, false);
        }
    };
    // The floor: the same frame with the bare capsule overlaps the sectors start from.
    std::array<Engine::Collider*, 50> buffer{};
    const Bench::Work overlaps = [&] {
        // Moving is part of both works, so its cost weighs on both sides of the ratio.
        move();
        for (int q = 0; q < queries; ++q) {
            const float x = float(q % 20) * 2.5f, z = float(q / 20) * 4;
            found += Engine::Physics::OverlapCapsuleNonAlloc({x, 10, z}, {x, -10, z}, 4, buffer);
        }
    };
    sectors();
    // Checked before the ratio, since the overlaps add to the same counter and would hide sectors
    // that find nothing.
    if (found == 0) std::fprintf(stderr, "battle_hit_shapes: the sectors found nothing\n");
    Bench::Ratio("200 sector queries / their bare capsule overlaps", sectors, overlaps, 1.5);
    Bench::Allocations("200 sector queries among 500 moving colliders", sectors);
    units.clear();
    Engine::Physics::Reset();
    Engine::Player::Shutdown();
}
