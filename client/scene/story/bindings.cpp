/*
 * Describes the story scene components to the reflection registry. Each Reflect function lists one
 * class's members on a type builder, and RegisterStoryTypes adds those classes under dotted names,
 * together with the enums and the struct they use. The components all name Engine::Behaviour as
 * base and offer a constructor without arguments. The member strings are written by hand, so
 * renaming a C++ member leaves its registered name as it was until the string is edited too. A new
 * component needs both a Reflect function and an Add line.
 */
#include "client/scene/story/canvas_shape_drawer.h"
#include "client/scene/story/cs_starter.h"
#include "client/scene/story/env_config_behaviour.h"
#include "client/scene/story/hud_manager.h"
#include "client/scene/story/path_seeker.h"
#include "client/scene/story/pooled_dynamic_visibility.h"
#include "client/scene/story/story_relays.h"
#include "client/scene/story/story_scene_components.h"
#include "client/scene/story/story_types.h"
#include "client/scene/story/vehicle_controller.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

// Splits the vehicle in two: settings and the input direction go in as fields, while the body
// handle and the stuck and unstick state are marked Private. controlMode and axleInfos use nested
// types, which RegisterStoryTypes adds before this class.
void VehicleController::Reflect(Engine::TypeBuilder<VehicleController>& type) {
    using V = VehicleController;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("controlMode", &V::controlMode)
        .Field("axleInfos", &V::axleInfos)
        .Field("maxSteerAngle", &V::maxSteerAngle)
        .Field("maxMotorTorque", &V::maxMotorTorque)
        .Field("antiRollStiffness", &V::antiRollStiffness)
        .Field("enableAutoDeceleration", &V::enableAutoDeceleration)
        .Field("decelerationTorque", &V::decelerationTorque)
        .Field("cameraTransform", &V::cameraTransform)
        .Field("stuckVelocityThreshold", &V::stuckVelocityThreshold)
        .Field("stuckTimeThreshold", &V::stuckTimeThreshold)
        .Field("unstickRotationSpeed", &V::unstickRotationSpeed)
        .Field("unstickDuration", &V::unstickDuration)
        .Field("inputDirection", &V::inputDirection)
        .Private("rb", &V::rb)
        .Private("stuckTimer", &V::stuckTimer)
        .Private("isUnsticking", &V::isUnsticking)
        .Private("unstickTimer", &V::unstickTimer);
}

// The methods have distinct names, so a bare member pointer is enough for each. Giving one of them
// an overload would make its pointer ambiguous, and it would then need a cast like those in
// PathSeeker.
void HudManager::Reflect(Engine::TypeBuilder<HudManager>& type) {
    using H = HudManager;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("uiCanvas", &H::uiCanvas)
        .Field("hudPrefab", &H::hudPrefab)
        .Field("initialPoolSize", &H::initialPoolSize)
        .Field("cameraTag", &H::cameraTag)
        .Method("Init", &H::Init)
        .Method("AddHud", &H::AddHud)
        .Method("AddHudAtPosition", &H::AddHudAtPosition)
        .Method("RegisterHud", &H::RegisterHud)
        .Method("RegisterHudAtPosition", &H::RegisterHudAtPosition)
        .Method("RemoveHud", &H::RemoveHud);
}

// SetupStartEnd is overloaded, so each entry casts the member pointer to one exact signature;
// without the cast the compiler could not tell which function is meant. Both entries share one
// name and differ in the second parameter, a Transform pointer or a position. A changed parameter
// list has to be changed in its cast as well.
void PathSeeker::Reflect(Engine::TypeBuilder<PathSeeker>& type) {
    using P = PathSeeker;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("startPoint", &P::startPoint)
        .Field("endPoint", &P::endPoint)
        .Field("endPosition", &P::endPosition)
        .Field("useVectorEndpoint", &P::useVectorEndpoint)
        .Field("threshold", &P::threshold)
        .Field("updateInterval", &P::updateInterval)
        .Field("disableOnDistance", &P::disableOnDistance)
        .Field("disableOnTime", &P::disableOnTime)
        .Field("ResultPath", &P::ResultPath)
        .Method("SetupStartEnd",
                static_cast<void (P::*)(Engine::Transform*, Engine::Transform*, bool)>(&P::SetupStartEnd))
        .Method("SetupStartEnd",
                static_cast<void (P::*)(Engine::Transform*, const Engine::Vector3&, bool)>(&P::SetupStartEnd))
        .Method("Disable", &P::Disable);
}

