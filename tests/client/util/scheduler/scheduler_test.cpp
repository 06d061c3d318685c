/*
 * Drives the static scheduler frame by frame on a controlled clock and checks what runs, when and
 * in which order. Callbacks append words to a shared log, and refused handles show up as captured
 * error messages. Work may be queued at any time, but it runs only once the scheduler's component
 * exists, which Start brings about. A test therefore usually calls Start, registers work and then
 * steps frames.
 */
#include <gmock/gmock.h>

#include <thread>

#include "client/util/scheduler/scheduler.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "tests/support/log_capture.h"

namespace GameTools::Utils {
namespace {

using ::testing::ElementsAre;

/// The scheduler's state is static: every case runs in a process of its own, with a clock it controls.
class SchedulerTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Player::Shutdown(); }
    // The clock moves before the step, so work that falls due within this frame's time already
    // runs in it.
    void Frame(double seconds = 0.1) {
        clock.AdvanceRealtime(seconds);
        Engine::Player::Step(static_cast<float>(seconds));
    }
    // Running a coroutine creates the scheduler's object, so an empty one is enough. The lambda
    // captures nothing, which matters because it is gone once this statement ends.
    void Start() {
        Scheduler::RunCoroutine([]() -> Engine::Routine { co_return; }());
    }

    Engine::TestClock clock;
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, WorkWaitsForAComponentAndRunsInItsOrder) {
    Scheduler::ListenUpdate([&](float) { log.push_back("listener"); });
    Scheduler::PostTask([&] { log.push_back("posted"); });
    Scheduler::Delay([&] { log.push_back("next frame"); });
    Scheduler::Delay(0, [&] { log.push_back("delay"); });
    Scheduler::Cycle(0.05f, [&] { log.push_back("cycle"); });
    // Work queued before the component exists is held, not lost: the next frame after Start runs
    // all five entries.
    Frame();
    EXPECT_TRUE(log.empty());  // No component yet.
    Start();
    EXPECT_NE(Engine::SceneObject::Find("WorldScheduler"), nullptr);
    Frame();
    EXPECT_THAT(log, ElementsAre("listener", "posted", "next frame", "delay", "cycle"));
}

TEST_F(SchedulerTest, ThrowingListenersAreDroppedAndRemovingTheNextOneIsSafe) {
    Start();
    LogCapture capture;
    // The remover captures this handle by reference because the listener it removes is registered
    // after it.
    Scheduler::UpdateHandle second;
    Scheduler::ListenUpdate([&](float) {
        log.push_back("thrower");
        throw Engine::Error("listener failed");
    });
    Scheduler::ListenUpdate([&](float) {
        log.push_back("remover");
        Scheduler::UnlistenUpdate(second);
    });
    second = Scheduler::ListenUpdate([&](float) { log.push_back("removed"); });
    Scheduler::ListenUpdate([&](float) { log.push_back("last"); });
    Frame();
    Frame();
    // In the first frame the thrower is dropped and the second listener is removed before its
    // turn. In the next frame the remover uses the stale handle again, which logs the second
    // error.
    EXPECT_THAT(log, ElementsAre("thrower", "remover", "last", "remover", "last"));
    EXPECT_THAT(capture.errors(),
                ElementsAre("listener failed", "handle not belong to update. handle is null=[False]"));
    Scheduler::UnlistenUpdate(nullptr);
    Scheduler::UnlistenLateUpdate(Scheduler::ListenUpdate([](float) {}));  // Not a late listener.
    EXPECT_EQ(capture.errors()[2], "handle not belong to update. handle is null=[True]");
    EXPECT_EQ(capture.errors()[3], "handle not belong to lateupdate");
}

TEST_F(SchedulerTest, ListenersAddedDuringTheWalk) {
    Start();
    bool once = true;
    Scheduler::UpdateHandle first = Scheduler::ListenUpdate([&](float) {
        // The exchange makes the listener add its companion only once, though it is called every
        // frame.
        if (std::exchange(once, false)) Scheduler::ListenUpdate([&](float) { log.push_back("by first"); });
    });
    Scheduler::UpdateHandle second = Scheduler::ListenUpdate([&](float) { log.push_back("second"); });
    Frame();
    EXPECT_THAT(log, ElementsAre("second", "by first"));  // Appended and reached in the same walk.

    // Added by the listener that was last: first heard in the next frame.
    Engine::Player::Shutdown();
    // The shutdown has dropped the listeners of the first half, so this part starts with none.
    Start();
    log.clear();
    once = true;
    Scheduler::ListenUpdate([&](float) {
        log.push_back("last");
        if (std::exchange(once, false)) Scheduler::ListenUpdate([&](float) { log.push_back("by last"); });
    });
    Frame();
    EXPECT_THAT(log, ElementsAre("last"));
    Frame();
    EXPECT_THAT(log, ElementsAre("last", "last", "by last"));
}

