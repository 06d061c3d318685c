#include "engine/scene/lifecycle.h"

#include <algorithm>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace Engine {

Lifecycle::State& Lifecycle::state() {
    static State& instance = *new State;
    return instance;
}

void Lifecycle::Awaken(Component& component) {
    if (!component._created) {
        component._created = true;
        Guarded([&] { component.OnCreate(); });
        if (component.destroyed()) return;
    }
    SceneObject* object = component._object;
    if (component._enabled && object && object->_activeInHierarchy && !component._enableCalled) Enable(component);
}

void Lifecycle::Enable(Component& component) {
    if (component._enableCalled || component.destroyed()) return;
    component._enableCalled = true;
    Guarded([&] { component.OnEnable(); });
    if (!component._enableCalled || component.destroyed()) return;  // It was disabled or destroyed meanwhile.
    if (component._started) {
        component.JoinHooks();
    } else if (!component._wantsStart && component._hooks.empty()) {
        component._started = true;  // Nothing to wait for: it takes part in no list.
    } else if (!component._startQueued) {
        component._startQueued = true;
        state().pendingStart.emplace_back(&component);
    }
}

void Lifecycle::Disable(Component& component, bool stopRoutines) {
    if (stopRoutines && component._routines > 0) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Routines::StopAll(*behaviour);
    }
    if (!component._enableCalled) return;
    component._enableCalled = false;
    component.LeaveHooks();
    Guarded([&] { component.OnDisable(); });
}

std::vector<Ref<SceneObject>> Lifecycle::Subtree(SceneObject& root) {
    std::vector<Ref<SceneObject>> objects{Ref<SceneObject>(&root)};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (Transform* child : objects[i]->_transform->_children.entries) {
            if (child && child->_object) objects.emplace_back(child->_object);
        }
    }
    return objects;
}

namespace {

std::vector<Ref<Component>> ComponentsOf(const SceneObject& object) {
    std::vector<Ref<Component>> components;
    components.reserve(object.componentCount());
    for (std::size_t i = 0; i < object.componentCount(); ++i) components.emplace_back(&object.componentAt(i));
    return components;
}

bool ParentActive(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    return !parent || parent->activeInHierarchy();
}

}  // namespace

void Lifecycle::Activate(SceneObject& root) {
    // Flags first, so that every hook sees the whole hierarchy as it now is.
    std::vector<Ref<SceneObject>> changed;
    for (Ref<SceneObject>& object : Subtree(root)) {
        const bool isRoot = object.get() == &root;
        const bool active = isRoot || (!object->_destroying && object->_activeSelf && ParentActive(*object));
        if (active && (isRoot || !object->_activeInHierarchy)) {
            object->_activeInHierarchy = true;
            changed.push_back(object);
        }
    }
    for (Ref<SceneObject>& object : changed) {
        for (Ref<Component>& component : ComponentsOf(*object)) {
            if (component->destroyed() || !object->_activeInHierarchy) continue;
            Awaken(*component);
        }
    }
}

void Lifecycle::Deactivate(SceneObject& root) {
    std::vector<Ref<SceneObject>> changed;
    for (Ref<SceneObject>& object : Subtree(root)) {
        if (object.get() != &root && !object->_activeInHierarchy) continue;
        object->_activeInHierarchy = false;
        changed.push_back(object);
    }
    for (Ref<SceneObject>& object : changed) {
        for (Ref<Component>& component : ComponentsOf(*object)) {
            if (!component->destroyed()) Disable(*component, true);
        }
    }
}

void Lifecycle::RefreshActive(SceneObject& object) {
    const bool active = object._activeSelf && ParentActive(object);
    if (active == object._activeInHierarchy) return;
    if (active) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.destroyed()) return;
    if (dynamic_cast<Transform*>(&component)) {
        throw Error("a transform cannot be destroyed on its own; destroy its object instead");
    }
    const Ref<Component> keep(&component);
    Disable(component, true);
    if (component._created) Guarded([&] { component.OnDestroy(); });
    if (component.destroyed()) return;
    component.MarkDestroyed();
    if (SceneObject* object = component._object) {
        auto& list = object->_components;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    state().destroyed.emplace_back(&component);
}

