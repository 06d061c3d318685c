#include <lua.hpp>

#include <map>
#include <string>

#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/lua/host/lua_manager.h"
#include "engine/base/error.h"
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

using Modules = std::map<std::string, Engine::Bytes, std::less<>>;

// A package searcher over scrambled modules in memory: a copy descrambled and compiled, as the host's loader does.
int SearchMemory(lua_State* L) {
    const auto& modules = *static_cast<const Modules*>(lua_touserdata(L, lua_upvalueindex(1)));
    const auto found = modules.find(std::string_view(luaL_checkstring(L, 1)));
    if (found == modules.end()) {
        lua_pushstring(L, "\n\tno module in memory");
        return 1;
    }
    Engine::Bytes bytes = found->second;
    Scramble(bytes);
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(bytes.data()), bytes.size(), found->first.c_str()) != LUA_OK)
        return lua_error(L);
    return 1;
}

}  // namespace

BENCH(lua_host) {
    Bench::RegisterGameTypes();

    // Scrambled bytes in memory, as the asset facade holds them once a bundle is open. The host's loader copies and
    // descrambles each one, and every run opens the host's VM (binding, stack-dump handler) afresh; the floor is a
    // bare VM whose require finds the same bytes through a searcher of its own, descrambling a copy in the same way.
    Modules scrambled;
    for (int i = 1; i <= moduleCount; ++i) {
        const std::string source = ModuleSource(i);
        Engine::Bytes bytes(source.begin(), source.end());
        Scramble(bytes);
        scrambled.emplace(fmt::format("Logic.Modules.Module{}", i), std::move(bytes));
    }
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

    Bench::Ratio(
        "InitLua requiring 2000 modules from the loader / a bare VM requiring them from memory",
        [] {
            LuaManager::InitLua([] { LuaManager::mainTable = LuaManager::RunMain(); }, "GameLuaMain");
            LuaManager::DestoryLua();
        },
        [&] {
            lua_State* L = luaL_newstate();
            luaL_openlibs(L);
            // The in-memory searcher replaces the file searchers, so nothing asks the file system.
            lua_getglobal(L, "package");
            lua_getfield(L, -1, "searchers");
            lua_pushlightuserdata(L, &scrambled);
            lua_pushcclosure(L, SearchMemory, 1);
            lua_rawseti(L, -2, 2);
            for (int i = 3; i <= 4; ++i) {
                lua_pushnil(L);
                lua_rawseti(L, -2, i);
            }
            lua_pop(L, 2);
            if (luaL_loadbuffer(L, entryBytes.data(), entryBytes.size(), "GameLuaMain") != LUA_OK ||
                lua_pcall(L, 0, 0, 0) != LUA_OK || luaL_dostring(L, "return main()") != LUA_OK) {
                throw Engine::Error("{}", lua_tostring(L, -1));
            }
            lua_close(L);
        },
        2);
    LuaScriptSource::current() = {};
}
