#pragma once

#include <vector>

#include "engine/physics/contacts.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace Logic {

/// Tells Lua when a renderer of its object comes into any camera's view and when it leaves every one.
class VisibilityCallback final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<VisibilityCallback>& type);

    Engine::Delegate<void()> OnVisible;
    Engine::Delegate<void()> OnInvisible;

    /// The renderer's messages.
    void OnBecameVisible();
    void OnBecameInvisible();

private:
    void OnDestroy() override;
};

}  // namespace Logic

namespace Gameplay::Logic {

/// Hands the scene object of each collider that enters, stays in or leaves its trigger to Lua.
class ColliderTrigger final : public Engine::Behaviour, public Engine::ContactListener {
public:
    static void Reflect(Engine::TypeBuilder<ColliderTrigger>& type);

    Engine::Delegate<void(Engine::SceneObject*)> EnterCallback;
    Engine::Delegate<void(Engine::SceneObject*)> StayCallback;
    Engine::Delegate<void(Engine::SceneObject*)> ExitCallback;

private:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

/// Keeps its object facing a target's position plus an offset in world axes, every late frame.
class CamLookAtTarget final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CamLookAtTarget>& type);

    Engine::Handle<Engine::Transform> target;
    Engine::Vector3 offset;
    bool isWorldUp = false;  ///< Up is world up turned by the target's rotation; else the object's own up, so turned.
    Engine::Handle<Engine::Transform> CacheTransform;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
};

}  // namespace Gameplay::Logic

namespace RPGGame::Gameplay::Runtime::EffectCom {

/// Shows its `targets` while a renderer of its object is seen and hides them when it is not.
class ShowWhenVisible final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ShowWhenVisible>& type);

    std::vector<Engine::Handle<Engine::SceneObject>> targets;

    void OnBecameVisible() { Show(true); }
    void OnBecameInvisible() { Show(false); }

private:
    void Show(bool shown);
};

}  // namespace RPGGame::Gameplay::Runtime::EffectCom
