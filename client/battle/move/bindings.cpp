/*
 * Exposes the battle move types and helpers to scripts. RegisterBattleMoveTypes is the entry point
 * and adds the types to the registry under their script names; the Reflect functions list what
 * scripts can reach on each. The small adapters above them bridge signatures that do not fit a
 * binding directly, such as references and pairs. Assignments to the three curve tables go through
 * ReplaceTable, which changes the contents of a table and keeps its identity.
 */
#include "client/battle/move/battle_move_helper.h"
#include "client/battle/move/battle_parasite_helper.h"
#include "client/battle/move/bezier_curve_path.h"
#include "client/battle/move/bezier_curve_speed_rate.h"
#include "client/battle/move/move_types.h"
#include "engine/base/error.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"

namespace JovScripts::Logic::Battle {

namespace {
// Assigning a whole curve table replaces what it holds with the entries of a map or a Lua table (none empties it);
// the table itself stays the one the paths read.
void ReplaceTable(Engine::IDictionary& table, const Engine::Value& with) {
    // The new entries are gathered apart from the live table. A value that is refused halfway then
    // leaves the live table as it was, and assigning a table to itself does not empty it before it
    // is read.
    const Engine::Ref<Engine::IDictionary> entries = table.MakeEmpty();
    if (with.kind() == Engine::ValueKind::LuaTable) {
        Engine::FillFromScript(*entries, with);
    } else if (with.kind() == Engine::ValueKind::Object) {
        // An object that is not a dictionary gives null here and is refused below.
        const auto* from = dynamic_cast<const Engine::IDictionary*>(with.AsObject());
        if (!from) throw Engine::Error("a curve table takes a map or a table");
        for (std::int32_t i = 0; i < from->Count(); ++i) {
            const auto [key, value] = from->EntryAt(i);
            entries->Set(key, value);
        }
    } else if (!with.IsNone()) {
        // Reached by values that are neither a table, an object nor none, such as a plain number.
        throw Engine::Error("a curve table takes a map or a table");
    }
    // From here on the live table changes; with none as the value `entries` is empty, so clearing
    // is all that happens.
    table.Clear();
    for (std::int32_t i = 0; i < entries->Count(); ++i) {
        const auto [key, value] = entries->EntryAt(i);
        table.Set(key, value);
    }
}

// The getters hand out the live tables and not copies, so a change made through the result is seen
// by the paths on their next step.
Engine::Ref<Engine::Object> GetPathsX() { return &BattleMoveHelper::PathsX(); }
Engine::Ref<Engine::Object> GetPathsZ() { return &BattleMoveHelper::PathsZ(); }
Engine::Ref<Engine::Object> GetMaxTime() { return &BattleMoveHelper::MaxTime(); }
// The setters share one routine because the tables differ only in what they hold: curves for x and
// z, and the end time, each looked up by path index.
void SetPathsX(const Engine::Value& with) { ReplaceTable(BattleMoveHelper::PathsX(), with); }
void SetPathsZ(const Engine::Value& with) { ReplaceTable(BattleMoveHelper::PathsZ(), with); }
void SetMaxTime(const Engine::Value& with) { ReplaceTable(BattleMoveHelper::MaxTime(), with); }
Engine::Delegate<void(std::int32_t)> GetOnMovePathEnd() { return BattleMoveHelper::OnMovePathEnd; }
// There is a single slot: a new callback replaces the earlier one and is not added to it.
void SetOnMovePathEnd(Engine::Delegate<void(std::int32_t)> callBack) {
    BattleMoveHelper::OnMovePathEnd = std::move(callBack);
}
// Turns the accessor's reference into a counted reference to the same list, which is the form a
// script can hold.
Engine::Ref<Engine::Object> SegmentTimes(const BezierCurvePathData& data) { return &data.segmentTimes(); }
// Splits the pair returned by Evaluate into two output parameters, so a script receives position
// and rotation as separate values.
void EvaluatePath(const BezierCurvePathData& data, float time, Engine::Vector3& position,
                  Engine::Quaternion& rotation) {
    std::tie(position, rotation) = data.Evaluate(time);
}
}  // namespace

// `totalTime` is read-only because the five-argument constructor derives it from the start and
// end. The same constructor computes the parabola's coefficients, which are not exposed, so a
// Parabola stretch gets its hump only when built through it; one built empty and filled in field
// by field runs at its base rate.
void SpeedRateInfo::Reflect(Engine::TypeBuilder<SpeedRateInfo>& type) {
    type.Constructor<>()
        .Constructor<std::int32_t, float, float, float, float>()
        .Field("type", &SpeedRateInfo::type)
        .Field("startTime", &SpeedRateInfo::startTime)
        .Field("endTime", &SpeedRateInfo::endTime)
        .Field("speedRateBase", &SpeedRateInfo::speedRateBase)
        .Field("speedRateAdd", &SpeedRateInfo::speedRateAdd)
        .ReadOnly("totalTime", &SpeedRateInfo::totalTime)
        .Method("GetSpeedRate", &SpeedRateInfo::GetSpeedRate);
}

// Scripts can watch a flight but not drive it through this type: its state is read-only, and
// neither the set-up nor the update is bound.
void BezierCurveSpeedRate::Reflect(Engine::TypeBuilder<BezierCurveSpeedRate>& type) {
    type.Constructor<>()
        .ReadOnly("isOver", &BezierCurveSpeedRate::isOver)
        .ReadOnly("time", &BezierCurveSpeedRate::time)
        .ReadOnly("curTime", &BezierCurveSpeedRate::curTime)
        .ReadOnly("totalTime", &BezierCurveSpeedRate::totalTime);
}

// `TotalTime` is bound as a property with a setter, since writing it also has to rescale the time
// marks of the points. `segmentTimes` has a getter only, so the list itself cannot be swapped for
// another.
void BezierCurvePathData::Reflect(Engine::TypeBuilder<BezierCurvePathData>& type) {
    type.Constructor<>()
        .Field("points", &BezierCurvePathData::points)
        .Property("segmentTimes", &SegmentTimes)
        .Property("TotalTime", &BezierCurvePathData::TotalTime, &BezierCurvePathData::SetTotalTime)
        .Method("TransformCurve", &BezierCurvePathData::TransformCurve)
        .Method("Evaluate", &EvaluatePath);
}

// The strings are the names scripts look up, so they have to keep their exact spelling, as in
// MoveToDirXZFormPoint, even if the C++ side is renamed. The entries are static and need no helper
// instance.
void BattleMoveHelper::Reflect(Engine::TypeBuilder<BattleMoveHelper>& type) {
    using H = BattleMoveHelper;
    type.StaticProperty("PathsX", &GetPathsX, &SetPathsX)
        .StaticProperty("PathsZ", &GetPathsZ, &SetPathsZ)
        .StaticProperty("MaxTime", &GetMaxTime, &SetMaxTime)
        .StaticProperty("OnMovePathEnd", &GetOnMovePathEnd, &SetOnMovePathEnd)
        .Static("SetBattleEntityIsUseFixedUpdate", &H::SetBattleEntityIsUseFixedUpdate)
        .Static("MoveTo", &H::MoveTo)
        .Static("MoveToPos", &H::MoveToPos)
        .Static("MoveToDirXZ", &H::MoveToDirXZ)
        .Static("MoveToDirXZFormPoint", &H::MoveToDirXZFormPoint)
        .Static("MoveToHeight", &H::MoveToHeight)
        .Static("MoveToPosV3", &H::MoveToPosV3)
        .Static("SetSteeringMoveMinLimit", &H::SetSteeringMoveMinLimit)
        .Static("SetSteeringMoveOverCallBack", &H::SetSteeringMoveOverCallBack)
        .Static("SetIsLineMove", &H::SetIsLineMove)
        .Static("SteeringMoveToPos", &H::SteeringMoveToPos)
        .Static("SteeringMoveToTarget", &H::SteeringMoveToTarget)
        .Static("AddObstacles", &H::AddObstacles)
        .Static("ClearObstacles", &H::ClearObstacles)
        .Static("MoveForward", &H::MoveForward)
        .Static("MoveBySpeed", &H::MoveBySpeed)
        .Static("MoveByAcceleration", &H::MoveByAcceleration)
        .Static("MoveByBezierPoints", &H::MoveByBezierPoints)
        .Static("SetMovePathCurveToTarget", &H::SetMovePathCurveToTarget)
        .Static("InitMovePath", &H::InitMovePath)
        .Static("SetMovePath", &H::SetMovePath)
        .Static("SetParabolaPath", &H::SetParabolaPath)
        .Static("SetSimpleBezierPath", &H::SetSimpleBezierPath)
        .Static("HasBezierCurvePathTemplate", &H::HasBezierCurvePathTemplate)
        .Static("SetBezierCurvePathTemplate", &H::SetBezierCurvePathTemplate)
        .Static("ClearBezierCurvePathTemplate", &H::ClearBezierCurvePathTemplate)
        .Static("SetBezierCurvePath", &H::SetBezierCurvePath)
        .Static("StopMove", &H::StopMove)
        .Static("SetMoveSpeedScale", &H::SetMoveSpeedScale);
}

// Like the move helper, this one is bound as static functions only; it offers scripts no
// constructor and no state.
void BattleParasiteHelper::Reflect(Engine::TypeBuilder<BattleParasiteHelper>& type) {
    using H = BattleParasiteHelper;
    type.Static("AddAimTargetMotion", &H::AddAimTargetMotion)
        .Static("AddChasingBehaviour", &H::AddChasingBehaviour)
        .Static("AddChasingMeBehaviour", &H::AddChasingMeBehaviour)
        .Static("AddChasingMeBehaviour_BezierCurve", &H::AddChasingMeBehaviour_BezierCurve)
        .Static("AddTurningBehaviour", &H::AddTurningBehaviour)
        .Static("AddParabolaBehaviour", &H::AddParabolaBehaviour)
        .Static("AddBulletBehaviour", &H::AddBulletBehaviour)
        .Static("AddLinkBehaviour", &H::AddLinkBehaviour)
        .Static("StopParasiteBehaviour", &H::StopParasiteBehaviour)
        .Static("SetParasiteBehaviourTimeScale", &H::SetParasiteBehaviourTimeScale);
}

}  // namespace JovScripts::Logic::Battle

// A new type needs both a Reflect function and a line here. The registered names put "Client." in
// front of the C++ namespace, so they do not follow a change of namespace by themselves.
void RegisterBattleMoveTypes(Engine::Registry& registry) {
    using namespace JovScripts::Logic::Battle;
    // SpeedRateInfo stores its kind as a plain integer; the enum gives scripts names for the
    // values 0, 1 and 2.
    registry.Enum<SpeedRateType>("Client.JovScripts.Logic.Battle.SpeedRateType")
        .Item("Normal", SpeedRateType::Normal)
        .Item("Add", SpeedRateType::Add)
        .Item("Parabola", SpeedRateType::Parabola);
    registry.Add<SpeedRateInfo>("Client.JovScripts.Logic.Battle.SpeedRateInfo");
    registry.Add<BezierCurveSpeedRate>("Client.JovScripts.Logic.Battle.BezierCurveSpeedRate");
    registry.Add<BezierCurvePathData>("Client.JovScripts.Logic.Battle.BezierCurvePathData");
    registry.Add<BattleMoveHelper>("Client.JovScripts.Logic.Battle.BattleMoveHelper");
    registry.Add<BattleParasiteHelper>("Client.JovScripts.Logic.Battle.BattleParasiteHelper");
}
