#include <lua.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/support/bench.h"
#include "client/core/app/app_types.h"
#include "client/lua/host/lua_manager.h"
#include "engine/app/game_app.h"
#include "engine/reflect/registry.h"
#include "engine/script/lua_vm.h"

namespace {

using GameFrameWork::LuaManager;
using GameFrameWork::LuaScriptSource;

constexpr int moduleCount = 2000;
constexpr unsigned char scriptKey[] = "bench-key-of-22-bytes!";

void Scramble(Engine::Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= scriptKey[i % 22];
}

/// A small module of the kind the game has by the thousand: a table, a few functions, some constants.
std::string ModuleSource(int i) {
    return fmt::format(R"(local M = {{ id = {0}, name = "Module{0}", values = {{ 1, 2, 3, {0} }} }}
function M.new() return setmetatable({{}}, {{ __index = M }}) end
function M:Add(x) return self.id + x end
function M:Describe() return self.name .. ":" .. tostring(#self.values) end
return M
)",
                       i);
}

constexpr const char* entrySource = R"(
for i = 1, 2000 do require("Logic.Modules.Module" .. i) end
function main() return {} end
)";

}  // namespace

BENCH(lua_host) {
    Engine::Registry& registry = Engine::Registry::instance();
    Engine::RegisterEngineTypes(registry);
    GameFrameWork::RegisterClientTypes(registry);
    registry.Seal();

    // The host's side: scrambled bytes in memory, as the asset facade holds them once a bundle is open; the loader
    // copies and descrambles each one, and every run opens the host's VM (binding, stack-dump handler) afresh.
    std::map<std::string, Engine::Bytes, std::less<>> scrambled;
    // Lua's side: the same modules as plain files in a temp folder, found through package.path by a bare VM.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("lua_host_bench_{}", getpid());
    std::filesystem::create_directories(folder / "Logic" / "Modules");
    for (int i = 1; i <= moduleCount; ++i) {
        const std::string source = ModuleSource(i);
        Engine::Bytes bytes(source.begin(), source.end());
        Scramble(bytes);
        scrambled.emplace(fmt::format("Logic.Modules.Module{}", i), std::move(bytes));
        std::ofstream(folder / "Logic" / "Modules" / fmt::format("Module{}.lua", i)) << source;
    }
    std::ofstream(folder / "GameLuaMain.lua") << entrySource;
    const std::string entryBytes = entrySource;

    LuaScriptSource::current().loadLuaByteSync = [&](std::string_view path,
                                                     bool& isBaseData) -> std::optional<Engine::Bytes> {
        isBaseData = false;
        if (path == "GameLuaMain") return Engine::Bytes(entryBytes.begin(), entryBytes.end());
        const auto found = scrambled.find(path);
        if (found == scrambled.end()) return std::nullopt;
        Engine::Bytes bytes = found->second;
        Scramble(bytes);
        return bytes;
    };

    const std::string packagePath = (folder / "?.lua").string();
    Bench::Ratio(
        "InitLua requiring 2000 modules from the loader / a bare VM's require of the plain files",
        [] {
            LuaManager::InitLua([] { LuaManager::mainTable = LuaManager::RunMain(); }, "GameLuaMain");
            LuaManager::DestoryLua();
        },
        [&] {
            lua_State* L = luaL_newstate();
            luaL_openlibs(L);
            lua_getglobal(L, "package");
            lua_pushstring(L, packagePath.c_str());
            lua_setfield(L, -2, "path");
            lua_pop(L, 1);
            if (luaL_dostring(L, "require('GameLuaMain') return main()") != LUA_OK) {
                throw Engine::Error("{}", lua_tostring(L, -1));
            }
            lua_close(L);
        },
        2);
    LuaScriptSource::current() = {};
    std::filesystem::remove_all(folder);
}
