/*
 * Keeps mesh data in CPU lists and mirrors it to the GPU on demand. Setters validate, replace a
 * list and mark the mesh dirty; gpu() uploads when drawing needs it, so several edits cost one
 * upload. The rule behind the code is that each optional list is either empty or as long as the
 * vertex list, and that indices lie within it. Vertices therefore have to be set before attributes
 * and indices.
 */
#include "engine/graphics/mesh.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"

#include <cmath>
#include <cstring>

namespace Engine {
namespace {

Gpu::Topology ToGpu(MeshTopology topology) {
    switch (topology) {
        case MeshTopology::Lines:
            return Gpu::Topology::Lines;
        case MeshTopology::Points:
            return Gpu::Topology::Points;
        case MeshTopology::Triangles:
            break;
    }
    return Gpu::Topology::Triangles;
}

// Copies the raw bytes of a value, so T must be trivially copyable and laid out as the vertex
// attribute expects.
template <class T>
void Append(std::vector<uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

}  // namespace

Mesh::~Mesh() = default;

void Mesh::CheckAlive() const {
    if (destroyed()) throw Error("the mesh \"{}\" was destroyed", name);
}

template <class T>
void Mesh::CheckLength(const std::vector<T>& values, const char* what) const {
    CheckAlive();
    // An empty list passes and removes the attribute.
    if (!values.empty() && values.size() != _vertices.size())
        throw Error("{} {} given for a mesh of {} vertices", values.size(), what, _vertices.size());
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    CheckAlive();
    const size_t count = vertices.size();
    _vertices = std::move(vertices);
    // Attributes survive only if the vertex count is unchanged: new positions for 4 vertices keep
    // 4 normals, while 5 vertices drop them.
    auto fit = [count](auto& list) {
        if (list.size() != count) list.clear();
    };
    fit(_normals), fit(_tangents), fit(_uv), fit(_uv2), fit(_colors), fit(_boneWeights);
    // A single index out of range empties the whole sub-mesh. Going from 4 to 3 vertices clears a
    // part that uses index 3 and keeps one that uses 0, 1, 2.
    for (Part& part : _subMeshes)
        if (std::any_of(part.indices.begin(), part.indices.end(), [&](int index) { return index >= int(count); }))
            part.indices.clear();
    RecalculateBounds();
    _dirty = true;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckLength(normals, "normals");
    _normals = std::move(normals);
    _dirty = true;
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    CheckLength(tangents, "tangents");
    _tangents = std::move(tangents);
    _dirty = true;
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel != 0 && channel != 1) throw Error("meshes have uv channels 0 and 1, not {}", channel);
    CheckLength(uvs, "uvs");
    (channel == 0 ? _uv : _uv2) = std::move(uvs);
    _dirty = true;
}

void Mesh::SetColors(std::vector<Color> colors) {
    CheckLength(colors, "colours");
    _colors = std::move(colors);
    _dirty = true;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    CheckLength(weights, "bone weights");
    _boneWeights = std::move(weights);
    _dirty = true;
}

void Mesh::SetSubMeshCount(int count) {
    CheckAlive();
    if (count < 1 || count > 4096) throw Error("a mesh cannot have {} sub-meshes", count);
    // Shrinking drops the last sub-meshes with their indices; growing adds empty ones.
    _subMeshes.resize(count);
    _dirty = true;
}

void Mesh::SetTriangles(std::span<const int> triangles, int subMesh) {
    // Only this entry point demands multiples of three; SetIndices takes any count, even for
    // triangles.
    if (triangles.size() % 3) throw Error("{} triangle indices is not a whole number of triangles", triangles.size());
    SetIndices(triangles, MeshTopology::Triangles, subMesh);
}

void Mesh::SetIndices(std::span<const int> indices, MeshTopology topology, int subMesh) {
    CheckAlive();
    if (subMesh < 0 || subMesh >= int(_subMeshes.size()))
        throw Error("the mesh has no sub-mesh {}; it has {}", subMesh, _subMeshes.size());
    // All indices are checked before anything is stored, so a failed call leaves the sub-mesh as
    // it was.
    for (int index : indices)
        if (index < 0 || index >= int(_vertices.size()))
            throw Error("the index {} is outside the mesh's {} vertices", index, _vertices.size());
    _subMeshes[subMesh].indices.assign(indices.begin(), indices.end());
    _subMeshes[subMesh].topology = topology;
    _dirty = true;
}

// Refers to the stored list, so a later SetIndices changes it and a change in the number of
// sub-meshes can leave the reference dangling.
const std::vector<int>& Mesh::GetIndices(int subMesh) const {
    if (subMesh < 0 || subMesh >= int(_subMeshes.size())) throw Error("the mesh has no sub-mesh {}", subMesh);
    return _subMeshes[subMesh].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
    if (subMesh < 0 || subMesh >= int(_subMeshes.size())) throw Error("the mesh has no sub-mesh {}", subMesh);
    return _subMeshes[subMesh].topology;
}

// Joins the triangle sub-meshes in order and skips lines and points, whose indices cannot be read
// in threes.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const Part& part : _subMeshes)
        if (part.topology == MeshTopology::Triangles) all.insert(all.end(), part.indices.begin(), part.indices.end());
    return all;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a real vertex rather than from zero keeps the origin out of the box when the
    // mesh lies away from it.
    Vector3 low = _vertices[0], high = _vertices[0];
    for (const Vector3& vertex : _vertices) low = Vector3::Min(low, vertex), high = Vector3::Max(high, vertex);
    _bounds.SetMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    CheckAlive();
    std::vector<Vector3> normals(_vertices.size());
    for (const Part& part : _subMeshes) {
        if (part.topology != MeshTopology::Triangles) continue;
        // The bound leaves out an incomplete last triangle, which SetIndices allows.
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const int a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
            // Clockwise seen from the front in a left-handed space: (b - a) × (c - a) points to the viewer.
            const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            // The cross product is twice as long as the triangle's area, so large faces weigh more
            // in a shared vertex; normalising waits until all are summed. For a = (0, 0, 0), b =
            // (0, 1, 0), c = (1, 0, 0) the face is (0, 0, -1).
            normals[a] += face, normals[b] += face, normals[c] += face;
        }
    }
    for (Vector3& normal : normals) normal = normal.normalized();
    _normals = std::move(normals);
    _dirty = true;
}

