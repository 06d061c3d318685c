#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/bench.h"
#include "client/battle/fx/fx_types.h"
#include "client/battle/steer/steering_map_manager.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"

namespace {

using namespace JovScripts::Logic::Battle::SteeringBehaviour;
using Engine::Vector3;

constexpr int agents = 500;
constexpr float frame = 1.0f / 30;

/// An agent that walks back and forth between two points, turning at each arrival.
struct Walker final : SteeringHost {
    Walker(int id, Vector3 a, Vector3 b) : id(id), a(a), b(b), object(Engine::SceneObject::Create("walker")) {
        object->transform().SetPosition(a);
        agent.EnableSteeringBehaviour = true;
        agent.Mass = 1, agent.VolumeRadius = agent.TargetRadius = 0.5f;
        agent.TargetType = ESteeringTarget::Position;
        agent.steeringMoveOverCallBack = Engine::Delegate<void(std::int32_t)>(this, &Walker::Turn);
        SteeringMapManager::Instance().AddSteeringEntity(agent);
        Turn(id);
    }
    void Turn(std::int32_t) {
        toB = !toB;
        agent.TargetPosition = toB ? b : a;
        agent._speed = 3;
    }
    Engine::Component& SteeringComponent() override { return object->transform(); }
    std::int32_t SteeringEntityId() const override { return id; }
    bool SteeringPaused() const override { return false; }
    float SteeringSpeedScale() const override { return 1; }
    bool SteeringIs2DWorld() const override { return false; }

    int id;
    Vector3 a, b;
    bool toB = false;
    Engine::Ref<Engine::SceneObject> object;
    SteeringAgent agent{*this};
};

}  // namespace

BENCH(battle_steering) {
    Engine::Registry& registry = Engine::Registry::instance();
    Engine::RegisterReflectTypes(registry);
    Engine::RegisterScriptTypes(registry);
    Engine::RegisterMathTypes(registry);
    Engine::RegisterSceneTypes(registry);
    RegisterSteeringTypes(registry);
    registry.Seal();

    SteeringMapManager& grid = SteeringMapManager::Instance();
    grid.AddObstacles(20, -10, 2, 20);  // A wall across the middle of the field.
    std::vector<std::unique_ptr<Walker>> walkers;
    for (int i = 0; i < agents; ++i) {
        const float x = float(i % 25) * 1.6f, z = float(i / 25) * 1.6f - 16;
        walkers.push_back(std::make_unique<Walker>(i, Vector3(x, 0, z), Vector3(48 - x, 0, -z)));
    }
    const Bench::Work step = [&] { grid.Update(frame); };
    // Warm: every cell the walks cross has its bucket.
    for (int i = 0; i < 2000; ++i) step();
    int moving = 0;
    for (const auto& walker : walkers) moving += walker->agent.IsSteeringMoving();
    if (moving < agents) std::fprintf(stderr, "battle_steering: only %d agents move\n", moving);
    Bench::Milliseconds("steering frame of 500 agents past a wall", step, 1.0);
    Bench::Allocations("steady steering frame of 500 agents", step);
    walkers.clear();
    grid.ClearObstacles();
    Engine::Player::Shutdown();
}
