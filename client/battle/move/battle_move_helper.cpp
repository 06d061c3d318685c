/*
 * Turns script calls on a scene object into changes to the battle entity it carries. Most calls
 * look the entity up, return quietly when there is none, and hand their arguments to its movement
 * part, its steering part or a move path object. Steering calls go through `SteeringEntity` and,
 * for a new order, `RegisterSteering`; path calls go through `PathOf`, which decides whether the
 * entity's current path is set up again or replaced. The curve tables, their end times and a few
 * limits are static, so they are shared by all entities. `StopMove` undoes these orders in a fixed
 * priority, one kind per call.
 */
#include "client/battle/move/battle_move_helper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/battle/entity/battle_entity.h"
#include "client/battle/move/move_path.h"
#include "client/battle/steer/steering_map_manager.h"
#include "engine/base/console.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Vector3;

namespace {
// Stands for an end time not stored yet; it is large enough that `std::min` in `InitMovePath`
// picks the first curve's real end.
constexpr float noMaxTime = 1e9f;

BattleEntity* EntityOf(Engine::SceneObject* object) { return BattleEntity::Of(object); }

/// The entity for a steering call; logs when there is none.
BattleEntity* SteeringEntity(Engine::SceneObject* object) {
    BattleEntity* entity = EntityOf(object);
    if (!entity)
        Engine::Console::LogError(
            fmt::format("【{}】尝试使用SteeringBehaviour来移动，但是没有在其上加入BattleEntity组件！",
                        object ? object->name() : "null"));
    // Still null after the log, so callers must test the result before using it.
    return entity;
}

// Switches an entity over to steering once. Later orders find the flag set and only change the
// target and the parameters, so an entity that is already steering can be redirected in mid-move
// without being added to the map manager again.
void RegisterSteering(BattleEntity& entity) {
    EntitySteering& steering = entity.steering();
    if (steering.EnableSteeringBehaviour) return;
    steering.EnableSteeringBehaviour = true;
    // A trigger collider and a kinematic body keep physics from pushing the entity about while
    // steering decides where it goes. Either component may be absent.
    if (auto* collider = entity.object()->GetComponent<Engine::Collider>()) collider->SetTrigger(true);
    // The engine's bodies do not interpolate, so kinematic is all there is to set.
    if (auto* body = entity.object()->GetComponent<Engine::Rigidbody>()) body->SetKinematic(true);
    SteeringBehaviour::SteeringMapManager::Instance().AddSteeringEntity(entity);
}

/// The entity's running path when it is of kind `P`, else a new one that replaces it. A finished path starts afresh:
/// a pooled object set up again would otherwise keep a path that neither moves nor ends.
template <class P>
P& PathOf(BattleEntity& entity) {
    // The cast gives null both for an entity without a path and for a path of another kind, so
    // both cases go on to make a new one.
    if (auto* path = dynamic_cast<P*>(entity.movePath())) {
        if (!path->Finished()) return *path;
        // Lets the finished path give back what it holds, such as pooled curve data, while the
        // entity still refers to it. The replacement below could drop the last reference.
        path->ReleasePath();
    }
    Engine::Ref<P> made(new P());
    entity.SetMovePath(made);
    // `made` ends with this call, so the reference is good only as long as the entity keeps the
    // path. Callers use it at once and do not store it.
    return *made;
}
}  // namespace

// Built on first use and then kept for the whole run, so callers may hold the reference; reloading
// empties the table but does not replace it.
BattleMoveHelper::CurveTable& BattleMoveHelper::PathsX() {
    static const Engine::Ref<CurveTable> table = Engine::MakeRef<CurveTable>();
    return *table;
}

BattleMoveHelper::CurveTable& BattleMoveHelper::PathsZ() {
    static const Engine::Ref<CurveTable> table = Engine::MakeRef<CurveTable>();
    return *table;
}

// Keyed like the two curve tables and cleared together with them, so an end time does not outlive
// its curves.
Engine::Dictionary<std::int32_t, float>& BattleMoveHelper::MaxTime() {
    static const Engine::Ref<Engine::Dictionary<std::int32_t, float>> table =
        Engine::MakeRef<Engine::Dictionary<std::int32_t, float>>();
    return *table;
}

