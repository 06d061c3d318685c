/*
 * Describes the battle utility classes to the engine's reflection, which is how scripts reach
 * them. Each `Reflect` binds script names to members, and `RegisterBattleUtilTypes` then adds the
 * types to the registry under their full names. The quoted names are what a script uses and are
 * independent of the C++ identifiers: renaming a member here needs no script change as long as its
 * string stays. A member that is not listed in a `Reflect` body is not bound by it.
 */
#include "client/battle/util/battle_util_types.h"
#include "client/battle/util/bezier/bezier_curve.h"
#include "client/battle/util/scene_object_helper.h"
#include "engine/animation/animation.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic {

// Only static functions are bound, with the object as first argument, so a script needs no helper
// instance. `SetScale` and `SetLocalScale` are two names for the same effect. `GetPosition` hands
// its result back through three reference parameters.
void SceneObjectHelper::Reflect(Engine::TypeBuilder<SceneObjectHelper>& type) {
    type.Static("Instantiate", &SceneObjectHelper::Instantiate)
        .Static("SetParent", &SceneObjectHelper::SetParent)
        .Static("SetLayer", &SceneObjectHelper::SetLayer)
        .Static("SetActive", &SceneObjectHelper::SetActive)
        .Static("SetScale", &SceneObjectHelper::SetScale)
        .Static("SetLocalScale", &SceneObjectHelper::SetLocalScale)
        .Static("SetPosition", &SceneObjectHelper::SetPosition)
        .Static("SetLocalPosition", &SceneObjectHelper::SetLocalPosition)
        .Static("SetEulerAngles", &SceneObjectHelper::SetEulerAngles)
        .Static("SetLocalEulerAngles", &SceneObjectHelper::SetLocalEulerAngles)
        .Static("GetPosition", &SceneObjectHelper::GetPosition)
        .Static("Destroy", &SceneObjectHelper::Destroy)
        .Static("SetTransform", &SceneObjectHelper::SetTransform);
}

void AnimationHelper::Reflect(Engine::TypeBuilder<AnimationHelper>& type) {
    type.Static("Pause", &AnimationHelper::Pause).Static("Resume", &AnimationHelper::Resume);
}

// The counter itself is bound beside its functions, so scripts and native code share one sequence.
// `Next` continues from whatever the field holds: at 41 it returns 42.
void UniqueID::Reflect(Engine::TypeBuilder<UniqueID>& type) {
    type.StaticField("id", &UniqueID::id).Static("Next", &UniqueID::Next).Static("Reset", &UniqueID::Reset);
}

}  // namespace JovScripts::Logic

namespace Logic {

// The field strings repeat the capitalised member names. The type can be made empty and filled
// field by field, or from six floats at once.
void AnimFrame::Reflect(Engine::TypeBuilder<AnimFrame>& type) {
    type.Constructor<>()
        .Constructor<float, float, float, float, float, float>()
        .Field("Time", &AnimFrame::Time)
        .Field("Value", &AnimFrame::Value)
        .Field("InTangent", &AnimFrame::InTangent)
        .Field("OutTangent", &AnimFrame::OutTangent)
        .Field("InWeight", &AnimFrame::InWeight)
        .Field("OutWeight", &AnimFrame::OutWeight);
}

// Scripts get the default curve only; `Create` and `GetMaxTime` serve native callers such as
// `Point` and are not bound here.
void AnimCurveFactory::Reflect(Engine::TypeBuilder<AnimCurveFactory>& type) {
    type.Static("GetDefault", &AnimCurveFactory::GetDefault);
}

}  // namespace Logic

