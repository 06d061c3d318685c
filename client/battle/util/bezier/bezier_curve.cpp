/*
 * Moves scene objects along a chain of cubic Bezier segments. Adding a role starts the path, which
 * registers a timer callback; that callback runs Step, Step runs each role's UpdatePath, and the
 * role asks the path for the position and rotation of its current segment. Roles share the path's
 * segment durations, pause flag, time scale and look-at target, while each keeps its own segment
 * index and progress. Removal may happen in the middle of a step, so the `removed` flag and
 * temporary references keep roles and path valid until the step ends. The remaining functions
 * sample, reshape or retime the points.
 */
#include "client/battle/util/bezier/bezier_curve.h"

#include <algorithm>
#include <cmath>

#include "client/core/timers/timer.h"
#include "engine/base/console.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Logic::BezierCurve {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr float lookEpsilon = 1e-5f;

Quaternion LookFrom(const Vector3& from, const Vector3& to) {
    // A direction shorter than 1e-5 is mostly rounding noise, so an exact zero vector goes to
    // LookRotation instead of an arbitrary heading.
    const Vector3 direction = to - from;
    return Quaternion::LookRotation(direction.magnitude() < lookEpsilon ? Vector3::zero : direction);
}

// Stretches t over the curve's key range: with a largest key time of 2, t = 0.25 samples the curve
// at 0.5. The result is held to 0..1, so a curve that overshoots cannot carry an object past the
// segment's ends, and a result that is not finite falls back to linear progress.
float Eased(const Engine::AnimationCurve* curve, float maxTime, float t) {
    if (!curve) return Engine::Mathf::Clamp01(t);
    const float eased = curve->Evaluate(t * maxTime);
    return std::isfinite(eased) ? Engine::Mathf::Clamp01(eased) : Engine::Mathf::Clamp01(t);
}

}  // namespace

// --- Roles ---

Role::Role(BezierCurve& curve, SceneObject* worker, RoleFinishCallback onFinish)
    : Worker(worker), OnFinishCallback(std::move(onFinish)), _curve(&curve) {}

void Role::Finish() {
    // RemoveRole drops the path's references to this role, so one is held here to keep the
    // callback member alive until it has run.
    Engine::Ref<Role> keep(this);
    // The callback gets the object even though removal lets go of it.
    SceneObject* object = Worker.get();
    // Removal comes before the callback, so a callback that adds a role to a path just emptied
    // finds it stopped and starts it afresh.
    _curve->RemoveRole(this);
    if (OnFinishCallback) Engine::Guarded([&] { OnFinishCallback(object); });
}

void Role::UpdatePath(float deltaTime) {
    const int count = _curve->pointCount();
    int& index = currentWaypointIndex;
    // A path without points (or a single point that is not a loop) has no segment to travel: it ends at once.
    if (count == 0 || (!_curve->looped && index + 1 >= count)) return Finish();
    // Only a looped path gets here, because an open one has already finished at its last point.
    // The index reaches the point count after the closing segment back to point 0.
    if (index >= count) {
        if (_curve->afterLoop == EAfterLoop::STOP) return Finish();
        index = 0;
    }
    if (!_curve->paused) {
        // A role whose object is gone is dropped without its finish callback.
        if (!Worker) return _curve->RemoveRole(this);
        const float seconds =
            static_cast<std::size_t>(index) < _curve->segmentTimes.size() ? _curve->segmentTimes[index] : 0;
        // Progress is a fraction of the segment: with a duration of 0.5 s, a time scale of 1 and a
        // step of 0.1 s it grows by 0.2. A segment of zero duration is crossed in one step, which
        // also avoids dividing by zero.
        currentTimeInWaypoint += seconds == 0 ? 1 : _curve->TimeScale * deltaTime / seconds;
        if (!std::isfinite(currentTimeInWaypoint)) currentTimeInWaypoint = 1;
        currentTimeInWaypoint = std::min(currentTimeInWaypoint, 1.0f);
        RefreshTransform();
    }
    // Time left over at the end of a segment is dropped, not carried into the next one. The object
    // is drawn at the segment's end in this step and the end of the path is noticed in the
    // following one.
    if (currentTimeInWaypoint >= 1) {
        currentTimeInWaypoint = 0;
        ++index;
    }
}

