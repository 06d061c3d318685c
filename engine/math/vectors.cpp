/*
 * Defines the longer vector operations. Templates in the unnamed namespace do the indexing,
 * stepping, clamping, normalising, damping and angle work once, and the members of each type
 * forward to them. The 3D rotations build on one another: `Slerp` calls `RotateTowards`, which
 * takes its axis from a cross product, or from `OrthoNormalize` for opposite directions, and turns
 * with a `Quaternion`. No state is kept here; damping velocity belongs to the caller. A bad index
 * or a zero integer divisor throws an `Error`.
 */
#include "engine/base/error.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/math/vector_int.h"

namespace Engine {
namespace {

// `Component` appears only in the return type and cannot be deduced, so callers name both
// arguments; the const operators pass const versions of both.
template <class Vector, class Component>
Component& At(Vector& vector, int index, int count, std::string_view name) {
    if (index < 0 || index >= count) throw Error("a {} has no component {}", name, index);
    // Depends on the components being declared contiguously, starting with x.
    return (&vector.x)[index];
}

// Shared by the float vectors: one step toward the target, or the target itself when it is close enough.
template <class Vector>
Vector MoveTowardsGeneric(Vector current, Vector target, float maxDistanceDelta) {
    const Vector difference = target - current;
    const float squared = difference.sqrMagnitude();
    // Equal points return early, which avoids dividing by zero below. The sign check is needed
    // because squaring hides it: a negative delta must not count as reaching the target, and
    // instead moves away from it.
    if (squared == 0 || (maxDistanceDelta >= 0 && squared <= maxDistanceDelta * maxDistanceDelta)) return target;
    // From (0, 0) toward (3, 4) with delta 2: the distance is 5, the direction (0.6, 0.8), the
    // result (1.2, 1.6).
    return current + difference / std::sqrt(squared) * maxDistanceDelta;
}

template <class Vector>
Vector ClampMagnitudeGeneric(Vector vector, float maxLength) {
    const float squared = vector.sqrMagnitude();
    // Comparing squares avoids the root for short vectors, and returns a zero vector before the
    // division.
    if (squared <= maxLength * maxLength) return vector;
    return vector / std::sqrt(squared) * maxLength;
}

template <class Vector>
Vector NormalizeGeneric(Vector vector) {
    const float length = vector.magnitude();
    // Too short a vector has no dependable direction and becomes zero, so callers can test the
    // result against zero.
    return length > 1e-5f ? vector / length : Vector();
}

// The vector form of the critically damped spring of `Mathf::SmoothDamp`.
template <class Vector>
Vector SmoothDampGeneric(Vector current, Vector target, Vector& velocity, float smoothTime, float maxSpeed,
                         float deltaTime) {
    // The floor keeps the division below finite when `smoothTime` is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x). With smoothTime 0.5 and deltaTime 0.1, omega is 4, x is
    // 0.4 and decay about 0.670.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector originalTarget = target;
    // Limits the gap to be closed, and so the speed. With an infinite `maxSpeed` the limit is
    // infinite and the gap passes unchanged.
    const Vector change = ClampMagnitudeGeneric(current - target, maxSpeed * smoothTime);
    // Moves the goal to match the limited gap; the true one stays in `originalTarget` for the
    // overshoot test.
    target = current - change;
    // Must be computed before `velocity` is overwritten, as it needs the speed from the previous
    // step.
    const Vector temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target as seen from `current`. It is
    // then put on the target, which makes the velocity zero.
    if (Vector::Dot(originalTarget - current, output - originalTarget) > 0) {
        output = originalTarget;
        velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : Vector();
    }
    return output;
}

// The unsigned angle between two vectors, in degrees; 0 where either is too short to have a direction.
template <class Vector>
float AngleGeneric(Vector from, Vector to) {
    // One root of the product replaces two separate lengths.
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < Vector3::kEpsilonNormalSqrt) return 0;
    // Rounding can push the cosine just past 1 for parallel vectors, where acos would return NaN.
    return std::acos(Mathf::Clamp(Vector::Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// Steps a number toward `to` without passing it: from 5 to 2 with a limit of 1 gives 4.
float ClampedMove(float from, float to, float maxDelta) {
    const float delta = to - from;
    return delta > 0 ? from + Mathf::Min(delta, maxDelta) : from - Mathf::Min(-delta, maxDelta);
}

template <class Vector>
Vector DivideInteger(Vector vector, std::int32_t divisor, std::string_view name) {
    if (divisor == 0) throw Error("a {} divided by zero", name);
    Vector result = vector;
    // The bound comes from the size of the struct, so it covers two or three components and
    // requires that the struct hold nothing but int32 fields. A divisor of -1 is handled as a
    // wrapping negation, because -2147483648 / -1 overflows.
    for (std::int32_t* component = &result.x; component < &result.x + sizeof(Vector) / sizeof(std::int32_t);
         ++component)
        *component = divisor == -1 ? Detail::WrapSub(0, *component) : *component / divisor;
    return result;
}

}  // namespace

// Vector3

float Vector3::operator[](int index) const { return At<const Vector3, const float>(*this, index, 3, "Vector3"); }
float& Vector3::operator[](int index) { return At<Vector3, float>(*this, index, 3, "Vector3"); }
Vector3 Vector3::Normalize(Vector3 value) { return NormalizeGeneric(value); }
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return MoveTowardsGeneric(current, target, maxDistanceDelta);
}
Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) { return ClampMagnitudeGeneric(vector, maxLength); }
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDampGeneric(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Vector3::Angle(Vector3 from, Vector3 to) { return AngleGeneric(from, to); }

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // The cross product gives the side of the turn relative to `axis`. Exactly opposite vectors
    // have a zero cross product and keep +180.
    return Dot(axis, Cross(from, to)) < 0 ? -angle : angle;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float squared = onNormal.sqrMagnitude();
    // A near-zero `onNormal` has no direction, so the projection is zero and `ProjectOnPlane`
    // returns its vector unchanged.
    if (squared < Mathf::Epsilon) return zero;
    // Dividing by the squared length makes a unit `onNormal` unnecessary.
    return onNormal * (Dot(vector, onNormal) / squared);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) { return vector - Project(vector, planeNormal); }
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) { return direction - 2 * Dot(normal, direction) * normal; }

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    // Must come first: the projection and the cross products below use the final normal. A zero
    // normal is replaced by forward.
    normal.Normalize();
    if (normal == zero) normal = forward;
    tangent = ProjectOnPlane(tangent, normal).normalized();
    // The tangent was zero or parallel to the normal, so any perpendicular will do. Crossing with
    // up fails only for a normal along up or down, where right works.
    if (tangent == zero) {
        tangent = Cross(normal, up).normalized();
        if (tangent == zero) tangent = Cross(normal, right).normalized();
    }
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float currentLength = current.magnitude(), targetLength = target.magnitude();
    // Without a direction on both sides there is no angle to turn, so it moves in a straight line.
    if (currentLength < kEpsilon || targetLength < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 from = current / currentLength, to = target / targetLength;
    const float dot = Dot(from, to);
    const float length = ClampedMove(currentLength, targetLength, maxMagnitudeDelta);
    // For nearly parallel vectors the cross product is too short to give a steady axis.
    if (dot > 1 - kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 axis;
    float angle = 0;
    // Opposite directions also have no usable cross product; any axis perpendicular to `from`
    // gives a valid half turn, and `OrthoNormalize` supplies one.
    if (dot < -1 + kEpsilon) {
        Vector3 normal = from, tangent = up;
        OrthoNormalize(normal, tangent);
        axis = tangent;
        angle = Mathf::PI;
    } else {
        axis = Cross(from, to).normalized();
        // Needs no clamp, since the two tests above have excluded values near 1 and -1.
        angle = std::acos(dot);
    }
    // The smaller angle stops the turn at the target. A negative `maxRadiansDelta` passes through
    // and turns away from it.
    const Quaternion turn = Quaternion::AngleAxis(Mathf::Min(maxRadiansDelta, angle) * Mathf::Rad2Deg, axis);
    return turn * from * length;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.magnitude(), lengthB = b.magnitude();
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    // A near-zero end has no direction to turn, so the blend is linear.
    if (lengthA < kEpsilon || lengthB < kEpsilon) return LerpUnclamped(a, b, t);
    // Unit inputs and a length change of 0 leave only the turn, by the fraction t of the full
    // angle. For (2, 0, 0) and (0, 4, 0) at t = 0.5 this is 45 degrees, and the length applied
    // afterwards is 3.
    const Vector3 direction = RotateTowards(a / lengthA, b / lengthB, Angle(a, b) * Mathf::Deg2Rad * t, 0);
    return direction * length;
}

// Vector2

float Vector2::operator[](int index) const { return At<const Vector2, const float>(*this, index, 2, "Vector2"); }
float& Vector2::operator[](int index) { return At<Vector2, float>(*this, index, 2, "Vector2"); }
Vector2 Vector2::normalized() const { return NormalizeGeneric(*this); }
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return MoveTowardsGeneric(current, target, maxDistanceDelta);
}
Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) { return ClampMagnitudeGeneric(vector, maxLength); }
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDampGeneric(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
float Vector2::Angle(Vector2 from, Vector2 to) { return AngleGeneric(from, to); }
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    const float angle = Angle(from, to);
    // The sign is that of the 2D cross product: from (1, 0) to (0, 1) it is 1, so the angle is
    // +90.
    return from.x * to.y - from.y * to.x < 0 ? -angle : angle;
}

