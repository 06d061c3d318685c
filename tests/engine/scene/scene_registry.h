#pragma once
// Registers what scene tests need: the reflect, maths and scene types, and a test's own classes.

#include <gtest/gtest.h>

#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_types.h"

namespace Engine::Testing {

/// Call from `SetUpTestSuite`. Each test runs in a process of its own, where nobody has sealed the registry yet;
/// when the whole program runs in one process, suites that need their own types after another sealed it skip.
template <class Extra>
void RegisterSceneTestTypes(Extra&& extra) {
    Registry& registry = Registry::instance();
    if (registry.sealed()) GTEST_SKIP() << "the registry was sealed by another suite in this process";
    RegisterReflectTypes(registry);
    RegisterMathTypes(registry);
    RegisterSceneTypes(registry);
    extra(registry);
    registry.Seal();
}

}  // namespace Engine::Testing
