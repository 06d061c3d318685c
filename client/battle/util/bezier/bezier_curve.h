#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "client/battle/util/bezier/bezier_point.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"

class TimerData;

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Logic::BezierCurve {

class BezierCurve;

/// What a looped role does at the end of a lap.
enum class EAfterLoop : std::int32_t { CONTINUE = 0, STOP = 1 };

/// Called with the role's object when it reaches the end of the path.
using RoleFinishCallback = Engine::Delegate<void(Engine::SceneObject*)>;

/// A scene object travelling along a path: the segment it is on and how far along it (0 to 1).
class Role : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Role>& type);

    Role(BezierCurve& curve, Engine::SceneObject* worker, RoleFinishCallback onFinish);

    /// One step of `deltaTime` seconds of path time.
    virtual void UpdatePath(float deltaTime);
    /// Puts the object where its segment and time say.
    virtual void RefreshTransform();
    /// After the path let go of it.
    virtual void OnRemoved();
    /// Places the role at a path time by the points' time marks.
    void SetToFixTimePositionAndRotation(float time);

    BezierCurve* Curve() const { return _curve; }
    Engine::SceneObject* worker() const { return Worker.get(); }

    Engine::Handle<Engine::SceneObject> Worker;
    std::int32_t currentWaypointIndex = 0;
    float currentTimeInWaypoint = 0;
    RoleFinishCallback OnFinishCallback;
    bool removed = false;  ///< The path has let go of it; it is not stepped again.

protected:
    /// Removes the role and calls its finish callback.
    void Finish();
    /// Segment position and rotation at (segment, t), with the look-at rule applied to `from`.
    Engine::Quaternion Facing(const Engine::Vector3& from, const Engine::Quaternion& along) const;

    BezierCurve* _curve;  // The path owns its roles; a removed role keeps the pointer but is never stepped.
};

/// A role that moves an object and turns its children: each child faces the target or takes the path's rotation.
class RoleGroup final : public Role {
public:
    static void Reflect(Engine::TypeBuilder<RoleGroup>& type);

    RoleGroup(BezierCurve& curve, Engine::SceneObject* worker, RoleFinishCallback onFinish);

    void RefreshTransform() override;
    void RemoveChild(Engine::SceneObject* child);

    std::vector<Engine::Handle<Engine::SceneObject>> groupChildren;  ///< The direct children at creation.
};

/// A member of a chain: a follower trails the member ahead (`Next`) by `targetDelayToNext` seconds of path time,
/// catching up at `followSpeedScale` times the speed when it lags further. `Pre` is the member behind.
class RoleMurrel final : public Role {
public:
    static void Reflect(Engine::TypeBuilder<RoleMurrel>& type);

    RoleMurrel(BezierCurve& curve, Engine::SceneObject* worker, RoleFinishCallback onFinish, bool isFollower,
               float targetDelayToNext, float followSpeedScale);

    void UpdatePath(float deltaTime) override;
    void RefreshTransform() override;
    /// Closes the chain over the gap it leaves, both ways.
    void OnRemoved() override;
    /// Stops being moved; a dying head hands the lead to the first living member behind it.
    void Die();

    bool isFollower = false;
    float targetDelayToNext = 0;  ///< Seconds of path time.
    Engine::Handle<RoleMurrel> Pre;
    Engine::Handle<RoleMurrel> Next;
    bool isDying = false;
    float PathTime = 0;  ///< Path seconds travelled.
    float followSpeedScale = 1;
    std::int32_t id;
    bool isFollingFlag = false;

    static inline std::int32_t Identity = 0;
};