// The flag is static on `BattleEntity`, so this switches every entity at once and takes no object.
void BattleMoveHelper::SetBattleEntityIsUseFixedUpdate(bool isUse) { BattleEntity::IsUseFixedUpdate = isUse; }

void BattleMoveHelper::MoveTo(Engine::SceneObject* go, float speed, Engine::SceneObject* target) {
    BattleEntity* entity = EntityOf(go);
    if (!entity || !target) return;
    // The position is read once, so a target that walks away later is not followed;
    // `SteeringMoveToTarget` is the call that keeps the target object itself. The height is
    // dropped.
    const Vector3 p = target->transform().position();
    entity->movement().MoveTo(speed, p.x, p.z);
}

void BattleMoveHelper::MoveToPos(Engine::SceneObject* go, float speed, float x, float z) {
    if (BattleEntity* entity = EntityOf(go)) entity->movement().MoveTo(speed, x, z);
}

void BattleMoveHelper::MoveToDirXZ(Engine::SceneObject* go, float speed, float x, float z, bool isForward) {
    if (BattleEntity* entity = EntityOf(go)) entity->movement().MoveToDirXZ(speed, x, z, isForward);
}

void BattleMoveHelper::MoveToDirXZFormPoint(Engine::SceneObject* go, float speed, float x, float z, bool isForward) {
    BattleEntity* entity = EntityOf(go);
    if (!entity) return;
    const Vector3 p = entity->position();
    // Entity minus point gives the direction away from the point: an entity at x 5, z 3 and a
    // point at x 2, z 1 give (3, 2). An entity exactly on the point yields a zero direction.
    entity->movement().MoveToDirXZ(speed, p.x - x, p.z - z, isForward);
}

void BattleMoveHelper::MoveToHeight(Engine::SceneObject* go, float maxHeight, float time) {
    if (BattleEntity* entity = EntityOf(go)) entity->movement().MoveToHeight(maxHeight, time);
}

void BattleMoveHelper::MoveToPosV3(Engine::SceneObject* go, float x, float y, float z, float duration) {
    if (BattleEntity* entity = EntityOf(go)) entity->movement().MoveToV3(x, y, z, duration);
}

// One limit for all steering entities, not a setting of a single one.
void BattleMoveHelper::SetSteeringMoveMinLimit(float limit) { EntitySteering::SteeringMoveMinLimit = limit; }

void BattleMoveHelper::SetSteeringMoveOverCallBack(Engine::SceneObject* go,
                                                   Engine::Delegate<void(std::int32_t)> callBack) {
    // Replaces any callback set before. It needs an entity but not running steering, so it can be
    // set ahead of the first steering order.
    if (BattleEntity* entity = SteeringEntity(go)) entity->steering().steeringMoveOverCallBack = std::move(callBack);
}

void BattleMoveHelper::SetIsLineMove(Engine::SceneObject* go, bool isLineMove) {
    if (BattleEntity* entity = SteeringEntity(go)) entity->steering().isLineMove = isLineMove;
}

void BattleMoveHelper::SteeringMoveToPos(Engine::SceneObject* go, float x, float z, float speed, float mass,
                                         float volumeRadius) {
    BattleEntity* entity = SteeringEntity(go);
    if (!entity) return;
    // Comes first so that the entity is in steering mode before its target and parameters are
    // filled in; for an entity already steering it does nothing.
    RegisterSteering(*entity);
    EntitySteering& steering = entity->steering();
    steering.SetSpeed(speed);
    steering.TargetType = ESteeringTarget::Position;
    steering.Mass = mass;
    steering.VolumeRadius = volumeRadius;
    // A bare point has no size of its own, so the entity's own radius serves as the target radius.
    // `SteeringMoveToTarget` is given a separate one.
    steering.TargetRadius = volumeRadius;
    // In a 2D world the second ground coordinate lies on Y: x 3 and z 4 become (3, 4, 0) there and
    // (3, 0, 4) otherwise.
    steering.TargetPosition = entity->is2DWorld ? Vector3{x, z, 0} : Vector3{x, 0, z};
}

