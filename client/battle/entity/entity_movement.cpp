/*
 * Turns movement orders into per-frame changes of the entity's transform and animator. Orders
 * store what to do, as a velocity, an acceleration, parabola factors, control points or blend
 * targets, and the Step methods consume it with the frame's time. The direct moves share
 * moveVelocity, while the height hop runs on its own timer beside them. A Bezier flight instead
 * reparents the entity under a helper object and places it in that object's local space. Blend
 * motion smooths speeds towards their targets and hands them to the animator, then divides weight
 * between its attack and hit layers.
 */
#include "client/battle/entity/entity_movement.h"

#include <algorithm>
#include <cmath>

#include "client/battle/entity/battle_entity.h"
#include "engine/animation/animator.h"
#include "engine/base/error.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
constexpr float tolerance = 1e-5f;          // An acceleration at most this counts as none.
constexpr float lerpStopThreshold = 0.01f;  // Smoothing stops this close to its target.
// The open end of the two half-range clamps that split the Z speed into forward and backward
// parts.
constexpr float clampLimit = 10000;
// The up vector for facings in the X/Y plane of a 2D world, where height runs along Z.
const Vector3 up2D{0, 0, -1};

// Keeps its capacity between curve evaluations so that flights need not allocate every frame. All
// callers share the one list, so its contents last only until the next evaluation.
std::vector<Vector3>& scratchPoints() {
    static std::vector<Vector3> points;
    return points;
}
}  // namespace

BlendMotionAnimatorLayer::BlendMotionAnimatorLayer(const std::vector<std::int32_t>& layers) {
    auto at = [&](std::size_t i) { return i < layers.size() ? layers[i] : 0; };
    MoveLayer = at(0);
    StandyAttackLayer = at(1);
    RunningAttackLayer = at(2);
    BeHitLayer = at(3);
}

Engine::Rigidbody* EntityMovement::rigidbody() const { return _rigidbody.get(); }

void EntityMovement::Init() {
    moveVelocity = Vector3::zero;
    acceleration = 0;
    _rigidbody = _entity.object()->GetComponent<Engine::Rigidbody>();
}

// Normalizing makes the pace independent of distance: a target 3 along X and 4 along Z at speed 10
// gives the velocity (6, 0, 8). In a 2D world targetZ is compared with the entity's Y.
void EntityMovement::MoveTo(float moveSpeed, float targetX, float targetZ) {
    const Vector3 p = _entity.position();
    const Vector3 d =
        _entity.is2DWorld ? Vector3{targetX - p.x, targetZ - p.y, 0} : Vector3{targetX - p.x, 0, targetZ - p.z};
    moveVelocity = Vector3::Normalize(d) * moveSpeed;
    _entity.FaceAlong(d);
}

void EntityMovement::MoveToV3(float targetX, float targetY, float targetZ, float duration) {
    if (!(duration > 0)) return;
    const Vector3 d = Vector3{targetX, targetY, targetZ} - _entity.position();
    // The pace follows from the distance, so 10 units in 2 seconds gives 5 units per second. The
    // arrival time holds for a move speed scale of 1, because StepDirectMove multiplies by that
    // scale.
    moveVelocity = d / duration;
    _entity.FaceAlong(d);
}

void EntityMovement::MoveToDirXZ(float moveSpeed, float dirX, float dirZ, bool isForward) {
    const float length = std::sqrt(dirX * dirX + dirZ * dirZ);
    // A direction too short to normalize becomes zero, which gives a zero velocity instead of a
    // division by nearly nothing.
    const float u = length > tolerance ? dirX / length : 0, v = length > tolerance ? dirZ / length : 0;
    // The sign turns only the facing, not the velocity: with isForward false the entity travels
    // along the direction while looking the opposite way.
    const float sign = isForward ? 1.0f : -1.0f;
    if (_entity.is2DWorld) {
        moveVelocity = {u * moveSpeed, v * moveSpeed, 0};
        _entity.transform()->SetRotation(Quaternion::LookRotation(Vector3{u, v, 0} * sign, up2D));
    } else {
        moveVelocity = {u * moveSpeed, 0, v * moveSpeed};
        _entity.SetForward(Vector3{u, 0, v} * sign);
    }
}

