/*
 * Steps the player in fixed frames and checks in which frame the Timer component calls its
 * callbacks. Register returns a TimerData, the handle by which a timer is later unregistered,
 * paused or reset. A new timer stays pending until the next frame and only then starts to count,
 * which the expected numbers below rely on. Callbacks may throw, or register and unregister timers
 * while they run.
 */
#include <gmock/gmock.h>

#include "client/core/timers/timer.h"
#include "engine/base/error.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "tests/support/log_capture.h"

namespace {

using ::testing::ElementsAre;

// A quarter has an exact binary form, so summed frames hit 0.5 and 1 without rounding and a test
// can name the very frame that fires.
constexpr float frame = 0.25f;

class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Timer");
        timer = object->AddComponent<Timer>();
    }
    void TearDown() override { Engine::Player::Shutdown(); }

    /// A callback counting its calls.
    TimerCallBack Count(int& calls) {
        // The counter is held by reference, so it must outlive the timer's last call.
        return [&calls](Engine::ArrayList*) { ++calls; };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Player::Step(frame);
    }

    Timer* timer = nullptr;
};

TEST_F(Timers, FiresByIntervalAndCountFromTheFrameAfterRegistration) {
    struct Case {
        // 0 fires once, 3 fires three times, and -1 goes on until the timer is unregistered.
        int repeatCount;
        int framesFor;  // Frames stepped.
        int expected;   // Calls after them.
    };
    // 1 s at 0.25 s a frame, registered between frames: counting starts with the next frame, the fourth one fires.
    for (const Case& test : {Case{0, 3, 0}, Case{0, 4, 1}, Case{0, 40, 1}, Case{3, 40, 3}, Case{-1, 41, 10}}) {
        SCOPED_TRACE(test.repeatCount);
        int calls = 0;
        Engine::Ref<TimerData> made = timer->Register(Count(calls), 1.0f, test.repeatCount);
        Frames(test.framesFor);
        // For the endless timer, 41 frames are 10.25 s, which hold ten full seconds.
        EXPECT_EQ(calls, test.expected);
        // The counter belongs to this round of the loop, so an endless timer must be gone before
        // the round ends.
        timer->UnRegister(made.get(), false);
        Frames(1);
    }
}

TEST_F(Timers, ScaledTimersStandStillAtTimeScaleZero) {
    int scaled = 0;
    int unscaled = 0;
    timer->Register(Count(scaled), 0.5f, -1);
    timer->Register(Count(unscaled), 0.5f, -1, true);
    Engine::Time::SetTimeScale(0);
    Frames(9);
    EXPECT_EQ(scaled, 0);
    // Nine frames are 2.25 s of unscaled time, which hold four half seconds.
    EXPECT_EQ(unscaled, 4);
    // The time scale is global and would slow the tests that follow.
    Engine::Time::SetTimeScale(1);
}

TEST_F(Timers, CallbacksGetTheirValuesAndMayUnregisterThemselves) {
    std::vector<std::string> seen;
    Engine::Ref<TimerData> made;
    const Engine::Value objs[] = {Engine::Value("a"), Engine::Value(2)};
    // The callback needs its own handle, assigned only when Register returns. That is early
    // enough, because the first call comes in a later frame.
    made = timer->Register(
        [&](Engine::ArrayList* values) {
            seen.push_back(values->items[0].AsText() + std::to_string(values->items[1].AsInt32()));
            timer->UnRegister(made.get(), false);
        },
        0, -1, false, objs);
    // With an interval of 0 the timer is due in every frame, so five frames would give five
    // entries had it not unregistered itself.
    Frames(5);
    EXPECT_THAT(seen, ElementsAre("a2"));
}