Quaternion Role::Facing(const Vector3& from, const Quaternion& along) const {
    if (_curve->lookAtTarget && _curve->target) return LookFrom(from, _curve->target->position());
    return along;
}

void Role::RefreshTransform() {
    SceneObject* object = Worker.get();
    if (!object || currentWaypointIndex >= _curve->pointCount()) return;
    const Vector3 position = _curve->SegmentPosition(currentWaypointIndex, currentTimeInWaypoint);
    object->transform().SetPositionAndRotation(
        position, Facing(position, _curve->SegmentRotation(currentWaypointIndex, currentTimeInWaypoint)));
}

void Role::OnRemoved() { Worker = nullptr; }

// Finds the first segment whose time marks enclose the time and turns the time into progress
// within it. With marks 0, 4 and 10, time 7 falls in segment 1 at (7 - 4) / (10 - 4) = 0.5. The
// search relies on marks that rise with the index. On an open path a time past the last mark is
// held there, which selects the end of the final segment.
void Role::SetToFixTimePositionAndRotation(float time) {
    const int count = _curve->pointCount();
    if (count == 0) return;
    const float first = _curve->PointAt(0)->timePoint;
    const float last = _curve->PointAt(count - 1)->timePoint;
    const float total = _curve->TotalTime();
    if (time > last) time = _curve->looped && total > 0 ? std::fmod(time, total) : last;
    if (time < first) time = first;
    for (int p = 0; p < count; ++p) {
        const float from = _curve->PointAt(p)->timePoint;
        const int next = _curve->NextIndex(p);
        float to = _curve->PointAt(next)->timePoint;
        if (next == 0) to = total;  // The closing segment ends with the path.
        if (time < from || time > to) continue;
        currentWaypointIndex = p;
        // Two marks at the same time leave no span to divide by, so progress is 0.
        currentTimeInWaypoint = to > from ? (time - from) / (to - from) : 0;
        RefreshTransform();
        return;
    }
    Engine::Console::LogError("unknow error");
}

RoleGroup::RoleGroup(BezierCurve& curve, SceneObject* worker, RoleFinishCallback onFinish)
    : Role(curve, worker, std::move(onFinish)) {
    if (!worker) return;
    Engine::Transform& transform = worker->transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) groupChildren.emplace_back(transform.GetChild(i).object());
}

void RoleGroup::RefreshTransform() {
    SceneObject* object = Worker.get();
    if (!object || currentWaypointIndex >= _curve->pointCount()) return;
    const Vector3 position = _curve->SegmentPosition(currentWaypointIndex, currentTimeInWaypoint);
    // The parent moves first because its children move with it, and each child's facing below is
    // worked out from its own new position.
    object->transform().SetPosition(position);
    const Quaternion along = _curve->SegmentRotation(currentWaypointIndex, currentTimeInWaypoint);
    for (const Engine::Handle<SceneObject>& child : groupChildren) {
        SceneObject* each = child.get();
        if (!each) continue;
        each->transform().SetRotation(Facing(each->transform().position(), along));
    }
}

void RoleGroup::RemoveChild(SceneObject* child) {
    // Destroyed children also read as null, so passing null clears out their stale handles.
    std::erase_if(groupChildren, [child](const Engine::Handle<SceneObject>& each) { return each.get() == child; });
}

RoleMurrel::RoleMurrel(BezierCurve& curve, SceneObject* worker, RoleFinishCallback onFinish, bool isFollower,
                       float targetDelayToNext, float followSpeedScale)
    : Role(curve, worker, std::move(onFinish)),
      isFollower(isFollower),
      targetDelayToNext(targetDelayToNext),
      followSpeedScale(followSpeedScale),
      id(Identity++) {}

void RoleMurrel::UpdatePath(float deltaTime) {
    const float timeScale = _curve->TimeScale;
    RoleMurrel* ahead = Next.get();
    // Compares where this member would be after a normal step, plus the wanted delay, with the
    // member ahead. At path time 3 with a delay of 1, a time scale of 1 and a step of 0.1, the sum
    // is 4.1; if the one ahead is at 5, this member speeds up. AddMurrelRole links to a role added
    // earlier, which Step has therefore already moved in this pass.
    isFollingFlag = ahead && isFollower && PathTime + targetDelayToNext + timeScale * deltaTime < ahead->PathTime;
    const float step = isFollingFlag ? deltaTime * followSpeedScale : deltaTime;
    // The base step may finish and remove this role, yet PathTime is written afterwards.
    Engine::Ref<Role> keep(this);
    Role::UpdatePath(step);
    PathTime += step * timeScale;
}