void EntityMovement::MoveBySpeed(float moveSpeed) {
    // With no acceleration StepDirectMove leaves moveVelocity alone, so the heading is fixed here
    // and later turns do not bend the path.
    acceleration = 0;
    speed = speedLimit = moveSpeed;
    moveVelocity = _entity.forward() * moveSpeed;
}

// The limit is a ceiling for a positive acceleration and a floor for a negative one. Starting at
// 10 with acceleration -4 and limit 2, the entity slows for two seconds and then holds 2.
void EntityMovement::MoveByAcceleration(float initSpeed, float accel, float limit) {
    speed = initSpeed;
    acceleration = accel;
    speedLimit = limit;
    moveVelocity = _entity.forward() * initSpeed;
}

void EntityMovement::Stop(bool isClearHeight) {
    speed = acceleration = speedLimit = 0;
    moveVelocity = Vector3::zero;
    if (isClearHeight) StopHeight();
}

void EntityMovement::MoveToHeight(float maxHeight, float duration) {
    if (!(duration > 0)) return;
    moveHeightTime = duration;
    moveHeight = maxHeight;
    moveHeightCurTime = 0;
    // These are the factors of height = b*t - a*t*t, which is zero at both ends and peaks halfway.
    // A height of 2 over 1 second gives a = b = 8, so the height is 4 - 2 = 2 at 0.5 seconds and 8
    // - 8 = 0 at 1 second.
    _moveHeight_a = 4 * maxHeight / (duration * duration);
    _moveHeight_b = 4 * maxHeight / duration;
}

void EntityMovement::StopHeight() {
    // A zero moveHeightTime is what switches the hop off in StepDirectMove; otherwise the next
    // step would overwrite the height set to zero below.
    moveHeightTime = moveHeight = moveHeightCurTime = 0;
    Vector3 p = _entity.position();
    (_entity.is2DWorld ? p.z : p.y) = 0;
    _entity.SetPosition(p);
}

void EntityMovement::StepDirectMove(float dt) {
    if (std::fabs(acceleration) > tolerance) {
        speed += acceleration * dt;
        // The clamp lands exactly on the limit, which is why the equality test below can end the
        // acceleration. From speed 3 with acceleration 4 and a step of 0.5 seconds, 5 is cut to a
        // limit of 4.
        speed = acceleration > 0 ? std::min(speed, speedLimit) : std::max(speed, speedLimit);
        // The facing is read again on each accelerating step, so a turn bends the path until the
        // limit is reached.
        moveVelocity = _entity.forward() * speed;
        if (speed == speedLimit) acceleration = 0;
    }
    if (moveVelocity.x != 0 || moveVelocity.y != 0 || moveVelocity.z != 0) {
        Engine::Transform& t = *_entity.transform();
        // A root's world position is its local one: no need to work out its matrix.
        const Vector3 step = moveVelocity * (dt * _moveSpeedScale);
        // The velocity is in world space, so an entity with a parent has to be moved through its
        // world position.
        if (t.parent())
            t.SetPosition(t.position() + step);
        else
            t.SetLocalPosition(t.localPosition() + step);
    }
    // This runs after the ground step and sets the height outright instead of adding to it. The
    // time is read before it advances, so the first step of a hop writes height 0. The move speed
    // scale does not affect the hop.
    if (moveHeightTime > 0) {
        const float time = moveHeightCurTime;
        Engine::Transform& t = *_entity.transform();
        Vector3 local = t.localPosition();
        (_entity.is2DWorld ? local.z : local.y) = time * _moveHeight_b - time * time * _moveHeight_a;
        t.SetLocalPosition(local);
        moveHeightCurTime += dt;
    }
}

