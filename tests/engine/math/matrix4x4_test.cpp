/*
 * Checks the matrix type against the quaternion and vector maths it has to agree with. One test
 * builds a transform and compares it with applying scale, rotation and translation by hand, one
 * pins down the storage order and index checks, and one maps known corners through the projections
 * and LookAt.
 */
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "tests/engine/math/math_test_support.h"

namespace Engine {

// Compares entry by entry, so one entry beyond the tolerance is enough to fail.
bool NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a[i] - b[i]) > tolerance) return false;
    return true;
}

TEST(Matrix4x4, TrsAgreesWithTheQuaternionAndInverts) {
    const Vector3 position(1, -2, 3), scale(2, 0.5f, 3);
    const Quaternion rotation = Quaternion::Euler(30, 45, 60);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    for (Vector3 point : {Vector3::zero, Vector3(1, 2, 3), Vector3(-4, 0.5f, 7)}) {
        // Scale acts first, then rotation, then translation; another order gives other points when
        // the scale is uneven.
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), position + rotation * Vector3::Scale(point, scale)));
        // The bottom row is (0, 0, 0, 1), so the divide by w in MultiplyPoint changes nothing
        // here.
        EXPECT_TRUE(Near(m.MultiplyPoint(point), m.MultiplyPoint3x4(point)));
        EXPECT_TRUE(Near(m.MultiplyVector(point), rotation * Vector3::Scale(point, scale)));
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point));
    }
    EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity));
    EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale)));
    // Rotation and translation leave the determinant alone: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3, 1e-4f);
    EXPECT_EQ(m.GetPosition(), position);
    // A zero scale on y flattens space, and the result is the zero matrix rather than an exception
    // or infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);  // No inverse.
}

TEST(Matrix4x4, LayoutIsByColumns) {
    Matrix4x4 m = Matrix4x4::identity;
    m(1, 3) = 5;  // Row 1, column 3: the y of the translation.
    EXPECT_EQ(m.m13, 5);
    // The flat index is row + 4 * column: 1 + 4 * 3 = 13.
    EXPECT_EQ(m[13], 5);
    EXPECT_EQ(m.GetColumn(3), Vector4(0, 5, 0, 1));
    EXPECT_EQ(m.GetRow(1), Vector4(0, 1, 0, 5));
    EXPECT_EQ(m.transpose().m31, 5);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::zero), {0, 5, 0}));
    EXPECT_THROW(m[16], Error);
    EXPECT_THROW(m.GetRow(-1), Error);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipSpace) {
    const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 10);
    // The camera looks along -z, and depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -10}), {0, 0, 1}));
    // At 90 degrees the half height equals the distance, 1, and an aspect of 2 makes the half
    // width 2.
    EXPECT_TRUE(Near(perspective.MultiplyPoint({2, 1, -1}), {1, 1, -1}));  // The corner of the near plane.

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 100);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({4, 2, -0.5f}), {1, 1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({-4, -2, -100}), {-1, -1, 1}));

    const Matrix4x4 look = Matrix4x4::LookAt({1, 0, 0}, {1, 0, 5}, Vector3::up);
    // LookAt places an object at the first point facing the second; it is not a view matrix, which
    // would be the inverse. Local forward therefore lands at (1, 0, 0) + (0, 0, 1).
    EXPECT_TRUE(Near(look.MultiplyPoint3x4(Vector3::forward), {1, 0, 1}));
    const Matrix4x4 sideways = Matrix4x4::LookAt(Vector3::zero, {3, 0, 0}, Vector3::up);
    EXPECT_TRUE(Near(sideways.MultiplyVector(Vector3::forward), Vector3::right));
    EXPECT_TRUE(Near(sideways.MultiplyVector(Vector3::up), Vector3::up));
}

}  // namespace Engine
