/*
 * Answers how fast an entity steers and takes it off the steering grid when it is cleared, hidden,
 * destroyed or freed.
 */
#include "client/battle/entity/entity_steering.h"

#include "client/battle/entity/battle_entity.h"
#include "client/battle/steer/steering_map_manager.h"

namespace JovScripts::Logic::Battle {

// A raw speed of 4 at scale 0.5 gives 2; a scale of 0 makes IsSteeringMoving false without losing
// the raw speed.
float EntitySteering::Speed() const { return _speed * _entity.movement().MoveSpeedScale(); }

bool EntitySteering::IsSteeringMoving() const { return !_entity.Pause() && Speed() > 0; }

void EntitySteering::StopSteering(bool isClear) {
    currentVelocity = Engine::Vector3::zero;
    _speed = 0;
    if (!isClear) return;
    Mass *= 0.5f;
    VolumeRadius *= 0.5f;
    RemoveSteering();
}

// Removal is requested even for an entity that OnDestroy already took off or that was not
// registered.
EntitySteering::~EntitySteering() {
    // An entity freed without its destruction step (one on a template) must not stay on the grid.
    SteeringBehaviour::SteeringMapManager::Instance().RemoveSteeringEntity(_entity);
}

void EntitySteering::RemoveSteering() {
    SteeringBehaviour::SteeringMapManager::Instance().RemoveSteeringEntity(_entity);
}

void EntitySteering::OnHide() {
    if (EnableSteeringBehaviour) RemoveSteering();
}

void EntitySteering::OnDestroy() {
    if (EnableSteeringBehaviour) RemoveSteering();
}

}  // namespace JovScripts::Logic::Battle
