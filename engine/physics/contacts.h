#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;

/// What a ray or a sweep met. `collider` reads as null when nothing was hit (or once it is destroyed).
struct RaycastHit {
    static void Reflect(TypeBuilder<RaycastHit>& type);

    Vector3 point;       ///< World position of the hit; for a sweep, where the swept shape touches.
    Vector3 normal;      ///< World surface normal at `point`, facing the query.
    float distance = 0;  ///< Along the query's direction, in world units.
    Handle<Collider> collider;

    /// The body the collider belongs to, or null.
    Rigidbody* rigidbody() const;
    /// The collider's transform, or null.
    Transform* transform() const;
};

/// One point of a contact between two colliders.
struct ContactPoint {
    static void Reflect(TypeBuilder<ContactPoint>& type);

    Vector3 point;
    Vector3 normal;        ///< Points from the other collider towards this one.
    float separation = 0;  ///< Negative while the two overlap, in world units.
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

/// A contact as one side sees it: the other side's collider and body, and the points. Made for each delivery.
class Collision final : public Object {
public:
    static void Reflect(TypeBuilder<Collision>& type);

    Collider* collider() const;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
    /// This side's velocity minus the other's at the time of the contact, in world units a second.
    Vector3 relativeVelocity() const { return _relativeVelocity; }
    int contactCount() const { return static_cast<int>(_contacts.size()); }
    /// An Error outside 0..contactCount-1.
    ContactPoint GetContact(int index) const;
    const std::vector<ContactPoint>& contacts() const { return _contacts; }

private:
    friend class PhysicsWorld;
    Handle<Collider> _collider;
    Vector3 _relativeVelocity;
    std::vector<ContactPoint> _contacts;
};

/// How a character's last move touched the world; bits.
enum class CollisionFlags : std::int32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

/// A component that hears the contacts of the colliders on its object (and, for the object of a body, of every
/// collider attached to that body). Derive from it beside `Component`; only live components hear. Each call is an
/// error boundary; a hook may destroy anything, its own object included. Contacts are delivered after each physics
/// step: enter in the first step two colliders touch, stay in each further one, exit in the first step they do not.
class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(Collision& collision) { (void)collision; }
};

}  // namespace Engine
