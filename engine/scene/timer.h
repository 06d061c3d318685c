#pragma once

#include <functional>

#include "engine/base/object.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// One delayed or repeating call.
class TimerHandle final : public Object {
public:
    static void Reflect(TypeBuilder<TimerHandle>& type);

    /// It fired for the last time or was cancelled.
    bool isDone() const { return _done; }
    bool isPaused() const { return _paused; }
    void Cancel() { _done = true; }
    /// A paused timer does not count time.
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }

private:
    friend class Timer;
    std::function<void()> _callback;
    float _delay = 0;
    float _interval = 0;
    float _elapsed = 0;
    int _remaining = 1;  // Calls left; negative for ever.
    bool _unscaled = false;
    bool _done = false;
    bool _paused = false;
};

/// Delayed and repeating calls, counted in scaled time or, when asked, real frame time. The frame loop fires them in
/// its routines step, in the order they were made; a callback may make, cancel or cancel all timers.
class Timer {
public:
    static void Reflect(TypeBuilder<Timer>& type);

    /// Calls `callback` once, `seconds` from now.
    static Ref<TimerHandle> Delay(float seconds, std::function<void()> callback, bool unscaled = false);
    /// Calls `callback` every `interval` seconds (at most once a frame), `count` times or for ever when negative.
    static Ref<TimerHandle> Repeat(float interval, std::function<void()> callback, int count = -1,
                                   bool unscaled = false);
    static void CancelAll();
    static std::size_t count();

    /// Counts this frame's time and fires what is due; the frame loop calls it.
    static void RunFrame();
};

}  // namespace Engine
