#include "client/core/threads/thread_behavior.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "client/core/log/log_manager.h"
#include "engine/base/error.h"
#include "engine/base/sync_queue.h"
#include "engine/scene/time.h"

namespace {

/// The worker's shared state. Its destructor stops and joins every worker before the rest of it dies.
struct Shared {
    std::mutex lock;  // Guards `_enabledList` and `_thread`, and makes "queue, then check for a worker" one step.
    std::vector<ThreadBehavior*> _enabledList;
    Engine::SyncQueue<ThreadUpdateData> _updateList;
    std::atomic<std::size_t> unfinished = 0;  // Items queued or running.
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> done;  // Set as its loop returns.
    };
    Worker _thread;               // The held worker; its stop token is its run flag.
    std::vector<Worker> retired;  // Stopped workers, joined once done or at exit.
    std::condition_variable_any wake;
    // Held while an item runs: a retired worker still finishing its item and its successor never run at once.
    std::mutex running;

    ~Shared() {
        std::unique_lock hold(lock);
        _thread.thread.request_stop();
        for (Worker& old : retired) old.thread.request_stop();
        Worker last = std::move(_thread);
        std::vector<Worker> old = std::move(retired);
        hold.unlock();
        wake.notify_all();
    }
};

Shared& shared() {
    static Shared state;
    return state;
}

void Run(std::stop_token stop, std::shared_ptr<std::atomic<bool>> done);

/// Starts a worker under the lock when none is held.
void StartLocked(Shared& state) {
    if (state._thread.thread.joinable()) return;
    std::erase_if(state.retired, [](const Shared::Worker& old) { return old.done->load(); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    state._thread = Shared::Worker{std::jthread(Run, done), done};
}

/// Moves the held worker (if any) to the retired ones with its stop requested.
void RetireLocked(Shared& state) {
    if (!state._thread.thread.joinable()) return;
    state._thread.thread.request_stop();
    state.retired.push_back(std::move(state._thread));
    state._thread = Shared::Worker();
}

void Loop(std::stop_token stop);

void Run(std::stop_token stop, std::shared_ptr<std::atomic<bool>> done) {
    Loop(std::move(stop));
    done->store(true);
}

void Loop(std::stop_token stop) {
    Shared& state = shared();
    while (!stop.stop_requested()) {
        std::optional<ThreadUpdateData> item = state._updateList.TryPop();
        if (!item) {
            std::unique_lock hold(state.lock);
            if (state._updateList.size() != 0) continue;
            if (state._enabledList.empty()) {
                // Idle with nobody to serve: this worker ends, unless it was already replaced.
                if (state._thread.thread.get_id() == std::this_thread::get_id()) RetireLocked(state);
                return;
            }
            state.wake.wait_for(hold, stop, std::chrono::milliseconds(ThreadBehavior::idleSleepMilliseconds),
                                [&] { return state._updateList.size() != 0; });
            continue;
        }
        struct Finished {
            std::atomic<std::size_t>& unfinished;
            ~Finished() { --unfinished; }
        } finished{state.unfinished};
        if (!item->targetAlive || !item->targetAlive->load()) continue;
        try {
            const std::lock_guard busy(state.running);
            item->onUpdateFun(item->deltaTime, item->unscaledDeltaTime);
        } catch (const std::exception& error) {
            GameFrameWork::LogManager& log = GameFrameWork::LogManager::instance();
            log.LogNormal(Engine::Value(std::string("ThreadBehavior异常：") + error.what()));
            log.LogNormal(Engine::Value(std::string("ThreadBehavior异常：") + Engine::TraceOf(error)));
        }
    }
}

}  // namespace

ThreadBehavior::ThreadBehavior() : _alive(std::make_shared<std::atomic<bool>>(true)) {}

void ThreadBehavior::SetUpdateFun(std::function<void(float, float)> updateFun) {
    _onUpdateFun = std::move(updateFun);
    InitThread();
}

void ThreadBehavior::ClearUpdateFun() { _onUpdateFun = nullptr; }

void ThreadBehavior::CustomUpdate() {
    if (!_onUpdateFun) return;
    Shared& state = shared();
    {
        std::lock_guard hold(state.lock);
        ++state.unfinished;
        state._updateList.Push(
            ThreadUpdateData{this, _alive, Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime(), _onUpdateFun});
        StartLocked(state);  // Queued work always has a worker.
    }
    state.wake.notify_all();
}

void ThreadBehavior::StaticUpdate() {
    std::vector<ThreadBehavior*> copy;
    {
        std::lock_guard hold(shared().lock);
        if (shared()._enabledList.empty()) return;
        copy = shared()._enabledList;
    }
    for (ThreadBehavior* instance : copy) instance->CustomUpdate();
}

void ThreadBehavior::InitThread() {
    std::lock_guard hold(shared().lock);
    StartLocked(shared());
}

void ThreadBehavior::DestroyThread() {
    Shared& state = shared();
    {
        std::lock_guard hold(state.lock);
        state.unfinished -= state._updateList.Drain().size();
        RetireLocked(state);
    }
    state.wake.notify_all();
}

void ThreadBehavior::ClearAll() {
    std::lock_guard hold(shared().lock);
    shared()._enabledList.clear();
}

bool ThreadBehavior::workFinished() { return shared().unfinished.load() == 0; }

bool ThreadBehavior::threadRunning() {
    std::lock_guard hold(shared().lock);
    return shared()._thread.thread.joinable();
}

void ThreadBehavior::OnEnable() {
    std::lock_guard hold(shared().lock);
    shared()._enabledList.push_back(this);
}

void ThreadBehavior::OnDisable() {
    std::lock_guard hold(shared().lock);
    std::erase(shared()._enabledList, this);
}

void ThreadBehavior::OnDestroy() {
    _alive->store(false);
    {
        std::lock_guard hold(shared().lock);
        std::erase(shared()._enabledList, this);
    }
    _onUpdateFun = nullptr;
}
