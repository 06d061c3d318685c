/*
 * Runs the workers' loop and the orderly stop of a pool, and keeps one shared pool behind a mutex.
 * Workers block in the queue's Pop until a job, a close or a stop request wakes them.
 */
#include "engine/base/thread_pool.h"

#include <memory>

#include "engine/base/error.h"

namespace Engine {
namespace {

std::mutex sharedMutex;
std::size_t sharedSize = 0;
// Joined with the statics only as a last resort; the application shuts it down first, while all its jobs use lives.
std::unique_ptr<ThreadPool> sharedPool;

}  // namespace

ThreadPool::ThreadPool(std::size_t threads) {
    _size = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    _workers.reserve(_size);
    for (std::size_t i = 0; i < _size; ++i) {
        _workers.emplace_back([this](std::stop_token stop) {
            while (auto work = _queue.Pop(stop)) {
                // Pop takes the front item whatever ended its wait, so a job can still arrive
                // after a stop request; it is dropped here unrun.
                if (stop.stop_requested()) break;
                (*work)(stop);
            }
        });
    }
}

void ThreadPool::Shutdown() {
    std::lock_guard lock(_shutdown);
    if (_workers.empty()) return;
    _queue.Close();
    // Every worker is told to stop before the first join, so running jobs wind down side by side.
    for (std::jthread& worker : _workers) worker.request_stop();
    for (std::jthread& worker : _workers) worker.join();
    _workers.clear();
    _queue.Drain();  // Dropping the jobs breaks their promises.
}

void ThreadPool::Enqueue(Work work) {
    if (!_queue.Push(std::move(work))) throw Error("the thread pool is shut down");
}

ThreadPool& ThreadPool::Shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedPool) sharedPool = std::make_unique<ThreadPool>(sharedSize);
    return *sharedPool;
}

void ThreadPool::SetSharedSize(std::size_t threads) {
    std::lock_guard lock(sharedMutex);
    sharedSize = threads;
}

void ThreadPool::ShutdownShared() {
    std::unique_ptr<ThreadPool> pool;
    {
        // Only the pointer moves under the lock; joining while holding it would deadlock with a
        // running job that calls Shared.
        std::lock_guard lock(sharedMutex);
        pool = std::move(sharedPool);
    }
    pool.reset();
}

}  // namespace Engine