namespace Logic::BezierCurve {

using Engine::Vector3;

// The long constructor takes the rotation keys before the position keys, as in C++. The factory is
// the copy constructor in script form: it makes a new point that still shares its easing curves
// with the source. Its unary plus turns the lambda into a plain function pointer. Assigning
// `positionCurve` or `rotationCurve` as a field does not touch the matching maximum time, so a
// script that does this has to set that too; the two `SetCurve` methods change both at once.
void Point::Reflect(Engine::TypeBuilder<Point>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Constructor<Vector3, Vector3, Vector3, Vector3, std::vector<AnimFrame>, std::vector<AnimFrame>, bool, float>()
        .Factory(+[](const Point& other) { return Engine::MakeRef<Point>(other); })
        .Static("CreateFromLua", &Point::CreateFromLua)
        .Method("SetCurvePosition", &Point::SetCurvePosition)
        .Method("SetCurveRotation", &Point::SetCurveRotation)
        .Field("position", &Point::position)
        .Field("rotation", &Point::rotation)
        .Field("handleprev", &Point::handleprev)
        .Field("handlenext", &Point::handlenext)
        .Field("positionCurve", &Point::positionCurve)
        .Field("positionCurveMaxTime", &Point::positionCurveMaxTime)
        .Field("rotationCurve", &Point::rotationCurve)
        .Field("rotationCurveMaxTime", &Point::rotationCurveMaxTime)
        .Field("chained", &Point::chained)
        .Field("timePoint", &Point::timePoint);
}

// Unlike `Point`, a role has no constructor bound here. The waypoint index and the time within it
// are read-only, so a script can follow the progress but cannot move the role by writing them.
void Role::Reflect(Engine::TypeBuilder<Role>& type) {
    type.Base<Engine::Object>()
        .Property("Worker", &Role::worker)
        .ReadOnly("currentWaypointIndex", &Role::currentWaypointIndex)
        .ReadOnly("currentTimeInWaypoint", &Role::currentTimeInWaypoint)
        .Method("SetToFixTimePositionAndRotation", &Role::SetToFixTimePositionAndRotation);
}

// Adds nothing to what `Role` binds; the entry exists so that the group is a type of its own with
// `Role` as its base.
void RoleGroup::Reflect(Engine::TypeBuilder<RoleGroup>& type) { type.Base<Role>(); }

// The whole state added to `Role` is read-only for scripts. The strings, `isFollingFlag` included,
// are the names that scripts look up, so their spelling has to stay in step with the scripts.
void RoleMurrel::Reflect(Engine::TypeBuilder<RoleMurrel>& type) {
    type.Base<Role>()
        .ReadOnly("isFollower", &RoleMurrel::isFollower)
        .ReadOnly("isDying", &RoleMurrel::isDying)
        .ReadOnly("PathTime", &RoleMurrel::PathTime)
        .ReadOnly("id", &RoleMurrel::id)
        .ReadOnly("isFollingFlag", &RoleMurrel::isFollingFlag);
}

// `RemoveRole` is bound twice under one name, once for a scene object and once for a role; the
// casts pick the overload, because the bare member name would be ambiguous. `Defaults` gives
// `AddNormalRole` and `AddGroupRole` an empty value when the last argument is left out. It has to
// be stated here since C++ default arguments are not part of a member pointer's type. `TotalTime`
// is bound with a getter and a setter, while `EditorRole` has one accessor.
void BezierCurve::Reflect(Engine::TypeBuilder<BezierCurve>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("EditorWorker", &BezierCurve::EditorWorker)
        .Field("lookAtTarget", &BezierCurve::lookAtTarget)
        .Field("target", &BezierCurve::target)
        .Field("FixYCoord", &BezierCurve::FixYCoord)
        .Field("FixYValue", &BezierCurve::FixYValue)
        .Field("points", &BezierCurve::points)
        .Field("looped", &BezierCurve::looped)
        .Field("afterLoop", &BezierCurve::afterLoop)
        .Field("TimeScale", &BezierCurve::TimeScale)
        .Property("TotalTime", &BezierCurve::TotalTime, &BezierCurve::SetTotalTime)
        .Property("EditorRole", &BezierCurve::EditorRole)
        .Method("AddNormalRole", &BezierCurve::AddNormalRole, Engine::Defaults(Engine::Value()))
        .Method("AddGroupRole", &BezierCurve::AddGroupRole, Engine::Defaults(Engine::Value()))
        .Method("AddRoleForTest", &BezierCurve::AddRoleForTest)
        .Method("AddMurrelRole", &BezierCurve::AddMurrelRole)
        .Method("DieMurrelRole", &BezierCurve::DieMurrelRole)
        .Method("RemoveGroupChild", &BezierCurve::RemoveGroupChild)
        .Method("RemoveRole", static_cast<void (BezierCurve::*)(Engine::SceneObject*)>(&BezierCurve::RemoveRole))
        .Method("RemoveRole", static_cast<void (BezierCurve::*)(Role*)>(&BezierCurve::RemoveRole))
        .Method("ClearRole", &BezierCurve::ClearRole)
        .Method("SetAfterLoop", &BezierCurve::SetAfterLoop)
        .Method("Start", &BezierCurve::Start)
        .Method("PlayPath", &BezierCurve::PlayPath)
        .Method("StopPath", &BezierCurve::StopPath)
        .Method("PausePath", &BezierCurve::PausePath)
        .Method("ResumePath", &BezierCurve::ResumePath)
        .Method("IsPaused", &BezierCurve::IsPaused)
        .Method("IsPlaying", &BezierCurve::IsPlaying)
        .Method("UpdateTimeInSeconds", &BezierCurve::UpdateTimeInSeconds)
        .Method("Evaluate", &BezierCurve::Evaluate)
        .Method("TranslateCurve", &BezierCurve::TranslateCurve)
        .Method("TransformCurve", &BezierCurve::TransformCurve)
        .Method("EditorEvaluateTimeDistribute", &BezierCurve::EditorEvaluateTimeDistribute);
}

// Binds no members: the type is known to the registry by name alone.
void BezierLuaBridge::Reflect(Engine::TypeBuilder<BezierLuaBridge>&) {}

}  // namespace Logic::BezierCurve

