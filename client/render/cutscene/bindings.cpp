/*
 * Describes the cutscene classes to the engine's reflection. Each `Reflect` gives its type's base,
 * constructor and any exposed members, and `RegisterCutsceneTypes` adds the types to the registry.
 */
#include "client/render/cutscene/cutscene_types.h"
#include "client/render/cutscene/virtual_camera_change_camera.h"
#include "client/render/cutscene/virtual_camera_track.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

void VirtualCameraShot::Reflect(Engine::TypeBuilder<VirtualCameraShot>& type) {
    type.Base<Engine::PlayableAsset>().Constructor<>().Field("virtualCamera", &VirtualCameraShot::virtualCamera);
}

void VirtualCameraTrack::Reflect(Engine::TypeBuilder<VirtualCameraTrack>& type) {
    type.Base<Engine::TrackAsset>().Constructor<>();
}

void VirtualCameraChangeCamera::Reflect(Engine::TypeBuilder<VirtualCameraChangeCamera>& type) {
    using V = VirtualCameraChangeCamera;
    // The strings are the names a lookup by name has to use, so renaming a C++ member does not
    // call for changing its string; "KeepCameraParamter" must keep its spelling.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Private("playableDirector", &V::playableDirector)
        .Private("mainCam", &V::mainCam)
        .Private("cb", &V::cb)
        .Private("originalPos", &V::originalPos)
        .Private("originalRot", &V::originalRot)
        .Private("fov", &V::fov)
        .Field("KeepCameraParamter", &V::KeepCameraParamter)
        .Method("SetVirtualCameraLookAtTarget", &V::SetVirtualCameraLookAtTarget);
}

}  // namespace GameFrameWork

void RegisterCutsceneTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    // The registered name is separate from the C++ one: its prefix is "Client", while the class
    // lives in `GameFrameWork`.
    registry.Add<VirtualCameraShot>("Client.VirtualCameraShot");
    registry.Add<VirtualCameraTrack>("Client.VirtualCameraTrack");
    registry.Add<VirtualCameraChangeCamera>("Client.VirtualCameraChangeCamera");
}
