#pragma once

namespace Engine {

/// Holds the frame loop to a target rate by sleeping out what is left of each frame's time.
///
/// Without sleeping (headless runs of a set number of frames) it reckons the same frame times but does not wait,
/// so that such a run goes as fast as the machine allows while the game sees the times it would have seen.
class FrameLimiter {
public:
    explicit FrameLimiter(bool sleep = true);

    /// Ends the frame that began at the previous call (or at construction), waiting until 1 / `framesPerSecond`
    /// seconds have passed since then; a rate of 0 or less waits for nothing. Returns the frame's length in seconds
    /// including the wait: the next frame's delta time.
    double EndFrame(int framesPerSecond);

    /// Seconds the last `EndFrame` waited, or would have waited when not sleeping.
    double lastWait() const { return _lastWait; }
    bool sleeps() const { return _sleep; }

    /// A frame's time is never taken as longer than this, so that a stall does not make the game jump.
    static constexpr double longestFrame = 0.25;

private:
    bool _sleep;
    double _frameStart;
    double _lastWait = 0;
};

}  // namespace Engine
