/*
 * Ties collision shapes to scene objects and answers geometric questions about them. Enabling and
 * disabling put a collider in and out of the physics world; setters that alter the shape or its
 * role only mark it for rebuilding, which is left to the world. Each concrete shape builds its
 * Bullet form from a world scale and computes its nearest point from the transform directly,
 * without needing that built form. Raycast syncs the world first, then tests a single Bullet
 * object.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

/// The point of the segment a..b nearest to `point`.
Vector3 OnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
    const Vector3 ab = b - a;
    // This is the squared length, so dividing the dot product by it gives t as a fraction of the
    // segment. For a = (0, 0, 0), b = (0, 2, 0) and point (1, 3, 0), 6 / 4 = 1.5 is clamped to 1,
    // the end b.
    const float length = Vector3::Dot(ab, ab);
    // Both ends coincide when a capsule has no straight part; dividing would give NaN.
    if (length <= 0) return a;
    const float t = std::clamp(Vector3::Dot(point - a, ab) / length, 0.0f, 1.0f);
    return a + ab * t;
}

/// `point` pulled onto a ball around `center`, or `point` itself inside it.
Vector3 OntoBall(const Vector3& center, float radius, const Vector3& point) {
    const Vector3 offset = point - center;
    const float distance = offset.magnitude();
    // Past this test the distance exceeds a radius of at least 0, so the division below cannot be
    // by zero.
    if (distance <= radius) return point;
    return center + offset * (radius / distance);
}

float CheckedSize(float value, const char* what) {
    if (!std::isfinite(value) || value < 0)
        throw Error("a collider's {} must be finite and not negative, not {}", what, value);
    return value;
}

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // Covers destruction while still registered, which would leave the world holding a dead
    // collider.
    if (_inWorld) PhysicsWorld::instance().Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::instance().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::instance().Remove(*this); }
// A new parent can change both the world scale and the body found by walking up, so moving the
// shape is not enough.
void Collider::OnTransformParentChanged() { Changed(); }

void Collider::Changed() { _rebuild = true; }

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    Changed();
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    // Only the placement changes; the next sync moves it.
}

Vector3 Collider::WorldCenter() const {
    // Scaled in local axes first, then rotated. The object's position is left out; callers add it.
    const Transform& t = *transform();
    return t.rotation() * Vector3::Scale(_center, t.lossyScale());
}

Rigidbody* Collider::attachedRigidbody() const {
    if (_body) return _body;
    if (!object()) return nullptr;
    // The walk starts at the collider's own object, and a body that is not live is passed over in
    // favour of one higher up.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* body = t->object()->GetComponent<Rigidbody>(); body && body->live()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    // Owns a temporary shape, made when none is built yet or the scale has changed since; it must
    // outlive the raw pointer below.
    std::unique_ptr<btCollisionShape> made;
    const btCollisionShape* shape = _shape.get();
    if (!shape || !(transform()->lossyScale() == _shapeScale)) {
        const Vector3 s = transform()->lossyScale();
        // A mirrored object has negative scale, while shape sizes must stay positive: -2 counts as
        // 2.
        made = MakeShape(Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)));
        shape = made.get();
    }
    if (!shape) return Bounds(transform()->position(), Vector3());
    btVector3 min, max;
    shape->getAabb(PhysicsWorld::PoseOf(*this), min, max);
    Bounds result;
    result.SetMinMax(FromBullet(min), FromBullet(max));
    return result;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const { return ClosestPointOnBounds(point); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Reset first, so a miss leaves no collider from an earlier query.
    hit = RaycastHit();
    if (!_inWorld) return false;
    PhysicsWorld::instance().Sync();
    // Read after the sync, which may rebuild them. A collider without its own object is tested
    // through its body's compound shape, which can hold siblings too.
    const btCollisionObject* target = _own ? _own.get() : _body ? _body->_body.get() : nullptr;
    if (!target) return false;
    // The cap keeps the end point finite when the caller passes infinity as the distance.
    const float length = std::min(maxDistance, 1e5f);
    const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + ray.direction * length);
    struct Callback final : btCollisionWorld::RayResultCallback {
        const Collider* wanted;
        RaycastHit* hit;
        btVector3 from, to;
        float length;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
            // For a compound shape Bullet reports the child index in m_triangleIndex; -1 stands
            // for no shape info.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            // Returning the fraction unchanged ignores a sibling collider, so one in front does
            // not hide the wanted one behind it.
            if (PhysicsWorld::ColliderOf(result.m_collisionObject, child) != wanted) return m_closestHitFraction;
            m_closestHitFraction = result.m_hitFraction;
            // hasHit() tests this pointer, so without it a hit would be reported as a miss.
            m_collisionObject = result.m_collisionObject;
            const btVector3 normal = normalInWorld
                                         ? result.m_hitNormalLocal
                                         : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            hit->point = FromBullet(from.lerp(to, result.m_hitFraction));
            hit->normal = FromBullet(normal.normalized());
            // The fraction runs over the capped length: 0.25 of 40 is 10. This is in world units
            // when the ray's direction has unit length.
            hit->distance = result.m_hitFraction * length;
            return result.m_hitFraction;
        }
    } callback;
    callback.wanted = this;
    callback.hit = &hit;
    callback.from = from;
    callback.to = to;
    callback.length = length;
    btTransform fromPose, toPose;
    fromPose.setIdentity();
    toPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(target),
                                    target->getCollisionShape(), target->getWorldTransform(), callback);
    if (!callback.hasHit()) return false;
    hit.collider = this;
    return true;
}

// Boxes.

void BoxCollider::SetSize(const Vector3& size) {
    // All three are checked before the assignment, so an error leaves the old size in place.
    _size = Vector3(CheckedSize(size.x, "size"), CheckedSize(size.y, "size"), CheckedSize(size.z, "size"));
    Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    // Bullet takes half extents: size 2 at scale 3 gives 3.
    auto shape = std::make_unique<btBoxShape>(ToBullet(Vector3::Scale(_size, scale) * 0.5f));
    return shape;
}

Vector3 BoxCollider::ClosestPoint(const Vector3& point) const {
    const Transform& t = *transform();
    const Vector3 local = t.InverseTransformPoint(point) - _center;
    const Vector3 half = _size * 0.5f;
    const Vector3 clamped(std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                          std::clamp(local.z, -half.z, half.z));
    // An inside point is returned as given, without rounding from the trip through local space.
    if (clamped == local) return point;
    return t.TransformPoint(clamped + _center);
}

// Spheres.

void SphereCollider::SetRadius(float radius) {
    _radius = CheckedSize(radius, "radius");
    Changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    // A ball cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(_radius * std::max({scale.x, scale.y, scale.z}));
}

Vector3 SphereCollider::ClosestPoint(const Vector3& point) const {
    const Vector3 s = transform()->lossyScale();
    const float radius = _radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return OntoBall(transform()->position() + WorldCenter(), radius, point);
}

// Capsules.

void CapsuleCollider::SetRadius(float radius) {
    _radius = CheckedSize(radius, "radius");
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    _height = CheckedSize(height, "height");
    Changed();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) throw Error("a capsule's direction is 0, 1 or 2, not {}", direction);
    _direction = direction;
    Changed();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    const float axes[3] = {scale.x, scale.y, scale.z};
    // The two axes across the capsule: direction 1 picks indices 2 and 0.
    const float radius = _radius * MaxAbs(axes[(_direction + 1) % 3], axes[(_direction + 2) % 3]);
    // Caps are included in the height, so both come off: height 2 and radius 0.5 leave 1, and
    // height 0.5 leaves 0, a ball.
    const float straight = std::max(0.0f, _height * axes[_direction] - 2 * radius);
    switch (_direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default:
            return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& point) const {
    const Transform& t = *transform();
    const Vector3 s = t.lossyScale();
    const float axes[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const float radius = _radius * std::max(axes[(_direction + 1) % 3], axes[(_direction + 2) % 3]);
    const float half = std::max(0.0f, _height * axes[_direction] * 0.5f - radius);
    Vector3 axis;
    (_direction == 0 ? axis.x : _direction == 1 ? axis.y : axis.z) = 1;
    axis = t.rotation() * axis;
    const Vector3 center = t.position() + WorldCenter();
    // Nearest point on the core segment first, then onto the ball around it. Upright at the origin
    // with half and radius 0.5, (0, 3, 0) goes to (0, 0.5, 0), then to the tip (0, 1, 0).
    return OntoBall(OnSegment(center - axis * half, center + axis * half, point), radius, point);
}

}  // namespace Engine
