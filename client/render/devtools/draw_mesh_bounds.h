#pragma once

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/gizmos.h"
#include "engine/graphics/renderer.h"
#include "engine/math/bounds.h"
#include "engine/math/plane.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// A development aid: in the gizmo pass, boxes every active renderer, green when it lies in the view of the camera
/// on its object (grey when outside, and all grey without a camera), and draws that camera's view volume.
class DrawMeshBounds final : public Engine::Behaviour, public Engine::GizmoSource {
public:
    static void Reflect(Engine::TypeBuilder<DrawMeshBounds>& type);

    Engine::Handle<Engine::Camera> cam;
    std::vector<Engine::Handle<Engine::Renderer>> renderers;  ///< Refreshed every frame.
    bool drawExtents = false;                                 ///< Also a box of half size at each centre.
    Engine::Color insideColor{0, 1, 0, 1};
    Engine::Color outsideColor{0.5f, 0.5f, 0.5f, 1};

    /// False when the box lies wholly on the outer side of a plane (normals inward); touching counts as inside.
    static bool TestPlanesAABB(const std::vector<Engine::Plane>& planes, const Engine::Bounds& bounds);

    /// What the editor's reset does: takes the camera on its object again.
    void Reset();
    void OnDrawGizmos() override;

private:
    void OnCreate() override { Reset(); }
    void OnUpdate() override;
};

/// A development aid: while its object is selected, a solid sphere of radius 0.5 at each of `Positions`.
class OrvelGizmos final : public Engine::Behaviour, public Engine::GizmoSource {
public:
    static void Reflect(Engine::TypeBuilder<OrvelGizmos>& type);

    Engine::Color color{1, 1, 1, 1};
    std::vector<Engine::Vector3> Positions;

    void OnDrawGizmosSelected() override;
};

}  // namespace GameFrameWork