void Lifecycle::DestroyObject(SceneObject& root) {
    if (root.destroyed() || root._destroying) return;
    const Ref<SceneObject> keep(&root);
    std::vector<Ref<SceneObject>> objects = Subtree(root);
    for (Ref<SceneObject>& object : objects) object->_destroying = true;

    // Disable hooks, then destroy hooks, each object before its children.
    for (Ref<SceneObject>& object : objects) {
        object->_activeInHierarchy = false;
        for (Ref<Component>& component : ComponentsOf(*object)) {
            if (!component->destroyed()) Disable(*component, true);
        }
    }
    for (Ref<SceneObject>& object : objects) {
        for (Ref<Component>& component : ComponentsOf(*object)) {
            if (component->destroyed() || !component->_created) continue;
            Guarded([&] { component->OnDestroy(); });
        }
    }

    // Unlink the root from its parent or scene.
    Transform& transform = *root._transform;
    Transform* parent = transform._parent;
    if (parent) {
        parent->_children.Remove(transform);
        transform._parent = nullptr;
        transform.Changed();
    } else if (root._scene) {
        root._scene->_roots.Remove(transform);
    }

    // Objects made below it by its destroy hooks go with it.
    for (Ref<SceneObject>& object : Subtree(root)) {
        for (Ref<Component>& component : ComponentsOf(*object)) {
            if (component->destroyed()) continue;
            component->MarkDestroyed();
            state().destroyed.push_back(component);
        }
        if (object->destroyed()) continue;
        object->_destroying = true;
        object->MarkDestroyed();
        state().destroyed.push_back(object);
        object->Release();  // The count the living object held on itself.
    }

    if (parent && parent->_object && !parent->_object->_destroying) {
        for (Ref<Component>& component : ComponentsOf(*parent->_object)) {
            if (!component->destroyed()) Guarded([&] { component->OnTransformChildrenChanged(); });
        }
    }
}

void Lifecycle::StartPending() {
    // Components that become live during a start wait for the next frame's start step.
    std::vector<Ref<Component>> pending;
    pending.swap(state().pendingStart);
    for (Ref<Component>& component : pending) {
        component->_startQueued = false;
        if (component->destroyed() || !component->_enableCalled || component->_started) continue;
        component->_started = true;
        if (component->_wantsStart) Guarded([&] { component->OnStart(); });
        if (component->_enableCalled && !component->destroyed()) component->JoinHooks();
    }
    if (state().pendingStart.empty()) {
        pending.clear();
        state().pendingStart.swap(pending);  // Keeps the capacity for the next frame.
    }
}

void Lifecycle::QueueDestroy(Object& target) {
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        if (object->_destroyQueued || object->destroyed()) return;
        object->_destroyQueued = true;
    } else if (target.destroyed()) {
        return;
    }
    state().destroyQueue.emplace_back(&target);
}

void Lifecycle::RunDestroyQueue() {
    auto& queue = state().destroyQueue;
    for (std::size_t i = 0; i < queue.size(); ++i) {  // Destroy hooks may queue more.
        Object* target = queue[i].get();
        Guarded([&] {
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                DestroyObject(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponent(*component);
            } else {
                target->MarkDestroyed();
            }
        });
    }
    queue.clear();
}

void Lifecycle::FreeDestroyed() {
    auto& destroyed = state().destroyed;
    while (!destroyed.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyed);
        // Links between destroyed things go first, so that what a script still holds points at nothing freed.
        for (Ref<Object>& entry : batch) {
            if (auto* object = dynamic_cast<SceneObject*>(entry.get())) {
                object->_scene = nullptr;
            } else if (auto* component = dynamic_cast<Component*>(entry.get())) {
                component->_object = nullptr;
                if (auto* transform = dynamic_cast<Transform*>(component)) {
                    transform->_parent = nullptr;
                    transform->_children = {};
                }
            }
        }
    }
}

}  // namespace Engine
