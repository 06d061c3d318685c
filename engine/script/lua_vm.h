#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/value.h"
#include "engine/script/lua_reference.h"

struct lua_State;
using lua_CFunction = int (*)(lua_State*);

namespace Engine {

class Registry;

/// A Lua 5.3 VM with the standard libraries, the built-in modules ("cjson", "socket", "socket.core" and whatever
/// `AddBuiltinModule` adds) and every registered type at its dotted name (`Engine.Vector3`, `Client.LuaManager`).
/// Several VMs may be open at once; each belongs to one thread.
///
///     LuaVM vm;
///     std::vector<Value> results = vm.DoString("return Engine.Vector3(1, 2, 3)");
///
/// Closing from inside a Lua call (a bound C++ function the script called) waits until the outermost call returns.
class LuaVM {
public:
    /// Finds a module's chunk by name ("Logic.Main"): its bytes, or none to let the next searcher try. It may throw
    /// to fail the `require`.
    using Loader = std::function<std::optional<Bytes>(std::string_view moduleName)>;

    /// Opens a VM bound to the registry, which must be sealed.
    LuaVM();
    ~LuaVM();
    LuaVM(const LuaVM&) = delete;
    LuaVM& operator=(const LuaVM&) = delete;

    /// Closes the VM (later when a call is running); references become inert. Calling it again does nothing.
    void Close();
    bool closed() const;
    /// The main thread, for modules that speak the Lua C API; null once closed.
    lua_State* state() const;

    /// Runs a chunk: the first `length` bytes of `chunk` (all of them for 0), named `chunkName`, with `environment`
    /// as its globals when given. Gives every result. A load or run error throws an `Error` whose message is the
    /// message handler's text.
    std::vector<Value> Run(ByteView chunk, std::string_view chunkName, const LuaTable* environment = nullptr,
                           std::size_t length = 0);
    /// Runs Lua source text (as UTF-8 bytes, whole).
    std::vector<Value> DoString(std::string_view source, std::string_view chunkName = "chunk",
                                const LuaTable* environment = nullptr);

    Ref<LuaTable> globals() const;
    Ref<LuaTable> NewTable() const;
    /// A new table whose metatable is a second new table with `__index` = `base`: reads fall back to `base`, writes
    /// stay in the new table.
    Ref<LuaTable> NewTableWithSetMeta(const LuaTable& base) const;
    /// Calls `cls.new()` (looked up with metamethods, called with no arguments) and gives its first result.
    Ref<LuaTable> NewClassTable(const LuaTable& cls) const;

    /// The function that turns an error into the text the caller sees, for every protected call; none restores the
    /// default (`debug.traceback`).
    void SetMessageHandler(Ref<LuaFunction> handler);
    /// Runs `source`, which must return the handler function, and installs it.
    void SetMessageHandler(std::string_view source);

    /// Adds a searcher for `require`, tried after the built-in modules and before the file system.
    void AddLoader(Loader loader);
    /// Makes `require(name)` call `opener`, as a library's luaopen function.
    void AddBuiltinModule(std::string_view name, lua_CFunction opener);

private:
    Ref<Detail::VMState> _vm;
};

/// Registers Engine.LuaTable and Engine.LuaFunction, for members that take them. Call before sealing.
void RegisterScriptTypes(Registry& registry);

}  // namespace Engine
