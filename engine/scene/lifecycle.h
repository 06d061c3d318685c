#pragma once
// The engine's side of object and component lifetimes, shared by the scene module's sources.

#include <vector>

#include "engine/base/object.h"

namespace Engine {

class Component;
class SceneObject;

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
    static std::vector<Ref<SceneObject>> Subtree(SceneObject& root);

    static void StartPending();
    static void QueueDestroy(Object& target);
    static void RunDestroyQueue();
    /// Frees the memory of what was destroyed (unless references remain elsewhere).
    static void FreeDestroyed();

    struct State {
        std::vector<Ref<Component>> pendingStart;
        std::vector<Ref<Object>> destroyQueue;
        std::vector<Ref<Object>> destroyed;  // Kept until the frame's destruction step.
    };
    static State& state();
};

}  // namespace Engine