void EntityMovement::MoveByBezierCurve(float totalTime, Engine::Ref<Engine::List<Vector3>> points, float angle,
                                       Engine::SceneObject* bulletRoot) {
    // Checked before anything changes, so a refused flight leaves the entity's parent and any
    // earlier curve as they were.
    if (!points || points->size() == 0) throw Engine::Error("a Bezier flight needs at least one point");
    Engine::Transform& self = *_entity.transform();
    // The frame object is created once and reused by later flights; bulletRoot therefore matters
    // only when the frame is created.
    if (!_bezierRoot) {
        Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Create("BezierRoot", _entity.object()->scene());
        if (bulletRoot) root->transform().SetParent(&bulletRoot->transform(), false);
        _bezierRoot = root.get();
    }
    Engine::Transform& root = _bezierRoot->transform();
    root.SetPositionAndRotation(self.position(), self.rotation());
    root.SetLocalScale(self.localScale());
    self.SetParent(&root, false);
    _points = std::move(points);
    bezierTotalTime = totalTime;
    bezierTime = 0;
    // The line from the first point to the last is the axis of the turn, so angle swings the
    // curve's bulge around it while the direction between both ends is kept.
    const Vector3 chord = Vector3::Normalize((*_points)[_points->size() - 1] - (*_points)[0]);
    root.SetRotation(Quaternion::AngleAxis(angle, chord));
    // A step of no time puts the entity on the curve at once, on the first point when the total
    // time is positive, instead of leaving it at its old local position until the next frame.
    StepBezierFlight(0);
}

void EntityMovement::StepBezierFlight(float dt) {
    // The points are the flight's on switch. Reaching the end does not clear them: t stays at 1
    // and the entity is held on the last point until ClearBezierCurve.
    if (!_points || _points->size() == 0) return;
    bezierTime += dt;
    Engine::Transform& self = *_entity.transform();
    const Vector3 old = self.localPosition();
    // A flight of no length stands on its last point rather than dividing by zero.
    const float t = bezierTotalTime > 0 ? Engine::Mathf::Clamp01(bezierTime / bezierTotalTime) : 1.0f;
    const Vector3 now = DeCasteljau(_points->items, t);
    self.SetLocalPosition(now);
    const Vector3 dir = Vector3::Normalize(now - old);
    // Without any displacement, as after the end of the flight, there is no direction and the last
    // facing stays.
    if (dir.sqrMagnitude() > 0) _entity.SetForward(dir);
}

Vector3 EntityMovement::DeCasteljau(const std::vector<Vector3>& points, float t) {
    if (points.empty()) return Vector3::zero;
    t = Engine::Mathf::Clamp01(t);
    std::vector<Vector3>& p = scratchPoints();
    p.assign(points.begin(), points.end());
    const std::size_t n = p.size();
    // Each pass blends neighbours and leaves one point fewer. X values 0, 4, 4 at t = 0.5 become
    // 2, 4 and then 3. Going upwards in place works because p[j + 1] still holds the previous
    // pass's value when p[j] is written.
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = 0; j + i < n; ++j) p[j] = p[j] + (p[j + 1] - p[j]) * t;
    return p[0];
}

void EntityMovement::DestroyBezierRoot() {
    if (Engine::SceneObject* root = _bezierRoot.get()) Engine::SceneObject::Destroy(root);
    // Clearing the handle lets a later flight create a new frame.
    _bezierRoot = nullptr;
}

void EntityMovement::SetBlendMotionForward(float fx, float fz, float costTime) {
    _targetForward = {fx, 0, fz};
    if (costTime > 0) {
        _startForward = _entity.forward();
        _forwardLerpPassedTime = 0;
        _forwardLerpTotalTime = costTime;
        // Stored so that each tick multiplies instead of dividing: a turn of 0.5 seconds stores 2,
        // and after 0.2 seconds the blend is 0.4.
        _forwardLerpTotalTime_Reciprocal = 1 / costTime;
        _forwardNeedTick = true;
    } else {
        _entity.SetForward(_targetForward);
        _forwardNeedTick = false;
    }
}

// The world-space speeds are kept because their local form changes whenever the entity turns;
// TickForward converts them again on every turning tick.
void EntityMovement::SetBlendMotionVelocity(float sx, float sz) {
    _targetMoveSpeedX_WS = sx;
    _targetMoveSpeedZ_WS = sz;
    RefreshLocalVelocity();
}