// The two callbacks are registered as fields, beside the transforms and the radius, so they are
// values to assign. The methods cover setting up and then adding or removing single instances.
void PooledDynamicVisibility::Reflect(Engine::TypeBuilder<PooledDynamicVisibility>& type) {
    using P = PooledDynamicVisibility;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("instanceTransforms", &P::instanceTransforms)
        .Field("OnVisibleCallback", &P::OnVisibleCallback)
        .Field("OnInvisibleCallback", &P::OnInvisibleCallback)
        .Field("sphereRadius", &P::sphereRadius)
        .Method("InitializeVisibility", &P::InitializeVisibility)
        .Method("AddInstance", &P::AddInstance)
        .Method("RemoveInstance", &P::RemoveInstance);
}

// The strings repeat the members' own spelling, "evn" included, so a corrected spelling on one
// side alone would make the two differ. evnLightMapLerp and terrainTexture each have a field entry
// and a separate Update method entry.
void EnvConfigBehaviour::Reflect(Engine::TypeBuilder<EnvConfigBehaviour>& type) {
    using E = EnvConfigBehaviour;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("skyBoxMat", &E::skyBoxMat)
        .Field("bindProfile", &E::bindProfile)
        .Field("terrainTiling", &E::terrainTiling)
        .Field("terrainDiffuseGradient", &E::terrainDiffuseGradient)
        .Field("volumeStrengthOffset", &E::volumeStrengthOffset)
        .Field("evnLightMapLerp", &E::evnLightMapLerp)
        .Field("terrainTexture", &E::terrainTexture)
        .Field("envPostContent", &E::envPostContent)
        .Method("ClearConfig", &E::ClearConfig)
        .Method("UpdateEvnLightMapLerp", &E::UpdateEvnLightMapLerp)
        .Method("UpdateTerrainTexture", &E::UpdateTerrainTexture);
}

// The type of trigger is a nested enum that RegisterStoryTypes adds just before this class. Play
// is the one method listed, so it can be called by name whatever the trigger is set to.
void AutoImpulsePlayer::Reflect(Engine::TypeBuilder<AutoImpulsePlayer>& type) {
    using A = AutoImpulsePlayer;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("trigger", &A::trigger)
        .Field("delay", &A::delay)
        .Field("useCustomDirection", &A::useCustomDirection)
        .Field("impulseDirection", &A::impulseDirection)
        .Field("force", &A::force)
        .Method("Play", &A::Play);
}

// Exposes the curve and its key as data, and Evaluate as the call that goes with them.
void AnimationCurveRef::Reflect(Engine::TypeBuilder<AnimationCurveRef>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("curve", &AnimationCurveRef::curve)
        .Field("key", &AnimationCurveRef::key)
        .Method("Evaluate", &AnimationCurveRef::Evaluate);
}

// Lists data and no methods, so through reflection this component can be configured but not told
// to play.
void ReplaySkeletonAnim::Reflect(Engine::TypeBuilder<ReplaySkeletonAnim>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("skeletonAnimation", &ReplaySkeletonAnim::skeletonAnimation)
        .Field("animationName", &ReplaySkeletonAnim::animationName)
        .Field("loop", &ReplaySkeletonAnim::loop);
}

// As with ReplaySkeletonAnim, the settings are the whole registered surface; a method added to the
// class stays unregistered until it gets a line here.
void RotateWithAxis::Reflect(Engine::TypeBuilder<RotateWithAxis>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("axis", &RotateWithAxis::axis)
        .Field("startTime", &RotateWithAxis::startTime)
        .Field("delay", &RotateWithAxis::delay)
        .Field("angle", &RotateWithAxis::angle);
}

}  // namespace GameFrameWork

// Defined outside the GameFrameWork block, hence the qualified name. The parameter can still say
// plain VisibilityCallback, because names after the qualified function name are looked up in the
// class first. The same holds for the definitions below. The two handlers are listed as methods
// besides the two callback fields.
void Logic::VisibilityCallback::Reflect(Engine::TypeBuilder<VisibilityCallback>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("OnVisible", &VisibilityCallback::OnVisible)
        .Field("OnInvisible", &VisibilityCallback::OnInvisible)
        .Method("OnBecameVisible", &VisibilityCallback::OnBecameVisible)
        .Method("OnBecameInvisible", &VisibilityCallback::OnBecameInvisible);
}

