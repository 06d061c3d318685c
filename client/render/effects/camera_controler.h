#pragma once

#include <string>

#include "engine/graphics/camera.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

/// A follow camera of three transforms: this rig follows `lookAtTarget` at the offset it had when created, swinging
/// slowly round it; its child "CameraNeck" turns to what the camera looks at and slides along that direction to
/// zoom; and the camera below eases its local rotation to `cameraRotation`. Every move is an exponential step of
/// the unscaled frame time: new = old + (aim − old) · clamp(dt · smooth, 0, 1), run in the late frame.
class CameraControler final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CameraControler>& type);

    static constexpr Engine::Vector3 OUT_POINT{-1000, -1000, -1000};  ///< No target move pending.

    Engine::Delegate<void(std::string)> onCameraEvent;
    Engine::Delegate<void()> onForceUpdate;  ///< After a late frame that ran a forced step.
    float lookAtTargetMoveSmooth = 0.15f;
    float moveSmooth = 3;
    float dirSmooth = 1;
    float zoomSmooth = 1;
    float zoom = 0;  ///< The neck's place as a multiple of the look point in rig space.
    Engine::Handle<Engine::Transform> lookAtTarget;
    Engine::Handle<Engine::Transform> lookAtDir;  ///< Optional: what the neck looks at.
    Engine::Vector3 lookAtOffset{0, 0, 0};
    Engine::Vector3 cameraRotation{0, 0, 0};  ///< Degrees.
    float rotationSmooth = 1;
    float endDistanceCheck = 0.2f;  ///< A target move closer than this snaps and ends.
    float autoRotationScale = 1;    ///< Swing amplitude, degrees.
    float autoRotationSpeed = 1;    ///< Radians of the swing's sine per second.
    bool isLock = false;
    bool isOnlyLook = false;  ///< Only the rotations run.
    bool isAutoRotation = true;

    /// The target glides to `targetPos`; `OUT_POINT` starts nothing.
    void PointToPos(const Engine::Vector3& targetPos) { _moveToTarget = targetPos; }
    void ClearMove() { _moveToTarget = OUT_POINT; }
    Engine::Vector3 GetCurLookAtPosition() const;
    /// The next late frame snaps the target move and the rig's position.
    void ForceUpdatePosition() { _isForceUpdatePos = true; }
    /// The next late frame snaps the neck.
    void ForceUpdateLookAtDir() { _isForceUpdateNeck = true; }
    /// Camera animations call this through their events.
    void OnCameraAnimEvent(const std::string& evtType);

    Engine::Transform* neck() const { return _lookObj.get(); }
    /// Seconds of swing. Kept in double: a forced step adds a huge time, after which a float would no longer
    /// take the frame times and the swing would stop for good.
    double autoRotationTime() const { return _autoRotationTimeCount; }

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void PositionStep(float dt);
    void NeckStep(float dt);
    void CameraStep(float dt);

    Engine::Vector3 _relCameraPos{0, 0, 0};
    Engine::Vector3 _curCameraPos{0, 0, 0};
    Engine::Vector3 _moveToTarget = OUT_POINT;
    Engine::Handle<Engine::Transform> _lookObj;
    Engine::Handle<Engine::Transform> _mainCameraObj;
    double _autoRotationTimeCount = 0;
    bool _isForceUpdatePos = false;
    bool _isForceUpdateNeck = false;
};
