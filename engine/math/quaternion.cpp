/*
 * Makes rotations from Euler angles, an axis and angle, or directions, reads them back, and blends
 * between them. A quaternion and its negation are the same rotation, so the angle measure ignores
 * the sign of the dot product and the blends flip one input when it is negative. Input too short
 * to give a direction falls back to identity, and roundoff is clamped before an inverse sine or
 * cosine.
 */
#include "engine/math/quaternion.h"

#include "engine/base/error.h"

namespace Engine {
namespace {

// Sine of the pitch beyond which the pitch counts as +-90 degrees and the roll is folded into the yaw.
constexpr double gimbalLimit = 0.999999;

// Brings an angle into [0, 360): -90 becomes 270. The last test runs on the float because -1e-9
// wraps to just under 360 in double but rounds to 360 in float.
double Wrap360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360;
    const auto single = static_cast<float>(wrapped);
    return single >= 360.0f ? 0.0 : single;
}

// The rotation of an orthonormal basis given as columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace is 4w² - 1, so a positive one means |w| > 0.5 and a divisor s = 4|w| above 2.
    // Otherwise the largest diagonal entry picks the largest of x, y and z, which keeps s away
    // from zero. Half a turn about x has diagonal 1, -1, -1, so s = 4 and x = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw Error("a quaternion has no component {}", index);
    }
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // A quaternion holds the sine and cosine of half the angle: 90 degrees about y alone gives (0,
    // 0.7071, 0, 0.7071).
    const auto half = [](float degrees) { return static_cast<double>(degrees) * Mathf::Deg2Rad * 0.5; };
    const double sx = std::sin(half(ex)), cx = std::cos(half(ex));
    const double sy = std::sin(half(ey)), cy = std::cos(half(ey));
    const double sz = std::sin(half(ez)), cz = std::cos(half(ez));
    // Yaw * pitch * roll, so that roll applies first.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    const double qx = x, qy = y, qz = z, qw = w;
    const double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    if (norm == 0) return Vector3::zero;
    // Entries of the rotation matrix of the normalised quaternion.
    const double scale = 2 / norm;
    // Rounding can push the sine just past 1, where asin would return not-a-number.
    const double sinPitch = std::clamp(scale * (qw * qx - qy * qz), -1.0, 1.0);
    double pitch = std::asin(sinPitch), yaw = 0, roll = 0;
    if (std::fabs(sinPitch) < gimbalLimit) {
        yaw = std::atan2(scale * (qx * qz + qw * qy), 1 - scale * (qx * qx + qy * qy));
        roll = std::atan2(scale * (qx * qy + qw * qz), 1 - scale * (qx * qx + qz * qz));
    } else {
        // Near the poles only a combination of yaw and roll is left: at +90 it is yaw minus roll,
        // so Euler(90, 30, 10) reads back as about (90, 20, 0). Both arguments of the usual yaw
        // formula go to zero there, so the yaw comes from the matrix's first column.
        yaw = std::atan2(-scale * (qx * qz - qw * qy), 1 - scale * (qy * qy + qz * qz));
        pitch = sinPitch > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    }
    constexpr double toDegrees = 180 / std::numbers::pi;
    return {static_cast<float>(Wrap360(pitch * toDegrees)), static_cast<float>(Wrap360(yaw * toDegrees)),
            static_cast<float>(Wrap360(roll * toDegrees))};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const float length = axis.magnitude();
    if (length < Vector3::kEpsilon) return identity;
    const double half = static_cast<double>(angle) * Mathf::Deg2Rad * 0.5;
    // Dividing by the length normalises the axis in the same step, so `axis` may have any length
    // above the cutoff.
    const auto s = static_cast<float>(std::sin(half)) / length;
    return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // The angle runs from 0 to 360, as a negative w is not flipped to the short way round.
    angle = 2 * std::acos(w) * Mathf::Rad2Deg;
    // This is the sine of half the angle; near zero the vector part is too small to yield an axis.
    const float s = std::sqrt(1 - w * w);
    axis = s < 1e-6f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    if (forward.sqrMagnitude() < Vector3::kEpsilonNormalSqrt) return identity;
    const Vector3 f = forward.normalized();
    const Vector3 side = Vector3::Cross(upwards, f);
    // The cross product fades as `upwards` nears the line of `forward`, leaving no usable right
    // vector. `upwards` is not normalised, so its length also counts in this test.
    if (side.sqrMagnitude() < Vector3::kEpsilonNormalSqrt * 1e6f ||
        upwards.sqrMagnitude() < Vector3::kEpsilonNormalSqrt)
        return FromToRotation(Vector3::forward, f);
    const Vector3 right = side.normalized();
    // Crossing two perpendicular unit vectors gives a unit up vector, so `upwards` only sets the
    // lean and need not be perpendicular to `forward`.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    if (from.sqrMagnitude() < Vector3::kEpsilonNormalSqrt || to.sqrMagnitude() < Vector3::kEpsilonNormalSqrt)
        return identity;
    const Vector3 a = from.normalized(), b = to.normalized();
    const float dot = Vector3::Dot(a, b);
    if (dot >= 1 - kEpsilon) return identity;
    // For opposite directions both the cross product and 1 + dot vanish, so the general formula
    // below would have nothing to normalise.
    if (dot <= -1 + kEpsilon) {
        // Any axis at right angles to `from` serves; prefer one in the horizontal plane.
        Vector3 axis = Vector3::Cross(Vector3::up, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::right, a);
        return AngleAxis(180, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    // The cross product and 1 + dot are in the ratio of the half angle's sine to its cosine, so no
    // trigonometry is needed. At 90 degrees both have length 1 and normalise to 0.7071.
    return Normalize({axis.x, axis.y, axis.z, 1 + dot});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Rotations less than
    // about 0.16 degrees apart read as exactly 0.
    return dot > 1 - kEpsilon ? 0.0f : std::acos(dot) * 2 * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Below about 3.6 degrees of turn sinTheta nears zero, and the straight blend is almost the
    // same arc.
    if (dot > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Min(dot, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / sinTheta, wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // `Angle` gives exactly 0 for nearly equal rotations; returning here avoids dividing by it and
    // lands on the target.
    if (angle == 0) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. The cap at 1 prevents overshoot; a
    // negative step turns away from `to`.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w (u x v) + 2 u x (u x v), with u the vector part.
    const Vector3 u(q.x, q.y, q.z);
    // Needs a unit q. For 90 degrees about +y and v = +z, t is (1.414, 0, 0); the w term adds +x
    // and the last cross product cancels +z, giving +x.
    const Vector3 t = 2 * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

}  // namespace Engine
