#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle {

enum class SpeedRateType : std::int32_t { Normal = 0, Add = 1, Parabola = 2 };

/// One stretch of flight time, from `startTime` to `endTime` seconds, during which the flight runs at a rate other
/// than 1: constant, changing linearly, or a hump that rises by `speedRateAdd` in its middle.
struct SpeedRateInfo {
    static void Reflect(Engine::TypeBuilder<SpeedRateInfo>& type);

    SpeedRateInfo() = default;
    SpeedRateInfo(std::int32_t type, float startTime, float endTime, float speedRateBase, float speedRateAdd);

    std::int32_t type = 0;  ///< A `SpeedRateType`.
    float startTime = 0, endTime = 0, speedRateBase = 0, speedRateAdd = 0;
    float totalTime = 0, speedRate_a = 0, speedRate_b = 0;

    /// The rate at `time` seconds from the stretch's start; 1 for an unknown type.
    float GetSpeedRate(float time) const;
};

/// Flies an object along a Bezier curve of any degree whose points are offsets from its start, over a nominal total
/// time, at rates given by `SpeedRateInfo` stretches. The end is fixed at the start, or follows a root object. At the
/// end the object is deactivated and the callback receives it. A step allocates nothing.
class BezierCurveSpeedRate final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<BezierCurveSpeedRate>& type);

    /// Starts a flight from the object's position; `bezierPoints` is the caller's list and grows by `initOffset` in
    /// front (and by the end point at the back without `isFollow`). Without an object nothing changes; a total time
    /// that is not a finite number is an error.
    void InitBezierCurveSpeedRate(Engine::SceneObject* flownObject, Engine::SceneObject* root,
                                  Engine::Ref<Engine::List<Engine::Vector3>> bezierPoints,
                                  Engine::Ref<Engine::List<SpeedRateInfo>> speedRateInfos, float totalTime,
                                  bool isSetForward, const Engine::Vector3& offset, bool isFollow,
                                  const Engine::Vector3& initOffset,
                                  Engine::Delegate<void(Engine::SceneObject*)> callBack);
    /// Advances by `deltaTime` at the stretches' rate (at 1 where that rate is not a finite number); a step that is
    /// not a finite number is skipped.
    void OnUpdateBezierCurve(float deltaTime);
    /// The rate of a step of `deltaTime` from the current flight time: the average over the stretches it covers.
    float DoCalculateSpeedRate(float deltaTime) const;
    /// The offset from the start at curve parameter `t`.
    Engine::Vector3 DeCasteljauNonRecursive(float t) const;

    bool isOver = true;  ///< A fresh flight does nothing.
    float time = 0;      ///< Flight seconds elapsed.
    float curTime = 0;   ///< Curve seconds reached.
    float totalTime = 0;

private:
    Engine::Ref<Engine::List<Engine::Vector3>> _bezierPoints;
    Engine::Ref<Engine::List<SpeedRateInfo>> _speedRateInfos;
    bool _isSetForward = false, _isFollow = false;
    Engine::Handle<Engine::SceneObject> _flownObject, _root;
    Engine::Vector3 _initPosition, _targetOffset;
    Engine::Delegate<void(Engine::SceneObject*)> _callBack;
};

}  // namespace JovScripts::Logic::Battle
