/*
 * Converts between ticks counted from 0001-01-01 and calendar dates, shifts dates, changes zones
 * and formats by pattern. Calendar fields are worked out from the tick count at each request,
 * through day numbers relative to 1970. The constructors reject ticks outside the range, and the
 * divisions elsewhere rely on that count never being negative. The current time and zone offsets
 * come from `Clock::Current`, so an installed test clock decides them too.
 */
#include "engine/base/date_time.h"

#include <array>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/error.h"

namespace Engine {
namespace {

constexpr std::int64_t daysBeforeUnixEpoch = 719'162;  // From 0001-01-01 to 1970-01-01.

constexpr std::array<std::string_view, 12> monthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian, eras of 400 years).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March here, which puts the leap day last; January and February belong
    // to the year before.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // falls in era -1 as its year 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Months from March on follow a pattern of 153 days in every five, which this integer formula
    // reproduces: March 1 gives 0 and April 1 gives 155 / 5 = 31.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 the era is 4 and the day of the era 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Leap days are taken out before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1
    // = 145999, which gives year 399; without the corrections it would give 400.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of `DaysFromCivil`: day 31 gives 157 / 153 = 1, which is April,
    // and the next line makes it day 1.
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    const auto year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
    return {year, static_cast<int>(month), static_cast<int>(day)};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::ticksPerDay - daysBeforeUnixEpoch); }

std::int64_t RoundedMilliseconds(double value) {
    const double rounded = std::round(value);
    // Written as a negated comparison so that NaN fails as well. The bound keeps the
    // multiplication by 10,000 below within 64 bits.
    if (!(std::fabs(rounded) < 9.2e14)) throw Error("{} milliseconds is out of the range of a date", value);
    return static_cast<std::int64_t>(rounded) * TimeSpan::ticksPerMillisecond;
}

std::int64_t OffsetTicks(std::int64_t unixTicks) {
    return std::int64_t{Clock::Current().UtcOffsetSeconds(unixTicks)} * TimeSpan::ticksPerSecond;
}

void AppendNumber(std::string& out, std::int64_t value, int minimumDigits) {
    fmt::format_to(std::back_inserter(out), "{:0{}}", value, minimumDigits);
}

// At least 1 for a valid `at`, so the formatting loop always moves on.
std::size_t RunLength(std::string_view pattern, std::size_t at) {
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
    return end - at;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return {RoundedMilliseconds(seconds * 1000)}; }

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > maxTicks) throw Error("{} ticks is out of the range of a date", ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : _kind(kind) {
    // The month is tested before `DaysInMonth` is called, so a bad month is reported with the
    // whole date rather than by that function's own error.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw Error("{}-{}-{} {}:{}:{}.{} is not a date and time", year, month, day, hour, minute, second, millisecond);
    }
    const std::int64_t days = DaysFromCivil(year, month, day) + daysBeforeUnixEpoch;
    _ticks = days * TimeSpan::ticksPerDay + hour * TimeSpan::ticksPerHour + minute * TimeSpan::ticksPerMinute +
             second * TimeSpan::ticksPerSecond + millisecond * TimeSpan::ticksPerMillisecond;
}

