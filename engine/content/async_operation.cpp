#include "engine/content/async_operation.h"

#include <algorithm>

#include "engine/base/console.h"

namespace Engine {
namespace {

// Operations that are not done, and done ones whose late handlers still wait. Main thread only.
std::vector<Ref<AsyncOperation>>& Running() {
    static std::vector<Ref<AsyncOperation>> running;
    return running;
}

}  // namespace

AsyncOperation::~AsyncOperation() = default;  // The worker is joined here at the latest.

float AsyncOperation::progress() const noexcept {
    if (_done) return 1;
    // A finished worker still waits for its frame: never report 1 before the result exists.
    return std::clamp(_shared->progress.load(), 0.0f, 0.99f);
}

void AsyncOperation::OnCompleted(Handler handler) {
    if (!handler) return;
    _handlers.push_back(std::move(handler));
    if (_done) {
        auto& running = Running();
        if (std::find(running.begin(), running.end(), Ref<AsyncOperation>(this)) == running.end()) {
            running.emplace_back(this);
        }
    }
}

Ref<AsyncOperation> AsyncOperation::Later(std::function<void()> finish) {
    Ref<AsyncOperation> operation(new AsyncOperation());
    operation->_finish = std::move(finish);
    operation->Start({});
    return operation;
}

void AsyncOperation::Start(Work work) {
    Running().emplace_back(this);
    if (!work) {
        _shared->finished = true;
        return;
    }
    _worker = std::jthread([shared = _shared, work = std::move(work)](std::stop_token stop) {
        // Nothing may escape a thread's function: it would end the process.
        try {
            work(stop, shared->progress);
        } catch (const std::exception& error) {
            shared->failure = error.what();
        } catch (...) {
            shared->failure = "an unknown exception";
        }
        shared->finished.store(true, std::memory_order_release);
    });
}

void AsyncOperation::Complete() {
    if (!_done) {
        if (_worker.joinable()) _worker.join();
        if (!_shared->failure.empty())
            Console::LogError(fmt::format("an asynchronous load failed: {}", _shared->failure));
        Guarded([&] {
            if (_finish) _finish();
            Finish();
        });
        _done = true;
    }
    // Handlers may add handlers or start operations: take them as they are now.
    std::vector<Handler> handlers = std::move(_handlers);
    _handlers.clear();
    for (Handler& handler : handlers) Guarded([&] { handler(*this); });
}

void AsyncOperation::Update() {
    auto& running = Running();
    std::vector<Ref<AsyncOperation>> ready;
    std::erase_if(running, [&](const Ref<AsyncOperation>& operation) {
        const bool isReady = operation->_done || operation->_shared->finished.load(std::memory_order_acquire);
        if (isReady) ready.push_back(operation);
        return isReady;
    });
    for (const Ref<AsyncOperation>& operation : ready) operation->Complete();
}

void AsyncOperation::Flush() {
    while (!Running().empty()) {
        for (const Ref<AsyncOperation>& operation : std::vector(Running())) {
            if (operation->_worker.joinable()) operation->_worker.join();
        }
        Update();
    }
}

std::size_t AsyncOperation::pending() {
    return static_cast<std::size_t>(std::count_if(
        Running().begin(), Running().end(), [](const Ref<AsyncOperation>& operation) { return !operation->_done; }));
}

}  // namespace Engine
