#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

/// Where component singletons are parented: the start-up's root component, which the root component sets when it
/// is created. Singletons live under its object, survive scene loads with it and die with it at a soft restart.
/// `AssetManager.gameStartBehaviour` is this same slot.
Engine::Handle<Engine::Component>& SingletonRoot();

/// The short name (without namespaces) of a C++ class: the registered name, else the demangled one.
std::string ShortClassName(const std::type_info& type, const Engine::Type* registered);

/// A component that exists once: `class Timer final : public BehaviourSingleton<Timer>`. `Instance` finds one in the
/// loaded scenes or makes one, on an object named after the class, under the root component's object. Main thread.
template <class T>
class BehaviourSingleton : public Engine::Behaviour {
public:
    /// The live component; none when there is none in the scenes and no root component to make one under.
    static T* Instance() {
        if (T* live = mInstance.get()) return live;
        if (T* found = Engine::SceneObject::FindObjectOfType<T>()) {
            mInstance = found;
            return found;
        }
        Engine::Component* root = SingletonRoot().get();
        if (!root || !root->object()) return nullptr;
        Engine::Ref<Engine::SceneObject> made =
            Engine::SceneObject::Create(ShortClassName(typeid(T), Engine::TypeOf<T>()));
        T* component = made->AddComponent<T>();
        mInstance = component;
        made->transform().SetParent(&root->object()->transform(), false);
        return component;
    }

    virtual void Startup() {}
    virtual void Init() {}
    /// Runs when the component is destroyed.
    virtual void Dispose() {}

protected:
    BehaviourSingleton() = default;

    /// The first component of `T` becomes the instance; a later one neither replaces it nor is destroyed. Subclasses
    /// that override it call this first.
    void OnCreate() override {
        if (!mInstance) mInstance = static_cast<T*>(this);
    }
    void OnDestroy() override { Dispose(); }

    /// Reads as none once its component is destroyed.
    static inline Engine::Handle<T> mInstance;
};

}  // namespace GameFrameWork
