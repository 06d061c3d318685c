/*
 * Turns the input into wheel commands at each physics step and keeps the visible wheels on their
 * colliders afterwards. Evaluate only computes: it takes the yaw and returns a Command without
 * changing the controller. OnFixedUpdate applies that command to the wheels, then runs the stuck
 * detection, which shares stuckTimer, unstickTimer and isUnsticking between steps, and last
 * applies the anti-roll forces. The body handle is fetched once in OnCreate, and the later steps
 * cope with its absence.
 */
#include "client/scene/story/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

using Engine::Vector3;

// Input below this squared length counts as none.
constexpr float idleInput = 0.01f;
// Below this length a flattened camera forward has no direction.
constexpr float leastLength = 1e-5f;
// Rotations whose dot product exceeds this count as equal.
constexpr float sameRotation = 0.999999f;
const Vector3 centreOfMass{0, -1.2f, 0};

// How far a wheel hangs out: 0 fully compressed, 1 fully extended or in the air.
float Travel(const Engine::WheelCollider& wheel) {
    Engine::WheelHit hit;
    // A wheel without ground contact counts as fully extended. The negated comparison also catches
    // a suspension distance of zero or NaN, which must not reach the division below.
    if (!wheel.GetGroundHit(hit) || !(wheel.suspensionDistance > 0)) return 1;
    // With a radius of 0.4, a suspension distance of 0.2 and contact at local y -0.5, the result
    // is (0.5 - 0.4) / 0.2 = 0.5.
    return (-wheel.transform()->InverseTransformPoint(hit.point).y - wheel.radius) / wheel.suspensionDistance;
}

}  // namespace

Engine::Vector2 VehicleController::Input() const {
    // Scripts write the field every frame; a NaN or an infinity would reach the body and stay there for good.
    const Engine::Vector2 input = inputDirection;
    // One bad part discards both, so a half-valid direction is never used.
    return std::isfinite(input.x) && std::isfinite(input.y) ? input : Engine::Vector2();
}

VehicleController::Command VehicleController::Evaluate(float yaw) const {
    const Engine::Vector2 input = Input();
    const float q = input.x * input.x + input.y * input.y;
    Command command;
    command.heading = yaw;
    if (controlMode == ControlMode::WorldDir) {
        float dx = input.x, dz = input.y;
        if (const Engine::Transform* camera = cameraTransform.get()) {
            Vector3 forward = camera->forward();
            forward.y = 0;
            const float length = forward.magnitude();
            // A camera looking straight up or down leaves nothing after flattening; the zero
            // vector then drops the input's y part instead of dividing by almost zero.
            forward = length > leastLength ? forward / length : Vector3();
            const Vector3 right = camera->right();
            dx = right.x * input.x + forward.x * input.y;
            dz = right.z * input.x + forward.z * input.y;
        }
        if (q > idleInput) {
            // The x part comes first, so the angle is measured from +z: dx 1 and dz 0 give 90
            // degrees.
            const float goal = std::atan2(dx, dz) * Engine::Mathf::Rad2Deg;
            float difference = goal - yaw;
            // Wraps the difference so that the wheels steer the short way round. Yaw 350 and goal
            // 10 give -340, which becomes 20; a difference of -90 becomes 270 and then -90 again
            // on the next line. The clamp absorbs rounding at the ends.
            difference = std::clamp(difference - std::floor(difference / 360) * 360, 0.0f, 360.0f);
            if (difference > 180) difference -= 360;
            command.steer = std::clamp(difference, -maxSteerAngle, maxSteerAngle);
            command.motor = maxMotorTorque * input.magnitude();
            // The heading keeps the full goal, while the steering angle above is limited.
            command.heading = goal;
        }
    } else {
        command.steer = maxSteerAngle * std::clamp(input.x, -1.0f, 1.0f);
        const float throttle = std::clamp(input.y, -1.0f, 1.0f);
        command.motor = maxMotorTorque * throttle;
        // Without throttle the heading stays at the present yaw, so steering alone asks for no
        // unstick turn. At yaw 80 with a steering angle of 30 it is 110.
        if (q > idleInput && std::abs(throttle) > idleInput) command.heading = yaw + command.steer;
    }
    command.brake = q <= idleInput && enableAutoDeceleration ? decelerationTorque : 0;
    return command;
}

