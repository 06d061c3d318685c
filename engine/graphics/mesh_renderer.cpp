/*
 * Draws the mesh held by an object's mesh filter. The renderer finds the filter through a cached
 * handle and reads only its shared mesh for bounds and parts, so drawing never triggers the
 * private copy that the filter makes for callers who ask for their own mesh. Without a filter or
 * mesh there are no parts to draw.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/scene/transform.h"

#include <cmath>

namespace Engine {

Mesh* MeshFilter::mesh() {
    if (_mesh && !_owned) {
        Ref<Mesh> copy = MakeRef<Mesh>();
        std::vector<CombineInstance> whole;
        // One instance per sub-mesh, combined without merging, keeps the sub-mesh split, so
        // material i still meets sub-mesh i in the copy.
        for (int i = 0; i < _mesh->subMeshCount(); ++i) whole.push_back({_mesh.get(), i, Matrix4x4::identity});
        copy->CombineMeshes(whole, false, false);
        copy->name = _mesh->name + " (Instance)";
        _mesh = copy;
        _owned = true;
    }
    return _mesh.get();
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 center = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    // Absolute values add up each axis's greatest reach. Extents (1, 1, 1) turned 45 degrees about
    // z become about (1.41, 1.41, 1).
    const Vector3 extents(std::abs(m.m00) * e.x + std::abs(m.m01) * e.y + std::abs(m.m02) * e.z,
                          std::abs(m.m10) * e.x + std::abs(m.m11) * e.y + std::abs(m.m12) * e.z,
                          std::abs(m.m20) * e.x + std::abs(m.m21) * e.y + std::abs(m.m22) * e.z);
    Bounds result;
    result.center = center;
    result.extents = extents;
    return result;
}

void MeshRenderer::OnEnable() {
    _filter = nullptr;
    Renderer::OnEnable();
}

MeshFilter* MeshRenderer::Filter() const {
    if (MeshFilter* filter = _filter.get()) return filter;
    MeshFilter* found = GetComponent<MeshFilter>();
    _filter = found;
    return found;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* filter = Filter();
    Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    const Bounds local = mesh ? mesh->bounds() : Bounds();
    return TransformBounds(local, transform()->localToWorldMatrix());
}

int MeshRenderer::partCount() const {
    MeshFilter* filter = Filter();
    Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    return mesh ? materialCount() : 0;
}

Mesh* MeshRenderer::PartMesh(int index, int& subMesh) const {
    MeshFilter* filter = Filter();
    Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) return nullptr;
    // With 2 sub-meshes, part 3 draws sub-mesh 1.
    subMesh = std::min(index, mesh->subMeshCount() - 1);
    return mesh;
}

}  // namespace Engine
