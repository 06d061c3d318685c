// The follow camera: gliding target moves, forced snaps, the look-only mode and the swing clock.

#include <gtest/gtest.h>

#include "client/render/effects/camera_controler.h"
#include "engine/graphics/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

// Builds a small scene of target, rig, neck and camera, then advances it with Player::Step and
// reads the resulting transforms back. A controller request such as PointToPos takes effect in a
// later step, so the tests make the request first and step afterwards. The scenes and the player
// are shared statics, which is why TearDown clears both before the next test.
class CameraControlerTest : public testing::Test {
protected:
    static constexpr float frame = 1.0f / 30;

    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// A rig 5 up and 10 behind a target at the origin, with its neck and camera.
    CameraControler& Rig(bool swing = false) {
        _target = SceneObject::Create("target");
        _rig = SceneObject::Create("rig");
        // The rig stays inactive until its target, neck and camera are in place, so the controller
        // first becomes active with the whole chain present.
        _rig->SetActive(false);
        // With the target at the origin this offset has length sqrt(5² + 10²), about 11.18, the
        // distance the swing test expects to be kept.
        _rig->transform().SetPosition({0, 5, -10});
        Ref<SceneObject> neck = SceneObject::Create("CameraNeck");
        neck->transform().SetParent(&_rig->transform(), false);
        _camera = SceneObject::Create("camera");
        _camera->transform().SetParent(&neck->transform(), false);
        _camera->AddComponent<Engine::Camera>();
        auto* rig = _rig->AddComponent<CameraControler>();
        rig->lookAtTarget = &_target->transform();
        rig->isAutoRotation = swing;
        _rig->SetActive(true);
        return *rig;
    }

    Ref<SceneObject> _target, _rig, _camera;
};

TEST_F(CameraControlerTest, AForcedStepSnapsTheMoveAndTheRigAndReportsAfterwards) {
    CameraControler& rig = Rig();
    int reports = 0;
    // Checking the target inside the callback tests the order: the move must already have landed
    // when the report arrives. The counter proves that the callback ran at all.
    rig.onForceUpdate = [&] {
        ++reports;
        EXPECT_EQ(_target->transform().position(), Vector3(4, 0, 2)) << "raised after the steps";
    };
    rig.PointToPos({4, 0, 2});
    rig.ForceUpdatePosition();
    Engine::Player::Step(frame);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(rig.GetCurLookAtPosition(), Vector3(4, 0, 2));
    // The starting offset (0, 5, -10) added to the new target point (4, 0, 2).
    EXPECT_EQ(_rig->transform().position(), Vector3(4, 5, -8));
    Engine::Player::Step(frame);
    EXPECT_EQ(reports, 1) << "a force lasts one frame";
}

TEST_F(CameraControlerTest, AMoveGlidesAndSnapsWhenClose) {
    CameraControler& rig = Rig();
    rig.PointToPos(CameraControler::OUT_POINT);
    Engine::Player::Step(frame);
    EXPECT_EQ(rig.GetCurLookAtPosition(), Vector3(0, 0, 0)) << "the no-move point starts nothing";

    rig.PointToPos({3, 0, 0});
    Engine::Player::Step(frame);
    const float first = rig.GetCurLookAtPosition().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.1f);
    // The loop compares exactly, so it ends only if the glide lands on the point. The cap of 2000
    // frames turns a move that merely gets closer into a failure instead of a hang.
    int frames = 0;
    while (rig.GetCurLookAtPosition() != Vector3(3, 0, 0) && frames < 2000) Engine::Player::Step(frame), ++frames;
    EXPECT_EQ(rig.GetCurLookAtPosition().x, 3.0f) << "exactly on the point";
    EXPECT_LT(frames, 2000);
}

TEST_F(CameraControlerTest, LookOnlyKeepsPlacesAndStillTurnsTheCamera) {
    CameraControler& rig = Rig();
    rig.isOnlyLook = true;
    rig.zoom = 0.5f;
    rig.cameraRotation = {30, 0, 0};
    rig.rotationSmooth = 100;
    _target->transform().SetPosition({2, 0, 0});
    // Taken after the target has moved but before the step, so any following of the target would
    // show up as a difference.
    const Vector3 rigAt = _rig->transform().position(), neckAt = rig.neck()->localPosition();
    Engine::Player::Step(frame);
    EXPECT_EQ(_rig->transform().position(), rigAt);
    EXPECT_EQ(rig.neck()->localPosition(), neckAt);
    EXPECT_NEAR(_camera->transform().localEulerAngles().x, 30, 0.01f);
}

TEST_F(CameraControlerTest, TheSwingClockKeepsRunningAfterAForcedStep) {
    CameraControler& rig = Rig(true);
    rig.ForceUpdatePosition();
    Engine::Player::Step(frame);
    // Kept as a double: near 999999 a float advances in steps of 0.0625, so thirty additions of
    // 1/30 would come to about 1.9 instead of 1.
    const double after = rig.autoRotationTime();
    EXPECT_GE(after, 999999);
    for (int i = 0; i < 30; ++i) Engine::Player::Step(frame);
    EXPECT_NEAR(rig.autoRotationTime() - after, 1.0, 0.01);
    // The rig swings round its target: the distance stays.
    EXPECT_NEAR((_rig->transform().position() - Vector3(0, 0, 0)).magnitude(), std::sqrt(125.0f), 0.05f);
}

}  // namespace
