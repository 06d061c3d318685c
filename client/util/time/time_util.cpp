/*
 * Converts between Unix seconds and date-times by counting ticks from ORIGIN_TIME, and formats
 * durations with integer arithmetic. Conversions that start from Unix seconds pass through
 * CheckedSeconds before multiplying, so an out-of-range value throws instead of overflowing. Local
 * results add the offset that the engine's clock reports for that instant.
 */
#include "client/util/time/time_util.h"

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/scene/time.h"

namespace GameFrameWork {
namespace {

constexpr std::int64_t ticksPerSecond = Engine::TimeSpan::ticksPerSecond;

/// Unix seconds that a date can hold (years 1 to 9999); others are refused before they overflow the ticks.
std::int64_t CheckedSeconds(std::int64_t unixSeconds) {
    constexpr std::int64_t day = 86'400;  // Room for the zone's offset on either side.
    // The day taken off each end keeps a sum in range after an offset of up to 24 hours is added.
    constexpr std::int64_t first = -62'135'596'800 + day, last = 253'402'300'799 - day;
    if (unixSeconds < first || unixSeconds > last) {
        throw Engine::Error("{} seconds from 1970 is out of the range of a date", unixSeconds);
    }
    return unixSeconds;
}

/// The device's offset from UTC, in seconds, at the Unix time `seconds`.
std::int64_t OffsetAt(std::int64_t unixSeconds) {
    return Engine::Clock::Current().UtcOffsetSeconds(CheckedSeconds(unixSeconds) * ticksPerSecond);
}

/// A number with a leading "0" when `pad` holds.
std::string Part(std::int64_t value, bool pad) { return pad ? fmt::format("0{}", value) : fmt::format("{}", value); }

}  // namespace

const Engine::DateTime TimeUtil::ORIGIN_TIME(1970, 1, 1);

void TimeUtil::Refresh() {
    unscaledTime = Engine::Time::unscaledTime();
    timeScale = Engine::Time::timeScale();
}

// The two offsets cancel when equal. In a zone at +1 h at the epoch and +2 h now, the result is
// the Unix time plus 3,600,000 ms.
std::int64_t TimeUtil::CurrentTime() {
    const Engine::Clock& clock = Engine::Clock::Current();
    const std::int64_t now = clock.UtcNowTicks();
    const std::int64_t localNow = now + clock.UtcOffsetSeconds(now) * ticksPerSecond;
    const std::int64_t localEpoch = clock.UtcOffsetSeconds(0) * ticksPerSecond;
    return (localNow - localEpoch) / Engine::TimeSpan::ticksPerMillisecond;
}

// The date's kind is not looked at: 1970-01-02 00:00 gives 86400 whether it is local or UTC.
std::int64_t TimeUtil::CurTimeSeconds(Engine::DateTime curDate) {
    return (curDate.ticks() - ORIGIN_TIME.ticks()) / ticksPerSecond;
}

// At an offset of +2 h, 0 seconds gives 1970-01-01 02:00, marked as local. OffsetAt also does the
// range check.
Engine::DateTime TimeUtil::CreatServerTime(std::int64_t seconds) {
    return Engine::DateTime(ORIGIN_TIME.ticks() + (seconds + OffsetAt(seconds)) * ticksPerSecond,
                            Engine::DateTimeKind::Local);
}

Engine::DateTime TimeUtil::CreatUtcServerTime(std::int64_t seconds) {
    return Engine::DateTime(ORIGIN_TIME.ticks() + CheckedSeconds(seconds) * ticksPerSecond);
}

// At an offset of +1 h, 1970-01-02 gives 86400 + 3600 = 90000. The offset is looked up at that
// date's midnight in UTC.
std::int64_t TimeUtil::CreatUtcServerTime(int year, int month, int day) {
    const std::int64_t midnight = CurTimeSeconds(Engine::DateTime(year, month, day));
    return midnight + OffsetAt(midnight);
}

// 3661 with ":" gives "01:01:01" and 360000 gives "100:00:00"; hours are padded only below ten,
// which is up to 35999 seconds.
std::string TimeUtil::TimeToHHMMSS(std::int64_t seconds, std::string_view splitor) {
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    const std::int64_t rest = seconds % 60;
    return fmt::format("{}{}{}{}{}", Part(hours, seconds <= 35999), splitor, Part(minutes, minutes <= 9), splitor,
                       Part(rest, rest <= 9));
}

// 75 with ":" gives "01:15" and 6000 gives "100:00", as minutes never carry into hours.
std::string TimeUtil::TimeToMMSS(std::int64_t seconds, std::string_view splitor) {
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds - 60 * minutes;
    return fmt::format("{}{}{}", Part(minutes, seconds < 600), splitor, Part(rest, rest <= 9));
}

// 90061 with ":" gives "1d 01:01:01"; the day part brings its own space.
std::string TimeUtil::TimeToDDHHMMSS(std::int64_t seconds, std::string_view splitor) {
    const std::string days = seconds < 86400 ? std::string() : fmt::format("{}d ", seconds / 86400);
    const std::int64_t hours = seconds % 86400 / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    const std::int64_t rest = seconds % 60;
    return fmt::format("{}{}{}{}{}{}", days, Part(hours, hours <= 9), splitor, Part(minutes, minutes <= 9), splitor,
                       Part(rest, rest <= 9));
}

// The larger parts depend on the whole duration, the seconds on their remainder: 86400 gives "1d
// 0h 0m " and 0 gives an empty text.
std::string TimeUtil::TimeToDHMS(std::int64_t seconds) {
    std::string text;
    if (seconds >= 86400) text += fmt::format("{}d ", seconds / 86400);
    if (seconds >= 3600) text += fmt::format("{}h ", seconds % 86400 / 3600);
    if (seconds >= 60) text += fmt::format("{}m ", seconds % 3600 / 60);
    if (seconds % 60 >= 1) text += fmt::format("{}s ", seconds % 60);
    return text;
}

// 0 in UTC gives "1970-01-01 00:00:00". The year is not padded, and a time out of range throws.
std::string TimeUtil::TimeToYMDHMS(std::int64_t seconds, bool isUtcTime) {
    const Engine::DateTime time = isUtcTime ? CreatUtcServerTime(seconds) : CreatServerTime(seconds);
    return fmt::format("{}-{}-{} {}:{}:{}", time.Year(), Part(time.Month(), time.Month() <= 9),
                       Part(time.Day(), time.Day() <= 9), Part(time.Hour(), time.Hour() <= 9),
                       Part(time.Minute(), time.Minute() <= 9), Part(time.Second(), time.Second() <= 9));
}

}  // namespace GameFrameWork
