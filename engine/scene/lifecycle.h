#pragma once
// The engine's side of object and component lifetimes, shared by the scene module's sources.

#include <vector>

#include "engine/base/object.h"

namespace Engine {

class Component;
class SceneObject;

/// A vector borrowed for one walk and given back after, so that walks allocate nothing once warm. Walks nest (a
/// hook may start another), hence a pool rather than one buffer.
template <class T>
class Pooled {
public:
    Pooled() {
        auto& free = pool();
        if (!free.empty()) {
            items = std::move(free.back());
            free.pop_back();
        }
    }
    Pooled(Pooled&& other) noexcept : items(std::move(other.items)) {}
    Pooled& operator=(Pooled&&) = delete;
    ~Pooled() {
        if (items.capacity() == 0) return;
        items.clear();
        pool().push_back(std::move(items));
    }

    std::vector<T> items;

private:
    static std::vector<std::vector<T>>& pool() {
        static auto& free = *new std::vector<std::vector<T>>;
        return free;
    }
};

struct Lifecycle {
    /// `OnCreate` if it has not run, then `OnEnable` if the component should be live.
    static void Awaken(Component& component);
    static void Enable(Component& component);
    /// `OnDisable` if it is live. Also stops its routines when `stopRoutines`.
    static void Disable(Component& component, bool stopRoutines);
    /// After `root`'s active-in-hierarchy flag changed: updates the flags below it and runs the hooks.
    static void Activate(SceneObject& root);
    static void Deactivate(SceneObject& root);
    /// Recomputes the flag of `object` from its own and its parent's, and runs hooks if that changed it.
    static void RefreshActive(SceneObject& object);

    static void DestroyObject(SceneObject& object);
    static void DestroyComponent(Component& component);
    /// The object and every descendant, parents before children.
    static Pooled<Ref<SceneObject>> Subtree(SceneObject& root);
    static Pooled<Ref<Component>> ComponentsOf(const SceneObject& object);

    static void StartPending();
    static void QueueDestroy(Object& target);
    static void RunDestroyQueue();
    /// Frees the memory of what was destroyed (unless references remain elsewhere).
    static void FreeDestroyed();

    /// Something destroyed, kept until the frame's destruction step with what it is, so that freeing thousands
    /// of them asks no one for their type.
    struct Destroyed {
        enum class Kind : unsigned char { Object, Component, Transform };
        Ref<Engine::Object> target;
        Kind kind;
    };

    struct State {
        std::vector<Ref<Component>> pendingStart;
        std::vector<Ref<Object>> destroyQueue;
        std::vector<Destroyed> destroyed;
    };
    static State& state();
};

}  // namespace Engine
