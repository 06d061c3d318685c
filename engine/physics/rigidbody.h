#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

class btRigidBody;
class btCompoundShape;

namespace Engine {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
/// Bits that stop a body moving along or turning about world axes.
enum class RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Moves its object by simulation: gravity, forces, velocities and contacts, in fixed steps. The non-trigger
/// colliders on its object and below it (down to another body) are its shape. A kinematic body is moved by its
/// transform or `MovePosition` and pushes others without being pushed. Setting the transform of a simulated body
/// places it there. A body that has rested a while sleeps until something touches or wakes it.
class Rigidbody final : public Component {
public:
    static void Reflect(TypeBuilder<Rigidbody>& type);
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    /// Above 0; smaller values are taken as 1e-7.
    void SetMass(float mass);
    /// Linear and angular drag: the share of velocity lost a second is about drag / (1 + drag).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode collisionDetectionMode() const { return _detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    /// The point the body turns about and gravity pulls at, in its object's local space; the origin by default.
    const Vector3& centerOfMass() const { return _centerOfMass; }
    void SetCenterOfMass(const Vector3& center);

    /// World units a second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Radians a second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    /// Where the simulation has the body; setting them places it (and its object) at once.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    /// Takes the body there in the next physics step; a kinematic body pushes what is in the way.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// Ignored by a kinematic body. Units by mode: Force in newtons, Impulse in newton seconds, the others act
    /// without regard to mass.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend struct WheelVehicles;

    void Apply();  // Pushes the settings above into the simulation.
    Collider* childAt(int index) const;

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _kinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _detection = CollisionDetectionMode::Discrete;
    Vector3 _centerOfMass;

    // Kept by the world.
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _colliders;  // In the order of the compound's children.
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
    Vector3 _placedPosition;  // Where the world last put its object, to tell a teleport from a step.
    Quaternion _placedRotation;
    bool _rebuild = true;  // Its set of colliders changed.
    bool _inWorld = false;
};

}  // namespace Engine
