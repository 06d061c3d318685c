/*
 * Runs a follow camera as a chain of three steps in each late frame: TargetStep settles the
 * followed point, LookAtStep derives the look-at point from it, and PlaceCamera derives the pose
 * from that point, the pitch and the distance. The steps hand over through targetPos,
 * _boundsCenter and _lookAtPos, so in another order the camera would be placed from the previous
 * frame's values. The follow and parameter calls change this state and leave the transform to the
 * next late frame, while ResetCamera writes the pose itself. OnCreate must come first, as it reads
 * the starting state from the transform.
 */
#include "client/scene/input/camera_root_controller.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"

using Engine::Vector3;

namespace {

// A shorter direction counts as none, which keeps the division by its length away from zero.
constexpr float shortestDirection = 0.00001f;

/// Where a ray from `origin` along `direction` meets the ground plane y = 0 ahead of it; the origin of the world
/// when it does not.
Vector3 GroundPoint(const Vector3& origin, Vector3 direction) {
    const float length = direction.magnitude();
    if (length < shortestDirection) return Vector3::zero;
    direction = direction / length;
    if (direction.y == 0) return Vector3::zero;
    // From (3, 10, -10) along (0, -0.707, 0.707) this gives about 14.14 and the point (3, 0, 0). A
    // negative result means the plane lies behind the ray, and an origin already on the plane
    // gives 0; both end as the world origin.
    const float along = -origin.y / direction.y;
    return along > 0 ? origin + direction * along : Vector3::zero;
}

}  // namespace

void CameraRootController::OnCreate() {
    if (!_cameraRootTrans) _cameraRootTrans = transform();
    Engine::Transform& root = *_cameraRootTrans;
    const Vector3 ground = GroundPoint(root.position(), root.forward());
    // The three points start out equal, so the first frame finds no offset to follow. The distance
    // and pitch below likewise replace whatever was set before creation.
    _boundsCenter = _lookAtPos = targetPos = ground;
    distance = Vector3::Distance(root.position(), ground);
    pitchAngle = root.eulerAngles().x;

    // The pose restored later is this component's own, even when it moves another transform.
    Engine::Transform& own = *transform();
    _initCameraPosition = own.position();
    _initCameraRotation = own.rotation();
    _initCameraScale = own.localScale();
    _initCameraLookAtPosition = _lookAtPos;
    _initCameraDistance = distance;
    _initCameraPitchAngle = pitchAngle;
}

// The tween callbacks hold raw addresses of this rig's fields, so the sequence must be stopped
// before the rig goes away.
void CameraRootController::OnDestroy() { ClearSequece(); }

void CameraRootController::OnLateUpdate() {
    // A pause also stops the glide clock, so a glide goes on from the same point afterwards.
    // Parameter tweens do not look at this flag.
    if (pause) return;
    TargetStep(Engine::Time::deltaTime());
    LookAtStep();
    PlaceCamera();
}

void CameraRootController::TargetStep(float dt) {
    Engine::Transform* target = targetTrans.get();
    if (_toNewTargetDurtionTime > 0) {
        _toNewTargetCurTime += dt;
        const float t = Engine::Mathf::Clamp01(_toNewTargetCurTime / _toNewTargetDurtionTime);
        const Vector3 goal = target ? target->position() + boundsCenterToTargetOffset : _newTargetPos;
        // The blend starts from the already moved point with a growing t, so the path is eased,
        // not linear. Gliding from 0 to 8 over 1 s in steps of 0.25 s gives 2, 5, 7.25 and 8. The
        // goal is read afresh each time, so a moving target is still met at the end.
        targetPos = Vector3::Lerp(targetPos, goal, t);
        if (t >= 1) _toNewTargetDurtionTime = 0;
    } else if (target) {
        // With neither a glide nor a target, targetPos keeps its value, which is how a fixed point
        // stays followed.
        targetPos = target->position() + boundsCenterToTargetOffset;
    }
}

void CameraRootController::LookAtStep() {
    const float dx = targetPos.x - _boundsCenter.x;
    const float dz = targetPos.z - _boundsCenter.z;
    if (isPercentFollow) {
        const bool right = dx > 0;
        // Left extents are negative like the left offset, so their quotient is positive and the
        // follow extent gives the sign: -0.5 / -1 * -1 is -0.5. Nothing is clamped, so a target
        // beyond the drag extent takes the look-at point beyond the follow extent.
        const float drag = right ? dragRightExtent : dragLeftExtent;
        const float follow = right ? followRightExtent : followLeftExtent;
        // A zero drag extent would divide by zero and leave the camera's pose NaN for good.
        const float sideways = drag == 0 ? 0 : dx / drag * follow;
        _lookAtPos = Vector3(_boundsCenter.x + sideways, targetPos.y, targetPos.z);
        return;
    }
    float shiftZ = 0;
    bool leftBox = false;
    if (dz > forwardExtent) {
        // Only the part outside the box counts: with a forward extent of 2 and dz of 2.5 the
        // centre moves 0.5, which puts the target back on the edge.
        shiftZ = dz - forwardExtent;
        leftBox = true;
    } else if (dz < backwardExtent) {
        shiftZ = dz - backwardExtent;
        leftBox = true;
    }
    if (dx > rightExtent) {
        // The sideways cases carry shiftZ along, so leaving through a corner moves the centre on
        // both axes in one step.
        _boundsCenter = _boundsCenter + Vector3(dx - rightExtent, 0, shiftZ);
    } else if (dx < leftExtent) {
        _boundsCenter = _boundsCenter + Vector3(dx - leftExtent, 0, shiftZ);
    } else if (leftBox) {
        _boundsCenter = _boundsCenter + Vector3(0, 0, shiftZ);
    }
    _lookAtPos = _boundsCenter;
}

