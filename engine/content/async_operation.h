#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/object.h"

namespace Engine {

/// Work that finishes on a later frame. Its slow part runs on a worker thread that touches no object; `Update`,
/// called once a frame on the main thread, finishes what the workers have done: it makes the result's objects and
/// then calls the completion handlers. An operation is never done within the call that started it.
class AsyncOperation : public Object {
public:
    using Handler = std::function<void(AsyncOperation& operation)>;
    /// What a worker reports: its share of the work done, from 0 to 1.
    using Progress = std::atomic<float>;
    using Work = std::function<void(std::stop_token stop, Progress& progress)>;

    ~AsyncOperation() override;

    bool isDone() const noexcept { return _done; }
    /// From 0 to 1; exactly 1 once done.
    float progress() const noexcept;

    /// Called once when the operation is done, on the main thread; an error it throws is logged. Added to a done
    /// operation, it runs at the next `Update`.
    void OnCompleted(Handler handler);

    /// An operation with no work of its own: `finish` runs at the next `Update`.
    static Ref<AsyncOperation> Later(std::function<void()> finish);

    /// Finishes every operation whose worker is done: main thread, once a frame. Operations started by handlers
    /// wait for the next call.
    static void Update();
    /// Waits for every running worker, then runs `Update` until nothing is left (for shutdown and tests).
    static void Flush();
    /// How many operations are not done yet.
    static std::size_t pending();

protected:
    AsyncOperation() = default;

    /// Runs `work` on a worker of its own. Call once, from the subclass's factory, on the main thread.
    void Start(Work work);
    /// Main thread, after the work: makes the result. An error it throws is logged and the operation is done all the
    /// same.
    virtual void Finish() {}

private:
    struct Shared {
        Progress progress{0};
        std::atomic<bool> finished{false};
        std::string failure;  // What escaped the work, written before `finished`.
    };
    void Complete();

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::jthread _worker;
    std::vector<Handler> _handlers;
    std::function<void()> _finish;  // For `Later`.
    bool _done = false;
};

}  // namespace Engine
