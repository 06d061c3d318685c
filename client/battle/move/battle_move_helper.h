#pragma once

#include <cstdint>

#include "client/battle/move/bezier_curve_path.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle {

/// Scripts' front to every move of a battle entity: velocity moves and the hop, the Bezier-point flight, steering,
/// the move paths and the template paths. The first argument is the scene object scripts hold; an object without
/// an entity does nothing (the steering calls log it).
class BattleMoveHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleMoveHelper>& type);

    using CurveTable = Engine::Dictionary<std::int32_t, Engine::Ref<Engine::AnimationCurve>>;
    /// World X and Z by table time, per path index; scripts fill them through `InitMovePath`.
    static CurveTable& PathsX();
    static CurveTable& PathsZ();
    /// The end time of each path: the shorter of its two curves.
    static Engine::Dictionary<std::int32_t, float>& MaxTime();
    /// Called with the entity id when a move path finishes; may be empty.
    static inline Engine::Delegate<void(std::int32_t)> OnMovePathEnd;

    static void SetBattleEntityIsUseFixedUpdate(bool isUse);
    static void MoveTo(Engine::SceneObject* go, float speed, Engine::SceneObject* target);
    static void MoveToPos(Engine::SceneObject* go, float speed, float x, float z);
    static void MoveToDirXZ(Engine::SceneObject* go, float speed, float x, float z, bool isForward);
    /// Along the direction away from the point.
    static void MoveToDirXZFormPoint(Engine::SceneObject* go, float speed, float x, float z, bool isForward);
    static void MoveToHeight(Engine::SceneObject* go, float maxHeight, float time);
    static void MoveToPosV3(Engine::SceneObject* go, float x, float y, float z, float duration);

    // Steering.
    static void SetSteeringMoveMinLimit(float limit);
    static void SetSteeringMoveOverCallBack(Engine::SceneObject* go, Engine::Delegate<void(std::int32_t)> callBack);
    static void SetIsLineMove(Engine::SceneObject* go, bool isLineMove);
    static void SteeringMoveToPos(Engine::SceneObject* go, float x, float z, float speed, float mass,
                                  float volumeRadius);
    static void SteeringMoveToTarget(Engine::SceneObject* go, Engine::SceneObject* target, float targetVolume,
                                     float speed, float mass, float volumeRadius);
    static void AddObstacles(float x, float z, float width, float length);
    static void ClearObstacles();

    /// Moves any object at once along its forward axis.
    static void MoveForward(Engine::SceneObject* object, float distance);
    static void MoveBySpeed(Engine::SceneObject* object, float speed);
    static void MoveByAcceleration(Engine::SceneObject* object, float initSpeed, float acceleration, float maxSpeed);
    static void MoveByBezierPoints(Engine::SceneObject* object, float totalTime,
                                   Engine::Ref<Engine::List<Engine::Vector3>> points, float angle,
                                   Engine::SceneObject* bulletRoot);

    // Move paths; a running path of the kind the entity already holds is re-used, a finished one starts afresh.
    static void SetMovePathCurveToTarget(Engine::SceneObject* self, float curveTime, Engine::SceneObject* target,
                                         float targetPosX, float targetPosY, float targetPosZ);
    /// Loading index 0 for X first empties every table. Pairs of (time, value); an odd last number is ignored.
    static void InitMovePath(std::int32_t pathIndex, std::int32_t xz, Engine::Ref<Engine::List<float>> data);
    static void SetMovePath(Engine::SceneObject* object, std::int32_t pathIndex, float speed);
    static void SetParabolaPath(Engine::SceneObject* object, float gravity, bool syncDir, float duration,
                                Engine::SceneObject* target, float targetPosX, float targetPosY, float targetPosZ);
    static void SetSimpleBezierPath(Engine::SceneObject* object, float targetPosX, float targetPosY, float targetPosZ,
                                    float offsetX, float offsetY, float ratioZ, std::int32_t count, float speed);
    static bool HasBezierCurvePathTemplate(std::int32_t nameHash);
    static void SetBezierCurvePathTemplate(std::int32_t nameHash, Engine::Ref<BezierCurvePathData> data);
    static void ClearBezierCurvePathTemplate();
    static void SetBezierCurvePath(Engine::SceneObject* object, std::int32_t bezierCurveNameHash, float targetPosX,
                                   float targetPosY, float targetPosZ, float totalTime, float adjustScaleX,
                                   float adjustScaleY, float adjustScaleZ);

    /// Stops the first that applies: steering (with `withRemoveSteering` also off the grid), the move path, the
    /// Bezier-point flight, the velocity move (with `isClearHeight` also the hop).
    static void StopMove(Engine::SceneObject* go, bool withRemoveSteering, bool isClearHeight);
    static void SetMoveSpeedScale(Engine::SceneObject* go, float moveSpeedScale);
};

}  // namespace JovScripts::Logic::Battle
