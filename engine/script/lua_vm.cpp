/*
 * Runs Lua code for C++ callers and turns its results into `Value`s. `Run`, `Call` and
 * `NewClassTable` push a function and its arguments, go through `ProtectedCall`, then let
 * `TakeResults` read and pop what came back. The VM and its table and function references share
 * one `VMState`, whose `depth` and `closePending` put off a close until no call from C++ is in
 * progress. The registry must be sealed before a VM is made, and code that touches the stack after
 * running a script has to allow for the VM having closed meanwhile.
 */
#include "engine/script/lua_vm.h"

#include "engine/base/error.h"
#include "engine/protobuf/protobuf_module.h"
#include "engine/reflect/registry.h"
#include "engine/script/vm_state.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_socket_core(lua_State* L);
}

namespace Engine {

namespace Detail {

// Must be NUL-terminated Lua source text: `LoadSocketModule` measures it with `strlen` and refuses
// binary chunks.
extern const char* const socketModuleSource;

void VMState::DoClose() {
    if (!L) return;
    // Finalizers run inside `lua_close` while `L` is still set. The flag makes `open()` false for
    // them, so a `LuaReference` destroyed there does not touch the registry.
    closing = true;
    lua_State* state = L;
    lua_close(state);
    L = nullptr;
    closing = false;
    loaders.clear();
}

namespace {

// `lua_tostring` gives null for anything but a string or number, so an error object that is a
// table becomes "(error object is a table value)".
std::string ErrorText(lua_State* L, int index) {
    if (const char* text = lua_tostring(L, index)) return text;
    return fmt::format("(error object is a {} value)", luaL_typename(L, index));
}

}  // namespace

// The handler has to sit below the function. With 2 arguments and a top of 5, the function is at
// 3; the handler takes 3 and the function moves to 4. If 2 results come back, removing the handler
// leaves them at 3 and 4, and the count is 4 - 3 + 1 = 2.
int ProtectedCall(VMState& vm, lua_State* L, int nargs) {
    const int function = lua_gettop(L) - nargs;
    lua_rawgeti(L, LUA_REGISTRYINDEX, vm.handlerRef);
    lua_insert(L, function);
    ++vm.depth;
    const int status = lua_pcall(L, nargs, LUA_MULTRET, function);
    --vm.depth;
    lua_remove(L, function);
    if (status != LUA_OK) {
        // Copied before the pop and before `FinishCall`, since closing the VM frees the Lua
        // string.
        std::string message = ErrorText(L, -1);
        lua_pop(L, 1);
        FinishCall(vm);
        throw Error::WithTrace(message, message);
    }
    return lua_gettop(L) - function + 1;
}

std::vector<Value> CollectResults(lua_State* L, int base, int count) {
    std::vector<Value> results;
    results.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) results.push_back(ReadValue(L, base + i));
    return results;
}

// Nested calls find `depth` above 0 and leave the close to the outermost one. On success this must
// run after the results are read, because it may free the stack they are on.
void FinishCall(VMState& vm) {
    if (vm.depth == 0 && vm.closePending) {
        vm.closePending = false;
        vm.DoClose();
    }
}

namespace {

/// Runs `count` results through `CollectResults` and pops them, closing a deferred VM afterwards.
std::vector<Value> TakeResults(VMState& vm, lua_State* L, int count) {
    // With no results `base` is one past the top, so nothing is read and `lua_settop` changes
    // nothing.
    const int base = lua_gettop(L) - count + 1;
    std::vector<Value> results;
    try {
        results = CollectResults(L, base, count);
    } catch (...) {
        lua_settop(L, base - 1);
        FinishCall(vm);
        throw;
    }
    lua_settop(L, base - 1);
    FinishCall(vm);
    return results;
}

// One closure of this exists for each loader, with the loader's index as its upvalue. Returning a
// single string tells `require` to add it to its failure message and try the next searcher;
// returning a function and a name makes `require` run that function.
int Searcher(lua_State* L) {
    VMState& vm = VMState::Of(L);
    const auto index = static_cast<std::size_t>(lua_tointeger(L, lua_upvalueindex(1)));
    std::size_t length = 0;
    const char* name = luaL_checklstring(L, 1, &length);
    std::string failure;
    {
        std::optional<Bytes> chunk;
        try {
            if (index < vm.loaders.size()) chunk = vm.loaders[index](std::string_view(name, length));
        } catch (const std::exception& error) {
            // The exception is kept as text and raised as a Lua error after the handler has ended,
            // so that it does not unwind through Lua's C frames.
            failure = error.what();
        }
        if (failure.empty()) {
            if (!chunk) {
                lua_pushfstring(L, "\n\tno chunk from the game's loader for '%s'", name);
                return 1;
            }
            // The name has no "@" or "=" prefix, so Lua shows positions in a module Logic.Main as
            // [string "Logic.Main"]:3. Both text and precompiled chunks load.
            if (luaL_loadbufferx(L, reinterpret_cast<const char*>(chunk->data()), chunk->size(), name, "bt") !=
                LUA_OK) {
                return lua_error(L);
            }
            lua_pushstring(L, name);
            return 2;
        }
    }
    lua_pushlstring(L, failure.data(), failure.size());
    return lua_error(L);
}

int LoadSocketModule(lua_State* L) {
    if (luaL_loadbufferx(L, socketModuleSource, std::strlen(socketModuleSource), "=socket", "t") != LUA_OK) {
        return lua_error(L);
    }
    // Hands the module name that `require` passed on to the chunk; the chunk's single result
    // becomes the module.
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

}  // namespace
}  // namespace Detail

using Detail::VMState;

// ---- LuaReference

LuaReference::LuaReference(Ref<Detail::VMState> vm, int ref, const void* identity, bool function)
    : _vm(std::move(vm)), _ref(ref), _identity(identity), _function(function) {}

// A closed VM has already freed its registry. `_vm` keeps the `VMState` itself alive, so the check
// is valid however late the reference dies.
LuaReference::~LuaReference() {
    if (_vm->open()) luaL_unref(_vm->L, LUA_REGISTRYINDEX, _ref);
}

bool LuaReference::alive() const { return _vm->open(); }

// Two references to one table have different registry slots, so the object's address is compared
// instead. While the VM is open the slot keeps the object from being collected, so its address
// cannot be reused.
bool LuaReference::Equals(const ScriptReference& other) const {
    const auto* lua = dynamic_cast<const LuaReference*>(&other);
    return lua && lua->_vm == _vm && lua->_identity == _identity;
}

std::size_t LuaReference::Hash() const { return std::hash<const void*>()(_identity); }

// Callers treat null as an inert reference: `Get` gives an empty `Value`, `Set` does nothing,
// `Length` is 0 and `Call` has no results.
lua_State* LuaReference::Live() const { return live() ? _vm->L : nullptr; }

// Pushes exactly one value, or throws with the stack unchanged, which callers rely on when they
// clean up. `L` may be a coroutine, because Lua copies the main thread's extra space into new
// threads.
void LuaReference::Push(lua_State* L) const {
    if (!Live()) {
        lua_pushnil(L);
        return;
    }
    if (&VMState::Of(L) != _vm.get()) throw Error("the Lua value belongs to another VM");
    lua_rawgeti(L, LUA_REGISTRYINDEX, _ref);
}

// Leaves the caller's stack as it was: `luaL_ref` pops the copy, not the original.
Ref<LuaReference> LuaReference::Make(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type != LUA_TTABLE && type != LUA_TFUNCTION) throw Error("a table or function expected");
    const void* identity = lua_topointer(L, index);
    lua_pushvalue(L, index);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    Ref<Detail::VMState> vm(&VMState::Of(L));
    if (type == LUA_TFUNCTION) return Ref<LuaReference>(new LuaFunction(std::move(vm), ref, identity, true));
    return Ref<LuaReference>(new LuaTable(std::move(vm), ref, identity, false));
}

