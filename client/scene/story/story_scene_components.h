#pragma once

#include <string>

#include "engine/graphics/virtual_camera.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/skeleton/skeleton_animation.h"

namespace GameFrameWork {

/// Shakes the cameras through the impulse source on its object: when enabled, before its first frame, after a delay
/// or only when Lua calls `Play`.
class AutoImpulsePlayer final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AutoImpulsePlayer>& type);

    enum class TriggerMode { OnStart = 0, OnEnable = 1, OnDelay = 2, Manual = 3 };

    TriggerMode trigger = TriggerMode::OnEnable;
    float delay = 0;  ///< Seconds, for `OnDelay`.
    bool useCustomDirection = false;
    Engine::Vector3 impulseDirection{0, 1, 0};  ///< Normalised before use.
    float force = 1;

    /// One impulse: `force` along the source's own velocity, or along `impulseDirection`. Nothing without a source.
    void Play();

private:
    void OnEnable() override;
    void OnStart() override;
};

/// A curve that Lua evaluates by name.
class AnimationCurveRef final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AnimationCurveRef>& type);

    Engine::AnimationCurve curve;
    std::string key;

    float Evaluate(float t) const { return curve.Evaluate(t); }
};

/// Starts a skeleton's animation over from its first frame every time it is enabled.
class ReplaySkeletonAnim final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ReplaySkeletonAnim>& type);

    Engine::Handle<Engine::SkeletonAnimation> skeletonAnimation;  ///< Taken from its own object when unset.
    std::string animationName;
    bool loop = false;

private:
    void OnCreate() override;
    void OnEnable() override;
};

/// Turns its object about a local axis at a steady rate, starting `delay` seconds after each enable.
class RotateWithAxis final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<RotateWithAxis>& type);

    Engine::Vector3 axis{0, 1, 0};
    float startTime = 0;  ///< Seconds of game time, set when enabled.
    float delay = 0;      ///< Seconds.
    float angle = 0;      ///< Degrees a second.

private:
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace GameFrameWork
