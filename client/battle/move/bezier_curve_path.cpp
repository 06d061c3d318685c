/*
 * Flies an object along a cubic Bezier curve made from a stored template. `SetPathInfo` copies the
 * template's points, stretches their times to the flight time, fits the curve between the object
 * and the target and places the object at its start. `UpdatePath` then adds up time and applies
 * the evaluated position and rotation until it returns true, and `ReleasePath` hands the working
 * data back to a pool. Templates are shared by hash and are not altered by a flight, as each
 * flight works on its own points.
 */
#include "client/battle/move/bezier_curve_path.h"

#include <cmath>

#include "client/util/pools/object_pool.h"
#include "engine/base/console.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Quaternion;
using Engine::Vector3;
using ::Logic::BezierCurve::Point;

namespace {
// With three points the parameter ends at 3 - 1.001 = 1.999, which is segment 1 at fraction 0.999.
// Subtracting exactly 1 would give 2, the start of a segment that does not exist.
constexpr float lastSegmentShare = 1.001f;  // Keeps the parameter inside the last segment.

std::unordered_map<std::int32_t, Engine::Ref<BezierCurvePathData>>& templates() {
    static std::unordered_map<std::int32_t, Engine::Ref<BezierCurvePathData>> map;
    return map;
}

Utils::Pool<BezierCurvePathData>& pathDataPool() {
    static Utils::Pool<BezierCurvePathData> pool;
    return pool;
}

/// The eased fraction in [0, 1] of a segment at raw fraction `f`; linear without a curve.
float Ease(const Engine::AnimationCurve* curve, float maxTime, float f) {
    if (!curve || curve->length() == 0) return Engine::Mathf::Clamp01(f);
    // The curve is read on its own time axis: with a maximum time of 2, fraction 0.25 reads it at
    // 0.5. The clamp flattens any overshoot in the curve.
    return Engine::Mathf::Clamp01(curve->Evaluate(maxTime * f));
}

Vector3 Scale(const Vector3& v, const Vector3& k) { return {v.x * k.x, v.y * k.y, v.z * k.z}; }

// Turns about the world origin, so the curve has to be shifted there first. The handles are
// offsets from their points and need the same turn to keep the shape.
void Rotate(std::vector<Engine::Ref<Point>>& points, const Quaternion& r) {
    for (const auto& p : points) {
        p->position = r * p->position;
        p->handleprev = r * p->handleprev;
        p->handlenext = r * p->handlenext;
        p->rotation = r * p->rotation;
    }
}
}  // namespace

BezierCurvePathData::BezierCurvePathData()
    : points(Engine::MakeRef<Engine::List<Engine::Ref<Point>>>()),
      _segmentTimes(Engine::MakeRef<Engine::List<float>>()) {}

void BezierCurvePathData::SetTotalTime(float value) {
    // Written this way round so that NaN is refused along with zero and negatives; the former time
    // then stays in force.
    if (!(value > 0)) return;
    _totalTime = value;
    _totalTimeReciprocal = 1 / value;
    if (!points) return;
    std::vector<Engine::Ref<Point>>& p = points->items;
    const std::size_t n = p.size();
    if (n > 1 && p[n - 1] && p[n - 1]->timePoint > 0) {
        // Stretches the times so that the last point falls on the new total: times 0, 1, 4 with a
        // total of 2 get k = 0.5 and become 0, 0.5, 2.
        const float k = value / p[n - 1]->timePoint;
        for (const auto& each : p)
            if (each) each->timePoint *= k;
    }
    std::vector<float>& times = _segmentTimes->items;
    times.clear();
    if (n < 2) {
        times.push_back(value);
        return;
    }
    auto at = [&](std::size_t i) { return p[i] ? p[i]->timePoint : 0.0f; };
    for (std::size_t i = 0; i + 1 < n; ++i) times.push_back(at(i + 1) - at(i));
    // The list has one entry per point, the last being the time left after the final point. For
    // times 0, 0.5, 2 and a total of 2 the entries are 0.5, 1.5 and 0.
    times.push_back(value - at(n - 1));
}

