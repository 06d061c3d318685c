// The combined script file: its index of chunk names and lengths, checked against the file before anything runs.
// No VM is open, so a file that passes the checks ends at "no Lua VM" instead of running its chunks, which would only
// fuzz Lua itself.
#include "client/lua/host/lua_manager.h"
#include "engine/base/error.h"
#include "tests/fuzz/fuzz_target.h"

using namespace GameFrameWork;

FUZZ_TARGET(scripts) {
    LuaScriptSource& source = LuaScriptSource::current();
    source.loadTextFileByteSync = [input](std::string_view) -> std::optional<Engine::Bytes> {
        return Engine::Bytes(input.begin(), input.end());
    };
    try {
        LuaManager::ReadCombineLua("Lua/Combined.bytes");
    } catch (const std::exception&) {
    }
    source = {};
}
