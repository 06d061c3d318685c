#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/console.h"
#include "engine/reflect/delegate.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// What scripts reach of an event: `object.onClick:Add(f)` and `:Remove(f)`.
class EventBase {
public:
    virtual ~EventBase() = default;
    /// Adds a Lua function (or throws for anything else).
    virtual void AddValue(const Value& handler) = 0;
    virtual void RemoveValue(const Value& handler) = 0;
};

template <class Signature>
class Event;

/// A multicast callback. `Invoke` calls every handler present when it starts, in the order they were added, even one
/// removed meanwhile; a handler may add or remove handlers or destroy the event's owner. A handler that throws is
/// logged and the others still run. Lua functions of a closed VM are dropped (with one warning each) and never run.
template <class... A>
class Event<void(A...)> final : public EventBase {
public:
    using Handler = Delegate<void(A...)>;

    void Add(Handler handler) {
        if (!handler) return;
        Own().push_back(std::move(handler));
    }
    /// Removes the last equal handler; nothing when there is none.
    void Remove(const Handler& handler) {
        if (!_handlers) return;
        for (std::size_t index = _handlers->size(); index-- > 0;) {
            if ((*_handlers)[index] == handler) {
                std::vector<Handler>& own = Own();
                own.erase(own.begin() + static_cast<std::ptrdiff_t>(index));
                return;
            }
        }
    }
    void Clear() { _handlers.reset(); }
    /// Whether an equal handler is in the list.
    bool Contains(const Handler& handler) const {
        return _handlers && std::find(_handlers->begin(), _handlers->end(), handler) != _handlers->end();
    }
    bool empty() const { return !_handlers || _handlers->empty(); }
    std::size_t count() const { return _handlers ? _handlers->size() : 0; }

    void Invoke(A... args) const {
        if (!_handlers) return;
        const_cast<Event*>(this)->DropDead();
        // Holding the list keeps it alive and unchanged even when this event dies or changes during a handler.
        const std::shared_ptr<const std::vector<Handler>> handlers = _handlers;
        for (const Handler& handler : *handlers) {
            if (handler.dead()) continue;  // Its VM closed during an earlier handler.
            try {
                handler(args...);
            } catch (const std::exception& error) {
                Console::LogException(error);
            }
        }
    }
    void operator()(A... args) const { Invoke(args...); }

    void AddValue(const Value& handler) override { Add(Convert<Handler>::From(handler)); }
    void RemoveValue(const Value& handler) override { Remove(Convert<Handler>::From(handler)); }

private:
    /// Takes out handlers whose Lua function's VM is closed (before the handlers run: one may destroy the event).
    void DropDead() {
        const auto dead = [](const Handler& handler) { return handler.dead(); };
        if (std::none_of(_handlers->begin(), _handlers->end(), dead)) return;
        std::vector<Handler>& own = Own();
        for (const Handler& handler : own) {
            if (handler.dead()) handler.script()->live();  // The one warning.
        }
        std::erase_if(own, dead);
    }

    // Copy on write: a running Invoke keeps the old list.
    std::vector<Handler>& Own() {
        if (!_handlers) {
            _handlers = std::make_shared<std::vector<Handler>>();
        } else if (_handlers.use_count() > 1) {
            _handlers = std::make_shared<std::vector<Handler>>(*_handlers);
        }
        return *_handlers;
    }

    std::shared_ptr<std::vector<Handler>> _handlers;
};

/// `object.onClick` as scripts see it: the event of one object, kept alive with it.
class EventObject final : public Object {
public:
    static void Reflect(TypeBuilder<EventObject>& type);

    EventObject(Ref<Object> owner, EventBase& event) : _owner(std::move(owner)), _event(&event) {}

    void Add(const Value& handler);
    void Remove(const Value& handler);
    /// The event itself, for C++ that works on it; throws once the owner is destroyed.
    EventBase& target() const { return event(); }

private:
    EventBase& event() const;

    Ref<Object> _owner;
    EventBase* _event;
};

}  // namespace Engine
