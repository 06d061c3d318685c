#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace GameTools::Utils {

/// A list whose nodes are shared with the handles that callers hold: a node stays alive while a handle does, and a
/// handle of a node that has left its list is recognised as stale. Nodes are only ever appended.
template <class T>
class LinkList {
public:
    struct Node final : Engine::RefCounted {
        T value;
        Node* previous = nullptr;
        Engine::Ref<Node> next;    // Kept when the node leaves, so that a walk standing on it can go on.
        LinkList* list = nullptr;  // Null once it has left.
    };
    using Handle = Engine::Ref<Node>;

    LinkList() = default;
    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;
    ~LinkList() { Clear(); }

    Handle Append(T value) {
        Handle node(new Node);
        node->value = std::move(value);
        node->list = this;
        node->previous = _last;
        if (_last)
            _last->next = node;
        else
            _first = node;
        _last = node.get();
        return node;
    }
    bool Owns(const Node* node) const { return node && node->list == this; }
    /// Unlinks a node of this list.
    void Remove(Node* node) {
        const Handle keep(node);
        if (node->previous)
            node->previous->next = node->next;
        else
            _first = node->next;
        if (node->next)
            node->next->previous = node->previous;
        else
            _last = node->previous;
        node->list = nullptr;
        node->previous = nullptr;
    }
    Node* first() const { return _first.get(); }
    /// The next node still in the list after `node`, which may itself have left.
    Node* NextOf(const Node* node) const {
        Node* next = node->next.get();
        while (next && next->list != this) next = next->next.get();
        return next;
    }
    bool empty() const { return !_first; }
    void Clear() {
        while (_first) Remove(_first.get());
    }

private:
    Handle _first;
    Node* _last = nullptr;
};

/// Runs callbacks at fixed points of the frame: listeners every frame, every physics step and late in every frame;
/// tasks posted from any thread; tasks for the next frame; one-shot delays and repeating cycles in real time; and
/// routines. The state is static; one component on the object "WorldScheduler", kept across scene loads, drives it.
/// Work registered while no component exists waits for one. Everything but `PostTask` is for the main thread.
class Scheduler final : public Engine::Behaviour {
public:
    /// One delay or cycle. `Task` is null once it is cancelled, taken for running or cleared.
    struct TimerTask {
        float cycle = 0;  ///< Seconds between runs; 0 for a one-shot delay.
        float Time = 0;   ///< Real seconds since start-up when it is due next.
        std::function<void()> Task;

        TimerTask() = default;
        TimerTask(float time, std::function<void()> task) : Time(time), Task(std::move(task)) {}
        TimerTask(float time, float cycle, std::function<void()> task)
            : cycle(cycle), Time(time), Task(std::move(task)) {}
        void Destroy() { Task = nullptr; }
        /// "cycle=C Time=T ".
        std::string ToString() const;
    };

    using UpdateAction = std::function<void(float deltaTime)>;
    using FixedAction = std::function<void()>;
    using UpdateHandle = LinkList<UpdateAction>::Handle;
    using FixedHandle = LinkList<FixedAction>::Handle;
    using TaskHandle = LinkList<TimerTask>::Handle;

    static UpdateHandle ListenUpdate(UpdateAction action);
    static void UnlistenUpdate(const UpdateHandle& handle);
    static FixedHandle ListenFixedUpdate(FixedAction action);
    static void UnlistenFixedUpdate(const FixedHandle& handle);
    static UpdateHandle ListenLateUpdate(UpdateAction action);
    static void UnlistenLateUpdate(const UpdateHandle& handle);

    /// Any thread: runs `task` in the first frame update after this call.
    static void PostTask(std::function<void()> task);
    /// Runs `task` in the next frame's update, never in this one.
    static void Delay(std::function<void()> task);
    /// Runs `task` once, `time` real seconds from now (at the first update after).
    static TaskHandle Delay(float time, std::function<void()> task);
    static void CancelDelay(const TaskHandle& handle);
    /// Runs `task` every `cycle` real seconds, at most once a frame; the first run one period from now.
    static TaskHandle Cycle(float cycle, std::function<void()> task);
    static void CancelCycle(const TaskHandle& handle);

    /// Starts `routine` on the scheduler's component, making it when there is none.
    static Engine::RoutineHandle RunCoroutine(Engine::Routine routine);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    static Scheduler* GetInstance();
    static void Execute(LinkList<UpdateAction>& list, float deltaTime);
    static void Execute(LinkList<FixedAction>& list);
    template <class T>
    static void ClearLinkList(LinkList<T>& list);
    static void ClearTimerTaskLinkList(LinkList<TimerTask>& list);

    struct State;
    static State& state();
};

}  // namespace GameTools::Utils
