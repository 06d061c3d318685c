#pragma once
// Registers what scene tests need: the reflect types, the maths structs the transform uses, the scene types, and
// a test's own classes.

#include "engine/math/matrix4x4.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_types.h"

namespace Engine::Testing {

template <class Extra>
void RegisterSceneTestTypes(Extra&& extra) {
    Registry& registry = Registry::instance();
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
