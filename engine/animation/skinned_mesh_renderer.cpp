/*
 * Bends a mesh by its bones on the CPU and draws or bakes the result. Skin does the work for both
 * uses: it fetches the bone matrices, applies a final space to them and fills scratch arrays of
 * positions and normals. Draw skins into world space and keeps the result for the rest of the
 * frame, while BakeMesh skins into the renderer's local space. The scratch arrays are shared, so
 * each caller copies them into a mesh before the next Skin.
 */
#include "engine/animation/skinned_mesh_renderer.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {
constexpr float poseMargin = 1.0f;  // Of the modelled size, added across the box (half on each side).
}  // namespace

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> result;
    for (const Handle<Transform>& bone : _bones) result.push_back(bone.get());
    return result;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) { _bones.assign(bones.begin(), bones.end()); }

// The bind pose is applied first and takes a vertex from mesh space into the bone's space; the
// bone's matrix then carries it to the world. A bone without a bind pose uses its own matrix
// alone.
void SkinnedMeshRenderer::BoneMatrices(std::vector<Matrix4x4>& out) const {
    out.resize(_bones.size());
    const std::vector<Matrix4x4>* bindposes = _mesh ? &_mesh->bindposes() : nullptr;
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        const Transform* bone = _bones[i].get();
        if (!bone) {
            out[i] = Matrix4x4::identity;
            continue;
        }
        out[i] = bindposes && i < bindposes->size() ? bone->localToWorldMatrix() * (*bindposes)[i]
                                                    : bone->localToWorldMatrix();
    }
}

// Needs a mesh, so callers test for one first. When the mesh has weights, there must be an entry
// for every vertex.
void SkinnedMeshRenderer::Skin(const Matrix4x4& space) const {
    const Mesh& mesh = *_mesh;
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& weights = mesh.boneWeights();
    BoneMatrices(_matrices);
    for (Matrix4x4& m : _matrices) m = space * m;
    _positions.resize(vertices.size());
    _normals.resize(normals.size());
    // The path for vertices that no bone moves: they follow the renderer's own transform.
    const Matrix4x4 rigid = space * transform()->localToWorldMatrix();
    const std::size_t bones = _matrices.size();
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        if (weights.empty() || bones == 0) {
            _positions[v] = rigid.MultiplyPoint3x4(vertices[v]);
            if (v < normals.size()) _normals[v] = rigid.MultiplyVector(normals[v]).normalized();
            continue;
        }
        const BoneWeight& w = weights[v];
        Vector3 p, n;
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            const float weight = w.weights[k];
            // Skipped influences add nothing to the total either, so the remaining ones share the
            // vertex between them.
            if (weight <= 0 || w.bones[k] >= bones) continue;
            const Matrix4x4& m = _matrices[w.bones[k]];
            p += m.MultiplyPoint3x4(vertices[v]) * weight;
            if (v < normals.size()) n += m.MultiplyVector(normals[v]) * weight;
            total += weight;
        }
        if (total <= 0) {
            p = rigid.MultiplyPoint3x4(vertices[v]);
            if (v < normals.size()) n = rigid.MultiplyVector(normals[v]);
        } else if (total != 1) {
            // Weights of 0.5 and 0.25 total 0.75, and dividing by that restores a full mean;
            // otherwise the vertex would be drawn towards the origin. Normals skip this because
            // they are normalized below.
            p = p / total;
        }
        _positions[v] = p;
        if (v < normals.size()) _normals[v] = n.normalized();
    }
}

// The target must not be the shared mesh itself, since it is cleared before the uvs, colours and
// indices are read from the source.
void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
    if (!_mesh) {
        mesh.Clear();
        return;
    }
    Skin(transform()->worldToLocalMatrix());
    mesh.Clear();
    mesh.SetVertices(_positions);
    mesh.SetNormals(_normals);
    mesh.SetUVs(0, _mesh->uv());
    mesh.SetUVs(1, _mesh->uv2());
    mesh.SetColors(_mesh->colors());
    mesh.SetSubMeshCount(_mesh->subMeshCount());
    for (int s = 0; s < _mesh->subMeshCount(); ++s) mesh.SetIndices(_mesh->GetIndices(s), _mesh->GetTopology(s), s);
    mesh.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (localBounds.size() != Vector3()) {
        const Transform* space = _rootBone ? _rootBone.get() : transform();
        return TransformBounds(localBounds, space->localToWorldMatrix());
    }
    if (!_mesh || _mesh->vertices().empty()) return Bounds(transform()->position(), Vector3());
    // The mesh's box where it was modelled, grown by half on every side: room for the limbs to move in a pose.
    Bounds box(_mesh->vertices()[0], Vector3());
    for (const Vector3& v : _mesh->vertices()) box.Encapsulate(v);
    // A box 2 units wide becomes 4 wide, 1 more on each side.
    box.Expand(box.size() * poseMargin);
    return TransformBounds(box, transform()->localToWorldMatrix());
}

bool SkinnedMeshRenderer::Prepare(int, Prepared&) const { return false; }

void SkinnedMeshRenderer::Draw(int index, Material& material, const Camera&) {
    if (!_mesh || _mesh->vertexCount() == 0) return;
    if (!_skinned) {
        _skinned = MakeRef<Mesh>();
        _skinned->name = _mesh->name + " (skinned)";
        _skinned->MarkDynamic();
        _skinnedFrame = -1;
    }
    // Parts drawn later in the same frame reuse the first result, so a bone moved between two
    // draws shows only in the next frame. A changed vertex count forces new skinning at once.
    if (_skinnedFrame != Time::frameCount() || _skinned->vertexCount() != _mesh->vertexCount()) {
        Skin(Matrix4x4::identity);
        _skinned->Clear();
        _skinned->SetVertices(_positions);
        _skinned->SetNormals(_normals);
        _skinned->SetUVs(0, _mesh->uv());
        _skinned->SetColors(_mesh->colors());
        _skinned->SetSubMeshCount(_mesh->subMeshCount());
        for (int s = 0; s < _mesh->subMeshCount(); ++s)
            _skinned->SetIndices(_mesh->GetIndices(s), _mesh->GetTopology(s), s);
        _skinnedFrame = Time::frameCount();
    }
    // Materials beyond the last sub-mesh draw that one again: with two sub-meshes, index 2 becomes
    // 1.
    const int subMesh = std::min(index, _skinned->subMeshCount() - 1);
    // The vertices are already in world space, so the object matrix is the identity.
    Graphics::DrawMesh(*_skinned, Matrix4x4::identity, material, subMesh, values(), -1, lightmapScaleOffset);
}

}  // namespace Engine
