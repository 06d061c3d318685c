/*
 * Keeps vertices and optional indices under one vertex array and turns sub-mesh ranges into GL
 * draws. The constructor records the vertex inputs and the index buffer in that array once, and
 * later writes refill the same buffers. `Draw` and `DrawInstanced` validate before they change GL
 * state, then drop the inputs of an earlier instanced draw, and `Submit` picks the GL call. A mesh
 * with an index count of zero draws its vertices in order.
 */
#include "engine/gpu/mesh.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"

#include <algorithm>

namespace Engine::Gpu {
namespace {

// Looked up by the numeric value of a range's topology, so the order must match that enum.
constexpr GLenum modes[] = {GL_TRIANGLES, GL_LINES, GL_POINTS};

template <class Index>
uint32_t MaxOf(std::span<const Index> indices) {
    return indices.empty() ? 0 : uint32_t(*std::max_element(indices.begin(), indices.end()));
}

}  // namespace

Mesh::Mesh(VertexLayout layout, BufferUsage usage)
    : _layout(std::move(layout)),
      _vertices(BufferKind::Vertex, usage),
      _indices(BufferKind::Index, usage),
      _vertexArray(GlVertexArray::Create()) {
    if (_layout.stride() == 0) throw Error("a mesh needs at least one vertex input");
    Context::Require().state().BindVertexArray(_vertexArray.id());
    _layout.Apply(_vertices.id(), 0);
    // The index binding is stored in the bound vertex array, so this has to follow
    // `BindVertexArray`.
    _indices.Bind();
}

void Mesh::SetVertices(const void* data, size_t bytes) {
    // With a stride of 16, 96 bytes make 6 vertices and 100 bytes are refused.
    if (bytes % _layout.stride())
        throw Error("{} bytes are not a whole number of {}-byte vertices", bytes, _layout.stride());
    _vertices.Write(data, bytes);
    _vertexCount = int(bytes / _layout.stride());
}

void Mesh::SetIndices(std::span<const uint16_t> indices) {
    _indices.Write(indices);
    _indexCount = int(indices.size());
    _wideIndices = false;
    // Found once per upload, so that each draw can check the indices with one comparison.
    _maxIndex = MaxOf(indices);
}

void Mesh::SetIndices(std::span<const uint32_t> indices) {
    _indices.Write(indices);
    _indexCount = int(indices.size());
    _wideIndices = true;
    _maxIndex = MaxOf(indices);
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) { _subMeshes = std::move(subMeshes); }

SubMesh Mesh::subMesh(int index) const {
    // Without sub-meshes, index 0 stands for the whole mesh, as triangles or whatever a default
    // `SubMesh` holds.
    if (_subMeshes.empty() && index == 0) return {0, _indexCount ? _indexCount : _vertexCount};
    if (index < 0 || index >= int(_subMeshes.size()))
        throw Error("sub-mesh {} of a mesh with {}", index, subMeshCount());
    return _subMeshes[index];
}

SubMesh Mesh::Checked(int index) const {
    SubMesh range = subMesh(index);
    int limit = _indexCount ? _indexCount : _vertexCount;
    // Subtracting avoids overflow in `first + count`: with a limit of 30, 6 from 24 fits and 7
    // from 24 throws.
    if (range.first < 0 || range.count < 0 || range.first > limit || range.count > limit - range.first)
        throw Error("sub-mesh {} ({} from {}) leaves the {} {}", index, range.count, range.first, limit,
                    _indexCount ? "indices" : "vertices");
    // Tested at the draw and not in the setters, because vertices and indices may be replaced in
    // either order.
    if (_indexCount && _maxIndex >= uint32_t(_vertexCount))
        throw Error("index {} of a mesh with {} vertices", _maxIndex, _vertexCount);
    return range;
}

void Mesh::Submit(const SubMesh& range, int instances) {
    StateCache& state = Context::Require().state();
    state.BindVertexArray(_vertexArray.id());
    if (range.count == 0 || instances == 0) return;
    GLenum mode = modes[int(range.topology)];
    state.CountDraw();
    if (_indexCount) {
        GLenum type = _wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        // With an index buffer bound, GL takes this pointer as a byte offset: first index 6 is
        // byte 12 for 16-bit indices and 24 for 32-bit ones.
        auto offset = reinterpret_cast<const void*>(uintptr_t(range.first) * (_wideIndices ? 4 : 2));
        if (instances == 1)
            glDrawElements(mode, range.count, type, offset);
        else
            glDrawElementsInstanced(mode, range.count, type, offset, instances);
    } else if (instances == 1) {
        glDrawArrays(mode, range.first, range.count);
    } else {
        glDrawArraysInstanced(mode, range.first, range.count, instances);
    }
}

void Mesh::DetachInstances() {
    // Inputs left enabled would make a later plain draw read an instance buffer that may no longer
    // exist.
    if (_instanceLocations.empty()) return;
    Context::Require().state().BindVertexArray(_vertexArray.id());
    for (int location : _instanceLocations) glDisableVertexAttribArray(location);
    _instanceLocations.clear();
}

void Mesh::Draw(int subMesh) {
    SubMesh range = Checked(subMesh);
    DetachInstances();
    Submit(range, 1);
}

void Mesh::DrawInstanced(int subMesh, const Buffer& instances, const VertexLayout& layout, int count) {
    SubMesh range = Checked(subMesh);
    if (count < 0) throw Error("{} instances", count);
    if (instances.kind() != BufferKind::Vertex) throw Error("instance data must be in a vertex buffer");
    // For example, 10 instances of 64 bytes need a buffer of at least 640.
    if (size_t(count) * layout.stride() > instances.size())
        throw Error("{} instances of {} bytes from a buffer of {}", count, layout.stride(), instances.size());
    // A location has a single source in a vertex array, so sharing one would overwrite the mesh's
    // own input, which only the constructor sets up.
    for (const VertexElement& element : layout.elements())
        if (_layout.Has(element.location))
            throw Error("location {} is fed both per vertex and per instance", element.location);
    DetachInstances();
    // Applied at every draw: the buffer may have been replaced under the same name.
    Context::Require().state().BindVertexArray(_vertexArray.id());
    // The 1 marks the inputs as advancing per instance, where the constructor passes 0 for
    // per-vertex data.
    layout.Apply(instances.id(), 1);
    // Remembered so that `DetachInstances` can switch them off before the next draw.
    for (const VertexElement& element : layout.elements()) _instanceLocations.push_back(element.location);
    Submit(range, count);
}

}  // namespace Engine::Gpu
