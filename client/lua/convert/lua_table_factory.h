#pragma once

#include <functional>

#include "engine/base/value.h"

namespace GameFrameWork {

/// How the conversions make the scripts' tables: a plain table, and the scripts' array object around a content table
/// (keys 1 to n), which the maker hands to the object's "SetContent". Either gives none while no VM or main table
/// is there.
struct LuaTableFactory {
    std::function<Engine::Ref<Engine::ScriptReference>()> createTable;
    std::function<Engine::Value(const Engine::Ref<Engine::ScriptReference>& content)> createArray;

    /// The factory the conversions use; empty until the Lua host sets it.
    static LuaTableFactory& current();
};

}  // namespace GameFrameWork
