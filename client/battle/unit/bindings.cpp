/*
 * Describes the battle unit types to the script registry and adds them under the names scripts
 * use. A Reflect method lists one type's base, constructor, constants, fields and methods on a
 * TypeBuilder, and RegisterBattleUnitTypes at the end names the types and spells out the enums. A
 * new member therefore needs an entry in its type's Reflect, and a new type also needs a registry
 * line. The quoted names are separate from the C++ ones, so renaming a C++ member does not change
 * the name registered here.
 */
#include "client/battle/battle_types.h"
#include "client/battle/camera/camera_types.h"
#include "client/battle/unit/afk_drone.h"
#include "client/battle/unit/battle_unit_helper.h"
#include "client/battle/unit/unit_motions.h"
#include "client/battle/util/battle_util_types.h"
#include "engine/animation/trail_renderer.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_reference.h"

namespace Vardun {

// Gives the address of the static flag, so a script writes the same variable that Unit::OnUpdate
// reads before it claims the shared parasite clock.
void GameController::Reflect(Engine::TypeBuilder<GameController>& type) {
    type.StaticField("Paused", &GameController::Paused);
}

// Offers just the data set on the asset. Show, Hide, MoveTo and the Paused and Freezed flags are
// not listed, so scripts drive a unit through BattleUnitHelper, which takes scene objects.
void Unit::Reflect(Engine::TypeBuilder<Unit>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("TrailRenderers", &Unit::TrailRenderers)
        .Field("LayerObjects", &Unit::LayerObjects)
        .Field("entityId", &Unit::entityId);
}

// Has no entries of its own because the type merely overrides Show and Hide; naming Unit as base
// ties it to the fields listed there.
void UnitEffect::Reflect(Engine::TypeBuilder<UnitEffect>& type) { type.Base<Unit>().Constructor<>(); }

// Static functions with no constructor entry: scripts call these on the type. Seven of the Add
// functions have Behaviour in their names, but AddChasingMultiPositions does not, so its name
// cannot be built by pattern.
void ParasiteHelper::Reflect(Engine::TypeBuilder<ParasiteHelper>& type) {
    type.Static("AddAimTargetBehaviour", &ParasiteHelper::AddAimTargetBehaviour)
        .Static("AddAimPositionBehaviour", &ParasiteHelper::AddAimPositionBehaviour)
        .Static("AddAroundMotionBehaviour", &ParasiteHelper::AddAroundMotionBehaviour)
        .Static("AddChasingMultiPositions", &ParasiteHelper::AddChasingMultiPositions)
        .Static("AddTurningBehaviour", &ParasiteHelper::AddTurningBehaviour)
        .Static("AddParabolaBehaviour", &ParasiteHelper::AddParabolaBehaviour)
        .Static("AddBodyGuardBehaviour", &ParasiteHelper::AddBodyGuardBehaviour)
        .Static("AddSynergySurroundBehaviour", &ParasiteHelper::AddSynergySurroundBehaviour)
        .Static("StopParasiteBehaviour", &ParasiteHelper::StopParasiteBehaviour);
}

// Offers the two cast distances but not capacity, so the limit of 128 hits is not readable from
// scripts. With a start height of 3 and a length of 6, a cast runs from y = 3 down to y = -3.
void HitPoint::Reflect(Engine::TypeBuilder<HitPoint>& type) {
    type.Constant("RAYCASTRANGE", RAYCASTRANGE)
        .Constant("RAYCASTLENGTH", RAYCASTLENGTH)
        .Static("RaycastCircal", &HitPoint::RaycastCircal)
        .Static("RaycastRect", &HitPoint::RaycastRect);
}

// Soldier2AssetPath is left out, so the mapping from unit type to path stays on the C++ side.
void UnitFactory::Reflect(Engine::TypeBuilder<UnitFactory>& type) {
    type.Constant("SoldierCountPerPrefab", SoldierCountPerPrefab)
        .Static("CreateSoldiers", &UnitFactory::CreateSoldiers)
        .Static("CreateHero", &UnitFactory::CreateHero);
}

}  // namespace Vardun

