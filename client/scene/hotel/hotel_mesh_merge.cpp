/*
 * Gathers the meshes of an object and its children, groups their sub-meshes by material and builds
 * one mesh from the groups. The work runs in two passes: one temporary mesh per material with
 * placements applied, then a final mesh that keeps those as separate sub-meshes. The object is
 * moved to the world origin without a parent for the duration and put back at the end, so every
 * path through the merge must reach those last lines.
 */
#include "client/scene/hotel/hotel_mesh_merge.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

using Engine::CombineInstance;
using Engine::MeshFilter;
using Engine::MeshRenderer;

void HotelMeshMerge::OnStart() { CombineMeshesWithSubMeshes(); }

void HotelMeshMerge::OnDestroy() {
    if (combineMesh) Engine::SceneObject::DestroyImmediate(combineMesh.get());
    combineMesh = nullptr;
}

void HotelMeshMerge::CombineMeshesWithSubMeshes() {
    Engine::SceneObject& self = *object();
    Engine::Transform& own = self.transform();
    // Parent and world position are saved before the move, because the end of the method restores
    // from them.
    Engine::Transform* const parent = own.parent();
    const Engine::Vector3 position = own.position();
    own.SetParent(nullptr, true);
    own.SetPosition({0, 0, 0});

    std::vector<MeshFilter*> filters;
    std::vector<MeshRenderer*> renderers;
    // The two lists are gathered separately and need not match by index; the renderer of each
    // filter is looked up on the filter's own object below.
    if (combineInChildren) {
        filters = self.GetComponentsInChildren<MeshFilter>();
        renderers = self.GetComponentsInChildren<MeshRenderer>();
    } else {
        if (auto* filter = self.GetComponent<MeshFilter>()) filters.push_back(filter);
        if (auto* renderer = self.GetComponent<MeshRenderer>()) renderers.push_back(renderer);
    }
    MeshFilter* ownFilter = self.GetComponent<MeshFilter>();
    MeshRenderer* ownRenderer = self.GetComponent<MeshRenderer>();

    // Entries by material, in the order materials are first met.
    std::vector<Engine::Material*> materials;
    // Grows in step with materials: entries[i] holds the pieces drawn with materials[i].
    std::vector<std::vector<CombineInstance>> entries;
    const Engine::Matrix4x4 toOwnSpace = own.worldToLocalMatrix();
    for (MeshFilter* filter : filters) {
        Engine::Mesh* mesh = filter->sharedMesh();
        // The object's own result of an earlier merge is not merged again.
        if (!mesh || (filter == ownFilter && mesh == combineMesh.get())) continue;
        const auto* renderer = filter->object()->GetComponent<MeshRenderer>();
        if (!renderer || renderer->materialCount() == 0) continue;
        const std::vector<Engine::Material*> shared = renderer->sharedMaterials();
        // Maps the part's local space to the object's local space. For the object's own filter the
        // two matrices cancel to identity.
        const Engine::Matrix4x4 placement = toOwnSpace * filter->transform()->localToWorldMatrix();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            // With three sub-meshes and two materials the indices run 0, 1, 0, so the third piece
            // joins the first one's group. The zero-material case was skipped above, which keeps
            // the modulo valid.
            Engine::Material* material = shared[std::size_t(s) % shared.size()];
            // Materials are compared by pointer, so two separate materials with equal settings
            // still give two sub-meshes.
            auto found = std::find(materials.begin(), materials.end(), material);
            if (found == materials.end()) {
                materials.push_back(material);
                entries.emplace_back();
                // push_back may move the storage and invalidates the end iterator, so found is
                // taken anew.
                found = materials.end() - 1;
            }
            entries[std::size_t(found - materials.begin())].push_back({mesh, s, placement});
        }
    }

    std::vector<Engine::Ref<Engine::Mesh>> parts;
    std::vector<CombineInstance> combined;
    for (const std::vector<CombineInstance>& list : entries) {
        parts.push_back(Engine::MakeRef<Engine::Mesh>());
        // Fuses the group into a single sub-mesh with each placement baked into the vertices.
        parts.back()->CombineMeshes(list, true, true);
        combined.push_back({parts.back().get(), 0, Engine::Matrix4x4::identity});
    }
    Engine::Ref<Engine::Mesh> merged = Engine::MakeRef<Engine::Mesh>();
    merged->name = self.name() + " (merged)";
    // The parts are already in the object's space, so their matrices are not applied, and they
    // stay apart as sub-meshes in the order of materials.
    merged->CombineMeshes(combined, false, false);
    // Only now can the parts go, since combined refers to them by raw pointer.
    for (const Engine::Ref<Engine::Mesh>& part : parts) Engine::SceneObject::DestroyImmediate(part.get());
    if (combineMesh) Engine::SceneObject::DestroyImmediate(combineMesh.get());
    combineMesh = merged;

    if (!ownFilter) ownFilter = self.AddComponent<MeshFilter>();
    ownFilter->SetSharedMesh(merged.get());
    if (!ownRenderer) ownRenderer = self.AddComponent<MeshRenderer>();
    // Sub-mesh i of the merged mesh needs materials[i], which the shared order of both lists
    // guarantees.
    ownRenderer->SetSharedMaterials(materials);

    // Handles: destroying one part's object may destroy the parts below it.
    const std::vector<Engine::Handle<MeshRenderer>> hidden(renderers.begin(), renderers.end());
    for (const Engine::Handle<MeshRenderer>& renderer : hidden) {
        // The object's own renderer must stay enabled, as it now shows the merged mesh.
        if (!renderer || renderer.get() == ownRenderer) continue;
        if (!destroyCombinedChildren)
            renderer->SetEnabled(false);
        else if (renderer->transform() != &own)
            Engine::SceneObject::DestroyImmediate(renderer->object());
    }

    own.SetParent(parent, true);
    // Set after the parent is back, so that the object ends at the world position it started from.
    own.SetPosition(position);
}

void HotelMeshMerge::RestoreOriginalMeshes() {
    // Passing true includes inactive objects. Children destroyed by the merge cannot be brought
    // back.
    for (MeshRenderer* renderer : object()->GetComponentsInChildren<MeshRenderer>(true)) renderer->SetEnabled(true);
    if (auto* filter = object()->GetComponent<MeshFilter>()) filter->SetSharedMesh(nullptr);
    if (auto* renderer = object()->GetComponent<MeshRenderer>()) renderer->SetSharedMaterials({});
}

}  // namespace GameFrameWork
