/*
 * Enters the steering target enum and the `SteeringRoot` behaviour in the engine's registry under
 * their full dotted names, once `RegisterSteeringTypes` is called.
 */
#include "client/battle/entity/entity_steering.h"
#include "client/battle/fx/fx_types.h"
#include "client/battle/steer/steering_map_manager.h"
#include "engine/reflect/registry.h"

namespace JovScripts::Logic::Battle::SteeringBehaviour {

// Declares only the base type and the default constructor; no field or method of `SteeringRoot` is
// described here.
void SteeringRoot::Reflect(Engine::TypeBuilder<SteeringRoot>& type) { type.Base<Engine::Behaviour>().Constructor<>(); }

}  // namespace JovScripts::Logic::Battle::SteeringBehaviour

void RegisterSteeringTypes(Engine::Registry& registry) {
    using namespace JovScripts::Logic::Battle::SteeringBehaviour;
    using JovScripts::Logic::Battle::ESteeringTarget;
    registry.Enum<ESteeringTarget>("Client.JovScripts.Logic.Battle.ESteeringTarget")
        .Item("SceneObject", ESteeringTarget::SceneObject)
        .Item("Position", ESteeringTarget::Position);
    registry.Add<SteeringRoot>("Client.JovScripts.Logic.Battle.SteeringBehaviour.SteeringRoot");
}
