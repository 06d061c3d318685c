#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "engine/math/vector3.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle {

/// Scripts' front to battle instances: making, pooling, hiding and destroying them, their world type, scale,
/// layer, effects and steering registration. An object without an entity does nothing unless a call says otherwise.
class BattleAssetHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleAssetHelper>& type);

    /// Where pooled instances wait.
    static inline Engine::Vector3 PoolStaticPosition{-10000, 10000, -10000};

    /// From the asset's baked pool when it has one, else a new copy; an entity on it is named and hidden.
    static Engine::Ref<Engine::SceneObject> InstantiateBattleUnit(Engine::SceneObject* asset);
    static void HideInstance(Engine::SceneObject* object);
    /// Hidden, then moved to `PoolStaticPosition`.
    static void InstanceIntoPool(Engine::SceneObject* object);
    /// Baked instances go back to their pool; anything else is destroyed. None: logged.
    static void DestroyInstance(Engine::SceneObject* object);
    static void SetEntityWorldType(Engine::SceneObject* object, bool is2DWorld);
    /// Divided by the parent's world scale (per axis, where that is not 0).
    static void SetInstanceScale(Engine::SceneObject* object, float x, float y, float z);
    static void SetEntitySkillDisplay(Engine::SceneObject* object, bool show);
    static void SetEntityLayer(Engine::SceneObject* object, std::int32_t layer);
    /// 0 pauses, anything else resumes.
    static void DoEntityTimeOperate(Engine::SceneObject* object, std::int32_t operate);
    static void DoEntityGlitter(Engine::SceneObject* object);
    static void DisplayFresnel(Engine::SceneObject* object, float r, float g, float b, float power, float scale);
    static void HideFresnel(Engine::SceneObject* object);
    static void SetSteeringBarrierMaxCount(std::int32_t maxCount);
    /// No entity: logged.
    static void EnableSteeringBehaviour(Engine::SceneObject* object, float mass);
    /// -1 without an entity.
    static std::int32_t GetEntityId(Engine::SceneObject* object);
    static void SetEntityName(Engine::SceneObject* object, const std::string& entityName);
};

}  // namespace JovScripts::Logic::Battle