void Mesh::RecalculateTangents() {
    CheckAlive();
    const size_t count = _vertices.size();
    if (_normals.size() != count || _uv.size() != count)
        throw Error("tangents are calculated from normals and uv, which the mesh \"{}\" lacks", name);
    // Each triangle adds to its corners the directions in which u and v grow across it.
    std::vector<Vector3> uDirections(count), vDirections(count);
    for (const Part& part : _subMeshes) {
        if (part.topology != MeshTopology::Triangles) continue;
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const int a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
            const Vector3 e1 = _vertices[b] - _vertices[a], e2 = _vertices[c] - _vertices[a];
            const Vector2 d1 = _uv[b] - _uv[a], d2 = _uv[c] - _uv[a];
            // Twice the signed area in uv space, negative where the uvs are mirrored. Uvs (0, 0),
            // (1, 0), (0, 1) give 1 * 1 - 0 * 0 = 1, and then u is e1 and v is e2.
            const float area = d1.x * d2.y - d2.x * d1.y;
            if (area == 0) continue;  // Degenerate in uv: it says nothing about the directions.
            const float r = 1 / area;
            const Vector3 u = (e1 * d2.y - e2 * d1.y) * r, v = (e2 * d1.x - e1 * d2.x) * r;
            for (int corner : {a, b, c}) uDirections[corner] += u, vDirections[corner] += v;
        }
    }
    std::vector<Vector4> tangents(count);
    for (size_t i = 0; i < count; ++i) {
        const Vector3 n = _normals[i].normalized();
        // Removing the part along the normal leaves the tangent at a right angle to it, which
        // averaging over several triangles does not ensure.
        Vector3 t = (uDirections[i] - n * Vector3::Dot(n, uDirections[i])).normalized();
        if (t == Vector3::zero) {
            // No direction from the uvs: any unit vector orthogonal to the normal serves.
            t = Vector3::Cross(std::abs(n.x) < 0.9f ? Vector3::right : Vector3::up, n).normalized();
            // Reached when the normal itself is zero, as every cross product with it is zero too.
            if (t == Vector3::zero) t = Vector3::right;
        }
        // w tells which way the bitangent runs: -1 where v grows against cross(n, t), as with
        // mirrored uvs. A vertex with no v direction gets 1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), vDirections[i]) < 0 ? -1.0f : 1.0f;
        tangents[i] = Vector4(t.x, t.y, t.z, w);
    }
    _tangents = std::move(tangents);
    _dirty = true;
}

