#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace Engine {

class Camera;
class Component;
class Mesh;
class SceneObject;

/// A component that marks itself with gizmos. The two callbacks are plain methods: the debug pass of `Gizmos`
/// calls them while it is on, and anyone may call them to draw the marks into the pass being recorded.
class GizmoSource {
public:
    /// Every frame of the debug pass.
    virtual void OnDrawGizmos() {}
    /// Every frame of the debug pass while its object is selected.
    virtual void OnDrawGizmosSelected() {}

protected:
    GizmoSource();
    GizmoSource(const GizmoSource&);
    GizmoSource& operator=(const GizmoSource&) = default;
    ~GizmoSource();
};

/// Development marks drawn over a camera's picture: lines and solid shapes in `color`, placed by `matrix`. While
/// `enabled`, every camera ends its frame with the debug pass: it collects the marks of every live gizmo source
/// (and of the selected objects' `OnDrawGizmosSelected`) and draws them, depth-tested against the picture, with no
/// depth writes. A selection stands in for an editor's: objects are selected from code or scripts.
class Gizmos {
public:
    static inline Color color{1, 1, 1, 1};
    static inline Matrix4x4 matrix = Matrix4x4::identity;

    static bool enabled() { return _enabled; }
    static void SetEnabled(bool on) { _enabled = on; }

    static void Select(SceneObject* object);
    static void Deselect(SceneObject* object);
    static void ClearSelection();
    static bool IsSelected(const SceneObject* object);

    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawRay(const Vector3& from, const Vector3& direction) { DrawLine(from, from + direction); }
    /// The edges of a box of full size `size`.
    static void DrawWireCube(const Vector3& center, const Vector3& size);
    static void DrawCube(const Vector3& center, const Vector3& size);
    /// Three great circles.
    static void DrawWireSphere(const Vector3& center, float radius);
    static void DrawSphere(const Vector3& center, float radius);
    /// A view volume from `center` along +z: vertical field of view in degrees, far and near distances, width over
    /// height.
    static void DrawFrustum(const Vector3& center, float fov, float maxRange, float minRange, float aspect);
    /// The edges of the mesh's triangles.
    static void DrawWireMesh(const Mesh& mesh);

    /// The debug pass of one camera; cameras call it after everything else while `enabled`.
    static void RenderPass(Camera& camera);
    /// Marks recorded by the last pass (or since, outside one): line segments and solid triangles.
    static int lineCount();
    static int triangleCount();

private:
    static inline bool _enabled = false;
};

}  // namespace Engine
