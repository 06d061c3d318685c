/*
 * Looks up its own transform and camera once, when created.
 */
#include "client/scene/input/rts_camera_gizmos.h"

#include "engine/graphics/camera.h"

void RTSCameraGizmos::OnCreate() {
    _camTransform = transform();
    _cam = GetComponent<Engine::Camera>();
}
