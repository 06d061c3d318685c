/*
 * Connects a script callback to a widget event list and keeps track of the bindings in use.
 * AddEvent puts a toolkit delegate that leads to Fire into the list and records the binding in the
 * shared events() vector; Remove searches that vector to undo both. The vector holds references,
 * so a binding stays alive while it is recorded, even if the caller drops its own.
 */
#include "client/ui/lists/lua_event_delegate.h"

#include "client/core/log/log_manager.h"

namespace GameFrameWork {

std::vector<Engine::Ref<LuaEventDelegate>>& LuaEventDelegate::events() {
    static std::vector<Engine::Ref<LuaEventDelegate>> list;
    return list;
}

LuaEventDelegate::LuaEventDelegate(const Callback& callback, const Engine::Value& value)
    : callBack(callback),
      parameter(value),
      evt(Engine::MakeRef<WidgetEventDelegate>(WidgetEventDelegate::Callback(this, &LuaEventDelegate::Fire))) {}

LuaEventDelegate::LuaEventDelegate(EventList* list, const Callback& callback,
                                   const Engine::Ref<Engine::LuaTable>& table)
    : evt(Engine::MakeRef<WidgetEventDelegate>(WidgetEventDelegate::Callback(this, &LuaEventDelegate::Fire))) {
    // The result is dropped: if the list is null or already has a binding, this object stays in no
    // list and keeps an empty callBack.
    AddEvent(list, callback, table);
}

Engine::Ref<LuaEventDelegate> LuaEventDelegate::Add(EventList* list, const Callback& callback,
                                                    const Engine::Ref<Engine::LuaTable>& table) {
    if (!list) {
        LogManager::instance().LogWarning(Engine::Value(nullListWarning));
        return nullptr;
    }
    auto binding = Engine::MakeRef<LuaEventDelegate>(Callback(), Engine::Value());
    // If the list already has a binding, that one comes back and the fresh one is released with
    // its last reference.
    return binding->AddEvent(list, callback, table);
}

Engine::Ref<LuaEventDelegate> LuaEventDelegate::AddEvent(EventList* list, const Callback& callback,
                                                         const Engine::Ref<Engine::LuaTable>& table) {
    if (!list) return nullptr;
    for (const Engine::Ref<LuaEventDelegate>& bound : events())
        if (bound->InList(*list)) return bound;
    callBack = callback;
    parameter = table ? Engine::Value(Engine::Ref<Engine::ScriptReference>(table.get())) : Engine::Value();
    _listed = Engine::MakeRef<WidgetEventDelegate>(WidgetEventDelegate::Callback(this, &LuaEventDelegate::Fire));
    _listed->luaTableObject = table;
    _listed->oneShot = false;  // A binding serves its list until removed.
    evt = _listed;
    list->Add(_listed->handler());
    events().emplace_back(this);
    return Engine::Ref<LuaEventDelegate>(this);
}

void LuaEventDelegate::Remove(EventList* list, const Callback&) {
    if (!list) return;
    auto& bound = events();
    for (auto at = bound.begin(); at != bound.end(); ++at) {
        if (!(*at)->InList(*list)) continue;
        // The handler is taken out first, because erasing the entry may free the binding that owns
        // it.
        list->Remove((*at)->_listed->handler());
        bound.erase(at);
        return;
    }
}

void LuaEventDelegate::Fire() {
    if (callBack) callBack(parameter);
}

LuaEventDelegate::EventList* LuaEventDelegate::ListOf(Engine::EventObject* list) {
    return list ? dynamic_cast<EventList*>(&list->target()) : nullptr;
}

}  // namespace GameFrameWork
