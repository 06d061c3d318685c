/*
 * Runs coroutines and timers on a scene's clock and checks the exact frame in which each one
 * continues. Routines are started on a Host component, run at once to their first wait, and are
 * then resumed by Player::Step; timers fire from the same steps. Nearly all log lines carry the
 * frame count, so the expected lists show both the order within a frame and the frame itself.
 * Steps are 0.1 seconds long, and waits are chosen to fall between or on their multiples.
 */
#include "engine/scene/routine.h"

#include "engine/base/clock.h"
#include "engine/base/error.h"

#include <gmock/gmock.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/timer.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/log_capture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

constexpr float frame = 0.1f;

// Its update line marks where in the frame the update phase lies, so that a routine's line can be
// placed before or after it.
class Host final : public Behaviour {
public:
    void OnUpdate() override { Log().push_back("update " + std::to_string(Time::frameCount())); }
};

void Note(const std::string& line) { Log().push_back(line + " " + std::to_string(Time::frameCount())); }

// Uses one wait of each basic kind in turn. NextFrame and Seconds continue after the updates of a
// frame, EndOfFrame later in the same frame, and FixedUpdate in the next frame before its updates.
Routine Steps() {
    Note("begin");
    co_await Wait::NextFrame{};
    Note("next");
    co_await Wait::Seconds{0.25f};
    Note("seconds");
    co_await Wait::EndOfFrame{};
    Note("end of frame");
    co_await Wait::FixedUpdate{};
    Note("fixed");
}

class SceneRoutines : public SceneTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since the lines after it already create an
        // object in the scene.
        SceneTest::SetUp();
        object = SceneObject::Create("host");
        host = object->AddComponent<Host>();
    }
    Ref<SceneObject> object;
    Host* host = nullptr;
};

TEST_F(SceneRoutines, RunToTheFirstWaitAtOnceThenAtEachWaitsStep) {
    Player::Step(frame);
    Log().clear();
    RoutineHandle handle = host->StartRoutine(Steps());
    EXPECT_THAT(Log(), ElementsAre("begin 1"));
    for (int i = 0; i < 5; ++i) Player::Step(frame);
    // Seconds count from frame 2's time 0.2: frame 5 is the first at 0.45 or later.
    EXPECT_THAT(Log(), ElementsAre("begin 1", "update 2", "next 2", "update 3", "update 4", "update 5", "seconds 5",
                                   "end of frame 5", "fixed 6", "update 6"));
    EXPECT_TRUE(handle.isDone());
}

// The name is taken by value, so it is kept in the coroutine's own frame. A reference to the
// caller's temporary string would dangle after the first wait.
Routine Forever(std::string name) {
    for (;;) {
        Note(name);
        co_await Wait::NextFrame{};
    }
}

TEST_F(SceneRoutines, StopWithTheirHostButNotWithADisabledBehaviour) {
    RoutineHandle handle = host->StartRoutine(Forever("tick"));
    // Disabling stops the host's updates, hence no "update" lines in the log, but the routine
    // still ticks in frame 1.
    host->SetEnabled(false);
    Player::Step(frame);
    EXPECT_FALSE(handle.isDone());
    // Deactivating the object ends the routine at once, without a step. While the object is
    // inactive, starting another one throws, and its body does not run, so "never" is not logged.
    object->SetActive(false);
    EXPECT_TRUE(handle.isDone());
    EXPECT_THROW(host->StartRoutine(Forever("never")), Error);

    // Activation does not revive the stopped routine: no "tick" follows. The host is still
    // disabled here, which does not keep it from starting a new one.
    object->SetActive(true);
    RoutineHandle second = host->StartRoutine(Forever("again"));
    SceneObject::Destroy(object.get());
    Player::Step(frame);
    EXPECT_TRUE(second.isDone());
    EXPECT_EQ(Routines::count(), 0u);
        // Destroy waits for the end of the frame, so the routine runs in that frame once more.
    EXPECT_THAT(Log(), ElementsAre("tick 0", "tick 1", "again 1", "again 2"));
}

Routine Child() {
    Note("child begins");
    co_await Wait::NextFrame{};
    Note("child ends");
}

// Awaiting Child() runs the child straight to its own first wait, and the parent goes on in the
// same frame in which the child ends. The operation is passed as a Ref by value, so it stays alive
// while the routine is suspended.
Routine Parent(Ref<SceneOperation> operation) {
    co_await Child();
    Note("parent after child");
    co_await operation;
    Note("parent after operation");
    co_await Wait::Until{[] { return Time::frameCount() >= 6; }};
    Note("until");
}

TEST_F(SceneRoutines, WaitForOtherRoutinesOperationsAndPredicates) {
    SceneManager::RegisterScene("level", [](Scene&) {});
    // Loaded additively, so that the host and its routine stay while the scene comes in.
    Ref<SceneOperation> load = SceneManager::LoadSceneAsync("level", LoadSceneMode::Additive);
    host->StartRoutine(Parent(load));
    for (int i = 0; i < 6; ++i) Player::Step(frame);
    // The load asked for before frame 1 completes at the end of frame 1.
    EXPECT_THAT(Log(), ElementsAre("child begins 0", "update 1", "child ends 1", "parent after child 1", "update 2",
                                   "parent after operation 2", "update 3", "update 4", "update 5", "update 6",
                                   "until 6"));
}

