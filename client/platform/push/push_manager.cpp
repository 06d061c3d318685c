/*
 * Re-sends push messages as events and keeps one listener on record. Ensure reuses the recorded
 * listener or builds a new one on its own scene object, OnCreate records it, and DestroyListener
 * or OnDestroy clears the record.
 */
#include "client/platform/push/push_manager.h"

#include "client/core/events/event_manager.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

void PushManager::Reflect(Engine::TypeBuilder<PushManager>& type) {
    type.Base<Engine::Behaviour>()
        .Static(
            "Ensure", +[] { return &Ensure(); })
        .StaticProperty(
            "current", +[] { return Current(); })
        .Static("DestroyListener", &PushManager::DestroyListener)
        .Method("OnPushMessage", &PushManager::OnPushMessage);
}

PushManager& PushManager::Ensure() {
    if (PushManager* listener = _instance.get()) return *listener;
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create(objectName);
    Engine::SceneObject::DontDestroyOnLoad(object.get());
    return *object->AddComponent<PushManager>();
}

void PushManager::DestroyListener() {
    PushManager* listener = _instance.get();
    // Cleared before the object is destroyed, so a following Ensure builds a new listener and does
    // not return the one going away.
    _instance = {};
    if (listener) Engine::SceneObject::Destroy(listener->object());
}

void PushManager::OnPushMessage(const std::string& kind, const std::string& data) {
    // Same event name and argument order as IosBright::SDKEvent, so one handler can serve both.
    EventManager::instance().SendEvent("SDK_Event_Type", Engine::Value(this),
                                       {Engine::Value(kind), Engine::Value(data)});
}

void PushManager::OnCreate() { _instance = Engine::Handle<PushManager>(this); }

void PushManager::OnDestroy() {
    // A newer listener may already be on record, and the late end of an older one must not clear
    // it.
    if (_instance.get() == this) _instance = {};
}

}  // namespace GameFrameWork
