#pragma once

#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"

namespace Engine {

class Transform;

/// Draws a mesh bent by bones: each vertex follows up to four bones by its weights, bone b moving it by
/// `bones[b].localToWorldMatrix × mesh.bindposes[b]`. Skinning runs on the CPU when the renderer is drawn, once a
/// frame. Weights of bones past the lists count for nothing; a mesh without weights draws rigidly.
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& type);

    /// Box in the root bone's space (or the renderer's when there is none) that holds the mesh in every pose,
    /// for culling. With zero size, the modelled mesh's box grown by half its size on each side is used, in the
    /// renderer's space.
    Bounds localBounds;

    Mesh* sharedMesh() const { return _mesh.get(); }
    void SetSharedMesh(Mesh* mesh) { _mesh = mesh; }
    std::vector<Transform*> bones() const;
    void SetBones(const std::vector<Transform*>& bones);
    Transform* rootBone() const { return _rootBone.get(); }
    void SetRootBone(Transform* bone) { _rootBone = bone; }

    /// The skinning matrix of every bone, world space; identity for a bone that is gone.
    void BoneMatrices(std::vector<Matrix4x4>& out) const;
    /// Writes the current pose into `mesh` in this renderer's local space: positions, normals, uvs, colours and
    /// sub-meshes. Allocates nothing once `mesh` has held a pose of this size.
    void BakeMesh(Mesh& mesh) const;

    Bounds bounds() const override;
    int partCount() const override { return _mesh ? materialCount() : 0; }
    bool Prepare(int index, Prepared& out) const override;
    void Draw(int index, Material& material, const Camera& camera) override;

private:
    /// Skins into `_positions` and `_normals`, with `space` applied after the bones.
    void Skin(const Matrix4x4& space) const;

    Ref<Mesh> _mesh;
    std::vector<Handle<Transform>> _bones;
    Handle<Transform> _rootBone;
    Ref<Mesh> _skinned;
    int _skinnedFrame = -1;
    mutable std::vector<Matrix4x4> _matrices;
    mutable std::vector<Vector3> _positions, _normals;
};

}  // namespace Engine