Routine RealTime() {
    co_await Wait::SecondsRealtime{1};
    Note("real second");
    co_await Wait::While{[] { return Time::frameCount() < 4; }};
    Note("while");
}

TEST_F(SceneRoutines, RealTimeWaitsFollowTheEnginesClockAndIgnoreTheTimeScale) {
    TestClock clock;
    Time::SetTimeScale(0);
    host->StartRoutine(RealTime());
    clock.AdvanceRealtime(0.5);
    Player::Step(frame);
    clock.AdvanceRealtime(0.5);
    Player::Step(frame);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1);
    EXPECT_FLOAT_EQ(Time::time(), 0);
    for (int i = 0; i < 3; ++i) Player::Step(frame);
    EXPECT_THAT(Log(), ElementsAre("update 1", "update 2", "real second 2", "update 3", "update 4", "while 4",
                                   "update 5"));
}

// Stopping does not cut the running code short: the routine carries on to its next co_await and is
// not resumed from there.
Routine StopsItself(Host* host) {
    Note("once");
    host->StopAllRoutines();
    co_await Wait::NextFrame{};
    Note("never");
}

// Waits a frame first, so that the exception comes up inside Player::Step and not inside
// StartRoutine.
Routine Throws() {
    co_await Wait::NextFrame{};
    throw Error("routine failed");
}

TEST_F(SceneRoutines, MayStopThemselvesAndEndWhenTheyThrow) {
    host->StartRoutine(StopsItself(host));
    LogCapture capture;
    // Started after the other routine has stopped everything on the host, so it is not caught by
    // that. It fails in frame 1; the second step shows that it is not resumed and logs no second
    // error.
    RoutineHandle failing = host->StartRoutine(Throws());
    Player::Step(frame);
    Player::Step(frame);
    EXPECT_THAT(Log(), ElementsAre("once 0", "update 1", "update 2"));
    EXPECT_TRUE(failing.isDone());
    EXPECT_THAT(capture.errors(), ElementsAre(::testing::HasSubstr("routine failed")));
}

class SceneTimers : public SceneTest {};

// At a scale of 0.5 each step adds 0.05 of scaled time: the delay of 0.25 is due in frame 5, the
// repeat of 0.2 in frames 4, 8 and 12. The unscaled delay of 0.15 counts full steps and fires in
// frame 2.
TEST_F(SceneTimers, FireDelayedAndRepeatingCallsInScaledOrRealFrameTime) {
    std::vector<std::string> fired;
    Timer::Delay(0.25f, [&] { fired.push_back("delay " + std::to_string(Time::frameCount())); });
    Ref<TimerHandle> repeat = Timer::Repeat(
        0.2f, [&] { fired.push_back("repeat " + std::to_string(Time::frameCount())); }, 3);
    Timer::Delay(0.15f, [&] { fired.push_back("unscaled " + std::to_string(Time::frameCount())); }, true);
    // Set after the timers were made and still applied to them, so the scale counts as the frames
    // pass, not when a timer is created.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 12; ++i) Player::Step(frame);
    EXPECT_THAT(fired, ElementsAre("unscaled 2", "repeat 4", "delay 5", "repeat 8", "repeat 12"));
    EXPECT_TRUE(repeat->isDone());
}

TEST_F(SceneTimers, PauseResumeAndCancelAllFromInsideACallback) {
    std::vector<std::string> fired;
    Ref<TimerHandle> paused = Timer::Delay(0.1f, [&] { fired.push_back("paused"); });
    paused->Pause();
    // Cancels everything while timers are being fired. The second timer, due in this same frame,
    // must no longer fire, and the paused one is ended too. The timer made after the cancel
    // survives it and fires in the next frame.
    Timer::Delay(0.1f, [&] {
        fired.push_back("first");
        Timer::CancelAll();
        Timer::Delay(0.1f, [&] { fired.push_back("made after"); });
    });
    Ref<TimerHandle> second = Timer::Delay(0.1f, [&] { fired.push_back("second"); });
    Player::Step(frame);
    EXPECT_THAT(fired, ElementsAre("first"));
    EXPECT_TRUE(second->isDone());
    EXPECT_TRUE(paused->isDone());
    Player::Step(frame);
    EXPECT_THAT(fired, ElementsAre("first", "made after"));

    Ref<TimerHandle> resumed = Timer::Delay(0.15f, [&] { fired.push_back("resumed"); });
    // The step spent paused must not count. After Resume the timer has 0.1, then 0.2, which passes
    // 0.15 on the second step; with the paused step counted it would fire one step too early.
    resumed->Pause();
    Player::Step(frame);
    resumed->Resume();
    Player::Step(frame);
    EXPECT_THAT(fired, ElementsAre("first", "made after"));
    Player::Step(frame);
    EXPECT_THAT(fired, ElementsAre("first", "made after", "resumed"));
    EXPECT_EQ(Timer::count(), 0u);
}

// The time after each step is 0.1, 0.2 and 0.3, so the delay of 0.25 has run out only in the
// third.
TEST_F(SceneTimers, DestroyWithADelayWaitsForScaledTime) {
    Ref<SceneObject> object = SceneObject::Create("o");
    SceneObject::Destroy(object.get(), 0.25f);
    Player::Step(frame);
    Player::Step(frame);
    EXPECT_FALSE(object->destroyed());
    Player::Step(frame);
    EXPECT_TRUE(object->destroyed());
}

}  // namespace
}  // namespace Engine::Testing
