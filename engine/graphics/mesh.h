#pragma once

#include "engine/base/object.h"
#include "engine/gpu/mesh.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;

/// Up to four bones that move a vertex, with weights that should add up to 1.
struct BoneWeight {
    std::array<float, 4> weights{};
    std::array<uint8_t, 4> bones{};
};

enum class MeshTopology : uint8_t { Triangles, Lines, Points };

/// One mesh placed for `Mesh::CombineMeshes`.
struct CombineInstance {
    const class Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
};

/// Geometry kept on the CPU and uploaded when first drawn after a change. Every attribute array is either empty or
/// has one entry per vertex; indices are per sub-mesh. A mesh marked dynamic is meant to be rewritten every frame and
/// keeps its GPU buffers across rewrites.
class Mesh final : public Object {
public:
    static void Reflect(TypeBuilder<Mesh>& type);

    std::string name;

    Mesh() = default;
    ~Mesh() override;

    int vertexCount() const { return int(_vertices.size()); }
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Vector4>& tangents() const { return _tangents; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<Vector2>& uv2() const { return _uv2; }
    const std::vector<Color>& colors() const { return _colors; }
    const std::vector<BoneWeight>& boneWeights() const { return _boneWeights; }

    /// Replaces the positions. Other arrays of another length are dropped, and so are indices that no longer fit.
    void SetVertices(std::vector<Vector3> vertices);
    /// The setters below throw unless the array is empty or matches the vertex count.
    void SetNormals(std::vector<Vector3> normals);
    void SetTangents(std::vector<Vector4> tangents);
    void SetUVs(int channel, std::vector<Vector2> uvs);  ///< Channel 0 or 1.
    void SetColors(std::vector<Color> colors);
    void SetBoneWeights(std::vector<BoneWeight> weights);

    /// Per bone, the inverse of the bone's world matrix in the pose the mesh was modelled in (for skinning).
    const std::vector<Matrix4x4>& bindposes() const { return _bindposes; }
    void SetBindposes(std::vector<Matrix4x4> bindposes) { _bindposes = std::move(bindposes); }

    int subMeshCount() const { return int(_subMeshes.size()); }
    /// Grows with empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);
    /// Throws for an index outside the vertices or a sub-mesh beyond the count.
    void SetTriangles(std::span<const int> triangles, int subMesh = 0);
    void SetIndices(std::span<const int> indices, MeshTopology topology, int subMesh = 0);
    const std::vector<int>& GetIndices(int subMesh = 0) const;
    MeshTopology GetTopology(int subMesh = 0) const;
    /// Every sub-mesh's triangles, one after another.
    std::vector<int> triangles() const;

    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    void RecalculateBounds();
    /// Smooth normals: each vertex gets the normalised sum of its triangles' face normals (clockwise fronts).
    void RecalculateNormals();
    /// Per-vertex tangents along the direction in which uv's u grows, made orthogonal to the normal; w is +1 or -1,
    /// the side of the bitangent (v's direction) relative to normal × tangent. Needs normals and uv; a vertex whose
    /// uvs give no direction gets any tangent orthogonal to its normal.
    void RecalculateTangents();

    /// Keeps the GPU buffers streaming: for meshes rewritten every frame.
    void MarkDynamic() { _dynamic = true; }
    bool dynamic() const { return _dynamic; }
    /// Empties the mesh; its arrays keep their capacity so that a rewrite allocates nothing.
    void Clear();

    /// Replaces this mesh with the meshes given, placed by their matrices. With `mergeSubMeshes` everything is one
    /// sub-mesh; otherwise each instance is a sub-mesh of its own. Arrays that some inputs lack are filled with
    /// defaults (normals up, white, zero uvs).
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true, bool useMatrices = true);

    /// The GPU mesh, uploaded if the CPU side changed. Throws for a destroyed mesh or without a context.
    Gpu::Mesh& gpu();
    bool uploaded() const { return _gpu != nullptr; }

protected:
    void OnDestroyed() override;

private:
    struct Part {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    template <class T>
    void CheckLength(const std::vector<T>& values, const char* what) const;
    void CheckAlive() const;
    void Upload();

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector4> _tangents;
    std::vector<Vector2> _uv;
    std::vector<Vector2> _uv2;
    std::vector<Color> _colors;
    std::vector<BoneWeight> _boneWeights;
    std::vector<Matrix4x4> _bindposes;
    std::vector<Part> _subMeshes{1};
    Bounds _bounds;
    bool _dynamic = false;
    bool _dirty = true;

    std::unique_ptr<Gpu::Mesh> _gpu;
    uint32_t _context = 0;
    std::vector<uint8_t> _staging;   // Interleaved vertices, kept for the next upload.
    std::vector<uint32_t> _indices;  // Every sub-mesh's indices, one after another.
};

}  // namespace Engine
