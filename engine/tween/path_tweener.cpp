/*
 * Moves a position along a path at the pace the ease sets. TweenPath samples its segments once, on
 * construction, into parallel arrays, and PointAt searches these by distance to find the segment
 * and parameter to evaluate. PathTweener keeps the given points from Setup, builds the path in
 * TakeStart once the start can be read, and then in Write sets the position, turns the object and
 * reports waypoints. The order matters: a default-constructed path has no waypoints, and PointAt
 * needs at least one.
 */
#include "engine/tween/path_tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2 * p1) + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vector3 Bezier(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p1, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

}  // namespace

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, std::int32_t resolution)
    : _points(std::move(points)), _type(type) {
    // Has to come first: the size minus one below would wrap around for an empty list.
    if (_points.empty()) throw Error("a path needs a start");
    if (type == PathType::CubicBezier) {
        if ((_points.size() - 1) % 3 != 0)
            throw Error("a cubic path takes its points in threes (point, control, control), not {}",
                        _points.size() - 1);
        _waypoints.push_back(_points[0]);
        // Each three leads with its end point, so seven points yield the waypoints at indices 0, 1
        // and 4.
        for (std::size_t i = 1; i < _points.size(); i += 3) _waypoints.push_back(_points[i]);
    } else {
        _waypoints = _points;
    }
    const std::size_t segments = _waypoints.size() - 1;
    // A straight segment needs one sample because distance grows evenly with t. A curve gets 1 to
    // 100 per segment; more samples make the speed more even.
    const std::uint32_t steps =
        type == PathType::Linear ? 1 : static_cast<std::uint32_t>(std::clamp(resolution, 1, 100));
    // Entry 0 is the start itself. The three arrays grow together, so an index found in one is
    // valid in the others.
    _distances.push_back(0);
    _segments.push_back(0);
    _params.push_back(0);
    Vector3 last = _waypoints[0];
    for (std::size_t segment = 0; segment < segments; ++segment) {
        for (std::uint32_t step = 1; step <= steps; ++step) {
            const float t = float(step) / float(steps);
            // Evaluate reads the type, points and waypoints, so these must be set by now. The
            // length adds up straight chords between samples, a close approximation for curves.
            const Vector3 point = Evaluate(segment, t);
            _length += (point - last).magnitude();
            last = point;
            _distances.push_back(_length);
            _segments.push_back(static_cast<std::uint32_t>(segment));
            _params.push_back(t);
        }
    }
}

Vector3 TweenPath::Evaluate(std::size_t segment, float t) const {
    const std::size_t n = _waypoints.size();
    switch (_type) {
        case PathType::CatmullRom: {
            const Vector3& p1 = _waypoints[segment];
            const Vector3& p2 = _waypoints[segment + 1];
            // The ends are continued straight, so the curve leaves the start and reaches the end without a swing.
            const Vector3 p0 = segment > 0 ? _waypoints[segment - 1] : p1 + (p1 - p2);
            const Vector3 p3 = segment + 2 < n ? _waypoints[segment + 2] : p2 + (p2 - p1);
            return CatmullRom(p0, p1, p2, p3, t);
        }
        case PathType::CubicBezier: {
            // Segment 1 has base 4: it runs from waypoint 1 to point 4, with points 5 and 6 as
            // controls.
            const std::size_t base = 1 + segment * 3;
            return Bezier(_waypoints[segment], _points[base + 1], _points[base + 2], _points[base], t);
        }
        case PathType::Linear:
            break;
    }
    return Vector3::LerpUnclamped(_waypoints[segment], _waypoints[segment + 1], t);
}

Vector3 TweenPath::PointAt(float fraction, std::int32_t& waypoint) const {
    // A lone start, or points that all coincide, leaves nothing to travel, so the last waypoint
    // counts as reached at once.
    if (_waypoints.size() < 2 || _length <= 0) {
        waypoint = static_cast<std::int32_t>(_waypoints.size()) - 1;
        return _waypoints.back();
    }
    fraction = Mathf::Clamp01(fraction);
    // Gives the end exactly and is where the last index is reported on a path with length; below 1
    // the index is that of the waypoint the segment starts from.
    if (fraction >= 1) {
        waypoint = static_cast<std::int32_t>(_waypoints.size()) - 1;
        return _waypoints.back();
    }
    const float distance = fraction * _length;
    // Finds the first sample beyond the distance; the clamp keeps a sample on both sides. On a
    // linear path with distances 0, 5, 15 and fraction 0.5, distance 7.5 falls between samples 1
    // and 2, a share of 0.25 into segment 1.
    const std::size_t after =
        std::clamp<std::size_t>(std::upper_bound(_distances.begin(), _distances.end(), distance) - _distances.begin(),
                                1, _distances.size() - 1);
    const std::size_t before = after - 1;
    const float span = _distances[after] - _distances[before];
    const float share = span > 0 ? (distance - _distances[before]) / span : 0;
    const std::uint32_t segment = _segments[after];
    // The sample before a segment's first one belongs to the previous segment, with parameter 1.
    // That is the same place as parameter 0 here, so interpolation has to begin from 0.
    const float startParam = _segments[before] == segment ? _params[before] : 0;
    const float t = startParam + (_params[after] - startParam) * share;
    waypoint = static_cast<std::int32_t>(segment);
    return Evaluate(segment, t);
}