// Vector4

float Vector4::operator[](int index) const { return At<const Vector4, const float>(*this, index, 4, "Vector4"); }
float& Vector4::operator[](int index) { return At<Vector4, float>(*this, index, 4, "Vector4"); }
Vector4 Vector4::normalized() const { return NormalizeGeneric(*this); }
Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return MoveTowardsGeneric(current, target, maxDistanceDelta);
}
Vector4 Vector4::Project(Vector4 a, Vector4 b) {
    const float squared = Dot(b, b);
    // Avoids dividing by the squared length of a near-zero b.
    if (squared < Mathf::Epsilon) return zero;
    return b * (Dot(a, b) / squared);
}

// Integer vectors

std::int32_t Vector2Int::operator[](int index) const {
    return At<const Vector2Int, const std::int32_t>(*this, index, 2, "Vector2Int");
}
std::int32_t& Vector2Int::operator[](int index) { return At<Vector2Int, std::int32_t>(*this, index, 2, "Vector2Int"); }
// The upper bound is applied last and wins if the bounds cross: 5 with min 8 and max 3 becomes 8,
// then 3.
void Vector2Int::Clamp(Vector2Int min, Vector2Int max) { *this = Min(Max(*this, min), max); }
Vector2Int operator/(Vector2Int a, std::int32_t d) { return DivideInteger(a, d, "Vector2Int"); }

std::int32_t Vector3Int::operator[](int index) const {
    return At<const Vector3Int, const std::int32_t>(*this, index, 3, "Vector3Int");
}
std::int32_t& Vector3Int::operator[](int index) { return At<Vector3Int, std::int32_t>(*this, index, 3, "Vector3Int"); }
void Vector3Int::Clamp(Vector3Int min, Vector3Int max) { *this = Min(Max(*this, min), max); }
// Rounds toward zero, so -7 / 2 gives -3, whereas `FloorToInt` of -3.5 gives -4.
Vector3Int operator/(Vector3Int a, std::int32_t d) { return DivideInteger(a, d, "Vector3Int"); }

}  // namespace Engine
