/*
 * Runs the blocking queue and the worker pool with real threads. Callables go into the pool, and
 * results, exceptions or broken promises come back through futures. The shared pool is
 * process-wide state, so the test that sizes it also shuts it down before it returns.
 */
#include "engine/base/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/base/error.h"
#include "engine/base/sync_queue.h"

namespace Engine {

TEST(SyncQueue, KeepsOrderAcrossThreadsAndWakesWaitersOnClose) {
    SyncQueue<int> queue;
    std::jthread producer([&] {
        for (int i = 0; i < 1000; ++i) queue.Push(i);
        queue.Close();
    });
    // Pop waits while the queue is open and empty. It gives an empty optional only once the queue
    // is closed and drained, which is what ends the loop below.
    std::vector<int> taken;
    while (auto item = queue.Pop()) taken.push_back(*item);
    ASSERT_EQ(taken.size(), 1000u);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(queue.Push(1));
    EXPECT_EQ(queue.TryPop(), std::nullopt);

    SyncQueue<int> other;
    other.Push(1);
    other.Push(2);
    EXPECT_EQ(other.Drain(), (std::vector<int>{1, 2}));
    // Declared before the waiter because locals are destroyed in reverse order: the jthread joins
    // first, while the stop source and the queue it reads still exist.
    std::stop_source stop;
    std::jthread waiter([&] { EXPECT_EQ(other.Pop(stop.get_token()), std::nullopt); });
    stop.request_stop();
}

TEST(ThreadPool, RunsJobsAndCarriesResultsAndErrors) {
    ThreadPool pool(3);
    EXPECT_EQ(pool.size(), 3u);
    std::vector<std::future<int>> results;
    for (int i = 0; i < 50; ++i) results.push_back(pool.Submit([i] { return i * i; }));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(results[static_cast<std::size_t>(i)].get(), i * i);
    auto failing = pool.Submit([]() -> int { throw Error("job failed"); });
    EXPECT_THROW(failing.get(), Error);
}

TEST(ThreadPool, ShutdownStopsRunningJobsDropsQueuedOnesAndJoins) {
    auto pool = std::make_unique<ThreadPool>(2);
    std::atomic<int> started = 0;
    std::vector<std::future<bool>> running;
    for (int i = 0; i < 2; ++i) {
        running.push_back(pool->Submit([&](std::stop_token stop) {
            ++started;
            while (!stop.stop_requested()) std::this_thread::yield();
            return true;
        }));
    }
    while (started < 2) std::this_thread::yield();
    // Both workers are spinning by now, so this job has to stay in the queue until the shutdown
    // drops it.
    auto queued = pool->Submit([] { return 1; });

    pool->Shutdown();
    for (auto& job : running) EXPECT_TRUE(job.get());
    try {
        queued.get();
        ADD_FAILURE() << "a queued job ran after shutdown";
    } catch (const std::future_error& error) {
        EXPECT_EQ(error.code(), std::future_errc::broken_promise);
    }
    EXPECT_THROW(pool->Submit([] {}), Error);
    pool.reset();  // A second shutdown in the destructor does nothing.
}

TEST(ThreadPool, SharedPoolIsMadeOnUseAndShutDownExplicitly) {
    ThreadPool::SetSharedSize(2);
    EXPECT_EQ(ThreadPool::Shared().size(), 2u);
    EXPECT_EQ(ThreadPool::Shared().Submit([] { return 7; }).get(), 7);
    ThreadPool::ShutdownShared();
    // A new size takes effect here because the old pool is gone; the next Shared() makes another.
    ThreadPool::SetSharedSize(1);
    EXPECT_EQ(ThreadPool::Shared().size(), 1u);
    ThreadPool::ShutdownShared();
}

}  // namespace Engine
