#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "client/battle/move/move_path.h"
#include "client/battle/util/bezier/bezier_point.h"
#include "engine/reflect/list.h"

namespace JovScripts::Logic::Battle {

/// A Bezier path made of `Point`s, spread evenly over `TotalTime`: scripts fill one as a template, and the template
/// paths fit working copies of it between an object and a target.
class BezierCurvePathData final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<BezierCurvePathData>& type);

    BezierCurvePathData();

    Engine::Ref<Engine::List<Engine::Ref<::Logic::BezierCurve::Point>>> points;
    /// Per segment, the time between its points; the last entry is the time left after the last point.
    Engine::List<float>& segmentTimes() const { return *_segmentTimes; }

    float TotalTime() const { return _totalTime; }
    /// 0 or below is ignored; rescales the points' time marks so that the last one lands on `value`.
    void SetTotalTime(float value);

    /// Moves the first point to `startPoint`, scales the chord to the distance to `endPoint` (per axis by
    /// `adjustScale`, where 0 keeps the axis unscaled) and turns it towards `endPoint`. Fewer than 2 points: logged,
    /// nothing changes.
    void TransformCurve(const Engine::Vector3& startPoint, const Engine::Vector3& endPoint,
                        const Engine::Vector3& adjustScale);
    /// Position and rotation at `time`; the end stops a thousandth of the last segment short of the last point.
    /// Fewer than 2 points give the first point's pose (or the origin).
    std::pair<Engine::Vector3, Engine::Quaternion> Evaluate(float time) const;

private:
    Engine::Ref<Engine::List<float>> _segmentTimes;
    float _totalTime = 0;
    float _totalTimeReciprocal = 2147483648.0f;
};

/// The move-path kind that flies an object along a working copy of a named template, fitted between the object
/// and a target point over a total time. Copies come from a pool and go back when the path is released.
class BezierCurvePath final : public MovePathBase {
public:
    static bool HasTemplate(std::int32_t nameHash);
    /// Stores `data` by reference, replacing what was stored under the hash.
    static void SetTemplate(std::int32_t nameHash, Engine::Ref<BezierCurvePathData> data);
    static void ClearTemplate();

    /// Copies the template, fits it from the object's position to `target` and places the object on its start.
    /// False (and the path does nothing until set up again) for an unknown hash, a total time of 0 or below or a
    /// template of fewer than 2 points.
    bool SetPathInfo(Engine::SceneObject* object, std::int32_t nameHash, const Engine::Vector3& target, float totalTime,
                     const Engine::Vector3& adjustScale);
    bool UpdatePath(float deltaTime) override;
    void ReleasePath() override;

    const BezierCurvePathData* pathData() const { return _pathData.get(); }
    float curPassedTime = 0;

private:
    Engine::Handle<Engine::SceneObject> _self;
    std::shared_ptr<BezierCurvePathData> _pathData;  // From the pool; never handed to scripts.
    bool _ready = false;                             // The working copy holds the curve of the last set-up.
};

}  // namespace JovScripts::Logic::Battle
