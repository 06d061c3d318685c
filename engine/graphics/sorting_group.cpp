/*
 * Finds the group that governs an object's sorting by walking from its transform towards the root.
 */
#include "engine/graphics/sorting_group.h"

#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

void SortingGroup::Reflect(TypeBuilder<SortingGroup>& type) {
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("sortingLayerID", &SortingGroup::sortingLayerID)
        .Field("sortingOrder", &SortingGroup::sortingOrder);
}

const SortingGroup* SortingGroup::Of(const SceneObject& object) {
    if (_enabled <= 0) return nullptr;
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        const auto* group = at->object()->GetComponent<SortingGroup>();
        // A disabled group does not end the search: the walk goes on, so an enabled group higher
        // up still applies.
        if (group && group->isActiveAndEnabled()) return group;
    }
    return nullptr;
}

}  // namespace Engine