void BattleMoveHelper::SteeringMoveToTarget(Engine::SceneObject* go, Engine::SceneObject* target, float targetVolume,
                                            float speed, float mass, float volumeRadius) {
    BattleEntity* entity = SteeringEntity(go);
    if (!entity) return;
    RegisterSteering(*entity);
    EntitySteering& steering = entity->steering();
    // Stores the object rather than its position, and the target type below tells steering to use
    // it instead of `TargetPosition`.
    steering.TargetObject = target;
    steering.TargetType = ESteeringTarget::SceneObject;
    steering.SetSpeed(speed);
    steering.Mass = mass;
    steering.VolumeRadius = volumeRadius;
    steering.TargetRadius = targetVolume;
}

void BattleMoveHelper::AddObstacles(float x, float z, float width, float length) {
    // Obstacles belong to the one shared map manager, so they concern all steering entities and
    // stay until `ClearObstacles`.
    SteeringBehaviour::SteeringMapManager::Instance().AddObstacles(x, z, width, length);
}

void BattleMoveHelper::ClearObstacles() { SteeringBehaviour::SteeringMapManager::Instance().ClearObstacles(); }

void BattleMoveHelper::MoveForward(Engine::SceneObject* object, float distance) {
    if (!object) return;
    Engine::Transform& t = object->transform();
    // Writes the transform directly, without an entity, a duration or a speed. A negative distance
    // moves the object backwards.
    t.SetPosition(t.position() + t.forward() * distance);
}

void BattleMoveHelper::MoveBySpeed(Engine::SceneObject* object, float speed) {
    if (BattleEntity* entity = EntityOf(object)) entity->movement().MoveBySpeed(speed);
}

void BattleMoveHelper::MoveByAcceleration(Engine::SceneObject* object, float initSpeed, float acceleration,
                                          float maxSpeed) {
    if (BattleEntity* entity = EntityOf(object))
        entity->movement().MoveByAcceleration(initSpeed, acceleration, maxSpeed);
}

void BattleMoveHelper::MoveByBezierPoints(Engine::SceneObject* object, float totalTime,
                                          Engine::Ref<Engine::List<Vector3>> points, float angle,
                                          Engine::SceneObject* bulletRoot) {
    if (BattleEntity* entity = EntityOf(object))
        entity->movement().MoveByBezierCurve(totalTime, std::move(points), angle, bulletRoot);
}

void BattleMoveHelper::SetMovePathCurveToTarget(Engine::SceneObject* self, float curveTime, Engine::SceneObject* target,
                                                float targetPosX, float targetPosY, float targetPosZ) {
    BattleEntity* entity = EntityOf(self);
    if (!entity) return;
    // The set-up runs on a re-used path as well as on a new one, so calling again during the
    // flight redirects it. The other path setters below work the same way.
    PathOf<CurveToTarget>(*entity).SetMoveTrackCurveToTarget(self, curveTime, target,
                                                             {targetPosX, targetPosY, targetPosZ});
}

// Loads one axis of one path: `xz` 0 fills the X table, any other value the Z table. A path
// therefore takes two calls, and its end time settles only after the second.
void BattleMoveHelper::InitMovePath(std::int32_t pathIndex, std::int32_t xz, Engine::Ref<Engine::List<float>> data) {
    // Index 0 for X marks the start of a full reload, so it has to be loaded before all others;
    // sent later, it would wipe the paths already loaded.
    if (pathIndex == 0 && xz == 0) {
        PathsX().Clear();
        PathsZ().Clear();
        MaxTime().Clear();
    }
    Engine::Ref<Engine::AnimationCurve> curve = Engine::MakeRef<Engine::AnimationCurve>();
    // Stays 0 for null or empty data, which gives the path an end time of 0.
    float last = 0;
    if (data) {
        const std::vector<float>& values = data->items;
        // Testing `i + 1` keeps the pair inside the list: of five numbers the pairs at 0 and 2 are
        // read and the fifth is left out. An empty list skips the loop.
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
            // A key without a real time has no place on the curve, so the whole pair is dropped.
            if (std::isnan(values[i])) continue;
            curve->AddKey(values[i], values[i + 1]);
            // Takes the largest time rather than the last one, so the end does not depend on the
            // order of the pairs.
            last = std::max(last, values[i]);
        }
    }
    const float* stored = MaxTime().map.Find(pathIndex);
    // Keeps the shorter of the two axes, so that neither curve is read past its end. An X curve
    // ending at 2 stores min(2, 1e9) = 2; a Z curve ending at 1.5 then lowers it to 1.5. The
    // stored value is read before `Set` changes the map.
    MaxTime().map.Set(pathIndex, std::min(last, stored ? *stored : noMaxTime));
    (xz != 0 ? PathsZ() : PathsX()).map.Set(pathIndex, std::move(curve));
}

