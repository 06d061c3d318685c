#pragma once

#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// Drives the story mode's wheeled vehicle. Lua writes `inputDirection` (x right, y forward); every physics step
/// turns it into a steering angle, a motor torque and an idle brake on the axles' wheel colliders, pushes against
/// roll-over, and, when the input is held but the body barely moves for a while, turns the body toward the asked
/// heading for a few seconds so that it frees itself from a wall. The visible wheels follow their colliders.
class VehicleController final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<VehicleController>& type);

    enum class ControlMode {
        WorldDir = 0,  ///< The input is a direction on the ground, seen from `cameraTransform` (or the world).
        Arcade = 1,    ///< x steers, y throttles.
    };

    /// One pair of wheels.
    struct AxleInfo {
        Engine::Handle<Engine::WheelCollider> leftWheelCollider;
        Engine::Handle<Engine::WheelCollider> rightWheelCollider;
        Engine::Handle<Engine::Transform> leftWheelTransform;  ///< Visible wheels; either may be unset.
        Engine::Handle<Engine::Transform> rightWheelTransform;
        bool motor = false;     ///< Driven and braked.
        bool steering = false;  ///< Steered.
    };

    ControlMode controlMode = ControlMode::WorldDir;
    std::vector<AxleInfo> axleInfos;
    float maxSteerAngle = 30;  ///< Degrees.
    float maxMotorTorque = 1500;
    float antiRollStiffness = 50000;  ///< Force per unit of travel difference between an axle's wheels.
    bool enableAutoDeceleration = true;
    float decelerationTorque = 200;
    Engine::Handle<Engine::Transform> cameraTransform;
    float stuckVelocityThreshold = 0.5f;  ///< Units a second.
    float stuckTimeThreshold = 1;         ///< Seconds.
    float unstickRotationSpeed = 30;      ///< Degrees a second.
    float unstickDuration = 2;            ///< Seconds.
    Engine::Vector2 inputDirection;       ///< Read as no input while either part is not a finite number.

    Engine::Handle<Engine::Rigidbody> rb;
    float stuckTimer = 0;
    bool isUnsticking = false;
    float unstickTimer = 0;

    /// What one physics step asks of the wheels, from the input and the vehicle's yaw in degrees.
    struct Command {
        float steer = 0;
        float motor = 0;
        float brake = 0;
        float heading = 0;  ///< Where the unstick turn heads, in degrees of yaw.
    };
    Command Evaluate(float yaw) const;

private:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

    Engine::Vector2 Input() const;
    void TurnStep(float heading, float seconds);
    void AntiRoll(const AxleInfo& axle);
};

}  // namespace GameFrameWork
