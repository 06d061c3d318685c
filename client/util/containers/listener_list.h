#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "engine/base/console.h"
#include "engine/reflect/delegate.h"

namespace GameTools::Utils {

/// Callbacks called one after another in the order they were added. Listeners may add or remove listeners, themselves
/// included, during a pass: none is skipped or called twice because of it. A listener's exception is logged and the
/// pass goes on; a nested pass of the same list is dropped. `T` is a comparable callback such as `Engine::Delegate`.
template <class T>
class ListenerList {
public:
    virtual ~ListenerList() { Clear(); }

    std::int32_t Count() const { return _count; }

    /// False for an empty callback or one equal to a listener already present.
    bool Add(const T& listener) {
        if (!listener || Find(listener)) return false;
        auto node = std::make_shared<Node>();
        node->callback = listener;
        if (_tail) {
            node->previous = _tail;
            _tail->next = node;
            _tail = node.get();
        } else {
            _head = node;
            _tail = node.get();
        }
        ++_count;
        return true;
    }

    void Remove(const T& listener) {
        Node* node = Find(listener);
        if (!node) return;
        // The running listener's removal steps the cursor back, so the pass goes on with the node after it.
        if (node == _executing.get()) _executing = node->previous ? SharedOf(node->previous) : nullptr;
        Unlink(node);
    }

    /// Unlinks every listener. Inside a pass, the pass ends once the running listener returns.
    void Clear() {
        while (_head) Unlink(_head.get());
    }

protected:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    bool IsInvoking() const { return _invoking; }

    virtual void InvokeAction(const T& action) = 0;

    void InvokeEnumarate() {
        if (_invoking || !_head) return;
        _invoking = true;
        _executing = _head;
        while (_executing) {
            const std::shared_ptr<Node> running = _executing;
            try {
                InvokeAction(running->callback);
            } catch (const std::exception& error) {
                Engine::Console::LogException(error);
            }
            _executing = _executing ? _executing->next : _head;
        }
        _invoking = false;
    }

private:
    struct Node {
        T callback;
        std::shared_ptr<Node> next;
        Node* previous = nullptr;
    };

    Node* Find(const T& listener) const {
        for (Node* node = _head.get(); node; node = node->next.get())
            if (node->callback == listener) return node;
        return nullptr;
    }

    std::shared_ptr<Node> SharedOf(Node* node) const { return node->previous ? node->previous->next : _head; }

    void Unlink(Node* node) {
        const std::shared_ptr<Node> keep = SharedOf(node);
        if (node->previous)
            node->previous->next = node->next;
        else
            _head = node->next;
        if (node->next)
            node->next->previous = node->previous;
        else
            _tail = node->previous;
        node->next = nullptr;
        node->previous = nullptr;
        node->callback = T{};
        --_count;
    }

    std::shared_ptr<Node> _head;
    Node* _tail = nullptr;
    std::shared_ptr<Node> _executing;  // The cursor of the running pass.
    std::int32_t _count = 0;
    bool _invoking = false;
};

/// Listeners without arguments.
class ActionList final : public ListenerList<Engine::Delegate<void()>> {
public:
    void Invoke() { InvokeEnumarate(); }

protected:
    void InvokeAction(const Engine::Delegate<void()>& action) override { action(); }
};

/// Listeners of one argument; `param` keeps the last pass's value.
template <class P>
class Action1List final : public ListenerList<Engine::Delegate<void(P)>> {
public:
    void Invoke(P p) {
        if (this->IsInvoking()) return;
        param = std::move(p);
        this->InvokeEnumarate();
    }
    P param{};

protected:
    void InvokeAction(const Engine::Delegate<void(P)>& action) override { action(param); }
};

/// Listeners of two arguments; `p0` and `p1` keep the last pass's values.
template <class P0, class P1>
class Action2List final : public ListenerList<Engine::Delegate<void(P0, P1)>> {
public:
    void Invoke(P0 a, P1 b) {
        if (this->IsInvoking()) return;
        p0 = std::move(a);
        p1 = std::move(b);
        this->InvokeEnumarate();
    }
    P0 p0{};
    P1 p1{};

protected:
    void InvokeAction(const Engine::Delegate<void(P0, P1)>& action) override { action(p0, p1); }
};

}  // namespace GameTools::Utils
