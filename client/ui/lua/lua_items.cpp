/*
 * Ties a component's lifecycle to the functions of its own Lua table. OnCreate makes the table,
 * looks the functions up once and calls "Awake"; later callbacks use the kept references and pass
 * the table as argument. Enabling registers the tick functions, and both disabling and destruction
 * unregister them.
 */
#include "client/ui/lua/lua_items.h"

#include "client/lua/host/lua_manager.h"
#include "client/ui/windows/object_container.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

using Engine::Value;
using LuaHooks::Tick;

const LuaItems::TableRef& LuaItems::luaTable() {
    // A call that fails one of these conditions leaves the table null, and the next call tries
    // again, so an item can be asked before the VM runs.
    if (!_luaTable && !luaPath.empty() && LuaManager::luaSvr) {
        _luaTable = LuaManager::GetLuaTable(luaPath);
        // Set before the table is handed out, so "Awake" can already reach the component through
        // it.
        LuaHooks::Set(_luaTable, "item", Value(this));
        if (auto* container = object() ? object()->GetComponent<Oqam::UI::ObjectContainer>() : nullptr)
            container->SetLuaTable(_luaTable);
    }
    return _luaTable;
}

// Reads the field and not luaTable(), so the instance must have been made first. A function
// replaced in the table later is not seen until this runs again.
void LuaItems::InitLuaFunction() {
    const TableRef& t = _luaTable;
    _luaAwake = LuaHooks::Find(t, "Awake");
    _luaStart = LuaHooks::Find(t, "Start");
    _luaOnEnable = LuaHooks::Find(t, "OnEnable");
    _luaOnDisable = LuaHooks::Find(t, "OnDisable");
    _luaOnDestroy = LuaHooks::Find(t, "OnDestroy");
    _luaOnLocalize = LuaHooks::Find(t, "OnLocalize");
    _luaUpdateFun = LuaHooks::Find(t, "Update");
    _luaLateUpdateFun = LuaHooks::Find(t, "LateUpdate");
    _luaFixUpdateFun = LuaHooks::Find(t, "FixedUpdate");
}

void LuaItems::OnCreate() {
    if (!luaTable()) return;
    InitLuaFunction();
    LuaHooks::Call(_luaAwake, _luaTable);
}

void LuaItems::OnStart() {
    if (!luaTable()) return;
    LuaHooks::Call(_luaStart, _luaTable);
    // Reached only with an instance, so a subclass's init() can count on one.
    init();
}

void LuaItems::OnEnable() {
    // The Lua "OnEnable" is called before the ticks are registered, so it can prepare what they
    // use.
    LuaHooks::Call(_luaOnEnable, _luaTable);
    if (_luaUpdateFun) LuaHooks::Register(Tick::Update, _luaUpdateFun, _luaTable);
    if (_luaLateUpdateFun) LuaHooks::Register(Tick::LateUpdate, _luaLateUpdateFun, _luaTable);
    if (_luaFixUpdateFun) LuaHooks::Register(Tick::FixedUpdate, _luaFixUpdateFun, _luaTable);
}

// Registrations are found by the table, so this must run while _luaTable is still set. OnDestroy
// may repeat what OnDisable has already done.
void LuaItems::UnregisterTicks() {
    if (_luaUpdateFun) LuaHooks::Unregister(Tick::Update, _luaTable);
    if (_luaLateUpdateFun) LuaHooks::Unregister(Tick::LateUpdate, _luaTable);
    if (_luaFixUpdateFun) LuaHooks::Unregister(Tick::FixedUpdate, _luaTable);
}

void LuaItems::OnDisable() {
    // Ticks stop before the script's "OnDisable" takes its state down.
    UnregisterTicks();
    LuaHooks::Call(_luaOnDisable, _luaTable);
}

void LuaItems::OnDestroy() {
    UnregisterTicks();
    // The locals hold the function and the table through the last call, while the members are
    // already cleared before any script code runs.
    const FunctionRef onDestroy = _luaOnDestroy;
    const TableRef instance = std::move(_luaTable);
    _luaTable = nullptr;
    _luaUpdateFun = _luaLateUpdateFun = _luaFixUpdateFun = _luaAwake = _luaStart = _luaOnEnable = _luaOnDisable =
        _luaOnDestroy = _luaOnLocalize = nullptr;
    // The instance is released after its last hook, even when that hook raises.
    LuaHooks::Call(onDestroy, instance);
}

void LuaItems::OnLocalize() { LuaHooks::Call(_luaOnLocalize, _luaTable); }

// Uses the field directly, so a tween event does not create an instance that was never needed.
void LuaItems::TweenEvent(const std::string& message) {
    LuaHooks::CallByName(_luaTable, "TweenEvent", {Value(message)});
}

void LuaItems::WidgetTweenEvent(const Value& first, const Value& second) {
    LuaHooks::CallByName(_luaTable, "WidgetTweenEvent", {first, second});
}

}  // namespace GameFrameWork
