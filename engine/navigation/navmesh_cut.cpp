/*
 * Keeps one rectangle of the active graph in step with its object. Enabling tracks the cut and
 * places it at once, each navigation update calls `Refresh`, which places it again only after
 * enough movement, and disabling takes it out. The graph's tiles change later, in its own
 * `Update`.
 */
#include "engine/navigation/navmesh_cut.h"

#include <cmath>

#include "engine/navigation/navigation.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr float turnThreshold = 1;  // Degrees of yaw that move the cut.

// The shorter way round between two yaws, from 0 to 180: for 350 and 10 the remainder is 340, so
// the answer is 20.
float YawDifference(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

}  // namespace

void NavmeshCut::OnEnable() {
    Navigation::Track(*this);
    Refresh(true);
}

void NavmeshCut::OnDisable() {
    Navigation::Untrack(*this);
    Remove();
}

void NavmeshCut::ForceUpdate() {
    if (live()) Refresh(true);
}

void NavmeshCut::Refresh(bool force) {
    NavGraph* graph = Navigation::graph();
    if (Navigation::generation() != _generation) {
        // The graph was replaced: the old cut went with the old graph.
        _cut = 0;
        _generation = Navigation::generation();
        force = true;
    }
    if (!graph) return;
    const Transform& own = *transform();
    const float yaw = useRotationAndScale ? own.eulerAngles().y : 0;
    // Only position and yaw are compared, so a changed size, centre or scale needs `ForceUpdate`.
    if (!force && _cut && Vector3::Distance(own.position(), _placedAt) <= updateDistance &&
        YawDifference(yaw, _placedYaw) <= turnThreshold)
        return;
    Place();
}

void NavmeshCut::Place() {
    NavGraph* graph = Navigation::graph();
    const Transform& own = *transform();
    Vector3 middle, size{rectangleSize.x, height, rectangleSize.y};
    float yaw = 0;
    if (useRotationAndScale) {
        middle = own.TransformPoint(center);
        size = Vector3::Scale(size, own.lossyScale());
        yaw = own.eulerAngles().y;
    } else {
        middle = own.position() + center;
    }
    if (_cut)
        graph->MoveCut(_cut, middle, size, yaw);
    else
        _cut = graph->AddCut(middle, size, yaw);
    _placedAt = own.position();
    _placedYaw = yaw;
}

void NavmeshCut::Remove() {
    NavGraph* graph = Navigation::graph();
    // An id holds only in the graph that gave it; once the generations differ it is simply
    // forgotten.
    if (_cut && graph && Navigation::generation() == _generation) graph->RemoveCut(_cut);
    _cut = 0;
}

}  // namespace Engine