void CameraRootController::PlaceCamera() {
    Engine::Transform* root = _cameraRootTrans.get();
    if (!root) return;
    const float pitch = pitchAngle * Engine::Mathf::Deg2Rad;
    // At a pitch of 45 and a distance of 10 the camera stands about 7.07 above the look-at point
    // and 7.07 behind it along -z.
    const Vector3 position = _lookAtPos + Vector3(0, distance * std::sin(pitch), -distance * std::cos(pitch));
    root->SetPosition(position);
    root->SetRotation(Engine::Quaternion::LookRotation(_lookAtPos - position));
}

void CameraRootController::FollowTargetTrans(Engine::SceneObject* newTarget, float duration) {
    if (!newTarget) return;
    targetTrans = &newTarget->transform();
    if (duration <= 0) {
        // Setting the point here makes it current for readers before the next late frame.
        targetPos = newTarget->transform().position() + boundsCenterToTargetOffset;
        duration = 0;
    }
    _toNewTargetDurtionTime = duration;
    _toNewTargetCurTime = 0;
}

void CameraRootController::FollowTargetPos(const Vector3& newTargetPos, float duration) {
    // Were the target kept, TargetStep would go back to following the object and ignore the fixed
    // point.
    targetTrans = nullptr;
    if (duration <= 0) {
        targetPos = newTargetPos;
        duration = 0;
    } else {
        _newTargetPos = newTargetPos;
    }
    _toNewTargetDurtionTime = duration;
    _toNewTargetCurTime = 0;
}

void CameraRootController::FollowTargetPos_XYZ(float x, float y, float z, float) {
    targetTrans = nullptr;
    _newTargetPos = targetPos = Vector3(x, y, z);
    _toNewTargetDurtionTime = 0;
    _toNewTargetCurTime = 0;
}

void CameraRootController::ResetCamera() {
    if (Engine::Transform* root = _cameraRootTrans.get()) {
        root->SetPosition(_initCameraPosition);
        root->SetRotation(_initCameraRotation);
        root->SetLocalScale(_initCameraScale);
    }
    targetTrans = nullptr;
    // Both are set together so that the next LookAtStep sees no offset and does not pull the
    // centre away again.
    targetPos = _boundsCenter = _initCameraLookAtPosition;
    pitchAngle = _initCameraPitchAngle;
    distance = _initCameraDistance;
}

void CameraRootController::ClearSequece() {
    if (!_sequenceTemp1) return;
    if (_sequenceTemp1->IsActive()) _sequenceTemp1->Kill(false);
    _sequenceTemp1 = nullptr;
}

void CameraRootController::AdjustParameters(std::optional<float> pitch, std::optional<float> newDistance,
                                            std::optional<float> offsetX, std::optional<float> offsetZ,
                                            std::optional<float> forward, std::optional<float> backward,
                                            std::optional<float> left, std::optional<float> right,
                                            std::optional<float> dragLeft, std::optional<float> dragRight,
                                            std::optional<float> followLeft, std::optional<float> followRight,
                                            float duration, bool isControlBoundsCenterAction) {
    // The old sequence goes first, so two of them never write the same field.
    ClearSequece();
    const bool tween = duration != 0;
    if (tween) _sequenceTemp1 = Engine::Tweens::MakeSequence();

    // Each value goes through one getter and setter on the rig, so a tween and a direct set write the same field.
    const auto change = [&](const std::optional<float>& to, float& field, bool tweened) {
        if (!to) return;
        if (!tweened) {
            field = *to;
            return;
        }
        // The callbacks run after this lambda has returned, so they capture a pointer to the
        // member by value and not the reference parameter. This branch needs the sequence made
        // above, which holds because a true flag is passed only when tween is true.
        float* target = &field;
        _sequenceTemp1->Join(Engine::Tweens::To<float>([target] { return *target; },
                                                       [target](const float& value) { *target = value; }, *to, duration,
                                                       this)
                                 .get());
    };
    change(pitch, pitchAngle, tween);
    change(newDistance, distance, tween);
    change(offsetX, boundsCenterToTargetOffset.x, tween && isControlBoundsCenterAction);
    change(offsetZ, boundsCenterToTargetOffset.z, tween && isControlBoundsCenterAction);
    change(forward, forwardExtent, tween);
    change(backward, backwardExtent, tween);
    change(left, leftExtent, tween);
    change(right, rightExtent, tween);
    change(dragLeft, dragLeftExtent, false);
    change(dragRight, dragRightExtent, false);
    change(followLeft, followLeftExtent, false);
    change(followRight, followRightExtent, false);
}