void VehicleController::OnCreate() {
    rb = GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* body = rb.get()) {
        // Low, so that the vehicle does not tip over in turns.
        body->SetCenterOfMass(centreOfMass);
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    }
}

void VehicleController::OnFixedUpdate() {
    const float step = Engine::Time::fixedDeltaTime();
    const Engine::Vector2 input = Input();
    const float q = input.x * input.x + input.y * input.y;
    const Command command = Evaluate(transform()->eulerAngles().y);

    for (const AxleInfo& axle : axleInfos) {
        for (Engine::WheelCollider* wheel : {axle.leftWheelCollider.get(), axle.rightWheelCollider.get()}) {
            if (!wheel) continue;
            if (axle.steering) wheel->steerAngle = command.steer;
            wheel->motorTorque = axle.motor ? command.motor : 0;
            // Written at each step, so the idle brake is released as soon as input returns.
            if (axle.motor) wheel->brakeTorque = command.brake;
        }
    }

    Engine::Rigidbody* body = rb.get();
    if (!isUnsticking) {
        const float speed = body ? body->velocity().magnitude() : 0;
        if (q <= idleInput || speed >= stuckVelocityThreshold) {
            stuckTimer = 0;
        } else {
            stuckTimer += step;
        }
        // The comparison is strict: with a threshold of 1 and steps of 0.25, the fifth slow step
        // starts the turn, not the fourth.
        if (stuckTimer > stuckTimeThreshold) {
            isUnsticking = true;
            unstickTimer = unstickDuration;
            TurnStep(command.heading, step);
        }
    } else {
        // The turn runs for its whole duration even if the body moves again, but it follows the
        // current input's heading.
        TurnStep(command.heading, step);
        unstickTimer -= step;
        if (unstickTimer <= 0) {
            stuckTimer = 0;
            isUnsticking = false;
        }
    }

    for (const AxleInfo& axle : axleInfos) AntiRoll(axle);
}

void VehicleController::TurnStep(float heading, float seconds) {
    Engine::Rigidbody* body = rb.get();
    if (!body) return;
    // The target has no tilt, so the turn also levels the vehicle.
    const Engine::Quaternion target = Engine::Quaternion::Euler(0, heading, 0);
    const Engine::Quaternion current = body->rotation();
    // A quaternion and its negative describe the same rotation, hence the absolute value.
    const bool same = std::abs(Engine::Quaternion::Dot(current, target)) > sameRotation;
    body->MoveRotation(same ? target
                            : Engine::Quaternion::RotateTowards(current, target, unstickRotationSpeed * seconds));
}

void VehicleController::AntiRoll(const AxleInfo& axle) {
    Engine::Rigidbody* body = rb.get();
    const Engine::WheelCollider* left = axle.leftWheelCollider.get();
    const Engine::WheelCollider* right = axle.rightWheelCollider.get();
    if (!body || !left || !right) return;
    const float leftTravel = Travel(*left);
    const float rightTravel = Travel(*right);
    // Travels of 0.75 left and 0.25 right with the default stiffness give 25000: the left side is
    // pushed down and the right side up. A wheel at full travel gets no force.
    const float force = (leftTravel - rightTravel) * antiRollStiffness;
    if (leftTravel < 1) body->AddForceAtPosition(left->transform()->up() * -force, left->transform()->position());
    if (rightTravel < 1) body->AddForceAtPosition(right->transform()->up() * force, right->transform()->position());
}

void VehicleController::OnLateUpdate() {
    for (const AxleInfo& axle : axleInfos) {
        const std::pair<Engine::WheelCollider*, Engine::Transform*> wheels[] = {
            {axle.leftWheelCollider.get(), axle.leftWheelTransform.get()},
            {axle.rightWheelCollider.get(), axle.rightWheelTransform.get()}};
        for (const auto& [collider, visible] : wheels) {
            // An axle may lack either part on either side; the other wheel is still placed.
            if (!collider || !visible) continue;
            Engine::Vector3 position;
            Engine::Quaternion rotation;
            collider->GetWorldPose(position, rotation);
            visible->SetPositionAndRotation(position, rotation);
        }
    }
}

}  // namespace GameFrameWork
