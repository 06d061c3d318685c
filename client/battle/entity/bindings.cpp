/*
 * Publishes the battle entity classes to the engine's reflection registry, so that scripts can
 * reach them by name. Each Reflect body fills a type builder with pairs of an outward name and a
 * C++ member. RegisterBattleEntityTypes then adds these classes to the registry under one dotted
 * prefix. The strings don't follow a C++ rename, so changing one breaks the scripts that use it,
 * and a member left out of a list isn't bound here. Engine::Defaults supplies values for arguments
 * a caller may leave out.
 */
#include "client/battle/battle_types.h"
#include "client/battle/entity/battle_action_helper.h"
#include "client/battle/entity/battle_asset_helper.h"
#include "client/battle/entity/battle_calc_helper.h"
#include "client/battle/entity/battle_camera_helper.h"
#include "client/battle/entity/battle_entity.h"
#include "client/battle/entity/battle_position_helper.h"
#include "client/battle/move/move_types.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "engine/animation/animation.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/graphics/line_renderer.h"
#include "engine/reflect/registry.h"
#include "engine/timeline/playable_director.h"

namespace JovScripts::Logic::Battle {

using E = BattleEntity;

namespace {
// Attach is reached through the attachment object, which a plain member pointer of BattleEntity
// can't do, so this free function serves as the getter.
bool IsAttached(const BattleEntity& entity) { return entity.attachment().Attach(); }
}  // namespace

// Fields are bound straight to the data members, while properties go through getter and setter
// methods. Use a property when a write has to run code, as with Pause and TimeScale.
void BattleEntity::Reflect(Engine::TypeBuilder<BattleEntity>& type) {
    // bShowing and Attach are given a getter alone, so there is no setter to write them through;
    // visibility is changed with Show and Hide. IsUseFixedUpdate is a static field, one value
    // shared by all entities.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("is2DWorld", &E::is2DWorld)
        .Field("LayerObjects", &E::LayerObjects)
        .Field("entityAnimation", &E::entityAnimation)
        .Field("entityAnimator", &E::entityAnimator)
        .Field("gpuSkin", &E::gpuSkin)
        .Field("particle", &E::particle)
        .Field("allParticles", &E::allParticles)
        .Field("playableDirector", &E::playableDirector)
        .Field("TrailRenderers", &E::TrailRenderers)
        .Field("GlitterRenderer", &E::GlitterRenderer)
        .Field("fresnelRenders", &E::fresnelRenders)
        .Field("LineRender", &E::LineRender)
        .Field("LineLinker", &E::LineLinker)
        .Field("CenterY", &E::CenterY)
        .Field("AssetName", &E::AssetName)
        .Property("EntityId", &E::EntityId, &E::SetEntityId)
        .Property("EntityName", &E::EntityName, &E::SetEntityName)
        .Property("bShowing", &E::bShowing)
        .Property("Pause", &E::Pause, &E::SetPause)
        .Property("TimeScale", &E::TimeScale, &E::SetTimeScale)
        .Property("Attach", &IsAttached)
        .StaticField("IsUseFixedUpdate", &E::IsUseFixedUpdate)
        .Method("Show", &E::Show)
        .Method("Hide", &E::Hide);
}

// A plain data holder: it can be built without arguments and its four layer fields are bound
// directly. The spelling StandyAttackLayer is part of the outward name and must stay in step with
// the scripts.
void BlendMotionAnimatorLayer::Reflect(Engine::TypeBuilder<BlendMotionAnimatorLayer>& type) {
    type.Constructor<>()
        .Field("MoveLayer", &BlendMotionAnimatorLayer::MoveLayer)
        .Field("StandyAttackLayer", &BlendMotionAnimatorLayer::StandyAttackLayer)
        .Field("RunningAttackLayer", &BlendMotionAnimatorLayer::RunningAttackLayer)
        .Field("BeHitLayer", &BlendMotionAnimatorLayer::BeHitLayer);
}

// Static calls for playing actions and for reading or writing animator parameters. The names are
// bound by taking a function's address, so adding a C++ overload to one of them makes that address
// ambiguous and stops the build.
void BattleActionHelper::Reflect(Engine::TypeBuilder<BattleActionHelper>& type) {
    using H = BattleActionHelper;
    // PlayAnimationAction is the one entry here with a default: a left-out last argument becomes
    // 0.
    type.Static("SetModelActionPause", &H::SetModelActionPause)
        .Static("PlayAction", &H::PlayAction)
        .Static("PlayAnimatorAction", &H::PlayAnimatorAction)
        .Static("PlayAnimationAction", &H::PlayAnimationAction, Engine::Defaults(0.0f))
        .Static("PlayGpuSkinAction", &H::PlayGpuSkinAction)
        .Static("GetAnimator", &H::GetAnimator)
        .Static("GetAnimation", &H::GetAnimation)
        .Static("GetAnimatorIsInitialized", &H::GetAnimatorIsInitialized)
        .Static("Animator_SetTrigger", &H::Animator_SetTrigger)
        .Static("Animator_SetBool", &H::Animator_SetBool)
        .Static("Animator_SetInt", &H::Animator_SetInt)
        .Static("Animator_SetFloat", &H::Animator_SetFloat)
        .Static("Animator_GetBool", &H::Animator_GetBool)
        .Static("Animator_GetInt", &H::Animator_GetInt)
        .Static("Animator_GetFloat", &H::Animator_GetFloat)
        .Static("Animator_Rebind", &H::Animator_Rebind)
        .Static("Animator_CrossFade", &H::Animator_CrossFade)
        .Static("Animator_Play", &H::Animator_Play)
        .Static("Animator_GetCurrentAnimatorStateAnimClipLength", &H::Animator_GetCurrentAnimatorStateAnimClipLength)
        .Static("Animator_SetLayerWeight", &H::Animator_SetLayerWeight);
}

// DoEntityTimeOperate is bound here and also on BattleAssetHelper, each time to the class's own
// function, so a change to one signature doesn't carry over to the other.
void BattleTimeHelper::Reflect(Engine::TypeBuilder<BattleTimeHelper>& type) {
    type.Static("DoEntityTimeOperate", &BattleTimeHelper::DoEntityTimeOperate)
        .Static("SetEntityTimeScale", &BattleTimeHelper::SetEntityTimeScale);
}

void BattleBlendMotionHelper::Reflect(Engine::TypeBuilder<BattleBlendMotionHelper>& type) {
    using H = BattleBlendMotionHelper;
    // InitSetLayerWeightCallBack may be called without its last argument; a default-constructed
    // Engine::Value is then passed in its place.
    type.Static("SetStaticParams", &H::SetStaticParams)
        .Static("ClearStaticParams", &H::ClearStaticParams)
        .Static("SetIsEnableMoveSpeedRate", &H::SetIsEnableMoveSpeedRate)
        .Static("InitSetLayerWeightCallBack", &H::InitSetLayerWeightCallBack, Engine::Defaults(Engine::Value()))
        .Static("SetForward", &H::SetForward)
        .Static("SetVelocity", &H::SetVelocity)
        .Static("SetLayerWeight", &H::SetLayerWeight)
        .Static("SetFollowRotation", &H::SetFollowRotation);
}

// Covers an instance's life from InstantiateBattleUnit to the pool or destruction, along with its
// scale, layer and display effects.
void BattleAssetHelper::Reflect(Engine::TypeBuilder<BattleAssetHelper>& type) {
    using H = BattleAssetHelper;
    // PoolStaticPosition is bound as a static field, so a write to it affects everyone who reads
    // it. The other entries are static functions that need no helper object.
    type.StaticField("PoolStaticPosition", &H::PoolStaticPosition)
        .Static("InstantiateBattleUnit", &H::InstantiateBattleUnit)
        .Static("HideInstance", &H::HideInstance)
        .Static("InstanceIntoPool", &H::InstanceIntoPool)
        .Static("DestroyInstance", &H::DestroyInstance)
        .Static("SetEntityWorldType", &H::SetEntityWorldType)
        .Static("SetInstanceScale", &H::SetInstanceScale)
        .Static("SetEntitySkillDisplay", &H::SetEntitySkillDisplay)
        .Static("SetEntityLayer", &H::SetEntityLayer)
        .Static("DoEntityTimeOperate", &H::DoEntityTimeOperate)
        .Static("DoEntityGlitter", &H::DoEntityGlitter)
        .Static("DisplayFresnel", &H::DisplayFresnel)
        .Static("HideFresnel", &H::HideFresnel)
        .Static("SetSteeringBarrierMaxCount", &H::SetSteeringBarrierMaxCount)
        .Static("EnableSteeringBehaviour", &H::EnableSteeringBehaviour)
        .Static("GetEntityId", &H::GetEntityId)
        .Static("SetEntityName", &H::SetEntityName);
}

// The float references of the getters come back to the script as extra results. GetInstanceBone
// thus gives the bone and six numbers, and GetInstancePositionAndForward gives nine numbers.
// Reordering those parameters in C++ reorders the results.
void BattlePositionHelper::Reflect(Engine::TypeBuilder<BattlePositionHelper>& type) {
    using H = BattlePositionHelper;
    // The default true fills worldSpace, the last parameter of both SetInstancePosition and
    // SetInstanceInfect. A script that leaves it out places in world space, and a new parameter
    // added behind worldSpace would take over that default.
    type.Static("SetInstancePosition", &H::SetInstancePosition, Engine::Defaults(true))
        .Static("SetInstanceDirection", &H::SetInstanceDirection)
        .Static("SetInstanceInfect", &H::SetInstanceInfect, Engine::Defaults(true))
        .Static("RemoveInstanceInfect", &H::RemoveInstanceInfect)
        .Static("GetInstanceBone", &H::GetInstanceBone)
        .Static("GetInstancePositionAndForward", &H::GetInstancePositionAndForward)
        .Static("GetInstancePositionAndDir", &H::GetInstancePositionAndDir)
        .Static("GetInstanceCenter", &H::GetInstanceCenter)
        .Static("SetInstanceToWorld", &H::SetInstanceToWorld)
        .Static("SetLineRendererTargetEntity", &H::SetLineRendererTargetEntity)
        .Static("SetLineRendererTargetPosition", &H::SetLineRendererTargetPosition)
        .Static("ClearLineRendererTarget", &H::ClearLineRendererTarget);
}

// No defaults are given, so a script has to pass the whole argument list, callback included.
void BattleBezierCurveHelper::Reflect(Engine::TypeBuilder<BattleBezierCurveHelper>& type) {
    type.Static("SetBezierCurveSpeedRate", &BattleBezierCurveHelper::SetBezierCurveSpeedRate);
}

void BattleCalcHelper::Reflect(Engine::TypeBuilder<BattleCalcHelper>& type) {
    using H = BattleCalcHelper;
    // transForCalc is a static property with a getter alone. LookRotationDotV and EulerDotV take
    // false for a left-out last argument; the other calls need their full list.
    type.StaticProperty("transForCalc", &H::transForCalc)
        .Static("LookRotationDotV", &H::LookRotationDotV, Engine::Defaults(false))
        .Static("EulerDotV", &H::EulerDotV, Engine::Defaults(false))
        .Static("AngleAxisDotV", &H::AngleAxisDotV)
        .Static("RotV", &H::RotV)
        .Static("RotDirAndEuler", &H::RotDirAndEuler)
        .Static("RotPoint", &H::RotPoint)
        .Static("RandomConeAngle", &H::RandomConeAngle)
        .Static("DirToEuler", &H::DirToEuler)
        .Static("EulerToDir", &H::EulerToDir)
        .Static("UISceneObjectToWorldPoint", &H::UISceneObjectToWorldPoint);
}

// Shakes are added through one call per axis, while a single call serves for removal.
void BattleCameraHelper::Reflect(Engine::TypeBuilder<BattleCameraHelper>& type) {
    using H = BattleCameraHelper;
    type.Static("AddCameraShakeX", &H::AddCameraShakeX)
        .Static("AddCameraShakeY", &H::AddCameraShakeY)
        .Static("AddCameraShakeZ", &H::AddCameraShakeZ)
        .Static("RemoveCameraShakeBehaviour", &H::RemoveCameraShakeBehaviour);
}

void BattleAppearanceHelper::Reflect(Engine::TypeBuilder<BattleAppearanceHelper>& type) {
    // Trigger and SetToDefault are separate entries, so returning to the default look is a call of
    // its own.
    type.Static("Trigger", &BattleAppearanceHelper::Trigger)
        .Static("SetToDefault", &BattleAppearanceHelper::SetToDefault);
}

}  // namespace JovScripts::Logic::Battle

