/*
 * Walks an object along the corners its seeker finds. `OnUpdate` first decides whether to search
 * again, then spends the frame's step on the corners left, turns the object and works out velocity
 * and arrival. `SearchPath` gets its answer through `Arrive` before it returns, so a new path is
 * walked in the same frame.
 */
#include "engine/navigation/path_agent.h"

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/seeker.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void PathAgent::OnCreate() { _seeker = GetComponent<Seeker>(); }

void PathAgent::SetDestination(const Vector3& destination) { _destination = destination; }

// One infinite or NaN coordinate makes the sum infinite or NaN, so a single test covers all three.
bool PathAgent::hasDestination() const { return std::isfinite(_destination.x + _destination.y + _destination.z); }

std::vector<Vector3> PathAgent::remainingPath() const {
    if (_next >= _corners.size()) return {};
    return {_corners.begin() + std::ptrdiff_t(_next), _corners.end()};
}

void PathAgent::SearchPath() {
    if (!hasDestination() || !object()) return;
    if (!_seeker) _seeker = GetComponent<Seeker>();
    if (!_seeker) _seeker = object()->AddComponent<Seeker>();
    _sinceSearch = 0;
    // Recorded before the search, because callbacks run inside `StartPath` and may set off another
    // one, whose records must stay. A failed search is recorded too, so it is not repeated every
    // frame.
    _searchedFor = _destination;
    const NavGraph* graph = Navigation::graph();
    _graphVersion = graph ? graph->version() : 0;
    _graphGeneration = Navigation::generation();
    _seeker->StartPath(transform()->position(), _destination, Seeker::Callback(this, &PathAgent::Arrive));
}

void PathAgent::Arrive(NavPath* path) {
    _corners.clear();
    _next = 0;
    if (path->error) return;
    _corners = path->vectorPath;
    // With three corners the walk begins at index 1; with a single corner the index equals the
    // size and nothing is left to walk.
    _next = _corners.size() > 1 ? 1 : _corners.size();  // The first corner is where it stands.
}

void PathAgent::OnUpdate() {
    if (!hasDestination()) return;
    const float dt = Time::deltaTime();
    _sinceSearch += dt;
    const NavGraph* graph = Navigation::graph();
    const bool graphChanged =
        Navigation::generation() != _graphGeneration || (graph && graph->version() != _graphVersion);
    if (canSearch &&
        (!Same(_destination, _searchedFor) || graphChanged || (repathRate > 0 && _sinceSearch >= repathRate)))
        SearchPath();
    if (!object()) return;  // A path callback may have destroyed it.

    Transform& own = *transform();
    const Vector3 start = own.position();
    Vector3 at = start;
    Vector3 heading{0, 0, 0};
    if (canMove) {
        float step = maxSpeed * dt;
        // A step may pass several corners: with 0.5 to spend and corners 0.2 and then 1 away, it
        // reaches the first and goes 0.3 towards the second. A corner at zero distance keeps the
        // earlier heading and avoids a division by zero.
        while (_next < _corners.size() && step > 0) {
            const Vector3 to = _corners[_next];
            const Vector3 way = to - at;
            const float distance = way.magnitude();
            if (distance > 0) heading = way / distance;
            if (distance <= step) {
                at = to;
                step -= distance;
                ++_next;
            } else {
                at += heading * step;
                step = 0;
            }
        }
        if (!Same(at, start)) own.SetPosition(at);
        const Vector3 flat{heading.x, 0, heading.z};
        // A heading that is straight up, straight down or zero gives no direction to face, so the
        // rotation stays.
        if (flat.sqrMagnitude() > 1e-8f) {
            const Quaternion facing = Quaternion::LookRotation(flat);
            own.SetRotation(Quaternion::RotateTowards(own.rotation(), facing, rotationSpeed * dt));
        }
    }
    _velocity = dt > 0 ? (at - start) / dt : Vector3{0, 0, 0};
    // Measured to the last corner, not the destination, so a path that ends short still counts as
    // reached.
    _reachedEnd = !_corners.empty() && Vector3::Distance(at, _corners.back()) <= endReachedDistance;
}

void PathAgent::OnDisable() { _velocity = {0, 0, 0}; }

}  // namespace Engine