void Mesh::Clear() {
    CheckAlive();
    _vertices.clear(), _normals.clear(), _tangents.clear(), _uv.clear(), _uv2.clear(), _colors.clear();
    _boneWeights.clear();
    // Sub-meshes keep their number and topology, so a caller can refill them without setting the
    // count again.
    for (Part& part : _subMeshes) part.indices.clear();
    _bounds = {};
    _dirty = true;
}

void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes, bool useMatrices) {
    CheckAlive();
    // An attribute is written if at least one source has it. Sources that lack it then get a
    // filler per vertex, which keeps the list as long as the vertices.
    bool normals = false, tangents = false, uv = false, uv2 = false, colors = false, bones = false;
    for (const CombineInstance& instance : instances) {
        if (!instance.mesh) throw Error("CombineMeshes was given no mesh");
        instance.mesh->CheckAlive();
        // Called only for its check: it throws for a bad sub-mesh index before any work is done.
        instance.mesh->GetIndices(instance.subMeshIndex);
        normals |= !instance.mesh->_normals.empty(), tangents |= !instance.mesh->_tangents.empty();
        uv |= !instance.mesh->_uv.empty(), uv2 |= !instance.mesh->_uv2.empty();
        colors |= !instance.mesh->_colors.empty(), bones |= !instance.mesh->_boneWeights.empty();
    }
    // Results gather in locals and replace the members at the end, so this mesh may itself be one
    // of the sources.
    std::vector<Vector3> vertices, outNormals;
    std::vector<Vector4> outTangents;
    std::vector<Vector2> outUv, outUv2;
    std::vector<Color> outColors;
    std::vector<BoneWeight> outBones;
    std::vector<Part> parts;
    for (const CombineInstance& instance : instances) {
        const Mesh& mesh = *instance.mesh;
        const Matrix4x4 transform = useMatrices ? instance.transform : Matrix4x4::identity;
        // Indices shift by the vertices already written: after a source of 4 vertices, index 2 of
        // the next becomes 6. Each instance copies all vertices of its mesh, even those its
        // sub-mesh does not use.
        const int base = int(vertices.size());
        for (size_t i = 0; i < mesh._vertices.size(); ++i) {
            vertices.push_back(transform.MultiplyPoint3x4(mesh._vertices[i]));
            if (normals)
                outNormals.push_back(mesh._normals.empty() ? Vector3::up
                                                           : transform.MultiplyVector(mesh._normals[i]).normalized());
            if (tangents) {
                const Vector4 t = mesh._tangents.empty() ? Vector4(1, 0, 0, 1) : mesh._tangents[i];
                const Vector3 moved = transform.MultiplyVector(Vector3(t.x, t.y, t.z)).normalized();
                // The handedness in w passes through unchanged; only the direction is transformed.
                outTangents.push_back({moved.x, moved.y, moved.z, t.w});
            }
            if (uv) outUv.push_back(mesh._uv.empty() ? Vector2() : mesh._uv[i]);
            if (uv2) outUv2.push_back(mesh._uv2.empty() ? Vector2() : mesh._uv2[i]);
            if (colors) outColors.push_back(mesh._colors.empty() ? Color(1, 1, 1, 1) : mesh._colors[i]);
            if (bones) outBones.push_back(mesh._boneWeights.empty() ? BoneWeight{} : mesh._boneWeights[i]);
        }
        const Part& source = mesh._subMeshes[instance.subMeshIndex];
        if (!mergeSubMeshes || parts.empty()) parts.push_back({{}, source.topology});
        for (int index : source.indices) parts.back().indices.push_back(base + index);
    }
    // Combining nothing still leaves one empty sub-mesh, in line with the minimum that
    // SetSubMeshCount enforces.
    if (parts.empty()) parts.emplace_back();
    _vertices = std::move(vertices), _normals = std::move(outNormals), _tangents = std::move(outTangents);
    _uv = std::move(outUv), _uv2 = std::move(outUv2), _colors = std::move(outColors),
    _boneWeights = std::move(outBones);
    _subMeshes = std::move(parts);
    RecalculateBounds();
    _dirty = true;
}

