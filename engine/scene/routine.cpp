/*
 * Keeps started coroutines in one list and resumes each when its wait is over. A co_await goes
 * through await_transform, which records in the routine's state what it waits for; RunFrame,
 * RunEndOfFrame or RunFixedUpdate later tests that record through RunWaiting and calls Resume.
 * Resume runs the body to its next wait, and End frees the coroutine once it finished or was
 * stopped. Ended entries stay in the list, marked done, until no walk is under way, so indexes
 * hold meanwhile.
 */
#include "engine/scene/routine.h"

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/component.h"
#include "engine/scene/player.h"
#include "engine/scene/time.h"

namespace Engine {

namespace Detail {

// Shared by the list and the handles, so a handle can still ask for done after the coroutine is
// gone. Of until, predicate and other, the one that counts depends on waiting.
struct RoutineState final : RefCounted {
    enum class Waiting { Nothing, NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, FixedUpdate, Other,
                         Operation };

    Routine::Handle coroutine;
    Behaviour* host = nullptr;
    Waiting waiting = Waiting::Nothing;
    std::int32_t frame = 0;  // The frame its wait began in.
    double until = 0;
    std::function<bool()> predicate;
    Ref<RoutineState> other;
    bool running = false;
    bool done = false;
    bool stopAsked = false;

    // Covers a state released before End ran; End empties the handle, so the coroutine is not
    // destroyed twice.
    ~RoutineState() override {
        if (coroutine) coroutine.destroy();
    }
};

}  // namespace Detail

using State = Detail::RoutineState;
using Waiting = State::Waiting;

namespace {

struct Scheduler {
    std::vector<Ref<State>> routines;
    int walking = 0;
};

Scheduler& scheduler() {
    static Scheduler& instance = *new Scheduler;
    return instance;
}

// Called inside co_await, before the coroutine suspends; the caller then fills in the detail of
// the wait. The frame number lets RunFrame leave a wait begun this frame for a later one.
State& Begin(Detail::RoutineState* state, Waiting waiting) {
    if (!state) throw Error("a routine waits before it was started");
    state->waiting = waiting;
    state->frame = Time::frameCount();
    return *state;
}

}  // namespace

RoutineHandle::RoutineHandle() noexcept = default;
RoutineHandle::RoutineHandle(Ref<Detail::RoutineState> state) noexcept : _state(std::move(state)) {}
RoutineHandle::RoutineHandle(const RoutineHandle& other) noexcept = default;
RoutineHandle& RoutineHandle::operator=(const RoutineHandle& other) noexcept = default;
RoutineHandle::~RoutineHandle() = default;

bool RoutineHandle::isDone() const { return !_state || _state->done; }

// Frees a coroutine that was not started; Start takes the handle out, so for a started one this
// does nothing.
Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // Rethrows the current exception to sort it by type. Swallowing it here lets the coroutine
    // reach its final suspend point, so Resume sees it as done, as after a return.
    try {
        throw;
    } catch (const std::exception& error) {
        Console::LogException(error);
    } catch (...) {
        Console::LogError("a routine threw something that is not an exception");
    }
}

using Promise = Routine::promise_type;

Promise::Awaiter Promise::await_transform(Wait::NextFrame) {
    Begin(state, Waiting::NextFrame);
    return {};
}

Promise::Awaiter Promise::await_transform(Wait::Seconds wait) {
    Begin(state, Waiting::Seconds).until = Time::time() + static_cast<double>(wait.seconds);
    return {};
}

Promise::Awaiter Promise::await_transform(Wait::SecondsRealtime wait) {
    Begin(state, Waiting::SecondsRealtime).until = Player::Realtime() + static_cast<double>(wait.seconds);
    return {};
}

Promise::Awaiter Promise::await_transform(Wait::Until wait) {
    Begin(state, Waiting::Until).predicate = std::move(wait.predicate);
    return {};
}

Promise::Awaiter Promise::await_transform(Wait::While wait) {
    Begin(state, Waiting::While).predicate = std::move(wait.predicate);
    return {};
}

Promise::Awaiter Promise::await_transform(Wait::EndOfFrame) {
    Begin(state, Waiting::EndOfFrame);
    return {};
}

Promise::Awaiter Promise::await_transform(Wait::FixedUpdate) {
    Begin(state, Waiting::FixedUpdate);
    return {};
}

Promise::Awaiter Promise::await_transform(RoutineHandle other) {
    if (!other._state) throw Error("a routine waits for a routine that was never started");
    Begin(state, Waiting::Other).other = std::move(other._state);
    return {};
}

Promise::Awaiter Promise::await_transform(Routine other) {
    // The inner routine gets the same host, so both stop with it. It runs to its first wait within
    // Start; if it finishes there, RunFrame finds it done and resumes the waiter.
    Behaviour* host = state ? state->host : nullptr;
    return await_transform(Routines::Start(host, std::move(other)));
}

void Promise::ThrowNoOperation() { throw Error("a routine waits for no operation"); }