namespace JovScripts::Logic::Battle {

// GetUnit and the go2Unit cache are left out: scripts hold scene objects and the helper looks the
// unit up itself. Clear is listed, so scripts can empty that cache. MoveTo and MoveToPos have
// separate names because one takes a target object and the other takes x and z.
void BattleUnitHelper::Reflect(Engine::TypeBuilder<BattleUnitHelper>& type) {
    using H = BattleUnitHelper;
    type.Static("PlayAnimate", &H::PlayAnimate)
        .Static("FoceIdle", &H::FoceIdle)
        .Static("MoveTo", &H::MoveTo)
        .Static("MoveToPos", &H::MoveToPos)
        .Static("MoveForward", &H::MoveForward)
        .Static("StopMove", &H::StopMove)
        .Static("Clear", &H::Clear)
        .Static("SetSceneObjectDir", &H::SetSceneObjectDir)
        .Static("DoEntityTimeOperate", &H::DoEntityTimeOperate)
        .Static("ChangeEntityTimeScale", &H::ChangeEntityTimeScale)
        .Static("InstantiateBattleUnit", &H::InstantiateBattleUnit)
        .Static("DestroyInstance", &H::DestroyInstance)
        .Static("SetEntityScale", &H::SetEntityScale)
        .Static("ShowBattleObject", &H::ShowBattleObject)
        .Static("HideBattleObject", &H::HideBattleObject)
        .Static("SetEntitySkillDisplay", &H::SetEntitySkillDisplay)
        .Static("InfectBattleObject", &H::InfectBattleObject);
}

// BoxCount, EffectActive and CollectStatus are properties, so reading and writing them runs the
// getter and setter, while the Field entries reach the members directly. The cast on
// OnPointerClick selects the overload without parameters.
void DroneBehaviour::Reflect(Engine::TypeBuilder<DroneBehaviour>& type) {
    using D = DroneBehaviour;
    type.Base<Engine::UIBehaviour>()
        .Constructor<>()
        .Constant("FLY_DISTANCE", FLY_DISTANCE)
        .Field("pickingEffects", &D::pickingEffects)
        .Field("treasureBoxes", &D::treasureBoxes)
        .Field("Bubble", &D::Bubble)
        .Field("CollectBox", &D::CollectBox)
        .Field("Fighting", &D::Fighting)
        .Field("boxBasePosition", &D::boxBasePosition)
        .Field("offSetX", &D::offSetX)
        .Field("offSetY", &D::offSetY)
        .Field("onCollectBox", &D::onCollectBox)
        .Property("BoxCount", &D::BoxCount, &D::SetBoxCount)
        .Property("EffectActive", &D::EffectActive, &D::SetEffectActive)
        .Property("CollectStatus", &D::CollectStatus, &D::SetCollectStatus)
        .Method("OnPointerClick", static_cast<void (D::*)()>(&D::OnPointerClick));
}

// Static functions alone, as in BattleUnitHelper: there is no base and no constructor entry, and
// no instance is needed to call them.
void AFKBattleHelper::Reflect(Engine::TypeBuilder<AFKBattleHelper>& type) {
    using A = AFKBattleHelper;
    type.Static("InstantiateCamera", &A::InstantiateCamera)
        .Static("DestroyGadget", &A::DestroyGadget)
        .Static("CheckInCamera", &A::CheckInCamera)
        .Static("InstantiateShadowCaster", &A::InstantiateShadowCaster)
        .Static("SetDronePickingEffect", &A::SetDronePickingEffect)
        .Static("SetDroneCollectCallback", &A::SetDroneCollectCallback)
        .Static("DoAbsorbAnimate", &A::DoAbsorbAnimate)
        .Static("SetDroneTreasureBox", &A::SetDroneTreasureBox)
        .Static("SetDroneCollectStatus", &A::SetDroneCollectStatus);
}

// A constructor but no base: this is plain data, not a component that sits on a scene object.
void TagController::Reflect(Engine::TypeBuilder<TagController>& type) {
    type.Constructor<>()
        .Field("Name", &TagController::Name)
        .Field("SelectedIndex", &TagController::SelectedIndex)
        .Field("Tags", &TagController::Tags);
}

// Shares the relatedController name with the position and scale controllers, but the list of
// records is named differently in each of the three.
void ActiveController::Reflect(Engine::TypeBuilder<ActiveController>& type) {
    type.Constructor<>()
        .Field("relatedController", &ActiveController::relatedController)
        .Field("activeRecords", &ActiveController::activeRecords);
}

// The list is posRecords, shortened, although ObjectController calls its member of this kind
// positionController.
void PositionController::Reflect(Engine::TypeBuilder<PositionController>& type) {
    type.Constructor<>()
        .Field("relatedController", &PositionController::relatedController)
        .Field("posRecords", &PositionController::posRecords);
}

void ScaleController::Reflect(Engine::TypeBuilder<ScaleController>& type) {
    type.Constructor<>()
        .Field("relatedController", &ScaleController::relatedController)
        .Field("scaleRecords", &ScaleController::scaleRecords);
}

// Ties one target object to its active, position and scale controllers, so the three kinds of
// change can be kept per object.
void ObjectController::Reflect(Engine::TypeBuilder<ObjectController>& type) {
    type.Constructor<>()
        .Field("targetObject", &ObjectController::targetObject)
        .Field("activeController", &ObjectController::activeController)
        .Field("positionController", &ObjectController::positionController)
        .Field("scaleController", &ObjectController::scaleController);
}

// The one type of this group with Behaviour as base, hence the one that can be put on a scene
// object; Trigger and SetToDefault are the calls it offers.
void AppearanceController::Reflect(Engine::TypeBuilder<AppearanceController>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("Controllers", &AppearanceController::Controllers)
        .Field("TargetObjects", &AppearanceController::TargetObjects)
        .Method("Trigger", &AppearanceController::Trigger)
        .Method("SetToDefault", &AppearanceController::SetToDefault);
}

}  // namespace JovScripts::Logic::Battle

