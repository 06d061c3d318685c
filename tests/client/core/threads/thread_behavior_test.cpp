/*
 * Exercises ThreadBehavior, which queues update functions on the main thread and runs them one
 * after another on a single worker. StaticUpdate queues work for the enabled instances,
 * CustomUpdate for one instance. The worker's progress can only be polled, so the tests wait with
 * Eventually on atomic counters or on the class's static state, which all instances share and
 * which TearDown therefore stops.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "client/core/threads/thread_behavior.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/device/application.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace {

using namespace std::chrono_literals;

/// Waits up to two seconds for `done`.
template <class Done>
bool Eventually(Done done) {
    // 200 sleeps of 10 ms make the two seconds. The condition is asked once more at the end, so
    // one that came true during the last sleep still counts.
    for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(10ms);
    return done();
}

class ThreadedUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        object = Engine::SceneObject::Create("worker");
        Engine::Application::Configure({.data = ::testing::TempDir() + "thread_behavior", .package = {}});
    }
    void TearDown() override {
        // The worker stops first, while the scene objects it works for still exist.
        ThreadBehavior::DestroyThread();
        Engine::Player::Shutdown();
    }

    Engine::Ref<Engine::SceneObject> object;
};

TEST_F(ThreadedUpdate, RunsQueuedFramesInOrderOffTheMainThread) {
    auto* behaviour = object->AddComponent<ThreadBehavior>();
    std::vector<float> seen;
    std::atomic<int> count = 0;
    std::thread::id worker;
    behaviour->SetUpdateFun([&](float delta, float) {
        worker = std::this_thread::get_id();
        seen.push_back(delta);
        // Raised last: once the main thread reads 3, the earlier writes to worker and seen, which
        // are not atomic, are visible to it as well.
        ++count;
    });
    for (float delta : {0.1f, 0.2f, 0.3f}) {
        // Each queued item has to carry its own frame's delta, since the worker may run it only
        // after later steps.
        Engine::Player::Step(delta);
        ThreadBehavior::StaticUpdate();
    }
    ASSERT_TRUE(Eventually([&] { return count == 3; }));
    EXPECT_THAT(seen, ::testing::ElementsAre(0.1f, 0.2f, 0.3f));
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST_F(ThreadedUpdate, AWorkerThatStoppedAtOnceStrandsNothing) {
    // The function is set before the instance is enabled: the worker started by it finds nothing and ends.
    Engine::Ref<ThreadBehavior> detached = Engine::MakeRef<ThreadBehavior>();
    std::atomic<int> count = 0;
    detached->SetUpdateFun([&](float, float) { ++count; });
    // Waits until the first worker has ended, so that the next call meets no running one.
    ASSERT_TRUE(Eventually([] { return !ThreadBehavior::threadRunning(); }));
    detached->CustomUpdate();  // Queuing starts a worker again.
    EXPECT_TRUE(Eventually([&] { return count == 1; }));
}

TEST_F(ThreadedUpdate, AStoppedWorkerIsNotRevivedByANewStart) {
    auto* behaviour = object->AddComponent<ThreadBehavior>();
    std::atomic<int> running = 0;
    std::atomic<int> maxRunning = 0;
    std::atomic<int> count = 0;
    behaviour->SetUpdateFun([&](float, float) {
        maxRunning = std::max(maxRunning.load(), ++running);
        // A call that lasts 5 ms makes two workers overlap visibly if an old one went on beside
        // the new.
        std::this_thread::sleep_for(5ms);
        --running;
        ++count;
    });
    for (int i = 0; i < 5; ++i) {
        ThreadBehavior::DestroyThread();
        ThreadBehavior::InitThread();
        for (int j = 0; j < 4; ++j) behaviour->CustomUpdate();
    }
    // 20 items are queued, but each DestroyThread may drop those still waiting, so only the last
    // round's four are sure to run.
    ASSERT_TRUE(Eventually([&] { return count >= 4; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(maxRunning, 1);  // One worker at a time.
    EXPECT_TRUE(ThreadBehavior::workFinished()) << "dropped items still count as unfinished";
}

TEST_F(ThreadedUpdate, DestroyedTargetsAreSkippedAndClearedFunctionsQueueNothing) {
    auto* kept = object->AddComponent<ThreadBehavior>();
    auto* dying = object->AddComponent<ThreadBehavior>();
    std::atomic<int> keptCalls = 0;
    std::atomic<int> dyingCalls = 0;
    std::atomic<bool> release = false;
    // Holds the worker inside the first item, so that the item for dying is still waiting while
    // the main thread destroys its target.
    kept->SetUpdateFun([&](float, float) {
        while (!release) std::this_thread::sleep_for(1ms);
        ++keptCalls;
    });
    dying->SetUpdateFun([&](float, float) { ++dyingCalls; });
    ThreadBehavior::StaticUpdate();  // kept (blocks the worker), then dying.
    Engine::SceneObject::DestroyImmediate(dying);
    kept->CustomUpdate();
    kept->ClearUpdateFun();
    kept->CustomUpdate();  // Nothing queued.
    EXPECT_FALSE(ThreadBehavior::workFinished());
    release = true;
    // One item from StaticUpdate and one queued before the clear: clearing a function does not
    // withdraw items already queued.
    ASSERT_TRUE(Eventually([&] { return keptCalls == 2; }));
    EXPECT_TRUE(Eventually([] { return ThreadBehavior::workFinished(); })) << "a skipped item is finished too";
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(keptCalls, 2);
    EXPECT_EQ(dyingCalls, 0);
}

TEST_F(ThreadedUpdate, AThrowingFunctionIsLoggedAndTheNextItemRuns) {
    // The hook is called on the worker's thread while the test reads lines on its own, so both
    // sides take this lock.
    std::mutex lock;
    std::vector<std::string> lines;
    const int hook = Engine::Console::AddHook([&](std::string_view message, std::string_view, Engine::LogType) {
        std::lock_guard hold(lock);
        // Only the first line of a message is kept, as a trace can run over several.
        if (message.starts_with("ThreadBehavior")) lines.emplace_back(message.substr(0, message.find('\n')));
    });
    auto* behaviour = object->AddComponent<ThreadBehavior>();
    std::atomic<int> count = 0;
    behaviour->SetUpdateFun([&](float, float) {
        if (++count == 1) throw Engine::Error("update failed");
    });
    behaviour->CustomUpdate();
    behaviour->CustomUpdate();
    // The second call starts only after the first one's error was logged, so both lines are there
    // before the hook goes.
    EXPECT_TRUE(Eventually([&] { return count == 2; }));
    Engine::Console::RemoveHook(hook);
    std::lock_guard hold(lock);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ThreadBehavior异常：update failed");
    EXPECT_TRUE(lines[1].starts_with("ThreadBehavior异常："));
    EXPECT_NE(lines[1], lines[0]);  // The trace.
}

TEST_F(ThreadedUpdate, TheWorkerEndsWhenIdleWithNobodyEnabled) {
    auto* behaviour = object->AddComponent<ThreadBehavior>();
    behaviour->SetUpdateFun([](float, float) {});
    // Far longer than the empty queue needs to be noticed, so a worker that ended for lack of work
    // would show.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(ThreadBehavior::threadRunning());  // Polls while an instance is enabled.
    ThreadBehavior::ClearAll();
    EXPECT_TRUE(Eventually([] { return !ThreadBehavior::threadRunning(); }));
}

}  // namespace