void BezierCurvePathData::TransformCurve(const Vector3& start, const Vector3& end, const Vector3& adjustScale) {
    if (!points) {
        Engine::Console::LogWarning("Curve cannot be null or empty");
        return;
    }
    std::vector<Engine::Ref<Point>>& p = points->items;
    const std::size_t n = p.size();
    // All points are checked before any is changed, so a refused curve stays whole and the loops
    // below can use the points without testing them.
    if (n <= 1 || std::any_of(p.begin(), p.end(), [](const auto& each) { return !each; })) {
        Engine::Console::LogWarning("Curve cannot be null or empty");
        return;
    }
    // These must be copies: the loop below sets the first point to zero, and a reference to it
    // would then shift the remaining points by nothing.
    const Vector3 origin = p[0]->position, last = p[n - 1]->position;
    for (const auto& each : p) each->position = each->position - origin;
    // Coinciding template ends give no ratio: keep the template's size rather than scaling by infinity.
    const float chord = (origin - last).magnitude();
    const float ratio = chord > 0 ? (start - end).magnitude() / chord : 1.0f;
    // A zero adjustment leaves that axis at template size instead of flattening it. A template
    // chord of 4 and a distance of 10 give a ratio of 2.5, so adjustments (1, 2, 0) scale by (2.5,
    // 5, 1).
    const Vector3 k{adjustScale.x == 0 ? 1 : ratio * adjustScale.x, adjustScale.y == 0 ? 1 : ratio * adjustScale.y,
                    adjustScale.z == 0 ? 1 : ratio * adjustScale.z};
    for (const auto& each : p) {
        each->position = Scale(each->position, k);
        each->handleprev = Scale(each->handleprev, k);
        each->handlenext = Scale(each->handlenext, k);
    }
    const Vector3 d = Vector3::Normalize(end - start);
    const Vector3 c = Vector3::Normalize(p[n - 1]->position - p[0]->position);
    // The first turn looks at the ground plane only and swings the curve's heading to that of the
    // target.
    Rotate(p, Quaternion::FromToRotation({c.x, 0, c.z}, {d.x, 0, d.z}));
    // Measured again because the first turn has changed the direction. The second turn then works
    // on the Y and Z parts alone, for the slope.
    const Vector3 c2 = Vector3::Normalize(p[n - 1]->position - p[0]->position);
    Rotate(p, Quaternion::FromToRotation({0, c2.y, c2.z}, {0, d.y, d.z}));
    // Comes last: the first point stayed at the origin through scaling and turning, so this puts
    // it exactly on `start`.
    for (const auto& each : p) each->position = each->position + start;
}

std::pair<Vector3, Quaternion> BezierCurvePathData::Evaluate(float time) const {
    if (!points) return {Vector3::zero, Quaternion::identity};
    const std::vector<Engine::Ref<Point>>& p = points->items;
    const std::size_t n = p.size();
    if (n < 2 || !p[0])
        return n && p[0] ? std::pair{p[0]->position, p[0]->rotation} : std::pair{Vector3::zero, Quaternion::identity};
    // Each segment gets about the same share of the flight, whatever the points' own times are.
    // With three points, half the time gives 0.5 * 1.999 = 0.9995, still in segment 0.
    const float u = Engine::Mathf::Clamp01(time * _totalTimeReciprocal) * (float(n) - lastSegmentShare);
    // The cap at n - 2 keeps `i + 1` a valid index.
    const std::size_t i = std::min(std::size_t(std::max(0.0f, std::floor(u))), n - 2);
    const float f = u - float(i);
    const Point* a = p[i].get();
    const Point* b = p[i + 1].get();
    if (!a || !b) return {p[0]->position, p[0]->rotation};
    const float s = Ease(a->positionCurve.get(), a->positionCurveMaxTime, f);
    const Vector3 p0 = a->position, p1 = a->position + a->handlenext, p2 = b->position + b->handleprev,
                  p3 = b->position;
    // Repeated interpolation between the four control points, from four to three to two to one. On
    // one axis with 0, 1, 3, 4 and s = 0.5 it gives 0.5, 2, 3.5, then 1.25, 2.75, then 2.
    const Vector3 q0 = Vector3::LerpUnclamped(p0, p1, s), q1 = Vector3::LerpUnclamped(p1, p2, s),
                  q2 = Vector3::LerpUnclamped(p2, p3, s);
    const Vector3 r0 = Vector3::LerpUnclamped(q0, q1, s), r1 = Vector3::LerpUnclamped(q1, q2, s);
    const Vector3 position = Vector3::LerpUnclamped(r0, r1, s);
    // Rotation is eased from the raw fraction with its own curve, so turning and travelling can
    // have different timing.
    const Quaternion rotation =
        Quaternion::LerpUnclamped(a->rotation, b->rotation, Ease(a->rotationCurve.get(), a->rotationCurveMaxTime, f));
    return {position, rotation};
}

