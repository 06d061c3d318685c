/*
 * Checks that a seed or a saved state replays the same numbers and that ranges keep to their
 * bounds, first on separate generators, then on the shared Random.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

namespace Engine {

TEST(Random, SeedReplaysAndRangesHoldTheirBounds) {
    RandomGenerator a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(), b.Next());
    // Taken before the draw, so restoring it must give that draw again.
    const RandomGenerator::State saved = a.state();
    const std::uint32_t next = a.Next();
    a.SetState(saved);
    EXPECT_EQ(a.Next(), next);

    // Only five values are possible, so 10,000 draws should meet both ends.
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 10'000; ++i) {
        const std::int32_t value = a.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        sawMin |= value == -2;
        sawMaxMinusOne |= value == 2;
        const std::int32_t reversed = a.Range(5, 2);  // In (2, 5].
        ASSERT_GT(reversed, 2);
        ASSERT_LE(reversed, 5);
        const float real = a.Range(1.5f, 2.5f);
        ASSERT_GE(real, 1.5f);
        ASSERT_LE(real, 2.5f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(a.Range(7, 7), 7);
    // The width of this range, 4294967295, does not fit a signed 32-bit integer.
    const std::int32_t wide = a.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);

    Random::InitState(5);
    const float first = Random::value();
    Random::InitState(5);
    EXPECT_EQ(Random::value(), first);
}

}  // namespace Engine
