/*
 * Connects engine ticks to one global Lua table. OnCreate requires the module, walks the dotted
 * path to the table and caches its callbacks before calling Awake; the tick methods then call the
 * cached ones. If the table is not found, the callbacks stay null and each tick is a no-op.
 */
#include "client/lua/components/ruv_driver.h"

#include "client/lua/host/lua_manager.h"
#include "engine/base/error.h"

namespace GameFrameWork {

using Engine::Value;

namespace {

/// The table at a dotted path of the VM's globals; null when a step is no table.
LuaHooks::TableRef TableAt(const LuaHooks::TableRef& globals, std::string_view path) {
    LuaHooks::TableRef table = globals;
    while (table && !path.empty()) {
        // For "ZodUDA.RuvDriver" the first pass finds the dot at 6, reads "ZodUDA" and leaves
        // "RuvDriver"; the second finds no dot and reads the rest. An empty path returns the
        // globals themselves.
        const std::size_t dot = path.find('.');
        const Value next = table->Get(Value(std::string(path.substr(0, dot))));
        table = next.kind() == Engine::ValueKind::LuaTable
                    ? LuaHooks::TableRef(static_cast<Engine::LuaTable*>(next.AsScript()))
                    : nullptr;
        // The npos case needs its own branch: npos + 1 wraps to 0, which would keep the same name
        // and look it up again inside the table just found.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return table;
}

}  // namespace

void RuvDriver::OnCreate() {
    BehaviourSingleton<RuvDriver>::OnCreate();
    if (!LuaManager::luaSvr || LuaManager::luaSvr->closed())
        throw Engine::Error("RuvDriver needs the main Lua VM to be running");
    LuaManager::luaSvr->DoString(std::string("require(\"") + moduleName + "\")", "chunk");
    lua = TableAt(LuaManager::luaSvr->globals(), tablePath);
    if (!lua) return;
    _luaAwake = LuaHooks::Find(lua, "Awake");
    _luaUpdate = LuaHooks::Find(lua, "Update");
    _luaLateUpdate = LuaHooks::Find(lua, "LateUpdate");
    _luaFixedUpdate = LuaHooks::Find(lua, "FixedUpdate");
    // Awake runs after the other look-ups, so a tick function it replaces in the table is not
    // picked up.
    LuaHooks::Call(_luaAwake, lua);
}

void RuvDriver::OnUpdate() { LuaHooks::Call(_luaUpdate, lua); }
void RuvDriver::OnLateUpdate() { LuaHooks::Call(_luaLateUpdate, lua); }
void RuvDriver::OnFixedUpdate() { LuaHooks::Call(_luaFixedUpdate, lua); }

void RuvDriver::Dispose() { _luaAwake = _luaUpdate = _luaLateUpdate = _luaFixedUpdate = nullptr; }

}  // namespace GameFrameWork