TEST_F(SchedulerTest, DelaysAndCyclesInRealTime) {
    Start();
    Scheduler::TaskHandle late = Scheduler::Delay(0.25f, [&] { log.push_back("delay"); });
    Scheduler::Cycle(0.01f, [&] { log.push_back("cycle"); });
    Frame();
    Frame();
    EXPECT_THAT(log, ElementsAre("cycle", "cycle"));  // Once a frame, however short the period.
    // The delay of 0.25 s is passed at 0.3 s, in the third frame, and delays run ahead of cycles.
    Frame();
    EXPECT_THAT(log, ElementsAre("cycle", "cycle", "delay", "cycle"));

    LogCapture capture;
    Scheduler::CancelDelay(late);  // Already ran.
    // The cycle starts at 0.3 s. It runs once at 5.3 s despite the missed periods and is next due
    // at 6.3 s, so it skips 5.8 s and runs at 6.4 s: two runs.
    Scheduler::TaskHandle cycle = Scheduler::Cycle(1.0f, [&] { log.push_back("slow"); });
    Frame(5);  // A long pause: one run, then a period from now.
    Frame(0.5);
    Frame(0.6);
    Scheduler::CancelCycle(cycle);
    // The first cancel is accepted; the repeated one is logged as an error.
    Scheduler::CancelCycle(cycle);
    EXPECT_EQ(std::count(log.begin(), log.end(), "slow"), 2);
    EXPECT_THAT(capture.errors(), ElementsAre("handle not belong to delayTask", "handle not belong to cycleTask"));
}

TEST_F(SchedulerTest, CancellingWorkTakenForThisUpdate) {
    Start();
    LogCapture capture;
    Scheduler::TaskHandle delay;
    Scheduler::TaskHandle cycle;
    // This task is queued first, so it runs before the two it cancels. The handles are captured by
    // reference and filled in before the frame starts.
    Scheduler::Delay(0, [&] {
        Scheduler::CancelDelay(delay);  // Already taken: refused, and it still runs.
        Scheduler::CancelCycle(cycle);  // Accepted, and it still runs this once.
    });
    delay = Scheduler::Delay(0, [&] { log.push_back("delay"); });
    cycle = Scheduler::Cycle(0, [&] { log.push_back("cycle"); });
    Frame();
    // With a period of 0 the cycle would run again here, so its absence shows that the cancel took
    // hold after one run.
    Frame();
    EXPECT_THAT(log, ElementsAre("delay", "cycle"));
    EXPECT_THAT(capture.errors(), ElementsAre("handle not belong to delayTask"));
}

TEST_F(SchedulerTest, NextFrameTasksAndPostsFromOtherThreads) {
    Start();
    Scheduler::ListenUpdate([&](float) {
        // An untimed delay waits for the following frame, even when a listener asks for it before
        // this frame's tasks have run.
        if (log.empty()) Scheduler::Delay([&] { log.push_back("from listener"); });
    });
    Scheduler::PostTask([&] {
        log.push_back("posted");
        Scheduler::Delay([&] { log.push_back("from task"); });
        // The posted task waits for another thread that posts as well, which would hang if the
        // queue stayed locked while its tasks run.
        std::thread([] { Scheduler::PostTask([] {}); }).join();
    });
    Frame();
    EXPECT_THAT(log, ElementsAre("posted"));
    Frame();
    EXPECT_THAT(log, ElementsAre("posted", "from listener", "from task"));
}

TEST_F(SchedulerTest, DestroyingTheComponentDropsEverything) {
    Start();
    Scheduler::UpdateHandle handle = Scheduler::ListenUpdate([&](float) { log.push_back("listener"); });
    Scheduler::Delay(0.5f, [&] { log.push_back("delay"); });
    Engine::SceneObject::DestroyImmediate(Engine::SceneObject::Find("WorldScheduler"));
    LogCapture capture;
    Scheduler::UnlistenUpdate(handle);
    EXPECT_EQ(capture.errors().size(), 1u);
    Start();
    // One second is well past the delay of 0.5 s, so an empty log shows that the new component
    // inherited neither the task nor the listener.
    Frame(1);
    EXPECT_TRUE(log.empty());
}

TEST(SchedulerTask, Text) { EXPECT_EQ(Scheduler::TimerTask(2.5f, 1, nullptr).ToString(), "cycle=1 Time=2.5 "); }

}  // namespace
}  // namespace GameTools::Utils
