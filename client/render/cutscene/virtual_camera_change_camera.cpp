/*
 * Borrows the camera tagged "MainCamera" for a cut-scene and gives it up again at the end. OnStart
 * records the camera's state, switches its brain on and binds the timeline's camera tracks to the
 * camera's object. OnDestroy works from the handles and values that OnStart stored, so it has
 * nothing to act on if no camera was found.
 */
#include "client/render/cutscene/virtual_camera_change_camera.h"

#include "client/render/cutscene/virtual_camera_track.h"
#include "client/scene/level/camera_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_asset.h"

namespace GameFrameWork {
namespace {

constexpr std::string_view mainCameraTag = "MainCamera";
constexpr std::string_view terrainPath = "MapObjects/Terrains/MapTerrain";

}  // namespace

void VirtualCameraChangeCamera::OnStart() {
    // Takes the first tagged object that really has a camera; tagged objects without one are
    // passed over.
    for (Engine::SceneObject* tagged : Engine::SceneObject::FindObjectsWithTag(mainCameraTag)) {
        Engine::Camera* camera = tagged->GetComponent<Engine::Camera>();
        if (!camera) continue;
        mainCam = camera;
        originalPos = tagged->transform().localPosition();
        originalRot = tagged->transform().localRotation();
        // The field of view is noted for a perspective camera, the kind OnDestroy gives it back
        // to.
        if (!camera->orthographic) fov = camera->fieldOfView;
        cb = tagged->GetComponent<Engine::VirtualCameraBrain>();
        if (Engine::VirtualCameraBrain* brain = cb.get()) brain->SetEnabled(true);
        break;
    }
    playableDirector = GetComponent<Engine::PlayableDirector>();
    Engine::PlayableDirector* director = playableDirector.get();
    Engine::Camera* camera = mainCam.get();
    const Engine::TimelineAsset* timeline = director ? director->timeline() : nullptr;
    // With a camera but no timeline, the brain is already on at this point, and OnDestroy will
    // still switch it off.
    if (!camera || !timeline) return;
    bool bound = false;
    for (const Engine::PlayableBinding& output : timeline->outputs()) {
        const Engine::TrackAsset* track = output.sourceObject;
        // Exactly the camera track: another track type never takes the camera.
        if (!track || &track->GetType() != Engine::TypeOf<VirtualCameraTrack>()) continue;
        director->SetGenericBinding(track, camera->object());
        bound = true;
    }
    // A director that already built its graph (it plays when enabled) sees new bindings only in a new graph.
    if (bound && director->playableGraph()) director->RebuildGraph();
}

void VirtualCameraChangeCamera::SetVirtualCameraLookAtTarget() {
    Engine::SceneObject* terrain = Engine::SceneObject::Find(terrainPath);
    // Without the terrain, the virtual camera keeps whatever look-at target it had.
    if (!terrain) return;
    auto* camera =
        dynamic_cast<Engine::VirtualCamera*>(GetComponentInChildren(*Engine::TypeOf<Engine::VirtualCamera>(), false));
    if (camera) camera->lookAt = &terrain->transform();
}

void VirtualCameraChangeCamera::OnDestroy() {
    // The brain goes off first, so that it no longer drives the camera when the pose is written
    // below.
    if (Engine::VirtualCameraBrain* brain = cb.get()) brain->SetEnabled(false);
    Engine::Camera* camera = mainCam.get();
    if (!camera) return;
    Engine::Transform& place = *camera->transform();
    // Must run before the orthographic camera's local position is reset below, because it reads
    // where the cut-scene left the camera. A camera at world (12, 7, -10) puts the manager's main
    // camera at (12, 7, 0).
    if (KeepCameraParamter && camera->orthographic) {
        if (Engine::Camera* main = CameraManager::instance().main_camera.get()) {
            const Engine::Vector3 at = place.position();
            main->transform()->SetPosition({at.x, at.y, 0});
        }
    }
    // A perspective camera is put back when its parameters are not to be kept; with
    // KeepCameraParamter set, neither this branch nor the next touches it.
    if (!KeepCameraParamter && !camera->orthographic) {
        camera->fieldOfView = fov;
        place.SetLocalPosition(originalPos);
        place.SetLocalRotation(originalRot);
    }
    if (camera->orthographic) {
        place.SetLocalPosition(originalPos);
        place.SetLocalRotation(Engine::Quaternion::identity);
    }
}

}  // namespace GameFrameWork
