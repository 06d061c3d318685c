#pragma once

#include "client/ui/toolkit/widget_event_delegate.h"
#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/event.h"
#include "engine/script/lua_reference.h"

#include <vector>

namespace GameFrameWork {

/// Binds a Lua callback to a widget event list (`button.onClick`) with a value handed back to it. An event list
/// holds at most one such binding: adding to a list that has one returns that one unchanged, and removing takes
/// the list's binding away whatever callback is given.
class LuaEventDelegate final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LuaEventDelegate>& type);

    using EventList = Engine::Event<void()>;
    using Callback = Engine::Delegate<void(Engine::Value)>;

    Callback callBack;
    Engine::Value parameter;
    /// The toolkit delegate that calls this binding's `Fire`; the one in a list carries the binder's table.
    Engine::Ref<WidgetEventDelegate> evt;

    /// A binding that is in no list.
    LuaEventDelegate(const Callback& callback, const Engine::Value& value);
    /// Binds to `list` (see `AddEvent`).
    LuaEventDelegate(EventList* list, const Callback& callback, const Engine::Ref<Engine::LuaTable>& table);

    /// The list's binding: the one it already has, else a new one. None for a missing list, with a warning.
    static Engine::Ref<LuaEventDelegate> Add(EventList* list, const Callback& callback,
                                             const Engine::Ref<Engine::LuaTable>& table);
    static void Remove(EventList* list, const Callback& callback);
    /// Appends this binding unless the list has one; the binding that serves the list.
    Engine::Ref<LuaEventDelegate> AddEvent(EventList* list, const Callback& callback,
                                           const Engine::Ref<Engine::LuaTable>& table);
    /// Calls the callback with the parameter.
    void Fire();

    /// Every binding added to an event list and not removed.
    static std::vector<Engine::Ref<LuaEventDelegate>>& events();

    static constexpr const char* nullListWarning = "Attempting to add a callback to a list that's null";

    /// The event list of `object.onClick` as scripts hold it; none when it is not a widget event list.
    static EventList* ListOf(Engine::EventObject* list);

private:
    // The delegate put in a list, kept apart from `evt`, which scripts may replace.
    Engine::Ref<WidgetEventDelegate> _listed;
    bool InList(const EventList& list) const { return _listed && list.Contains(_listed->handler()); }
};

}  // namespace GameFrameWork
