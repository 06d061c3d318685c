#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"

namespace Engine {
class Animation;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace JovScripts::Logic {

/// Placement of scene objects for the battle scripts, with plain numbers instead of vectors. Angles are Euler degrees.
/// A missing object makes every member do nothing (and return none or zeros).
class SceneObjectHelper final {
public:
    static void Reflect(Engine::TypeBuilder<SceneObjectHelper>& type);

    static Engine::Ref<Engine::SceneObject> Instantiate(Engine::SceneObject* object);
    /// Keeps the world pose; a missing parent makes the object a root.
    static void SetParent(Engine::SceneObject* object, Engine::SceneObject* parent);
    /// The object and every descendant, depth first in child order.
    static void SetLayer(Engine::SceneObject* object, int layer);
    static void SetActive(Engine::SceneObject* object, bool active);
    /// Both set the local scale to (s, s, s).
    static void SetScale(Engine::SceneObject* object, float scale);
    static void SetLocalScale(Engine::SceneObject* object, float scale);
    static void SetPosition(Engine::SceneObject* object, float x, float y, float z);
    static void SetLocalPosition(Engine::SceneObject* object, float x, float y, float z);
    static void SetEulerAngles(Engine::SceneObject* object, float x, float y, float z);
    static void SetLocalEulerAngles(Engine::SceneObject* object, float x, float y, float z);
    static void GetPosition(Engine::SceneObject* object, float& x, float& y, float& z);
    static void Destroy(Engine::SceneObject* object);
    /// Parents under `parent` when given (keeping the world pose), then places the object in world or local space.
    /// In world space the scale is divided by the parent's world scale, per axis, except where that is 0. A layer
    /// of 0 or more is set on the whole hierarchy.
    static void SetTransform(Engine::SceneObject* object, Engine::SceneObject* parent, float px, float py, float pz,
                             float rx, float ry, float rz, float sx, float sy, float sz, bool worldSpace, int layer);
};

/// Stops and restarts one state of a legacy animation.
class AnimationHelper final {
public:
    static void Reflect(Engine::TypeBuilder<AnimationHelper>& type);

    /// The named state's speed becomes 0; an unknown name does nothing.
    static void Pause(Engine::Animation* animation, const std::string& animationName);
    /// The named state's speed becomes 1, whatever it was before the pause.
    static void Resume(Engine::Animation* animation, const std::string& animationName);
};

/// The process-wide battle pause and freeze flags that the battle camera obeys. Native code only; scripts do not
/// see it.
class BattleStatus final {
public:
    static inline bool Pause = false;
    static inline bool Freeze = false;

    static void Init() { Pause = Freeze = false; }
    static void SetPause() { Pause = true; }
    static void SetResume() { Pause = false; }
    static void SetFreeze() { Freeze = true; }
    static void SetMelt() { Freeze = false; }
};

/// A process-wide counter of ids.
class UniqueID final {
public:
    static void Reflect(Engine::TypeBuilder<UniqueID>& type);

    static inline std::int32_t id = 0;

    /// The next id; the first after start or `Reset` is 1. Wraps past the largest int32.
    static std::int32_t Next();
    static void Reset() { id = 0; }
};

}  // namespace JovScripts::Logic