void PathTweener::Setup(Getter getter, Setter setter, std::vector<Vector3> points, float duration, PathType type,
                        PathMode mode, std::int32_t resolution, Object* watch) {
    // The start is not among these points yet, so the whole count must divide by three. Throwing
    // here leaves the tweener unchanged.
    if (type == PathType::CubicBezier && points.size() % 3 != 0)
        throw Error("a cubic path takes its points in threes (point, control, control), not {}", points.size());
    _getter = std::move(getter);
    _setter = std::move(setter);
    _points = std::move(points);
    _type = type;
    _mode = mode;
    _resolution = resolution;
    SetDuration(duration);
    Watch(watch);
}

// Builds the path from where the object is now. Relative points are offsets from the start, not
// from each other: start x 1 with points 2 and 5 gives 3 and 6. The given points are left
// untouched, so this can run again.
bool PathTweener::TakeStart() {
    const Vector3 start = _getter();
    std::vector<Vector3> points;
    points.reserve(_points.size() + 1);
    points.push_back(start);
    for (const Vector3& point : _points) points.push_back(_options.relative ? start + point : point);
    // Reversed, the path begins at the last given point and ends where the object stands.
    if (_from) std::reverse(points.begin(), points.end());
    _path = TweenPath(std::move(points), _type, _resolution);
    // Standing at the start is index 0, so it is not reported as a waypoint passed.
    _waypoint = 0;
    return true;
}

PathTweener* PathTweener::SetLookAhead(float lookAhead) {
    if (!IsActive()) return this;
    _look = Look::Ahead;
    // The lower bound stays above 0 because a zero look-ahead would compare a point with itself
    // and give no direction.
    _lookAhead = std::clamp(lookAhead, 0.0001f, 1.0f);
    return this;
}

PathTweener* PathTweener::SetLookAtPoint(Vector3 point) {
    if (!IsActive()) return this;
    _look = Look::Point;
    _lookPoint = point;
    return this;
}

void PathTweener::Write(float eased, std::int32_t) {
    std::int32_t waypoint = 0;
    Vector3 point = _path.PointAt(eased, waypoint);
    // Snapping comes before the turn, so directions are measured from the position actually
    // written.
    if (_snapping) point = TweenValue<Vector3>::Snap(point);
    _setter(point);
    if (_look != Look::None && _orient && _mode != PathMode::Ignore) {
        Vector3 direction;
        std::int32_t ignored = 0;
        if (_look == Look::Point) {
            direction = _lookPoint - point;
        } else if (eased + _lookAhead <= 1) {
            // At 0.5 with a look-ahead of 0.01 this heads from the point at 0.5 towards the one at
            // 0.51.
            direction = _path.PointAt(eased + _lookAhead, ignored) - point;
        } else {
            // Near the end it keeps the heading it arrives with.
            direction = point - _path.PointAt(std::max(0.0f, eased - _lookAhead), ignored);
        }
        switch (_mode) {
            case PathMode::TopDown2D:  // Turns about the vertical axis only.
                direction.y = 0;
                // With no direction left after flattening, the last rotation is kept; the other
                // modes do likewise.
                if (direction.sqrMagnitude() > 0) _orient(Quaternion::LookRotation(direction));
                break;
            case PathMode::Sidescroller2D:  // Turns in the xy plane, +x leading.
                // A direction of (0, 1) turns 90 degrees about z, and (1, 0) none.
                if (direction.x != 0 || direction.y != 0)
                    _orient(Quaternion::Euler(0, 0, std::atan2(direction.y, direction.x) * Mathf::Rad2Deg));
                break;
            default:
                if (direction.sqrMagnitude() > 0) _orient(Quaternion::LookRotation(direction));
        }
    }
    // Compares with the last index only, so a step across several waypoints reports just the one
    // it lands on, and moving back reports too. The index is stored before the callback runs.
    if (waypoint != _waypoint) {
        _waypoint = waypoint;
        FireWaypoint(waypoint);
    }
}

Value PathTweener::StartAsValue() const {
    // Empty until TakeStart has built the path.
    return _path.waypoints().empty() ? Value() : ToValue(_path.waypoints().front());
}

Value PathTweener::EndAsValue() const {
    if (!_path.waypoints().empty()) return ToValue(_path.waypoints().back());
    return _points.empty() ? Value() : ToValue(_points.back());
}

void PathTweener::SetStart(const Value&) { throw Error("a path tween cannot change its start value"); }
void PathTweener::SetEnd(const Value&) { throw Error("a path tween cannot change its end value"); }

}  // namespace Engine
