// The ground-following rig: its start from the pose it is given, proportional and dead-zone follow, placing the
// camera, timed and instant target changes, parameter changes at once and by tweens, and the reset.

#include "client/scene/input/camera_root_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/scene/input/camera_followers.h"
#include "client/scene/input/rts_camera_gizmos.h"
#include "client/scene/input/scene_move.h"
#include "engine/graphics/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"
#include "engine/tween/tweens.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

// Each test builds a rig through Rig(), changes its public fields or calls its methods, and then
// runs whole engine frames with Player::Step, because the controller moves its camera in the frame
// and not in the call. Follow() bundles the usual round: place the target, follow it with no
// glide, step once. The registered types and the tween phases are shared by the suite, while
// objects, running tweens and the player are torn down after each test.
class CameraRootControllerTest : public testing::Test {
protected:
    // An eighth of a second is exact in binary, so frame times add up without rounding: 4 frames
    // are exactly 0.5 s and 16 exactly 2 s. The checks on arrival times and on the two-second
    // period rely on that.
    static constexpr float frame = 0.125f;

    // Runs once for the suite. Registration lets the template test name components by type and
    // lets Lua reach the rig's methods; the phases make Player::Step advance tweens.
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::Tweens::InstallPhases();
    }
    // Tweens go first, so none is left running on an object that UnloadAll takes away.
    void TearDown() override {
        Engine::Tweens::Clear();
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// A rig 10 up and 10 behind the origin, looking down at it at 45 degrees.
    CameraRootController& Rig() {
        // Replaces the objects of an earlier call, so one test can build several rigs. The pose
        // matters: from a height of 10 at 45 degrees the view meets the ground 10 further along z,
        // at the origin, and the distance is sqrt(100 + 100), about 14.14.
        _rig = SceneObject::Create("rig");
        _rig->transform().SetPosition({0, 10, -10});
        _rig->transform().SetRotation(Quaternion::Euler(45, 0, 0));
        _target = SceneObject::Create("target");
        return *_rig->AddComponent<CameraRootController>();
    }
    void Follow(CameraRootController& rig, const Vector3& at) {
        _target->transform().SetPosition(at);
        // With a duration of 0 the target is taken at once, so the single step below already shows
        // the final look-at point.
        rig.FollowTargetTrans(_target.get(), 0);
        Engine::Player::Step(frame);
    }

    Ref<SceneObject> _rig, _target;
};

TEST_F(CameraRootControllerTest, ItStartsFromThePointItLooksAtOnTheGround) {
    CameraRootController& rig = Rig();
    EXPECT_EQ(rig.lookAtPos(), Vector3(0, 0, 0));
    EXPECT_NEAR(rig.distance, std::sqrt(200.0f), 1e-4f);
    EXPECT_NEAR(rig.pitchAngle, 45, 1e-3f);

    Ref<SceneObject> level = SceneObject::Create("level");
    level->transform().SetPosition({3, 4, 5});  // Looking along +z, at the horizon.
    auto* flat = level->AddComponent<CameraRootController>();
    EXPECT_EQ(flat->lookAtPos(), Vector3::zero) << "no ground ahead: the origin";
    EXPECT_EQ(flat->targetPos, Vector3::zero);
}

