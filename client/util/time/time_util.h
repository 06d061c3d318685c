#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The frame's clock values, and conversions and formats of Unix times and durations for the scripts. Durations and
/// Unix times are whole seconds. "The device's offset" is its zone's offset from UTC at the instant in question,
/// daylight saving included. Formats truncate toward zero and are meant for values of 0 or more.
class TimeUtil final {
public:
    static void Reflect(Engine::TypeBuilder<TimeUtil>& type);

    static inline float unscaledTime = 0;       ///< Seconds since start, copied from the engine once a frame.
    static inline float timeScale = 1;          ///< Copied with it.
    static const Engine::DateTime ORIGIN_TIME;  ///< 1970-01-01 00:00:00, of no zone.

    /// Copies the engine's unscaled time and time scale; the root component calls it every frame.
    static void Refresh();

    /// Local now minus the epoch taken as local time, in milliseconds: the Unix time when the zone's offset now
    /// equals its offset at the epoch.
    static std::int64_t CurrentTime();
    /// Seconds from `ORIGIN_TIME` to `curDate`, taken as it is.
    static std::int64_t CurTimeSeconds(Engine::DateTime curDate);
    /// The local wall-clock date-time of a Unix time.
    static Engine::DateTime CreatServerTime(std::int64_t seconds);
    /// The UTC date-time of a Unix time.
    static Engine::DateTime CreatUtcServerTime(std::int64_t seconds);
    /// That date at 00:00 in seconds since the epoch, plus the device's offset at that date.
    static std::int64_t CreatUtcServerTime(int year, int month, int day);

    /// "HH:MM:SS" with whole hours (not limited to 24).
    static std::string TimeToHHMMSS(std::int64_t seconds, std::string_view splitor);
    /// "MM:SS" with whole minutes.
    static std::string TimeToMMSS(std::int64_t seconds, std::string_view splitor);
    /// "Nd HH:MM:SS", without the day part below one day.
    static std::string TimeToDDHHMMSS(std::int64_t seconds, std::string_view splitor);
    /// "1d 1h 1m 1s ": the parts that the size of the duration calls for, each followed by a space.
    static std::string TimeToDHMS(std::int64_t seconds);
    /// "yyyy-MM-dd HH:mm:ss" of a Unix time, in UTC or in local time.
    static std::string TimeToYMDHMS(std::int64_t seconds, bool isUtcTime);
};

}  // namespace GameFrameWork
