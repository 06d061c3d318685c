#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/lua/components/lua_hooks.h"
#include "client/ui/windows/windows.h"

namespace GameFrameWork {

class LuaItems;

/// One item hook that a Lua window dispatches: the item's instance and its function for that hook.
struct WindowsLuaItems {
    static constexpr const char* AddEvent = "OnBaseAddEvent";
    static constexpr const char* RemoveEvent = "OnBaseRemoveEvent";
    static constexpr const char* OpenWins = "OnBaseEnter";
    static constexpr const char* OpenForzenComplete = "OnBaseOpenForzenComplete";
    static constexpr const char* ShowWin = "OnBaseResume";
    static constexpr const char* HideWin = "OnBasePause";
    static constexpr const char* DelayRemove = "OnBaseDelayRemove";
    static constexpr const char* GUpdateWins = "OnBaseGUpdateWins";
    static constexpr const char* UpdateWins = "OnBaseUpdateWins";

    LuaHooks::TableRef luaTable;
    LuaHooks::FunctionRef luaFun;

    /// Nothing without a table or function; with two or more arguments (table, second), else (table).
    void CallFun(const std::vector<Engine::Value>& args) const;
};

/// A window written in Lua: it makes an instance of the module at `luaPath` and forwards every step of the
/// window's life to it and to the Lua items inside the window, items first. The instance sees the component as
/// "window". Until its start callback ran ("OnBaseStart", required) an open reaches no Lua; the start replays the
/// latest open and an owed freeze completion. Without a path or a VM it is a plain window.
class LuaWindows : public Windows {
public:
    static void Reflect(Engine::TypeBuilder<LuaWindows>& type);

    using TableRef = LuaHooks::TableRef;
    using FunctionRef = LuaHooks::FunctionRef;

    std::string luaPath;
    std::string extendLuaPath;        ///< Only scripts read it.
    bool luaItemsAutoActive = false;  ///< Activate every Lua item of the window at creation.
    bool autoClearLabel = true;       ///< Only scripts read it.
    TableRef _luaInstance;

    void InitWins() override;
    void OpenWins(const Engine::Value& data, const Engine::Value& openParam) override;
    void GUpdateWins(const std::string& updateType, const Engine::Value& data) override;
    void UpdateWins(std::int32_t updateId, std::int32_t command, const Engine::Value& data) override;
    void OpenForzenComplete() override;
    void ShowWin(const Engine::Value& param, bool aliveChanged) override;
    void HideWin(const Engine::Value& param) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void DelayRemove(const Engine::Value& closeParam) override;
    void Remove(const Engine::Value& closeParam) override;
    /// Items' and the window's "OnBaseDispose", then the instance and every kept function are dropped for good.
    void Dispose() override;
    /// True exactly when the instance has "BackToLastWindow".
    bool NeedScreenShot() override;
    void OnLocalize() override;

    /// Rebuilds the item hook registry from every item in the hierarchy, inactive ones included.
    void InitAllLuaItems();
    void AddLuaItemsFun(const std::string& name, LuaItems& item);
    void CallLuaItemsFun(const std::string& name, const std::vector<Engine::Value>& args);
    /// Activates every item object of the window that is not active itself.
    void ActivateAllLuaItems();

    bool isStart() const { return _isStart; }

    /// Forgets the cached modules of every Lua window and item under `root`, so that their next instances load
    /// their files afresh.
    static void ForgetModules(Engine::SceneObject* root);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    /// A window with a Lua instance is ready for scripts once its "OnBaseStart" has run.
    bool scriptsStarted() const override { return _isStart || !_luaInstance; }

private:
    /// Every item in the hierarchy that has an instance, made now where needed.
    std::vector<LuaItems*> ItemsWithLua() const;
    /// Calls `name` on every item's instance, looked up now.
    void CallItemsDirect(const char* name, const std::vector<Engine::Value>& args = {});

    FunctionRef _luaUpdateFun, _luaLateUpdateFun, _luaFixUpdateFun, _luaEnableFun, _luaDisableFun;
    bool _isStart = false;
    Engine::Value _dataObj, _openParam;
    FunctionRef _updateWins, _openWins, _openForzenComplete;
    bool _isStartCallOpenForzen = false;
    FunctionRef _showWins, _remove, _hideWins, _addEvent, _removeEvent, _delayRemove, _GUpdateWins;
    FunctionRef _backToLastWindow;
    std::map<std::string, std::vector<WindowsLuaItems>> _luaItemsFunMap;
};

}  // namespace GameFrameWork
