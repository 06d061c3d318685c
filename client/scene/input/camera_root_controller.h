#pragma once

#include <optional>

#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/tween/sequence.h"

/// A camera rig that follows a subject on the ground. It keeps a look-at point on the ground plane y = 0 and sets
/// the moved transform (`cameraRoot`, its own unless given) `distance` away from it, tilted down by `pitchAngle`
/// and always facing world +z. Each late frame, unless paused: the followed point moves (a target object plus
/// `boundsCenterToTargetOffset`, or a set position, at once or over a time), the look-at point follows it, and the
/// camera is placed.
///
/// Two ways to follow, by `isPercentFollow`:
/// - proportional: the look-at point is the bounds centre moved sideways by the target's offset times the side's
///   follow extent over its drag extent (right when the offset is positive); its y and z are the target's. A side
///   whose drag extent is 0 gives no sideways offset.
/// - dead zone: the bounds centre moves only as far as the target leaves the box of the four extents around it
///   (x sideways, z forward and back), and the look-at point is the centre.
///
/// Parameters change at once or by tweens (`AdjustParameters`), which run in the tween phase until done, replaced or
/// the rig is destroyed. Angles in degrees, times in seconds, lengths in world units.
class CameraRootController final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CameraRootController>& type);

    Engine::Handle<Engine::Transform> targetTrans;
    Engine::Vector3 targetPos{0, 0, 0};  ///< The point followed in this frame.
    float pitchAngle = 45;
    float distance = 15;
    Engine::Vector3 boundsCenterToTargetOffset{0, 0, 0};
    float forwardExtent = 2;
    float backwardExtent = -1;
    float leftExtent = -1;
    float rightExtent = 1;
    float dragLeftExtent = -1;
    float dragRightExtent = 1;
    float followLeftExtent = -1;
    float followRightExtent = 1;
    bool pause = false;
    bool isPercentFollow = true;

    /// Follows an object from now on; with a positive duration the followed point glides to it over that time.
    /// A null object changes nothing.
    void FollowTargetTrans(Engine::SceneObject* newTarget, float duration);
    /// Follows a fixed point, at once when the duration is not positive, else gliding there over that time.
    void FollowTargetPos(const Engine::Vector3& newTargetPos, float duration);
    /// Follows a fixed point at once; the duration is accepted and not used.
    void FollowTargetPos_XYZ(float x, float y, float z, float duration);
    void SetIsPercentFollow(bool isPercent) { isPercentFollow = isPercent; }
    /// Back to the pose and parameters it had when created; forgets the target. A glide under way goes on.
    void ResetCamera();
    /// Kills the running parameter tweens where they are.
    void ClearSequece();
    /// Each given value changes; a missing one stays. With a duration other than 0, pitch, distance and the four
    /// box extents tween together over it (the two offsets too when `isControlBoundsCenterAction`, else they jump);
    /// the four drag and follow extents always jump.
    void AdjustParameters(std::optional<float> pitchAngle, std::optional<float> distance,
                          std::optional<float> boundsCenterToTargetOffsetX,
                          std::optional<float> boundsCenterToTargetOffsetZ, std::optional<float> forwardExtent,
                          std::optional<float> backwardExtent, std::optional<float> leftExtent,
                          std::optional<float> rightExtent, std::optional<float> dragLeftExtent,
                          std::optional<float> dragRightExtent, std::optional<float> followLeftExtent,
                          std::optional<float> followRightExtent, float duration, bool isControlBoundsCenterAction);

    /// The transform it moves; set before it is created to move another object.
    Engine::Transform* cameraRoot() const { return _cameraRootTrans.get(); }
    void SetCameraRoot(Engine::Transform* root) { _cameraRootTrans = root; }
    const Engine::Vector3& boundsCenter() const { return _boundsCenter; }
    const Engine::Vector3& lookAtPos() const { return _lookAtPos; }
    /// Seconds of the glide under way; 0 when none.
    float glideDuration() const { return _toNewTargetDurtionTime; }

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void TargetStep(float dt);
    void LookAtStep();
    void PlaceCamera();

    bool _showDebugBounds = true;                 // For an editor; unused here.
    Engine::Color _debugBoundsColor{0, 1, 1, 1};  // For an editor; unused here.
    Engine::Handle<Engine::Transform> _cameraRootTrans;
    Engine::Vector3 _boundsCenter{0, 0, 0};
    Engine::Vector3 _lookAtPos{0, 0, 0};
    Engine::Vector3 _newTargetPos{0, 0, 0};
    float _toNewTargetDurtionTime = 0;
    float _toNewTargetCurTime = 0;
    Engine::Ref<Engine::Sequence> _sequenceTemp1;
    Engine::Vector3 _initCameraPosition{0, 0, 0};
    Engine::Quaternion _initCameraRotation;
    Engine::Vector3 _initCameraScale{1, 1, 1};
    Engine::Vector3 _initCameraLookAtPosition{0, 0, 0};
    float _initCameraDistance = 15;
    float _initCameraPitchAngle = 45;
};