// In this mode the bounds centre stays put and the look-at x is the target's offset times follow
// extent over drag extent. Half the follow gives 3 * 0.5 / 1 = 1.5. The left extents are negative,
// so the left side gives -2 * (-1 / -2) = -1.
TEST_F(CameraRootControllerTest, ProportionalFollowScalesTheSidewaysOffset) {
    struct Case {
        const char* name;
        float dx, dragRight, followRight, dragLeft, followLeft;
        float lookAtX;
    };
    for (const Case& c :
         {Case{"defaults, right", 3, 1, 1, -1, -1, 3}, Case{"half the follow", 3, 1, 0.5f, -1, -1, 1.5f},
          Case{"left side", -2, 1, 1, -2, -1, -1}, Case{"a drag extent of 0", 3, 0, 1, -1, -1, 0}}) {
        SCOPED_TRACE(c.name);
        CameraRootController& rig = Rig();
        rig.dragRightExtent = c.dragRight, rig.followRightExtent = c.followRight;
        rig.dragLeftExtent = c.dragLeft, rig.followLeftExtent = c.followLeft;
        Follow(rig, {c.dx, 0.5f, 4});
        EXPECT_EQ(rig.lookAtPos(), Vector3(c.lookAtX, 0.5f, 4)) << "y and z are the target's";
        EXPECT_EQ(rig.boundsCenter(), Vector3::zero);
        const Vector3 camera = _rig->transform().position();
        // A drag extent of 0 would be a division by zero; the offset has to become 0 there, and no
        // NaN may reach the transform.
        EXPECT_FALSE(std::isnan(camera.x) || std::isnan(camera.y) || std::isnan(camera.z));
        // Removes this case's rig and target, so that the next case steps only its own.
        Engine::SceneManager::UnloadAll();
    }
}

TEST_F(CameraRootControllerTest, TheDeadZoneMovesTheCentreOnlyByWhatLeavesTheBox) {
    CameraRootController& rig = Rig();
    // Switches from proportional to dead-zone follow. Here the default box reaches 1 to the left,
    // right and back and 2 forward of its centre, and the centre shifts by just the amount the
    // target is outside.
    rig.SetIsPercentFollow(false);
    Follow(rig, {0.5f, 0, 1});
    EXPECT_EQ(rig.boundsCenter(), Vector3::zero) << "inside the box";
    // The right edge is at 1, so a target at 2.5 pushes the centre by 1.5.
    Follow(rig, {2.5f, 0, 1});
    EXPECT_EQ(rig.boundsCenter(), Vector3(1.5f, 0, 0));
    Follow(rig, {2.5f, 3, 5.5f});
    EXPECT_EQ(rig.boundsCenter(), Vector3(1.5f, 0, 3.5f)) << "forward beyond 2; the centre's y stays";
    // The box now spans x from 0.5 to 2.5 and z from 2.5 to 5.5. The target at (-1, 1) is 1.5
    // outside on both axes, which takes the centre from (1.5, 3.5) to (0, 2).
    Follow(rig, {-1, 0, 1});
    EXPECT_EQ(rig.boundsCenter(), Vector3(0, 0, 2)) << "left and back by 1.5 at once";
    EXPECT_EQ(rig.lookAtPos(), rig.boundsCenter());
}

TEST_F(CameraRootControllerTest, TheCameraSitsUpAndBehindAndLooksAtThePoint) {
    CameraRootController& rig = Rig();
    // Fields written directly take effect in the next frame. At 45 degrees, 15 splits into 15 *
    // 0.7071 = 10.6066 up and the same amount back.
    rig.pitchAngle = 45, rig.distance = 15;
    Follow(rig, {2, 0, 0});
    const Vector3 camera = _rig->transform().position();
    EXPECT_NEAR(camera.x, 2, 1e-4f);
    EXPECT_NEAR(camera.y, 10.6066f, 1e-3f);
    EXPECT_NEAR(camera.z, -10.6066f, 1e-3f);
    const Vector3 forward = _rig->transform().forward();
    EXPECT_NEAR(forward.x, 0, 1e-5f);
    EXPECT_NEAR(forward.y, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);

    rig.pause = true;
    // The target still moves to x = 5 and is still assigned; it is the camera that must stay at 2.
    Follow(rig, {5, 0, 0});
    EXPECT_NEAR(_rig->transform().position().x, 2, 1e-4f) << "paused";
}

