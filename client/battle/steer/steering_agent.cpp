/*
 * Steers an entity one frame at a time towards a point or an object: a pull to the target plus
 * pushes from barriers becomes a velocity, the velocity a step, and the step is tested against the
 * block grid before the entity moves and faces the target. State lives in the entity's
 * `EntitySteering`, except `SteeringForce`, which is one static value shared by all entities.
 * `Seek` overwrites it, `Avoidance` adds to it and `ApplySteeringForce` reads it, so these must
 * run in that order for one entity before the next one starts.
 */
#include "client/battle/steer/steering_agent.h"

#include <cmath>

#include "client/battle/entity/battle_entity.h"
#include "client/battle/steer/steering_map_manager.h"
#include "engine/base/console.h"
#include "engine/math/quaternion.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle::SteeringBehaviour {
namespace {

using Engine::Vector3;

// Far beyond any battle field, and far inside the integer range, so that a wild coordinate never overflows.
constexpr float cellLimit = 1 << 29;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// `v` with its vertical part (y in 3D, z in 2D) removed.
Vector3 Flat(const BattleEntity& entity, Vector3 v) {
    (entity.is2DWorld ? v.z : v.y) = 0;
    return v;
}

bool Seeks(ESteeringTarget type) { return type == ESteeringTarget::Position || type == ESteeringTarget::SceneObject; }

/// The target point, or false when the target object is gone or inactive.
bool Seek(BattleEntity& entity, Vector3& target) {
    EntitySteering& s = entity.steering();
    const Vector3 position = entity.position();
    switch (s.TargetType) {
        case ESteeringTarget::Position:
            target = s.TargetPosition;
            break;
        case ESteeringTarget::SceneObject: {
            Engine::SceneObject* object = s.TargetObject.get();
            if (!object || !object->activeInHierarchy()) return false;
            target = object->transform().position();
            break;
        }
        default:
            // Without a target there is no pull, and the agent drifts on with its velocity,
            // changed only by barriers.
            EntitySteering::SteeringForce = Vector3();
            target = position;
            return true;
    }
    // Not normalised: the pull grows with distance, and the speed cap limits its effect later.
    EntitySteering::SteeringForce = Flat(entity, target - position);
    return true;
}

void Avoidance(BattleEntity& entity, float deltaTime, std::span<BattleEntity* const> barriers) {
    EntitySteering& s = entity.steering();
    Vector3& force = EntitySteering::SteeringForce;
    // Taken once, before the loop changes `force`, so each barrier is judged against the same
    // predicted place.
    const Vector3 predicted = entity.position() + force.normalized() * (s.Speed() * deltaTime);
    for (BattleEntity* other : barriers) {
        if (!other || other == &entity) continue;
        const Vector3 v = Flat(entity, predicted - other->position());
        const float reach = other->steering().VolumeRadius + s.VolumeRadius;
        const float length = v.magnitude();
        // The push fades linearly to nothing at the edge: a barrier of mass 10 with a reach of 2
        // at distance 0.5 gives 7.5. Being inside also means `reach` is above zero, so the
        // division holds.
        if (length < reach) force = force + v.normalized() * (other->steering().Mass * (1 - length / reach));
    }
}

void ApplySteeringForce(BattleEntity& entity) {
    EntitySteering& s = entity.steering();
    // A zero mass gives no finite change: the agent keeps the velocity it had.
    const Vector3 velocity = s.currentVelocity + EntitySteering::SteeringForce / s.Mass;
    if (Finite(velocity)) s.currentVelocity = velocity;
    const float cap = s.Speed();
    // Keeps the direction: (6, 0, 8) under a cap of 5 becomes (3, 0, 4).
    if (s.currentVelocity.sqrMagnitude() > cap * cap) s.currentVelocity = s.currentVelocity.normalized() * cap;
}

Vector3 Arrival(BattleEntity& entity, const Vector3& target, float deltaTime, bool& isArrival) {
    EntitySteering& s = entity.steering();
    isArrival = false;
    Vector3 step = s.currentVelocity * deltaTime;
    if (!Seeks(s.TargetType)) return step;
    const Vector3 o = Flat(entity, entity.position() + step - target);
    const float reach = s.VolumeRadius + s.TargetRadius;
    const float length = o.magnitude();
    if (length < reach) {
        isArrival = true;
        // Backs the last step off from the target: at distance 1.5 with a reach of 2, by 0.25
        // units.
        step = step + o.normalized() * (1 - length / reach);
    }
    return step;
}

void Move(BattleEntity& entity, const Vector3& step) {
    if (!Finite(step)) return;
    const bool flat2D = entity.is2DWorld;
    const float sx = step.x;
    const float sg = flat2D ? step.y : step.z;
    const Vector3 p = entity.position();
    const float x = p.x, g = flat2D ? p.y : p.z;
    const SteeringMapManager& grid = SteeringMapManager::Instance();
    Vector3 move;
    // Tries the full step, then the second ground axis alone, then X alone, so an agent slides
    // along a blocked cell; if none is free it stays.
    if (grid.IsBlockValid(x + sx, g + sg)) {
        move = step;
    } else if (grid.IsBlockValid(x, g + sg)) {
        (flat2D ? move.y : move.z) = sg;
    } else if (grid.IsBlockValid(x + sx, g)) {
        move.x = sx;
    } else {
        return;
    }
    entity.SetPosition(p + move);
}

void Face(BattleEntity& entity, const Vector3& target) {
    const Vector3 toward = target - entity.position();
    if (entity.is2DWorld)
        entity.transform()->SetRotation(Engine::Quaternion::LookRotation(toward, Vector3(0, 0, -1)));
    else
        entity.SetForward(Flat(entity, toward));  // A zero vector leaves the facing.
}

}  // namespace

