/*
 * Implements four ways of steering an object step by step: along curve tables, by turning towards
 * a target, on a gravity arc and along a sampled Bezier curve. A set-up method stores the object
 * and prepares the path, then UpdatePath is called with each time step and returns true, also
 * setting `_finished`, once the path has ended. Objects and targets are held through handles and
 * looked up again at each use, since they can vanish during a flight. The two kinds that aim at a
 * moving target refresh its position as they go.
 */
#include "client/battle/move/move_path.h"

#include <cmath>

#include "client/battle/entity/battle_entity.h"
#include "client/battle/move/battle_move_helper.h"
#include "client/util/calc/caculation_util.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Vector3;

namespace {
// CurveToTarget counts as arrived when closer than this, in world units.
constexpr float arrivedDistance = 0.1f;

// A zero vector has no direction to look in, so the rotation is kept.
void SetForward(Engine::Transform& t, const Vector3& forward) {
    if (forward.sqrMagnitude() > 0) t.SetRotation(Engine::Quaternion::LookRotation(forward));
}
}  // namespace

// Curve tables.

void CurvePath::StartMovePath(Engine::SceneObject* object, std::int32_t index, float pathSpeed) {
    // An index without an end time leaves the path untouched. Otherwise the closing UpdatePath(0)
    // places the object at once, without advancing the clock.
    if (!BattleMoveHelper::MaxTime().map.Find(index)) return;
    _self = object;
    speed = pathSpeed;
    pathIndex = index;
    UpdatePath(0);
}

// The speed scales the clock: at speed 2 a step of 0.1 moves 0.2 along the curves. The end is
// tested before the object is looked up, so the path can finish without it, and the finishing step
// does not move the object.
bool CurvePath::UpdatePath(float deltaTime) {
    passedTime += speed * deltaTime;
    if (pathIndex < 0) return false;
    const float* maxTime = BattleMoveHelper::MaxTime().map.Find(pathIndex);
    if (!maxTime) return false;  // The tables were emptied under the path: it waits.
    if (passedTime > *maxTime) {
        _finished = true;
        return true;
    }
    Engine::SceneObject* self = _self.get();
    if (!self) return false;
    const auto* x = BattleMoveHelper::PathsX().map.Find(pathIndex);
    const auto* z = BattleMoveHelper::PathsZ().map.Find(pathIndex);
    if (!x || !z || !*x || !*z) return false;
    // The curves give absolute x and z; the height is set to 0.
    self->transform().SetPosition({(*x)->Evaluate(passedTime), 0, (*z)->Evaluate(passedTime)});
    return false;
}

// Turning towards a target.

void CurveToTarget::SetMoveTrackCurveToTarget(Engine::SceneObject* object, float time, Engine::SceneObject* target,
                                              const Vector3& position) {
    _self = object;
    _target = target;
    curveTime = time;
    if (target) {
        _targetEntity = BattleEntity::Of(target);
    } else {
        _targetEntity = nullptr;
        targetPos = position;
    }
    passedTime = 0;
    Refresh();
}

// Once the target's entity stops showing, its position is read a last time and both handles are
// dropped, so the object keeps heading for that fixed point.
void CurveToTarget::Refresh() {
    BattleEntity* entity = _targetEntity.get();
    if (entity && !entity->bShowing()) {
        if (Engine::SceneObject* target = _target.get()) targetPos = target->transform().position();
        _target = nullptr;
        _targetEntity = nullptr;
        return;
    }
    if (Engine::SceneObject* target = _target.get()) targetPos = target->transform().position();
}

bool CurveToTarget::UpdatePath(float deltaTime) {
    Engine::SceneObject* self = _self.get();
    if (!self) return false;
    Refresh();
    passedTime += deltaTime;
    // The share of the turn grows with time: with a `curveTime` of 2, after 0.5 seconds the
    // forward direction moves a quarter of the way to the target's. From `curveTime` on the object
    // faces the target directly. This path only turns the object, and it ends by distance, not by
    // time.
    const float t = curveTime > 0 ? Engine::Mathf::Clamp01(passedTime / curveTime) : 1.0f;
    Engine::Transform& transform = self->transform();
    const Vector3 d = Vector3::Normalize(targetPos - transform.position());
    const Vector3 f = transform.forward();
    SetForward(transform, f + (d - f) * t);
    if ((transform.position() - targetPos).magnitude() < arrivedDistance) {
        _finished = true;
        return true;
    }
    return false;
}

// Gravity arc.

