#include "client/battle/battle_types.h"
#include "client/battle/camera/camera_types.h"
#include "client/battle/unit/battle_unit_helper.h"
#include "client/battle/unit/unit_motions.h"
#include "client/battle/util/battle_util_types.h"
#include "engine/animation/trail_renderer.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_reference.h"

namespace Vardun {

void GameController::Reflect(Engine::TypeBuilder<GameController>& type) {
    type.StaticField("Paused", &GameController::Paused);
}

void Unit::Reflect(Engine::TypeBuilder<Unit>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("TrailRenderers", &Unit::TrailRenderers)
        .Field("LayerObjects", &Unit::LayerObjects)
        .Field("entityId", &Unit::entityId);
}

void UnitEffect::Reflect(Engine::TypeBuilder<UnitEffect>& type) { type.Base<Unit>().Constructor<>(); }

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

void HitPoint::Reflect(Engine::TypeBuilder<HitPoint>& type) {
    type.Constant("RAYCASTRANGE", RAYCASTRANGE)
        .Constant("RAYCASTLENGTH", RAYCASTLENGTH)
        .Static("RaycastCircal", &HitPoint::RaycastCircal)
        .Static("RaycastRect", &HitPoint::RaycastRect);
}

void UnitFactory::Reflect(Engine::TypeBuilder<UnitFactory>& type) {
    type.Constant("SoldierCountPerPrefab", SoldierCountPerPrefab)
        .Static("CreateSoldiers", &UnitFactory::CreateSoldiers)
        .Static("CreateHero", &UnitFactory::CreateHero);
}

}  // namespace Vardun

namespace JovScripts::Logic::Battle {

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

}  // namespace JovScripts::Logic::Battle

void RegisterBattleUnitTypes(Engine::Registry& registry) {
    RegisterBattleUtilTypes(registry);
    // The rest are components and what drives them: they need the scene module's types.
    if (!Engine::TypeOf<Engine::Behaviour>()) return;
    RegisterBattleCameraTypes(registry);
    using namespace Vardun;
    auto animates = registry.Enum<EAnimate>("Client.Vardun.EAnimate");
    for (int value = 1; value <= static_cast<int>(EAnimate::HurtFlyStand); ++value)
        animates.Item(AnimateName(static_cast<EAnimate>(value)), static_cast<EAnimate>(value));
    registry.Enum<EUnitType>("Client.Vardun.EUnitType")
        .Item("Warrior", EUnitType::Warrior)
        .Item("Cavalry", EUnitType::Cavalry)
        .Item("Archer", EUnitType::Archer)
        .Item("Ballista", EUnitType::Ballista)
        .Item("Hero", EUnitType::Hero);
    registry.Enum<ECamp>("Client.Vardun.ECamp").Item("Self", ECamp::Self).Item("Enemy", ECamp::Enemy);
    registry.Add<GameController>("Client.Vardun.GameController");
    registry.Add<Unit>("Client.Vardun.Unit");
    registry.Add<UnitEffect>("Client.Vardun.UnitEffect");
    registry.Add<ParasiteHelper>("Client.Vardun.ParasiteHelper");
    registry.Add<HitPoint>("Client.Vardun.HitPoint");
    registry.Add<UnitFactory>("Client.Vardun.UnitFactory");
    registry.Add<JovScripts::Logic::Battle::BattleUnitHelper>("Client.JovScripts.Logic.Battle.BattleUnitHelper");
}
