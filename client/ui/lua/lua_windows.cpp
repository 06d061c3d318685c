/*
 * Drives a window whose behaviour is written in Lua. Creation makes the script instance; later
 * steps such as OpenWins and HideWin run the base class first, then the hooks of the Lua items
 * inside, then the window's own hook. Parameters often travel as fields set on the tables just
 * before the call, such as paramTable or exitParam. OnStart collects the hook functions and builds
 * the item registry, so _isStart holds back opens, updates and event registration until then.
 * RemoveEvent needs the instance and the tick functions, so it has to run before Dispose, which
 * clears both.
 */
#include "client/ui/lua/lua_windows.h"

#include "client/core/log/log_manager.h"
#include "client/lua/host/lua_manager.h"
#include "client/ui/lua/lua_items.h"
#include "client/ui/windows/object_container.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

using Engine::Value;
using LuaHooks::Tick;

namespace {

// InitAllLuaItems collects only these names. A hook dispatched through CallLuaItemsFun but absent
// here reaches no item unless AddLuaItemsFun was called for it separately.
constexpr const char* registryHooks[] = {
    WindowsLuaItems::AddEvent,           WindowsLuaItems::RemoveEvent, WindowsLuaItems::OpenWins,
    WindowsLuaItems::OpenForzenComplete, WindowsLuaItems::ShowWin,     WindowsLuaItems::HideWin,
    WindowsLuaItems::DelayRemove,        WindowsLuaItems::UpdateWins,  WindowsLuaItems::GUpdateWins,
};

// Unlike CallFun, this passes the whole argument list after the instance: arguments (a, b) arrive
// as (instance, a, b).
void CallWith(const LuaHooks::FunctionRef& function, const LuaHooks::TableRef& instance,
              const std::vector<Value>& args) {
    if (!function || !instance) return;
    std::vector<Value> all{Value(Engine::Ref<Engine::ScriptReference>(instance))};
    all.insert(all.end(), args.begin(), args.end());
    // Keeps the function referenced until the call returns, even if the script makes the caller's
    // reference go away.
    const LuaHooks::FunctionRef hold = function;
    hold->Call(all);
}

}  // namespace

void WindowsLuaItems::CallFun(const std::vector<Value>& args) const {
    if (!luaTable || !luaFun) return;
    // The first argument is left out here because CallLuaItemsFun hands it over as a field for
    // some hooks. ShowWin sends {param, aliveChanged}: param is stored as resumeParam and the hook
    // is called with (table, aliveChanged).
    if (args.size() >= 2) {
        LuaHooks::Call(luaFun, luaTable, {args[1]});
    } else {
        LuaHooks::Call(luaFun, luaTable);
    }
}

void LuaWindows::OnCreate() {
    InitWindow();
    // Comes before the path check, so the items are activated even when the window has no Lua
    // module.
    if (luaItemsAutoActive) ActivateAllLuaItems();
    if (luaPath.empty() || !LuaManager::luaSvr) return;
    _luaInstance = LuaManager::GetLuaTable(luaPath);
    if (!_luaInstance) return;
    // Set before "OnBaseAwake" runs, so that the script can already reach its component there.
    LuaHooks::Set(_luaInstance, "window", Value(this));
    _backToLastWindow = LuaHooks::Find(_luaInstance, "BackToLastWindow");
    if (auto* container = object()->GetComponent<Oqam::UI::ObjectContainer>()) container->SetLuaTable(_luaInstance);
    // The enable and disable hooks are looked up here, not in OnStart with the others, so that an
    // enable arriving before the start already has its function.
    _luaEnableFun = LuaHooks::Find(_luaInstance, "OnEnable");
    _luaDisableFun = LuaHooks::Find(_luaInstance, "OnDisable");
    LuaHooks::CallByName(_luaInstance, "OnBaseAwake");
}

void LuaWindows::OnEnable() { LuaHooks::Call(_luaEnableFun, _luaInstance); }
void LuaWindows::OnDisable() { LuaHooks::Call(_luaDisableFun, _luaInstance); }

