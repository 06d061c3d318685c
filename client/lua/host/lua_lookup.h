#pragma once

#include <string_view>

#include "engine/base/value.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork::Detail {

/// `table[key]` as Lua reads it, metatables included, in the host's current VM; none without one.
Engine::Value LookUp(const Engine::LuaTable& table, std::string_view key);

}  // namespace GameFrameWork::Detail
