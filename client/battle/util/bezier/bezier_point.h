#pragma once

#include <vector>

#include "client/battle/util/bezier/anim_curve_factory.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Logic::BezierCurve {

/// A control point of a Bezier path, with the easing of the segment that starts at it. Copies share the easing
/// curves.
class Point final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Point>& type);

    Point();
    /// `euler` in degrees; each key list makes its easing curve (an empty one the linear curve over [0, 1]).
    Point(const Engine::Vector3& position, const Engine::Vector3& euler, const Engine::Vector3& handleprev,
          const Engine::Vector3& handlenext, const std::vector<AnimFrame>& curveRotation,
          const std::vector<AnimFrame>& curvePosition, bool chained, float timePoint);
    Point(const Point& other) = default;

    /// From ready curves; each maximum time becomes its curve's largest key time.
    static Engine::Ref<Point> CreateFromLua(const Engine::Vector3& position, const Engine::Vector3& euler,
                                            const Engine::Vector3& handleprev, const Engine::Vector3& handlenext,
                                            bool chained, float timePoint,
                                            Engine::Ref<Engine::AnimationCurve> curveRotation,
                                            Engine::Ref<Engine::AnimationCurve> curvePosition);

    void SetCurvePosition(const std::vector<AnimFrame>& keys);
    void SetCurveRotation(const std::vector<AnimFrame>& keys);

    Engine::Vector3 position{0, 0, 0};
    Engine::Quaternion rotation = Engine::Quaternion::identity;
    Engine::Vector3 handleprev{0, 0, 0};                ///< Incoming handle, relative to `position`.
    Engine::Vector3 handlenext{0, 0, 0};                ///< Outgoing handle, relative to `position`.
    Engine::Ref<Engine::AnimationCurve> positionCurve;  ///< Easing of the segment that starts here.
    float positionCurveMaxTime = 1;
    Engine::Ref<Engine::AnimationCurve> rotationCurve;
    float rotationCurveMaxTime = 1;
    bool chained = false;  ///< Kept for the scripts.
    float timePoint = 0;   ///< Seconds from the start of the path.
};

}  // namespace Logic::BezierCurve