void RoleMurrel::RefreshTransform() {
    // A dying member leaves its object where it stands, but its progress still advances, so it
    // reaches the end and finishes like any other role.
    if (!isDying) Role::RefreshTransform();
}

void RoleMurrel::Die() {
    isDying = true;
    // With someone still ahead, the dying member goes on setting the pace for those behind, so no
    // link changes. Only a head has to give up the lead, and members that are already dying are
    // passed over.
    if (Next) return;
    for (RoleMurrel* behind = Pre.get(); behind; behind = behind->Pre.get()) {
        if (behind->isDying) continue;
        behind->Next = nullptr;
        return;
    }
}

void RoleMurrel::OnRemoved() {
    RoleMurrel* behind = Pre.get();
    RoleMurrel* ahead = Next.get();
    // The link is changed only if it still points here, because Die may already have cleared it to
    // make that member the new head.
    if (behind && behind->Next.get() == this) behind->Next = ahead;
    // Without this the member ahead would still point back at the one that left, and the next removal would
    // relink the wrong member.
    if (ahead && ahead->Pre.get() == this) ahead->Pre = behind;
    Pre = nullptr;
    Next = nullptr;
}

// --- The path ---

BezierCurve::BezierCurve() : points(Engine::MakeRef<Engine::List<Engine::Ref<Point>>>()) {}

BezierCurve::~BezierCurve() = default;

// Scales the marks so that the largest lands on the new total: marks 0, 2 and 4 with a total of 10
// become 0, 5 and 10. When no mark is above 0 just the total is stored. Segment durations are not
// refreshed here; PlayPath does that by calling UpdateTimeInSeconds afterwards.
void BezierCurve::SetTotalTime(float seconds) {
    _totalTime = seconds;
    const int count = pointCount();
    if (count < 2) return;
    float largest = 0;
    for (int i = 0; i < count; ++i)
        if (Point* point = PointAt(i)) largest = std::max(largest, point->timePoint);
    if (largest <= 0) return;
    for (int i = 0; i < count; ++i)
        if (Point* point = PointAt(i)) point->timePoint = point->timePoint / largest * _totalTime;
}

Role* BezierCurve::Add(Engine::Ref<Role> role) {
    roles.push_back(role);
    // A second role for the same object takes over this entry, while both roles stay in the list
    // and are stepped. Lookups by object then find the newer one.
    if (SceneObject* object = role->worker()) roleDic[object->GetInstanceID()] = role;
    Start();
    return role.get();
}

Role* BezierCurve::AddNormalRole(SceneObject* object, RoleFinishCallback onFinish) {
    return Add(Engine::MakeRef<Role>(*this, object, std::move(onFinish)));
}

Role* BezierCurve::AddGroupRole(SceneObject* object, RoleFinishCallback onFinish) {
    return Add(Engine::MakeRef<RoleGroup>(*this, object, std::move(onFinish)));
}

Role* BezierCurve::AddRoleForTest(SceneObject* object, RoleFinishCallback onFinish, bool isGroup) {
    return isGroup ? AddGroupRole(object, std::move(onFinish)) : AddNormalRole(object, std::move(onFinish));
}

Role* BezierCurve::AddMurrelRole(SceneObject* object, RoleFinishCallback onFinish, bool isFollower,
                                 float targetDelayToNext, float followSpeedScale) {
    auto member = Engine::MakeRef<RoleMurrel>(*this, object, std::move(onFinish), isFollower, targetDelayToNext,
                                              followSpeedScale);
    // Linking must come before Add, which appends the new member and would make it the last role
    // itself.
    if (!roles.empty())
        if (auto* ahead = dynamic_cast<RoleMurrel*>(roles.back().get())) {
            member->Next = ahead;
            ahead->Pre = member.get();
        }
    return Add(member);
}

void BezierCurve::DieMurrelRole(SceneObject* object) {
    if (!object) return;
    const auto found = roleDic.find(object->GetInstanceID());
    if (found == roleDic.end()) return;
    if (auto* member = dynamic_cast<RoleMurrel*>(found->second.get())) member->Die();
}