// Adds the classes reflected above, plus the move types, to the given registry. A new helper needs
// both a Reflect body and an Add line here before scripts can find it.
void RegisterBattleEntityTypes(Engine::Registry& registry) {
    using namespace JovScripts::Logic::Battle;
    // Part of the outward name of each class added below, so editing it renames them all at once.
    constexpr std::string_view prefix = "Client.JovScripts.Logic.Battle.";
    // Joins prefix and class name: BattleEntity becomes
    // Client.JovScripts.Logic.Battle.BattleEntity. Both views are turned into strings first
    // because two string views can't be joined with a plus sign. The result is a temporary that
    // lasts until the end of its Add statement.
    auto name = [&](std::string_view last) { return std::string(prefix) + std::string(last); };
    registry.Add<BattleEntity>(name("BattleEntity"));
    // The dot puts this name beneath BattleEntity, although the C++ class stands directly in the
    // namespace.
    registry.Add<BlendMotionAnimatorLayer>(name("BattleEntity.BlendMotionAnimatorLayer"));
    registry.Add<BattleActionHelper>(name("BattleActionHelper"));
    registry.Add<BattleTimeHelper>(name("BattleTimeHelper"));
    registry.Add<BattleBlendMotionHelper>(name("BattleBlendMotionHelper"));
    registry.Add<BattleAssetHelper>(name("BattleAssetHelper"));
    registry.Add<BattlePositionHelper>(name("BattlePositionHelper"));
    registry.Add<BattleCalcHelper>(name("BattleCalcHelper"));
    registry.Add<BattleCameraHelper>(name("BattleCameraHelper"));
    registry.Add<BattleAppearanceHelper>(name("BattleAppearanceHelper"));
    // The move types go in ahead of the curve helper, whose method takes a list of SpeedRateInfo
    // from the move code. Keep this order when adding entries.
    RegisterBattleMoveTypes(registry);
    registry.Add<BattleBezierCurveHelper>(name("BattleBezierCurveHelper"));
}
