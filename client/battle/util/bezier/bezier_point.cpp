/*
 * Builds the control points of a Bezier path and pairs each easing curve with the key time at
 * which it ends. The key-list constructor goes through the two setters, and these share one helper
 * that returns curve and time together. The script factory takes finished curves instead, so it
 * measures their times itself. Whoever evaluates a point needs curve and time to agree, which is
 * why the methods here write both.
 */
#include "client/battle/util/bezier/bezier_point.h"

namespace Logic::BezierCurve {

namespace {
// An empty key list eases linearly over [0, 1].
std::pair<Engine::Ref<Engine::AnimationCurve>, float> Easing(const std::vector<AnimFrame>& keys) {
    if (keys.empty()) return {Engine::AnimationCurve::Linear(0, 0, 1, 1), 1.0f};
    return AnimCurveFactory::Create(keys);
}
}  // namespace

// Both members refer to one and the same linear curve. This relies on `positionCurve` being
// declared before `rotationCurve`, since members are initialised in declaration order. The maximum
// times keep their header value of 1, the curve's last key time.
Point::Point() : positionCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1)), rotationCurve(positionCurve) {}

Point::Point(const Engine::Vector3& position, const Engine::Vector3& euler, const Engine::Vector3& handleprev,
             const Engine::Vector3& handlenext, const std::vector<AnimFrame>& curveRotation,
             const std::vector<AnimFrame>& curvePosition, bool chained, float timePoint)
    : position(position),
      rotation(Engine::Quaternion::Euler(euler)),
      handleprev(handleprev),
      handlenext(handlenext),
      chained(chained),
      timePoint(timePoint) {
    // Rotation keys come before position keys in the parameter list. Both have the same type, so
    // swapped arguments would still compile.
    SetCurveRotation(curveRotation);
    SetCurvePosition(curvePosition);
}

Engine::Ref<Point> Point::CreateFromLua(const Engine::Vector3& position, const Engine::Vector3& euler,
                                        const Engine::Vector3& handleprev, const Engine::Vector3& handlenext,
                                        bool chained, float timePoint,
                                        Engine::Ref<Engine::AnimationCurve> curveRotation,
                                        Engine::Ref<Engine::AnimationCurve> curvePosition) {
    Engine::Ref<Point> point = Engine::MakeRef<Point>();
    point->position = position;
    point->rotation = Engine::Quaternion::Euler(euler);
    point->handleprev = handleprev;
    point->handlenext = handlenext;
    point->chained = chained;
    point->timePoint = timePoint;
    // A missing curve leaves the linear one from the default constructor in place, so neither
    // reference is empty when it is dereferenced below.
    if (curveRotation) point->rotationCurve = std::move(curveRotation);
    if (curvePosition) point->positionCurve = std::move(curvePosition);
    // Measured only after the replacement, so the time belongs to the final curve; a kept linear
    // curve gives 1 again.
    point->rotationCurveMaxTime = AnimCurveFactory::GetMaxTime(*point->rotationCurve);
    point->positionCurveMaxTime = AnimCurveFactory::GetMaxTime(*point->positionCurve);
    return point;
}

void Point::SetCurvePosition(const std::vector<AnimFrame>& keys) {
    std::tie(positionCurve, positionCurveMaxTime) = Easing(keys);
}

void Point::SetCurveRotation(const std::vector<AnimFrame>& keys) {
    std::tie(rotationCurve, rotationCurveMaxTime) = Easing(keys);
}

}  // namespace Logic::BezierCurve
