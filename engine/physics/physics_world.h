#pragma once
// The simulation behind `Physics`, shared by the module's sources. Nothing outside the module includes it.

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

class SceneObject;

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// What a Bullet object's user index says its user pointer is: a `Collider` or a `Rigidbody`.
inline constexpr int ownObjectKind = 1;
inline constexpr int bodyObjectKind = 2;

/// Which query results a caller takes.
struct QueryFilter {
    std::int32_t layerMask;
    bool triggers;
    bool Accepts(const Collider* collider) const;
    static QueryFilter Of(std::int32_t layerMask, QueryTriggerInteraction interaction);
};

/// The one physics world. Colliders and bodies join it while live; `Sync` carries transforms and shape changes
/// over before every step and query; `Step` simulates, writes bodies back and delivers contacts.
class PhysicsWorld {
public:
    static PhysicsWorld& instance();
    ~PhysicsWorld();

    btDiscreteDynamicsWorld& world() { return *_world; }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    void Sync();
    void Step(float seconds);
    /// Drops everything and restores the settings.
    void Reset();

    /// The collider behind a hit: `child` is the compound index for a body.
    static Collider* ColliderOf(const btCollisionObject* object, int child);
    /// Whether two objects of the world should be tested against each other.
    bool Meets(const btCollisionObject& a, const btCollisionObject& b) const;

    /// The world placement of a collider's shape: its object's, moved by the scaled centre. Characters stay upright.
    static btTransform PoseOf(const Collider& collider);
    /// The simulated pose of a body placed at its object's pose, and back: the simulation keeps the centre of mass.
    static btTransform SimulatedPose(const Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    static btTransform ObjectPose(const Rigidbody& body);

    Vector3 gravity{0, -9.81f, 0};
    std::array<std::uint32_t, 32> ignored{};  // Bit b of row a: layers a and b do not meet.

private:
    PhysicsWorld();

    // The body an object of the world moves with, and the layer it is on.
    struct Side {
        const Rigidbody* body = nullptr;
        int layer = 0;
        bool staticSolid = false;
    };
    static Side SideOf(const btCollisionObject& object);

    void Build(Collider& collider);
    void Detach(Collider& collider);
    void Place(Collider& collider);
    void BuildBody(Rigidbody& body);
    void PlaceBody(Rigidbody& body);
    void WriteBack();
    void CollectContacts();
    void DeliverContacts();

    struct Pair {
        Handle<Collider> a, b;
        bool trigger = false;
        Vector3 relativeVelocity;          // Of a against b.
        std::vector<ContactPoint> points;  // As a sees them.
    };

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btGhostPairCallback> _ghosts;

    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    // The transforms' change count at the last full sync: with no transform and no shape changed since, a query
    // finds the world up to date.
    std::uint64_t _syncedChanges = ~std::uint64_t(0);
    std::unordered_map<std::uint64_t, Pair> _pairs, _previous;
    std::vector<Pair> _delivery;  // Kept for its capacity.
};

/// The character controller's half of Bullet's kinematic controller, driven one move at a time.
class CharacterMotor final : public btKinematicCharacterController {
public:
    CharacterMotor(btPairCachingGhostObject* ghost, btConvexShape* shape, float stepHeight);

    /// Moves by `motion`; returns whether it landed on the ground (it was moving down and stopped on something).
    bool Drive(btCollisionWorld& world, const btVector3& motion);
};

}  // namespace Engine
