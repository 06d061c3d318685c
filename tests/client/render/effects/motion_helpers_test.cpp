// Shader-value motions through script callbacks, and the material-slot swap.

#include <gtest/gtest.h>

#include <cmath>

#include "client/render/effects/motion_helpers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Value;

// Drives shader-value motions without a real shader: one callback supplies the starting values and
// another receives the changes. Control() prepares three properties and runs the first frame, and
// Wait() then alternates a player step with a manual UpdateMotion. Steps of 0.25 are exact in
// binary, so motions end on the expected update.
class MotionHelperTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// Two floats ("_A" = 0, "_B" = 0) and a colour, read once before the first frame; writes are recorded.
    ShaderMotionControl& Control() {
        _object = SceneObject::Create("fx");
        auto* control = _object->AddComponent<ShaderMotionControl>();
        // The name and type lists are matched by position, and that position is the index the
        // motion calls take: 0 is "_A", 1 is "_B" and 2 is "_Tint".
        control->shaderMotionProtertys = {"_A", "_B", "_Tint"};
        control->shaderMotionProtertyTypes = {ShaderPropertyType::Float, ShaderPropertyType::Float,
                                              ShaderPropertyType::Color};
        control->onGetProtertyValue = [](ShaderPropertyType, int, std::string) { return Value(0.0f); };
        // Captures the fixture, so the control must not write after the fixture is gone; TearDown
        // unloads the scene before that. A value that is not a number is recorded as -1.
        control->onProtertyChange = [this](ShaderPropertyType, int, std::string name, Value value) {
            writes.emplace_back(name, value.IsNumber() ? value.AsFloat() : -1.0f);
        };
        // Both callbacks have to be set before this step, because the starting values are read
        // here.
        Engine::Player::Step(0.25f);
        return *control;
    }
    // Time advances first and the motions are updated second, so an update sees the new time. The
    // small margin prevents an extra step: a wait of 1 makes four steps, a wait of 0.5 makes two.
    static void Wait(ShaderMotionControl& control, float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.25f) {
            Engine::Player::Step(0.25f);
            control.UpdateMotion();
        }
    }

    Ref<SceneObject> _object;
    std::vector<std::pair<std::string, float>> writes;
};

TEST_F(MotionHelperTest, FloatMotionsMoveOverTheirTimeAndImmediateSetsCancelThem) {
    ShaderMotionControl& control = Control();
    // Index, target, duration and delay. Going from 0 to 1 in 2 seconds, the value is 0.5 after
    // the first second.
    control.StartMotion(0, Value(1.0f), 2, 0);
    Wait(control, 1);
    EXPECT_NEAR(control.CurrentValue(0).AsFloat(), 0.5f, 1e-4f);
    Wait(control, 1);
    EXPECT_NEAR(control.CurrentValue(0).AsFloat(), 1, 1e-4f);
    EXPECT_FALSE(control.HasMotion(0));

    control.StartMotion(1, Value(4.0f), 2, 0);
    Wait(control, 0.5f);
    control.StartMotion(1, Value(7.0f), 0, 0);  // At once: the running motion is dropped.
    EXPECT_EQ(control.CurrentValue(1).AsFloat(), 7);
    EXPECT_FALSE(control.HasMotion(1));
    // Had the dropped motion towards 4 survived, this further second would pull the value away
    // from 7.
    Wait(control, 1);
    EXPECT_EQ(control.CurrentValue(1).AsFloat(), 7);

    // No time but a delay: the target lands at the first update after the delay, and is a number.
    writes.clear();
    control.StartMotion(0, Value(3.0f), 0, 0.5f);
    // No time has passed since the start, so the 0.5 second delay still holds the write back.
    control.UpdateMotion();
    EXPECT_TRUE(writes.empty());
    Wait(control, 0.5f);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().second, 3);
    // With a duration of 0, progress worked out as elapsed time over duration could become 0/0,
    // which is NaN and would spread into the value.
    EXPECT_FALSE(std::isnan(control.CurrentValue(0).AsFloat()));
    EXPECT_FALSE(control.HasMotion(0));

    // Unknown indices are ignored; a timed colour motion stays without effect.
    writes.clear();
    control.StartMotion(9, Value(1.0f), 0, 0);
    control.StartMotion(2, Value(1.0f), 1, 0);
    Wait(control, 2);
    EXPECT_TRUE(writes.empty());
    // Two seconds have passed for a one-second motion, yet it is still listed: the colour motion
    // neither writes nor finishes.
    EXPECT_TRUE(control.HasMotion(2));
}

