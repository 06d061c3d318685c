/*
 * Publishes the hit detection classes to the engine's type registry: `RegisterHitTypes` adds each
 * class under a full name, and the `Reflect` functions list the members reachable through it. The
 * strings are separate from the C++ names, so renaming a member leaves its string as it is, while
 * changing a string breaks whoever looks it up.
 */
#include "client/battle/entity/battle_entity.h"
#include "client/battle/fx/fx_types.h"
#include "client/battle/hit/battle_shape_collision_helper.h"
#include "client/battle/hit/collider_trigger.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"

namespace JovScripts::Logic::Battle {

void BattleShapeCollisionHelper::Reflect(Engine::TypeBuilder<BattleShapeCollisionHelper>& type) {
    using H = BattleShapeCollisionHelper;
    // An overload added under one of these names would make `&H::` plus that name ambiguous here.
    type.Static("DoRectangleCollision", &H::DoRectangleCollision)
        .Static("DoCircleCollision", &H::DoCircleCollision)
        .Static("DoSectorCollision", &H::DoSectorCollision)
        .Static("DoAnnularSectorCollision", &H::DoAnnularSectorCollision)
        .Static("GetHitEntityIdByIndex", &H::GetHitEntityIdByIndex)
        .Static("GetColliderClosestPoint", &H::GetColliderClosestPoint)
        .Static("InBoxColliderX", &H::InBoxColliderX)
        .Static("InBoxColliderXYZ", &H::InBoxColliderXYZ);
}

void ColliderTrigger::Reflect(Engine::TypeBuilder<ColliderTrigger>& type) {
    // Unlike the two static helpers, this is a component, so it declares a base and a constructor.
    type.Base<Engine::Behaviour>().Constructor<>().Field("OnColliderTrigger", &ColliderTrigger::OnColliderTrigger);
}

void ColliderController::Reflect(Engine::TypeBuilder<ColliderController>& type) {
    type.Static("RegisterTrigger", &ColliderController::RegisterTrigger)
        .Static("RegisterTriggerSceneObject", &ColliderController::RegisterTriggerSceneObject)
        .Static("UnRegisterTrigger", &ColliderController::UnRegisterTrigger);
}

}  // namespace JovScripts::Logic::Battle

void RegisterHitTypes(Engine::Registry& registry) {
    using namespace JovScripts::Logic::Battle;
    // The registered names start with `Client.`, which the C++ namespace does not have.
    registry.Add<BattleShapeCollisionHelper>("Client.JovScripts.Logic.Battle.BattleShapeCollisionHelper");
    registry.Add<ColliderTrigger>("Client.JovScripts.Logic.Battle.ColliderTrigger");
    registry.Add<ColliderController>("Client.JovScripts.Logic.Battle.ColliderController");
}
