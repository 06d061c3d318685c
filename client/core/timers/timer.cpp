/*
 * Counts frame time for registered timers and calls them back once their interval has passed. New
 * timers wait in a pending list; `OnUpdate` first moves them to the main list, then advances and
 * fires them, and last sweeps out the ended ones. Unregistering a timer already in the main list
 * only sets `isDestroyed`, so callbacks can end timers while the pass walks that list. The public
 * calls that take a handle ignore one with this flag set.
 */
#include "client/core/timers/timer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/time.h"

Timer::Timer() { timers.reserve(initialCapacity); }

Engine::Ref<TimerData> Timer::Register(TimerCallBack callBack, float interval, int repeatCount, bool ignoreTimeScale,
                                       std::span<const Engine::Value> objs) {
    if (!callBack) throw Engine::Error("Timer.Register: no callback");
    // Neither would ever fire: NaN never reaches the count, and a negative interval means nothing.
    if (!(interval >= 0) || std::isinf(interval))
        throw Engine::Error("Timer.Register: the interval must be a number of seconds of 0 or more, not {}", interval);
    Engine::Ref<TimerData> timer = Engine::MakeRef<TimerData>();
    timer->callBack = std::move(callBack);
    timer->interval = interval;
    timer->repeatCount = repeatCount;
    timer->isIgnoreTimeScale = ignoreTimeScale;
    timer->registerFrameCount = Engine::Time::frameCount();
    timer->objs = Engine::MakeRef<Engine::ArrayList>(std::vector<Engine::Value>(objs.begin(), objs.end()));
    tempAddTimers.push_back(timer);
    return timer;
}

void Timer::UnRegister(TimerData* timer, bool isCallBack) {
    if (!timer || timer->isDestroyed) return;
    // The entry erased below may hold the last other reference; this one keeps the timer alive
    // through `Fire`.
    const Engine::Ref<TimerData> hold(timer);
    const auto pending = std::find(tempAddTimers.begin(), tempAddTimers.end(), hold);
    if (pending != tempAddTimers.end()) {
        // Marked before the last call, so that a callback unregistering its own timer does not fire it again.
        tempAddTimers.erase(pending);
        timer->isDestroyed = true;
        if (isCallBack) Fire(*timer);
    } else if (std::find(timers.begin(), timers.end(), hold) != timers.end()) {
        timer->isDestroyed = true;
        if (isCallBack) Fire(*timer);
    }
}

// Compares addresses in both lists, so a timer still waiting for its first pass is owned too.
bool Timer::Owns(const TimerData& timer) const {
    const auto same = [&](const Engine::Ref<TimerData>& entry) { return entry.get() == &timer; };
    return std::any_of(timers.begin(), timers.end(), same) ||
           std::any_of(tempAddTimers.begin(), tempAddTimers.end(), same);
}

void Timer::PauseTimer(TimerData* timer, bool pause) {
    if (!timer || timer->isDestroyed) return;
    if (!Owns(*timer)) {
        Engine::Console::LogError("Dont exist timer:TimerData");
        return;
    }
    timer->isPause = pause;
}

void Timer::ResetTimer(TimerData* timer) {
    if (!timer || timer->isDestroyed) return;
    if (!Owns(*timer)) {
        Engine::Console::LogError("Dont exist timer:TimerData");
        return;
    }
    timer->ResetTimer();
}

// Unequal counts start another round. With `repeatCount` 3 the count goes 1, 2, 3, and the third
// firing leaves `isDone` set, which ends the timer in `OnUpdate`. With 0 both stay 0 and it ends
// after one firing; with -1 they stay unequal and it repeats.
void Timer::Fire(TimerData& timer) {
    if (timer.callBack) {
        try {
            timer.callBack(timer.objs.get());
        } catch (const std::exception& error) {
            Engine::Console::LogError(error.what());
        }
    }
    if (timer.repeatCount > 0) ++timer.currentRepeat;
    if (timer.repeatCount != timer.currentRepeat) {
        // Overshoot is dropped: an interval of 1 reached at 1.02 starts the next round at 0, not
        // 0.02.
        timer.currentTimer = 0;
        timer.isDone = false;
    }
}

void Timer::OnUpdate() {
    if (!tempAddTimers.empty()) {
        timers.insert(timers.end(), tempAddTimers.begin(), tempAddTimers.end());
        tempAddTimers.clear();
    }
    const int frame = Engine::Time::frameCount();
    // By index: callbacks may register timers, which wait in the pending list.
    for (std::size_t index = 0; index < timers.size(); ++index) {
        TimerData& timer = *timers[index];
        if (timer.isDestroyed) continue;
        if (frame != timer.registerFrameCount && !timer.isPause) {
            timer.currentTimer +=
                timer.isIgnoreTimeScale ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
            if (timer.currentTimer >= timer.interval) timer.isDone = true;
        }
        if (timer.isDone) {
            const Engine::Ref<TimerData> hold(&timer);  // The callback may end this component.
            // If the callback leads to `Dispose`, the list is empty afterwards and the loop ends
            // at its size check.
            Fire(timer);
            if (timer.isDone) timer.isDestroyed = true;
        }
    }
    // Erasing inside the loop would shift the entries under `index` and skip some.
    std::erase_if(timers, [](const Engine::Ref<TimerData>& timer) { return timer->isDestroyed; });
}

void Timer::Dispose() {
    // Handles may outlive the lists; the flag makes later calls with them return early.
    for (const Engine::Ref<TimerData>& timer : timers) timer->isDestroyed = true;
    for (const Engine::Ref<TimerData>& timer : tempAddTimers) timer->isDestroyed = true;
    timers.clear();
    tempAddTimers.clear();
}