TEST_F(MotionHelperTest, CallbacksMayStartAndDropMotionsWhileTheyRun) {
    ShaderMotionControl& control = Control();
    // Replaces the recording callback. The name check matters because the calls inside change "_B"
    // too, and such a write must not enter the branch again.
    control.onProtertyChange = [&](ShaderPropertyType, int, std::string name, Value value) {
        if (name == "_A" && value.AsFloat() >= 1) {
            control.StartMotion(1, Value(5.0f), 0, 0);  // Drops B's motion in mid-walk.
            control.StartMotion(0, Value(0.0f), 1, 0);  // And starts A again.
        }
    };
    control.StartMotion(0, Value(1.0f), 0.5f, 0);
    // Four seconds long, so it is still running when "_A" reaches 1 after half a second and the
    // callback drops it.
    control.StartMotion(1, Value(2.0f), 4, 0);
    Wait(control, 0.5f);
    EXPECT_EQ(control.CurrentValue(1).AsFloat(), 5);
    EXPECT_FALSE(control.HasMotion(1));
    EXPECT_TRUE(control.HasMotion(0)) << "the motion started by the callback stays";
}

TEST_F(MotionHelperTest, WithoutAReaderNothingMoves) {
    Ref<SceneObject> object = SceneObject::Create("fx");
    auto* control = object->AddComponent<ShaderMotionControl>();
    control->shaderMotionProtertys = {"_A"};
    control->shaderMotionProtertyTypes = {ShaderPropertyType::Float};
    Engine::Player::Step(0.25f);
    control->StartMotion(0, Value(1.0f), 0, 0);
    // Even an immediate set leaves no value here, because no reader supplied a starting one.
    EXPECT_TRUE(control->CurrentValue(0).IsNone());
}

TEST_F(MotionHelperTest, MaterialListSwapsOneSlot) {
    Ref<SceneObject> object = SceneObject::Create("skin");
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    auto a = Engine::MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    auto b = Engine::MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    renderer->SetSharedMaterials({a.get(), a.get()});
    auto* list = object->AddComponent<SkinnedMaterialList>();
    list->materials = {a, b};
    // The first argument picks from the list's materials, the second is the renderer's slot: b
    // goes into slot 1 and slot 0 keeps a.
    list->ChangeSkinMaterial(1, 1);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Engine::Material*>{a.get(), b.get()}));
    // Both the list and the renderer have two entries, so 2 and -1 are just outside the range on
    // either side. Such calls change nothing.
    for (auto [skin, index] : {std::pair{2, 0}, {-1, 0}, {0, 2}, {0, -1}}) list->ChangeSkinMaterial(skin, index);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Engine::Material*>{a.get(), b.get()}));
}

}  // namespace

namespace {

TEST_F(MotionHelperTest, ParticlesPlayInRealTimeWhilePausedAndStopAfterTheirDuration) {
    for (bool loop : {false, true}) {
        Ref<SceneObject> object = SceneObject::Create("sparks");
        object->SetActive(false);
        auto* system = object->AddComponent<Engine::ParticleSystem>();
        system->main().duration = 1;
        system->main().loop = loop;
        // Longer than the 1.25 seconds the test plays, so a count of zero must come from clearing
        // and not from particles dying of age.
        system->main().startLifetime = 5;
        auto* player = object->AddComponent<IgnoreTimeParticleSystem>();
        object->SetActive(true);
        system->Play();
        // Scaled time now stands still, and the 0.75 seconds expected after three steps can only
        // come from unscaled time.
        Engine::Time::SetTimeScale(0);
        for (int i = 0; i < 3; ++i) Engine::Player::Step(0.25f);
        EXPECT_NEAR(player->playedTime(), 0.75f, 1e-4f) << loop;
        EXPECT_GT(system->particleCount(), 0) << loop;
        // Brings the total to 1.25 seconds, past the duration of 1.
        for (int i = 0; i < 2; ++i) Engine::Player::Step(0.25f);
        if (loop) {
            EXPECT_TRUE(system->IsAlive()) << "a looping system plays on";
            EXPECT_GT(player->playedTime(), 1);
        } else {
            EXPECT_EQ(system->particleCount(), 0) << "stopped and cleared after its second";
            EXPECT_EQ(player->playedTime(), 0);
        }
        // The time scale is global, so it must return to 1 before the next pass and for later
        // tests.
        Engine::Time::SetTimeScale(1);
        Engine::SceneObject::DestroyImmediate(object.get());
    }
}

}  // namespace