TEST_F(Timers, UnregisterWithALastCallFiresOnceEvenFromItsOwnCallback) {
    int pendingCalls = 0;
    Engine::Ref<TimerData> pending = timer->Register(Count(pendingCalls), 0, -1);
    timer->UnRegister(pending.get(), true);  // Still pending: called at once and never counted.
    Frames(3);
    EXPECT_EQ(pendingCalls, 1);

    int calls = 0;
    Engine::Ref<TimerData> self;
    self = timer->Register(
        [&](Engine::ArrayList*) {
            ++calls;
            // The last call runs this same callback, which asks for a last call again; that nested
            // request must not fire.
            timer->UnRegister(self.get(), true);  // Used to recurse for ever.
        },
        0.5f, -1);
    Frames(6);
    EXPECT_EQ(calls, 2);  // The due call, then the last call; then it is gone.
}

TEST_F(Timers, PauseKeepsTheCountAndResetStartsItOver) {
    int calls = 0;
    Engine::Ref<TimerData> made = timer->Register(Count(calls), 1.0f, 3);
    Frames(9);  // Two calls, at frames 4 and 8.
    ASSERT_EQ(calls, 2);
    timer->ResetTimer(made.get());
    Frames(12);
    // The reset gives back all three repeats, although two were used: 12 frames are 3 s, so 2 + 3
    // = 5.
    EXPECT_EQ(calls, 5);  // Three more.

    calls = 0;
    made = timer->Register(Count(calls), 1.0f, 0);
    Frames(2);  // 0.5 s counted.
    timer->PauseTimer(made.get(), true);
    Frames(10);
    timer->PauseTimer(made.get(), false);
    // 0.5 s from before the pause plus this frame make 0.75 s; the next frame reaches 1 s and
    // fires.
    Frames(1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, ThrowingCallbacksAreLoggedAndRepeatAndForeignTimersAreRefused) {
    LogCapture capture;
    int calls = 0;
    timer->Register(
        [&](Engine::ArrayList*) {
            ++calls;
            throw Engine::Error("callback failed");
        },
        0, 3);
    Frames(5);
    // A call that throws still uses up a repeat, so frames 4 and 5 stay silent.
    EXPECT_EQ(calls, 3);
    EXPECT_THAT(capture.errors(), ElementsAre("callback failed", "callback failed", "callback failed"));

    Engine::Ref<TimerData> foreign = Engine::MakeRef<TimerData>();
    timer->PauseTimer(foreign.get(), true);
    timer->ResetTimer(foreign.get());
    EXPECT_FALSE(foreign->isPause);
    // Three callback errors, then one for each of the two refused calls.
    EXPECT_EQ(capture.errors().size(), 5u);
    EXPECT_EQ(capture.errors().back(), "Dont exist timer:TimerData");
}

TEST_F(Timers, AComponentThatDiesEndsItsTimersWithoutFiring) {
    int calls = 0;
    Engine::Ref<TimerData> made = timer->Register(Count(calls), 0, -1);
    Engine::SceneObject::DestroyImmediate(timer->object());
    Frames(3);
    EXPECT_EQ(calls, 0);
    // The test's own Ref keeps the data readable after the component is gone.
    EXPECT_TRUE(made->isDestroyed);
}

TEST_F(Timers, FiveThousandWaitingTimersInAFrame) {
    int calls = 0;
    // 1000 s never pass in three frames, so what runs here is just the handling of waiting timers.
    // No duration is measured.
    for (int i = 0; i < 5000; ++i) timer->Register(Count(calls), 1000.0f, 0);
    Frames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace

namespace {

TEST(TimerRegisteredInAFrame, StartsCountingInTheNextFrame) {
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Timer");
    Timer* timer = object->AddComponent<Timer>();
    // Holds the number of the frame that made the call, not a count.
    int calls = 0;
    int registeredIn = 0;
    // Registered from another timer's callback during frame N: first counted in frame N + 1.
    timer->Register(
        [&](Engine::ArrayList*) {
            registeredIn = Engine::Time::frameCount();
            timer->Register([&](Engine::ArrayList*) { calls = Engine::Time::frameCount(); }, 0);
        },
        0);
    for (int i = 0; i < 4; ++i) Engine::Player::Step(0.1f);
    EXPECT_EQ(calls, registeredIn + 1);
    Engine::Player::Shutdown();
}

}  // namespace
