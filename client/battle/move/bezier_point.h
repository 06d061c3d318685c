#pragma once

#include "engine/base/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Logic::BezierCurve {

/// A control point of a cubic Bezier path: a position with a rotation, two handles relative to the position, and
/// the easing curves of the segment that starts here. Shared by the runtime paths and the template paths.
class Point final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Point>& type);

    Point();
    /// A copy of `other`; the easing curves are shared, as no path changes them.
    explicit Point(const Point& other);

    Engine::Vector3 position;
    Engine::Quaternion rotation{0, 0, 0, 1};
    Engine::Vector3 handleprev;  ///< Incoming handle, relative to `position`.
    Engine::Vector3 handlenext;  ///< Outgoing handle, relative to `position`.
    Engine::Ref<Engine::AnimationCurve> positionCurve;  ///< Easing of position along the segment from here.
    float positionCurveMaxTime = 1;                     ///< Time of its last key.
    Engine::Ref<Engine::AnimationCurve> rotationCurve;
    float rotationCurveMaxTime = 1;
    bool chained = false;  ///< Kept for scripts.
    float timePoint = 0;   ///< Seconds from the start of the path.

    /// Eased fraction in [0, 1] of a segment at raw fraction `f` in [0, 1]; linear without a curve.
    float EasePosition(float f) const;
    float EaseRotation(float f) const;
};

}  // namespace Logic::BezierCurve
