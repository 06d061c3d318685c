#include "client/battle/entity/entity_effects.h"

// TODO(EntityEffects): glitter, fresnel and the baked-mesh slot; until they exist the effect calls do nothing.

namespace JovScripts::Logic::Battle {

void EntityEffects::InitGlitter() {}
void EntityEffects::SetGlitter() {}
void EntityEffects::SetGlitterPause(bool) {}
void EntityEffects::SwitchOnFresnel(float, float, float, float, float) {}
void EntityEffects::SwitchOffFresnel() {}
void EntityEffects::InitMeshBaker() {}
void EntityEffects::SetMeshBakerArray(std::int32_t, std::int32_t, std::span<const float>) {}
float EntityEffects::GetMeshBakerArray(std::int32_t, std::int32_t) const { return 0; }
void EntityEffects::OnShow(std::int32_t) {}
void EntityEffects::OnHide() {}

}  // namespace JovScripts::Logic::Battle
