#pragma once

// What one VM shares with its references and its binding. Internal to the script module.

#include <lua.hpp>

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/script/lua_vm.h"

namespace Engine {
class Type;
}

namespace Engine::Detail {

struct VMState final : RefCounted {
    lua_State* L = nullptr;  // Null once closed.
    int depth = 0;           // Protected calls from C++ in progress.
    bool closePending = false;
    bool closing = false;
    int handlerRef = LUA_NOREF;
    int objectsRef = LUA_NOREF;             // Weak table: light userdata of an object -> its userdata.
    int newClassRef = LUA_NOREF;            // function(cls) return cls.new() end
    std::vector<int> metatables;            // By type index: the instance metatable's reference, or LUA_NOREF.
    std::vector<int> enumCaches;            // By type index: table of an enum's values by number.
    std::vector<const Type*> plainStructs;  // By type index: the type when its userdata is the bare struct.
    std::vector<LuaVM::Loader> loaders;

    static VMState& Of(lua_State* L) { return **static_cast<VMState**>(lua_getextraspace(L)); }
    bool open() const { return L && !closing; }
    void DoClose();
};

/// Calls the function below `nargs` arguments on top of `L` with the message handler; leaves the results on the
/// stack and gives their count. Throws an `Error` with the handler's text on failure. Closes a VM whose close was
/// deferred when the outermost call returns (after `collect` has read the results).
int ProtectedCall(VMState& vm, lua_State* L, int nargs);
std::vector<Value> CollectResults(lua_State* L, int base, int count);
void FinishCall(VMState& vm);

// The binding over the registry.
void OpenBinding(lua_State* L);
/// Pushes a value the way a bound call returns it.
void PushValue(lua_State* L, const Value& value);
/// As `PushValue`, but a 64-bit integer stays a Lua integer: for table keys.
void PushKey(lua_State* L, const Value& key);
/// Reads the value at `index` the way a bound call takes an argument. Throws for values C++ cannot hold.
Value ReadValue(lua_State* L, int index);

}  // namespace Engine::Detail
