/*
 * Lets a test drive whole frames and read what happened as plain strings. Helpers place objects, a
 * listener writes contacts into the fixture's own log, and the test steps frames and counts
 * entries. Types are registered once per suite, before the registry is sealed, and the global
 * physics and layer state is reset after each test.
 */
#pragma once
// A real scene with the physics phase in the frame loop, and helpers that build bodies and colliders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/graphics_types.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "tests/engine/scene/scene_registry.h"

namespace Engine::Testing {

/// Writes every contact it hears into `log` as "label:hook:other".
class ContactLog final : public Behaviour, public ContactListener {
public:
    std::string label;
    // Borrowed, so it must outlive the component. When null, nothing is written, but the destroy
    // flags below still work.
    std::vector<std::string>* log = nullptr;
    /// Destroys this object (or, with `other`, the other side's) at once on the first enter it hears.
    bool destroySelf = false;
    bool destroyOther = false;

    void OnTriggerEnter(Collider& other) override { Note("trigger-enter", other); }
    void OnTriggerStay(Collider& other) override { Note("trigger-stay", other); }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter(Collision& collision) override { Note("collision-enter", *collision.collider()); }
    void OnCollisionStay(Collision& collision) override { Note("collision-stay", *collision.collider()); }
    void OnCollisionExit(Collision& collision) override { Note("collision-exit", *collision.collider()); }

private:
    void Note(const char* hook, Collider& other) {
        // Written before anything is destroyed, because the other collider's name may be gone
        // afterwards.
        if (log) log->push_back(label + ":" + hook + ":" + other.name());
        // Matches trigger-enter and collision-enter alike; stay and exit never destroy.
        if (std::string(hook).ends_with("enter")) {
            if (destroyOther) SceneObject::DestroyImmediate(other.object());
            // This object goes last: destroying it may end this listener, so no member may be read
            // after this line.
            if (destroySelf) SceneObject::DestroyImmediate(object());
        }
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) {
            RegisterScriptTypes(registry);
            RegisterGraphicsTypes(registry);
            RegisterPhysicsTypes(registry);
            // SetUp looks this type up to learn whether the registration took place.
            registry.Add<ContactLog>("Test.ContactLog", [](TypeBuilder<ContactLog>& type) { type.Base<Behaviour>(); });
        });
        Physics::InstallPhase();
    }
    void SetUp() override {
        if (!TypeOf<ContactLog>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
    }
    void TearDown() override {
        Player::Shutdown();
        Physics::Reset();
        LayerMask::Reset();
    }

    static SceneObject& Make(const std::string& name, const Vector3& position) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        // The local reference ends here, so the object relies on the scene to keep it alive;
        // callers must not use it after destroying it.
        return *object;
    }
    static BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size) {
        auto& box = *Make(name, position).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    static SphereCollider& Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
        auto& ball = *Make(name, position).AddComponent<SphereCollider>();
        ball.SetRadius(radius);
        return ball;
    }
    ContactLog& Listen(SceneObject& object, const std::string& label) {
        auto& listener = *object.AddComponent<ContactLog>();
        listener.label = label;
        // The log belongs to the fixture, which still exists while TearDown shuts the player down,
        // so listeners never outlive it.
        listener.log = &log;
        return listener;
    }
    /// Frames of one fixed step each.
    static void Frames(int count) {
        // One frame advances 0.02 seconds, so 50 frames make one second in the expected values of
        // the tests.
        for (int i = 0; i < count; ++i) Player::Step(0.02f);
    }
    // Compares whole entries, so the label, hook and name must all match exactly, as in
    // "ball:collision-enter:ground".
    int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }

    std::vector<std::string> log;
};

}  // namespace Engine::Testing
