/*
 * Gives each unit test a fresh engine state and short ways to build and drive units. SetUp names
 * the layers and resets the statics that units share, tests build units with Soldier or Plain and
 * advance them with Frames, and TearDown shuts the player down and resets physics and layers.
 * Triggers makes the animator content that Triggered and ResetTriggers later read and clear by the
 * same name hashes.
 */
#pragma once
// A scene with the physics step and the two layers units show and hide on, and helpers that build units.

#include <gtest/gtest.h>

#include "client/battle/unit/battle_unit_helper.h"
#include "client/battle/unit/unit_motions.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace Vardun::Testing {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

constexpr int displayLayer = 8;
constexpr int invisibleLayer = 9;
constexpr float frame = 1.0f / 30;

class UnitTest : public testing::Test {
protected:
    // Runs once for the suite, so the physics phase has to outlast the Physics::Reset after each
    // test.
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::Physics::InstallPhase();
    }
    void SetUp() override {
        Engine::LayerMask::SetLayerName(displayLayer, "NoCollision");
        Engine::LayerMask::SetLayerName(invisibleLayer, "LayerInvisible");
        // Statics keep their values from test to test: one that ends paused or with an advanced
        // rider clock would otherwise change the next.
        Unit::DisplayLayerId = Unit::InvisibleLayerId = -1;
        Unit::ParasiteTime = 0;
        GameController::Paused = false;
        JovScripts::Logic::Battle::BattleUnitHelper::Clear();
    }
    void TearDown() override {
        Engine::Player::Shutdown();
        Engine::Physics::Reset();
        Engine::LayerMask::Reset();
    }

    /// A controller whose only content is one trigger for each animation.
    static Ref<Engine::AnimatorController> Triggers() {
        auto controller = MakeRef<Engine::AnimatorController>();
        controller->layers.resize(1);
        controller->layers[0].states.resize(1);
        controller->layers[0].states[0].name = "Idle";
        // Starts at 1, leaving out value 0, and relies on the values up to HurtFlyStand having no
        // gaps; an animation placed after it would get no trigger.
        for (int value = 1; value <= static_cast<int>(EAnimate::HurtFlyStand); ++value) {
            Engine::AnimatorControllerParameter parameter;
            parameter.name = std::string(AnimateName(static_cast<EAnimate>(value)));
            parameter.nameHash = Engine::Animator::StringToHash(parameter.name);
            parameter.type = Engine::AnimatorControllerParameterType::Trigger;
            controller->parameters.push_back(parameter);
        }
        controller->Finish();
        return controller;
    }

    /// A unit animated by a controller of triggers, with a body that no gravity pulls and a capsule.
    Unit& Soldier(const std::string& name, const Vector3& position = Vector3::zero) {
        // The returned unit outlives this local Ref because the scene keeps the object alive.
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(controller.get());
        object->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        object->AddComponent<Engine::CapsuleCollider>()->SetRadius(0.4f);
        // Added last, so that the animator, body and capsule are in place when the unit is made;
        // 0.4 is the radius StopMove goes back to.
        return *object->AddComponent<Unit>();
    }
    /// A unit with no animation of its own, as effects and riders often are.
    static Unit& Plain(const std::string& name, const Vector3& position = Vector3::zero) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        return *object->AddComponent<Unit>();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Player::Step(frame);
    }
    // Reading a trigger as a bool does not consume it, and the controller has no transition that
    // would, so it stays set until ResetTriggers.
    static bool Triggered(const Unit& unit, EAnimate animate) {
        return unit.GetComponent<Engine::Animator>()->GetBool(Engine::Animator::StringToHash(AnimateName(animate)));
    }
    static void ResetTriggers(const Unit& unit) {
        for (int value = 1; value <= static_cast<int>(EAnimate::HurtFlyStand); ++value)
            unit.GetComponent<Engine::Animator>()->ResetTrigger(
                Engine::Animator::StringToHash(AnimateName(static_cast<EAnimate>(value))));
    }

    // Made anew for each test, as googletest builds a new fixture object each time, and shared by
    // that test's soldiers.
    Ref<Engine::AnimatorController> controller = Triggers();
};

}  // namespace Vardun::Testing
