#pragma once

#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

/// Drifts its object after `followTarget` in x and y, keeping its own z: each frame a smooth-damp step toward the
/// target with a smooth time of 1 s, a start velocity of the gap times `moveSpeed` made afresh, and a speed limit
/// of the frame time (so it creeps, by design of the scenes that use it).
class BasicCameraFollow final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<BasicCameraFollow>& type);

    Engine::Vector3 startingPosition{0, 0, 0};  ///< Where it was when it started; recorded only.
    Engine::Handle<Engine::Transform> followTarget;
    Engine::Vector3 targetPos{0, 0, 0};
    float moveSpeed = 0;

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Turns its object to look along the main camera's central view (against it when `isReverse`): when created,
/// when enabled, and every `INTERVAL_TIME` seconds of frame time after that.
class FaceToCamera final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<FaceToCamera>& type);

    static constexpr float INTERVAL_TIME = 2.0f;
    bool isReverse = false;
    float waitTime = 0;  ///< Seconds since the last periodic turn; enabling does not reset it.

    /// Turns now, when there is a main camera.
    void Face();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};
