/*
 * Pins down the rotation conventions and the behaviour on degenerate input. The first tests fix
 * the axis directions and the Euler order, and the later ones build on that, comparing rotations
 * by their effect on vectors or with SameRotation, since different angles or signs can describe
 * one rotation. Zero vectors, parallel and opposite directions and a pitch of 90 degrees get cases
 * of their own, because the usual formulas divide by zero or lose an axis there.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "tests/engine/math/math_test_support.h"

namespace Engine {

TEST(Quaternion, EulerAppliesRollThenPitchThenYawLeftHanded) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up));
    // Order: z before y turns up into forward; y before z would give left.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::up, Vector3::forward));
    // x before y: forward pitches down and the yaw leaves it there.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward, Vector3::down));
    // Products apply from right to left: the roll of 10 about z, then the pitch of 20 about x,
    // then the yaw of 30 about y. Euler takes the same angles in x, y, z order.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up) * Quaternion::AngleAxis(20, Vector3::right) *
                                Quaternion::AngleAxis(10, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(20, 30, 10), composed));
}

TEST(Quaternion, EulerAnglesReadBackInRangeAndRebuildTheRotation) {
    const struct {
        Vector3 in, out;
    } exact[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 370, -90}, {350, 10, 270}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -0.00001f, 0}, {0, 0, 0}},  // Reads 0, never 360.
    };
    // Angles are wrapped into [0, 360): -10 reads back as 350, 370 as 10 and -90 as 270.
    for (const auto& c : exact) EXPECT_TRUE(Near(Quaternion::Euler(c.in).eulerAngles(), c.out, 1e-3f));

    // The step of 22.5 lands exactly on pitches of -90 and 90, where yaw and roll turn about the
    // same axis.
    for (float x = -180; x <= 180; x += 22.5f) {
        for (float y = -180; y <= 180; y += 45) {
            for (float z = -180; z <= 180; z += 45) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 angles = q.eulerAngles();
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(angles[i], 0);
                    ASSERT_LT(angles[i], 360);
                }
                // The angles read back may differ from x, y and z, for instance with a pitch
                // beyond 90, so only the rotations are compared.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(angles), q, 0.05f)) << x << " " << y << " " << z;
            }
        }
    }
    // Looking straight down, the roll folds into the yaw.
    const Vector3 down = Quaternion::Euler(90, 30, 20).eulerAngles();
    EXPECT_NEAR(down.x, 90, 1e-3f);
    // At this pitch only a combination of yaw and roll is determined; the roll is reported as 0
    // and the yaw carries the rest.
    EXPECT_EQ(down.z, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(down), Quaternion::Euler(90, 30, 20), 0.05f));
}

TEST(Quaternion, LookRotationIsDefinedForZeroAndParallelInput) {
    const Quaternion right = Quaternion::LookRotation(Vector3::right);
    EXPECT_TRUE(Near(right * Vector3::forward, Vector3::right));
    EXPECT_TRUE(Near(right * Vector3::up, Vector3::up));

    const Vector3 slanted(1, 2, 3);
    const Quaternion look = Quaternion::LookRotation(slanted, Vector3::up);
    EXPECT_TRUE(Near(look * Vector3::forward, slanted.normalized()));
    EXPECT_NEAR(Vector3::Dot(look * Vector3::right, Vector3::up), 0, 1e-5f);  // Kept level.
    EXPECT_GT((look * Vector3::up).y, 0);

    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // With up parallel to forward, or zero, their cross product vanishes and gives no sideways
    // axis. Forward must still be met exactly, while the roll about it is left open.
    for (Vector3 forward : {Vector3::up, Vector3::down, Vector3(0, 5, 0)}) {
        for (Vector3 up : {Vector3::up, Vector3::zero}) {
            const Quaternion q = Quaternion::LookRotation(forward, up);
            EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
            EXPECT_TRUE(Near(q * Vector3::forward, forward.normalized()));
        }
    }
}

TEST(Quaternion, FromToRotationHandlesZeroAndOppositeInput) {
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right, Vector3::up) * Vector3::right, Vector3::up));
    // The inputs need not be unit length; only their directions count.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation({1, 1, 0}, {0, 0, 3}) * Vector3(1, 1, 0).normalized(), Vector3::forward));
    // Opposite vectors have no single rotation axis, as every perpendicular one works. The test
    // therefore checks only that the vector is reversed and that the turn is 180 degrees.
    for (Vector3 from : {Vector3::forward, Vector3::up, Vector3::right, Vector3(1, 2, 3)}) {
        const Quaternion flip = Quaternion::FromToRotation(from, -from);
        EXPECT_TRUE(Near(flip * from.normalized(), -from.normalized()));
        EXPECT_NEAR(Quaternion::Angle(flip, Quaternion::identity), 180, 1e-2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
    // The same direction with another length needs no turn.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up, Vector3(0, 2, 0)), Quaternion::identity);
}

TEST(Quaternion, InverseInterpolationAndAngles) {
    const Quaternion q = Quaternion::Euler(30, 60, 90);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    // Undoes the rotation on a vector as well, which would fail if the inverse were applied on the
    // wrong side.
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}));

    const Quaternion a = Quaternion::identity, b = Quaternion::AngleAxis(90, Vector3::up);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));  // Clamped.
    // Without the clamp, t = 2 carries on past b to twice the 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(180, Vector3::up)));
    // At the midpoint Lerp and Slerp agree by symmetry, so the exact angle can be expected here.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up)));
    // The short way round: -b is the same rotation as b.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::AngleAxis(45, Vector3::up)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::AngleAxis(30, Vector3::up)));
    // The remaining angle is 90, so a step of 200 stops at b instead of passing it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200), b));

    float angle = 0;
    Vector3 axis;
    // The axis is given with length 2 and comes back with unit length, the angle unaffected.
    Quaternion::AngleAxis(40, {0, 0, 2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 40, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::forward));
    // No axis and no length both fall back to identity, so no NaN spreads from them.
    EXPECT_EQ(Quaternion::AngleAxis(40, Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
}

}  // namespace Engine
