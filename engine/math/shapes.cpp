/*
 * Answers containment, overlap and ray queries for boxes, planes and rectangles. Box tests are
 * inclusive and work on the corners from min() and max(). Rectangle tests exclude the max edges
 * and, unless `allowInverse` is set, use the stored corner and size directly. The ray queries
 * report a distance along the ray through a reference parameter, which means a hit only when the
 * function returns true.
 */
#include "engine/math/bounds.h"
#include "engine/math/plane.h"
#include "engine/math/rect.h"

namespace Engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    // Set first because the centre is derived from it: min 0 and max 4 give extent 2, then centre
    // 2.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Bounds& other) {
    // Two opposite corners are enough, as the box is axis-aligned.
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 low = min(), high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
           point.z <= high.z;
}

// Touching faces count as intersecting, unlike the strict comparisons in `Rect::Overlaps`.
bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 low = min(), high = max(), otherLow = other.min(), otherHigh = other.max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: the ray is inside the box between the last entry and the first exit over the three axes.
    const Vector3 low = min(), high = max();
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis], direction = ray.direction[axis];
        // A ray parallel to this slab never crosses its faces, and dividing would give infinities
        // or NaN. It misses if it starts outside the slab; otherwise the axis sets no limit.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < low[axis] || origin > high[axis]) return false;
            continue;
        }
        float near = (low[axis] - origin) / direction, far = (high[axis] - origin) / direction;
        // A negative direction meets the high face first. For a box from -1 to 1, origin 3 and
        // direction -1 give 4 and 2, swapped to enter at 2 and exit at 4.
        if (near > far) std::swap(near, far);
        enter = Mathf::Max(enter, near);
        exit = Mathf::Min(exit, far);
        if (enter > exit) return false;
    }
    // The whole box lies behind the origin.
    if (exit < 0) return false;
    // An origin inside the box has a negative entry, reported as distance 0.
    distance = Mathf::Max(enter, 0.0f);
    return true;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    // Points on the plane satisfy Dot(point, normal) + distance = 0; this solves that equation
    // along the ray.
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(along, 0)) {
        enter = 0;
        return false;
    }
    enter = toPlane / along;
    // For a plane behind the origin `enter` keeps its negative distance and the result is false,
    // as it also is when the ray starts on the plane.
    return enter > 0;
}

bool Rect::Contains(Vector2 point, bool allowInverse) const {
    // The half-open test gives a shared edge to only one of two adjacent rectangles. A negative
    // width or height leaves the range empty, so nothing is contained.
    if (!allowInverse) return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) {
        return other.x + other.width > x && other.x < x + width && other.y + other.height > y && other.y < y + height;
    }
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 point) {
    return {Mathf::InverseLerp(rect.x, rect.x + rect.width, point.x),
            Mathf::InverseLerp(rect.y, rect.y + rect.height, point.y)};
}

// Unclamped, so coordinates outside [0, 1] extrapolate past the edges; a point outside the
// rectangle therefore does not survive a round trip through `PointToNormalized`.
Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 normalized) {
    return {Mathf::LerpUnclamped(rect.x, rect.x + rect.width, normalized.x),
            Mathf::LerpUnclamped(rect.y, rect.y + rect.height, normalized.y)};
}

}  // namespace Engine
