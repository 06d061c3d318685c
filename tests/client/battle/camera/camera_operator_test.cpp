/*
 * Drives a camera operator frame by frame and compares the camera's pose with values worked out by
 * hand. Behaviours are handed to the operator, and stepping the player ages them, adds their
 * offsets to a resting pose and drops the finished ones. The fixture puts the camera object at a
 * known position and size, so a test reads the shakes alone as a difference from rest.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "client/battle/camera/camera_operator.h"
#include "client/battle/util/scene_object_helper.h"
#include "engine/graphics/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace JovScripts::Logic::BattleCamera {
namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::Vector3;

constexpr float frame = 0.1f;
const Vector3 rest{0, 10, -20};

class BattleCamera : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override {
        object = Engine::SceneObject::Create("BattleCamera");
        object->transform().SetLocalPosition(rest);
        camera = object->AddComponent<Engine::Camera>();
        camera->orthographicSize = 5;
        shaker = object->AddComponent<CameraOperator>();
        Engine::Player::Step(frame);  // Its first frame, before any shake.
    }
    // The battle state is static and outlives a test: Init starts it afresh, so a pause or freeze
    // does not carry over into the next one.
    void TearDown() override {
        BattleStatus::Init();
        Engine::Player::Shutdown();
    }
    Vector3 Offset() const { return object->transform().localPosition() - rest; }

    Ref<Engine::SceneObject> object;
    Engine::Camera* camera = nullptr;
    CameraOperator* shaker = nullptr;
};

// A shake's end is judged after the frame's time is added: the 0.25 s one reaches 0.3 in the third
// frame and ends there, the 0.45 s one reaches 0.5 in the fifth. The second frame expects 2 ×
// sin(0.5) + sin(1.5), about 1.956.
TEST_F(BattleCamera, ShakesAddUpAndTheFinishingFrameOfTheLastShowsTheRestingPose) {
    // amplitude × sin(phase + frequency × t), t the shake's time before each frame: 0, 0.1, 0.2 ...
    shaker->AddCameraBehaviour(MakeRef<CameraShakeY>(0.25f, 2.0f, 5.0f, 0.0f));
    shaker->AddCameraBehaviour(MakeRef<CameraShakeY>(0.45f, 1.0f, 5.0f, 1.0f));
    const float expected[] = {
        2 * std::sin(0.0f) + std::sin(1.0f),
        2 * std::sin(0.5f) + std::sin(1.5f),
        2 * std::sin(1.0f) + std::sin(2.0f),  // The short one ends here and still counts: the other runs on.
        std::sin(2.5f),
    };
    for (float each : expected) {
        Engine::Player::Step(frame);
        EXPECT_NEAR(Offset().y, each, 1e-5f);
        EXPECT_NEAR(Offset().x, 0, 1e-6f);
    }
    Engine::Player::Step(frame);  // The long one finishes alone: the resting pose already.
    EXPECT_EQ(object->transform().localPosition(), rest);
    EXPECT_EQ(shaker->behaviourCount(), 0u);
}

// sin(x + π) is −sin(x), so equal shakes half a turn apart sum to zero if both are added. At t =
// 0.1 one alone would give 1.5 × sin(0.7), about 0.97.
TEST_F(BattleCamera, OppositePhasesCancel) {
    shaker->AddCameraBehaviour(MakeRef<CameraShakeX>(1.0f, 1.5f, 7.0f, 0.0f));
    shaker->AddCameraBehaviour(MakeRef<CameraShakeX>(1.0f, 1.5f, 7.0f, std::numbers::pi_v<float>));
    for (int i = 0; i < 5; ++i) {
        Engine::Player::Step(frame);
        EXPECT_NEAR(Offset().x, 0, 1e-5f);
    }
}

TEST_F(BattleCamera, PauseHoldsThePoseAndTheShakesTime) {
    auto shake = MakeRef<CameraShakeZ>(0.35f, 1.0f, 3.0f, 0.5f);
    shaker->AddCameraBehaviour(shake);
    Engine::Player::Step(frame);
    const Vector3 shaken = object->transform().localPosition();
    BattleStatus::SetPause();
    // Ten frames are a full second, well past the 0.35 s duration: a shake that aged during the
    // pause would be gone.
    for (int i = 0; i < 10; ++i) Engine::Player::Step(frame);
    EXPECT_EQ(object->transform().localPosition(), shaken);
    EXPECT_FLOAT_EQ(shake->passedTime, frame);
    BattleStatus::SetResume();
    Engine::Player::Step(frame);
    EXPECT_NEAR(Offset().z, std::sin(0.5f + 3.0f * 0.1f), 1e-5f);
}

TEST_F(BattleCamera, RemovingTheLastShakeGoesBackToTheRestingPose) {
    // Phase 1 gives sin(1), about 0.84, in the first frame already; with phase 0 the offset at t =
    // 0 would be zero and prove nothing.
    auto first = MakeRef<CameraShakeX>(10.0f, 1.0f, 2.0f, 1.0f);
    auto second = MakeRef<CameraShakeY>(10.0f, 1.0f, 2.0f, 1.0f);
    shaker->AddCameraBehaviour(first);
    shaker->AddCameraBehaviour(second);
    Engine::Player::Step(frame);
    shaker->RemoveCameraBehaviour(first->BehaviourID());
    EXPECT_NE(Offset().x, 0);  // The other shake still owns the pose until the next frame.
    Engine::Player::Step(frame);
    EXPECT_NEAR(Offset().x, 0, 1e-6f);
    EXPECT_NE(Offset().y, 0);
    shaker->RemoveCameraBehaviour(second->BehaviourID());
    EXPECT_EQ(object->transform().localPosition(), rest);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    shaker->RemoveCameraBehaviour(12345);  // No such id: nothing happens.
    EXPECT_EQ(object->transform().localPosition(), rest);
}

TEST_F(BattleCamera, IdsGrowAcrossOperatorsAndSizeTransfersKeepTheirChange) {
    auto a = MakeRef<CameraShakeX>(1.0f, 1.0f, 1.0f, 0.0f);
    auto b = MakeRef<CameraSizeTransfer>(2.0f, 0.2f);
    auto c = MakeRef<CameraShakeX>(1.0f, 1.0f, 1.0f, 0.0f);
    // Ids follow the order of creation, whatever the behaviour's type; a and c are not added to
    // the operator.
    EXPECT_EQ(b->BehaviourID(), a->BehaviourID() + 1);
    EXPECT_EQ(c->BehaviourID(), b->BehaviourID() + 1);

    // A change of 2 over 0.2 s: halfway, at t = 0.1, the size is 5 + 2 × 0.5 = 6.
    shaker->AddCameraBehaviour(b);
    Engine::Player::Step(frame);  // t = 0
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    BattleStatus::SetFreeze();  // Frozen: neither grows nor ages.
    Engine::Player::Step(frame);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    BattleStatus::SetMelt();
    Engine::Player::Step(frame);  // t = 0.1
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
    Engine::Player::Step(frame);  // t = 0.2, not yet past the duration
    Engine::Player::Step(frame);  // finished: the change joins the resting pose
    EXPECT_FLOAT_EQ(shaker->baseOperate.Size, 7);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7);  // The kept change shows in that frame already.
    shaker->AddCameraBehaviour(MakeRef<CameraSizeTransfer>(-1.0f, 0.0f));  // No time at all: no division by it.
    Engine::Player::Step(frame);
    // The new change starts from the kept 7, not from the first 5: 7 − 1 = 6.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
    EXPECT_TRUE(std::isfinite(object->transform().localPosition().x));
}

}  // namespace
}  // namespace JovScripts::Logic::BattleCamera