Promise::Awaiter Promise::WaitForOperation(std::function<bool()> done) {
    Begin(state, Waiting::Operation).predicate = std::move(done);
    return {};
}

RoutineHandle Routines::Start(Behaviour* host, Routine routine) {
    if (!routine._handle) throw Error("the routine was started already");
    if (host) {
        if (host->destroyed() || !host->object() || !host->object()->activeInHierarchy()) {
            throw Error("cannot start a routine on {}: its object is inactive or destroyed", host->name());
        }
    }
    Ref<State> state(new State);
    state->coroutine = std::exchange(routine._handle, {});
    // A plain pointer: the state owns the coroutine, and a counted reference back would keep both
    // alive for good.
    state->coroutine.promise().state = state.get();
    state->host = host;
    if (host) ++host->_routines;
    scheduler().routines.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void Routines::Resume(State& state) {
    if (state.done || state.running) return;
    const Ref<State> keep(&state);
    state.waiting = Waiting::Nothing;
    state.predicate = nullptr;
    state.other = nullptr;
    state.running = true;
    state.coroutine.resume();
    state.running = false;
    const bool finished = state.coroutine.done();
    // A stop asked for while the body ran takes effect here, at its next wait. Those waiting for a
    // stopped routine are not woken below; RunFrame finds them.
    if (finished || state.stopAsked) End(state);
    if (!finished) return;
    // A routine that waits for this one goes on at once, in the same step.
    Scheduler& s = scheduler();
    // Goes by index, since a resumed waiter may start routines and make the vector grow.
    for (std::size_t i = 0; i < s.routines.size(); ++i) {
        State& waiter = *s.routines[i];
        if (waiter.waiting == Waiting::Other && waiter.other.get() == &state && !waiter.done) Resume(waiter);
    }
}

void Routines::End(State& state) {
    if (state.done) return;
    // Set first, so a destructor in the coroutine that stops this routine again returns at once.
    state.done = true;
    if (state.host) --state.host->_routines;
    state.host = nullptr;
    state.predicate = nullptr;
    state.other = nullptr;
    // The frame's locals are destroyed here; they may own things whose destructors run.
    if (auto coroutine = std::exchange(state.coroutine, {})) coroutine.destroy();
}

void Routines::Stop(const RoutineHandle& handle) {
    State* state = handle._state.get();
    if (!state || state->done) return;
    // A coroutine may be destroyed only while it is suspended.
    if (state->running) {
        state->stopAsked = true;  // It ends when it next waits.
    } else {
        End(*state);
    }
}

void Routines::StopAll(const Behaviour& host) {
    if (host._routines == 0) return;
    Scheduler& s = scheduler();
    for (std::size_t i = 0; i < s.routines.size(); ++i) {
        const Ref<State> state = s.routines[i];
        if (state->host == &host) Stop(RoutineHandle(state));
    }
}

std::size_t Routines::count() {
    std::size_t running = 0;
    for (const Ref<State>& state : scheduler().routines) running += state->done ? 0 : 1;
    return running;
}

template <class Ready>
void Routines::RunWaiting(Ready&& ready) {
    Scheduler& s = scheduler();
    ++s.walking;
    // Routines started during the walk lie beyond this count and are not tested in this pass.
    const std::size_t count = s.routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        State& state = *s.routines[i];
        if (state.done || state.running) continue;
        bool due = false;
        if (!Guarded([&] { due = ready(state); })) {
            End(state);  // A wait that throws ends its routine.
            continue;
        }
        if (due) Resume(state);
    }
    if (--s.walking == 0) std::erase_if(s.routines, [](const Ref<State>& state) { return state->done; });
}

void Routines::RunFrame() {
    const std::int32_t frame = Time::frameCount();
    RunWaiting([frame](State& state) {
        // Waits for a routine or an operation may end in the frame they began in; the others need
        // a later one. Seconds{0.5f} begun at time 10 sets until to 10.5: a frame at 10.4 leaves
        // it, one at 10.6 resumes it.
        if (state.waiting == Waiting::Other) return state.other->done;
        if (state.waiting == Waiting::Operation) return state.predicate();
        if (state.frame >= frame) return false;
        switch (state.waiting) {
            case Waiting::NextFrame: return true;
            case Waiting::Seconds: return static_cast<double>(Time::time()) >= state.until;
            case Waiting::SecondsRealtime: return Player::Realtime() >= state.until;
            case Waiting::Until: return state.predicate();
            case Waiting::While: return !state.predicate();
            default: return false;
        }
    });
}

void Routines::RunEndOfFrame() {
    RunWaiting([](State& state) { return state.waiting == Waiting::EndOfFrame; });
}

void Routines::RunFixedUpdate() {
    RunWaiting([](State& state) { return state.waiting == Waiting::FixedUpdate; });
}

void Routines::Clear() {
    Scheduler& s = scheduler();
    for (std::size_t i = 0; i < s.routines.size(); ++i) Stop(RoutineHandle(s.routines[i]));
    if (s.walking == 0) std::erase_if(s.routines, [](const Ref<State>& state) { return state->done; });
}

}  // namespace Engine