void ParabolaPath::SetParabolaPath(Engine::SceneObject* me, float gravity, bool syncDir, float duration,
                                   Engine::SceneObject* target, const Vector3& targetPos) {
    _me = me;
    _target = target;
    // A re-used arc forgets the target of its last flight.
    _targetEntity = BattleEntity::Of(target);
    if (!target) _endPos = targetPos;
    _duration = duration;
    _startPos = me ? me->transform().position() : Vector3::zero;
    _syncDir = syncDir;
    _gravity = gravity;
    // Needs the start position and duration set above, and supplies the end position for the
    // vertical speed below.
    Refresh();
    _passedTime = 0;
    // Solves rise = speed * duration - gravity * duration² / 2 for the speed. With gravity 10,
    // duration 2 and a rise of 4 it is 2 + 10 = 12, and the height at second 2 is 24 - 20 = 4.
    _startSpeedY = duration > 0 ? (_endPos.y - _startPos.y) / duration + 0.5f * gravity * duration : 0;
    Place();
}

// Recomputes the horizontal speed from the start, not from the current place, so that the object
// is above or below the target's latest position when the duration is up. The vertical speed stays
// as set up.
void ParabolaPath::Refresh() {
    if (BattleEntity* entity = _targetEntity.get(); entity && !entity->bShowing()) {
        _endPos = entity->position();
        _target = nullptr;
        _targetEntity = nullptr;
    }
    if (Engine::SceneObject* target = _target.get()) _endPos = target->transform().position();
    const float dy = _endPos.y - _startPos.y;
    // With no duration the arc has no horizontal speed: the object keeps its place.
    _horizontalSpeed = _duration > 0 ? (_endPos - _startPos - Vector3::up * dy) / _duration : Vector3::zero;
}

void ParabolaPath::Place() {
    Engine::SceneObject* me = _me.get();
    if (!me) return;
    if (_target || _targetEntity) Refresh();
    // The position follows from the elapsed time alone, so the size of the steps does not change
    // the arc towards a fixed end.
    const float t = _passedTime;
    const float h = _startSpeedY * t - 0.5f * _gravity * t * t;
    Engine::Transform& transform = me->transform();
    transform.SetPosition(_startPos + _horizontalSpeed * t + Vector3::up * h);
    if (_syncDir)
        SetForward(transform, Vector3::Normalize(_horizontalSpeed + Vector3::up * (_startSpeedY - _gravity * t)));
}

bool ParabolaPath::UpdatePath(float deltaTime) {
    _passedTime += deltaTime;
    Place();
    if (_duration <= _passedTime) {
        _finished = true;
        return true;
    }
    return false;
}

// Sampled quadratic Bezier.

void SimpleBezierPath::SetSimpleBezierPath(Engine::SceneObject* object, const Vector3& target, float offsetX,
                                           float offsetY, float ratioZ, std::int32_t count, float pathSpeed) {
    _self = object;
    _speed = pathSpeed;
    const Vector3 start = object ? object->transform().position() : Vector3::zero;
    GameTools::Utils::CaculationUtil::GenerateBeizerForPath(_pathPos, start, target, offsetX, offsetY, ratioZ, count);
    UpdateParam(0);
}

// Moves on to the segment that starts at `index` and snaps the object to its start. Past the last
// segment it returns false with `_toIndex` out of range, which UpdatePath reads as the end, and
// `_toPosTemp` still holds the last point reached.
bool SimpleBezierPath::UpdateParam(std::int32_t index) {
    _fromIndex = index;
    _toIndex = index + 1;
    if (_toIndex >= std::int32_t(_pathPos.size())) return false;
    _fromPosTemp = _pathPos[std::size_t(_fromIndex)];
    _toPosTemp = _pathPos[std::size_t(_toIndex)];
    const Vector3 offset = _toPosTemp - _fromPosTemp;
    _tempMagnitude = offset.magnitude();
    _tempNormalized = Vector3::Normalize(offset);
    if (Engine::SceneObject* self = _self.get()) {
        SetForward(self->transform(), _tempNormalized);
        self->transform().SetPosition(_fromPosTemp);
    }
    return true;
}

void SimpleBezierPath::UpdatePos(float distance) {
    // A loop rather than the recursion of one segment per call: a long step crosses many short segments.
    for (;;) {
        Engine::SceneObject* self = _self.get();
        if (distance <= _tempMagnitude && self)
            self->transform().SetPosition(self->transform().position() + _tempNormalized * distance);
        // `_tempMagnitude` is the length left in this segment. With 1 left, a step of 2.5 gives
        // -1.5, so 1.5 carries over into the next segment.
        _tempMagnitude -= distance;
        if (_tempMagnitude >= 0) return;
        const float left = -_tempMagnitude;
        if (!UpdateParam(_fromIndex + 1)) {
            if (self) self->transform().SetPosition(_toPosTemp);
            return;
        }
        distance = left;
    }
}

bool SimpleBezierPath::UpdatePath(float deltaTime) {
    // Skipped when there is no segment to walk, as with fewer than two samples; the second test
    // then sees an end that this very step has reached.
    if (_toIndex < std::int32_t(_pathPos.size())) UpdatePos(_speed * deltaTime);
    if (_toIndex >= std::int32_t(_pathPos.size())) {
        _finished = true;
        return true;
    }
    return false;
}

}  // namespace JovScripts::Logic::Battle
