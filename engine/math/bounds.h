#pragma once

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace Engine {

/// An axis-aligned box, by centre and half size. Tests include the faces.
struct Bounds {
    static void Reflect(TypeBuilder<Bounds>& type);

    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMin(Vector3 min) { SetMinMax(min, max()); }
    void SetMax(Vector3 max) { SetMinMax(min(), max); }
    void SetMinMax(Vector3 min, Vector3 max);

    /// Grows to take in `point`.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other);
    /// Grows the size by `amount` on each axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    /// Whether the ray meets the box; `distance` is how far along the ray it enters, 0 from inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float distance = 0;
        return IntersectRay(ray, distance);
    }
    /// The point of the box nearest to `point`: the point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;
    /// The squared distance from the box to `point`; 0 inside.
    float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};

}  // namespace Engine
