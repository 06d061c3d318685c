/*
 * Small float types for vectors, rotations and 4x4 matrices, with glm doing the matrix work and
 * the conversions between matrix and quaternion. Products apply their right operand first, for
 * quaternions and matrices alike. Degenerate input gives a fixed result instead of a NaN in the
 * normalizing and rotation-building functions: a zero vector or the identity rotation, which
 * callers here test for by exact comparison.
 */
#pragma once
// The few vector and rotation operations that transforms need, until the maths module provides them.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend bool operator==(const Vector3&, const Vector3&) = default;
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    float magnitude() const { return std::sqrt(Dot(*this, *this)); }
    // At a length of 1e-5 or less the result is exactly zero, which AngleAxis and LookRotation use
    // as their sign that there is no direction.
    Vector3 normalized() const {
        const float length = magnitude();
        return length > 1e-5f ? *this / length : Vector3{};
    }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion identity() { return {0, 0, 0, 1}; }
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates without building a matrix and expects a unit quaternion; another length would
    // distort the result.
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 axis{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(axis, t);
    }
    static Quaternion Inverse(Quaternion q) {
        // Dividing by the squared length makes this a true inverse for quaternions that are not of
        // unit length as well.
        const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (norm <= 0) return identity();
        return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
    }
    Quaternion normalized() const {
        const float length = std::sqrt(x * x + y * y + z * z + w * w);
        return length > 1e-12f ? Quaternion{x / length, y / length, z / length, w / length} : identity();
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const Vector3 unit = axis.normalized();
        if (unit == Vector3{}) return identity();
        const float half = glm::radians(degrees) * 0.5f;
        const float s = std::sin(half);
        return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
    }
    /// Degrees, applied z, then x, then y.
    static Quaternion Euler(Vector3 degrees) {
        // The rightmost factor acts first, which gives the order z, x, y.
        return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
    }
    /// Degrees in [0, 360), the inverse of `Euler`.
    Vector3 eulerAngles() const {
        const Quaternion q = normalized();
        // Rows 0..2 of the rotation matrix, as much as the z-x-y order needs.
        const float m02 = 2 * (q.x * q.z + q.w * q.y), m12 = 2 * (q.y * q.z - q.w * q.x);
        const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y), m10 = 2 * (q.x * q.y + q.w * q.z);
        const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z), m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        const float m20 = 2 * (q.x * q.z - q.w * q.y);
        // Rounding can push the value slightly past 1, where asin would return NaN.
        const float sinX = std::clamp(-m12, -1.0f, 1.0f);
        Vector3 radians;
        radians.x = std::asin(sinX);
        // Close to 90 degrees of x, the y and z turns share one axis and only their combination
        // can be recovered. The other branch puts it all into y: Euler of (90, 30, 10) reads back
        // as about (90, 20, 0).
        if (std::abs(sinX) < 0.99999f) {
            radians.y = std::atan2(m02, m22);
            radians.z = std::atan2(m10, m11);
        } else {
            radians.y = std::atan2(-m20, m00);
            radians.z = 0;
        }
        // Turns -30 into 330. A tiny negative angle rounds to exactly 360 after the addition, so
        // the last line maps that to 0 and keeps the range half open.
        auto wrap = [](float r) {
            float degrees = std::fmod(glm::degrees(r), 360.0f);
            if (degrees < 0) degrees += 360.0f;
            return degrees >= 360.0f ? 0.0f : degrees;
        };
        return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
    }
    /// Forward along `forward`, with up as near `up` as it can be; defined for zero and parallel input.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0}) {
        Vector3 f = forward.normalized();
        if (f == Vector3{}) return identity();
        Vector3 r = Vector3::Cross(up, f).normalized();
        // Reached when up is zero or parallel to f. The replacement is y unless f itself is nearly
        // vertical, then x, so this cross product cannot vanish too.
        if (r == Vector3{}) r = Vector3::Cross(std::abs(f.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}, f).normalized();
        const Vector3 u = Vector3::Cross(f, r);
        // The three axes are the columns. As u is f cross r, the basis is a proper rotation
        // without mirroring, which quat_cast needs.
        const glm::mat3 basis(glm::vec3(r.x, r.y, r.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z));
        const glm::quat q = glm::quat_cast(basis);
        return Quaternion{q.x, q.y, q.z, q.w}.normalized();
    }
};

struct Matrix4x4 {
    glm::mat4 m{1.0f};

    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        // glm's constructor takes w first, unlike the x, y, z, w order of Quaternion.
        const glm::mat4 rotation = glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
        glm::mat4 result = rotation;
        // Scaling the columns of the rotation means that a point is scaled first, then rotated,
        // then moved.
        result[0] *= s.x;
        result[1] *= s.y;
        result[2] *= s.z;
        result[3] = glm::vec4(t.x, t.y, t.z, 1);
        return {result};
    }
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return {a.m * b.m}; }
    Matrix4x4 inverse() const { return {glm::inverse(m)}; }
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        // A w of 1 brings in the translation; the resulting w is ignored, so this suits matrices
        // without perspective. MultiplyVector uses 0 to leave the translation out.
        const glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1);
        return {r.x, r.y, r.z};
    }
    Vector3 MultiplyVector(Vector3 v) const {
        const glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, 0);
        return {r.x, r.y, r.z};
    }
};

}  // namespace Engine
