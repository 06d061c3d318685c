/*
 * Moves the camera rig once per late frame, in three steps that build on one another: the target
 * glide and rig position, then the neck, then the camera's own rotation. OnCreate finds the child
 * transforms and records the rig's offset from the target; the steps share that offset, the
 * pending move and two force flags. Public calls such as PointToPos just store a request, which
 * OnLateUpdate carries out.
 */
#include "client/render/effects/camera_controler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/math/quaternion.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace {

constexpr float forcedStep = 999999;  // Seconds: every smoothing factor of a forced step reaches 1.

// At dt 0.02 and smooth 3 this covers 0.06 of the gap in one frame. The clamp keeps a long frame
// from overshooting the goal.
float Factor(float dt, float smooth) { return std::clamp(dt * smooth, 0.0f, 1.0f); }

Engine::Vector3 Smooth(const Engine::Vector3& from, const Engine::Vector3& to, float dt, float smooth) {
    return from + (to - from) * Factor(dt, smooth);
}

}  // namespace

void CameraControler::OnCreate() {
    Engine::Transform& rig = *transform();
    _lookObj = rig.Find("CameraNeck");
    if (auto* camera = object()->GetComponentInChildren<Engine::Camera>(true)) _mainCameraObj = camera->transform();
    _moveToTarget = OUT_POINT;
    // Without a target at this moment both offsets stay zero, and a target assigned later is
    // followed at its own position.
    if (Engine::Transform* target = lookAtTarget.get()) {
        _relCameraPos = _curCameraPos = rig.position() - target->position();
        rig.LookAt(*target);
    }
}

void CameraControler::OnDestroy() {
    lookAtTarget = nullptr;
    lookAtDir = nullptr;
}

Engine::Vector3 CameraControler::GetCurLookAtPosition() const {
    Engine::Transform* target = lookAtTarget.get();
    if (!target) throw Engine::Error("CameraControler.GetCurLookAtPosition: no target");
    return target->position();
}

void CameraControler::OnCameraAnimEvent(const std::string& evtType) {
    if (onCameraEvent) onCameraEvent(evtType);
}

void CameraControler::OnLateUpdate() {
    // While locked or without a target the force flags stay set, so a forced step waits for the
    // first frame that runs.
    if (!lookAtTarget || isLock) return;
    const float dt = Engine::Time::unscaledDeltaTime();
    // Read before the steps, because PositionStep and NeckStep clear the flags.
    const bool forced = _isForceUpdatePos || _isForceUpdateNeck;
    PositionStep(dt);
    NeckStep(dt);
    CameraStep(dt);
    if (forced && onForceUpdate) onForceUpdate();
}

void CameraControler::PositionStep(float dt) {
    if (_isForceUpdatePos) {
        _isForceUpdatePos = false;
        // `dt` is a local copy, so forcing one step leaves the neck's and the camera's time alone.
        dt = forcedStep;
    }
    Engine::Transform& rig = *transform();
    Engine::Transform& target = *lookAtTarget;
    if ((_moveToTarget - OUT_POINT).sqrMagnitude() >= 1e-10f) {
        target.SetPosition(Smooth(target.position(), _moveToTarget, dt, lookAtTargetMoveSmooth));
        if ((target.position() - _moveToTarget).magnitude() < endDistanceCheck) {
            target.SetPosition(_moveToTarget);
            _moveToTarget = OUT_POINT;
        }
    }
    // A pending target glide has already run by here; isOnlyLook stops just the rig.
    if (isOnlyLook) return;
    const Engine::Vector3 centre = target.position();
    Engine::Vector3 aim = centre + _relCameraPos;
    if (isAutoRotation) {
        _autoRotationTimeCount += double(dt);
        const float angle = autoRotationScale * float(std::sin(_autoRotationTimeCount * double(autoRotationSpeed)));
        // The swing turns the fixed _relCameraPos afresh each frame, so angles do not add up. With
        // scale 1 and speed 1 it peaks at 1 degree after about 1.57 seconds.
        aim = centre + Engine::Quaternion::AngleAxis(angle, Engine::Vector3::up) * (aim - centre);
        _curCameraPos = aim - centre;
    }
    rig.SetPosition(Smooth(rig.position(), aim, dt, moveSmooth));
    // Aims along the offset, not at the target, so a rig that lags behind while moving does not
    // turn.
    if (isAutoRotation) rig.LookAt(rig.position() - _curCameraPos);
}

void CameraControler::NeckStep(float dt) {
    if (_isForceUpdateNeck) {
        _isForceUpdateNeck = false;
        dt = forcedStep;
    }
    Engine::Transform* neck = _lookObj.get();
    if (!neck) return;
    Engine::Transform& rig = *transform();
    if (Engine::Transform* dir = lookAtDir.get()) {
        const Engine::Vector3 point = dir->position() + lookAtOffset;
        if (!isOnlyLook)
            neck->SetLocalPosition(
                Smooth(neck->localPosition(), rig.InverseTransformPoint(point) * zoom, dt, zoomSmooth));
        // Uses the neck's position after the slide above.
        const Engine::Quaternion look = Engine::Quaternion::LookRotation(point - neck->position());
        neck->SetRotation(Engine::Quaternion::Lerp(neck->rotation(), look, Factor(dt, dirSmooth)));
        return;
    }
    neck->SetLocalRotation(
        Engine::Quaternion::Lerp(neck->localRotation(), Engine::Quaternion::identity, Factor(dt, dirSmooth)));
    if (isOnlyLook) return;
    const Engine::Vector3 p = rig.InverseTransformPoint(rig.position() - _curCameraPos);
    neck->SetLocalPosition(Smooth(neck->localPosition(), p * zoom, dt, zoomSmooth));
}

void CameraControler::CameraStep(float dt) {
    Engine::Transform* camera = _mainCameraObj.get();
    if (!camera) return;
    camera->SetLocalRotation(Engine::Quaternion::Lerp(
        camera->localRotation(), Engine::Quaternion::Euler(cameraRotation), Factor(dt, rotationSmooth)));
}
