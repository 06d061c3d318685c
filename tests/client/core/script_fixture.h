#pragma once

#include <gtest/gtest.h>

#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace Testing {

/// Fills and seals the registry once per process, with every type the client has: the registry cannot change once
/// sealed, so any test of this program may be the first to fill it.
inline void CoreScriptRegistry() { RegisterClientTypesForTests(); }

/// A VM that sees the core's classes.
class CoreScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoreScriptRegistry(); }
    void SetUp() override { vm = std::make_unique<Engine::LuaVM>(); }
    void TearDown() override { vm.reset(); }

    /// Runs Lua source and gives its first result.
    Engine::Value Run(std::string_view source) {
        std::vector<Engine::Value> results = vm->DoString(source);
        return results.empty() ? Engine::Value() : results.front();
    }
    std::string Text(std::string_view source) { return Run(source).AsText(); }

    std::unique_ptr<Engine::LuaVM> vm;
};

}  // namespace Testing
