/*
 * Keeps callbacks in one static state and runs them from the component's frame events. OnUpdate
 * walks the update listeners first, then gathers posted tasks, next-frame tasks, due delays and
 * due cycles, in that order, into one batch and runs it. The fixed and late events walk their own
 * listener lists. A standard exception from a callback is logged and does not stop the others, but
 * a listener that threw also leaves its list. Registering or cancelling a callback only edits the
 * lists and never runs it.
 */
#include "client/util/scheduler/scheduler.h"

#include <fmt/format.h>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace GameTools::Utils {

struct Scheduler::State {
    LinkList<UpdateAction> updateTasks;
    LinkList<FixedAction> fixedUpdateTasks;
    LinkList<UpdateAction> lateUpdateTasks;
    // The batch that OnUpdate gathers and then runs.
    std::vector<std::function<void()>> executing;
    // Guards postTasks alone; the other fields have no lock and rely on a single thread.
    std::mutex postLock;
    std::vector<std::function<void()>> postTasks;
    std::vector<std::function<void()>> nextFrameTasksA;
    std::vector<std::function<void()>> nextFrameTasksB;
    // The list that the next drain empties; the second one holds tasks that must outlast that
    // drain.
    std::vector<std::function<void()>>* nextFrameTasks1 = &nextFrameTasksA;
    std::vector<std::function<void()>>* nextFrameTasks2 = &nextFrameTasksB;
    // The frame of the last drain, which tells Delay whether this frame's drain is already over.
    int lastUpdateFrame = 0;
    LinkList<TimerTask> delayTasks;
    LinkList<TimerTask> cycleTasks;
    Engine::Handle<Scheduler> instance;
};

Scheduler::State& Scheduler::state() {
    static State* const made = new State;  // Lives to the end: workers may post while statics die.
    return *made;
}

std::string Scheduler::TimerTask::ToString() const { return fmt::format("cycle={} Time={} ", cycle, Time); }

namespace {

float Now() { return Engine::Time::realtimeSinceStartup(); }

void LogException(const std::exception& error) { Engine::Console::LogException(error); }

}  // namespace

Scheduler::UpdateHandle Scheduler::ListenUpdate(UpdateAction action) {
    return state().updateTasks.Append(std::move(action));
}

// A null, stale or foreign handle is logged and changes nothing. Update and late listeners share
// one handle type, so Owns is what tells them apart.
void Scheduler::UnlistenUpdate(const UpdateHandle& handle) {
    if (!state().updateTasks.Owns(handle.get())) {
        Engine::Console::LogError(
            fmt::format("handle not belong to update. handle is null=[{}]", handle ? "False" : "True"));
        return;
    }
    state().updateTasks.Remove(handle.get());
}

Scheduler::FixedHandle Scheduler::ListenFixedUpdate(FixedAction action) {
    return state().fixedUpdateTasks.Append(std::move(action));
}

void Scheduler::UnlistenFixedUpdate(const FixedHandle& handle) {
    if (!state().fixedUpdateTasks.Owns(handle.get())) {
        Engine::Console::LogError("handle not belong to fixupdate");
        return;
    }
    state().fixedUpdateTasks.Remove(handle.get());
}

Scheduler::UpdateHandle Scheduler::ListenLateUpdate(UpdateAction action) {
    return state().lateUpdateTasks.Append(std::move(action));
}

void Scheduler::UnlistenLateUpdate(const UpdateHandle& handle) {
    if (!state().lateUpdateTasks.Owns(handle.get())) {
        Engine::Console::LogError("handle not belong to lateupdate");
        return;
    }
    state().lateUpdateTasks.Remove(handle.get());
}

void Scheduler::PostTask(std::function<void()> task) {
    State& s = state();
    std::lock_guard lock(s.postLock);
    s.postTasks.push_back(std::move(task));
}

void Scheduler::Delay(std::function<void()> task) {
    State& s = state();
    // Before the drain of frame 10 a task goes to list 2, which that drain skips and then swaps in
    // for frame 11. After the drain, list 1 is already the one for frame 11.
    if (s.lastUpdateFrame == Engine::Time::frameCount())
        s.nextFrameTasks1->push_back(std::move(task));
    else
        s.nextFrameTasks2->push_back(std::move(task));
}

Scheduler::TaskHandle Scheduler::Delay(float time, std::function<void()> task) {
    return state().delayTasks.Append(TimerTask(Now() + time, std::move(task)));
}

void Scheduler::CancelDelay(const TaskHandle& handle) {
    if (!state().delayTasks.Owns(handle.get())) {
        Engine::Console::LogError("handle not belong to delayTask");
        return;
    }
    // The caller's handle can keep the node alive, so the callback and what it captured are
    // released here.
    handle->value.Task = nullptr;
    state().delayTasks.Remove(handle.get());
}

Scheduler::TaskHandle Scheduler::Cycle(float cycle, std::function<void()> task) {
    return state().cycleTasks.Append(TimerTask(Now() + cycle, cycle, std::move(task)));
}

// Stops later runs; a copy already taken into the current batch still runs.
void Scheduler::CancelCycle(const TaskHandle& handle) {
    if (!state().cycleTasks.Owns(handle.get())) {
        Engine::Console::LogError("handle not belong to cycleTask");
        return;
    }
    handle->value.Task = nullptr;
    state().cycleTasks.Remove(handle.get());
}

Engine::RoutineHandle Scheduler::RunCoroutine(Engine::Routine routine) {
    return GetInstance()->StartRoutine(std::move(routine));
}

