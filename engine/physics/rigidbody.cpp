/*
 * Holds a body's settings and carries them into one Bullet rigid body that lives as long as the
 * component, joining the physics world on enable and leaving it on disable. Drag, gravity,
 * constraint and detection setters store their value and call `Apply`, which writes that whole
 * group again. Kinematic state and centre of mass only raise `_rebuild`. Forces and velocities go
 * straight to Bullet and are dropped while the body is kinematic. `SetPosition` and `SetRotation`
 * write the object's transform, while `MovePosition` and `MoveRotation` only record a target.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// Bullet takes a mass of 0 as immovable, so a simulated body's mass has to stay above it.
constexpr float minimumMass = 1e-7f;

// True if any bit is shared, so it suits single axes; `freezeRotation` compares the whole mask
// instead.
bool Has(RigidbodyConstraints set, RigidbodyConstraints bit) {
    return (static_cast<int>(set) & static_cast<int>(bit)) != 0;
}

/// Bullet's damping, the share of velocity lost a second, for a drag that divides velocity by (1 + drag) a second.
float Damping(float drag) { return drag <= 0 ? 0 : std::clamp(drag / (1 + drag), 0.0f, 1.0f); }

// Callers pass values through here before storing or applying them, so a throw leaves the previous
// state in place.
float Finite(float value, const char* what) {
    if (!std::isfinite(value)) throw Error("a body's {} must be finite", what);
    return value;
}

Vector3 Finite(const Vector3& value, const char* what) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
        throw Error("a body's {} must be finite", what);
    return value;
}

}  // namespace

Rigidbody::Rigidbody() : _compound(std::make_unique<btCompoundShape>()) {
    // One placeholder shape shared by all bodies, since Bullet wants a shape at construction.
    // Bullet does not own it, hence the static lifetime.
    static btEmptyShape empty;
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, &empty, btVector3(0, 0, 0));
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserIndex(bodyObjectKind);
    _body->setUserPointer(this);
    Apply();
}

Rigidbody::~Rigidbody() {
    // Must come before the members are destroyed, or the world would keep a pointer to a freed
    // body.
    if (_inWorld) PhysicsWorld::instance().Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::instance().Add(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::instance().Remove(*this); }

// Takes a compound child index; anything out of range, such as -1, gives null.
Collider* Rigidbody::childAt(int index) const {
    return index >= 0 && index < int(_colliders.size()) ? _colliders[index] : nullptr;
}

void Rigidbody::Apply() {
    btRigidBody& body = *_body;
    // A drag of 1 becomes damping 0.5, leaving half the velocity after a second; the default
    // angular drag of 0.05 becomes about 0.048.
    body.setDamping(Damping(_drag), Damping(_angularDrag));
    // Bullet multiplies motion by these factors: freezing only Y gives (1, 0, 1).
    const auto axis = [&](RigidbodyConstraints bit) { return Has(_constraints, bit) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                   axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                    axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
    // Bullet overwrites a body's gravity with the world's when the body is added, unless this flag
    // is set, so zero gravity alone would not last. The other flags are kept.
    int flags = body.getFlags();
    if (_useGravity) {
        flags &= ~BT_DISABLE_WORLD_GRAVITY;
        body.setGravity(ToBullet(PhysicsWorld::instance().gravity));
    } else {
        flags |= BT_DISABLE_WORLD_GRAVITY;
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setFlags(flags);
    // A threshold of 0 turns sweeping off. The other modes are all treated alike.
    if (_detection == CollisionDetectionMode::Discrete || _colliders.empty()) {
        body.setCcdMotionThreshold(0);
    } else {
        // Sweep a ball inside the shape whenever a step moves the body further than that ball is wide.
        btVector3 center;
        btScalar radius = 0;
        body.getCollisionShape()->getBoundingSphere(center, radius);
        // With a bounding radius of 1, a step longer than 0.5 sweeps a ball of radius 0.2.
        body.setCcdMotionThreshold(radius * 0.5f);
        body.setCcdSweptSphereRadius(radius * 0.2f);
    }
}

void Rigidbody::SetMass(float mass) {
    _mass = std::max(Finite(mass, "mass"), minimumMass);
    if (_body->getInvMass() == 0) return;  // Kinematic or immovable: its mass counts once it is simulated.
    // At once, so that forces given in the same frame see it.
    btVector3 inertia(0, 0, 0);
    // Without child shapes the inertia stays zero, which Bullet reads as not turnable by torque.
    if (_compound->getNumChildShapes() > 0) _compound->calculateLocalInertia(_mass, inertia);
    // This also rescales the gravity force to the new mass, so `Apply` is not needed.
    _body->setMassProps(_mass, inertia);
    // Refreshes the world-space inertia, which torques given before the next step would otherwise
    // read stale.
    _body->updateInertiaTensor();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(0.0f, Finite(drag, "drag"));
    Apply();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, Finite(drag, "angular drag"));
    Apply();
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    Apply();
    // A sleeping body is not integrated and would ignore the change.
    WakeUp();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    _rebuild = true;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    Apply();
}

bool Rigidbody::freezeRotation() const {
    return (static_cast<int>(_constraints) & static_cast<int>(RigidbodyConstraints::FreezeRotation)) ==
           static_cast<int>(RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Clears only the rotation bits: 126 (all frozen) becomes 14, so frozen positions survive.
    int bits = static_cast<int>(_constraints) & ~static_cast<int>(RigidbodyConstraints::FreezeRotation);
    if (freeze) bits |= static_cast<int>(RigidbodyConstraints::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints>(bits));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _detection = mode;
    Apply();
}

Vector3 Rigidbody::velocity() const { return FromBullet(_body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (_kinematic) return;
    _body->setLinearVelocity(ToBullet(Finite(velocity, "velocity")));
    // Zero does not wake the body, so a script that keeps setting it lets the body sleep.
    if (velocity.sqrMagnitude() > 0) _body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBullet(_body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (_kinematic) return;
    _body->setAngularVelocity(ToBullet(Finite(velocity, "angular velocity")));
    if (velocity.sqrMagnitude() > 0) _body->activate(true);
}

Vector3 Rigidbody::position() const {
    return _inWorld ? FromBullet(PhysicsWorld::ObjectPose(*this).getOrigin()) : transform()->position();
}

void Rigidbody::SetPosition(const Vector3& position) { transform()->SetPosition(Finite(position, "position")); }

Quaternion Rigidbody::rotation() const {
    return _inWorld ? FromBullet(PhysicsWorld::ObjectPose(*this).getRotation()) : transform()->rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) { transform()->SetRotation(rotation); }

void Rigidbody::SetCenterOfMass(const Vector3& center) {
    _centerOfMass = Finite(center, "centre of mass");
    // Bullet's body origin is its centre of mass, so this cannot be changed as a simple property.
    _rebuild = true;
}

// A second call before the target is used replaces the first.
void Rigidbody::MovePosition(const Vector3& position) { _movePosition = Finite(position, "position"); }

void Rigidbody::MoveRotation(const Quaternion& rotation) { _moveRotation = rotation.normalized(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_kinematic) return;
    const btVector3 f = ToBullet(Finite(force, "force"));
    switch (mode) {
        case ForceMode::Force:
            _body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again, so the mass cancels: at mass 2, an acceleration of 3
            // is applied as a force of 6.
            _body->applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            _body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            _body->applyCentralImpulse(f * _mass);
            break;
    }
    _body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (_kinematic) return;
    const btVector3 t = ToBullet(Finite(torque, "torque"));
    switch (mode) {
        case ForceMode::Force:
            _body->applyTorque(t);
            break;
        case ForceMode::Impulse:
            _body->applyTorqueImpulse(t);
            break;
        // Without regard to mass: the change of angular velocity is the torque itself.
        case ForceMode::Acceleration:
            // Torque is resisted by inertia, not mass, so multiplying by mass would not cancel
            // out. With a fixed step of 0.02, a value of 10 adds 0.2 radians a second.
            _body->setAngularVelocity(_body->getAngularVelocity() + t * Time::fixedDeltaTime());
            break;
        case ForceMode::VelocityChange:
            _body->setAngularVelocity(_body->getAngularVelocity() + t);
            break;
    }
    _body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (_kinematic) return;
    const btVector3 f = ToBullet(Finite(force, "force"));
    // Bullet wants the offset from the centre of mass, in world axes: a point at x = 3 with the
    // centre at x = 1 gives an arm of 2. A zero arm causes no turning.
    const btVector3 arm = ToBullet(Finite(position, "position")) - _body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            _body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            _body->applyForce(f * _mass, arm);
            break;
        case ForceMode::Impulse:
            _body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            _body->applyImpulse(f * _mass, arm);
            break;
    }
    _body->activate(true);
}

bool Rigidbody::IsSleeping() const { return _body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (_kinematic) return;
    // Cleared first, or the body would resume its old motion on waking.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced because Bullet's plain setter is ignored under `DISABLE_DEACTIVATION`, which wheels
    // set on their chassis.
    _body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!_kinematic) _body->activate(true);
}

}  // namespace Engine
