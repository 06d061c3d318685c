#pragma once

#include <atomic>
#include <cstdint>

namespace Engine {

/// Where the engine reads the time: the real clock and zone, or a test's own.
///
/// Instants are 100-nanosecond ticks since 1970-01-01 00:00 UTC. Any thread may read the clock.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since the process started, never going back.
    virtual double RealtimeSinceStart() const = 0;
    /// Now, in ticks since the Unix epoch.
    virtual std::int64_t UtcNowTicks() const = 0;
    /// The offset of local time from UTC at the UTC instant `unixTicks`, in seconds, daylight saving included.
    virtual std::int32_t UtcOffsetSeconds(std::int64_t unixTicks) const = 0;

    /// The installed clock: the system's unless a `TestClock` is alive.
    static const Clock& Current();
    static double Realtime() { return Current().RealtimeSinceStart(); }
};

/// A clock that stands still until told otherwise, installed for its lifetime. Start time 0, now the Unix epoch,
/// zone UTC. Installing it happens before readers run on other threads; moving it may happen at any time.
class TestClock final : public Clock {
public:
    TestClock();
    ~TestClock() override;
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void SetRealtime(double seconds) { _realtime = seconds; }
    void AdvanceRealtime(double seconds) { _realtime = _realtime + seconds; }
    void SetUtcNowTicks(std::int64_t unixTicks) { _now = unixTicks; }
    void SetUtcNowMilliseconds(std::int64_t unixMilliseconds) { _now = unixMilliseconds * 10'000; }
    /// A fixed zone, such as 8 * 3600 for UTC+8.
    void SetUtcOffsetSeconds(std::int32_t seconds) { _offset = seconds; }

    double RealtimeSinceStart() const override { return _realtime; }
    std::int64_t UtcNowTicks() const override { return _now; }
    std::int32_t UtcOffsetSeconds(std::int64_t) const override { return _offset; }

private:
    const Clock* _previous;
    // Atomic, so that a test may move the time while workers read it.
    std::atomic<double> _realtime = 0;
    std::atomic<std::int64_t> _now = 0;
    std::atomic<std::int32_t> _offset = 0;
};

}  // namespace Engine