// Makes the object and its component on first need, or again once the earlier component is gone.
Scheduler* Scheduler::GetInstance() {
    State& s = state();
    if (Scheduler* live = s.instance.get()) return live;
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("WorldScheduler");
    s.instance = object->AddComponent<Scheduler>();
    return s.instance.get();
}

void Scheduler::OnCreate() { Engine::SceneObject::DontDestroyOnLoad(object()); }

// A listener added during the walk runs in it unless the last node added it: with A and B listed,
// one added by A still runs now, while one added by B waits for the next walk.
void Scheduler::Execute(LinkList<UpdateAction>& list, float deltaTime) {
    using Node = LinkList<UpdateAction>::Node;
    Engine::Ref<Node> node(list.first());
    while (node) {
        // Taken before the call: a listener may remove itself, or the next one, while it runs.
        Engine::Ref<Node> next(list.NextOf(node.get()));
        try {
            // An empty callback takes the same path as one that throws: logged, then removed.
            if (!node->value) throw Engine::Error("the listener has no callback");
            node->value(deltaTime);
        } catch (const std::exception& error) {
            LogException(error);
            // The listener may have removed itself before it threw, and Remove needs a node of
            // this list.
            if (list.Owns(node.get())) list.Remove(node.get());
        }
        // The call may also have removed the next node; its kept link leads on to one that is
        // still listed.
        if (next && !list.Owns(next.get())) next = Engine::Ref<Node>(list.NextOf(next.get()));
        node = std::move(next);
    }
}

// The same walk as for update listeners, without a delta time.
void Scheduler::Execute(LinkList<FixedAction>& list) {
    using Node = LinkList<FixedAction>::Node;
    Engine::Ref<Node> node(list.first());
    while (node) {
        Engine::Ref<Node> next(list.NextOf(node.get()));
        try {
            if (!node->value) throw Engine::Error("the listener has no callback");
            node->value();
        } catch (const std::exception& error) {
            LogException(error);
            if (list.Owns(node.get())) list.Remove(node.get());
        }
        if (next && !list.Owns(next.get())) next = Engine::Ref<Node>(list.NextOf(next.get()));
        node = std::move(next);
    }
}

void Scheduler::OnUpdate() {
    State& s = state();
    Execute(s.updateTasks, Engine::Time::deltaTime());
    {
        // Held only while the tasks are moved, so that a running task can call PostTask without
        // locking the mutex twice.
        std::lock_guard lock(s.postLock);
        for (auto& task : s.postTasks) s.executing.push_back(std::move(task));
        s.postTasks.clear();
    }
    // Set before the batch runs, so that a Delay made by one of its tasks lands in the list for
    // the next frame.
    s.lastUpdateFrame = Engine::Time::frameCount();
    for (auto& task : *s.nextFrameTasks1) s.executing.push_back(std::move(task));
    s.nextFrameTasks1->clear();
    std::swap(s.nextFrameTasks1, s.nextFrameTasks2);

    // Read once, so that all timers of this update are measured against the same instant.
    const float now = Now();
    for (auto* node = s.delayTasks.first(); node;) {
        // Read first, because Remove may free the node.
        auto* next = node->next.get();
        if (now >= node->value.Time) {
            s.executing.push_back(std::move(node->value.Task));
            node->value.Task = nullptr;
            s.delayTasks.Remove(node);
        }
        node = next;
    }
    for (auto* node = s.cycleTasks.first(); node; node = node->next.get()) {
        if (now >= node->value.Time) {
            // Copied, not moved, as the cycle needs its callback again.
            s.executing.push_back(node->value.Task);
            // Counted from now, not from the due time: a cycle of 1 due at 5.0 but run at 5.3 is
            // next due at 6.3, and missed periods are not made up.
            node->value.Time = now + node->value.cycle;
        }
    }
    // By index, re-reading the end: a task may add work for later frames but not to this run.
    for (std::size_t index = 0; index < s.executing.size(); ++index) {
        try {
            // Moved to a local, so that the callback outlives a clearing of the batch while it
            // runs.
            std::function<void()> task = std::move(s.executing[index]);
            if (!task) throw Engine::Error("the scheduled task has no callback");
            task();
        } catch (const std::exception& error) {
            LogException(error);
        }
    }
    s.executing.clear();
}

void Scheduler::OnFixedUpdate() { Execute(state().fixedUpdateTasks); }

void Scheduler::OnLateUpdate() { Execute(state().lateUpdateTasks, Engine::Time::deltaTime()); }

template <class T>
void Scheduler::ClearLinkList(LinkList<T>& list) {
    // Handles may outlive the list, so the callbacks are dropped before the nodes are unlinked.
    for (auto* node = list.first(); node; node = node->next.get()) node->value = nullptr;
    list.Clear();
}

void Scheduler::ClearTimerTaskLinkList(LinkList<TimerTask>& list) {
    while (auto* node = list.first()) {
        node->value.Task = nullptr;
        list.Remove(node);
    }
}

void Scheduler::OnDestroy() {
    Engine::Console::Log("Destroying Scheduler");
    State& s = state();
    ClearLinkList(s.updateTasks);
    ClearLinkList(s.fixedUpdateTasks);
    ClearLinkList(s.lateUpdateTasks);
    s.executing.clear();
    {
        std::lock_guard lock(s.postLock);
        s.postTasks.clear();
    }
    s.nextFrameTasks1->clear();
    s.nextFrameTasks2->clear();
    ClearTimerTaskLinkList(s.delayTasks);
    ClearTimerTaskLinkList(s.cycleTasks);
    // Another component's handle is kept when the one being destroyed is not the current instance.
    if (s.instance.get() == this || !s.instance) s.instance = nullptr;
}

}  // namespace GameTools::Utils
