#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork::LuaHooks {

using TableRef = Engine::Ref<Engine::LuaTable>;
using FunctionRef = Engine::Ref<Engine::LuaFunction>;

/// The key under which every Lua-driven component writes its scene object into its instance.
inline constexpr std::string_view objectKey = "gameObject";

/// `instance[name]` as Lua reads it (metatables included) when that is a function; null otherwise or when the
/// instance is null or its VM is closed.
FunctionRef Find(const TableRef& instance, std::string_view name);

/// Calls `function` with `instance` first, then `args`: a method-style call. Nothing for a null or dead function or
/// instance. A Lua error comes back as an `Engine::Error`.
std::vector<Engine::Value> Call(const FunctionRef& function, const TableRef& instance,
                                std::initializer_list<Engine::Value> args = {});

/// Finds `name` on the instance at this call and calls it as `Call` does.
std::vector<Engine::Value> CallByName(const TableRef& instance, std::string_view name,
                                      std::initializer_list<Engine::Value> args = {});

/// Sets `instance[key]` without metamethods; nothing for a null or dead instance.
void Set(const TableRef& instance, std::string_view key, const Engine::Value& value);

/// The main table's per-frame registrations ("AddUpdateFun" and the late and fixed pairs), skipped while the
/// registration function is not cached.
enum class Tick { Update, LateUpdate, FixedUpdate };
void Register(Tick tick, const FunctionRef& function, const TableRef& instance);
void Unregister(Tick tick, const TableRef& instance);

}  // namespace GameFrameWork::LuaHooks