// Must run after the scene module has registered Behaviour. If it runs earlier, it returns at the
// test below and the enums, units and controllers of this function are not added; no error is
// reported here.
void RegisterBattleUnitTypes(Engine::Registry& registry) {
    // Called ahead of the test, so it runs whether or not the scene types are present.
    RegisterBattleUtilTypes(registry);
    // The rest are components and what drives them: they need the scene module's types.
    if (!Engine::TypeOf<Engine::Behaviour>()) return;
    RegisterBattleCameraTypes(registry);
    using namespace Vardun;
    auto animates = registry.Enum<EAnimate>("Client.Vardun.EAnimate");
    // Starts at 1, so 0 gets no item, and ends with HurtFlyStand included. This relies on the
    // values running without gaps and on HurtFlyStand being the highest: an animation numbered
    // after it would stay unknown to scripts until the bound is moved.
    for (int value = 1; value <= static_cast<int>(EAnimate::HurtFlyStand); ++value)
        animates.Item(AnimateName(static_cast<EAnimate>(value)), static_cast<EAnimate>(value));
    // Written out by hand, unlike the animations, so a new unit type needs its own Item here.
    registry.Enum<EUnitType>("Client.Vardun.EUnitType")
        .Item("Warrior", EUnitType::Warrior)
        .Item("Cavalry", EUnitType::Cavalry)
        .Item("Archer", EUnitType::Archer)
        .Item("Ballista", EUnitType::Ballista)
        .Item("Hero", EUnitType::Hero);
    registry.Enum<ECamp>("Client.Vardun.ECamp").Item("Self", ECamp::Self).Item("Enemy", ECamp::Enemy);
    // Registered names are "Client." plus the C++ namespace with dots: Vardun::Unit becomes
    // "Client.Vardun.Unit". They are plain strings, so moving a class to another namespace does
    // not update them.
    registry.Add<GameController>("Client.Vardun.GameController");
    registry.Add<Unit>("Client.Vardun.Unit");
    // Follows Unit, which its Reflect names as base.
    registry.Add<UnitEffect>("Client.Vardun.UnitEffect");
    registry.Add<ParasiteHelper>("Client.Vardun.ParasiteHelper");
    registry.Add<HitPoint>("Client.Vardun.HitPoint");
    registry.Add<UnitFactory>("Client.Vardun.UnitFactory");
    namespace Battle = JovScripts::Logic::Battle;
    registry.Add<Battle::BattleUnitHelper>("Client.JovScripts.Logic.Battle.BattleUnitHelper");
    registry.Enum<Battle::EDroneCollectStatus>("Client.JovScripts.Logic.Battle.EDroneCollectStatus")
        .Item("Fight", Battle::EDroneCollectStatus::Fight)
        .Item("Collect", Battle::EDroneCollectStatus::Collect);
    registry.Add<Battle::DroneBehaviour>("Client.JovScripts.Logic.Battle.DroneBehaviour");
    registry.Add<Battle::AFKBattleHelper>("Client.JovScripts.Logic.Battle.AFKBattleHelper");
    registry.Add<Battle::TagController>("Client.JovScripts.Logic.Battle.TagController");
    registry.Add<Battle::ActiveController>("Client.JovScripts.Logic.Battle.ActiveController");
    registry.Add<Battle::PositionController>("Client.JovScripts.Logic.Battle.PositionController");
    registry.Add<Battle::ScaleController>("Client.JovScripts.Logic.Battle.ScaleController");
    registry.Add<Battle::ObjectController>("Client.JovScripts.Logic.Battle.ObjectController");
    registry.Add<Battle::AppearanceController>("Client.JovScripts.Logic.Battle.AppearanceController");
}