Value LuaReference::Get(const Value& key) const {
    lua_State* L = Live();
    if (!L) return Value();
    if (_function) throw Error("cannot index a Lua function");
    const int top = lua_gettop(L);
    Push(L);
    try {
        Detail::PushKey(L, key);
        // Raw access skips metamethods, so on a table from `NewTableWithSetMeta` this does not see
        // the values that scripts read through `__index`.
        lua_rawget(L, -2);
        Value result = Detail::ReadValue(L, -1);
        lua_settop(L, top);
        return result;
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
}

void LuaReference::Set(const Value& key, const Value& value) {
    lua_State* L = Live();
    if (!L) return;
    if (_function) throw Error("cannot index a Lua function");
    // `lua_rawset` raises a Lua error for a nil key, and this method makes no protected call of
    // its own to catch it.
    if (key.IsNone()) throw Error("a table key cannot be nil");
    const int top = lua_gettop(L);
    Push(L);
    try {
        Detail::PushKey(L, key);
        Detail::PushValue(L, value);
        lua_rawset(L, -3);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
}

// Ignores `__len`, and gives 0 for a function.
std::int64_t LuaReference::Length() const {
    lua_State* L = Live();
    if (!L) return 0;
    Push(L);
    const auto length = static_cast<std::int64_t>(lua_rawlen(L, -1));
    lua_pop(L, 1);
    return length;
}

// The table stays at `top + 1` and the current key above it, where `lua_next` needs it. `visit`
// may change or clear existing fields, but Lua does not allow adding new ones during a walk.
void LuaReference::ForEach(const std::function<void(const Value& key, const Value& value)>& visit) const {
    lua_State* L = Live();
    if (!L) return;
    if (_function) throw Error("cannot walk a Lua function");
    const int top = lua_gettop(L);
    Push(L);
    lua_pushnil(L);
    try {
        while (lua_next(L, top + 1) != 0) {
            const Value key = Detail::ReadValue(L, -2);
            const Value value = Detail::ReadValue(L, -1);
            lua_pop(L, 1);
            visit(key, value);
            // `visit` may have closed the VM, and then there is no stack left to restore.
            if (!_vm->open()) return;
        }
    } catch (...) {
        if (_vm->open()) lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
}

// Also accepts a table, which Lua calls through its `__call` metamethod; without one the call
// fails with an `Error`.
std::vector<Value> LuaReference::Call(std::span<const Value> args) const {
    lua_State* L = Live();
    if (!L) return {};
    Ref<VMState> hold = _vm;  // The call may close the VM and drop the last other reference to its state.
    // Leaves room for the arguments, the function and the handler that `ProtectedCall` inserts.
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 4)) throw Error("the Lua stack is full");
    const int top = lua_gettop(L);
    Push(L);
    try {
        for (const Value& arg : args) Detail::PushValue(L, arg);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    const int count = Detail::ProtectedCall(*hold, L, static_cast<int>(args.size()));
    return Detail::TakeResults(*hold, L, count);
}

// ---- LuaVM

LuaVM::LuaVM() : _vm(new VMState) {
    // Checked before the state is created, because the destructor does not run when a constructor
    // throws.
    if (!Registry::instance().sealed()) throw Error("seal the type registry before opening a Lua VM");
    lua_State* L = luaL_newstate();
    if (!L) throw Error("cannot create a Lua state");
    // `Open`, which `AddBuiltinModule` uses below, needs `L`, and `VMState::Of` needs the extra
    // space filled before any bound function or coroutine runs.
    _vm->L = L;
    *static_cast<VMState**>(lua_getextraspace(L)) = _vm.get();
    luaL_openlibs(L);

    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    _vm->handlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);

    // The chunk is run once to get its inner function. Because `cls.new` is looked up in Lua code,
    // an error from the lookup is caught by `ProtectedCall` just like one from `new` itself.
    luaL_loadstring(L, "return function(cls) return cls.new() end");
    lua_call(L, 0, 1);
    _vm->newClassRef = luaL_ref(L, LUA_REGISTRYINDEX);

    AddBuiltinModule("cjson", &luaopen_cjson);
    AddBuiltinModule("socket.core", &luaopen_socket_core);
    AddBuiltinModule("socket", &Detail::LoadSocketModule);
    AddBuiltinModule("pb", &OpenProtobufModule);
    Detail::OpenBinding(L);
}

// During a running call this only marks the VM for closing. The call's own `hold` keeps the
// `VMState` alive until `FinishCall` closes it.
LuaVM::~LuaVM() { Close(); }

void LuaVM::Close() {
    if (!_vm->L) return;
    // `lua_close` would free the stack that the running `lua_pcall` still uses.
    if (_vm->depth > 0) {
        _vm->closePending = true;
        return;
    }
    _vm->DoClose();
}

// True as soon as a close is pending, when `Open` already refuses new work, although `state()`
// still gives the pointer until the close happens.
bool LuaVM::closed() const { return !_vm->L || _vm->closePending; }

lua_State* LuaVM::state() const { return _vm->open() ? _vm->L : nullptr; }

namespace {

lua_State* Open(const Ref<VMState>& vm) {
    if (!vm->open() || vm->closePending) throw Error("the Lua VM is closed");
    return vm->L;
}

}  // namespace

std::vector<Value> LuaVM::Run(ByteView chunk, std::string_view chunkName, const LuaTable* environment,
                              std::size_t length) {
    lua_State* L = Open(_vm);
    Ref<VMState> hold = _vm;
    // For a 100-byte chunk, a length of 0 loads all 100 bytes, 40 loads the first 40, and 120
    // throws.
    if (length == 0) length = chunk.size();
    if (length > chunk.size()) throw Error("the chunk {} is shorter than {} bytes", chunkName, length);
    const std::string name(chunkName);
    const int top = lua_gettop(L);
    // Loading does not go through the message handler, so a syntax error carries Lua's own message
    // without a traceback.
    if (luaL_loadbufferx(L, reinterpret_cast<const char*>(chunk.data()), length, name.c_str(), "bt") != LUA_OK) {
        std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load the chunk";
        lua_settop(L, top);
        throw Error::WithTrace(message, message);
    }
    if (environment) {
        try {
            environment->Push(L);
        } catch (...) {
            lua_settop(L, top);
            throw;
        }
        // The first upvalue of a loaded main chunk is `_ENV`. `lua_setupvalue` pops the table only
        // when that upvalue exists, so a binary chunk without upvalues needs the explicit pop.
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    const int count = Detail::ProtectedCall(*hold, L, 0);
    return Detail::TakeResults(*hold, L, count);
}

std::vector<Value> LuaVM::DoString(std::string_view source, std::string_view chunkName, const LuaTable* environment) {
    return Run(AsBytes(source), chunkName, environment, 0);
}

namespace {

// The value on top must be a table: `Make` would build a `LuaFunction` for a function, and the
// cast would be wrong.
Ref<LuaTable> TakeTable(lua_State* L) {
    Ref<LuaReference> made = LuaReference::Make(L, -1);
    lua_pop(L, 1);
    return Ref<LuaTable>(static_cast<LuaTable*>(made.get()));
}

}  // namespace

Ref<LuaTable> LuaVM::globals() const {
    lua_State* L = Open(_vm);
    lua_pushglobaltable(L);
    return TakeTable(L);
}

Ref<LuaTable> LuaVM::NewTable() const {
    lua_State* L = Open(_vm);
    lua_newtable(L);
    return TakeTable(L);
}

Ref<LuaTable> LuaVM::NewTableWithSetMeta(const LuaTable& base) const {
    lua_State* L = Open(_vm);
    lua_newtable(L);
    lua_newtable(L);
    try {
        base.Push(L);
    } catch (...) {
        lua_pop(L, 2);
        throw;
    }
    // Pops `base` into the second table, which `lua_setmetatable` then pops in turn, leaving the
    // new table on top for `TakeTable`.
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    return TakeTable(L);
}

Ref<LuaTable> LuaVM::NewClassTable(const LuaTable& cls) const {
    lua_State* L = Open(_vm);
    Ref<VMState> hold = _vm;
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, _vm->newClassRef);
    try {
        cls.Push(L);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    const int count = Detail::ProtectedCall(*hold, L, 1);
    std::vector<Value> results = Detail::TakeResults(*hold, L, count);
    if (results.empty() || results.front().kind() != ValueKind::LuaTable) {
        throw Error("the class's new() did not return a table");
    }
    return Ref<LuaTable>(static_cast<LuaTable*>(results.front().AsScript()));
}

// Replaces the value in the existing `handlerRef` slot, so the next `ProtectedCall` uses it. Calls
// already running keep the handler that is on their stack.
void LuaVM::SetMessageHandler(Ref<LuaFunction> handler) {
    lua_State* L = Open(_vm);
    if (handler) {
        handler->Push(L);
    } else {
        lua_getglobal(L, "debug");
        lua_getfield(L, -1, "traceback");
        lua_remove(L, -2);
    }
    lua_rawseti(L, LUA_REGISTRYINDEX, _vm->handlerRef);
}

// The source itself runs under the current handler, and results after the first are ignored.
void LuaVM::SetMessageHandler(std::string_view source) {
    const std::vector<Value> results = DoString(source, "chunk");
    if (results.empty() || results.front().kind() != ValueKind::LuaFunction) {
        throw Error("the message handler's chunk must return a function");
    }
    SetMessageHandler(Ref<LuaFunction>(static_cast<LuaFunction*>(results.front().AsScript())));
}

// Loaders are tried in the order they were added. With Lua's four searchers, the first loader
// gives position 2 and moves 2-4 to 3-5; the second gives position 3, behind the first. Loaders
// are not removed before the VM closes, so the stored indexes stay valid.
void LuaVM::AddLoader(Loader loader) {
    lua_State* L = Open(_vm);
    _vm->loaders.push_back(std::move(loader));
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "searchers");
    const auto count = static_cast<lua_Integer>(lua_rawlen(L, -1));
    // Shift the searchers after the preload one up, so that ours come before the file system.
    const lua_Integer position = 2 + static_cast<lua_Integer>(_vm->loaders.size()) - 1;
    // Runs from the top down so that no searcher is overwritten before it has been moved.
    for (lua_Integer i = count; i >= position; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushinteger(L, static_cast<lua_Integer>(_vm->loaders.size() - 1));
    lua_pushcclosure(L, &Detail::Searcher, 1);
    lua_rawseti(L, -2, position);
    lua_pop(L, 2);
}

// Only stores the opener in the table behind `package.preload`; it runs at the first `require`. A
// module that is already loaded keeps its cached value if its name is added again.
void LuaVM::AddBuiltinModule(std::string_view name, lua_CFunction opener) {
    lua_State* L = Open(_vm);
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_pushcfunction(L, opener);
    lua_setfield(L, -2, std::string(name).c_str());
    lua_pop(L, 1);
}

// The callbacks add nothing, so these types are registered without members.
void RegisterScriptTypes(Registry& registry) {
    registry.Add<LuaTable>("Engine.LuaTable", [](auto&) {});
    registry.Add<LuaFunction>("Engine.LuaFunction", [](auto&) {});
}

}  // namespace Engine
