/*
 * Moves components and objects through their lives: created, enabled, started, disabled,
 * destroyed, freed. Activation sets flags over a whole subtree first and runs hooks after; a newly
 * enabled component with a start or frame hook waits in a pending list until StartPending lets it
 * join the frame's hooks. Destruction has two stages: hooks and unlinking happen at once, while
 * memory is held in a list until FreeDestroyed. Hooks are foreign code that may enable, disable or
 * destroy anything, so flags are set before a hook is called and checked again after it, and walks
 * go over lists that hold their own references.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace Engine {

Lifecycle::State& Lifecycle::state() {
    // Allocated once and never deleted, so it is still there for code that runs during static
    // destruction.
    static State& instance = *new State;
    return instance;
}

void Lifecycle::Awaken(Component& component) {
    if (!component._created) {
        // Set before the hook, so that a nested Awaken does not run OnCreate a second time.
        component._created = true;
        Guarded([&] { component.OnCreate(); });
        if (component.destroyed()) return;
    }
    SceneObject* object = component._object;
    // A disabled component on an active object still gets OnCreate; only OnEnable waits. The state
    // is read after OnCreate because that hook may have changed it, or have led to the enabling
    // already.
    if (component._enabled && object && object->_activeInHierarchy && !component._enableCalled) Enable(component);
}

void Lifecycle::Enable(Component& component) {
    if (component._enableCalled || component.destroyed()) return;
    component._enableCalled = true;
    Guarded([&] { component.OnEnable(); });
    if (!component._enableCalled || component.destroyed()) return;  // It was disabled or destroyed meanwhile.
    if (component._started) {
        component.JoinHooks();
    } else if (!component._wantsStart && component._hookCount == 0) {
        // Marked as started, so a later enable takes the first branch and never queues it.
        component._started = true;  // Nothing to wait for: it takes part in no list.
    } else if (!component._startQueued) {
        // A component disabled and enabled again before its start is still in the list; the flag
        // keeps it from being entered twice.
        component._startQueued = true;
        state().pendingStart.emplace_back(&component);
    }
}

void Lifecycle::Disable(Component& component, bool stopRoutines) {
    // Comes before the early return below, so routines are stopped even on a component that is not
    // live.
    if (stopRoutines && component._routines > 0) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Routines::StopAll(*behaviour);
    }
    if (!component._enableCalled) return;
    // Cleared before OnDisable, so a nested Disable returns at once and the hook runs once.
    component._enableCalled = false;
    component.LeaveHooks();
    Guarded([&] { component.OnDisable(); });
}

Pooled<Ref<SceneObject>> Lifecycle::Subtree(SceneObject& root) {
    Pooled<Ref<SceneObject>> pooled;
    auto& objects = pooled.items;
    objects.emplace_back(&root);
    // Breadth first, by index because the list grows as it is walked. A with children B and C, and
    // D under B, gives A, B, C, D. Activate and FreeDestroyed rely on parents coming first.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (Transform* child : objects[i]->_transform->_children.entries) {
            if (child && child->_object) objects.emplace_back(child->_object);
        }
    }
    return pooled;
}

// A snapshot that holds references, so hooks can add or remove components while a caller walks it.
Pooled<Ref<Component>> Lifecycle::ComponentsOf(const SceneObject& object) {
    Pooled<Ref<Component>> pooled;
    for (const Ref<Component>& component : object._components) pooled.items.push_back(component);
    return pooled;
}

namespace {

bool ParentActive(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    // An object without a parent counts as having an active one, unless it is a template.
    return parent ? parent->activeInHierarchy() : !object.isTemplate();
}

}  // namespace

void Lifecycle::Activate(SceneObject& root) {
    // Flags first, so that every hook sees the whole hierarchy as it now is.
    Pooled<Ref<SceneObject>> pooled;
    auto& changed = pooled.items;
    // Binding to a member of the temporary keeps the whole pooled list alive for the loop.
    for (Ref<SceneObject>& object : Subtree(root).items) {
        const bool isRoot = object.get() == &root;
        // The caller has already decided for the root. For the others the parent's flag is up to
        // date, as parents come first: below a child that is switched off, a grandchild that is
        // switched on stays inactive.
        const bool active = isRoot || (!object->_destroying && object->_activeSelf && ParentActive(*object));
        if (active && (isRoot || !object->_activeInHierarchy)) {
            object->_activeInHierarchy = true;
            changed.push_back(object);
        }
    }
    for (Ref<SceneObject>& object : changed) {
        for (Ref<Component>& component : ComponentsOf(*object).items) {
            // An earlier hook may have switched this object off again; its remaining components
            // are then left asleep.
            if (component->destroyed() || !object->_activeInHierarchy) continue;
            Awaken(*component);
        }
    }
}

void Lifecycle::Deactivate(SceneObject& root) {
    Pooled<Ref<SceneObject>> pooled;
    auto& changed = pooled.items;
    for (Ref<SceneObject>& object : Subtree(root).items) {
        // Objects that were already inactive had their components disabled earlier, so they are
        // passed over.
        if (object.get() != &root && !object->_activeInHierarchy) continue;
        object->_activeInHierarchy = false;
        changed.push_back(object);
    }
    for (Ref<SceneObject>& object : changed) {
        for (Ref<Component>& component : ComponentsOf(*object).items) {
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
    // Erasing the component from its object's list may drop the last other reference, and it is
    // still used afterwards.
    const Ref<Component> keep(&component);
    Disable(component, true);
    if (component._created) Guarded([&] { component.OnDestroy(); });
    // The hook may have led to its destruction already, for example by destroying the whole
    // object. Going on would enter it in the destroyed list twice.
    if (component.destroyed()) return;
    component.MarkDestroyed();
    if (SceneObject* object = component._object) {
        auto& list = object->_components;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    state().destroyed.push_back({Ref<Object>(&component), Destroyed::Kind::Component});  // Never a transform.
}

void Lifecycle::DestroyObject(SceneObject& root) {
    // The second test stops a destroy hook from starting the same destruction again.
    if (root.destroyed() || root._destroying) return;
    const Ref<SceneObject> keep(&root);
    Pooled<Ref<SceneObject>> subtree = Subtree(root);
    auto& objects = subtree.items;
    // The whole subtree is marked before any hook runs, so a hook that destroys one of these
    // objects returns at once.
    for (Ref<SceneObject>& object : objects) object->_destroying = true;

    // Disable hooks, then destroy hooks, each object before its children.
    for (Ref<SceneObject>& object : objects) {
        object->_activeInHierarchy = false;
        for (Ref<Component>& component : ComponentsOf(*object).items) {
            if (!component->destroyed()) Disable(*component, true);
        }
    }
    for (Ref<SceneObject>& object : objects) {
        for (Ref<Component>& component : ComponentsOf(*object).items) {
            if (component->destroyed() || !component->_created) continue;
            Guarded([&] { component->OnDestroy(); });
        }
    }

    // Unlink the root from its parent or scene.
    Transform& transform = *root._transform;
    // Unlinked only now, so that the hooks above could still reach the parent and the scene.
    Transform* parent = transform._parent;
    if (parent) {
        parent->_children.Remove(transform);
        transform._parent = nullptr;
        transform.Changed();
    } else if (root._scene) {
        root._scene->_roots.Remove(transform);
    }

    // Objects made below it by its destroy hooks go with it.
    for (Ref<SceneObject>& object : Subtree(root).items) {
        for (Ref<Component>& component : ComponentsOf(*object).items) {
            if (component->destroyed()) continue;
            component->MarkDestroyed();
            const bool isTransform = component.get() == object->_transform;
            state().destroyed.push_back(
                {component, isTransform ? Destroyed::Kind::Transform : Destroyed::Kind::Component});
        }
        if (object->destroyed()) continue;
        object->_destroying = true;
        object->MarkDestroyed();
        state().destroyed.push_back({object, Destroyed::Kind::Object});
        if (!object->_template) object->Release();  // The count the living object held on itself.
    }

    // A parent that is itself being destroyed is not told about its children.
    if (parent && parent->_object && !parent->_object->_destroying) {
        for (Ref<Component>& component : ComponentsOf(*parent->_object).items) {
            if (!component->destroyed()) Guarded([&] { component->OnTransformChildrenChanged(); });
        }
    }
}

void Lifecycle::StartPending() {
    // Components that become live during a start wait for the next frame's start step.
    std::vector<Ref<Component>> pending;
    pending.swap(state().pendingStart);
    for (Ref<Component>& component : pending) {
        // Cleared even for entries skipped below, so a component that is disabled now can queue
        // again when it is next enabled.
        component->_startQueued = false;
        if (component->destroyed() || !component->_enableCalled || component->_started) continue;
        // Set before OnStart, so that being disabled and enabled inside the hook does not queue a
        // second start.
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
        // Objects are queued once. A component may be queued twice, but DestroyComponent returns
        // at once for the second entry.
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
        // Taken out as a plain pointer because the queue may grow and move its entries; the entry
        // keeps the target alive until the queue is cleared.
        Object* target = queue[i].get();
        // Guarded for each target, so an error, such as the one for a lone transform, does not
        // keep the rest from being destroyed.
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
    // By index and keeping the capacity: a frame that frees thousands of objects should not also give a large
    // buffer back to the allocator each time. Destructors add nothing to the list.
    auto& destroyed = state().destroyed;
    for (std::size_t i = 0; i < destroyed.size(); ++i) {
        Destroyed& entry = destroyed[i];
        // A component comes before its object and a parent before its children, so clearing each entry's links
        // just before letting it go leaves nothing that a script still holds pointing at freed memory.
        if (entry.kind == Destroyed::Kind::Object) {
            // The casts depend on the kind recorded at destruction, so a wrong kind in the list
            // would corrupt memory.
            static_cast<SceneObject&>(*entry.target)._scene = nullptr;
        } else {
            static_cast<Component&>(*entry.target)._object = nullptr;
            if (entry.kind == Destroyed::Kind::Transform) {
                auto& transform = static_cast<Transform&>(*entry.target);
                transform._parent = nullptr;
                transform._children = {};
            }
        }
        entry.target = nullptr;
    }
    destroyed.clear();
}

}  // namespace Engine
