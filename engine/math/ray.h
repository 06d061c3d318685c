#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

/// A half line: an origin and a unit direction.
struct Ray {
    static void Reflect(TypeBuilder<Ray>& type);

    Vector3 origin;
    Vector3 direction = Vector3::forward;

    constexpr Ray() = default;
    /// `direction` is normalised.
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A 2D half line.
struct Ray2D {
    static void Reflect(TypeBuilder<Ray2D>& type);

    Vector2 origin;
    Vector2 direction = Vector2::right;

    constexpr Ray2D() = default;
    Ray2D(Vector2 origin, Vector2 direction) : origin(origin), direction(direction.normalized()) {}

    Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
