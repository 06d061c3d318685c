// A cut-scene borrows the main camera through its camera track, blends between shots and gives the camera back.

#include <gtest/gtest.h>

#include "client/render/cutscene/virtual_camera_change_camera.h"
#include "client/render/cutscene/virtual_camera_track.h"
#include "client/scene/level/camera_manager.h"
#include "engine/graphics/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_types.h"
#include "engine/timeline/tracks.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

// Builds a main camera, shots and a cut-scene from plain objects and steps them by hand. Nothing
// is rendered: the tests read the camera's pose and field of view.
class VirtualCameraChangeCameraTest : public testing::Test {
protected:
    // Once for the whole suite. The types, the timeline and the camera phase must be in place
    // before a test creates or steps anything that uses them.
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::RegisterTimeline();
        Engine::Camera::InstallPhase();
    }
    void TearDown() override {
        // The manager may hold the test's main camera, so it lets go before the scene that owns
        // the camera is unloaded.
        CameraManager::instance().Destroy();
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }
    // The first frame after a cut-scene starts shows t = 0, so n frames reach (n - 1) x 0.25 s: 7
    // frames reach 1.5 and 9 reach 2.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Player::Step(0.25f);
    }

    /// The main camera at (0, 2, -10) with a field of view of 50, its brain switched off.
    Engine::Camera& Main(bool orthographic = false) {
        Ref<SceneObject> object = SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetLocalPosition({0, 2, -10});
        object->transform().SetLocalRotation(Quaternion::Euler(10, 0, 0));
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->fieldOfView = 50;
        camera->orthographic = orthographic;
        // Starts disabled so that a test can tell that the cut-scene switched it on, and off again
        // at the end.
        object->AddComponent<Engine::VirtualCameraBrain>()->SetEnabled(false);
        return *camera;
    }
    static Engine::VirtualCamera& Shot(const std::string& name, const Vector3& position, float fov) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        auto* camera = object->AddComponent<Engine::VirtualCamera>();
        camera->lens.fieldOfView = fov;
        return *camera;
    }
    /// A cut-scene whose camera track shows "a" over [0, 2] and "b" over [1, 3], with a signal track beside it.
    VirtualCameraChangeCamera& CutScene(Engine::VirtualCamera& a, Engine::VirtualCamera& b) {
        auto timeline = Engine::MakeRef<Engine::TimelineAsset>();
        auto& track = timeline->AddTrack(Engine::MakeRef<VirtualCameraTrack>());
        track.name = "Camera";
        signals = &timeline->AddTrack(Engine::MakeRef<Engine::SignalTrack>());
        signals->name = "Signals";
        // Both clips last 2 s and start 1 s apart, which makes the overlap [1, 2] where the shots
        // blend.
        for (const auto& [name, start] : {std::pair{"a", 0.0}, std::pair{"b", 1.0}}) {
            auto shot = Engine::MakeRef<VirtualCameraShot>();
            // The shot stores only a name. The director's reference table below turns that name
            // into the scene's virtual camera, so the two must match.
            shot->virtualCamera.exposedName = name;
            track.CreateClip(shot, start, 2);
        }
        cutScene = SceneObject::Create("CutScene");
        // Held inactive until the director has its timeline and references, so that the component
        // under test wakes to a complete cut-scene.
        cutScene->SetActive(false);
        director = cutScene->AddComponent<Engine::PlayableDirector>();
        director->SetPlayableAsset(timeline.get());
        director->SetReferenceValue("a", a.object());
        director->SetReferenceValue("b", b.object());
        auto* lend = cutScene->AddComponent<VirtualCameraChangeCamera>();
        cutScene->SetActive(true);
        return *lend;
    }

    Ref<SceneObject> cutScene;
    Engine::PlayableDirector* director = nullptr;
    Engine::TrackAsset* signals = nullptr;
};

