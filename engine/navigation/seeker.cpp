/*
 * Runs a path query against the active graph and returns the answer in a fresh `NavPath`, after
 * handing it to the callbacks. A failure replaces the current path but leaves the last completed
 * one alone.
 */
#include "engine/navigation/seeker.h"

#include "engine/navigation/navigation.h"

namespace Engine {

Ref<NavPath> Seeker::StartPath(const Vector3& start, const Vector3& end, const Callback& callback) {
    const Ref<Seeker> keep(this);  // A callback may destroy the seeker's object.
    Ref<NavPath> path = MakeRef<NavPath>();
    path->startPoint = start;
    path->endPoint = end;
    NavGraph* graph = Navigation::graph();
    if (!graph) {
        path->error = true;
        path->errorLog = "no navigation graph is loaded";
    } else if (!graph->FindPath(start, end, path->vectorPath)) {
        path->error = true;
        path->errorLog =
            fmt::format("no way from ({}, {}, {}) to ({}, {}, {})", start.x, start.y, start.z, end.x, end.y, end.z);
    }
    // Stored before the callbacks run: one that starts another path leaves its newer result here,
    // and one that clears the paths is not undone.
    _current = path;
    if (!path->error) _completed = path;
    if (callback) callback(path.get());
    if (pathCallback) pathCallback(path.get());
    return path;
}

const std::vector<Vector3>& Seeker::lastCompletedVectorPath() const {
    // Static, so the returned reference outlives the call.
    static const std::vector<Vector3> none;
    return _completed ? _completed->vectorPath : none;
}

void Seeker::ClearPaths() {
    _current = nullptr;
    _completed = nullptr;
}

}  // namespace Engine