void RegisterBattleUtilTypes(Engine::Registry& registry) {
    using namespace JovScripts::Logic;
    // Each registered name is "Client." followed by the C++ namespace path with dots, so
    // `JovScripts::Logic::UniqueID` becomes "Client.JovScripts.Logic.UniqueID". A new type should
    // keep to this pattern.
    registry.Add<SceneObjectHelper>("Client.JovScripts.Logic.SceneObjectHelper");
    registry.Add<AnimationHelper>("Client.JovScripts.Logic.AnimationHelper");
    registry.Add<UniqueID>("Client.JovScripts.Logic.UniqueID");
    // `Logic` means the global namespace here. The using-directive above makes the members of
    // `JovScripts::Logic` visible, not that namespace's own short name.
    registry.Add<Logic::AnimFrame>("Client.Logic.AnimFrame");
    registry.Add<Logic::AnimCurveFactory>("Client.Logic.AnimCurveFactory");
    namespace Bezier = Logic::BezierCurve;
    registry.Add<Bezier::Point>("Client.Logic.BezierCurve.Point");
    // Enumerators are listed by hand, so a new one in `EAfterLoop` also needs an `Item` here
    // before scripts can name it.
    registry.Enum<Bezier::EAfterLoop>("Client.Logic.BezierCurve.EAfterLoop")
        .Item("CONTINUE", Bezier::EAfterLoop::CONTINUE)
        .Item("STOP", Bezier::EAfterLoop::STOP);
    // The base is added before `RoleGroup` and `RoleMurrel`, which both name it in their
    // `Reflect`.
    registry.Add<Bezier::Role>("Client.Logic.BezierCurve.Role");
    registry.Add<Bezier::RoleGroup>("Client.Logic.BezierCurve.RoleGroup");
    registry.Add<Bezier::RoleMurrel>("Client.Logic.BezierCurve.RoleMurrel");
    registry.Add<Bezier::BezierCurve>("Client.Logic.BezierCurve.BezierCurve");
    registry.Add<Bezier::BezierLuaBridge>("Client.Logic.BezierCurve.BezierLuaBridge");
}
