/*
 * Draws debugging gizmos: boxes around renderers coloured by a frustum test, the camera's view
 * volume, and spheres at listed positions. DrawMeshBounds gathers the renderers in OnUpdate and
 * draws from that list in OnDrawGizmos, so the boxes follow the last update. OrvelGizmos is
 * independent of it and draws from its own fields.
 */
#include "client/render/devtools/draw_mesh_bounds.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

bool DrawMeshBounds::TestPlanesAABB(const std::vector<Engine::Plane>& planes, const Engine::Bounds& bounds) {
    const Engine::Vector3 c = bounds.center, e = bounds.extents;
    for (const Engine::Plane& plane : planes) {
        const Engine::Vector3& n = plane.normal;
        // Picks the box corner farthest along the normal; if even that one is behind the plane,
        // the whole box is. For normal (1, 0, 0), distance 0 and extents 1, a centre at x = -2
        // gives corner x = -1 and fails, while a centre at x = -1 gives 0 and passes.
        const Engine::Vector3 corner(c.x + (n.x >= 0 ? e.x : -e.x), c.y + (n.y >= 0 ? e.y : -e.y),
                                     c.z + (n.z >= 0 ? e.z : -e.z));
        if (Engine::Vector3::Dot(n, corner) + plane.distance < 0) return false;
    }
    // Passing every plane does not prove overlap: a large box near a frustum edge can lie outside
    // without being wholly behind one plane. An empty plane list also passes.
    return true;
}

void DrawMeshBounds::Reset() { cam = object()->GetComponent<Engine::Camera>(); }

void DrawMeshBounds::OnUpdate() {
    renderers.clear();
    for (Engine::Renderer* renderer : Engine::Renderer::all()) renderers.emplace_back(renderer);
}

void DrawMeshBounds::OnDrawGizmos() {
    // With no renderers listed, the view volume is not drawn either.
    if (renderers.empty()) return;
    if (Engine::Camera* camera = cam.get()) {
        const std::array<Engine::Plane, 6> frustum = camera->FrustumPlanes();
        const std::vector<Engine::Plane> planes(frustum.begin(), frustum.end());
        for (const auto& handle : renderers) {
            const Engine::Renderer* renderer = handle.get();
            // The list dates from the last OnUpdate, so each handle is checked again before use.
            if (!renderer) continue;
            const Engine::Bounds box = renderer->bounds();
            Engine::Gizmos::color = TestPlanesAABB(planes, box) ? insideColor : outsideColor;
            Engine::Gizmos::DrawWireCube(box.center, box.size());
        }
        const Engine::Matrix4x4 savedMatrix = Engine::Gizmos::matrix;
        const Engine::Color savedColor = Engine::Gizmos::color;
        const Engine::Transform& place = *camera->transform();
        // Moves the gizmo space to the camera, which is why the frustum is drawn at the origin.
        // Unit scale keeps the object's own scale from stretching it.
        Engine::Gizmos::matrix = Engine::Matrix4x4::TRS(place.position(), place.rotation(), Engine::Vector3::one);
        Engine::Gizmos::color = Engine::Color(0, 1, 1, 1);
        Engine::Gizmos::DrawFrustum(Engine::Vector3(), camera->fieldOfView, camera->farClipPlane, camera->nearClipPlane,
                                    camera->aspect());
        // The boxes drawn below use world coordinates, so the camera's matrix must not stay in
        // force.
        Engine::Gizmos::matrix = savedMatrix;
        Engine::Gizmos::color = savedColor;
    } else {
        Engine::Gizmos::color = outsideColor;
        for (const auto& handle : renderers) {
            if (const Engine::Renderer* renderer = handle.get()) {
                const Engine::Bounds box = renderer->bounds();
                Engine::Gizmos::DrawWireCube(box.center, box.size());
            }
        }
    }
    if (drawExtents) {
        Engine::Gizmos::color = Engine::Color(1, 0.921568632f, 0.0156862754f, 1);
        for (const auto& handle : renderers) {
            if (const Engine::Renderer* renderer = handle.get()) {
                const Engine::Bounds box = renderer->bounds();
                // Extents are half the size, so a box of size (4, 2, 6) gets an inner one of (2,
                // 1, 3).
                Engine::Gizmos::DrawWireCube(box.center, box.extents);
            }
        }
    }
}

void OrvelGizmos::OnDrawGizmosSelected() {
    Engine::Gizmos::color = color;
    for (const Engine::Vector3& at : Positions) Engine::Gizmos::DrawSphere(at, 0.5f);
}

}  // namespace GameFrameWork
