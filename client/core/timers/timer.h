#pragma once

#include <vector>

#include "client/core/singleton/behaviour_singleton.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"

/// A frame timer's callback; it gets the values given at registration.
using TimerCallBack = Engine::Delegate<void(Engine::ArrayList* objs)>;

/// One frame timer. Scripts hold it only as a handle for `Timer`.
class TimerData final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<TimerData>& type);

    int repeatCount = 0;         ///< Above 0 fire that many times, 0 once, below 0 for ever.
    int currentRepeat = 0;       ///< Firings so far, counted only for a positive `repeatCount`.
    int registerFrameCount = 0;  ///< The frame it was made in; it counts from the next one.
    bool isIgnoreTimeScale = false;
    bool isPause = false;
    TimerCallBack callBack;
    Engine::Ref<Engine::ArrayList> objs;  ///< Handed to every call.
    float interval = 0;                   ///< Seconds.
    float currentTimer = 0;               ///< Seconds counted since the last firing or the start.
    bool isDone = false;                  ///< The interval has elapsed; it fires in this pass.
    bool isDestroyed = false;

    /// Without any check, unlike `Timer::PauseTimer` and `Timer::ResetTimer`.
    void PauseTimer(bool pause) { isPause = pause; }
    void ResetTimer() {
        currentRepeat = 0;
        currentTimer = 0;
    }
};

/// Callbacks after an interval, a number of times or for ever, counted in frame time (scaled or not) once a frame by
/// this component singleton. A timer starts counting in the frame after its registration and fires at most once a
/// frame. Callbacks may register, unregister, pause and reset timers; a callback's exception is logged and the timer
/// goes on. When the component dies every timer ends without firing. Main thread.
class Timer final : public GameFrameWork::BehaviourSingleton<Timer> {
public:
    static void Reflect(Engine::TypeBuilder<Timer>& type);

    static constexpr std::size_t initialCapacity = 64;

    Timer();

    /// A new timer, waiting until the next frame's pass. Values after `ignoreTimeScale` go to every call. An error
    /// without a callback, or for an interval that is negative or not a finite number of seconds.
    Engine::Ref<TimerData> Register(TimerCallBack callBack, float interval, int repeatCount = 0,
                                    bool ignoreTimeScale = false, std::span<const Engine::Value> objs = {});
    /// Ends the timer; with `isCallBack` it fires once more first. Nothing for none or a finished timer.
    void UnRegister(TimerData* timer, bool isCallBack);
    /// Freezes or resumes counting; an error on the console for a timer that is not this component's.
    void PauseTimer(TimerData* timer, bool pause);
    /// Starts the interval and the repeat count over; same checks as `PauseTimer`.
    void ResetTimer(TimerData* timer);

protected:
    void OnUpdate() override;
    void Dispose() override;

private:
    bool Owns(const TimerData& timer) const;
    static void Fire(TimerData& timer);

    std::vector<Engine::Ref<TimerData>> timers;
    std::vector<Engine::Ref<TimerData>> tempAddTimers;
};
