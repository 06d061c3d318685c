#pragma once

#include <string_view>

#include "client/core/events/event_args.h"
#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/reflect/delegate.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// A callback of the event bus: (the registration's `parmSelf`, the event name, the values).
using EventHandler =
    Engine::Delegate<void(const Engine::Value& parmSelf, std::string_view eventType, const EventArgs& args)>;

/// One registration on the event bus, and the token that removes it.
class EventData final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<EventData>& type);

    EventHandler handler;    ///< None once cleared; a none handler is never called.
    Engine::Value instance;  ///< Only events sent to this very object reach it; none for every event.
    Engine::Value parmSelf;  ///< Handed back to the handler first (scripts pass their own table).

    /// Forgets the handler, the instance and `parmSelf`; the token keeps its place and is skipped from then on.
    void Clear();

    /// Still in its name's list.
    bool listed() const { return _listed; }

private:
    friend class EventManager;
    bool _listed = false;
};

}  // namespace GameFrameWork
