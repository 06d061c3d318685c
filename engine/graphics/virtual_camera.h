#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

#include <vector>

namespace Engine {

class Camera;
class Transform;

/// What a virtual camera asks of the real camera's lens.
struct LensSettings {
    float fieldOfView = 60;      ///< Vertical, in degrees; for perspective cameras.
    float orthographicSize = 5;  ///< Half the view's height in world units; for orthographic cameras.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

/// The pose and lens one virtual camera (or a blend of two) wants the real camera to have.
struct CameraState {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    LensSettings lens;

    /// Position and lens along a straight line, rotation along the shorter arc; `t` in [0, 1].
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

/// How the brain goes from one virtual camera to the next.
enum class CameraBlendStyle { Cut = 0, EaseInOut = 1, Linear = 2 };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2;  ///< Seconds; 0 or a cut switches at once.

    /// The weight of the incoming camera at `elapsed` seconds into the blend, in [0, 1].
    float Weight(float elapsed) const;
};

/// A pose a real camera can take. It places itself every late frame: at `follow`'s position plus `followOffset`
/// (turned by the target's rotation unless `worldOffset`), else where its transform stands; it faces `lookAt`, else
/// keeps its transform's rotation. Of the live virtual cameras the one with the highest `priority` is shown by every
/// brain (the one enabled last wins a tie); a timeline can override that choice on a brain.
class VirtualCamera final : public Behaviour {
public:
    static void Reflect(TypeBuilder<VirtualCamera>& type);

    int priority = 10;
    Handle<Transform> follow;
    Handle<Transform> lookAt;
    Vector3 followOffset;
    bool worldOffset = false;  ///< `followOffset` is in world axes instead of the target's.
    LensSettings lens;
    /// How strongly impulses shake this camera's shot; 0 ignores them.
    float impulseGain = 1;

    /// Where the camera wants to be now; computed on demand from its targets.
    CameraState State() const;
    /// Puts its transform at `State()`; the brains call it before they read it.
    void UpdateState();

    /// The live virtual cameras, last enabled last.
    static const std::vector<VirtualCamera*>& live();
    /// The live one with the highest priority, else null.
    static VirtualCamera* Highest();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t _activation = 0;  // Order of enabling, for ties.
    friend class VirtualCameraBrain;
};

/// Sits on a real camera and drives its transform and lens from the virtual cameras, after every other late update
/// of the frame. When the shown virtual camera changes it blends from the old shot (as it then stood) to the new one
/// by `defaultBlend`. Impulses are added on top of the pose.
class VirtualCameraBrain final : public Behaviour {
public:
    static void Reflect(TypeBuilder<VirtualCameraBrain>& type);

    CameraBlendDefinition defaultBlend;

    /// The virtual camera shown (the incoming one while blending), else null.
    VirtualCamera* activeCamera() const { return _active.get(); }
    bool isBlending() const { return _blendTime > 0 && _blendElapsed < _blendTime; }

    /// A timeline's hold on the brain: shows `to` with weight `weight` over `from` (null `from` shows `to` alone),
    /// ignoring priorities. Pass 0 (or a released id) to take a new hold; the id returned names it. The newest hold
    /// wins. Releasing the last hold blends back to the highest-priority camera by `defaultBlend`.
    int SetCameraOverride(int id, VirtualCamera* from, VirtualCamera* to, float weight);
    void ReleaseCameraOverride(int id);

    /// Places the camera now, as the late update does, `deltaTime` seconds after the last time.
    void ManualUpdate(float deltaTime);

    /// Every brain whose object is live.
    static const std::vector<VirtualCameraBrain*>& live();
    /// Moves every live brain's camera; run by the frame loop after the late update.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Hold {
        int id;
        Handle<VirtualCamera> from, to;
        float weight;
    };
    void Apply(const CameraState& state);

    Handle<VirtualCamera> _active;
    CameraState _current;    // What the camera was given last.
    CameraState _blendFrom;  // The shot as it stood when the blend began.
    float _blendTime = 0, _blendElapsed = 0;
    bool _placed = false;  // Given a state since it went live.
    std::vector<Hold> _holds;
    int _nextHold = 1;
};

/// Sends a shake through every brain: `GenerateImpulse` starts one burst that rises, holds and fades over
/// `attackTime`, `sustainTime` and `decayTime`, shaking at `frequency` along its velocity.
class ImpulseSource final : public Behaviour {
public:
    static void Reflect(TypeBuilder<ImpulseSource>& type);

    Vector3 defaultVelocity{0, -1, 0};
    float amplitudeGain = 1;
    float frequency = 12;  ///< Hertz.
    float attackTime = 0;
    float sustainTime = 0.2f;
    float decayTime = 0.7f;  ///< Seconds each.

    /// A burst along `defaultVelocity` scaled by `force`.
    void GenerateImpulse(float force = 1);
    /// A burst along `velocity`.
    void GenerateImpulse(const Vector3& velocity);

    /// The sum of the running bursts' displacement at `time` (scaled game time); drops the ended ones.
    static Vector3 Displacement(float time);
    /// Forgets every burst.
    static void Clear();
};

}  // namespace Engine
