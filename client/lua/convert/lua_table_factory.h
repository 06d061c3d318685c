#pragma once

#include <functional>

#include "engine/base/value.h"

namespace GameFrameWork {

/// How the conversions make the scripts' tables: a plain table, and the scripts' array object (which the
/// conversions fill through its "SetContent"). Either gives none while no VM or main table is there.
struct LuaTableFactory {
    std::function<Engine::Ref<Engine::ScriptReference>()> createTable;
    std::function<Engine::Ref<Engine::ScriptReference>()> createArray;

    /// The factory the conversions use; empty until the Lua host sets it.
    static LuaTableFactory& current();
};

}  // namespace GameFrameWork
