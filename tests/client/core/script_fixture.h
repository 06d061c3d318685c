#pragma once

#include <gtest/gtest.h>

#include "client/core/bindings.h"
#include "client/util/time/bindings.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_types.h"
#include "engine/script/lua_vm.h"

namespace Testing {

/// Fills and seals the registry with the core's classes, once per process.
inline void CoreScriptRegistry() {
    Engine::Registry& registry = Engine::Registry::instance();
    if (registry.sealed()) return;
    Engine::RegisterReflectTypes(registry);
    Engine::RegisterMathTypes(registry);
    Engine::RegisterSceneTypes(registry);
    Engine::RegisterScriptTypes(registry);
    RegisterCoreTypes(registry);
    RegisterTimeUtilTypes(registry);
    registry.Seal();
}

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
