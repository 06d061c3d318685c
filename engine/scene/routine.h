#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>

#include "engine/base/object.h"

namespace Engine {

class Behaviour;
class Routine;

namespace Detail {
struct RoutineState;
}

/// A routine that was started: it can be waited for or stopped.
class RoutineHandle {
public:
    RoutineHandle() noexcept;
    explicit RoutineHandle(Ref<Detail::RoutineState> state) noexcept;
    RoutineHandle(const RoutineHandle& other) noexcept;
    RoutineHandle& operator=(const RoutineHandle& other) noexcept;
    ~RoutineHandle();

    /// It returned, threw, or was stopped.
    bool isDone() const;
    explicit operator bool() const { return _state != nullptr; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept {
        return a._state.get() == b._state.get();
    }

private:
    friend class Routines;
    friend class Routine;
    Ref<Detail::RoutineState> _state;
};

/// What a routine can wait for with `co_await`.
namespace Wait {
/// Until the routines step of the next frame.
struct NextFrame {};
/// At least this many seconds of scaled time, checked once a frame.
struct Seconds {
    float seconds;
};
/// Seconds of the real-time clock.
struct SecondsRealtime {
    float seconds;
};
/// Until the predicate is true (or while it is), checked once a frame from the next one on.
struct Until {
    std::function<bool()> predicate;
};
struct While {
    std::function<bool()> predicate;
};
/// Until the end of this frame, after `OnGui`.
struct EndOfFrame {};
/// Until after the next fixed step.
struct FixedUpdate {};
}  // namespace Wait

/// The return type of a C++ routine, a coroutine run by the frame loop:
///
///     Routine Blink() {
///         for (;;) { Toggle(); co_await Wait::Seconds{0.5f}; }
///     }
///     ...  StartRoutine(Blink());
///
/// A started routine runs at once up to its first wait. It also waits with `co_await` for another routine (a
/// `Routine`, which it then starts, or a `RoutineHandle`) and for an operation (any object with `isDone()`, such as a
/// scene load or an asset load). It stops when its host stops:
/// the behaviour that started it is destroyed or its object deactivated. What a routine throws is logged and ends it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    struct promise_type {
        Detail::RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Wait::NextFrame wait);
        Awaiter await_transform(Wait::Seconds wait);
        Awaiter await_transform(Wait::SecondsRealtime wait);
        Awaiter await_transform(Wait::Until wait);
        Awaiter await_transform(Wait::While wait);
        Awaiter await_transform(Wait::EndOfFrame wait);
        Awaiter await_transform(Wait::FixedUpdate wait);
        Awaiter await_transform(RoutineHandle other);
        Awaiter await_transform(Routine other);
        template <class Operation>
            requires requires(const Operation& operation) {
                { operation.isDone() } -> std::convertible_to<bool>;
            }
        Awaiter await_transform(Ref<Operation> operation) {
            if (!operation) ThrowNoOperation();
            return WaitForOperation([operation] { return operation->isDone(); });
        }

    private:
        [[noreturn]] static void ThrowNoOperation();
        Awaiter WaitForOperation(std::function<bool()> done);
    };

private:
    friend class Routines;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// Runs the routines; behaviours start them (`Behaviour::StartRoutine`), the frame loop drives them.
class Routines {
public:
    /// Starts `routine` for `host` (null: no host, it runs until it ends or is stopped). An Error when the host's
    /// object is inactive or destroyed.
    static RoutineHandle Start(Behaviour* host, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Behaviour& host);
    /// How many routines are running.
    static std::size_t count();

    // The frame loop's steps.
    static void RunFrame();
    static void RunEndOfFrame();
    static void RunFixedUpdate();
    /// Stops every routine.
    static void Clear();

private:
    friend struct Routine::promise_type;
    static void Resume(Detail::RoutineState& state);
    static void End(Detail::RoutineState& state);
    template <class Ready>
    static void RunWaiting(Ready&& ready);
};

}  // namespace Engine