void BezierCurve::RemoveGroupChild(SceneObject* group, SceneObject* child) {
    if (!group) return;
    const auto found = roleDic.find(group->GetInstanceID());
    if (found == roleDic.end()) return;
    if (auto* role = dynamic_cast<RoleGroup*>(found->second.get())) role->RemoveChild(child);
}

void BezierCurve::RemoveRole(SceneObject* object) {
    if (!object) return;
    const auto found = roleDic.find(object->GetInstanceID());
    if (found != roleDic.end()) RemoveRole(found->second.get());
}

void BezierCurve::RemoveRole(Role* role) {
    if (!role || role->removed || role->Curve() != this) return;
    // The pointer may come straight from the map entry erased below, so a reference is held for
    // the rest of the function.
    Engine::Ref<Role> keep(role);
    // Set early so that a step already running over its copy of the list skips this role, and a
    // repeated removal returns at once.
    role->removed = true;
    std::erase(roles, keep);
    if (SceneObject* object = role->worker()) {
        // The lookup has to precede OnRemoved, since the base version clears the object handle it
        // needs. The entry is erased only if it belongs to this role, not to a newer one for the
        // same object.
        const auto found = roleDic.find(object->GetInstanceID());
        if (found != roleDic.end() && found->second == keep) roleDic.erase(found);
    }
    role->OnRemoved();
    if (IsEditorMode()) {
        if (SceneObject* object = role->worker()) SceneObject::Destroy(object);
    } else if (roles.empty()) {
        StopPath();
    }
}

void BezierCurve::ClearRole() {
    if (IsEditorMode())
        for (const Engine::Ref<Role>& role : roles)
            if (SceneObject* object = role->worker()) SceneObject::Destroy(object);
    StopPath();
    // Cleared roles get neither OnRemoved nor their finish callback; the flag alone tells a
    // running step to leave them out.
    for (const Engine::Ref<Role>& role : roles) role->removed = true;
    roles.clear();
    roleDic.clear();
}

// Does nothing while the path is playing. A paused path does not count as playing, so calling
// this, or adding a role, ends the pause through PlayPath.
void BezierCurve::Start() {
    if (playing) return;
    if (roles.empty()) {
        Engine::Console::LogError("没有添加Role无法启动");
        return;
    }
    if (lookAtTarget && !target) {
        lookAtTarget = false;
        Engine::Console::LogWarning("No target selected to look at, defaulting to normal rotation");
    }
    PlayPath(_totalTime);
}

void BezierCurve::PlayPath(float time) {
    if (roles.empty()) {
        if (!IsEditorMode()) {
            Engine::Console::LogError("没有添加角色，无法启动");
            return;
        }
        Engine::Ref<SceneObject> copy = SceneObject::Instantiate(*EditorWorker);
        // Put into the containers directly, because Add calls Start, which could enter PlayPath a
        // second time.
        auto member = Engine::MakeRef<RoleMurrel>(*this, copy.get(), nullptr, true, 1.0f, 10.0f);
        roles.push_back(member);
        roleDic[copy->GetInstanceID()] = member;
    }
    SetTotalTime(time > 0 ? time : 0.001f);
    paused = false;
    // Any earlier timer goes first, or the path would be stepped twice a frame. This must precede
    // setting `playing`, which StopPath clears. Roles keep their segment and progress, so a replay
    // carries on from where they are.
    StopPath();
    playing = true;
    // Reads the marks that SetTotalTime has just rescaled, so it has to follow it.
    UpdateTimeInSeconds();
    Timer* timer = Timer::Instance();
    if (!timer) {
        Engine::Console::LogError("Bezier path: no frame timer to play on");
        playing = false;
        return;
    }
    Engine::Ref<BezierCurve> self(this);  // Held by the timer while it plays.
    _timerData = timer->Register(TimerCallBack([self](Engine::ArrayList*) { self->Step(Engine::Time::deltaTime()); }),
                                 0, -1, false);
}

void BezierCurve::StopPath() {
    paused = false;
    playing = false;
    if (Engine::Ref<TimerData> timer = std::move(_timerData))
        if (Timer* owner = Timer::Instance()) owner->UnRegister(timer.get(), false);
}

// The timer stays registered and Step keeps running; UpdatePath sees the flag and leaves progress
// alone.
void BezierCurve::PausePath() {
    paused = true;
    playing = false;
}

void BezierCurve::ResumePath() {
    if (paused) playing = true;
    paused = false;
}