TEST_F(CameraRootControllerTest, TargetChangesJumpOrGlideToArriveOnTime) {
    CameraRootController& rig = Rig();
    rig.FollowTargetTrans(nullptr, 1);
    EXPECT_EQ(rig.targetTrans.get(), nullptr) << "no object: nothing changes";

    // Each frame moves by elapsed / duration of the distance still left, not of the whole. From 0
    // to 4 in 0.5 s: 4 * 0.25 = 1, then 1 + 3 * 0.5 = 2.5, then 2.5 + 1.5 * 0.75 = 3.625, and in
    // the fourth frame the share is 1, which lands on 4.
    rig.FollowTargetPos({4, 0, 0}, 0.5f);
    std::vector<float> xs;
    for (int step = 0; step < 5; ++step) {
        Engine::Player::Step(frame);
        xs.push_back(rig.targetPos.x);
    }
    EXPECT_FLOAT_EQ(xs[0], 1) << "a quarter of the way at a quarter of the time";
    EXPECT_FLOAT_EQ(xs[1], 2.5f) << "then half of what is left";
    EXPECT_FLOAT_EQ(xs[3], 4) << "there exactly at the end";
    EXPECT_FLOAT_EQ(xs[4], 4);
    EXPECT_EQ(rig.glideDuration(), 0);

    rig.FollowTargetPos_XYZ(7, 0, 1, 3);
    EXPECT_EQ(rig.targetPos, Vector3(7, 0, 1)) << "at once, whatever the duration";
    EXPECT_EQ(rig.glideDuration(), 0);

    _target->transform().SetPosition({-2, 0, 0});
    // The offset is added to the followed object's position: (-2, 0, 0) becomes (-2, 0, 1), with
    // no frame needed when the duration is 0.
    rig.boundsCenterToTargetOffset = {0, 0, 1};
    rig.FollowTargetTrans(_target.get(), 0);
    EXPECT_EQ(rig.targetPos, Vector3(-2, 0, 1));
    _target->transform().SetPosition({-3, 0, 0});
    Engine::Player::Step(frame);
    EXPECT_EQ(rig.targetPos, Vector3(-3, 0, 1)) << "it keeps following the object";
}

TEST_F(CameraRootControllerTest, ParametersChangeAtOnceOrTweenTogether) {
    CameraRootController& rig = Rig();
    // An empty argument keeps the present value. The duration comes second to last; the final flag
    // says whether the centre offsets tween as well or jump.
    rig.AdjustParameters({}, {}, {}, {}, {}, {}, {}, {}, -3.0f, {}, {}, {}, 0, false);
    EXPECT_EQ(rig.dragLeftExtent, -3);
    EXPECT_EQ(rig.dragRightExtent, 1);
    EXPECT_NEAR(rig.pitchAngle, 45, 1e-3f) << "what is not given stays";

    rig.AdjustParameters(30.0f, 10.0f, 2.0f, 3.0f, 4.0f, {}, {}, {}, {}, 5.0f, {}, {}, 1, false);
    EXPECT_EQ(rig.boundsCenterToTargetOffset, Vector3(2, 0, 3)) << "the offsets jump";
    EXPECT_EQ(rig.dragRightExtent, 5) << "drag extents always jump";
    EXPECT_NEAR(rig.pitchAngle, 45, 1e-3f) << "the tweens start in the next tween pass";
    // Half of the one-second duration: the values must be strictly between start and end, whatever
    // the easing.
    for (int step = 0; step < 4; ++step) Engine::Player::Step(frame);
    EXPECT_GT(rig.pitchAngle, 30);
    EXPECT_LT(rig.pitchAngle, 45);
    EXPECT_GT(rig.forwardExtent, 2);
    EXPECT_LT(rig.forwardExtent, 4);
    // Ten frames make 1.25 s, which leaves room for the tweens having started a pass after the
    // call.
    for (int step = 0; step < 6; ++step) Engine::Player::Step(frame);
    EXPECT_FLOAT_EQ(rig.pitchAngle, 30);
    EXPECT_FLOAT_EQ(rig.distance, 10);
    EXPECT_FLOAT_EQ(rig.forwardExtent, 4);

    rig.AdjustParameters({}, {}, 0.0f, {}, {}, {}, {}, {}, {}, {}, {}, {}, 1, true);
    Engine::Player::Step(frame);
    Engine::Player::Step(frame);
    // Stops the tweens without finishing them, so the offset keeps its value from partway between
    // 2 and 0.
    rig.ClearSequece();
    const float stopped = rig.boundsCenterToTargetOffset.x;
    EXPECT_GT(stopped, 0) << "the offset tweened when asked to";
    EXPECT_LT(stopped, 2);
    Engine::Player::Step(frame);
    EXPECT_EQ(rig.boundsCenterToTargetOffset.x, stopped) << "killed where it was";

    // The rig is destroyed before the pass that would start this tween. The reference `rig` is
    // dead from then on, so no check may read it.
    rig.AdjustParameters(60.0f, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 1, false);
    Engine::SceneObject::DestroyImmediate(_rig.get());
    Engine::Player::Step(frame);  // The tween of a destroyed rig must not write into it.
}

