#pragma once
// Registers what scene tests need: the reflect types, the maths structs the transform uses, the scene types, and
// a test's own classes.

#include <gtest/gtest.h>

#include "engine/math/matrix4x4.h"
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
    // The maths module describes these itself once it registers; until then, the members the tests touch.
    if (!TypeOf<Vector3>()) {
        registry.Add<Vector3>("Engine.Vector3", [](TypeBuilder<Vector3>& type) {
            type.Constructor<float, float, float>()
                .Field("x", &Vector3::x)
                .Field("y", &Vector3::y)
                .Field("z", &Vector3::z);
        });
        registry.Add<Quaternion>("Engine.Quaternion", [](TypeBuilder<Quaternion>& type) {
            type.Field("x", &Quaternion::x)
                .Field("y", &Quaternion::y)
                .Field("z", &Quaternion::z)
                .Field("w", &Quaternion::w);
        });
        registry.Add<Matrix4x4>("Engine.Matrix4x4", [](TypeBuilder<Matrix4x4>&) {});
    }
    RegisterSceneTypes(registry);
    extra(registry);
    registry.Seal();
}

}  // namespace Engine::Testing
