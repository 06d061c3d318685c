/*
 * Answers ray, sweep and overlap queries against the one PhysicsWorld, and passes settings and
 * steps on to it. A query checks its numbers, calls Sync() so that Bullet sees the current
 * transforms, then runs a Bullet test with a callback that maps each hit object to a Collider,
 * asks the QueryFilter and records the hit. Single rays and sweeps keep the nearest hit by
 * shrinking `m_closestHitFraction`; the collecting forms leave it alone so that farther hits still
 * arrive. Bad query input gives an empty answer, while a bad layer or gravity throws an Error.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/player.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

// Bullet needs an end to a query: "infinite" reaches this far, in world units.
constexpr float farthest = 1e5f;

// Must run before a layer number is used as an index or a shift: shifting a 32-bit value by 32 or
// more, or by a negative number, is undefined.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::count) throw Error("a layer is 0 to 31, not {}", layer);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The query's reach, or a negative number when it cannot reach anything.
float Reach(float maxDistance) {
    // NaN needs its own test because every comparison with it is false. Zero passes and gives a
    // query of no length.
    if (std::isnan(maxDistance) || maxDistance < 0) return -1;
    // An infinite reach would spoil the end point: with direction (0, 1, 0), infinity times the
    // zero x is NaN.
    return std::min(maxDistance, farthest);
}

// `info` is null when Bullet has no part or triangle to name, as for a ray against a plain convex
// shape; -1 stands for that.
Collider* HitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    return PhysicsWorld::ColliderOf(object, info ? info->m_triangleIndex : -1);
}

/// Rays: every accepted hit goes to `found`.
struct RayHits final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    float length = 0;
    bool nearestOnly = true;
    std::vector<RaycastHit>* all = nullptr;
    RaycastHit nearest;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        Collider* collider = HitCollider(result.m_collisionObject, result.m_localShapeInfo);
        // Neither value shortens the search, so a rejected collider does not hide what lies behind
        // it.
        if (!filter.Accepts(collider)) return nearestOnly ? m_closestHitFraction : btScalar(1);
        // Bullet gives some normals in the object's own space; those are turned by its rotation.
        // The flag tells which kind this one is.
        const btVector3 normal =
            normalInWorld ? result.m_hitNormalLocal
                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = FromBullet(from.lerp(to, result.m_hitFraction));
        hit.normal = FromBullet(normal.normalized());
        // Bullet measures hits as a fraction of the ray: 0.25 of a ray 20 long is a distance of 5.
        hit.distance = result.m_hitFraction * length;
        hit.collider = collider;
        // The base class's hasHit() looks at this field, and Raycast relies on it to tell a hit
        // from a miss.
        m_collisionObject = result.m_collisionObject;
        if (nearestOnly) {
            // Bullet reports only hits nearer than this fraction, so a later call can overwrite
            // `nearest` without comparing distances.
            m_closestHitFraction = result.m_hitFraction;
            nearest = hit;
            return result.m_hitFraction;
        }
        // No duplicates are removed: a ray that crosses several triangles of one mesh collider can
        // add it several times.
        all->push_back(hit);
        return m_closestHitFraction;
    }
};

// Shared by the nearest and the collecting ray queries; the caller chooses the mode in `callback`
// beforehand. The result says only that a ray was cast, and whether it hit is read from the
// callback. A zero direction is refused because it cannot be normalized.
bool CastRay(const Ray& ray, float maxDistance, const QueryFilter& filter, RayHits& callback) {
    const float length = Reach(maxDistance);
    if (length < 0 || !Finite(ray.origin) || !Finite(ray.direction) || ray.direction.sqrMagnitude() == 0) return false;
    PhysicsWorld& physics = PhysicsWorld::instance();
    physics.Sync();
    callback.filter = filter;
    callback.from = ToBullet(ray.origin);
    // Normalized, so `length` stays in world units however long the caller's direction is.
    callback.to = ToBullet(ray.origin + ray.direction.normalized() * length);
    callback.length = length;
    physics.world().rayTest(callback.from, callback.to, callback);
    return true;
}

/// Sweeps: the nearest accepted hit after the start.
struct SweepHit final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length = 0;
    RaycastHit hit;
    bool found = false;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
        Collider* collider = HitCollider(result.m_hitCollisionObject, result.m_localShapeInfo);
        // A fraction of 0 means the shape already touches the collider at the start. Returning the
        // old fraction keeps the search open for colliders farther along.
        if (!filter.Accepts(collider) || result.m_hitFraction <= 0) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorld ? result.m_hitNormalLocal
                          : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_closestHitFraction = result.m_hitFraction;
        // Despite its name, Bullet gives this point in world space for a sweep, so it needs no
        // transform.
        hit.point = FromBullet(result.m_hitPointLocal);
        hit.normal = FromBullet(normal.normalized());
        // This is how far the shape's centre moves, not how far away the hit point is: a sphere of
        // radius 1 starting 10 from a wall travels about 9, which is 0.45 of a sweep of 20.
        hit.distance = result.m_hitFraction * length;
        hit.collider = collider;
        found = true;
        return result.m_hitFraction;
    }
};

bool Sweep(const btConvexShape& shape, const Vector3& center, const Quaternion& orientation, const Vector3& direction,
           RaycastHit& hit, float maxDistance, const QueryFilter& filter) {
    // Cleared before any check, so a miss leaves a default hit and not the caller's earlier one.
    hit = RaycastHit();
    const float length = Reach(maxDistance);
    if (length < 0 || !Finite(center) || !Finite(direction) || direction.sqrMagnitude() == 0) return false;
    PhysicsWorld& physics = PhysicsWorld::instance();
    physics.Sync();
    SweepHit callback;
    callback.filter = filter;
    callback.length = length;
    const btTransform from = ToBullet(center, orientation);
    // Both ends have the same orientation, so the shape slides without turning.
    const btTransform to = ToBullet(center + direction.normalized() * length, orientation);
    physics.world().convexSweepTest(&shape, from, to, callback);
    if (!callback.found) return false;
    hit = callback.hit;
    return true;
}

/// Sweeps that keep every accepted collider, once each, while `results` has room.
struct SweepHits final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length = 0;
    std::span<RaycastHit> results;
    int count = 0;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
        Collider* collider = HitCollider(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!filter.Accepts(collider) || result.m_hitFraction <= 0) return m_closestHitFraction;
        // Only the first `count` entries were written by this query; the rest may hold the
        // caller's old values and must not be compared.
        const auto taken = results.first(static_cast<std::size_t>(count));
        if (std::any_of(taken.begin(), taken.end(),
                        [collider](const RaycastHit& each) { return each.collider == collider; }))
            return m_closestHitFraction;
        // A full span stops the writing but not the search, and an empty one gives a count of 0.
        if (static_cast<std::size_t>(count) >= results.size()) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorld ? result.m_hitNormalLocal
                          : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit& hit = results[static_cast<std::size_t>(count++)];
        // The slot belongs to the caller and may be in use from an earlier query, so it starts
        // again from defaults.
        hit = RaycastHit();
        hit.point = FromBullet(result.m_hitPointLocal);
        hit.normal = FromBullet(normal.normalized());
        hit.distance = result.m_hitFraction * length;
        hit.collider = collider;
        return m_closestHitFraction;  // Unchanged, so that farther colliders are still reported.
    }
};

// Entries past the returned count stay as the caller left them, and input that fails the checks
// leaves the whole span untouched.
int SweepAll(const btConvexShape& shape, const Vector3& center, const Quaternion& orientation, const Vector3& direction,
             std::span<RaycastHit> results, float maxDistance, const QueryFilter& filter) {
    const float length = Reach(maxDistance);
    if (length < 0 || !Finite(center) || !Finite(direction) || direction.sqrMagnitude() == 0) return 0;
    PhysicsWorld& physics = PhysicsWorld::instance();
    physics.Sync();
    SweepHits callback;
    callback.filter = filter;
    callback.length = length;
    callback.results = results;
    const btTransform from = ToBullet(center, orientation);
    const btTransform to = ToBullet(center + direction.normalized() * length, orientation);
    physics.world().convexSweepTest(&shape, from, to, callback);
    return callback.count;
}

/// Overlaps: each accepted collider once, into `results` while it has room.
struct OverlapHits final : btCollisionWorld::ContactResultCallback {
    // Set by Overlap to an object on its stack, so it is valid only while the contact test runs.
    const btCollisionObject* probe = nullptr;
    QueryFilter filter;
    std::span<Collider*> results;
    std::vector<Collider*>* grow = nullptr;  // Instead of `results`, when the caller wants every one.
    int count = 0;

    // The base class would compare collision groups and masks here. Every pair is let through
    // instead, and `filter` decides once the collider is known.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // Bullet also reports points of shapes that are close but still apart. A distance of 0.01
        // is skipped, while 0 (touching) and -0.2 (overlapping) count.
        if (point.getDistance() > 0) return 0;
        // The probe can be on either side of a pair, so its address tells which object, and which
        // index, belongs to the collider found.
        const bool firstIsProbe = first->getCollisionObject() == probe;
        Collider* collider =
            PhysicsWorld::ColliderOf(firstIsProbe ? second->getCollisionObject() : first->getCollisionObject(),
                                     firstIsProbe ? secondIndex : firstIndex);
        if (!filter.Accepts(collider)) return 0;
        if (grow) {
            // One collider can give several contact points, so it is looked up before it is added.
            if (std::find(grow->begin(), grow->end(), collider) == grow->end()) grow->push_back(collider);
            return 0;
        }
        // The end of the filled part, not of the span, so stale pointers in the caller's buffer
        // are never taken for matches.
        const auto end = results.begin() + count;
        if (count < int(results.size()) && std::find(results.begin(), end, collider) == end)
            results[count++] = collider;
        return 0;
    }
};

// The probe is never added to the world, so it needs no removal and other queries cannot find it.
// The caller must set `grow` or `results` first; this fills in the rest. `shape` is not const
// because Bullet takes it through a non-const pointer.
void Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter, OverlapHits& callback) {
    PhysicsWorld& physics = PhysicsWorld::instance();
    physics.Sync();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    callback.probe = &probe;
    callback.filter = filter;
    physics.world().contactTest(&probe, callback);
}

/// A capsule between two cap centres: its shape along y, turned onto the axis, and its middle.
struct CapsuleProbe {
    btCapsuleShape shape;
    btTransform pose;
    // Bullet's capsule height runs between the cap centres and leaves out the caps. Centres (0, 0,
    // 0) and (0, 2, 0) with radius 0.5 give a height of 2, a full length of 3 and a middle at (0,
    // 1, 0).
    CapsuleProbe(const Vector3& a, const Vector3& b, float radius)
        : shape(std::max(radius, 0.0f), (b - a).magnitude()),
          pose(ToBullet((a + b) * 0.5f, Quaternion::FromToRotation(Vector3::up, b - a))) {}
};

// A negative radius is refused, whereas the box queries raise negative half extents to zero. A
// radius of zero is allowed.
bool Valid(float radius, const Vector3& point) { return std::isfinite(radius) && radius >= 0 && Finite(point); }

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::instance().gravity; }

void Physics::SetGravity(const Vector3& gravity) {
    if (!Finite(gravity)) throw Error("gravity must be finite");
    PhysicsWorld& physics = PhysicsWorld::instance();
    // Gravity is held twice: gravity() reads this field, while Bullet simulates with its own copy.
    // Both must be written together.
    physics.gravity = gravity;
    physics.world().setGravity(ToBullet(gravity));
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    auto& ignored = PhysicsWorld::instance().ignored;
    if (ignore) {
        // Both directions are stored, so the matrix stays symmetric and either order of layers
        // gives the same answer. Ignoring 3 and 5 sets bit 32 in row 3 and bit 8 in row 5; equal
        // layers simply set the same bit twice.
        ignored[a] |= 1u << b;
        ignored[b] |= 1u << a;
    } else {
        ignored[a] &= ~(1u << b);
        ignored[b] &= ~(1u << a);
    }
    // Pairs already found stay until they part; drop them so that the matrix holds from the next step on.
    btDiscreteDynamicsWorld& world = PhysicsWorld::instance().world();
    // Goes over every object whatever its layer, so the cost of a call grows with the size of the
    // world, even when the matrix did not change.
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
        btCollisionObject* object = world.getCollisionObjectArray()[i];
        world.getBroadphase()->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(
            object->getBroadphaseHandle(), world.getDispatcher());
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    CheckLayer(a);
    CheckLayer(b);
    // One row is enough because IgnoreLayerCollision writes both.
    return (PhysicsWorld::instance().ignored[a] & (1u << b)) != 0;
}

void Physics::SyncTransforms() { PhysicsWorld::instance().Sync(); }

void Physics::Simulate(float seconds) { PhysicsWorld::instance().Step(seconds); }

void Physics::InstallPhase() {
    // Never cleared, not even by Reset(), so calling this again after a restart does not add a
    // second step.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The step length is read each time the phase runs, so a later change of it takes effect
    // without installing again.
    Player::AddPhase(Player::Phase::Physics, [] { Simulate(Time::fixedDeltaTime()); });
}

void Physics::Reset() { PhysicsWorld::instance().Reset(); }

// Rays.

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    hit = RaycastHit();
    RayHits callback;
    // CastRay is false for input that cannot be cast, and hasHit() is false when the ray met
    // nothing; both are a miss to the caller.
    if (!CastRay(ray, maxDistance, QueryFilter::Of(layerMask, triggers), callback) || !callback.hasHit()) return false;
    hit = callback.nearest;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::int32_t layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RayHits callback;
    // Set together with `all`: in this mode the callback writes through that pointer, which is
    // null by default.
    callback.nearestOnly = false;
    callback.all = &hits;
    CastRay(ray, maxDistance, QueryFilter::Of(layerMask, triggers), callback);
    // Bullet reports hits in the order it visits objects, not by distance. Hits at equal distances
    // come in no fixed order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    // The direction need not have unit length, since CastRay normalizes it and takes the reach
    // separately. From (0, 0, 0) to (0, 3, 4) the reach is 5; equal ends give a zero direction and
    // so a miss.
    return Raycast(Ray(start, end - start), hit, (end - start).magnitude(), layerMask, triggers);
}

// Sweeps.

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::int32_t layerMask, QueryTriggerInteraction triggers) {
    // Sweep clears `hit` too, but the check below can return before reaching it.
    hit = RaycastHit();
    if (!Valid(radius, origin)) return false;
    const btSphereShape shape(radius);
    return Sweep(shape, origin, Quaternion::identity, direction, hit, maxDistance,
                 QueryFilter::Of(layerMask, triggers));
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, std::int32_t layerMask,
                          QueryTriggerInteraction triggers) {
    hit = RaycastHit();
    if (!Valid(radius, point1) || !Finite(point2)) return false;
    const CapsuleProbe probe(point1, point2, radius);
    // Sweep moves a centre with a fixed orientation, so the pose is taken apart; its rotation
    // turns the capsule's y axis onto the line between the points.
    return Sweep(probe.shape, FromBullet(probe.pose.getOrigin()), FromBullet(probe.pose.getRotation()), direction, hit,
                 maxDistance, QueryFilter::Of(layerMask, triggers));
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, std::int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    hit = RaycastHit();
    if (!Finite(halfExtents) || !Finite(center)) return false;
    // Negative half extents become zero, so (1, -2, 3) is swept as a flat box of (1, 0, 3).
    const btBoxShape shape(ToBullet(Vector3::Max(halfExtents, Vector3())));
    // Normalized because a Bullet rotation is expected to be a unit quaternion.
    return Sweep(shape, center, orientation.normalized(), direction, hit, maxDistance,
                 QueryFilter::Of(layerMask, triggers));
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, std::int32_t layerMask,
                                QueryTriggerInteraction triggers) {
    if (!Valid(radius, origin)) return 0;
    const btSphereShape shape(radius);
    return SweepAll(shape, origin, Quaternion::identity, direction, results, maxDistance,
                    QueryFilter::Of(layerMask, triggers));
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                             std::int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Finite(halfExtents) || !Finite(center)) return 0;
    const btBoxShape shape(ToBullet(Vector3::Max(halfExtents, Vector3())));
    return SweepAll(shape, center, orientation.normalized(), direction, results, maxDistance,
                    QueryFilter::Of(layerMask, triggers));
}

// Overlaps.

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (!Valid(radius, center)) return found;
    btSphereShape shape(radius);
    OverlapHits callback;
    // Switches the callback from the fixed span to this vector, so the number of colliders has no
    // limit.
    callback.grow = &found;
    Overlap(shape, ToBullet(center, Quaternion::identity), QueryFilter::Of(layerMask, triggers), callback);
    return found;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, std::int32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (!Finite(center) || !Finite(halfExtents)) return found;
    btBoxShape shape(ToBullet(Vector3::Max(halfExtents, Vector3())));
    OverlapHits callback;
    callback.grow = &found;
    Overlap(shape, ToBullet(center, orientation.normalized()), QueryFilter::Of(layerMask, triggers), callback);
    return found;
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               std::int32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (!Valid(radius, point0) || !Finite(point1)) return found;
    // Not const, unlike the one in CapsuleCast, because the overlap test needs a non-const shape.
    // The probe must outlive the call, as Bullet only points to its shape.
    CapsuleProbe probe(point0, point1, radius);
    OverlapHits callback;
    callback.grow = &found;
    Overlap(probe.shape, probe.pose, QueryFilter::Of(layerMask, triggers), callback);
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   std::int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Valid(radius, center)) return 0;
    btSphereShape shape(radius);
    OverlapHits callback;
    callback.results = results;
    Overlap(shape, ToBullet(center, Quaternion::identity), QueryFilter::Of(layerMask, triggers), callback);
    // Never more than the size of `results`, so a count equal to it may mean that further
    // colliders were left out.
    return callback.count;
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, std::int32_t layerMask,
                                QueryTriggerInteraction triggers) {
    if (!Finite(center) || !Finite(halfExtents)) return 0;
    btBoxShape shape(ToBullet(Vector3::Max(halfExtents, Vector3())));
    OverlapHits callback;
    // With `grow` left null the callback writes here and allocates nothing for its results.
    callback.results = results;
    Overlap(shape, ToBullet(center, orientation.normalized()), QueryFilter::Of(layerMask, triggers), callback);
    return callback.count;
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, std::int32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    // The radius is checked with the first point only, so the second needs its own check before
    // the axis is worked out.
    if (!Valid(radius, point0) || !Finite(point1)) return 0;
    CapsuleProbe probe(point0, point1, radius);
    OverlapHits callback;
    callback.results = results;
    Overlap(probe.shape, probe.pose, QueryFilter::Of(layerMask, triggers), callback);
    return callback.count;
}

bool Physics::CheckSphere(const Vector3& center, float radius, std::int32_t layerMask,
                          QueryTriggerInteraction triggers) {
    // One slot is enough for a yes or no; further colliders find it full and are dropped. An
    // invalid radius or centre gives a count of 0, and so false.
    Collider* first[1] = {nullptr};
    return OverlapSphereNonAlloc(center, radius, first, layerMask, triggers) > 0;
}

}  // namespace Engine