bool BezierCurvePath::HasTemplate(std::int32_t nameHash) { return templates().count(nameHash) > 0; }

void BezierCurvePath::SetTemplate(std::int32_t nameHash, Engine::Ref<BezierCurvePathData> data) {
    // A null template is stored as well; `HasTemplate` then reports true, but `SetPathInfo`
    // refuses it.
    templates()[nameHash] = std::move(data);
}

void BezierCurvePath::ClearTemplate() { templates().clear(); }

bool BezierCurvePath::SetPathInfo(Engine::SceneObject* object, std::int32_t nameHash, const Vector3& target,
                                  float totalTime, const Vector3& adjustScale) {
    _self = object;
    if (!_pathData) _pathData = pathDataPool().Get();
    curPassedTime = 0;
    // Whatever the copy holds from an earlier flight must not run in place of this one.
    _ready = false;
    const auto found = templates().find(nameHash);
    // A refusal leaves the object where it is and the path not ready, so `UpdatePath` neither
    // moves it nor ends.
    if (!(totalTime > 0) || found == templates().end() || !found->second || !found->second->points) return false;
    std::vector<Engine::Ref<Point>>& copy = _pathData->points->items;
    copy.clear();
    // The points themselves are copied, not just the references, because `TransformCurve` changes
    // them in place and would otherwise bend the template for every later flight.
    for (const auto& each : found->second->points->items)
        if (each) copy.push_back(Engine::MakeRef<Point>(*each));
    _pathData->SetTotalTime(totalTime);
    // Counted after null points were dropped, since a curve needs two real ends.
    if (copy.size() < 2) return false;
    _ready = true;
    const Vector3 start = object ? object->transform().position() : Vector3::zero;
    _pathData->TransformCurve(start, target, adjustScale);
    const auto [position, rotation] = _pathData->Evaluate(0);
    // Puts the object on the curve at once, so it already has the first point's rotation before
    // the first update.
    if (object) object->transform().SetPositionAndRotation(position, rotation);
    return true;
}

bool BezierCurvePath::UpdatePath(float deltaTime) {
    // `SetPathInfo` does not clear this flag, so a finished path cannot fly again and a new flight
    // needs a new path object.
    if (_finished) return true;
    if (!_ready || !_pathData) return false;  // A failed set-up does not move the object.
    curPassedTime += deltaTime;
    const auto [position, rotation] = _pathData->Evaluate(curPassedTime);
    // The time runs on even when the object is gone, so the path still comes to its end.
    if (Engine::SceneObject* self = _self.get()) self->transform().SetPositionAndRotation(position, rotation);
    // Checked after the object is placed, so the last update still shows the end of the curve;
    // time beyond the total is clamped in `Evaluate`.
    if (curPassedTime >= _pathData->TotalTime()) {
        _finished = true;
        return true;
    }
    return false;
}

void BezierCurvePath::ReleasePath() {
    if (_pathData) pathDataPool().Recycle(std::move(_pathData));
    // Leaves the path plainly empty: a second release does nothing, and a later `SetPathInfo`
    // takes fresh data from the pool.
    _pathData = nullptr;
    _ready = false;
}

}  // namespace JovScripts::Logic::Battle