void BezierCurve::UpdateTimeInSeconds() {
    segmentTimes.clear();
    const int count = pointCount();
    if (count < 2) {
        segmentTimes.push_back(_totalTime);
        return;
    }
    // A duration is the gap between neighbouring marks: 0, 4 and 10 give 4 and 6. The extra entry
    // after the loop belongs to the closing segment, which an open path never travels.
    for (int i = 0; i + 1 < count; ++i) segmentTimes.push_back(PointAt(i + 1)->timePoint - PointAt(i)->timePoint);
    segmentTimes.push_back(_totalTime - PointAt(count - 1)->timePoint);
}

void BezierCurve::Step(float deltaTime) {
    // Removing the last role stops the path and unregisters the callback that holds it, so the
    // path keeps itself alive until the step is over.
    Engine::Ref<BezierCurve> keep(this);
    // Finish callbacks may add or remove roles, which would upset iteration over the live list. A
    // role added during the step first moves in the next one.
    loopRoles.assign(roles.begin(), roles.end());
    for (const Engine::Ref<Role>& role : loopRoles) {
        // A role removed by an earlier one's callback in this step is done.
        if (role->removed) continue;
        role->UpdatePath(deltaTime);
    }
    loopRoles.clear();
}

// Blends the four control points pairwise until one remains (De Casteljau). Handles are offsets
// from their own points: on one axis, points 0 and 9 with handles 3 and -3 give controls 0, 3, 6,
// 9, and halfway the blends run 1.5, 4.5, 7.5, then 3 and 6, then 4.5. The index must be a valid
// point, and the last one leads back to point 0.
Vector3 BezierCurve::SegmentPosition(int index, float t) const {
    const Point& from = *PointAt(index);
    const Point& to = *PointAt(NextIndex(index));
    const float e = Eased(from.positionCurve.get(), from.positionCurveMaxTime, t);
    const Vector3 p0 = from.position, p1 = from.position + from.handlenext;
    const Vector3 p2 = to.position + to.handleprev, p3 = to.position;
    const Vector3 a = Vector3::LerpUnclamped(p0, p1, e), b = Vector3::LerpUnclamped(p1, p2, e),
                  c = Vector3::LerpUnclamped(p2, p3, e);
    const Vector3 ab = Vector3::LerpUnclamped(a, b, e), bc = Vector3::LerpUnclamped(b, c, e);
    return Vector3::LerpUnclamped(ab, bc, e);
}

Quaternion BezierCurve::SegmentRotation(int index, float t) const {
    const Point& from = *PointAt(index);
    const Point& to = *PointAt(NextIndex(index));
    // Rotation has its own easing curve, so an object may turn at a different pace than it
    // travels.
    return Quaternion::Lerp(from.rotation, to.rotation, Eased(from.rotationCurve.get(), from.rotationCurveMaxTime, t));
}

void BezierCurve::Evaluate(float time, float& x, float& y, float& z, float& ex, float& ey, float& ez) const {
    x = y = z = ex = ey = ez = 0;
    const int count = pointCount();
    // A segment needs two points, or one that closes on itself.
    if (count == 0 || (!looped && count < 2)) return;
    const float q = _totalTime > 0 ? Engine::Mathf::Clamp01(time / _totalTime) : 0;
    // Stopping 0.01 short keeps the rounded-down index on a real segment at full time. Three
    // points on an open path give a span of 1.99, so the end is segment 1 at t = 0.99, just before
    // the last point.
    const float span = looped ? count - 0.01f : count - 1.01f;
    const float along = span * q;
    const int index = std::clamp(static_cast<int>(std::floor(along)), 0, looped ? count - 1 : count - 2);
    const float t = along - std::floor(along);
    const Vector3 position = SegmentPosition(index, t);
    const Vector3 euler = SegmentRotation(index, t).eulerAngles();
    x = position.x;
    y = position.y;
    z = position.z;
    ex = euler.x;
    ey = euler.y;
    ez = euler.z;
}

void BezierCurve::TranslateCurve(const Vector3& translatePoint, const Vector3& translateEuler) {
    const Quaternion turn = Quaternion::Euler(translateEuler);
    for (int i = 0; i < pointCount(); ++i) {
        Point& point = *PointAt(i);
        // The turn is about the world origin, so positions swing around it before the shift.
        // Handles are offsets and are turned but not shifted.
        point.position = turn * point.position + translatePoint;
        point.rotation = turn * point.rotation;
        point.handleprev = turn * point.handleprev;
        point.handlenext = turn * point.handlenext;
    }
}

