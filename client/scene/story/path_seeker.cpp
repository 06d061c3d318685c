/*
 * Turns a start and an end into requests to the seeker on the same object and stores what comes
 * back. Both setup overloads and the frame update go through Request, and the answer arrives later
 * through the callback bound in OnCreate, so a request made before OnCreate finds no seeker and is
 * dropped. The frame update first decides whether to switch off, then whether enough time has
 * passed, then whether an end has moved.
 */
#include "client/scene/story/path_seeker.h"

#include "client/core/log/log_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

void PathSeeker::OnCreate() {
    _seeker = GetComponent<Engine::Seeker>();
    _actOnPathComplete = Engine::Seeker::Callback(this, &PathSeeker::OnPathComplete);
}

void PathSeeker::SetupStartEnd(Engine::Transform* start, Engine::Transform* end, bool isRefreshTime) {
    SetEnabled(true);
    startPoint = start;
    useVectorEndpoint = false;
    endPoint = end;
    Request();
    if (isRefreshTime) _timeStart = Engine::Time::time();
}

void PathSeeker::SetupStartEnd(Engine::Transform* start, const Engine::Vector3& end, bool isRefreshTime) {
    SetEnabled(true);
    startPoint = start;
    useVectorEndpoint = true;
    endPosition = end;
    Request();
    if (isRefreshTime) _timeStart = Engine::Time::time();
}

void PathSeeker::Disable() {
    SetEnabled(false);
    ResultPath = nullptr;
}

// A lost end transform gives the zero vector, which looks like a real point, so the callers check
// endPoint before they use the result.
Engine::Vector3 PathSeeker::EndPosition() const {
    if (useVectorEndpoint) return endPosition;
    const Engine::Transform* end = endPoint.get();
    return end ? end->position() : Engine::Vector3();
}

void PathSeeker::Request() {
    Engine::Seeker* seeker = _seeker.get();
    const Engine::Transform* start = startPoint.get();
    if (!seeker || !start || (!useVectorEndpoint && !endPoint.get())) return;
    ++_requests;
    seeker->StartPath(start->position(), EndPosition(), _actOnPathComplete);
}

void PathSeeker::OnPathComplete(Engine::NavPath* path) {
    if (!path) return;
    // A failed calculation leaves the earlier ResultPath in place.
    if (path->error) {
        LogManager::instance().LogWarning("路径计算失败: " + path->errorLog);
        return;
    }
    ResultPath = path;
}

void PathSeeker::OnUpdate() {
    const Engine::Transform* start = startPoint.get();
    if (!start || (!useVectorEndpoint && !endPoint.get())) return Disable();
    const Engine::Vector3 from = start->position();
    const Engine::Vector3 to = EndPosition();
    if (disableOnDistance > 0 && Engine::Vector3::Distance(from, to) < disableOnDistance) return Disable();
    if (disableOnTime > 0 && Engine::Time::time() - _timeStart > disableOnTime) return Disable();
    _timeSinceLastUpdate += Engine::Time::deltaTime();
    if (_timeSinceLastUpdate < updateInterval) return;
    _timeSinceLastUpdate = 0;
    // The comparison is with the positions at the last request made here, not with the last frame,
    // so slow drift adds up. With a threshold of 0.001 and 0.0004 moved per check, the third check
    // sees 0.0012 and asks again.
    if (Engine::Vector3::Distance(from, _lastStartPointPosition) < threshold &&
        Engine::Vector3::Distance(to, _lastEndPointPosition) < threshold)
        return;
    Request();
    _lastStartPointPosition = from;
    _lastEndPointPosition = to;
}

}  // namespace GameFrameWork
