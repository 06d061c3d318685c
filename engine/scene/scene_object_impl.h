/*
 * Finds components by C++ type with dynamic_cast and creates them through Attach. The lookups on a
 * single object do the matching; searches over children or scenes run them from a VisitTree or
 * VisitAll visitor, which returns false to stop at the first match and true to gather them all.
 */
#pragma once
// Templates of scene_object.h and component.h, kept apart so that those read as manuals.
#include "engine/scene/component.h"

namespace Engine {

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added");
    // The cast is sound because Attach returns the very component it was given.
    return static_cast<T*>(Attach(MakeRef<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const Ref<Component>& component : _components) {
        // A destroyed component can still be in the list, so it is passed over.
        if (component->destroyed()) continue;
        if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const Ref<Component>& component : _components) {
        if (component->destroyed()) continue;
        if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](SceneObject& object) {
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitTree(includeInactive, [&](SceneObject& object) {
        for (T* match : object.GetComponents<T>()) found.push_back(match);
        return true;
    });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object; object = object->parent()) {
        // An inactive object is skipped but does not end the climb: its parents may still be
        // active and are searched too.
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitAll(includeInactive, [&](SceneObject& object) {
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    VisitAll(includeInactive, [&](SceneObject& object) {
        for (T* match : object.GetComponents<T>()) found.push_back(match);
        return true;
    });
    return found;
}

template <class T>
T* Component::GetComponent() const {
    // A detached component yields null here, while the lookup by registered type throws an Error.
    return _object ? _object->GetComponent<T>() : nullptr;
}

}  // namespace Engine
