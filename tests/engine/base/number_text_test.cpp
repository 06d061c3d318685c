/*
 * Fixes the exact text that numbers turn into and the text that is accepted back. General15 rounds
 * to 15 significant digits, while RoundTrip writes as few digits as still read back to the same
 * value. The Parse functions return an empty optional for bad text, where the To functions throw
 * an Error.
 */
#include "engine/base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/error.h"

namespace Engine {

TEST(NumberText, General15) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Plain digits serve from 0.0001 up to 15 whole digits; outside that comes an exponent of at
    // least two digits. Rounding is to 15 significant digits: 123456789012345678 has 678 after its
    // fifteenth, so ...345 becomes ...346. Zero keeps its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {double(0.1f), "0.100000001490116"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {100, "100"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {9999999999999999.0, "1E+16"},  // Rounds up into the next decade.
        {123456789012345678.0, "1.23456789012346E+17"},
        {2147483648.0, "2147483648"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-0.000012345, "-1.2345E-05"},
        {1e100, "1E+100"},
        {5e-324, "4.94065645841247E-324"},
        {nan, "NaN"},
        {infinity, "Infinity"},
        {-infinity, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::General15(c.value), c.text) << c.text;
}

TEST(NumberText, RoundTripIsShortestAndReadsBack) {
    EXPECT_EQ(NumberText::RoundTrip(0.1), "0.1");
    EXPECT_EQ(NumberText::RoundTrip(double(0.1f)), "0.10000000149011612");
    // The same value as above, but as a float: fewer digits are enough to tell it from its float
    // neighbours.
    EXPECT_EQ(NumberText::RoundTrip(0.1f), "0.1");
    EXPECT_EQ(NumberText::RoundTrip(123456789012345678.0), "1.2345678901234568E+17");
    EXPECT_EQ(NumberText::RoundTrip(1e15), "1E+15");
    EXPECT_EQ(NumberText::RoundTrip(1234567.0f), "1234567");
    // Floats turn to an exponent after seven whole digits, doubles only after fifteen.
    EXPECT_EQ(NumberText::RoundTrip(12345678.0f), "1.2345678E+07");
    EXPECT_EQ(NumberText::RoundTrip(-0.0f), "-0");
    // Includes the smallest positive double, where precision is lowest; the float loop below does
    // the same.
    for (double value : {0.1, 1.0 / 3, 1e-300, 6.02214076e23, -123.456, 5e-324}) {
        EXPECT_EQ(NumberText::ParseDouble(NumberText::RoundTrip(value)), value);
    }
    for (float value : {0.1f, 1.0f / 3, 3.4e38f, 1e-45f}) {
        EXPECT_EQ(NumberText::ParseFloat(NumberText::RoundTrip(value)), value);
    }
}

TEST(NumberText, Integers) {
    EXPECT_EQ(NumberText::Integer(std::int64_t{-42}), "-42");
    // The magnitude of the smallest value does not fit the type, so negating first and then
    // printing would overflow.
    EXPECT_EQ(NumberText::Integer(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");

    EXPECT_EQ(NumberText::ParseInt32(" 17 "), 17);
    EXPECT_EQ(NumberText::ParseInt32("+5"), 5);
    EXPECT_EQ(NumberText::ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NumberText::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(NumberText::ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // Spaces may surround a number but not follow its sign. Values one past either limit are
    // refused, not clamped or wrapped.
    for (const char* bad : {"", " ", "2147483648", "-2147483649", "1.5", "1e3", "0x10", "12a", "- 1", "+-1", "--1"})
        EXPECT_EQ(NumberText::ParseInt32(bad), std::nullopt) << bad;
    // The last one is too large even for 64 unsigned bits.
    for (const char* bad : {"9223372036854775808", "-9223372036854775809", "99999999999999999999"})
        EXPECT_EQ(NumberText::ParseInt64(bad), std::nullopt) << bad;
    EXPECT_THROW(NumberText::ToInt64("x"), Error);
}

TEST(NumberText, ParseDouble) {
    EXPECT_EQ(NumberText::ParseDouble(" 1.5 "), 1.5);
    EXPECT_EQ(NumberText::ParseDouble("-1E-05"), -1e-5);
    EXPECT_EQ(NumberText::ParseDouble("+.5"), 0.5);
    // Unlike integers, doubles out of range are accepted: too large gives infinity, too small
    // gives zero.
    EXPECT_EQ(NumberText::ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::ParseDouble("-1e-400"), 0.0);
    EXPECT_EQ(NumberText::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    // NaN equals nothing, itself included, so it cannot be compared as the others are.
    EXPECT_TRUE(std::isnan(*NumberText::ParseDouble("NaN")));
    // Infinity is known only by its full name, and a comma is no decimal point.
    for (const char* bad : {"", "abc", "1.5x", "inf", "1,5", "0x1p3", "e5"})
        EXPECT_EQ(NumberText::ParseDouble(bad), std::nullopt) << bad;
    EXPECT_THROW(NumberText::ToDouble("1..2"), Error);
}

}  // namespace Engine