/// A path of cubic Bezier segments between control points, each with its own duration and easing, along which its
/// roles travel. While playing it steps its roles once a frame from a repeating frame timer; a role that reaches the
/// end is removed and its finish callback gets its object. Editor mode (`EditorWorker` set) plays a copy of that
/// object when there are no roles.
class BezierCurve final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<BezierCurve>& type);

    BezierCurve();
    ~BezierCurve() override;

    float TotalTime() const { return _totalTime; }
    /// Also rescales the points' time marks to the new total when there are two points or more.
    void SetTotalTime(float seconds);
    bool IsEditorMode() const { return static_cast<bool>(EditorWorker); }
    Role* EditorRole() const { return roles.empty() ? nullptr : roles.front().get(); }

    Role* AddNormalRole(Engine::SceneObject* object, RoleFinishCallback onFinish);
    Role* AddGroupRole(Engine::SceneObject* object, RoleFinishCallback onFinish);
    Role* AddRoleForTest(Engine::SceneObject* object, RoleFinishCallback onFinish, bool isGroup);
    /// The new member follows the role added last, when that is a chain member.
    Role* AddMurrelRole(Engine::SceneObject* object, RoleFinishCallback onFinish, bool isFollower,
                        float targetDelayToNext, float followSpeedScale);
    void DieMurrelRole(Engine::SceneObject* object);
    void RemoveGroupChild(Engine::SceneObject* group, Engine::SceneObject* child);
    void RemoveRole(Engine::SceneObject* object);
    void RemoveRole(Role* role);
    void ClearRole();

    void SetAfterLoop(EAfterLoop value) { afterLoop = value; }
    void Start();
    /// Plays over `time` seconds (0.001 when not above 0).
    void PlayPath(float time);
    void StopPath();
    void PausePath();
    void ResumePath();
    bool IsPaused() const { return paused; }
    bool IsPlaying() const { return playing; }
    void UpdateTimeInSeconds();
    /// One step of every role, over a copy of the list.
    void Step(float deltaTime);

    /// Position and Euler degrees at a time, every segment counting equally.
    void Evaluate(float time, float& x, float& y, float& z, float& ex, float& ey, float& ez) const;
    /// Turns the points by `translateEuler` (degrees) and moves them by `translatePoint`.
    void TranslateCurve(const Engine::Vector3& translatePoint, const Engine::Vector3& translateEuler);
    /// Fits the path between two world points; an axis of `adjustScale` that is 0 keeps its size.
    void TransformCurve(const Engine::Vector3& startPoint, const Engine::Vector3& endPoint,
                        const Engine::Vector3& adjustScale);
    /// Gives each segment a share of the total time in proportion to its length.
    void EditorEvaluateTimeDistribute();
    float EvaluateNeighborLength(int index) const;

    int pointCount() const { return points ? points->Count() : 0; }
    Point* PointAt(int index) const { return points->items[static_cast<std::size_t>(index)].get(); }
    int NextIndex(int index) const { return index == pointCount() - 1 ? 0 : index + 1; }
    Engine::Vector3 SegmentPosition(int index, float t) const;
    Engine::Quaternion SegmentRotation(int index, float t) const;

    Engine::Ref<Engine::SceneObject> EditorWorker;
    bool lookAtTarget = false;
    Engine::Handle<Engine::Transform> target;
    bool FixYCoord = true;
    float FixYValue = 0;
    Engine::Ref<Engine::List<Engine::Ref<Point>>> points;
    bool looped = false;
    EAfterLoop afterLoop = EAfterLoop::CONTINUE;
    bool paused = false;
    bool playing = false;
    float TimeScale = 1;
    std::vector<float> segmentTimes;
    std::vector<Engine::Ref<Role>> roles;

private:
    Role* Add(Engine::Ref<Role> role);

    float _totalTime = 10;
    Engine::Ref<TimerData> _timerData;
    std::unordered_map<std::int32_t, Engine::Ref<Role>> roleDic;  // By the object's instance id.
    std::vector<Engine::Ref<Role>> loopRoles;
};

/// Kept for the scripts; it has no members.
class BezierLuaBridge final {
public:
    static void Reflect(Engine::TypeBuilder<BezierLuaBridge>& type);
};

}  // namespace Logic::BezierCurve