// Unlike VisibilityCallback, this class lists its callbacks but not the functions that react to
// the collider.
void Gameplay::Logic::ColliderTrigger::Reflect(Engine::TypeBuilder<ColliderTrigger>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("EnterCallback", &ColliderTrigger::EnterCallback)
        .Field("StayCallback", &ColliderTrigger::StayCallback)
        .Field("ExitCallback", &ColliderTrigger::ExitCallback);
}

// The target, offset and up mode are ordinary fields, while CacheTransform is marked Private like
// the running state of VehicleController.
void Gameplay::Logic::CamLookAtTarget::Reflect(Engine::TypeBuilder<CamLookAtTarget>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("target", &CamLookAtTarget::target)
        .Field("offset", &CamLookAtTarget::offset)
        .Field("isWorldUp", &CamLookAtTarget::isWorldUp)
        .Private("CacheTransform", &CamLookAtTarget::CacheTransform);
}

// Its two visibility methods have the same names as those of VisibilityCallback, but the data
// beside them is a set of targets instead of callbacks.
void RPGGame::Gameplay::Runtime::EffectCom::ShowWhenVisible::Reflect(Engine::TypeBuilder<ShowWhenVisible>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("targets", &ShowWhenVisible::targets)
        .Method("OnBecameVisible", &ShowWhenVisible::OnBecameVisible)
        .Method("OnBecameInvisible", &ShowWhenVisible::OnBecameInvisible);
}

// The largest list here, mostly the panel's toggles, inputs, sliders and objects. Member names mix
// styles, as in test_range_Toggle and rectWidthInput, and the strings follow them letter by
// letter. The ratios and ranges go in through Constant, which is handed the class's values
// themselves and not member pointers, so they belong to the type and not to one instance.
void Game::Scene::RPGGameScene::CanvasShapeDrawer::Reflect(Engine::TypeBuilder<CanvasShapeDrawer>& type) {
    using C = CanvasShapeDrawer;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("target", &C::target)
        .Field("rectangleToggle", &C::rectangleToggle)
        .Field("circleToggle", &C::circleToggle)
        .Field("sectorToggle", &C::sectorToggle)
        .Field("test_range_Toggle", &C::test_range_Toggle)
        .Field("attack_range_Toggle", &C::attack_range_Toggle)
        .Field("test_team_Toggle", &C::test_team_Toggle)
        .Field("enemy_range_Toggle", &C::enemy_range_Toggle)
        .Field("log_Toggle", &C::log_Toggle)
        .Field("rectWidthInput", &C::rectWidthInput)
        .Field("rectHeightInput", &C::rectHeightInput)
        .Field("radiusInput", &C::radiusInput)
        .Field("segmentsInput", &C::segmentsInput)
        .Field("sectorAngleInput", &C::sectorAngleInput)
        .Field("rotateAngleInput", &C::rotateAngleInput)
        .Field("input_team_id", &C::input_team_id)
        .Field("rectWidthSlider", &C::rectWidthSlider)
        .Field("rectHeightSlider", &C::rectHeightSlider)
        .Field("radiusSlider", &C::radiusSlider)
        .Field("sectorAngleSlider", &C::sectorAngleSlider)
        .Field("rectGO", &C::rectGO)
        .Field("radiusGO", &C::radiusGO)
        .Field("segmentsGO", &C::segmentsGO)
        .Field("rotateAngleGO", &C::rotateAngleGO)
        .Field("sectorGO", &C::sectorGO)
        .Field("teamGO", &C::teamGO)
        .Field("teamBtn", &C::teamBtn)
        .Field("currentColor", &C::currentColor)
        .Constant("Ratios", C::Ratios)
        .Constant("RectWidthRange", C::RectWidthRange)
        .Constant("RectHeightRange", C::RectHeightRange)
        .Constant("RadiusRange", C::RadiusRange)
        .Method("ChangeTeam", &C::ChangeTeam)
        .Method("ChangeRangeTarget", &C::ChangeRangeTarget)
        .Method("ChangeShowAttackRange", &C::ChangeShowAttackRange)
        .Method("ChangeShowLog", &C::ChangeShowLog);
}

