/*
 * Pins down DateTime, the clock it reads and TimeSpan with fixed dates whose results can be worked
 * out by hand. Parts, ticks and Unix milliseconds have to agree with one another, and formatted
 * text serves both as a subject and as a compact way to compare. The current time comes from a
 * TestClock, so the expected values do not depend on the machine's time or zone.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/error.h"

namespace Engine {

TEST(DateTime, CalendarPartsAndTicksRoundTrip) {
    const DateTime epoch = DateTime::FromUnixMilliseconds(0);
    EXPECT_EQ(epoch.ticks(), DateTime::unixEpochTicks);
    EXPECT_EQ(epoch.kind(), DateTimeKind::Utc);
    EXPECT_EQ(epoch.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime().DayOfWeek(), DayOfWeek::Monday);

    const DateTime leap(2024, 2, 29, 23, 59, 58, 999, DateTimeKind::Utc);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 23);
    EXPECT_EQ(leap.Minute(), 59);
    EXPECT_EQ(leap.Second(), 58);
    EXPECT_EQ(leap.Millisecond(), 999);
    // January's 31 days and the 29 of February.
    EXPECT_EQ(leap.DayOfYear(), 60);
    EXPECT_EQ(leap.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(leap.ToUnixMilliseconds()), leap);

    // 58.999 s and 1.001 s make exactly 60, so the carry runs through minute, hour, day and month.
    EXPECT_EQ(leap.AddSeconds(1.001).ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-03-01 00:00:00.000");
    EXPECT_EQ(leap.AddDays(-365).ToString("yyyy-MM-dd"), "2023-03-01");
    // February 2023 has no 31st, so the day is cut to the month's last.
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1).ToString("yyyy-MM-dd"), "2023-02-28");
    EXPECT_EQ(DateTime(1, 1, 1).AddYears(9998).Year(), 9999);
    // Whole days only: the nearly 24 hours left over are dropped, not rounded up.
    EXPECT_EQ((leap - epoch).Days(), 19782);
    // Times before the epoch have to round down to the earlier day, not toward zero.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToString("yyyy-MM-dd HH:mm:ss.fff"), "1969-12-31 23:59:59.999");

    EXPECT_THROW(DateTime(2023, 2, 29), Error);
    EXPECT_THROW(DateTime(2023, 13, 1), Error);
    // Leaving the range of years 1 to 9999 throws at either end instead of wrapping.
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), Error);
    EXPECT_THROW(DateTime().AddSeconds(-1), Error);
}

TEST(DateTime, CustomPatterns) {
    const DateTime time(2009, 6, 15, 13, 45, 30, 50, DateTimeKind::Utc);
    // Repeating a letter widens or changes its field. The 50 ms show the fractions: f keeps zeros,
    // while F drops trailing ones, and the point too when nothing is left. Quotes and a backslash
    // make letters literal.
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2009-06-15 13:45:30"},
        {"y yy yyy yyyyy", "9 09 2009 02009"},
        {"M MM MMM MMMM", "6 06 Jun June"},
        {"d dd ddd dddd", "15 15 Mon Monday"},
        {"h hh H HH t tt", "1 01 13 13 P PM"},
        {"m mm s ss", "45 45 30 30"},
        {"f ff fff ffff", "0 05 050 0500"},
        {"ss.FFF|ss.F", "30.05|30"},
        {"'yyyy' \"MM\" \\d %d", "yyyy MM d 15"},
        {"K zzz", "Z +00:00"},
        {"yyyy/MM/dd", "2009/06/15"},
    };
    for (const auto& c : cases) EXPECT_EQ(time.ToString(c.pattern), c.text) << c.pattern;
    EXPECT_EQ(time.ToString(), "06/15/2009 13:45:30");
    EXPECT_EQ(DateTime(2009, 6, 15, 0, 5).ToString("h:mm tt"), "12:05 AM");
    EXPECT_THROW(time.ToString("'open"), Error);
}

TEST(DateTime, TestClockSetsNowAndZone) {
    TestClock clock;
    clock.SetUtcNowMilliseconds(1'700'000'000'123);
    clock.SetUtcOffsetSeconds(8 * 3600);
    clock.SetRealtime(2.5);
    EXPECT_EQ(Clock::Realtime(), 2.5);

    const DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(utc.ToUnixMilliseconds(), 1'700'000'000'123);
    EXPECT_EQ(utc.ToString("yyyy-MM-dd HH:mm:ss.fff K"), "2023-11-14 22:13:20.123 Z");
    const DateTime local = DateTime::Now();
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    // Eight hours past 22:13:20 falls on the next day.
    EXPECT_EQ(local.ToString("yyyy-MM-dd HH:mm:ss zzz"), "2023-11-15 06:13:20 +08:00");
    EXPECT_EQ(local.ToUnixMilliseconds(), 1'700'000'000'123);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    // Unspecified time is taken as local when made universal.
    EXPECT_EQ(DateTime(1970, 1, 1, 8).ToUniversalTime(), DateTime::FromUnixMilliseconds(0));

    // West of UTC with a half hour: 22:13 less 3:30 is 18:43, and the sign stands once, before the
    // hours.
    clock.SetUtcOffsetSeconds(-(3 * 3600 + 30 * 60));
    EXPECT_EQ(DateTime::Now().ToString("HH:mm z zz zzz"), "18:43 -3 -03 -03:30");
}

TEST(TimeSpan, PartsAndTotals) {
    // 86400 + 3600 + 60 + 1.5 seconds, so that each part is 1 and half a second remains.
    const TimeSpan span = TimeSpan::FromSeconds(90061.5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 1);
    EXPECT_EQ(span.Seconds(), 1);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 90061.5);
    // Negating a span negates its parts as well.
    EXPECT_EQ((-span).Hours(), -1);
}

}  // namespace Engine
