#pragma once

#include "engine/gpu/buffer.h"
#include "engine/gpu/vertex_layout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Gpu {

enum class Topology : uint8_t { Triangles, Lines, Points };

/// A range of the mesh's indices, or of its vertices when it has no indices.
struct SubMesh {
    int first = 0;
    int count = 0;
    Topology topology = Topology::Triangles;
};

/// Vertices in one interleaved buffer, optional indices, and sub-meshes over them, ready to draw with whatever
/// program is current.
///
///     Mesh quad(VertexLayout().Add(VertexAttribute::Position).Add(VertexAttribute::Uv0));
///     quad.SetVertices(std::span<const Vertex>(vertices));
///     quad.SetIndices(std::span<const uint16_t>(indices));
///     quad.Draw();
class Mesh {
public:
    /// Dynamic meshes are meant to be rewritten every frame.
    explicit Mesh(VertexLayout layout, BufferUsage usage = BufferUsage::Static);

    const VertexLayout& layout() const { return _layout; }
    int vertexCount() const { return _vertexCount; }

    /// Replaces the vertices; `bytes` must be a whole number of vertices.
    void SetVertices(const void* data, size_t bytes);
    template <class T>
    void SetVertices(std::span<const T> vertices) {
        SetVertices(vertices.data(), vertices.size_bytes());
    }
    void SetIndices(std::span<const uint16_t> indices);
    void SetIndices(std::span<const uint32_t> indices);
    /// An empty list gives one sub-mesh of triangles over everything.
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    int subMeshCount() const { return _subMeshes.empty() ? 1 : int(_subMeshes.size()); }
    SubMesh subMesh(int index) const;

    /// Draws a sub-mesh. Throws for a sub-mesh that does not exist or leaves the indices or vertices.
    void Draw(int subMesh = 0);
    /// Draws `count` instances; input i of instance k comes from element k of `instances`, laid out by `layout`.
    void DrawInstanced(int subMesh, const Buffer& instances, const VertexLayout& layout, int count);

private:
    SubMesh Checked(int index) const;
    void Submit(const SubMesh& range, int instances);
    void DetachInstances();

    VertexLayout _layout;
    Buffer _vertices;
    Buffer _indices;
    GlVertexArray _vertexArray;
    int _vertexCount = 0;
    int _indexCount = 0;
    bool _wideIndices = false;
    uint32_t _maxIndex = 0;
    std::vector<SubMesh> _subMeshes;
    std::vector<int> _instanceLocations;  // Inputs now fed per instance.
};

}  // namespace Engine::Gpu
