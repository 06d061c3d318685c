#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// A duration in 100-nanosecond ticks.
struct TimeSpan {
    static constexpr std::int64_t ticksPerMillisecond = 10'000;
    static constexpr std::int64_t ticksPerSecond = 1'000 * ticksPerMillisecond;
    static constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
    static constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;
    static constexpr std::int64_t ticksPerDay = 24 * ticksPerHour;

    std::int64_t ticks = 0;

    /// Rounded to the nearest millisecond.
    static TimeSpan FromSeconds(double seconds);

    // The parts, each with the sign of the whole: 90061 s has Days 1, Hours 1, Minutes 1, Seconds 1.
    std::int32_t Days() const { return static_cast<std::int32_t>(ticks / ticksPerDay); }
    std::int32_t Hours() const { return static_cast<std::int32_t>(ticks / ticksPerHour % 24); }
    std::int32_t Minutes() const { return static_cast<std::int32_t>(ticks / ticksPerMinute % 60); }
    std::int32_t Seconds() const { return static_cast<std::int32_t>(ticks / ticksPerSecond % 60); }
    std::int32_t Milliseconds() const { return static_cast<std::int32_t>(ticks / ticksPerMillisecond % 1000); }

    double TotalSeconds() const { return static_cast<double>(ticks) / ticksPerSecond; }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
    friend auto operator<=>(TimeSpan, TimeSpan) = default;
};

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };
enum class DayOfWeek : std::uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A calendar date and time of the proleptic Gregorian calendar, in 100-nanosecond ticks since 0001-01-01 00:00,
/// from year 1 to 9999. The kind says whether it is UTC, local wall-clock time, or neither; comparisons ignore it.
/// Local conversions use the engine's `Clock`, so a test can fix the zone.
class DateTime {
public:
    static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;

    /// 0001-01-01 00:00.
    constexpr DateTime() = default;
    /// Throws an `Error` outside the range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws an `Error` for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();
    /// The UTC date-time of a Unix time.
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    /// Milliseconds since 1970-01-01 00:00 UTC, truncated toward zero; local time is converted to UTC first and
    /// unspecified time is taken as UTC.
    std::int64_t ToUnixMilliseconds() const;

    static bool IsLeapYear(int year);
    /// Throws an `Error` for a month outside 1 to 12.
    static int DaysInMonth(int year, int month);

    std::int64_t ticks() const { return _ticks; }
    DateTimeKind kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::ticksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::ticksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::ticksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::ticksPerMillisecond % 1000); }
    enum DayOfWeek DayOfWeek() const;
    int DayOfYear() const;

    // Each throws an `Error` when the result leaves the range. Fractions round to the nearest millisecond.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1000); }
    DateTime AddDays(double days) const { return AddMilliseconds(days * 86'400'000); }
    /// The same day and time `months` later; the day is cut to the length of the month (Jan 31 + 1 gives Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    /// Local wall-clock time of this instant; unspecified time is taken as UTC. Local time stays as it is.
    DateTime ToLocalTime() const;
    /// UTC of this instant; unspecified time is taken as local. UTC stays as it is.
    DateTime ToUniversalTime() const;

    /// Formats with a custom pattern such as "yyyy-MM-dd HH:mm:ss", with invariant names:
    /// y..yyyyy, M, MM, MMM, MMMM, d, dd, ddd, dddd, h, hh, H, HH, m, mm, s, ss, f.. and F.. (up to 7), t, tt,
    /// z, zz, zzz, K, ':' and '/'; 'quoted' or "quoted" text, \x and %x escapes; any other character as itself.
    std::string ToString(std::string_view pattern) const;
    /// "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;

    friend DateTime operator+(DateTime time, TimeSpan span) { return time.Add(span); }
    friend DateTime operator-(DateTime time, TimeSpan span) { return time.AddTicks(-span.ticks); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return {a._ticks - b._ticks}; }
    friend bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Engine
