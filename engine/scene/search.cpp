// Finding components by registered type, for scripts.
#include "engine/base/error.h"
#include "engine/reflect/type.h"
#include "engine/scene/transform.h"

namespace Engine {

bool SceneObject::Matches(const Component& component, const Type& type) const {
    if (component.destroyed()) return false;
    // The catch sits around a single component, so one of an unregistered class is passed over and
    // the lookup goes on to the next instead of failing.
    try {
        return component.GetType().IsA(type);
    } catch (const Error&) {
        return false;  // A class that was never registered is no registered type.
    }
}

// Goes in the order of the component list, so the transform is tested first and earlier attached
// components win over later ones.
Component* SceneObject::GetComponent(const Type& type) const {
    for (const Ref<Component>& component : _components) {
        if (Matches(*component, type)) return component.get();
    }
    return nullptr;
}

std::vector<Component*> SceneObject::GetComponents(const Type& type) const {
    std::vector<Component*> found;
    for (const Ref<Component>& component : _components) {
        if (Matches(*component, type)) found.push_back(component.get());
    }
    return found;
}

Component* SceneObject::GetComponentInChildren(const Type& type, bool includeInactive) const {
    Component* found = nullptr;
    VisitTree(includeInactive, [&](SceneObject& object) {
        // Overwritten for each visited object; the walk stops at the first non-null result, so
        // that result or null is what remains.
        found = object.GetComponent(type);
        return found == nullptr;
    });
    return found;
}

std::vector<Component*> SceneObject::GetComponentsInChildren(const Type& type, bool includeInactive) const {
    std::vector<Component*> found;
    VisitTree(includeInactive, [&](SceneObject& object) {
        // Matches come out grouped by object, in the order of the walk, and within an object in
        // the order of its component list.
        for (Component* match : object.GetComponents(type)) found.push_back(match);
        return true;
    });
    return found;
}

Component* SceneObject::GetComponentInParent(const Type& type, bool includeInactive) const {
    for (const SceneObject* object = this; object; object = object->parent()) {
        // The climb goes on past an inactive object: with an inactive child under an active
        // parent, the child is passed over and the parent's component is found.
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (Component* found = object->GetComponent(type)) return found;
    }
    return nullptr;
}

// Starts with this object, so its own matches come before those of its parents.
std::vector<Component*> SceneObject::GetComponentsInParent(const Type& type, bool includeInactive) const {
    std::vector<Component*> found;
    for (const SceneObject* object = this; object; object = object->parent()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (Component* match : object->GetComponents(type)) found.push_back(match);
    }
    return found;
}

Component* SceneObject::FindObjectOfType(const Type& type, bool includeInactive) {
    Component* found = nullptr;
    // The stop reaches across scenes: once the visitor returns false, VisitAll looks at no further
    // root.
    VisitAll(includeInactive, [&](SceneObject& object) {
        found = object.GetComponent(type);
        return found == nullptr;
    });
    return found;
}

std::vector<Component*> SceneObject::FindObjectsOfType(const Type& type, bool includeInactive) {
    std::vector<Component*> found;
    VisitAll(includeInactive, [&](SceneObject& object) {
        for (Component* match : object.GetComponents(type)) found.push_back(match);
        return true;
    });
    return found;
}

namespace {
// Turns a missing object into an Error, so the calls below never dereference null.
SceneObject& ObjectOf(const Component& component) {
    if (!component.object()) throw Error("the component is no longer attached to an object");
    return *component.object();
}
}  // namespace

// The search covers the whole object, so the result can be this component itself.
Component* Component::GetComponent(const Type& type) const { return ObjectOf(*this).GetComponent(type); }
std::vector<Component*> Component::GetComponents(const Type& type) const {
    return ObjectOf(*this).GetComponents(type);
}
Component* Component::GetComponentInChildren(const Type& type, bool includeInactive) const {
    return ObjectOf(*this).GetComponentInChildren(type, includeInactive);
}
Component* Component::GetComponentInParent(const Type& type, bool includeInactive) const {
    return ObjectOf(*this).GetComponentInParent(type, includeInactive);
}

}  // namespace Engine
