#pragma once

#include <functional>
#include <future>
#include <mutex>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/base/sync_queue.h"

namespace Engine {

/// A fixed set of worker threads that run submitted jobs in order of submission.
///
/// Each worker has its own stop token, which a job may take as its one argument and poll. `Shutdown` (and the
/// destructor) asks every worker to stop, lets running jobs return, drops queued ones and joins: a dropped job's
/// future reports `std::future_errc::broken_promise`. Jobs touch neither Lua nor scene objects.
class ThreadPool {
public:
    /// `threads` 0 takes the processor count.
    explicit ThreadPool(std::size_t threads = 0);
    ~ThreadPool() { Shutdown(); }
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    /// Queues `job`, callable with no argument or with a `std::stop_token`. Its result or exception arrives through
    /// the future. Throws an `Error` after `Shutdown`.
    template <class Job>
    auto Submit(Job job) {
        if constexpr (std::is_invocable_v<Job&, std::stop_token>) {
            using Result = std::invoke_result_t<Job&, std::stop_token>;
            auto task = std::make_shared<std::packaged_task<Result(std::stop_token)>>(std::move(job));
            std::future<Result> result = task->get_future();
            Enqueue([task](std::stop_token stop) { (*task)(stop); });
            return result;
        } else {
            using Result = std::invoke_result_t<Job&>;
            auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
            std::future<Result> result = task->get_future();
            Enqueue([task](std::stop_token) { (*task)(); });
            return result;
        }
    }

    /// Stops and joins every worker; later calls do nothing. Not to be called from one of its own jobs.
    void Shutdown();
    std::size_t size() const { return _size; }

    /// The engine's shared pool, made on first use with `SetSharedSize` threads (0: the processor count).
    static ThreadPool& Shared();
    /// Takes effect when the shared pool is next made.
    static void SetSharedSize(std::size_t threads);
    /// Joins and frees the shared pool; the application calls it before it exits. A later `Shared` makes a new one.
    static void ShutdownShared();

private:
    using Work = std::function<void(std::stop_token)>;
    void Enqueue(Work work);

    SyncQueue<Work> _queue;
    std::vector<std::jthread> _workers;
    std::size_t _size;
    std::mutex _shutdown;
};

}  // namespace Engine
