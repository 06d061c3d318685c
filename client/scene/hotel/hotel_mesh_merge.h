#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace Engine {
class Mesh;
}

namespace GameFrameWork {

/// Merges the meshes of its object (and, with `combineInChildren`, of its active descendants) into one mesh of its
/// own with one sub-mesh per material, so that the parts draw in as few calls as there are materials. It merges
/// when it starts and whenever `CombineMeshesWithSubMeshes` is called.
///
/// Each part pairs the mesh filter and the mesh renderer of one object, and sub-mesh s of a part takes that
/// renderer's material s, wrapping round when the mesh has more sub-meshes than materials; a part without a mesh,
/// renderer or material is left as it is. The merged geometry is in the object's own space, so the object's
/// rotation and scale apply once. The parts' renderers are then hidden, or their objects destroyed with
/// `destroyCombinedChildren` (never the object's own).
class HotelMeshMerge final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelMeshMerge>& type);

    bool combineInChildren = true;
    bool createMultiMaterialMesh = true;  ///< Kept with the asset; the merge always makes a sub-mesh per material.
    bool destroyCombinedChildren = false;
    /// The merged mesh of the last merge; the component owns it, and a new merge destroys the old one.
    Engine::Ref<Engine::Mesh> combineMesh;

    void CombineMeshesWithSubMeshes();
    /// Shows every renderer below the object again and empties its own mesh and materials.
    void RestoreOriginalMeshes();

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace GameFrameWork
