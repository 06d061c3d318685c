#pragma once

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace Engine {

/// The points p with Dot(normal, p) + distance = 0; the normal's side is positive.
struct Plane {
    static void Reflect(TypeBuilder<Plane>& type);

    Vector3 normal = Vector3::up;
    float distance = 0;

    constexpr Plane() = default;
    /// Through `point`; `normal` is normalised.
    Plane(Vector3 normal, Vector3 point) : normal(normal.normalized()), distance(-Vector3::Dot(this->normal, point)) {}
    Plane(Vector3 normal, float distance) : normal(normal.normalized()), distance(distance) {}
    /// Through three points, facing the side from which they run clockwise.
    Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    /// Signed: positive on the normal's side.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// True on the normal's side.
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0; }
    bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
    void Flip() {
        normal = -normal;
        distance = -distance;
    }
    Plane flipped() const { return Plane(-normal, -distance); }
    /// Whether the ray meets the plane ahead of its origin. `enter` is the distance along the ray where the line
    /// meets the plane (negative when behind), or 0 for a ray parallel to it.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace Engine