void LuaWindows::OnStart() {
    if (!_luaInstance) return;
    const FunctionRef start = LuaHooks::Find(_luaInstance, "OnBaseStart");
    // Thrown before _isStart is set, so the window stays unstarted and later opens and updates do
    // not reach Lua.
    if (!start) throw Engine::Error("Lua window {}: its class has no \"OnBaseStart\"", luaPath);
    const std::vector<Value> results = LuaHooks::Call(start, _luaInstance);
    // The first result becomes the window's update id. No result counts as 0, which is a valid id;
    // a negative number such as -1 leaves the id alone and logs a warning that the opening
    // parameters may be missing.
    const double n = results.empty() ? 0 : results.front().AsDouble();
    if (n >= 0) {
        SetWinUpdateId(static_cast<std::int32_t>(n));
    } else {
        LogManager::instance().LogWarning(
            Value("窗口打开出现异常 请检查 是否 缺少了窗口打开的参数： luaPath:" + luaPath));
    }
    // Must precede the replay below, since OpenWins, OpenForzenComplete and AddEvent all test this
    // flag before they go to Lua.
    _isStart = true;
    const auto find = [this](const char* name) { return LuaHooks::Find(_luaInstance, name); };
    _luaUpdateFun = find("Update");
    _luaLateUpdateFun = find("LateUpdate");
    _luaFixUpdateFun = find("FixedUpdate");
    _showWins = find("OnBaseResume");
    _openWins = find("OnBaseEnter");
    _openForzenComplete = find("OnBaseOpenForzenComplete");
    _hideWins = find("OnBasePause");
    _remove = find("OnBaseExit");
    _delayRemove = find("OnBaseDelayExit");
    _addEvent = find("OnBaseAddEvent");
    _removeEvent = find("OnBaseRemoveEvent");
    _updateWins = find("OnBaseUpdateWins");
    _GUpdateWins = find("OnBaseGUpdateWins");
    // The registry has to exist before OpenWins, which dispatches the items' enter hooks through
    // it.
    InitAllLuaItems();
    // Runs whether or not an open came earlier. The base OpenWins therefore runs once more for a
    // window that was opened before its start; without an earlier open both values are still
    // empty.
    OpenWins(_dataObj, _openParam);
    if (_isStartCallOpenForzen) {
        _isStartCallOpenForzen = false;
        OpenForzenComplete();
    }
    // AddEvent did nothing while the window was unstarted, so an active window catches up on its
    // registration here.
    if (object() && isActiveAndEnabled()) AddEvent();
}

std::vector<LuaItems*> LuaWindows::ItemsWithLua() const {
    std::vector<LuaItems*> found;
    if (!object()) return found;
    for (LuaItems* item : object()->GetComponentsInChildren<LuaItems>(true))
        if (item->luaTable()) found.push_back(item);
    return found;
}

void LuaWindows::InitAllLuaItems() {
    _luaItemsFunMap.clear();
    for (LuaItems* item : ItemsWithLua())
        for (const char* name : registryHooks) AddLuaItemsFun(name, *item);
}

// An item without the function gets no entry, so dispatching that hook passes over it. Nothing
// checks for duplicates: adding the same item twice under one name makes its hook run twice.
void LuaWindows::AddLuaItemsFun(const std::string& name, LuaItems& item) {
    const TableRef& table = item.luaTable();
    if (FunctionRef function = LuaHooks::Find(table, name)) _luaItemsFunMap[name].push_back({table, function});
}

void LuaWindows::CallLuaItemsFun(const std::string& name, const std::vector<Value>& args) {
    const auto found = _luaItemsFunMap.find(name);
    if (found == _luaItemsFunMap.end()) return;
    const std::vector<WindowsLuaItems> entries = found->second;  // Hooks may rebuild the registry.
    const auto arg = [&args](std::size_t i) { return i < args.size() ? args[i] : Value(); };
    for (const WindowsLuaItems& entry : entries) {
        // These fields are set before the hook runs, so that the item's function can read them
        // from its own table.
        if (name == WindowsLuaItems::OpenWins) {
            LuaHooks::Set(entry.luaTable, "paramTable", arg(0));
            LuaHooks::Set(entry.luaTable, "openParam", arg(1));
        } else if (name == WindowsLuaItems::ShowWin) {
            LuaHooks::Set(entry.luaTable, "resumeParam", arg(0));
        } else if (name == WindowsLuaItems::HideWin) {
            LuaHooks::Set(entry.luaTable, "pauseParam", arg(0));
        }
        entry.CallFun(args);
    }
}

