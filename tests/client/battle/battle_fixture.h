/*
 * Gives battle tests a base class that registers the client types, builds entities and child
 * objects in the scene, and unloads the scene after each test. The helpers return plain
 * references, which hold only until that unloading.
 */
#pragma once
// What the battle tests share: entities on plain scene objects, and a check for finite poses.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/battle/entity/battle_entity.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace JovScripts::Logic::Battle::Testing {

class BattleTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override {
        // This switch is static and would carry over into the next test.
        BattleEntity::IsUseFixedUpdate = false;
        Engine::SceneManager::UnloadAll();
    }

    /// A shown entity on a new root object at `position`.
    static BattleEntity& Entity(const std::string& name, const Engine::Vector3& position = {}, int id = 1) {
        // The local Ref ends with this function; the scene keeps the root object, and with it the
        // entity, alive. The position is set before the component is added, so the entity starts
        // out in place.
        Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create(name);
        object->transform().SetPosition(position);
        BattleEntity& entity = *object->AddComponent<BattleEntity>();
        entity.Show(id, 0);
        return entity;
    }

    static Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name,
                                      const Engine::Vector3& local = {}) {
        Engine::Ref<Engine::SceneObject> child = Engine::SceneObject::Create(name);
        // With false the child keeps its local values instead of its world place, and `local` is
        // then applied relative to the parent.
        child->transform().SetParent(&parent.transform(), false);
        child->transform().SetLocalPosition(local);
        return *child;
    }

    static bool Finite(const Engine::Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
};

// Compares per axis so that a failure names the axis. A NaN fails as well.
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace JovScripts::Logic::Battle::Testing
