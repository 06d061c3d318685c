/*
 * Provides the 2D float vector as a small value type: operators and static helpers return new
 * vectors, while `Normalize`, `Set`, the member `Scale` and the compound assignments change the
 * object in place. Short operations are inline here, and the longer ones are defined in
 * vectors.cpp on templates shared with the other float vectors. Conversions to and from `Vector3`
 * live here because this header includes vector3.h and not the reverse.
 */
#pragma once

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace Engine {

/// A point or direction in 2D; +y up. Screen positions count from the bottom left.
struct Vector2 {
    // Overloads the name of the mirroring `Reflect` below; the argument list tells them apart.
    static void Reflect(TypeBuilder<Vector2>& type);

    float x = 0, y = 0;

    // Tolerance of operator==, which compares squared distance with its square to avoid a root.
    // Equality is therefore not transitive: a may equal b and b equal c while a and c differ.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    /// Drops z.
    constexpr explicit Vector2(Vector3 v) : x(v.x), y(v.y) {}
    // Explicit, so a 2D value enters 3D maths only where the caller writes the cast; z becomes 0.
    constexpr explicit operator Vector3() const { return {x, y, 0}; }

    // Only declared here, since the type is still incomplete inside its own body; the definitions
    // follow the struct.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    /// Component 0 or 1; throws an `Error` for any other index.
    float operator[](int index) const;
    // The reference points into this vector, so it must not outlive it.
    float& operator[](int index);

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors no longer than 1e-5 become zero instead of being divided by a tiny length.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) { x = newX, y = newY; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float SqrMagnitude(Vector2 value) { return value.sqrMagnitude(); }
    // Clamping keeps the result between a and b. From 2 to 6 with t = 1.5 this gives 6, where
    // `LerpUnclamped` gives 8.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    /// In degrees, [0, 180]; 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to);
    /// `Angle`, negative for a clockwise turn.
    static float SignedAngle(Vector2 from, Vector2 to);
    /// Turned 90 degrees counter-clockwise.
    static Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }
    // `normal` must have unit length, or the subtracted part is scaled wrongly. Direction (1, -1)
    // with normal (0, 1) has dot -1, giving (1, -1) + (0, 2) = (1, 1).
    static Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - 2 * Dot(direction, normal) * normal;
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    void Scale(Vector2 by) { *this = Scale(*this, by); }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    // `velocity` is both read and written: keep one variable per damped value, pass it to every
    // step, and do not reset it between steps.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = Mathf::defaultDeltaTime);

    constexpr Vector2 operator-() const { return {-x, -y}; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Componentwise, the same as `Scale`; use `Dot` for the scalar product.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    /// Equal when less than 1e-5 apart.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
};

// Defined after the struct, where the type is complete; `inline` lets many source files include
// the header without duplicate definitions.
inline constexpr Vector2 Vector2::zero{0, 0}, Vector2::one{1, 1}, Vector2::up{0, 1}, Vector2::down{0, -1},
    Vector2::left{-1, 0}, Vector2::right{1, 0}, Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity},
    Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace Engine
