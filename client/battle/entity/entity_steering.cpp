#include "client/battle/entity/entity_steering.h"

#include "client/battle/entity/battle_entity.h"

namespace JovScripts::Logic::Battle {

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

void EntitySteering::RemoveSteering() {
    // TODO(SteeringMapManager): unregister from the grid, which clears the flag.
    EnableSteeringBehaviour = false;
}

void EntitySteering::OnHide() {
    if (EnableSteeringBehaviour) RemoveSteering();
}

void EntitySteering::OnDestroy() {
    if (EnableSteeringBehaviour) RemoveSteering();
}

}  // namespace JovScripts::Logic::Battle
