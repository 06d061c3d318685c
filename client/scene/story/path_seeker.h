#pragma once

#include "engine/math/vector3.h"
#include "engine/navigation/nav_path.h"
#include "engine/navigation/seeker.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// Keeps `ResultPath` a path from `startPoint` to the end (a transform, or a point when `useVectorEndpoint`) through
/// the seeker on its object. While enabled it checks, at most every `updateInterval` seconds, whether either end
/// moved by `threshold` or more and asks again. It switches itself off (and forgets the path) when an end is gone,
/// when the ends come closer than `disableOnDistance`, or `disableOnTime` seconds after the time mark.
class PathSeeker final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<PathSeeker>& type);

    Engine::Handle<Engine::Transform> startPoint;
    Engine::Handle<Engine::Transform> endPoint;
    Engine::Vector3 endPosition;
    bool useVectorEndpoint = false;
    float threshold = 0.001f;                 ///< World units.
    float updateInterval = 0.1f;              ///< Seconds.
    float disableOnDistance = 0;              ///< Off when 0 or less.
    float disableOnTime = 0;                  ///< Seconds; off when 0 or less.
    Engine::Ref<Engine::NavPath> ResultPath;  ///< The last path found without error.

    /// Enables it and asks for a path at once; `isRefreshTime` sets the time mark to now.
    void SetupStartEnd(Engine::Transform* start, Engine::Transform* end, bool isRefreshTime);
    void SetupStartEnd(Engine::Transform* start, const Engine::Vector3& end, bool isRefreshTime);
    /// Disables it and forgets the path.
    void Disable();

    /// Requests made so far, for tests and diagnostics.
    int requests() const { return _requests; }
    float timeSinceLastUpdate() const { return _timeSinceLastUpdate; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    void Request();
    void OnPathComplete(Engine::NavPath* path);
    Engine::Vector3 EndPosition() const;

    Engine::Handle<Engine::Seeker> _seeker;
    Engine::Vector3 _lastStartPointPosition;
    Engine::Vector3 _lastEndPointPosition;
    Engine::Seeker::Callback _actOnPathComplete;
    float _timeSinceLastUpdate = 0;
    float _timeStart = 0;
    int _requests = 0;
};

}  // namespace GameFrameWork
