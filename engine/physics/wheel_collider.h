#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {

class Rigidbody;

/// The suspension's spring: newtons per unit of compression from full extension, and newtons per unit of speed.
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
};

/// What a wheel touches.
struct WheelHit {
    Vector3 point;    ///< World contact point.
    Vector3 normal;   ///< World surface normal.
    float force = 0;  ///< Suspension force pushing the body up, in newtons.
};

/// One wheel of a vehicle: a ray cast from its object's position down the body's up axis, sprung over
/// `suspensionDistance` and carrying a tyre of `radius`. It needs a `Rigidbody` on its object or a parent: the wheels
/// of one body drive it together. Torques are newton metres at the hub; the steer angle turns the wheel about the
/// body's up axis in degrees, positive to the right. Ray and pose use the wheel object's position, moved by `center`.
class WheelCollider final : public Behaviour {
public:
    static void Reflect(TypeBuilder<WheelCollider>& type);
    WheelCollider();
    ~WheelCollider() override;

    float radius = 0.5f;
    float suspensionDistance = 0.3f;  ///< Travel of the suspension, in world units.
    Vector3 center;                   ///< Of the wheel in its object's local space.
    JointSpring suspensionSpring;
    /// Grip of the tyre: the most it pushes or holds, as a share of the load it carries (0 slides freely).
    float friction = 1.5f;

    // What drives the wheel at each step; a value that is not a finite number counts as 0.
    float steerAngle = 0;  ///< Degrees.
    float motorTorque = 0;
    float brakeTorque = 0;

    /// The body it drives, or null.
    Rigidbody* attachedRigidbody() const;
    bool isGrounded() const;
    /// False when the wheel touches nothing (after the last physics step).
    bool GetGroundHit(WheelHit& hit) const;
    /// Where the visible wheel goes: the hub at the suspension's current length, turned by steering and rolling.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// Revolutions a minute.
    float rpm() const;

    /// Prepares and drives the wheels of every body for the next step; the physics world calls it.
    static void BeforeStep(float seconds);
    /// Drops every vehicle; the physics world's reset calls it.
    static void ResetAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct WheelVehicles;
    int _index = -1;  // In its body's vehicle, or -1.
};

}  // namespace Engine
