/*
 * Carries calls and values between components and their Lua tables. Find yields a function or
 * null, and Call accepts null, so callers can chain them without checking whether a hook exists.
 * Register and Unregister instead go through functions cached in LuaManager, which take the
 * instance as an argument.
 */
#include "client/lua/components/lua_hooks.h"

#include "client/lua/host/lua_lookup.h"
#include "client/lua/host/lua_manager.h"

namespace GameFrameWork::LuaHooks {

using Engine::Value;

namespace {

Value Of(const TableRef& table) { return Value(Engine::Ref<Engine::ScriptReference>(table)); }

}  // namespace

FunctionRef Find(const TableRef& instance, std::string_view name) {
    if (!instance) return nullptr;
    const Value found = Detail::LookUp(*instance, name);
    // The kind check is what makes the static_cast below valid; any other value, nil included,
    // counts as no hook.
    if (found.kind() != Engine::ValueKind::LuaFunction) return nullptr;
    return FunctionRef(static_cast<Engine::LuaFunction*>(found.AsScript()));
}

std::vector<Value> Call(const FunctionRef& function, const TableRef& instance, std::initializer_list<Value> args) {
    if (!function || !instance) return {};
    std::vector<Value> all;
    all.reserve(args.size() + 1);
    // The instance takes the first slot, as Lua's colon call does with self: two extra arguments
    // make a list of three.
    all.push_back(Of(instance));
    all.insert(all.end(), args.begin(), args.end());
    // Hold both while Lua runs: the call may release the component that owns them.
    const FunctionRef hold = function;
    const TableRef self = instance;
    return hold->Call(all);
}

std::vector<Value> CallByName(const TableRef& instance, std::string_view name, std::initializer_list<Value> args) {
    // Looked up on each call, so a function replaced in the table takes effect at once, unlike a
    // cached hook.
    return Call(Find(instance, name), instance, args);
}

void Set(const TableRef& instance, std::string_view key, const Value& value) {
    if (instance) instance->Set(Value(std::string(key)), value);
}

namespace {

struct Pair {
    FunctionRef* add;
    FunctionRef* remove;
};

Pair PairOf(Tick tick) {
    switch (tick) {
        case Tick::Update:
            // Addresses are returned, not references, so the caller reads whatever function
            // LuaManager holds at that moment.
            return {&LuaManager::addLuaUpdate, &LuaManager::removeLuaUpdate};
        case Tick::LateUpdate:
            return {&LuaManager::addLuaLateUpdate, &LuaManager::removeLuaLateUpdate};
        case Tick::FixedUpdate:
            return {&LuaManager::addLuaFixedUpdate, &LuaManager::removeLuaFixedUpdate};
    }
    return {nullptr, nullptr};
}

}  // namespace

void Register(Tick tick, const FunctionRef& function, const TableRef& instance) {
    const FunctionRef add = *PairOf(tick).add;
    if (!add || !function || !instance) return;
    const Value args[] = {Value(Engine::Ref<Engine::ScriptReference>(function)), Of(instance)};
    add->Call(args);
}

void Unregister(Tick tick, const TableRef& instance) {
    // Copying the reference keeps the function alive even if the call clears the LuaManager slot.
    // Removal passes the instance alone, not the function.
    const FunctionRef remove = *PairOf(tick).remove;
    if (!remove || !instance) return;
    const Value args[] = {Of(instance)};
    remove->Call(args);
}

}  // namespace GameFrameWork::LuaHooks