// Expresses the wanted world velocity in the entity's own axes. At unit scale, an entity facing +X
// with a world velocity of (3, 0, 0) gets (0, 0, 3), which is plain forward motion.
void EntityMovement::RefreshLocalVelocity() {
    _targetMoveVelocity_LS =
        _entity.transform()->InverseTransformVector({_targetMoveSpeedX_WS, 0, _targetMoveSpeedZ_WS});
    // A zero scale has no inverse: keep the last finite velocity.
    if (!std::isfinite(_targetMoveVelocity_LS.x) || !std::isfinite(_targetMoveVelocity_LS.z))
        _targetMoveVelocity_LS = Vector3::zero;
}

void EntityMovement::InitSetLayerWeightCallBack(float runMinSpeed, float runMaxSpeed, float runningWeight,
                                                float beHitWeight, const std::vector<std::int32_t>& layers,
                                                Engine::Delegate<void(float, float, float)> callBack) {
    RunMinSpeed = runMinSpeed;
    RunMaxSpeed = runMaxSpeed;
    RunningWeight = runningWeight;
    BeHitWeight = beHitWeight;
    AnimatorLayer = Engine::MakeRef<BlendMotionAnimatorLayer>(layers);
    _setLayerWeightCallBack = std::move(callBack);
}

void EntityMovement::StepBlendMotion(float dt) {
    if (!blendParams.BlendMotionParamsInited || !_entity.entityAnimator) return;
    // The forward tick comes first because it produces the rotation speed and local velocity that
    // the next two smooth towards. The rate is written after TickVelocity, which computes it.
    TickForward(dt);
    TickRotation(dt);
    TickVelocity(dt);
    if (blendParams.isEnableMoveSpeedRate)
        _entity.entityAnimator->SetFloat(blendParams.AnimHash_Rate, _curMoveSpeedRate);
    if (AnimatorLayer) {
        // Counted down before the weights are set, so the hit layer is released in the same tick
        // in which its time runs out.
        if (blendMotionHitTime > 0) blendMotionHitTime -= dt;
        UpdateLayerWeight();
    }
}

void EntityMovement::TickForward(float dt) {
    if (!_forwardNeedTick) {
        _targetRotateSpeed = 0;
        return;
    }
    const Vector3 prev = _entity.forward();
    _forwardLerpPassedTime += dt;
    if (_forwardLerpPassedTime > _forwardLerpTotalTime) {
        // Past the total time the exact target is set, so no blending error remains. The measured
        // turn of this tick still counts; the next tick resets the target rotation speed to 0.
        _entity.SetForward(_targetForward);
        _forwardNeedTick = false;
        _forwardLerpPassedTime = -1;
    } else {
        _entity.SetForward(
            Vector3::Slerp(_startForward, _targetForward, _forwardLerpPassedTime * _forwardLerpTotalTime_Reciprocal));
    }
    const Vector3 now = _entity.forward();
    // This is the angle turned during this tick. The length test keeps a near-zero forward vector,
    // which has no angle, out of the calculation.
    _targetRotateSpeed = std::sqrt(prev.sqrMagnitude() * now.sqrMagnitude()) < Vector3::kEpsilonNormalSqrt
                             ? 0
                             : Vector3::Angle(prev, now);
    RefreshLocalVelocity();
}

void EntityMovement::TickRotation(float dt) {
    const float diff = _targetRotateSpeed - _curRotateSpeed;
    if (std::fabs(diff) <= lerpStopThreshold) return;
    // Clamping the factor keeps a long frame from overshooting. From 0 towards 10 at rate 6, a
    // step of 0.05 seconds moves by 0.3 of the gap to 3, and a step of 0.5 seconds lands on 10.
    _curRotateSpeed += diff * Engine::Mathf::Clamp01(blendParams.LerpSpeedR * dt);
    _entity.entityAnimator->SetFloat(blendParams.AnimHash_RotateSpeed, _curRotateSpeed);
}

