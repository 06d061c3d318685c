#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Sorts the renderers of its object and of every object below it as one: among transparent draws they take the
/// group's sorting layer and order, and keep their own order only among themselves, so that a whole unit or a whole
/// window draws above or below another whatever the orders of its parts.
class SortingGroup final : public Behaviour {
public:
    static void Reflect(TypeBuilder<SortingGroup>& type);

    int sortingLayerID = 0;
    int sortingOrder = 0;

    /// The nearest enabled group on `object` or above it; null when there is none.
    static const SortingGroup* Of(const SceneObject& object);

private:
    void OnEnable() override { ++_enabled; }
    void OnDisable() override { --_enabled; }

    static inline int _enabled = 0;  // With none enabled, draws skip the search.
};

}  // namespace Engine
