/*
 * Checks how second counts become duration texts, and how dates and second counts convert under
 * different zone offsets. Durations run through a table of cases, while the date checks change one
 * test clock step by step, so each expected value depends on the offset set last.
 */
#include <limits>

#include <gmock/gmock.h>

#include "client/util/time/time_util.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"

namespace GameFrameWork {
namespace {

TEST(TimeUtil, DurationFormats) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing; they only
        // fix the separator.
        std::string (*format)(std::int64_t);
        std::int64_t seconds;
        const char* expected;
    };
    const auto hhmmss = [](std::int64_t s) { return TimeUtil::TimeToHHMMSS(s, ":"); };
    const auto mmss = [](std::int64_t s) { return TimeUtil::TimeToMMSS(s, ":"); };
    const auto ddhhmmss = [](std::int64_t s) { return TimeUtil::TimeToDDHHMMSS(s, ":"); };
    // 90061 is one day, one hour, one minute and one second. Formats without a day part let the
    // largest unit grow, hence 25 hours or 61 minutes. The DHMS form shows zero hours and minutes
    // after a larger unit but drops zero seconds, so 0 gives an empty text.
    const Case cases[] = {
        {hhmmss, 3661, "01:01:01"},
        {hhmmss, 90061, "25:01:01"},
        {hhmmss, 0, "00:00:00"},
        {hhmmss, 35999, "09:59:59"},
        {hhmmss, 36000, "10:00:00"},
        {mmss, 3661, "61:01"},
        {mmss, 59, "00:59"},
        {mmss, 600, "10:00"},
        {ddhhmmss, 90061, "1d 01:01:01"},
        {ddhhmmss, 3661, "01:01:01"},
        {TimeUtil::TimeToDHMS, 90061, "1d 1h 1m 1s "},
        {TimeUtil::TimeToDHMS, 3600, "1h 0m "},
        {TimeUtil::TimeToDHMS, 86400, "1d 0h 0m "},
        {TimeUtil::TimeToDHMS, 59, "59s "},
        {TimeUtil::TimeToDHMS, 0, ""},
    };
    for (const Case& test : cases) EXPECT_EQ(test.format(test.seconds), test.expected) << test.seconds;
    EXPECT_EQ(TimeUtil::TimeToHHMMSS(3661, "-"), "01-01-01");
}

TEST(TimeUtil, DatesInTwoZones) {
    Engine::TestClock clock;
    EXPECT_EQ(TimeUtil::TimeToYMDHMS(0, true), "1970-01-01 00:00:00");
    EXPECT_EQ(TimeUtil::TimeToYMDHMS(65, true), "1970-01-01 00:01:05");
    EXPECT_EQ(TimeUtil::CreatUtcServerTime(0), TimeUtil::ORIGIN_TIME);
    // Seconds past the years a date holds are an error, not an overflow.
    for (std::int64_t seconds : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_THROW(TimeUtil::CreatServerTime(seconds), Engine::Error);
        EXPECT_THROW(TimeUtil::CreatUtcServerTime(seconds), Engine::Error);
        EXPECT_THROW(TimeUtil::TimeToYMDHMS(seconds, true), Engine::Error);
    }

    clock.SetUtcOffsetSeconds(8 * 3600);
    EXPECT_EQ(TimeUtil::TimeToYMDHMS(0, false), "1970-01-01 08:00:00");
    // 1797552000 is midnight UTC on that date, and this overload's result lies the zone's offset
    // of 8 * 3600 = 28800 seconds above it.
    EXPECT_EQ(TimeUtil::CreatUtcServerTime(2026, 12, 18), 1797552000 + 28800);
    clock.SetUtcOffsetSeconds(-5 * 3600);
    EXPECT_EQ(TimeUtil::TimeToYMDHMS(0, false), "1969-12-31 19:00:00");
    EXPECT_EQ(TimeUtil::TimeToYMDHMS(1797552000, true), "2026-12-18 00:00:00");
    // The offset is still minus five hours, yet the result is exactly one day: this conversion
    // applies no zone.
    EXPECT_EQ(TimeUtil::CurTimeSeconds(Engine::DateTime(1970, 1, 2)), 86400);

    clock.SetUtcNowMilliseconds(1'000'000'123);
    EXPECT_EQ(TimeUtil::CurrentTime(), 1'000'000'123);  // Same offset now as at the epoch.
}

}  // namespace
}  // namespace GameFrameWork
