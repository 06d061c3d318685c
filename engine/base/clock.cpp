/*
 * Reads elapsed time from the steady clock, so setting the machine's date does not disturb it, and
 * dates from the system clock. Readers reach whichever clock the shared pointer names. A
 * `TestClock` swaps itself in and later restores the one it displaced, so nested test clocks must
 * be destroyed in reverse order of creation.
 */
#include "engine/base/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace Engine {
namespace {

constexpr std::int64_t ticksPerSecond = 10'000'000;

class SystemClock final : public Clock {
public:
    double RealtimeSinceStart() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    std::int64_t UtcNowTicks() const override {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, ticksPerSecond>>;
        return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    std::int32_t UtcOffsetSeconds(std::int64_t unixTicks) const override {
        std::time_t seconds = static_cast<std::time_t>(unixTicks / ticksPerSecond);
        std::tm local{};
        // An instant the C library cannot convert, such as one whose year overflows, counts as
        // UTC.
        if (!localtime_r(&seconds, &local)) return 0;
        return static_cast<std::int32_t>(local.tm_gmtoff);
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// Constructed with the program's statics, so "since start" counts from the process start.
const SystemClock systemClock;
std::atomic<const Clock*> installed{&systemClock};

}  // namespace

const Clock& Clock::Current() { return *installed.load(std::memory_order_acquire); }

TestClock::TestClock() : _previous(installed.exchange(this)) {}
TestClock::~TestClock() { installed.store(_previous); }

}  // namespace Engine
