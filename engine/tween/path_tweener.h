#pragma once

#include <functional>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tweener.h"

namespace Engine {

/// A path from a start through points: straight, a smooth curve through every point, or cubic curves with their
/// control points. It is measured once, so that it is travelled at the speed the ease gives, whatever the spacing
/// of its points.
class TweenPath {
public:
    /// `points` start at the path's start. Throws an `Error` when cubic points do not come in threes after it.
    TweenPath(std::vector<Vector3> points, PathType type, std::int32_t resolution);
    TweenPath() = default;

    float length() const { return _length; }
    /// The point at `fraction` (0 to 1) of the length, and the index of the last waypoint passed (0 for the start).
    Vector3 PointAt(float fraction, std::int32_t& waypoint) const;
    /// The waypoints, the start included (control points left out).
    const std::vector<Vector3>& waypoints() const { return _waypoints; }

private:
    Vector3 Evaluate(std::size_t segment, float t) const;

    std::vector<Vector3> _points;     // As given.
    std::vector<Vector3> _waypoints;  // The points a segment reaches, the start first.
    PathType _type = PathType::Linear;
    // One entry per sample: distance from the start, segment and parameter within it.
    std::vector<float> _distances;
    std::vector<std::uint32_t> _segments;
    std::vector<float> _params;
    float _length = 0;
};

/// A tween of a position along a `TweenPath` that starts where the object is when the tween starts. It calls the
/// waypoint callback with a point's index as it passes it. It can also turn what it moves, with `Orient`, to look
/// along the path or at a point, within the plane its path mode names (none for `Ignore`).
class PathTweener final : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;
    using Orient = std::function<void(const Quaternion&)>;

    void Setup(Getter getter, Setter setter, std::vector<Vector3> points, float duration, PathType type, PathMode mode,
               std::int32_t resolution, Object* watch);
    /// Where the turn goes; without it the look-at settings do nothing.
    void SetOrient(Orient orient) { _orient = std::move(orient); }

    /// Looks `lookAhead` (a share of the path, 0.0001 to 1) ahead along the path.
    PathTweener* SetLookAhead(float lookAhead);
    /// Looks at a fixed point.
    PathTweener* SetLookAtPoint(Vector3 point);

    PathType pathType() const { return _type; }
    PathMode pathMode() const { return _mode; }
    const TweenPath& path() const { return _path; }

protected:
    bool TakeStart() override;
    void Write(float eased, std::int32_t loop) override;
    float Distance() const override { return _path.length(); }
    Value StartAsValue() const override;
    Value EndAsValue() const override;
    void SetStart(const Value& value) override;
    void SetEnd(const Value& value) override;
    void Snapshot() override { TakeStart(); }

private:
    Getter _getter;
    Setter _setter;
    std::vector<Vector3> _points;
    TweenPath _path;
    PathType _type = PathType::Linear;
    PathMode _mode = PathMode::Full3D;
    std::int32_t _resolution = 10;
    std::int32_t _waypoint = 0;
    Orient _orient;
    enum class Look { None, Ahead, Point } _look = Look::None;
    float _lookAhead = 0.01f;
    Vector3 _lookPoint{};
};

}  // namespace Engine
