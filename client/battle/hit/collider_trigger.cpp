/*
 * Reports battle entities that enter the trigger volume of a bullet or hit point to a single
 * callback. `RegisterTrigger` stores the callback in the `ColliderTrigger` found on the object or
 * its children, `OnTriggerEnter` calls it, and `UnRegisterTrigger` empties it, which must come
 * before a new registration is accepted.
 */
#include "client/battle/hit/collider_trigger.h"

#include <fmt/format.h>

#include "client/battle/entity/battle_entity.h"
#include "engine/base/console.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

void ColliderTrigger::OnTriggerEnter(Engine::Collider& other) {
    BattleEntity* entity = BattleEntity::Of(other.object());
    if (!entity || !OnColliderTrigger) return;
    // The point on the entity's collider nearest to this trigger's position, not a contact
    // reported by the physics engine.
    const Engine::Vector3 point = other.ClosestPoint(transform()->position());
    // The callback may unregister or destroy this trigger: it runs on a copy.
    const Engine::Delegate<void(BattleEntity*, Engine::Vector3)> callback = OnColliderTrigger;
    callback(entity, point);
}

void ColliderController::RegisterTrigger(Engine::SceneObject* bullet,
                                         Engine::Delegate<void(BattleEntity*, Engine::Vector3)> func) {
    if (!bullet || bullet->destroyed()) return;
    auto* collider = bullet->GetComponentInChildren<Engine::Collider>();
    if (!collider) {
        Engine::Console::LogError("碰撞监测注册时没有collider，请检查 " + bullet->name());
        return;
    }
    auto* trigger = bullet->GetComponentInChildren<ColliderTrigger>();
    if (!trigger) {
        Engine::Console::LogError("子弹或打击点没有挂载组件colliderTrigger！");
        return;
    }
    // The first callback stays; the new one is dropped with an error.
    if (trigger->OnColliderTrigger) {
        Engine::Console::LogError("碰撞监测注册重复，请检查 " + collider->name());
        return;
    }
    trigger->OnColliderTrigger = std::move(func);
}

void ColliderController::RegisterTriggerSceneObject(
    Engine::SceneObject* sceneObject,
    Engine::Delegate<void(Engine::SceneObject*, std::int32_t, float, float, float)> func) {
    // An empty `func` is refused here because the lambda around it would not be empty, and would
    // pass the test in `OnTriggerEnter`.
    if (!sceneObject || sceneObject->destroyed() || !func) return;
    // The lambda keeps a handle, not the raw pointer, and looks the object up at each call.
    const Engine::Handle<Engine::SceneObject> object = sceneObject;
    RegisterTrigger(sceneObject, [object, func](BattleEntity* entity, Engine::Vector3 point) {
        func(object.get(), entity->EntityId(), point.x, point.y, point.z);
    });
}

void ColliderController::UnRegisterTrigger(Engine::SceneObject* sceneObject) {
    if (!sceneObject || sceneObject->destroyed()) return;
    if (auto* trigger = sceneObject->GetComponentInChildren<ColliderTrigger>())
        trigger->OnColliderTrigger = Engine::Delegate<void(BattleEntity*, Engine::Vector3)>();
}

}  // namespace JovScripts::Logic::Battle
