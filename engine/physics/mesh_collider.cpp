/*
 * Turns a mesh into a Bullet collision shape: the convex hull of its vertices, or a triangle mesh
 * that owns scaled copies of the points and indices. The setters store their value and call
 * Changed(); MakeShape reads both fields when it builds. It returns null when the mesh offers
 * nothing to collide with.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

/// The triangles a mesh shape refers to, kept with it.
struct TriangleData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    // Bullet keeps the pointers, not the data, so both vectors must be full before this call and
    // must not grow afterwards. Each call adds another part to `array`, so it runs once, from the
    // constructor below.
    btTriangleIndexVertexArray* Indexed() {
        btIndexedMesh mesh;
        mesh.m_numTriangles = int(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = int(vertices.size() / 3);
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        mesh.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(mesh, PHY_INTEGER);
        return &array;
    }
};

// The order of the bases matters: TriangleData is built first, so its vectors are ready when the
// Bullet base reads them to build its tree, and it is destroyed last.
class TriangleShape final : private TriangleData, public btBvhTriangleMeshShape {
public:
    TriangleShape(std::vector<btScalar> vertices, std::vector<int> indices)
        : TriangleData{std::move(vertices), std::move(indices), {}}, btBvhTriangleMeshShape(Indexed(), true) {}
};

}  // namespace

void MeshCollider::OnCreate() {
    // A mesh set before creation wins over the filter's.
    if (_mesh) return;
    if (auto* filter = object()->GetComponent<MeshFilter>()) _mesh = filter->sharedMesh();
}

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    // No early return for an equal mesh, unlike SetConvex: setting the same one again is how its
    // edits reach the shape.
    _mesh = mesh;
    Changed();
}

void MeshCollider::SetConvex(bool convex) {
    if (_convex == convex) return;
    _convex = convex;
    Changed();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) const {
    if (!_mesh || _mesh->vertices().empty()) return nullptr;
    const std::vector<Vector3>& vertices = _mesh->vertices();
    if (_convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices) hull->addPoint(ToBullet(Vector3::Scale(v, scale)), false);
        // The points were added with `false`, which puts off the bounds; they are worked out once
        // here.
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    std::vector<btScalar> points;
    points.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        const Vector3 scaled = Vector3::Scale(v, scale);
        points.insert(points.end(), {scaled.x, scaled.y, scaled.z});
    }
    std::vector<int> indices;
    const int count = int(vertices.size());
    for (int part = 0; part < _mesh->subMeshCount(); ++part) {
        if (_mesh->GetTopology(part) != MeshTopology::Triangles) continue;
        const std::vector<int>& triangles = _mesh->GetIndices(part);
        // An incomplete triangle at the end is dropped: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            // Bullet would read outside `points` for such an index, so the whole triangle is left
            // out.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            indices.insert(indices.end(), {a, b, c});
        }
    }
    if (indices.empty()) return nullptr;
    return std::make_unique<TriangleShape>(std::move(points), std::move(indices));
}

}  // namespace Engine