void Mesh::Upload() {
    // Only attributes that are present enter the layout. The loop that fills _staging appends in
    // this same order, so both must change together.
    Gpu::VertexLayout layout;
    layout.Add(Gpu::VertexAttribute::Position);
    if (!_normals.empty()) layout.Add(Gpu::VertexAttribute::Normal);
    if (!_tangents.empty()) layout.Add(Gpu::VertexAttribute::Tangent);
    if (!_uv.empty()) layout.Add(Gpu::VertexAttribute::Uv0);
    if (!_uv2.empty()) layout.Add(Gpu::VertexAttribute::Uv1);
    if (!_colors.empty()) layout.Add(Gpu::VertexAttribute::Color);
    if (!_boneWeights.empty()) layout.Add(Gpu::VertexAttribute::BoneWeights).Add(Gpu::VertexAttribute::BoneIndices);

    const uint32_t serial = Gpu::Context::Require().serial();
    // The GPU mesh is reused unless the set of attributes changed or the context is another one
    // than it was made in, which the serial reveals.
    if (!_gpu || _context != serial || !(_gpu->layout() == layout)) {
        _gpu = std::make_unique<Gpu::Mesh>(layout, _dynamic ? Gpu::BufferUsage::Dynamic : Gpu::BufferUsage::Static);
        _context = serial;
    }
    _staging.clear();
    _staging.reserve(_vertices.size() * layout.stride());
    for (size_t i = 0; i < _vertices.size(); ++i) {
        Append(_staging, _vertices[i]);
        if (!_normals.empty()) Append(_staging, _normals[i]);
        if (!_tangents.empty()) Append(_staging, _tangents[i]);
        if (!_uv.empty()) Append(_staging, _uv[i]);
        if (!_uv2.empty()) Append(_staging, _uv2[i]);
        // Colours are packed to Color32 here, while the CPU list keeps the float values.
        if (!_colors.empty()) Append(_staging, Color32(_colors[i]));
        if (!_boneWeights.empty()) {
            Append(_staging, _boneWeights[i].weights);
            Append(_staging, _boneWeights[i].bones);
        }
    }
    _gpu->SetVertices(_staging.data(), _staging.size());

    _indices.clear();
    std::vector<Gpu::SubMesh> ranges;
    ranges.reserve(_subMeshes.size());
    for (const Part& part : _subMeshes) {
        // A range is start, count and topology in the joined index list: parts of 6 and 3 indices
        // give starts 0 and 6.
        ranges.push_back({int(_indices.size()), int(part.indices.size()), ToGpu(part.topology)});
        _indices.insert(_indices.end(), part.indices.begin(), part.indices.end());
    }
    _gpu->SetIndices(std::span<const uint32_t>(_indices));
    _gpu->SetSubMeshes(std::move(ranges));
    _dirty = false;
}

Gpu::Mesh& Mesh::gpu() {
    CheckAlive();
    // The serial is compared here as well, since a new context calls for an upload even when no
    // data changed.
    if (_dirty || !_gpu || _context != Gpu::Context::Require().serial()) Upload();
    return *_gpu;
}

void Mesh::OnDestroyed() {
    // CheckAlive rejects later calls to gpu(), so the GPU mesh is not built again after this.
    _gpu.reset();
    _staging = {};
    _indices = {};
}

}  // namespace Engine
