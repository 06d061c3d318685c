/*
 * Keeps timers in one shared list in the order they were made and fires the due ones when RunFrame
 * is called. Repeat is Delay with an interval and a call count added. Cancelling just marks a
 * timer as done, and RunFrame erases such timers after its walk.
 */
#include "engine/scene/timer.h"

#include <vector>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

struct State {
    std::vector<Ref<TimerHandle>> timers;
    // RunFrame calls now under way. A callback may start another, and erasing there would shift
    // the indexes the outer walk still uses.
    int walking = 0;
};

State& state() {
    static State& instance = *new State;
    return instance;
}

}  // namespace

Ref<TimerHandle> Timer::Delay(float seconds, std::function<void()> callback, bool unscaled) {
    if (!callback) throw Error("a delayed call needs a callback");
    Ref<TimerHandle> timer = MakeRef<TimerHandle>();
    timer->_callback = std::move(callback);
    timer->_delay = seconds;
    timer->_unscaled = unscaled;
    state().timers.push_back(timer);
    return timer;
}

Ref<TimerHandle> Timer::Repeat(float interval, std::function<void()> callback, int count, bool unscaled) {
    if (count == 0) throw Error("a repeating call needs a count other than 0");
    Ref<TimerHandle> timer = Delay(interval, std::move(callback), unscaled);
    timer->_interval = interval;
    timer->_remaining = count;
    return timer;
}

void Timer::CancelAll() {
    for (Ref<TimerHandle>& timer : state().timers) timer->Cancel();
}

std::size_t Timer::count() {
    std::size_t live = 0;
    for (const Ref<TimerHandle>& timer : state().timers) live += timer->isDone() ? 0 : 1;
    return live;
}

void Timer::RunFrame() {
    State& s = state();
    ++s.walking;
    const std::size_t count = s.timers.size();  // Timers made by callbacks start counting next frame.
    for (std::size_t i = 0; i < count; ++i) {
        TimerHandle& timer = *s.timers[i];
        if (timer._done || timer._paused) continue;
        timer._elapsed += timer._unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (timer._elapsed < timer._delay) continue;
        // A negative count is left as it is and never reaches 0, so it repeats for ever; 1 drops
        // to 0 and ends here.
        if (timer._remaining > 0) --timer._remaining;
        if (timer._remaining == 0) {
            timer._done = true;
        } else {
            // The next call counts from this one; a frame longer than the interval fires once, not in a burst.
            timer._delay = timer._interval;
            // With an interval of 0.5, an elapsed 0.6 carries 0.1 over, while 1.7 would carry 1.2
            // and is cut to 0.5.
            timer._elapsed = std::min(timer._elapsed - timer._interval, timer._interval);
        }
        const Ref<TimerHandle> keep(&timer);
        Guarded([&] { timer._callback(); });
    }
    if (--s.walking == 0) {
        std::erase_if(s.timers, [](const Ref<TimerHandle>& timer) { return timer->_done; });
    }
}

}  // namespace Engine
