#pragma once

#include "engine/math/vector3.h"
#include "engine/physics/contacts.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle {

class BattleEntity;

/// Sits next to the trigger collider of a bullet or hit point and reports each battle entity whose collider enters
/// it, with the entering collider's point nearest to this object. Colliders of objects without an entity are not
/// reported; an entity that leaves and enters again is reported again.
class ColliderTrigger final : public Engine::Behaviour, public Engine::ContactListener {
public:
    static void Reflect(Engine::TypeBuilder<ColliderTrigger>& type);

    /// Empty when nothing is registered.
    Engine::Delegate<void(BattleEntity*, Engine::Vector3)> OnColliderTrigger;

private:
    void OnTriggerEnter(Engine::Collider& other) override;
};

/// Binds script callbacks to the `ColliderTrigger` of a bullet or hit-point object (or of one of its descendants).
class ColliderController {
public:
    static void Reflect(Engine::TypeBuilder<ColliderController>& type);

    /// `func` receives the entity hit and the contact point. Logged and left as it was without a collider, without
    /// a trigger component, or when the trigger already has a callback (the first one stays).
    static void RegisterTrigger(Engine::SceneObject* bullet,
                                Engine::Delegate<void(BattleEntity*, Engine::Vector3)> func);
    /// The same with plain values: `func` receives (sceneObject, entity id, contact x, y, z).
    static void RegisterTriggerSceneObject(
        Engine::SceneObject* sceneObject,
        Engine::Delegate<void(Engine::SceneObject*, std::int32_t, float, float, float)> func);
    static void UnRegisterTrigger(Engine::SceneObject* sceneObject);
};

}  // namespace JovScripts::Logic::Battle