DateTime DateTime::UtcNow() { return DateTime(Clock::Current().UtcNowTicks() + unixEpochTicks, DateTimeKind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t limit = (maxTicks - unixEpochTicks) / TimeSpan::ticksPerMillisecond;
    // Checked before the multiplication, which could overflow for a large argument.
    if (milliseconds < -unixEpochTicks / TimeSpan::ticksPerMillisecond || milliseconds > limit)
        throw Error("{} Unix milliseconds is out of the range of a date", milliseconds);
    return DateTime(unixEpochTicks + milliseconds * TimeSpan::ticksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    // An unspecified kind is read as UTC here, whereas `ToUniversalTime` would take it for local
    // time.
    const std::int64_t utc = _kind == DateTimeKind::Local ? ToUniversalTime()._ticks : _ticks;
    return (utc - unixEpochTicks) / TimeSpan::ticksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw Error("there is no month {}", month);
    return month == 2 && IsLeapYear(year) ? 29 : lengths[static_cast<std::size_t>(month - 1)];
}

int DateTime::Year() const { return CivilOf(_ticks).year; }
int DateTime::Month() const { return CivilOf(_ticks).month; }
int DateTime::Day() const { return CivilOf(_ticks).day; }

DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<enum DayOfWeek>((_ticks / TimeSpan::ticksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const Civil civil = CivilOf(_ticks);
    return static_cast<int>(DaysFromCivil(civil.year, civil.month, civil.day) - DaysFromCivil(civil.year, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left on either side, so the sum is formed only once it is known to
    // fit.
    if (ticks > maxTicks - _ticks || ticks < -_ticks) throw Error("adding {} ticks leaves the range of a date", ticks);
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const { return AddTicks(RoundedMilliseconds(milliseconds)); }

DateTime DateTime::AddMonths(int months) const {
    const Civil civil = CivilOf(_ticks);
    // Counts months from year 0, so that carrying and borrowing across years is plain division.
    // March 2024 less 3 months is 24287, which splits into year 2023 and remainder 11, December.
    const std::int64_t total = std::int64_t{civil.year} * 12 + (civil.month - 1) + months;
    const std::int64_t year = total / 12;
    const int month = static_cast<int>(total % 12) + 1;
    // Must come before `DaysInMonth`: a negative total leaves a month below 1, but its year is
    // then below 1 too.
    if (year < 1 || year > 9999) throw Error("adding {} months leaves the range of a date", months);
    // A day the target month lacks becomes its last: January 31, 2023 plus one month is February
    // 28.
    const int day = std::min(civil.day, DaysInMonth(static_cast<int>(year), month));
    // The time of day is added back as ticks, so parts finer than a millisecond survive.
    return DateTime(static_cast<int>(year), month, day, 0, 0, 0, 0, _kind).AddTicks(_ticks % TimeSpan::ticksPerDay);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    const std::int64_t local = _ticks + OffsetTicks(_ticks - unixEpochTicks);
    // Near either end of the range the offset could push the result outside; it stops at the limit
    // instead of throwing. An unspecified kind has been treated as UTC.
    return DateTime(std::clamp<std::int64_t>(local, 0, maxTicks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // The offset belongs to the UTC instant; guess it from the wall-clock time and correct once.
    const std::int64_t guess = _ticks - OffsetTicks(_ticks - unixEpochTicks);
    // Take clocks going from UTC-5 to UTC-4 at 07:00 UTC. Local 03:30 first reads -5 and guesses
    // 08:30 UTC; the offset there is -4, which gives the right 07:30.
    const std::int64_t utc = _ticks - OffsetTicks(guess - unixEpochTicks);
    return DateTime(std::clamp<std::int64_t>(utc, 0, maxTicks), DateTimeKind::Utc);
}

std::string DateTime::ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

// Takes the pattern one run of equal characters at a time; the letter picks the field and the
// run's length its form. Cases that use up something other than their run move `at` themselves and
// `continue`.
std::string DateTime::ToString(std::string_view pattern) const {
    const Civil civil = CivilOf(_ticks);
    std::string out;
    for (std::size_t at = 0; at < pattern.size();) {
        const char c = pattern[at];
        const std::size_t run = RunLength(pattern, at);
        const int count = static_cast<int>(run);
        switch (c) {
            case 'y':
                // The run's length is the minimum width: for 2005, "y" gives 5, "yy" 05 and "yyyy"
                // 2005.
                AppendNumber(out, count <= 2 ? civil.year % 100 : civil.year, count);
                break;
            case 'M':
                if (count <= 2) {
                    AppendNumber(out, civil.month, count);
                } else {
                    const std::string_view name = monthNames[static_cast<std::size_t>(civil.month - 1)];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'd':
                if (count <= 2) {
                    AppendNumber(out, civil.day, count);
                } else {
                    const std::string_view name = dayNames[static_cast<std::size_t>(DayOfWeek())];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'h':
                // Maps 0 and 12 to 12, and 13 to 1. Runs longer than two still pad to two digits,
                // as for the other time fields.
                AppendNumber(out, (Hour() + 11) % 12 + 1, std::min(count, 2));
                break;
            case 'H':
                AppendNumber(out, Hour(), std::min(count, 2));
                break;
            case 'm':
                AppendNumber(out, Minute(), std::min(count, 2));
                break;
            case 's':
                AppendNumber(out, Second(), std::min(count, 2));
                break;
            case 'f':
            case 'F': {
                if (count > 7) throw Error("the date pattern \"{}\" has more than 7 fraction digits", pattern);
                // Digits are cut, not rounded: 0.1299999 seconds under "ff" gives 12. For 'F'
                // trailing zeros go as well, so half a second under "FFF" gives 5.
                std::string digits = fmt::format("{:07}", _ticks % TimeSpan::ticksPerSecond).substr(0, run);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // A dropped fraction also drops the point before it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                out += std::string_view(Hour() < 12 ? "AM" : "PM").substr(0, std::min<std::size_t>(run, 2));
                break;
            case 'z':
            case 'K': {
                // For 'K' only local times go on to print an offset; 'z' prints one for every
                // kind.
                if (c == 'K' && _kind == DateTimeKind::Unspecified) break;
                if (c == 'K' && _kind == DateTimeKind::Utc) {
                    out += 'Z';
                    break;
                }
                // The offset is looked up at the UTC instant, so a local or unspecified time is
                // converted first.
                const std::int64_t offset =
                    _kind == DateTimeKind::Utc ? 0 : OffsetTicks(ToUniversalTime()._ticks - unixEpochTicks);
                // The sign is written separately, so that a zone at -5:30 splits into 5 and 30 and
                // prints as -05:30.
                const std::int64_t minutes = std::abs(offset) / TimeSpan::ticksPerMinute;
                out += offset < 0 ? '-' : '+';
                if (c == 'z' && count == 1) {
                    AppendNumber(out, minutes / 60, 1);
                } else if (c == 'z' && count == 2) {
                    AppendNumber(out, minutes / 60, 2);
                } else {
                    fmt::format_to(std::back_inserter(out), "{:02}:{:02}", minutes / 60, minutes % 60);
                }
                break;
            }
            case '\'':
            case '"': {
                // Searching from the next character, not past the run, makes two quotes in a row
                // an empty literal.
                const std::size_t close = pattern.find(c, at + 1);
                if (close == std::string_view::npos) throw Error("the date pattern \"{}\" has an open quote", pattern);
                out += pattern.substr(at + 1, close - at - 1);
                at = close + 1;
                continue;
            }
            case '\\':
            case '%':
                // This also rejects "%%", since the second sign is then formatted as a pattern of
                // its own with nothing after it.
                if (at + 1 >= pattern.size()) throw Error("the date pattern \"{}\" ends in {}", pattern, c);
                if (c == '\\') {
                    // Just one character is taken, even from a longer run, so "\\dd" gives a
                    // literal d and then the day.
                    out += pattern[at + 1];
                    at += 2;
                } else {
                    // "%d" is the pattern "d" alone; format that one character as a pattern of its own.
                    out += ToString(pattern.substr(at + 1, 1));
                    at += 2;
                }
                continue;
            default:
                // Separators and letters without a meaning are copied as they stand.
                out.append(run, c);
                break;
        }
        at += run;
    }
    return out;
}

}  // namespace Engine
