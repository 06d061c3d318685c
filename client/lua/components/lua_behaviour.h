#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/lua/components/lua_hooks.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// A component bound to one Lua instance table, made from the module at `LuaPath` or handed over by a script. It
/// forwards its lifecycle to the instance's "Awake", "OnEnable", "Start", "OnDisable" and "OnDestroy", each called
/// with the instance alone. The instance finds its scene object under `LuaHooks::objectKey`.
///
/// Subclasses that add hooks override `InitTable` (base step first, then their own look-ups) and `ReleaseLua` (base
/// step first, then their own references); binding and destruction reach them through these virtual calls.
class LuaBehaviour : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LuaBehaviour>& type);

    using TableRef = LuaHooks::TableRef;
    using FunctionRef = LuaHooks::FunctionRef;

    std::string LuaPath;
    std::string DebugStr;     ///< Text of the last debug-hook result.
    std::int32_t CfgId = -1;  ///< When 0 or more, written into the instance as "cfgId" at creation.
    std::int32_t Id = 0;      ///< A slot for scripts; the client never reads it.

    /// Stores the path and returns a new instance of its module (none for an empty path or no VM); binds nothing.
    TableRef SetLuaPathAnCreateTable(const std::optional<std::string>& path);
    /// Stores the path and binds a new instance of its module; with none the bound instance stays.
    void SetLuaPath(const std::optional<std::string>& path);
    /// Binds `table`; an error for anything but a table.
    void SetTableInstance(const TableRef& table);
    const TableRef& GetTableInstance() const { return _luaInstance; }

    /// Drops the instance and every cached hook; afterwards no hook is called. A second call does nothing.
    virtual void ReleaseLua();
    /// Writes the scene object into the instance and caches its hooks.
    virtual void InitTable();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Calls "OnDebugFun" and keeps the text of its first result in `DebugStr`.
    void UpdateDebug();

    TableRef _luaInstance;
    FunctionRef StartFun, OnDestroyFun, AwakeFun, OnEnableFun, OnDisableFun, OnDebugFun;
};

/// A `LuaBehaviour` that forwards only the frame ticks: "Update" and "LateUpdate" of its instance, each called
/// with the instance. Its instance gets "_go", the object key and "transform", and none of the lifecycle hooks.
class LuaUpdateBehaviour final : public LuaBehaviour {
public:
    static void Reflect(Engine::TypeBuilder<LuaUpdateBehaviour>& type);

    void ReleaseLua() override;
    void InitTable() override;

private:
    void OnUpdate() override;
    void OnLateUpdate() override;

    FunctionRef _UpdateFun, _LateUpdate;
};

}  // namespace GameFrameWork