void BezierCurve::TransformCurve(const Vector3& startPoint, const Vector3& endPoint, const Vector3& adjustScale) {
    const int count = pointCount();
    if (count <= 1) {
        Engine::Console::LogWarning("Curve cannot be null or empty");
        return;
    }
    Point& first = *PointAt(0);
    Point& last = *PointAt(count - 1);
    // Copied by value, because the loop below changes `first` to zero on its first pass.
    const Vector3 origin = first.position;
    const float templateLength = Vector3::Distance(origin, last.position);
    for (int i = 0; i < count; ++i) PointAt(i)->position -= origin;
    // A template whose ends meet cannot be stretched to a length: it keeps its size.
    const float ratio = templateLength > 0 ? Vector3::Distance(startPoint, endPoint) / templateLength : 1;
    // An adjustment of 0 means scale 1, not a flattened axis. A template 5 long fitted to a
    // distance of 10 has ratio 2, so adjustments 1, 0 and 0.5 give scales 2, 1 and 1.
    const auto axisScale = [ratio](float adjust) { return adjust == 0 ? 1 : ratio * adjust; };
    const Vector3 scale{axisScale(adjustScale.x), axisScale(adjustScale.y), axisScale(adjustScale.z)};
    for (int i = 0; i < count; ++i) {
        Point& point = *PointAt(i);
        point.position = Vector3::Scale(point.position, scale);
        point.handleprev = Vector3::Scale(point.handleprev, scale);
        point.handlenext = Vector3::Scale(point.handlenext, scale);
    }
    const Vector3 direction = (endPoint - startPoint).normalized();
    const auto turnAll = [&](const Quaternion& turn) {
        for (int i = 0; i < count; ++i) {
            Point& point = *PointAt(i);
            point.handleprev = turn * point.handleprev;
            point.handlenext = turn * point.handlenext;
            point.position = turn * point.position;
            point.rotation = turn * point.rotation;
        }
    };
    const Vector3 along = (last.position - first.position).normalized();
    turnAll(Quaternion::FromToRotation({along.x, 0, along.z}, {direction.x, 0, direction.z}));
    // Measured again because the first turn, worked out in the ground plane, has moved the last
    // point; `first` and `last` refer to the live points. The path is still at the origin here, so
    // both turns pivot on its first point.
    const Vector3 turned = (last.position - first.position).normalized();
    turnAll(Quaternion::FromToRotation({0, turned.y, turned.z}, {0, direction.y, direction.z}));
    for (int i = 0; i < count; ++i) PointAt(i)->position += startPoint;
}

// Adds up short straight chords between samples about 0.005 apart. An index without a following
// point gives 0, so the closing segment of a loop is not measured.
float BezierCurve::EvaluateNeighborLength(int index) const {
    if (index < 0 || index > pointCount() - 2) return 0;
    constexpr float step = 0.005f;
    float length = 0;
    Vector3 previous = SegmentPosition(index, 0);
    for (float t = step; t <= 1; t += step) {
        const Vector3 here = SegmentPosition(index, t);
        length += Vector3::Distance(previous, here);
        previous = here;
    }
    return length;
}

void BezierCurve::EditorEvaluateTimeDistribute() {
    const int count = pointCount();
    if (count < 2) {
        Engine::Console::LogWarning("点数不够啊，没法分");
        return;
    }
    std::vector<float> lengths;
    float total = 0;
    for (int i = 0; i + 1 < count; ++i) {
        lengths.push_back(EvaluateNeighborLength(i));
        Engine::Console::Log(fmt::format("长度：{0} index={1}", lengths.back(), i));
        total += lengths.back();
    }
    // Each mark is the share of length that lies before its point: lengths 2 and 6 with a total
    // time of 10 give marks 0, 2.5 and 10.
    float before = 0;
    for (int i = 0; i < count; ++i) {
        // Segments of no length at all share nothing out; the marks then stay at the start.
        PointAt(i)->timePoint = total > 0 ? before / total * _totalTime : 0;
        if (i + 1 < count) before += lengths[i];
    }
}

}  // namespace Logic::BezierCurve
