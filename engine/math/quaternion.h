#pragma once

#include "engine/math/vector3.h"

namespace Engine {

/// A rotation as a unit quaternion.
///
/// Left-handed: a positive angle about +y turns +z toward +x. Euler angles are in degrees and apply z first, then x,
/// then y (roll, pitch, yaw); they read back in [0, 360).
struct Quaternion {
    static void Reflect(TypeBuilder<Quaternion>& type);

    float x = 0, y = 0, z = 0, w = 1;

    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    /// Component 0 to 3; throws an `Error` for any other index.
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    /// Euler angles that give this rotation, each in [0, 360). At a pitch of +-90 the roll reads as 0.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 angles) { *this = Euler(angles); }

    /// `angle` degrees about `axis`; identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// The angle in degrees and the unit axis of this rotation; the axis is +x for no rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    /// The rotation whose +z looks along `forward` and whose +y leans toward `upwards`. A zero `forward` gives
    /// identity; an `upwards` that is zero or parallel to `forward` gives the shortest turn from +z to `forward`.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    void SetLookRotation(Vector3 forward, Vector3 upwards = Vector3::up) { *this = LookRotation(forward, upwards); }
    /// The shortest rotation that turns `from` into the direction of `to`. Identity when either is zero; for
    /// opposite directions half a turn about an axis at right angles to `from`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }

    /// The opposite rotation (the conjugate).
    static Quaternion Inverse(Quaternion rotation) { return {-rotation.x, -rotation.y, -rotation.z, rotation.w}; }
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// The angle in degrees between two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    /// Along the shortest arc at constant speed; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Componentwise along the shortest arc, then normalised; faster than `Slerp`, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Turns `from` toward `to` by at most `maxDegreesDelta`.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    /// `b` first, then `a`.
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    friend Vector3 operator*(Quaternion rotation, Vector3 point);
    /// The same rotation: the dot product is within 1e-6 of +-1.
    friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1 - kEpsilon; }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// These two are defined here so that per-bone loops (clip sampling, blending, transform writes) inline them.

inline Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon * 8 || !std::isfinite(length)) return identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

inline Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

}  // namespace Engine
