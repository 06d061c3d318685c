#pragma once

#include "engine/graphics/camera.h"
#include "engine/math/color.h"
#include "engine/math/plane.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

/// Settings for drawing a camera's footprint on the ground in an editor. A device build has no editor, so it only
/// keeps its settings, its transform and its camera; scenes may carry it.
class RTSCameraGizmos final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<RTSCameraGizmos>& type);

    float MIN = 0.7f, MAX = 100;  ///< Length range of the view line.
    float Distance = 1;           ///< Where in that range, 0..1.
    Engine::Color lineColor{0.9f, 0.4f, 0.1f, 1};
    Engine::Color pointColor{0.1f, 0.5f, 0.5f, 1};
    /// The ground plane y = 0, through (0,0,0), (1,0,0) and (0,0,1).
    static inline const Engine::Plane PlaneFloor{Engine::Vector3(0, 0, 0), Engine::Vector3(1, 0, 0),
                                                 Engine::Vector3(0, 0, 1)};

    Engine::Camera* camera() const { return _cam.get(); }

private:
    void OnCreate() override;

    Engine::Handle<Engine::Transform> _camTransform;
    Engine::Handle<Engine::Camera> _cam;
};
