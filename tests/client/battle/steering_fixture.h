#pragma once
// Battle entities as steering agents, moved through the move facade as the scripts move them.

#include "client/battle/entity/battle_entity.h"
#include "client/battle/move/battle_move_helper.h"
#include "client/battle/steer/steering_map_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace BattleTesting {

using JovScripts::Logic::Battle::BattleEntity;
using JovScripts::Logic::Battle::BattleMoveHelper;
using JovScripts::Logic::Battle::EntitySteering;
using JovScripts::Logic::Battle::ESteeringTarget;
using JovScripts::Logic::Battle::SteeringBehaviour::SteeringMapManager;

struct TestAgent {
    explicit TestAgent(int id, Engine::Vector3 at = {}) : id(id), object(Engine::SceneObject::Create("agent")) {
        object->transform().SetPosition(at);
        entity = object->AddComponent<BattleEntity>();
        entity->SetEntityId(id);
    }
    ~TestAgent() {
        if (!object->destroyed()) Engine::SceneObject::DestroyImmediate(object.get());
    }
    EntitySteering& steering() const { return entity->steering(); }
    Engine::Vector3 position() const { return object->transform().position(); }
    /// Registers and starts a move to a ground point, as the scripts do.
    void MoveTo(float x, float z, float speed, float mass = 1, float radius = 0.5f) {
        BattleMoveHelper::SteeringMoveToPos(object.get(), x, z, speed, mass, radius);
    }

    int id;
    Engine::Ref<Engine::SceneObject> object;
    BattleEntity* entity;
};

}  // namespace BattleTesting
