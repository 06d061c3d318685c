/*
 * Moves 2D bodies by plain integration, with no collision step, and keeps the paths of polygon
 * colliders. An enabled body puts its raw pointer in one shared list and takes it out when
 * disabled, so it must be disabled before it is freed. StepAll walks that list, turning gravity
 * and gathered force into velocity, then velocity into a new transform position. Vectors passed to
 * the body's setters are checked for finite values before they are used.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

std::vector<Rigidbody2D*>& Bodies() {
    static std::vector<Rigidbody2D*> bodies;
    return bodies;
}

Vector2 Checked(const Vector2& v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) throw Error("a 2D body's {} must be finite", what);
    return v;
}

}  // namespace

void Rigidbody2D::OnEnable() { Bodies().push_back(this); }
void Rigidbody2D::OnDisable() { std::erase(Bodies(), this); }

void Rigidbody2D::SetVelocity(const Vector2& velocity) { _velocity = Checked(velocity, "velocity"); }

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass)) throw Error("a 2D body's mass must be finite");
    // The floor keeps the divisions by `_mass` in AddForce and StepAll away from zero: a mass of 0
    // or -5 is stored as 0.0001.
    _mass = std::max(mass, 1e-4f);
}

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::MovePosition(const Vector2& position) {
    Checked(position, "position");
    Transform& t = *transform();
    t.SetPosition(Vector3(position.x, position.y, t.position().z));
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    Checked(force, "force");
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        _velocity += force / _mass;
    } else {
        _force += force;
    }
}

void Rigidbody2D::StepAll(float seconds) {
    // No hook runs here, so the list cannot change during the walk.
    std::vector<Rigidbody2D*>& bodies = Bodies();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody2D& body = *bodies[i];
        if (!body.simulated || body.bodyType == RigidbodyType2D::Static) continue;
        if (body.bodyType == RigidbodyType2D::Dynamic) {
            // Velocity changes before position, so a step already uses its new speed: from rest,
            // with gravity -9.81 and a step of 0.02, the y velocity becomes -0.1962 and the body
            // drops 0.003924.
            body._velocity += (Physics2D::gravity * body.gravityScale + body._force / body._mass) * seconds;
        }
        // Force lasts for one step. A kinematic body's is dropped too, so force gathered while it
        // was dynamic does not come back when it is switched again.
        body._force = Vector2();
        Transform& t = *body.transform();
        const Vector3 p = t.position();
        t.SetPosition(Vector3(p.x + body._velocity.x * seconds, p.y + body._velocity.y * seconds, p.z));
        if (body.angularVelocity != 0) t.Rotate(Vector3(0, 0, body.angularVelocity * seconds), Transform::Space::World);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return object() ? object()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

}  // namespace Engine

namespace Engine {

namespace {
constexpr int maxPaths = 1 << 16;  // Far above any shape; guards against a count that would exhaust memory.
}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0 || count > maxPaths)
        throw Error("PolygonCollider2D: a path count of {} is outside [0, {}]", count, maxPaths);
    _paths.resize(size_t(count));
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) throw Error("PolygonCollider2D: no path {} of {}", index, pathCount());
    return _paths[size_t(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0 || index >= maxPaths) throw Error("PolygonCollider2D: path {} is outside [0, {})", index, maxPaths);
    // Paths skipped over are left empty: with one path, setting index 3 gives four, of which 1 and
    // 2 have no points.
    if (index >= pathCount()) _paths.resize(size_t(index) + 1);
    _paths[size_t(index)] = std::move(points);
}

}  // namespace Engine
