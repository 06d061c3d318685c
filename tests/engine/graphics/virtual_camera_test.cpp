// Virtual cameras: which one a brain shows, how it blends, a timeline's hold, and impulses.

#include "engine/graphics/virtual_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_types.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene/scene_registry.h"

namespace Engine::Testing {
namespace {

// Gives each test a real camera with a brain on it, and steps the player by hand so that blends
// and impulses land on known times. Virtual cameras are separate scene objects; the tests change
// them and then look at where the real camera ended up.
class VirtualCameraTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) { RegisterGraphicsTypes(registry); });
        Camera::InstallPhase();
    }
    void TearDown() override {
        Player::Shutdown();
        ImpulseSource::Clear();
    }
    // Four frames make a second. A change made by a test shows on the real camera only after a
    // step.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Player::Step(0.25f);
    }
    // The local Ref ends with this call, so the returned reference relies on the scene keeping the
    // object alive.
    VirtualCamera& Shot(const std::string& name, const Vector3& position, int priority, float fov = 60) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        auto* camera = object->AddComponent<VirtualCamera>();
        camera->priority = priority;
        camera->lens.fieldOfView = fov;
        return *camera;
    }
    void SetUp() override {
        real = SceneObject::Create("Main Camera");
        camera = real->AddComponent<Camera>();
        brain = real->AddComponent<VirtualCameraBrain>();
    }

    Ref<SceneObject> real;
    Camera* camera = nullptr;
    VirtualCameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, TheHighestPriorityShowsAndAChangeBlendsEaseInOut) {
    VirtualCamera& low = Shot("low", {0, 0, 0}, 10, 40);
    VirtualCamera& high = Shot("high", {8, 0, 0}, 20, 80);
    Frames(1);
    EXPECT_EQ(brain->activeCamera(), &high);
    EXPECT_EQ(real->transform().position(), Vector3(8, 0, 0)) << "the first shot is a cut";
    EXPECT_EQ(camera->fieldOfView, 80);

    low.priority = 30;
    // The frame that notices the new priority is time zero of the blend, so the four frames after
    // it make exactly 1 s.
    Frames(1);  // The blend starts from where the camera stood.
    EXPECT_TRUE(brain->isBlending());
    Frames(4);  // 1 s of the 2 s blend: halfway, eased.
    EXPECT_NEAR(real->transform().position().x, 4, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
    Frames(1);  // 1.25 s: past halfway the ease slows down again.
    // The ease is t * t * (3 - 2t). At t = 1.25 / 2 = 0.625 that is 0.390625 * 1.75 = 0.68359375
    // of the way from x = 8 to 0.
    EXPECT_NEAR(real->transform().position().x, 8 * (1 - 0.68359375f), 1e-3f);
    // This brings the blend to 2.25 s, past its 2 s, so the position must be exactly the target's.
    Frames(4);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(real->transform().position(), Vector3(0, 0, 0));

    brain->defaultBlend.style = CameraBlendStyle::Cut;
    low.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(real->transform().position(), Vector3(8, 0, 0)) << "a cut switches at once";

    // Now both shots are disabled and the brain has nothing to show, so it must not overwrite the
    // position set by hand.
    high.SetEnabled(false);
    real->transform().SetPosition({1, 2, 3});
    Frames(1);
    EXPECT_EQ(real->transform().position(), Vector3(1, 2, 3)) << "with no shot the camera stays put";
}

TEST_F(VirtualCameraTest, ShotsFollowAndAimAtTheirTargets) {
    Ref<SceneObject> car = SceneObject::Create("car");
    car->transform().SetPositionAndRotation({5, 0, 5}, Quaternion::Euler(0, 90, 0));
    VirtualCamera& chase = Shot("chase", {}, 10);
    chase.follow = &car->transform();
    chase.followOffset = {0, 2, -4};  // Behind the car, in its axes.
    chase.lookAt = &car->transform();
    Frames(1);
    const Vector3 at = real->transform().position();
    // A quarter turn about y carries the car's forward axis to +x, so an offset of -4 along it
    // becomes -4 in x: (5 - 4, 0 + 2, 5).
    EXPECT_NEAR(at.x, 1, 1e-4f);
    EXPECT_NEAR(at.y, 2, 1e-4f);
    EXPECT_NEAR(at.z, 5, 1e-4f);
    EXPECT_EQ(chase.transform()->position(), at) << "the virtual camera's own transform follows too";
    EXPECT_NEAR(Vector3::Dot(real->transform().forward(), (Vector3(5, 0, 5) - at).normalized()), 1, 1e-5f);
    chase.worldOffset = true;
    Frames(1);
    // Unturned, the offset of -4 stays in z: 5 - 4 = 1.
    EXPECT_NEAR(real->transform().position().z, 1, 1e-4f) << "a world offset ignores the car's turn";
}

TEST_F(VirtualCameraTest, ATimelinesHoldOverridesPrioritiesAndBlendsBackWhenReleased) {
    VirtualCamera& usual = Shot("usual", {0, 0, 0}, 50);
    VirtualCamera& a = Shot("a", {10, 0, 0}, 0);
    VirtualCamera& b = Shot("b", {20, 0, 0}, 0);
    Frames(1);
    // An id of 0 asks for a new hold, and the positive id returned is used to change or release
    // it. The weight mixes linearly from a to b: 10 + 0.25 * (20 - 10) = 12.5. Both have priority
    // 0, so only the hold can show them over the usual shot.
    int hold = brain->SetCameraOverride(0, &a, &b, 0.25f);
    EXPECT_GT(hold, 0);
    Frames(1);
    EXPECT_EQ(brain->activeCamera(), &b);
    EXPECT_NEAR(real->transform().position().x, 12.5f, 1e-4f);
    EXPECT_EQ(brain->SetCameraOverride(hold, nullptr, &a, 1), hold) << "the same hold, changed";
    Frames(1);
    EXPECT_EQ(real->transform().position(), Vector3(10, 0, 0));

    brain->ReleaseCameraOverride(hold);
    // Here the first frame after the release already counts: four frames are 1 s of the 2 s blend
    // from x = 10 to 0.
    Frames(4);  // Halfway back to the usual shot.
    EXPECT_NEAR(real->transform().position().x, 5, 1e-3f);
    EXPECT_EQ(brain->activeCamera(), &usual);
    // A hold whose camera is destroyed is dropped.
    hold = brain->SetCameraOverride(0, nullptr, &b, 1);
    // From here b refers to a destroyed component and must not be used.
    SceneObject::DestroyImmediate(b.object());
    // 2.5 s is enough for the blend back to finish, so the exact position of the usual shot is
    // due.
    Frames(10);
    EXPECT_EQ(real->transform().position(), Vector3(0, 0, 0));
}

TEST_F(VirtualCameraTest, AnImpulseShakesTheShotAndFades) {
    VirtualCamera& shot = Shot("shot", {0, 5, 0}, 10);
    Ref<SceneObject> blast = SceneObject::Create("blast");
    auto* source = blast->AddComponent<ImpulseSource>();
    source->attackTime = 0;
    source->sustainTime = 1;
    source->decayTime = 1;
    source->frequency = 1;  // A quarter of a wave per 0.25 s frame.
    // Lets the brain take up the shot before the impulse starts, so the next frame is exactly 0.25
    // s into the wave.
    Frames(1);
    source->GenerateImpulse(2);  // Along the default velocity, down.
    Frames(1);
    EXPECT_NEAR(real->transform().position().y, 5 - 2, 1e-3f) << "at the top of the wave";
    shot.impulseGain = 0;
    // The impulse is now 0.75 s old, at the opposite peak of its wave and still in its sustain, so
    // only the zero gain keeps the camera at rest.
    Frames(2);
    EXPECT_EQ(real->transform().position().y, 5) << "a camera that ignores impulses";
    shot.impulseGain = 1;
    // Reaches 2.75 s, beyond the 1 s sustain plus 1 s decay.
    Frames(8);
    EXPECT_EQ(real->transform().position().y, 5) << "the burst has ended";
    EXPECT_EQ(ImpulseSource::Displacement(Time::time()), Vector3());
}

}  // namespace
}  // namespace Engine::Testing