std::int32_t SteeringConst::Cell(float coordinate) {
    // Floor, not truncation, keeps cells even across zero: a coordinate half a block below zero
    // gives cell -1 and not 0.
    const float cell = std::floor(coordinate * (1.0f / blockSize));
    if (!(cell > -cellLimit)) return std::int32_t(-cellLimit);  // Also NaN.
    if (cell > cellLimit) return std::int32_t(cellLimit);
    return std::int32_t(cell);
}

void SteeringAgent::Cell(const BattleEntity& entity, std::int32_t& x, std::int32_t& y) {
    const Vector3 p = entity.position();
    x = SteeringConst::Cell(p.x);
    y = SteeringConst::Cell(entity.is2DWorld ? p.y : p.z);
}

void SteeringAgent::GetSteeringBlock(BattleEntity& entity, std::int32_t& x, std::int32_t& y, bool isSet) {
    EntitySteering& s = entity.steering();
    // Without `isSet` the stored cell is returned, which may lag behind the entity's position.
    if (isSet) Cell(entity, s.SteeringBlock_X, s.SteeringBlock_y);
    x = s.SteeringBlock_X;
    y = s.SteeringBlock_y;
}

void SteeringAgent::UpdateSteeringAgent(BattleEntity& entity, float deltaTime,
                                        std::span<BattleEntity* const> barriers) {
    EntitySteering& s = entity.steering();
    if (!s.IsSteeringMoving()) return;
    Vector3 target;
    if (!Seek(entity, target)) {
        ArrivalTarget(entity);  // The target object is gone.
        return;
    }
    Avoidance(entity, deltaTime, barriers);
    ApplySteeringForce(entity);
    bool arrived = false;
    Vector3 step = Arrival(entity, target, deltaTime, arrived);
    // Cut after `Arrival`, which has judged the full step including X.
    if (s.isLineMove) step.x = 0;
    // Compared with a squared length. A smaller step skips moving and turning, but can still
    // arrive.
    if (step.sqrMagnitude() >= EntitySteering::SteeringMoveMinLimit) {
        Move(entity, step);
        if (Seeks(s.TargetType)) Face(entity, target);
    }
    // Last, because the callback inside may destroy the entity.
    if (arrived) ArrivalTarget(entity);
}

void SteeringAgent::ArrivalTarget(BattleEntity& entity) {
    EntitySteering& s = entity.steering();
    // Cleared before the callback, so a new move it starts is not stopped again.
    s.currentVelocity = Vector3();
    s.SetSpeed(0);
    if (!s.steeringMoveOverCallBack) return;
    // The callback may destroy the entity: nothing of it is touched afterwards.
    const Engine::Delegate<void(std::int32_t)> callback = s.steeringMoveOverCallBack;
    const std::int32_t id = entity.EntityId();
    Engine::Guarded([&] { callback(id); });
}

}  // namespace JovScripts::Logic::Battle::SteeringBehaviour
