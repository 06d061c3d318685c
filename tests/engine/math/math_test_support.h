/*
 * Assertion helpers for the math tests that compare within a tolerance and print the difference
 * when they fail.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

// The tolerance bounds the length of the difference, not each component.
inline testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    if ((a - b).magnitude() <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

/// The same rotation, within `degrees`.
inline testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float degrees = 0.01f) {
    // q and -q are the same rotation, so the sign of the dot is dropped.
    const float dot = std::fabs(Quaternion::Dot(a.normalized(), b.normalized()));
    // The dot is the cosine of half the angle; rounding can push it just above 1, where acos would
    // give NaN.
    const float angle = 2 * std::acos(std::min(dot, 1.0f)) * Mathf::Rad2Deg;
    if (angle <= degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace Engine
