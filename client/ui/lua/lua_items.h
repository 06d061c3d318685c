#pragma once

#include <string>

#include "client/lua/components/lua_hooks.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// The component of list items and window parts written in Lua. It makes its own instance of the module at
/// `luaPath` on first use, forwards its creation, start, enable, disable, destruction and language change to the
/// instance ("Awake", "Start", "OnEnable", "OnDisable", "OnDestroy", "OnLocalize", each called with the instance),
/// and registers its "Update", "LateUpdate" and "FixedUpdate" with the main table while it is enabled. A Lua window
/// also serves it the window's hooks.
class LuaItems : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LuaItems>& type);

    using TableRef = LuaHooks::TableRef;
    using FunctionRef = LuaHooks::FunctionRef;

    std::string luaPath;
    std::string extendLuaPath;  ///< Only scripts read it.

    /// The item's instance, made on first use when `luaPath` is set and the VM runs; its "item" is this component.
    /// None otherwise. An inactive item's instance can be reached this way.
    const TableRef& luaTable();
    /// The instance if it was made, without making it.
    const TableRef& luaTableIfMade() const { return _luaTable; }

    /// Calls the instance's "TweenEvent" with (instance, message), looked up at this call.
    void TweenEvent(const std::string& message);
    /// Calls the instance's "WidgetTweenEvent" with (instance, first, second), looked up at this call.
    void WidgetTweenEvent(const Engine::Value& first, const Engine::Value& second);

    /// Runs after the Lua "Start"; nothing here.
    virtual void init() {}
    /// Looks up and keeps the instance's functions; subclasses run the base first, then look up their own.
    virtual void InitLuaFunction();
    /// The language changed: "OnLocalize".
    virtual void OnLocalize();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    TableRef _luaTable;
    FunctionRef _luaUpdateFun, _luaLateUpdateFun, _luaFixUpdateFun, _luaAwake, _luaStart, _luaOnEnable, _luaOnDisable,
        _luaOnDestroy, _luaOnLocalize;

private:
    void UnregisterTicks();
};

/// An item with nothing of its own, so that scripts can look for it as a component type apart.
class LuaItemsParams final : public LuaItems {
public:
    static void Reflect(Engine::TypeBuilder<LuaItemsParams>& type);
};

}  // namespace GameFrameWork