// Bypasses the registry, so it also works before OnStart has built it and for hooks that
// registryHooks does not list. It searches the hierarchy on each call.
void LuaWindows::CallItemsDirect(const char* name, const std::vector<Value>& args) {
    for (LuaItems* item : ItemsWithLua()) CallWith(LuaHooks::Find(item->luaTable(), name), item->luaTable(), args);
}

void LuaWindows::ActivateAllLuaItems() {
    if (!object()) return;
    for (LuaItems* item : object()->GetComponentsInChildren<LuaItems>(true))
        if (item->object() && !item->object()->activeSelf()) item->object()->SetActive(true);
}

void LuaWindows::InitWins() {
    Windows::InitWins();
    if (!_luaInstance) return;
    CallItemsDirect("InitWins");
    LuaHooks::CallByName(_luaInstance, "InitWins");
}

void LuaWindows::OpenWins(const Value& data, const Value& openParam) {
    // Remembered before the start check, so that OnStart can replay the open. Two opens before the
    // start leave only the second pair to replay.
    _dataObj = data;
    SetAliveTrue();
    _openParam = openParam;
    Windows::OpenWins(data, openParam);
    if (!_luaInstance || !_isStart) return;
    CallLuaItemsFun(WindowsLuaItems::OpenWins, {data, openParam});
    LuaHooks::Set(_luaInstance, "paramTable", data);
    LuaHooks::Set(_luaInstance, "openParam", openParam);
    LuaHooks::Call(_openWins, _luaInstance);
}

void LuaWindows::OpenForzenComplete() {
    // The completion is owed rather than lost: OnStart clears the flag and calls again. A window
    // without an instance stops here too, so the base step does not run for it.
    if (!_luaInstance || !_isStart) {
        _isStartCallOpenForzen = true;
        return;
    }
    Windows::OpenForzenComplete();
    CallLuaItemsFun(WindowsLuaItems::OpenForzenComplete, {});
    LuaHooks::Call(_openForzenComplete, _luaInstance);
}

void LuaWindows::AddEvent() {
    if (!_isStart) return;
    Windows::AddEvent();
    if (!_luaInstance) return;
    // Only the tick functions that the script defines are registered. RemoveEvent tests the same
    // pointers, so they must not change between the two calls.
    if (_luaUpdateFun) LuaHooks::Register(Tick::Update, _luaUpdateFun, _luaInstance);
    if (_luaLateUpdateFun) LuaHooks::Register(Tick::LateUpdate, _luaLateUpdateFun, _luaInstance);
    if (_luaFixUpdateFun) LuaHooks::Register(Tick::FixedUpdate, _luaFixUpdateFun, _luaInstance);
    CallLuaItemsFun(WindowsLuaItems::AddEvent, {});
    LuaHooks::Call(_addEvent, _luaInstance);
}

// Has no start check, so the base class is told even before the start, when the tick functions are
// still null and the registry is empty.
void LuaWindows::RemoveEvent() {
    Windows::RemoveEvent();
    if (!_luaInstance) return;
    if (_luaUpdateFun) LuaHooks::Unregister(Tick::Update, _luaInstance);
    if (_luaLateUpdateFun) LuaHooks::Unregister(Tick::LateUpdate, _luaInstance);
    if (_luaFixUpdateFun) LuaHooks::Unregister(Tick::FixedUpdate, _luaInstance);
    CallLuaItemsFun(WindowsLuaItems::RemoveEvent, {});
    LuaHooks::Call(_removeEvent, _luaInstance);
}

void LuaWindows::ShowWin(const Value& param, bool aliveChanged) {
    Windows::ShowWin(param, aliveChanged);
    if (!_luaInstance) return;
    CallLuaItemsFun(WindowsLuaItems::ShowWin, {param, Value(aliveChanged)});
    LuaHooks::Set(_luaInstance, "resumeParam", param);
    LuaHooks::Call(_showWins, _luaInstance, {Value(aliveChanged)});
}

void LuaWindows::HideWin(const Value& param) {
    Windows::HideWin(param);
    if (!_luaInstance) return;
    CallLuaItemsFun(WindowsLuaItems::HideWin, {param});
    LuaHooks::Set(_luaInstance, "pauseParam", param);
    LuaHooks::Call(_hideWins, _luaInstance);
}

