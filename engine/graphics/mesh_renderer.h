#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// Holds the mesh that a `MeshRenderer` on the same object draws.
class MeshFilter final : public Component {
public:
    static void Reflect(TypeBuilder<MeshFilter>& type);

    Mesh* sharedMesh() const { return _mesh.get(); }
    void SetSharedMesh(Mesh* mesh) { _mesh = mesh, _owned = false; }
    /// The mesh as this filter's own: on first read it is replaced by a copy. Null without one.
    Mesh* mesh();
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

private:
    Ref<Mesh> _mesh;
    bool _owned = false;
};

/// Draws the mesh of its object's `MeshFilter`: sub-mesh i with material i. Materials beyond the sub-meshes draw
/// the last sub-mesh again.
class MeshRenderer final : public Renderer {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& type);

    Bounds bounds() const override;
    int partCount() const override;

protected:
    void OnEnable() override;
    Mesh* PartMesh(int index, int& subMesh) const override;

private:
    MeshFilter* Filter() const;
    mutable Handle<MeshFilter> _filter;  // Found again when its filter goes.
};

/// The world-space box around `local` placed by `matrix`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

}  // namespace Engine
