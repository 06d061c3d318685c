/*
 * Starts a development scene on its own Lua VM and drives it each frame. OnCreate sets up the
 * managers, installs a loader for loose files, fills the test globals, requires the test module
 * and then caches the global functions it defined. The tick methods call those cached functions,
 * skipping missing ones. The VM is stored in LuaManager::luaSvr, which Global reads as well.
 */
#include "client/lua/components/lua_starter.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "client/assets/loading/asset_manager.h"
#include "client/core/events/event_manager.h"
#include "client/lua/host/lua_manager.h"
#include "client/scene/level/level_manager_add_mode.h"
#include "client/ui/windows/layer_manager.h"
#include "client/ui/windows/wins_manager.h"
#include "engine/base/console.h"
#include "engine/device/application.h"
#include "engine/script/lua_vm.h"

namespace GameFrameWork {

using Engine::Value;

namespace {

std::optional<Engine::Bytes> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload reports a failed check as false instead of throwing, so a missing
    // path or a folder gives no value. An existing empty file still counts as found, with zero
    // bytes.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    return Engine::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CallGlobal(const LuaHooks::FunctionRef& function) {
    if (function) function->Call({});
}

LuaHooks::FunctionRef Global(const char* name) {
    const Value found = LuaManager::luaSvr->globals()->Get(Value(std::string(name)));
    if (found.kind() != Engine::ValueKind::LuaFunction) return nullptr;
    return LuaHooks::FunctionRef(static_cast<Engine::LuaFunction*>(found.AsScript()));
}

}  // namespace

std::optional<Engine::Bytes> LuaStarter::CustomLoader(std::string_view moduleName, std::string* chunkName) {
    std::string path = "LuaScript/" + std::string(moduleName);
    // "GamePlay.LuaTest" becomes "LuaScript/GamePlay/LuaTest", then gains ".lua" below. A name
    // containing ".txt" keeps its dots, and so also skips the added extension.
    if (path.find(".txt") == std::string::npos) std::replace(path.begin(), path.end(), '.', '/');
    if (path.find('.') == std::string::npos) path += ".lua";
    // Filled before any file is tried, so it holds the rewritten path even when the second
    // location supplies the bytes or nothing is found.
    if (chunkName) *chunkName = path;
    if (auto bytes = ReadFile(projectFolder / "Assets/Script" / path)) return bytes;
    const std::filesystem::path second = projectFolder / "Assets/ResourcesData" / std::string(moduleName);
    if (auto bytes = ReadFile(second)) return bytes;
    Engine::Console::Log("File not exists:" + second.generic_string());
    return std::nullopt;
}

void LuaStarter::OnCreate() {
    LayerManager::instance().init();
    EventManager::instance().Init();
    AssetManager::gameStartBehaviour() = this;
    Instance = this;
    // Assigning the pointer destroys any VM held there before.
    LuaManager::luaSvr = std::make_unique<Engine::LuaVM>();
    Engine::LuaVM& vm = *LuaManager::luaSvr;
    // The loader has to be in place before the require below, which finds the test module through
    // it.
    vm.AddLoader([](std::string_view name) { return CustomLoader(name); });
    vm.DoString("print(\"Lua development start\")", "chunk");
    // Set as values, never pasted into source: a name with a quote or a newline stays that name.
    const Engine::Ref<Engine::LuaTable> globals = vm.globals();
    // The globals are set ahead of the require, so the module can read them while it loads. Preset
    // and scene names are set even when empty; an empty grid prefix leaves its global unset. A
    // ProgramName of "Demo" is stored as "Program_Demo".
    globals->Set(Value("__TEST_PRESET_NAME"), Value(PresetName));
    globals->Set(Value("__TEST_SCENE_NAME"), Value(SelectedScene));
    globals->Set(Value("__TEST_PROGRAM_NAME"), Value("Program_" + ProgramName));
    if (!GridFolderPrefix.empty()) globals->Set(Value("__TEST_GRID_FOLDER_PREFIX"), Value(GridFolderPrefix));
    vm.DoString(std::string("require(\"") + testModule + "\")", "chunk");
    // Looked up only after the require has run the module's code. The references are kept, so
    // assigning a new function to one of these globals later does not change what the ticks call.
    _luaUpdate = Global("LuaUpdateFunc");
    _luaLateUpdate = Global("LuaLateUpdateFunc");
    _luaFixedUpdate = Global("LuaFixedUpdateFunc");
    _luaOnDrawGizmos = Global("LuaOnDrawGizmosFunc");
    _luaOnRenderObject = Global("LuaOnRenderObject");
}

void LuaStarter::OnUpdate() {
    Engine::Application::SetTargetFrameRate(FrameRate);
    CallGlobal(_luaUpdate);
}

void LuaStarter::OnLateUpdate() {
    CallGlobal(_luaLateUpdate);
    // The windows update after the script's late tick, so they run on what it changed in this
    // frame.
    WinsManager::instance().LateUpdate();
}

void LuaStarter::OnFixedUpdate() { CallGlobal(_luaFixedUpdate); }
void LuaStarter::OnRenderObject() { CallGlobal(_luaOnRenderObject); }

void LuaStarter::OnDestroy() {
    LevelManagerAddMode::instance().Destroy();
    // The VM outlives this component, so its function references are let go here; any later tick
    // would find null and do nothing.
    _luaUpdate = _luaLateUpdate = _luaFixedUpdate = _luaOnDrawGizmos = _luaOnRenderObject = nullptr;
    AssetManager::ClearEditorRes();
    WinsManager::instance().KillAllWin();
}

}  // namespace GameFrameWork