void EntityMovement::TickVelocity(float dt) {
    bool changed = false;
    auto smooth = [&](float& current, float target, float rate) {
        if (std::fabs(target - current) <= lerpStopThreshold) return;
        current += (target - current) * Engine::Mathf::Clamp01(rate * dt);
        changed = true;
    };
    smooth(_curMoveSpeedX_LS, _targetMoveVelocity_LS.x, blendParams.LerpSpeedX);
    smooth(_curMoveSpeedZ_LS, _targetMoveVelocity_LS.z, blendParams.LerpSpeedZ);
    // A base speed of 0 or below gives the rate 1 rather than an infinite one.
    auto rate = [](float value, float base) {
        const float magnitude = std::fabs(value);
        return base > 0 && magnitude > base ? magnitude / base : 1.0f;
    };
    // The axis that exceeds its base speed by the larger factor decides. With both bases at 2,
    // speeds of 1 and 5 give rates 1 and 2.5, so 2.5 is kept. It is computed before the early
    // return, so a changed base speed counts even when the speeds have settled.
    _curMoveSpeedRate = std::max(rate(_curMoveSpeedX_LS, blendParams.MoveSpeedRate_BaseSpeedX),
                                 rate(_curMoveSpeedZ_LS, blendParams.MoveSpeedRate_BaseSpeedZ));
    if (!changed) return;
    Engine::Animator& animator = *_entity.entityAnimator;
    animator.SetFloat(blendParams.AnimHash_MoveSpeedX, _curMoveSpeedX_LS);
    animator.SetFloat(blendParams.AnimHash_MoveSpeedX_ABS, std::fabs(_curMoveSpeedX_LS));
    // One signed speed feeds two parameters, of which at most one is nonzero: -3 writes 0 as
    // forward and -3 as backward.
    animator.SetFloat(blendParams.AnimHash_MoveSpeedZ_F, std::clamp(_curMoveSpeedZ_LS, 0.0f, clampLimit));
    animator.SetFloat(blendParams.AnimHash_MoveSpeedZ_B, std::clamp(_curMoveSpeedZ_LS, -clampLimit, 0.0f));
}

// Needs AnimatorLayer to be set, which both callers check. A bound callback replaces the built-in
// weighting entirely.
void EntityMovement::UpdateLayerWeight() {
    if (_setLayerWeightCallBack) {
        _setLayerWeightCallBack(float(blendParams.AnimHash_MoveSpeedX), float(blendParams.AnimHash_MoveSpeedZ_F),
                                float(blendParams.AnimHash_MoveSpeedZ_B));
        return;
    }
    Engine::Animator* animator = _entity.entityAnimator.get();
    if (!animator) return;
    float running = RunningWeight, hit = 0;
    if (blendMotionHitTime > 0) {
        hit = BeHitWeight;
        // The hit weight is taken out of the running weight, so the three layer weights still add
        // up to RunningWeight. With 1 and 0.4, the attack layers share 0.6.
        running -= hit;
    }
    const float s = std::fabs(_curMoveSpeedZ_LS);
    float runningAttack = 0, standingAttack = running;
    if (s >= RunMaxSpeed) {
        runningAttack = running;
        standingAttack = 0;
    } else if (s >= RunMinSpeed) {
        const float span = RunMaxSpeed - RunMinSpeed;
        // Between the two run speeds the share moves linearly from standing to running. With
        // limits 1 and 3, speed 1.5 gives f = 0.25, so a remaining weight of 0.6 splits into 0.15
        // running and 0.45 standing.
        const float f = span > 0 ? Engine::Mathf::Clamp01((s - RunMinSpeed) / span) : 1.0f;
        runningAttack = running * f;
        standingAttack = running * (1 - f);
    }
    animator->SetLayerWeight(AnimatorLayer->BeHitLayer, hit);
    animator->SetLayerWeight(AnimatorLayer->RunningAttackLayer, runningAttack);
    animator->SetLayerWeight(AnimatorLayer->StandyAttackLayer, standingAttack);
}

void EntityMovement::OnTriggerBlendMotionHit() {
    Engine::Animator* animator = _entity.entityAnimator.get();
    if (!blendParams.BlendMotionParamsInited || !animator || !animator->isInitialized() || !AnimatorLayer) return;
    if (AnimatorLayer->BeHitLayer < 0 || AnimatorLayer->BeHitLayer >= animator->layerCount()) return;
    // The hit weight lasts as long as the state now current on the hit layer. The weights are
    // refreshed at once instead of waiting for the next blend step.
    blendMotionHitTime = animator->GetCurrentAnimatorStateInfo(AnimatorLayer->BeHitLayer).length;
    UpdateLayerWeight();
}

}  // namespace JovScripts::Logic::Battle
