/*
 * Copies control points and eases the fraction travelled along a segment, with separate curves for
 * position and rotation.
 */
#include "client/battle/move/bezier_point.h"

#include "engine/math/mathf.h"

namespace Logic::BezierCurve {

namespace {
// Stretches `f` over the curve's own time, so with a `maxTime` of 2 a fraction of 0.25 samples at
// 0.5. Clamping the result keeps an overshooting curve inside the segment.
float Ease(const Engine::AnimationCurve* curve, float maxTime, float f) {
    if (!curve || curve->length() == 0) return Engine::Mathf::Clamp01(f);
    return Engine::Mathf::Clamp01(curve->Evaluate(maxTime * f));
}
}  // namespace

Point::Point() = default;

Point::Point(const Point& other)
    : Engine::Object(other), position(other.position), rotation(other.rotation), handleprev(other.handleprev),
      handlenext(other.handlenext), positionCurve(other.positionCurve),
      positionCurveMaxTime(other.positionCurveMaxTime), rotationCurve(other.rotationCurve),
      rotationCurveMaxTime(other.rotationCurveMaxTime), chained(other.chained), timePoint(other.timePoint) {}

float Point::EasePosition(float f) const { return Ease(positionCurve.get(), positionCurveMaxTime, f); }
float Point::EaseRotation(float f) const { return Ease(rotationCurve.get(), rotationCurveMaxTime, f); }

}  // namespace Logic::BezierCurve
