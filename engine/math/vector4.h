/*
 * Provides the four-component float vector, with the same value semantics and tolerant equality as
 * the 2D and 3D ones. All four components take part in lengths, dot products and interpolation, so
 * w has no special role in the arithmetic. Indexing, normalising, stepping and projection are
 * defined in vectors.cpp; the rest is inline and mostly built from the operators at the end of the
 * struct.
 */
#pragma once

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

/// Four floats: homogeneous points, shader parameters.
struct Vector4 {
    static void Reflect(TypeBuilder<Vector4>& type);

    // Declared in index order and contiguous: operator[] reaches the others by offset from x, so
    // reordering them or putting a field between them breaks indexing.
    float x = 0, y = 0, z = 0, w = 0;

    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z = 0, float w = 0) : x(x), y(y), z(z), w(w) {}
    // With the default w = 0 a 4x4 matrix applies no translation, as suits a direction; pass 1 for
    // a point.
    constexpr explicit Vector4(Vector3 v, float w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}
    constexpr explicit Vector4(Vector2 v) : x(v.x), y(v.y) {}
    // Drops w without dividing by it, so a projected homogeneous point needs its own division
    // first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    /// Component 0 to 3; throws an `Error` for any other index.
    float operator[](int index) const;
    float& operator[](int index);

    // Includes w: the point (0, 3, 0) stored with w = 4 has squared length 25, not 9.
    float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Scales w along with the rest, and gives the zero vector for lengths up to 1e-5.
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Does not limit t: values outside [0, 1] continue along the line beyond a or b.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    // The part of a that lies along b; b need not have unit length, and a near-zero b gives zero.
    static Vector4 Project(Vector4 a, Vector4 b);
    // The componentwise product has no operator form here; operator* takes a vector and a number.
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    // No check for zero: dividing by 0 follows float rules and yields infinities or NaN.
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    /// Equal when less than 1e-5 apart.
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
};

// Defined outside the struct because a constexpr object needs its complete type.
inline constexpr Vector4 Vector4::zero{0, 0, 0, 0}, Vector4::one{1, 1, 1, 1},
    Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity},
    Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                              Mathf::NegativeInfinity};

}  // namespace Engine
