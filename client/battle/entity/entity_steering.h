#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle {

class BattleEntity;

/// What a steering agent seeks.
enum class ESteeringTarget : std::int32_t { SceneObject = 0, Position = 1 };

/// A battle entity's state as a steering agent on the ground grid: what it seeks, its body and its velocity. The
/// steering manager registers agents and steps them; this member holds what it needs per agent.
class EntitySteering {
public:
    explicit EntitySteering(BattleEntity& entity) : _entity(entity) {}
    ~EntitySteering();
    EntitySteering(const EntitySteering&) = delete;
    EntitySteering& operator=(const EntitySteering&) = delete;

    static inline Engine::Vector3 SteeringForce;   ///< Scratch of the agent being stepped.
    static inline float SteeringMoveMinLimit = 0;  ///< Squared step length under which an agent does not move.

    bool EnableSteeringBehaviour = false;  ///< Registered as an agent.
    float Mass = 0, VolumeRadius = 0;
    ESteeringTarget TargetType = ESteeringTarget::SceneObject;
    Engine::Vector3 TargetPosition;
    Engine::Handle<Engine::SceneObject> TargetObject;
    float TargetRadius = 0;
    Engine::Delegate<void(std::int32_t)> steeringMoveOverCallBack;  ///< Called with the entity id at the end.
    bool isLineMove = false;                                        ///< Steps keep no X part.
    Engine::Vector3 currentVelocity;
    std::int32_t SteeringBlock_X = 0, SteeringBlock_y = 0;

    /// The speed cap times the entity's move speed scale.
    float Speed() const;
    void SetSpeed(float speed) { _speed = speed; }
    float rawSpeed() const { return _speed; }
    /// Not paused and a positive speed.
    bool IsSteeringMoving() const;

    /// No velocity and no speed; with `isClear` also half the mass and radius and off the grid.
    void StopSteering(bool isClear);
    /// Leaves the grid when registered.
    void RemoveSteering();

    // Steps of the entity's lifecycle.
    void OnHide();
    void OnDestroy();

private:
    BattleEntity& _entity;
    float _speed = 0;
};

}  // namespace JovScripts::Logic::Battle
