/*
 * Moves an object along a Bezier curve at a varying rate, using two clocks: `time` counts flight
 * seconds, `curTime` curve seconds. InitBezierCurveSpeedRate records the start and must run first.
 * OnUpdateBezierCurve then gets the step's rate from DoCalculateSpeedRate, advances both clocks
 * and places the object where DeCasteljauNonRecursive puts `curTime / totalTime`. Points are
 * offsets from the start position, which is added back on placement. At a constant rate of 2, a
 * flight of 1 second ends after half a second.
 */
#include "client/battle/move/bezier_curve_speed_rate.h"

#include <cmath>

#include "client/util/calc/finite.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Vector3;

namespace {
// Shortest move that turns the object; below it the direction is mostly rounding noise, or missing
// altogether.
constexpr float minMove = 1e-5f;

// One buffer shared by the flights, so its contents last only until the next evaluation. It keeps
// its capacity between uses.
std::vector<Vector3>& scratchPoints() {
    static std::vector<Vector3> points;
    return points;
}
}  // namespace

SpeedRateInfo::SpeedRateInfo(std::int32_t type, float startTime, float endTime, float speedRateBase, float speedRateAdd)
    : type(type),
      startTime(startTime),
      endTime(endTime),
      speedRateBase(speedRateBase),
      speedRateAdd(speedRateAdd),
      totalTime(endTime - startTime) {
    // Puts the top of the hump at half time: with a total of 2 and an addition of 1, a is 1 and b
    // is 2, which adds 1 at second 1 and nothing at seconds 0 and 2. Without a positive length
    // both stay 0 and the rate is the base.
    if (type == std::int32_t(SpeedRateType::Parabola) && totalTime > 0) {
        speedRate_a = 4 * speedRateAdd / (totalTime * totalTime);
        speedRate_b = 4 * speedRateAdd / totalTime;
    }
}

float SpeedRateInfo::GetSpeedRate(float time) const {
    switch (SpeedRateType(type)) {
        case SpeedRateType::Normal:
            return speedRateBase;
        case SpeedRateType::Add:
            return speedRateBase + speedRateAdd * time;
        case SpeedRateType::Parabola:
            return speedRateBase - speedRate_a * time * time + speedRate_b * time;
    }
    return 1;
}

void BezierCurveSpeedRate::InitBezierCurveSpeedRate(Engine::SceneObject* flownObject, Engine::SceneObject* root,
                                                    Engine::Ref<Engine::List<Vector3>> bezierPoints,
                                                    Engine::Ref<Engine::List<SpeedRateInfo>> speedRateInfos,
                                                    float flightTime, bool isSetForward, const Vector3& offset,
                                                    bool isFollow, const Vector3& initOffset,
                                                    Engine::Delegate<void(Engine::SceneObject*)> callBack) {
    // A flight of no finite length would never end.
    GameTools::Utils::RequireFinite(flightTime, "BezierCurveSpeedRate: the total time");
    if (!flownObject) return;
    _flownObject = flownObject;
    time = curTime = 0;
    isOver = false;
    _initPosition = flownObject->transform().position();
    _bezierPoints = bezierPoints ? std::move(bezierPoints) : Engine::MakeRef<Engine::List<Vector3>>();
    totalTime = flightTime;
    _speedRateInfos = std::move(speedRateInfos);
    _root = root;
    _isSetForward = isSetForward;
    _callBack = std::move(callBack);
    _isFollow = isFollow;
    _bezierPoints->items.insert(_bezierPoints->items.begin(), initOffset);
    _targetOffset = offset;
    // A fixed end is stored as an offset too: root (10,0,0), offset (0,1,0) and start (2,0,0) give
    // (8,1,0). A followed end is added afresh at each evaluation instead.
    if (!isFollow) {
        const Vector3 rootPosition = root ? root->transform().position() : _initPosition;
        _bezierPoints->items.push_back(rootPosition + offset - _initPosition);
    }
}

// Weights each stretch by its overlap with the step and samples its rate where the overlap ends. A
// step from 0 to 1 over constant rates of 2 until 0.5 and 4 after it gives (1 + 2) / 1 = 3.
float BezierCurveSpeedRate::DoCalculateSpeedRate(float dt) const {
    if (!_speedRateInfos) return 1;
    const float from = time, to = time + dt;
    float weighted = 0, covered = 0;
    for (const SpeedRateInfo& info : _speedRateInfos->items) {
        const float s = info.startTime, e = info.endTime, d = e - s;
        float duration, rate;
        if (s > from && e < to) {
            duration = d;
            rate = info.GetSpeedRate(d);
        } else if (s > from && s < to && to <= e) {
            duration = to - s;
            rate = info.GetSpeedRate(duration);
        } else if (s <= from && from < e && e <= to) {
            duration = e - from;
            rate = info.GetSpeedRate(d);
        } else if (s <= from && e > to) {
            duration = dt;
            rate = info.GetSpeedRate(to - s);
        } else {
            continue;
        }
        weighted += rate * duration;
        covered += duration;
    }
    // Time outside the stretches does not dilute the average; a step that meets none, or has no
    // length, runs at 1.
    return covered > 0 ? weighted / covered : 1;
}

Vector3 BezierCurveSpeedRate::DeCasteljauNonRecursive(float t) const {
    std::vector<Vector3>& p = scratchPoints();
    p.assign(_bezierPoints->items.begin(), _bezierPoints->items.end());
    if (_isFollow && _root) p.push_back(_root->transform().position() + _targetOffset - _initPosition);
    if (p.empty()) return Vector3::zero;
    const float s = Engine::Mathf::Clamp01(t);
    const std::size_t n = p.size();
    // Each pass blends neighbours and leaves one point fewer: 0, 4, 10 at 0.5 become 2, 7 and then
    // 4.5. Writing in place works because p[j + 1] still holds the previous pass's value.
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = 0; j + i < n; ++j) p[j] = p[j] + (p[j + 1] - p[j]) * s;
    return p[0];
}

void BezierCurveSpeedRate::OnUpdateBezierCurve(float dt) {
    if (!_bezierPoints || isOver) return;
    Engine::SceneObject* object = _flownObject.get();
    if (!object) {
        isOver = true;  // The flown object is gone: nothing left to fly.
        return;
    }
    if (!std::isfinite(dt)) return;
    // A stretch whose numbers are not finite would stop the curve's clock for good: it runs at the plain rate.
    const float rate = DoCalculateSpeedRate(dt);
    const float step = rate * dt;
    curTime += std::isfinite(step) ? step : dt;
    time += dt;
    Engine::Transform& t = object->transform();
    const Vector3 before = t.position();
    // A flight of no length ends on its last point at once rather than dividing by zero.
    const float parameter = totalTime > 0 ? curTime / totalTime : 1.0f;
    const Vector3 now = _initPosition + DeCasteljauNonRecursive(parameter);
    t.SetPosition(now);
    if (_isSetForward) {
        const Vector3 move = now - before;
        if (move.magnitude() > minMove) t.SetRotation(Engine::Quaternion::LookRotation(move.normalized()));
    }
    // Set before the callback runs, so that a flight started there can clear it again.
    isOver = curTime >= totalTime;
    if (!isOver) return;
    object->SetActive(false);
    if (_callBack) {
        const auto callBack = _callBack;  // The callback may start another flight on this object.
        callBack(object);
    }
}

}  // namespace JovScripts::Logic::Battle
