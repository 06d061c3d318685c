/*
 * Paces the frame loop: EndFrame measures the time since the last call, waits out the rest of the
 * period or only reckons it, and caps the length it returns.
 */
#include "engine/app/frame_limiter.h"

#include "engine/base/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Engine {

FrameLimiter::FrameLimiter(bool sleep) : _sleep(sleep), _frameStart(Clock::Realtime()) {}

double FrameLimiter::EndFrame(int framesPerSecond) {
    const double period = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0;
    double elapsed = Clock::Realtime() - _frameStart;
    _lastWait = std::max(0.0, period - elapsed);
    if (_sleep && _lastWait > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(_lastWait));
        elapsed = Clock::Realtime() - _frameStart;
    } else {
        // At 60 frames a second, 4 ms of work counts as 16.7 ms without waiting.
        elapsed += _lastWait;
    }
    _frameStart = Clock::Realtime();
    return std::min(std::max(elapsed, period), longestFrame);
}

}  // namespace Engine
