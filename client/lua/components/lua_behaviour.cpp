/*
 * Binds a component to a Lua instance table and passes engine callbacks on to functions cached
 * from it. Binding runs from a path or a given table into the virtual InitTable, which fills the
 * cache; callbacks then go through LuaHooks::Call, which ignores null references. A function
 * replaced in the table after binding is therefore not seen until InitTable runs again. ReleaseLua
 * empties the instance and the cache together.
 */
#include "client/lua/components/lua_behaviour.h"

#include "client/lua/convert/value_text.h"
#include "client/lua/host/lua_manager.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

using Engine::Value;

LuaBehaviour::TableRef LuaBehaviour::SetLuaPathAnCreateTable(const std::optional<std::string>& path) {
    LuaPath = path.value_or("");
    if (LuaPath.empty()) return nullptr;
    return LuaManager::GetLuaTable(LuaPath);
}

void LuaBehaviour::SetLuaPath(const std::optional<std::string>& path) {
    // The path is stored before the module is looked up, so LuaPath changes even when no instance
    // results and the old one stays bound.
    TableRef instance = SetLuaPathAnCreateTable(path);
    if (!instance) return;
    _luaInstance = std::move(instance);
    InitTable();
}

void LuaBehaviour::SetTableInstance(const TableRef& table) {
    if (!table) throw Engine::Error("LuaBehaviour.SetTableInstance needs a table");
    _luaInstance = table;
    InitTable();
}

void LuaBehaviour::InitTable() {
    // With no instance bound, Set does nothing and each Find returns null, so this call then
    // clears the cached hooks.
    LuaHooks::Set(_luaInstance, LuaHooks::objectKey, Value(object()));
    AwakeFun = LuaHooks::Find(_luaInstance, "Awake");
    StartFun = LuaHooks::Find(_luaInstance, "Start");
    OnDestroyFun = LuaHooks::Find(_luaInstance, "OnDestroy");
    OnEnableFun = LuaHooks::Find(_luaInstance, "OnEnable");
    OnDisableFun = LuaHooks::Find(_luaInstance, "OnDisable");
    OnDebugFun = LuaHooks::Find(_luaInstance, "OnDebugFun");
}

void LuaBehaviour::ReleaseLua() {
    _luaInstance = nullptr;
    StartFun = OnDestroyFun = AwakeFun = OnEnableFun = OnDisableFun = OnDebugFun = nullptr;
}

void LuaBehaviour::OnCreate() {
    if (!_luaInstance) SetLuaPath(LuaPath);
    // Must precede Awake, so the hook can already read cfgId. The default -1 writes nothing, while
    // 0 is written.
    if (CfgId >= 0 && _luaInstance) LuaHooks::Set(_luaInstance, "cfgId", Value(CfgId));
    LuaHooks::Call(AwakeFun, _luaInstance);
}

void LuaBehaviour::OnEnable() { LuaHooks::Call(OnEnableFun, _luaInstance); }
void LuaBehaviour::OnStart() { LuaHooks::Call(StartFun, _luaInstance); }
void LuaBehaviour::OnDisable() { LuaHooks::Call(OnDisableFun, _luaInstance); }

void LuaBehaviour::OnDestroy() {
    // Release even when the hook raises: the instance must not outlive its component.
    const FunctionRef hook = OnDestroyFun;
    const TableRef instance = _luaInstance;
    ReleaseLua();
    LuaHooks::Call(hook, instance);
}

void LuaBehaviour::UpdateDebug() {
    if (!OnDebugFun) return;
    const std::vector<Value> results = LuaHooks::Call(OnDebugFun, _luaInstance);
    // Only the first result is used, so a hook that returns nothing has no text to keep and
    // raises.
    if (results.empty()) throw Engine::Error("LuaBehaviour: \"OnDebugFun\" returned nothing");
    DebugStr = Client::Detail::TextOf(results.front());
}

// The base step is not called, so the lifecycle hook fields stay null and the inherited OnCreate,
// OnEnable and the rest call nothing.
void LuaUpdateBehaviour::InitTable() {
    LuaHooks::Set(_luaInstance, "_go", Value(object()));
    LuaHooks::Set(_luaInstance, LuaHooks::objectKey, Value(object()));
    LuaHooks::Set(_luaInstance, "transform", Value(transform()));
    _UpdateFun = LuaHooks::Find(_luaInstance, "Update");
    _LateUpdate = LuaHooks::Find(_luaInstance, "LateUpdate");
}

void LuaUpdateBehaviour::ReleaseLua() {
    LuaBehaviour::ReleaseLua();
    _UpdateFun = _LateUpdate = nullptr;
}

void LuaUpdateBehaviour::OnUpdate() { LuaHooks::Call(_UpdateFun, _luaInstance); }
void LuaUpdateBehaviour::OnLateUpdate() { LuaHooks::Call(_LateUpdate, _luaInstance); }

}  // namespace GameFrameWork
