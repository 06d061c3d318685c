#pragma once

#include <cstdint>
#include <string>

#include "client/battle/move/bezier_curve_speed_rate.h"
#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle {

/// Scripts' front to placing and showing battle instances, riding, bones and line targets. Vectors cross as
/// separate numbers and come back as extra results.
class BattlePositionHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattlePositionHelper>& type);

    /// Places the instance (world or local values) and shows it. No entity: logged.
    static void SetInstancePosition(Engine::SceneObject* object, std::int32_t entityId, std::int32_t layer, float x,
                                    float y, float z, float fx, float fy, float fz, float sx, float sy, float sz,
                                    bool worldSpace);
    static void SetInstanceDirection(Engine::SceneObject* object, float fx, float fy, float fz);
    /// Places the instance (on `attachTarget` when given), makes it ride on `parent`'s entity and shows it.
    static void SetInstanceInfect(Engine::SceneObject* instance, std::int32_t entityId, std::int32_t layer,
                                  Engine::SceneObject* parent, Engine::SceneObject* attachTarget, float x, float y,
                                  float z, float fx, float fy, float fz, float sx, float sy, float sz, bool worldSpace);
    /// The host lets go and the instance is hidden.
    static void RemoveInstanceInfect(Engine::SceneObject* object);
    /// The bone with its world position and forward; none and zeros when missing.
    static Engine::SceneObject* GetInstanceBone(Engine::SceneObject* object, const std::string& boneName, float& x,
                                                float& y, float& z, float& fx, float& fy, float& fz);
    static void GetInstancePositionAndForward(Engine::SceneObject* object, float& x, float& y, float& z, float& fx,
                                              float& fy, float& fz, float& lx, float& ly, float& lz);
    static void GetInstancePositionAndDir(Engine::SceneObject* object, float& x, float& y, float& z, float& fx,
                                          float& fy, float& fz);
    static void GetInstanceCenter(Engine::SceneObject* object, float& x, float& y, float& z);
    static void SetInstanceToWorld(Engine::SceneObject* object);
    static void SetLineRendererTargetEntity(Engine::SceneObject* object, Engine::SceneObject* target);
    static void SetLineRendererTargetPosition(Engine::SceneObject* object, float x, float y, float z);
    static void ClearLineRendererTarget(Engine::SceneObject* object, bool isClear);
};

/// Scripts' front to the speed-rate curve flight of a battle entity.
class BattleBezierCurveHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleBezierCurveHelper>& type);

    static void SetBezierCurveSpeedRate(Engine::SceneObject* object, Engine::SceneObject* root, float offsetx,
                                        float offsety, float offsetz,
                                        Engine::Ref<Engine::List<Engine::Vector3>> bezierPoints,
                                        Engine::Ref<Engine::List<SpeedRateInfo>> speedRates, float chasingTime,
                                        bool changeRotation, bool isFollow, float infoOffsetx, float infoOffsety,
                                        float infoOffsetz, Engine::Delegate<void(Engine::SceneObject*)> callBack);
};

}  // namespace JovScripts::Logic::Battle
