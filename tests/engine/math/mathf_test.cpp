/*
 * Checks the scalar helpers with tables and single values, mostly at the points where
 * implementations tend to differ: halves, negative input, equal limits, wrap-around and values too
 * large for an int. The noise test has no expected values and checks smoothness, range and
 * repeatability instead.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

namespace Engine {

TEST(Mathf, RoundingIsHalfToEven) {
    const struct {
        float value;
        float rounded;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, -0.0f}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Out of range input saturates and NaN gives 0; a plain cast would be undefined for both.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT32_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, AnglesAndWrapping) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // 540 wraps to a half turn, which is reported as 180 and not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    // The short way from 350 to 10 is +20, and the result is not wrapped back: 350 + 10 = 360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
    // The period is 6: 4 is 1 past the peak at 3 and gives 2, while 7 is 1 into the next period.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal limits give 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 15), 0);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -2, 3), -2);
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
}

TEST(Mathf, PowersOfTwo) {
    // Ties go up: 6 is 2 away from both 4 and 8 and gives 8. Zero and negative values give 0 and
    // are not powers.
    const struct {
        int value, next, closest;
        bool power;
    } cases[] = {{0, 0, 0, false}, {1, 1, 1, true},    {3, 4, 4, false}, {5, 8, 4, false},
                 {6, 8, 8, false}, {64, 64, 64, true}, {-4, 0, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.power) << c.value;
    }
}

TEST(Mathf, PerlinNoiseIsSmoothAndBounded) {
    float previous = Mathf::PerlinNoise(0.05f, 3.3f);
    // Each starts at the opposite end of the range, so the samples pull them apart.
    float low = 1, high = 0;
    for (int i = 1; i < 2000; ++i) {
        // Computed from i, so rounding errors don't add up over the steps.
        const float x = 0.05f + static_cast<float>(i) * 0.01f;
        const float value = Mathf::PerlinNoise(x, 3.3f);
        ASSERT_LT(std::fabs(value - previous), 0.05f);
        low = std::min(low, value);
        high = std::max(high, value);
        previous = value;
    }
    EXPECT_GE(low, 0);
    EXPECT_LE(high, 1);
    EXPECT_GT(high - low, 0.3f);  // It does vary.
    EXPECT_EQ(Mathf::PerlinNoise(-3, 5), Mathf::PerlinNoise(-3, 5));
}

}  // namespace Engine
