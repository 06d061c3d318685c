#pragma once

#include "engine/physics/collider.h"

namespace Engine {

class Mesh;

/// The triangles of a mesh, or their convex hull when `convex`. A body moves only a convex mesh; a non-convex one
/// stays where its transform puts it. The shape is made from the mesh when the collider enters the world or the
/// mesh is set again: later edits of the mesh need `SetSharedMesh` once more.
class MeshCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<MeshCollider>& type);

    Mesh* sharedMesh() const { return _mesh.get(); }
    void SetSharedMesh(Mesh* mesh);
    bool convex() const { return _convex; }
    void SetConvex(bool convex);

    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    bool canBeDynamic() const override { return _convex; }

protected:
    /// Takes the mesh of its object's `MeshFilter` when it has none.
    void OnCreate() override;

private:
    Ref<Mesh> _mesh;
    bool _convex = false;
};

}  // namespace Engine