void BattleMoveHelper::SetMovePath(Engine::SceneObject* object, std::int32_t pathIndex, float speed) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return;
    PathOf<CurvePath>(*entity).StartMovePath(object, pathIndex, speed);
}

void BattleMoveHelper::SetParabolaPath(Engine::SceneObject* object, float gravity, bool syncDir, float duration,
                                       Engine::SceneObject* target, float targetPosX, float targetPosY,
                                       float targetPosZ) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return;
    PathOf<ParabolaPath>(*entity).SetParabolaPath(object, gravity, syncDir, duration, target,
                                                  {targetPosX, targetPosY, targetPosZ});
}

void BattleMoveHelper::SetSimpleBezierPath(Engine::SceneObject* object, float targetPosX, float targetPosY,
                                           float targetPosZ, float offsetX, float offsetY, float ratioZ,
                                           std::int32_t count, float speed) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return;
    PathOf<SimpleBezierPath>(*entity).SetSimpleBezierPath(object, {targetPosX, targetPosY, targetPosZ}, offsetX,
                                                          offsetY, ratioZ, count, speed);
}

bool BattleMoveHelper::HasBezierCurvePathTemplate(std::int32_t nameHash) {
    return BezierCurvePath::HasTemplate(nameHash);
}

void BattleMoveHelper::SetBezierCurvePathTemplate(std::int32_t nameHash, Engine::Ref<BezierCurvePathData> data) {
    // Replacing a template does not disturb flights already under way, because each flies on its
    // own copy of the points.
    BezierCurvePath::SetTemplate(nameHash, std::move(data));
}

void BattleMoveHelper::ClearBezierCurvePathTemplate() { BezierCurvePath::ClearTemplate(); }

void BattleMoveHelper::SetBezierCurvePath(Engine::SceneObject* object, std::int32_t bezierCurveNameHash,
                                          float targetPosX, float targetPosY, float targetPosZ, float totalTime,
                                          float adjustScaleX, float adjustScaleY, float adjustScaleZ) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return;
    // The result is not passed on to scripts. With an unknown hash or a total time that is not
    // positive, the entity holds a path that stays still until it is set up again, replaced or
    // stopped.
    PathOf<BezierCurvePath>(*entity).SetPathInfo(object, bezierCurveNameHash, {targetPosX, targetPosY, targetPosZ},
                                                 totalTime, {adjustScaleX, adjustScaleY, adjustScaleZ});
}

void BattleMoveHelper::StopMove(Engine::SceneObject* go, bool withRemoveSteering, bool isClearHeight) {
    BattleEntity* entity = EntityOf(go);
    if (!entity) return;
    // Steering comes first and ends the call, so a move path or velocity move that is also present
    // stays as it is. `isClearHeight` has no effect on this branch.
    if (entity->steering().EnableSteeringBehaviour) {
        entity->steering().StopSteering(withRemoveSteering);
        return;
    }
    if (MovePathBase* path = entity->movePath()) {
        // The extra reference keeps the path alive once the entity lets go of it; without it
        // `ReleasePath` could run on a destroyed object. Detaching first means the entity does not
        // refer to a path whose data has been given back.
        const Engine::Ref<MovePathBase> keep(path);
        entity->SetMovePath(nullptr);
        keep->ReleasePath();
        return;
    }
    // A non-null point list is the sign that a Bezier-point flight is in progress.
    if (entity->movement().BezierCurvePoints()) {
        entity->movement().ClearBezierCurve();
        return;
    }
    entity->movement().Stop(isClearHeight);
}

void BattleMoveHelper::SetMoveSpeedScale(Engine::SceneObject* go, float moveSpeedScale) {
    if (BattleEntity* entity = EntityOf(go)) entity->movement().SetMoveSpeedScale(moveSpeedScale);
}

}  // namespace JovScripts::Logic::Battle
