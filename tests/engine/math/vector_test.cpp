/*
 * Pins down the numeric conventions of the vector types: which way angles turn, what happens to
 * zero-length input, how far equality stretches, and how integers round and wrap. The tests share
 * no state and compare results with short literal values, so a failing line names the convention
 * that changed. The size and copy checks above the tests run at compile time and stop the build
 * instead of a test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

#include "engine/base/error.h"
#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/math/vector_int.h"
#include "tests/engine/math/math_test_support.h"

namespace Engine {

// Values that sit inside a boxed Value without allocating.
template <class T>
constexpr bool inlineValue = std::is_trivially_copyable_v<T> && sizeof(T) <= 24;
// With four-byte floats the limit leaves room for six of them, so one more float in a six-float
// type would break this check.
static_assert(inlineValue<Vector2> && inlineValue<Vector3> && inlineValue<Vector4> && inlineValue<Vector2Int> &&
              inlineValue<Vector3Int> && inlineValue<Quaternion> && inlineValue<Bounds> && inlineValue<Rect> &&
              inlineValue<Ray> && inlineValue<Plane> && inlineValue<Color> && inlineValue<Color32> &&
              inlineValue<Keyframe>);
// Sixteen four-byte floats make 64 bytes, past the inline limit, so the matrix is only held to
// being tightly packed and trivially copyable.
static_assert(std::is_trivially_copyable_v<Matrix4x4> && sizeof(Matrix4x4) == 64);

TEST(Vector3, AnglesProjectionsAndReflection) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::right), 90, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, {0, 0, -3}), 180, 1e-4f);
    // A zero vector has no direction; the answer is exactly 0, not a NaN from dividing by its
    // length.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::right), 0);
    // A positive turn about +y takes forward to right.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90, 1e-4f);

    // Only the direction of the second vector counts: the dot product 8 over its squared length 4
    // gives 2, and 2 times (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
    // A length of 1e-6 is too short to give a direction, so the result is zero and not a unit
    // vector along x.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_EQ(Vector3(0, 0, 5).normalized(), Vector3::forward);
    // Equality has a tolerance of 1e-5 in distance.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.00002f));
    EXPECT_THROW(Vector3()[3], Error);
}

TEST(Vector3, StepsTowardTargets) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {1, 0, 0}, 3), Vector3(1, 0, 0));
    // Lerp clamps 1.5 to 1 and stops at the target, while the unclamped form runs on to 15.
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, {10, 0, 0}, 1.5f), Vector3(15, 0, 0));

    // Direction and length move separately: 45 of the 90 degrees are turned, and the length grows
    // from 1 towards 6 by at most 1, giving 2.
    const Vector3 turned = Vector3::RotateTowards(Vector3::forward, {6, 0, 0}, 45 * Mathf::Deg2Rad, 1);
    EXPECT_TRUE(Near(turned, Vector3(1, 0, 1).normalized() * 2));
    // Opposite vectors leave the turning axis open, yet half a turn must still arrive.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::back, Mathf::PI, 0), Vector3::back));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, {2, 0, 0}, 0.5f), Vector3(1, 0, 1).normalized() * 1.5f));

    // A spring reaches the target without overshooting it.
    Vector3 position, velocity;
    const Vector3 target(10, 0, 0);
    // 200 steps of 0.02 make 4 seconds, over thirteen smoothing times. The velocity is carried
    // from call to call, so it must outlive the loop body.
    for (int frame = 0; frame < 200; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(position.x, target.x);
    }
    EXPECT_TRUE(Near(position, target, 1e-2f));
    Vector3 limited, limitedVelocity;
    limited = Vector3::SmoothDamp(limited, target, limitedVelocity, 0.3f, 1, 0.02f);
    EXPECT_LE(limitedVelocity.magnitude(), 1.0001f);
}

TEST(Vector2AndIntegers, ComponentsAndWrapping) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 4).w, 4);

    const Vector2Int cell(7, -7);
    // Division truncates towards zero, so -7 / 2 is -3 and not -4.
    EXPECT_EQ(cell / 2, Vector2Int(3, -3));
    EXPECT_THROW(cell / 0, Error);
    // The true quotient does not fit an int and would be undefined in plain C++; the type promises
    // to wrap, as it does for the sum below.
    EXPECT_EQ(Vector2Int(INT_MIN, 0) / -1, Vector2Int(INT_MIN, 0));
    EXPECT_EQ(Vector2Int(INT_MAX, 0) + Vector2Int(1, 0), Vector2Int(INT_MIN, 0));
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, -2.5 to -2.
    EXPECT_EQ(Vector3Int::RoundToInt({0.5f, 1.5f, -2.5f}), Vector3Int(0, 2, -2));
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 1.5f, 2}), Vector3Int(-1, 1, 2));
    EXPECT_FLOAT_EQ(Vector3Int(3, 4, 0).magnitude(), 5);
    Vector3Int clamped(5, -5, 0);
    clamped.Clamp({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(clamped, Vector3Int(2, 0, 0));
    EXPECT_THROW(Vector2Int()[2], Error);
}

}  // namespace Engine