// Items and window use different names for this step: items are asked for "OnBaseDelayRemove", the
// window's instance for "OnBaseDelayExit".
void LuaWindows::DelayRemove(const Value& closeParam) {
    Windows::DelayRemove(closeParam);
    if (!_luaInstance) return;
    CallLuaItemsFun(WindowsLuaItems::DelayRemove, {closeParam});
    LuaHooks::Set(_luaInstance, "exitParam", closeParam);
    LuaHooks::Call(_delayRemove, _luaInstance);
}

void LuaWindows::Remove(const Value& closeParam) {
    Windows::Remove(closeParam);
    if (!_luaInstance) return;
    // Removal is not in the registry: each item's "OnBaseRemove" is looked up now, after its
    // exitParam is set, while the window's own "OnBaseExit" was found in OnStart.
    for (LuaItems* item : ItemsWithLua()) {
        LuaHooks::Set(item->luaTable(), "exitParam", closeParam);
        LuaHooks::CallByName(item->luaTable(), "OnBaseRemove");
    }
    LuaHooks::Set(_luaInstance, "exitParam", closeParam);
    LuaHooks::Call(_remove, _luaInstance);
}

void LuaWindows::UpdateWins(std::int32_t updateId, std::int32_t command, const Value& data) {
    // An update that arrives before the start is dropped, base step included; unlike an open, it
    // is not replayed.
    if (!_isStart) return;
    Windows::UpdateWins(updateId, command, data);
    if (!_luaInstance) return;
    CallLuaItemsFun(WindowsLuaItems::UpdateWins, {Value(updateId), Value(command), data});
    LuaHooks::Call(_updateWins, _luaInstance, {Value(updateId), Value(command), data});
}

void LuaWindows::GUpdateWins(const std::string& updateType, const Value& data) {
    if (!_isStart) return;
    Windows::GUpdateWins(updateType, data);
    if (!_luaInstance) return;
    CallLuaItemsFun(WindowsLuaItems::GUpdateWins, {Value(updateType), data});
    LuaHooks::Call(_GUpdateWins, _luaInstance, {Value(updateType), data});
}

void LuaWindows::Dispose() {
    if (_luaInstance) {
        // Holds the instance while the item hooks run, so that the window's own hook still gets it
        // if one of them leads to the member being cleared.
        const TableRef instance = _luaInstance;
        CallItemsDirect("OnBaseDispose");
        LuaHooks::CallByName(instance, "OnBaseDispose");
    }
    _luaInstance = nullptr;
    // _isStart stays set; after this the null instance is what keeps the other steps away from
    // Lua.
    _luaUpdateFun = _luaLateUpdateFun = _luaFixUpdateFun = _luaEnableFun = _luaDisableFun = nullptr;
    _updateWins = _openWins = _openForzenComplete = nullptr;
    _showWins = _remove = _hideWins = _addEvent = _removeEvent = _delayRemove = _GUpdateWins = nullptr;
    _backToLastWindow = nullptr;
    _luaItemsFunMap.clear();
    Windows::Dispose();
}

// Only cache entries are removed; instances that windows and items already hold are not touched. A
// null root or a cache that does not exist yet makes this do nothing.
void LuaWindows::ForgetModules(Engine::SceneObject* root) {
    if (!root || !LuaManager::DictPathToMetaTable) return;
    auto& cache = *LuaManager::DictPathToMetaTable;
    for (LuaWindows* window : root->GetComponentsInChildren<LuaWindows>(true)) cache.map.Remove(window->luaPath);
    for (LuaItems* item : root->GetComponentsInChildren<LuaItems>(true)) cache.map.Remove(item->luaPath);
}

// The function is found in OnCreate and dropped in Dispose, so the answer is false before and
// after that span.
bool LuaWindows::NeedScreenShot() { return static_cast<bool>(_backToLastWindow); }

void LuaWindows::OnLocalize() {
    Windows::OnLocalize();
    if (!_luaInstance) return;
    CallItemsDirect("OnLocalize");
    LuaHooks::CallByName(_luaInstance, "OnLocalize");
}

}  // namespace GameFrameWork