TEST_F(CameraRootControllerTest, ResetRestoresTheStartingPoseAndParameters) {
    CameraRootController& rig = Rig();
    rig.distance = 4, rig.pitchAngle = 80;
    // Moves the camera away and sets a target, so that the reset has a pose and a target to undo
    // as well as the two fields.
    Follow(rig, {6, 0, 6});
    rig.ResetCamera();
    EXPECT_EQ(_rig->transform().position(), Vector3(0, 10, -10));
    EXPECT_EQ(rig.targetTrans.get(), nullptr);
    EXPECT_EQ(rig.targetPos, Vector3::zero);
    EXPECT_NEAR(rig.distance, std::sqrt(200.0f), 1e-4f);
    EXPECT_NEAR(rig.pitchAngle, 45, 1e-3f);
}

TEST_F(CameraRootControllerTest, FaceToCameraTurnsWhenEnabledAndEveryTwoSeconds) {
    Ref<SceneObject> camera = SceneObject::Create("camera");
    camera->SetTag("MainCamera");
    // Orthographic: every ray runs along the view, whatever the size of the screen with no window.
    camera->AddComponent<Engine::Camera>()->orthographic = true;
    camera->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // Looking along +x.
    Ref<SceneObject> sign = SceneObject::Create("sign");
    auto* face = sign->AddComponent<FaceToCamera>();
    EXPECT_NEAR(sign->transform().forward().x, 1, 1e-4f) << "turned when created";

    camera->transform().SetRotation(Quaternion::Euler(0, 0, 0));
    // 15 frames are 1.875 s, just short of the period; the single step after the check completes 2
    // s.
    for (int step = 0; step < 15; ++step) Engine::Player::Step(frame);
    EXPECT_NEAR(sign->transform().forward().x, 1, 1e-4f) << "not before two seconds";
    Engine::Player::Step(frame);
    EXPECT_NEAR(sign->transform().forward().z, 1, 1e-4f);
    face->isReverse = true;
    // Turning the component off and on forces a turn at once, with no frame in between, and so
    // shows the reversed direction without waiting for the period.
    face->SetEnabled(false);
    face->SetEnabled(true);
    EXPECT_NEAR(sign->transform().forward().z, -1, 1e-4f) << "turned when enabled, against the view";
}

TEST_F(CameraRootControllerTest, BasicFollowCreepsTowardTheTargetInItsPlane) {
    Ref<SceneObject> camera = SceneObject::Create("camera");
    camera->transform().SetPosition({0, 0, -10});
    auto* follow = camera->AddComponent<BasicCameraFollow>();
    Ref<SceneObject> target = SceneObject::Create("target");
    // The target differs from the camera on all three axes, but the goal keeps the camera's own z
    // of -10, so x and y advance equally and z not at all.
    target->transform().SetPosition({5, 5, 3});
    follow->followTarget = &target->transform();
    follow->moveSpeed = 1;
    Engine::Player::Step(frame);
    const Vector3 moved = camera->transform().position();
    EXPECT_EQ(follow->startingPosition, Vector3(0, 0, -10));
    EXPECT_EQ(follow->targetPos, Vector3(5, 5, -10));
    EXPECT_GT(moved.x, 0);
    EXPECT_FLOAT_EQ(moved.x, moved.y);
    EXPECT_LT(moved.x, 5);
    EXPECT_EQ(moved.z, -10);
}

