#pragma once

#include <atomic>
#include <memory>

#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

class ThreadBehavior;

/// One frame's work for one instance: its frame times and its update function as it was when queued.
struct ThreadUpdateData {
    ThreadBehavior* target = nullptr;
    std::shared_ptr<const std::atomic<bool>> targetAlive;  // False once `target` is destroyed.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    std::function<void(float, float)> onUpdateFun;
};

/// A component whose per-frame work runs on one worker thread shared by all instances. Each `StaticUpdate` queues
/// one item per enabled instance; the worker runs them in queue order. Update functions run on the worker: they must
/// not touch scene objects or scripts. The worker starts when work is queued and none runs, and ends when it finds
/// nothing queued and no instance enabled. Each worker has its own stop token, so a stopped worker never resumes.
class ThreadBehavior : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ThreadBehavior>& type);

    /// Milliseconds the worker sleeps while instances are enabled and nothing is queued.
    static constexpr int idleSleepMilliseconds = 33;

    ThreadBehavior();

    /// Stores the update function (seconds of scaled and unscaled frame time) and starts the worker.
    void SetUpdateFun(std::function<void(float deltaTime, float unscaledDeltaTime)> updateFun);
    /// Later frames queue nothing; queued items still run with the function they captured.
    void ClearUpdateFun();
    /// Queues this frame's item when there is an update function. Subclasses call the base.
    virtual void CustomUpdate();

    /// Queues one item for each enabled instance, in the order they were enabled.
    static void StaticUpdate();
    /// Starts a worker when none is held.
    static void InitThread();
    /// Empties the queue and stops the worker; an update function already running finishes first.
    static void DestroyThread();
    /// Forgets every enabled instance; the worker then stops at its next idle check.
    static void ClearAll();

    /// Whether a worker is held; for tests and tools.
    static bool threadRunning();
    /// Whether every queued item has run (or was dropped); for tests and tools.
    static bool workFinished();

protected:
    void OnStart() override {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::function<void(float, float)> _onUpdateFun;
    std::shared_ptr<std::atomic<bool>> _alive;
};
