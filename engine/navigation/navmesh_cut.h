#pragma once

#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// Cuts a rectangle out of the active graph's walkable area while it is enabled. The rectangle lies in the
/// object's space (its rotation about the vertical and its scale apply when `useRotationAndScale`); it does not
/// grow by the agents' radius. It is moved when its object has moved more than `updateDistance` since the cut was
/// last placed, or turned by more than a degree; the change takes effect at the next navigation update.
class NavmeshCut final : public Behaviour {
public:
    static void Reflect(TypeBuilder<NavmeshCut>& type);

    Vector3 center{0, 0, 0};
    Vector2 rectangleSize{1, 1};  ///< Along the object's x and z.
    float height = 1;
    bool useRotationAndScale = true;
    float updateDistance = 0.4f;

    /// Places the cut again with the current values (after changing them).
    void ForceUpdate();
    /// Whether the cut stands in the graph now.
    bool placed() const { return _cut != 0; }

    /// The navigation update: places, moves or removes the cut as its object and the graph now need.
    void Refresh(bool force);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Place();
    void Remove();

    std::uint32_t _cut = 0;
    std::uint64_t _generation = 0;  // Which graph holds the cut; a new graph needs it placed again.
    Vector3 _placedAt{0, 0, 0};
    float _placedYaw = 0;
};

}  // namespace Engine