TEST_F(CameraRootControllerTest, TheRigsLoadFromATemplateAndDoTheirJob) {
    // The quaternion is a turn of 45 degrees about x (sine and cosine of 22.5), so this rig starts
    // in the same pose as Rig(). Reference 20 names the Subject's Transform component, not its
    // object, because targetTrans holds a transform.
    const char* text = R"({"object": {"id": 1, "name": "Rig", "position": {"x": 0, "y": 10, "z": -10},
        "rotation": {"x": 0.38268343, "y": 0, "z": 0, "w": 0.92387953},
        "components": [
            {"id": 10, "type": "Client.CameraRootController",
             "fields": {"isPercentFollow": false, "rightExtent": 2, "targetTrans": {"ref": 20}}},
            {"id": 11, "type": "Client.RTSCameraGizmos", "fields": {"Distance": 0.5}},
            {"id": 12, "type": "Client.CityMoveBounds", "fields": {"Softness": 0.25}}],
        "children": [
            {"id": 2, "name": "Subject", "position": {"x": 3, "y": 0, "z": 0},
             "components": [{"id": 20, "type": "Engine.Transform"}]},
            {"id": 3, "name": "Sign", "components": [
                {"id": 30, "type": "Client.FaceToCamera", "fields": {"isReverse": true}},
                {"id": 31, "type": "Client.BasicCameraFollow", "fields": {"moveSpeed": 2}}]}]}})";
    Ref<SceneObject> prefab = Engine::SceneFile::LoadTemplate(text, "rig.prefab");
    Ref<SceneObject> rig = SceneObject::Instantiate(*prefab);
    auto* controller = rig->GetComponent<CameraRootController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->isPercentFollow);
    EXPECT_NEAR(rig->GetComponent<RTSCameraGizmos>()->Distance, 0.5f, 1e-6f);
    EXPECT_EQ(rig->GetComponent<CityMoveBounds>()->Softness, 0.25f);
    Engine::Transform* subject = rig->transform().Find("Subject");
    // Comparing with the child found under the instance proves that instantiating redirected the
    // reference from the template's own Subject.
    EXPECT_EQ(controller->targetTrans.get(), subject) << "the reference points into the copy";
    auto* sign = rig->transform().Find("Sign")->object();
    EXPECT_TRUE(sign->GetComponent<FaceToCamera>()->isReverse);
    EXPECT_EQ(sign->GetComponent<BasicCameraFollow>()->moveSpeed, 2);

    subject->SetParent(nullptr);  // The rig moves; its subject must not move with it.
    subject->SetPosition({3, 0, 0});
    Engine::Player::Step(frame);
    EXPECT_EQ(controller->boundsCenter(), Vector3(1, 0, 0)) << "3 right with a box reaching 2: the centre moves 1";
}

TEST_F(CameraRootControllerTest, ScriptsDriveTheRigWithNilForTheValuesTheyKeep) {
    CameraRootController& rig = Rig();
    Engine::LuaVM vm;
    // Nil stands for an argument not given: only the distance (second) and the left drag extent
    // (ninth) change here. With a duration of 0 the new values can be read back in the same call,
    // without a frame.
    const auto drive = vm.DoString(R"(return function(rig)
        rig:AdjustParameters(nil, 20, nil, nil, nil, nil, nil, nil, -2, nil, nil, nil, 0, false)
        rig:FollowTargetPos_XYZ(1, 0, 2, 5)
        rig:SetIsPercentFollow(false)
        return rig.distance, rig.dragLeftExtent, rig.targetPos.z
    end)");
    const Engine::Value args[] = {Engine::Value(&rig)};
    const auto results = drive.at(0).AsScript()->Call(args);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].AsFloat(), 20);
    EXPECT_EQ(results[1].AsFloat(), -2);
    EXPECT_EQ(results[2].AsFloat(), 2);
    EXPECT_NEAR(rig.pitchAngle, 45, 1e-3f);
    EXPECT_FALSE(rig.isPercentFollow);
}

}  // namespace
