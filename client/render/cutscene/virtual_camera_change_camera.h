#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/timeline/playable_director.h"

namespace GameFrameWork {

/// Lends the main camera to a cut-scene. On the cut-scene's object, beside its director: when it starts it notes the
/// camera's local pose (and field of view), switches the camera's brain on and binds every camera track of the
/// timeline to the camera. When it is destroyed it switches the brain off and either leaves the camera where the
/// cut-scene put it (`KeepCameraParamter`) or puts it back; an orthographic camera always gets its pose back.
/// Without a camera tagged "MainCamera", or without a director, it does nothing.
class VirtualCameraChangeCamera final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<VirtualCameraChangeCamera>& type);

    Engine::Handle<Engine::PlayableDirector> playableDirector;
    Engine::Handle<Engine::Camera> mainCam;
    Engine::Handle<Engine::VirtualCameraBrain> cb;
    Engine::Vector3 originalPos;
    Engine::Quaternion originalRot = Engine::Quaternion::identity;
    float fov = 0;
    bool KeepCameraParamter = true;

    /// Makes the virtual camera under this object look at the map's terrain, when both exist.
    void SetVirtualCameraLookAtTarget();

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace GameFrameWork
