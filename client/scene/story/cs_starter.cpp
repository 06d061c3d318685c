/*
 * Gives a Lua VM of its own a loader that reads modules from project files, then runs the
 * controller script through it. A required name goes to Load, which tries the script folder first
 * and the resources folder second. The loader has to be added before the controller is required,
 * because that require is resolved through it.
 */
#include "client/scene/story/cs_starter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "client/core/log/log_manager.h"
#include "client/scene/level/level_manager_add_mode.h"
#include "engine/device/application.h"
#include "engine/script/lua_reference.h"

namespace RPGGame::Common {
namespace {

constexpr std::string_view scriptFolder = "Assets/Script/LuaScript/";
constexpr std::string_view resourceFolder = "Assets/ResourcesData/";
constexpr std::string_view controller = "GamePlay/RPG/RPGLuaController";

}  // namespace

std::string CSStarter::ScriptPath(std::string_view moduleName) {
    std::string path = std::string(scriptFolder) + std::string(moduleName);
    // "A.B" becomes "Assets/Script/LuaScript/A/B.lua", while "data.txt" keeps its dot, and that
    // dot is what stops the next line from adding ".lua".
    if (path.find(".txt") == std::string::npos) std::replace(path.begin(), path.end(), '.', '/');
    if (path.find('.') == std::string::npos) path += ".lua";
    return path;
}

std::string CSStarter::ResourcePath(std::string_view moduleName) {
    return std::string(resourceFolder) + std::string(moduleName);
}

std::optional<Engine::Bytes> CSStarter::Load(std::string_view moduleName) {
    std::string path = ScriptPath(moduleName);
    std::error_code error;
    // The error_code overload makes a failed lookup return false instead of throwing, and a
    // directory is refused too.
    if (!std::filesystem::is_regular_file(path, error)) {
        path = ResourcePath(moduleName);
        if (!std::filesystem::is_regular_file(path, error)) {
            GameFrameWork::LogManager::instance().LogError("File not exists:" + path);
            return std::nullopt;
        }
    }
    std::ifstream file(path, std::ios::binary);
    return Engine::Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void CSStarter::OnCreate() {
    _luaEnv = std::make_unique<Engine::LuaVM>();
    Engine::Application::SetTargetFrameRate(-1);
    _luaEnv->AddLoader([](std::string_view name) { return Load(name); });
    // The folder reaches Lua as a value, never as code.
    const std::vector<Engine::Value> widen =
        _luaEnv->DoString("return function(dir) package.cpath = package.cpath .. ';' .. dir .. '/?.so' end", "chunk");
    // The pointer refers into widen, so that vector must outlive the call. With the folder
    // "/opt/dbg", the search path gains ";/opt/dbg/?.so" after its existing entries.
    if (Engine::ScriptReference* function = widen.empty() ? nullptr : widen.front().AsScript();
        function && function->IsFunction()) {
        const Engine::Value folder(debuggerFolder);
        function->Call(std::span<const Engine::Value>(&folder, 1));
    }
    _luaEnv->DoString("print('story starter: Lua is up')", "chunk");
    _luaEnv->DoString(std::string("require '") + std::string(controller) + "'", "chunk");
}

// The VM is not released here but with the component, so it still exists during this teardown.
void CSStarter::OnDestroy() { GameFrameWork::LevelManagerAddMode::instance().Destroy(); }

}  // namespace RPGGame::Common