TEST_F(VirtualCameraChangeCameraTest, ACutSceneTakesTheCameraBlendsItsShotsAndGivesItBack) {
    Engine::Camera& camera = Main();
    Engine::VirtualCamera& a = Shot("shot a", {10, 0, 0}, 30);
    Engine::VirtualCamera& b = Shot("shot b", {20, 0, 0}, 70);
    // Equal priorities, so that neither shot outranks the other and the track alone decides which
    // is seen.
    a.priority = b.priority = 0;
    VirtualCameraChangeCamera& lend = CutScene(a, b);
    // With this off, the end of the cut-scene must put back the pose and the field of view.
    lend.KeepCameraParamter = false;
    Frames(1);
    auto* brain = camera.object()->GetComponent<Engine::VirtualCameraBrain>();
    EXPECT_TRUE(brain->enabled()) << "the brain is switched on";
    EXPECT_NE(director->GetGenericBinding(signals), camera.object()) << "only camera tracks take the camera";
    EXPECT_NE(director->GetGenericBinding(director->timeline()->rootTracks()[0].get()), nullptr);
    EXPECT_EQ(camera.transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(camera.fieldOfView, 30);

    Frames(6);  // t = 1.5 (the first frame showed t = 0): halfway through the overlap of [1, 2].
    // Halfway between the shots: (10 + 20) / 2 = 15, and for the field of view (30 + 70) / 2 = 50.
    EXPECT_NEAR(camera.transform()->position().x, 15, 1e-3f);
    EXPECT_NEAR(camera.fieldOfView, 50, 1e-3f);
    Frames(2);  // t = 2.5: "b" alone.
    EXPECT_EQ(camera.transform()->position(), Vector3(20, 0, 0));

    SceneObject::DestroyImmediate(cutScene.get());
    // No frame runs between the destruction and these checks, so the camera has to be given back
    // during the destruction itself.
    EXPECT_FALSE(brain->enabled());
    EXPECT_EQ(camera.transform()->localPosition(), Vector3(0, 2, -10));
    EXPECT_EQ(camera.transform()->localRotation(), Quaternion::Euler(10, 0, 0));
    EXPECT_EQ(camera.fieldOfView, 50);
    Frames(2);
    EXPECT_EQ(camera.transform()->localPosition(), Vector3(0, 2, -10)) << "nothing drives it any more";
}

TEST_F(VirtualCameraChangeCameraTest, KeptParametersLeaveAPerspectiveCameraWhereTheCutSceneEnded) {
    Engine::Camera& camera = Main();
    Engine::VirtualCamera& a = Shot("shot a", {10, 0, 0}, 30);
    Engine::VirtualCamera& b = Shot("shot b", {20, 0, 0}, 70);
    // KeepCameraParamter is left at its default, which keeps what the cut-scene ended on.
    CutScene(a, b);
    // Nine frames reach t = 2, where "a" ends and "b" is the only shot left.
    Frames(9);
    SceneObject::DestroyImmediate(cutScene.get());
    EXPECT_EQ(camera.transform()->position(), Vector3(20, 0, 0));
    EXPECT_EQ(camera.fieldOfView, 70);
}

TEST_F(VirtualCameraChangeCameraTest, AnOrthographicCameraAlwaysGetsItsPlaceBackAndMovesTheManagersCamera) {
    Engine::Camera& camera = Main(true);
    // The manager has to pick up this camera before the cut-scene starts, as the end of the
    // cut-scene also moves the manager's camera.
    CameraManager::instance().init();
    ASSERT_EQ(CameraManager::instance().main_camera.get(), &camera);
    Engine::VirtualCamera& a = Shot("shot a", {10, 4, 3}, 30);
    Engine::VirtualCamera& b = Shot("shot b", {12, 5, 3}, 30);
    CutScene(a, b);
    Frames(9);
    SceneObject::DestroyImmediate(cutScene.get());
    // The manager's camera (this one) was first set to the cut-scene's x and y at z 0, then back to its own place.
    EXPECT_EQ(camera.transform()->localPosition(), Vector3(0, 2, -10));
    // Only the place comes back: the rotation ends as identity, not as the 10 degree pitch that
    // Main set.
    EXPECT_EQ(camera.transform()->localRotation(), Quaternion::identity);
}

TEST_F(VirtualCameraChangeCameraTest, WithoutACameraOrADirectorNothingHappens) {
    Engine::VirtualCamera& a = Shot("shot a", {10, 0, 0}, 30);
    Engine::VirtualCamera& b = Shot("shot b", {20, 0, 0}, 70);
    // There is no main camera in the scene yet, so starting, running and ending the cut-scene must
    // all get by without one.
    CutScene(a, b);
    Frames(2);
    SceneObject::DestroyImmediate(cutScene.get());

    Engine::Camera& camera = Main();
    Ref<SceneObject> bare = SceneObject::Create("bare");
    auto* lend = bare->AddComponent<VirtualCameraChangeCamera>();
    lend->KeepCameraParamter = false;
    // One frame lets the component take the camera's pose before the test moves the camera.
    Frames(1);
    // Moved by hand so that a restore shows; left in place, the camera would pass the check even
    // if nothing were put back.
    camera.transform()->SetPosition({1, 1, 1});
    SceneObject::DestroyImmediate(bare.get());
    EXPECT_EQ(camera.transform()->position(), Vector3(0, 2, -10)) << "no director: the pose taken is still restored";

    // The look-at helper needs both the terrain and a virtual camera below it.
    Ref<SceneObject> holder = SceneObject::Create("holder");
    auto* helper = holder->AddComponent<VirtualCameraChangeCamera>();
    // Called three times as the scene fills up: with neither part, with the virtual camera only,
    // and with both. The first two calls must do nothing, not fail.
    helper->SetVirtualCameraLookAtTarget();
    Ref<SceneObject> child = SceneObject::Create("vcam");
    child->transform().SetParent(&holder->transform(), false);
    auto* vcam = child->AddComponent<Engine::VirtualCamera>();
    helper->SetVirtualCameraLookAtTarget();
    EXPECT_EQ(vcam->lookAt.get(), nullptr) << "no terrain";
    Ref<SceneObject> map = SceneObject::Create("MapObjects");
    // The terrain is found at MapObjects/Terrains/MapTerrain, so the names and the nesting both
    // matter.
    Ref<SceneObject> terrains = SceneObject::Create("Terrains");
    terrains->transform().SetParent(&map->transform(), false);
    Ref<SceneObject> terrain = SceneObject::Create("MapTerrain");
    terrain->transform().SetParent(&terrains->transform(), false);
    helper->SetVirtualCameraLookAtTarget();
    EXPECT_EQ(vcam->lookAt.get(), &terrain->transform());
}

}  // namespace
}  // namespace GameFrameWork