// debuggerFolder is the single member listed, and it is marked Private, so the class offers no
// ordinary field or method here.
void RPGGame::Common::CSStarter::Reflect(Engine::TypeBuilder<CSStarter>& type) {
    type.Base<Engine::Behaviour>().Constructor<>().Private("debuggerFolder", &CSStarter::debuggerFolder);
}

// Nested enums and structs are added ahead of the class whose fields use them; keep that order
// when adding another. Registered names start with "Client." and then follow the C++ scopes,
// except that GameFrameWork is left out: GameFrameWork::HudManager becomes "Client.HudManager",
// while Logic::VisibilityCallback keeps its Logic part.
void RegisterStoryTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    // Each enumerator is paired with its name by hand, so a new mode stays without a registered
    // name until it gets an Item line.
    registry.Enum<VehicleController::ControlMode>("Client.VehicleController.ControlMode")
        .Item("WorldDir", VehicleController::ControlMode::WorldDir)
        .Item("Arcade", VehicleController::ControlMode::Arcade);
    // AxleInfo is described by a lambda given to Add, where the components have a Reflect
    // function. It names no base, since it is a plain part of the vehicle's axle list and not a
    // component of its own.
    registry.Add<VehicleController::AxleInfo>("Client.VehicleController.AxleInfo",
                                              [](Engine::TypeBuilder<VehicleController::AxleInfo>& type) {
                                                  using A = VehicleController::AxleInfo;
                                                  type.Constructor<>()
                                                      .Field("leftWheelCollider", &A::leftWheelCollider)
                                                      .Field("rightWheelCollider", &A::rightWheelCollider)
                                                      .Field("leftWheelTransform", &A::leftWheelTransform)
                                                      .Field("rightWheelTransform", &A::rightWheelTransform)
                                                      .Field("motor", &A::motor)
                                                      .Field("steering", &A::steering);
                                              });
    registry.Add<VehicleController>("Client.VehicleController");
    registry.Add<Game::Scene::RPGGameScene::CanvasShapeDrawer>("Client.Game.Scene.RPGGameScene.CanvasShapeDrawer");
    registry.Add<RPGGame::Common::CSStarter>("Client.RPGGame.Common.CSStarter");
    registry.Add<HudManager>("Client.HudManager");
    registry.Add<PathSeeker>("Client.PathSeeker");
    registry.Add<PooledDynamicVisibility>("Client.PooledDynamicVisibility");
    registry.Add<EnvConfigBehaviour>("Client.EnvConfigBehaviour");
    // The item names match the enumerators of TriggerMode; the enum is added first because the
    // trigger field of AutoImpulsePlayer has this type.
    registry.Enum<AutoImpulsePlayer::TriggerMode>("Client.AutoImpulsePlayer.TriggerMode")
        .Item("OnStart", AutoImpulsePlayer::TriggerMode::OnStart)
        .Item("OnEnable", AutoImpulsePlayer::TriggerMode::OnEnable)
        .Item("OnDelay", AutoImpulsePlayer::TriggerMode::OnDelay)
        .Item("Manual", AutoImpulsePlayer::TriggerMode::Manual);
    registry.Add<AutoImpulsePlayer>("Client.AutoImpulsePlayer");
    registry.Add<AnimationCurveRef>("Client.AnimationCurveRef");
    registry.Add<ReplaySkeletonAnim>("Client.ReplaySkeletonAnim");
    registry.Add<RotateWithAxis>("Client.RotateWithAxis");
    registry.Add<Logic::VisibilityCallback>("Client.Logic.VisibilityCallback");
    registry.Add<Gameplay::Logic::ColliderTrigger>("Client.Gameplay.Logic.ColliderTrigger");
    registry.Add<Gameplay::Logic::CamLookAtTarget>("Client.Gameplay.Logic.CamLookAtTarget");
    // The name spells out all four enclosing namespaces, so moving the class to another one leaves
    // this string behind unless it is edited too.
    registry.Add<RPGGame::Gameplay::Runtime::EffectCom::ShowWhenVisible>(
        "Client.RPGGame.Gameplay.Runtime.EffectCom.ShowWhenVisible");
}
