#pragma once
// Agents for the steering tests: a scene object with a steering agent whose host facts the test sets.

#include <memory>
#include <vector>

#include "client/battle/steer/steering_map_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace BattleTesting {

using JovScripts::Logic::Battle::SteeringBehaviour::ESteeringTarget;
using JovScripts::Logic::Battle::SteeringBehaviour::SteeringAgent;
using JovScripts::Logic::Battle::SteeringBehaviour::SteeringHost;
using JovScripts::Logic::Battle::SteeringBehaviour::SteeringMapManager;

struct TestAgent final : SteeringHost {
    explicit TestAgent(int id, Engine::Vector3 at = {}) : id(id), object(Engine::SceneObject::Create("agent")) {
        object->transform().SetPosition(at);
    }
    Engine::Component& SteeringComponent() override { return object->transform(); }
    std::int32_t SteeringEntityId() const override { return id; }
    bool SteeringPaused() const override { return paused; }
    float SteeringSpeedScale() const override { return scale; }
    bool SteeringIs2DWorld() const override { return is2D; }

    Engine::Vector3 position() const { return object->transform().position(); }
    /// Registers and starts a move to a ground point, as the move facade does.
    void MoveTo(float x, float z, float speed, float mass = 1, float radius = 0.5f) {
        agent.EnableSteeringBehaviour = true;
        SteeringMapManager::Instance().AddSteeringEntity(agent);
        agent._speed = speed;
        agent.TargetType = ESteeringTarget::Position;
        agent.Mass = mass;
        agent.VolumeRadius = agent.TargetRadius = radius;
        agent.TargetPosition = is2D ? Engine::Vector3(x, z, 0) : Engine::Vector3(x, 0, z);
    }

    int id;
    bool paused = false;
    float scale = 1;
    bool is2D = false;
    Engine::Ref<Engine::SceneObject> object;
    SteeringAgent agent{*this};
};

}  // namespace BattleTesting
