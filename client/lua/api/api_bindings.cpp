/*
 * Binds the string names that scripts use to the C++ functions behind them. The `Reflect`
 * functions and `ReflectScriptHelpers` each fill a type builder with static entries, mostly
 * pointers to functions of shared helper classes. `RegisterScriptHelperTypes` adds five of the
 * helper classes to the registry under their full names and then attaches extension functions to
 * engine types, as far as those types are present. Several functions are reachable by more than
 * one route, for example as a static of a helper class and as an extension of the object they act
 * on, so a change to one function can show up under several names.
 */
#include "client/lua/api/scene_object_extention.h"
#include "client/lua/api/script_api_classes.h"
#include "client/lua/api/script_effects.h"
#include "client/lua/api/script_objects.h"
#include "client/lua/api/script_paths.h"
#include "client/lua/api/script_physics.h"
#include "client/lua/api/script_text.h"
#include "client/lua/api/script_transforms.h"
#include "client/lua/api/script_view.h"
#include "client/lua/api/timeline_extend.h"
#include "client/lua/api/ui_component_extention.h"
#include "client/lua/host/lua_manager.h"
#include "client/text/rtl/string_util.h"
#include "client/ui/toolkit/widget_rect.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/navigation/path_agent.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {
namespace {

using Engine::Value;

}  // namespace

// Forwards to `SceneObjectExtention::is_nil`, the same test that the `is_nil` extensions of scene
// objects and components use below, so these routes agree on what counts as null. A change to that
// function changes all of them together.
bool LuaShim::IsNull(const Value& value) { return SceneObjectExtention::is_nil(value); }

// This `IsNull` is one of three static entries with that name, each bound to a different function:
// here the forwarder above, in `ReflectScriptHelpers` the one of `ScriptObjects`, and in
// `ObjectExtention` its own. Changing one does not change the others, so check which class the
// script calls through.
void LuaShim::Reflect(Engine::TypeBuilder<LuaShim>& type) { type.Static("IsNull", &LuaShim::IsNull); }

// Adds the helpers to the builder of `LuaManager`, so scripts find them as statics of that class
// although the functions live in `ScriptTransforms`, `ScriptPhysics` and the other helper classes.
// The string is the name callers depend on and is independent of the C++ name: renaming a function
// leaves scripts alone, while editing a string breaks the scripts that use it. A name given twice
// or more is a set of overloads, such as `LookAt` with three functions and `CheckObjectType` and
// `GetHashCom` with two each, so their parameter lists must stay distinguishable.
void ReflectScriptHelpers(Engine::TypeBuilder<LuaManager>& type) {
    using T = ScriptTransforms;
    using P = ScriptPhysics;
    using O = ScriptObjects;
    using E = ScriptEffects;
    using V = ScriptView;
    using X = ScriptText;
    // Transforms.
    type.Static("SetPos", &T::SetPos)
        .Static("SetPosVec3", &T::SetPosVec3)
        .Static("SetPosWithTransform", &T::SetPosWithTransform)
        .Static("GetPos", &T::GetPos)
        .Static("SetLocalPos", &T::SetLocalPos)
        .Static("SetLocalPosV3", &T::SetLocalPosV3)
        .Static("GetLocalPos", &T::GetLocalPos)
        .Static("SetEuler", &T::SetEuler)
        .Static("GetEulerAngles", &T::GetEulerAngles)
        .Static("SetLocalEuler", &T::SetLocalEuler)
        .Static("GetLocalEulerAngles", &T::GetLocalEulerAngles)
        .Static("SetLocalScale", &T::SetLocalScale)
        .Static("GetLocalScale", &T::GetLocalScale)
        .Static("SetRotation", &T::SetRotation)
        .Static("GetRotation", &T::GetRotation)
        .Static("SetLocalRotation", &T::SetLocalRotation)
        .Static("GetLocalRotation", &T::GetLocalRotation)
        .Static("LookAt", &T::LookAt)
        .Static("LookAt", &T::LookAtUp)
        .Static("LookAt", &T::LookAtUpV3)
        .Static("LookAtV3", &T::LookAtV3)
        .Static("LookTransform", &T::LookTransform)
        .Static("SetParent", &T::SetParent)
        .Static("SetParentBool", &T::SetParentBool)
        .Static("SetGOPos", &T::SetGOPos)
        .Static("SetGOPosVec3", &T::SetGOPosVec3)
        .Static("SetGOLocalPos", &T::SetGOLocalPos)
        .Static("SetGOLocalPosV3", &T::SetGOLocalPosV3)
        .Static("SetGOEuler", &T::SetGOEuler)
        .Static("SetGOLocalEuler", &T::SetGOLocalEuler)
        .Static("SetGOLocalScale", &T::SetGOLocalScale)
        .Static("SetQuaternionByDirection", &T::SetQuaternionByDirection)
        .Static("LerpRotation", &T::LerpRotation)
        .Static("SLerpRotation", &T::SLerpRotation)
        .Static("SlerpRotationRB", &T::SlerpRotationRB)
        .Static("Distance", &T::Distance);
    // Physics and sprites.
    type.Static("SetCapsuleColliderCenter", &P::SetCapsuleColliderCenter)
        .Static("SetCharacterControllerCenter", &P::SetCharacterControllerCenter)
        .Static("CharacterControllerSimpleMove", &P::CharacterControllerSimpleMove)
        .Static("CharacterControllerSimpleMoveXZ", &P::CharacterControllerSimpleMoveXZ)
        .Static("CharacterControllerMove", &P::CharacterControllerMove)
        .Static("CharacterControllerMoveXZ", &P::CharacterControllerMoveXZ)
        .Static("MoveRigidbodyPos", &P::MoveRigidbodyPos)
        .Static("MoveRigidbodyPosXZ", &P::MoveRigidbodyPosXZ)
        .Static("GetRigidbodyVelocity", &P::GetRigidbodyVelocity)
        .Static("SetRigidbodyVelocity", &P::SetRigidbodyVelocity)
        .Static("SetRigidbodyVelocityX", &P::SetRigidbodyVelocityX)
        .Static("SetRigidbodyVelocityY", &P::SetRigidbodyVelocityY)
        .Static("SetRigidbodyVelocityZ", &P::SetRigidbodyVelocityZ)
        .Static("SetRigidbodyVelocityXZ", &P::SetRigidbodyVelocityXZ)
        .Static("SetRigidbodyVelocityXY", &P::SetRigidbodyVelocityXY)
        .Static("SetRigidbodyVelocityYZ", &P::SetRigidbodyVelocityYZ)
        .Static("GetRigidbody2DVelocity", &P::GetRigidbody2DVelocity)
        .Static("SetRigidbody2DVelocity", &P::SetRigidbody2DVelocity)
        .Static("SetSpriteSize", &P::SetSpriteSize)
        .Static("GetRaycaseHitInfo", &P::GetRaycaseHitInfo);
    // Components, children, layers, copies, identity and look-ups.
    type.Static("GetComponent", &O::GetComponent)
        .Static("GetComponentStr", &O::GetComponentStr)
        .Static("GetComponentViaChildPath", &O::GetComponentViaChildPath)
        .Static("GetComponentsInChildren", &O::GetComponentsInChildren)
        .Static("SetActive", &O::SetActive)
        .Static("SetUIActive", &O::SetUIActive)
        .Static("ChangeLayer", static_cast<void (*)(Engine::SceneObject&, std::string_view, bool)>(&O::ChangeLayer))
        .Static("InitWithPos", &O::InitWithPos)
        .Static("InitWithParent", &O::InitWithParent)
        .Static("InitWithParentAndPos", &O::InitWithParentAndPos)
        .Static("InitAll", &O::InitAll)
        .Static("DestroyChildren", &O::DestroyChildren)
        .Static("IsNull", &O::IsNull)
        .Static("isEqual", &O::isEqual)
        .Static("CheckLuaTableSame", &O::CheckLuaTableSame)
        .Static("GetObjectTypeName", &O::GetObjectTypeName)
        .Static("CheckObjectType", &O::CheckObjectType)
        .Static("CheckObjectType", &O::CheckObjectTypeByTable)
        .Static("GetHashLuaTable", &O::GetHashLuaTable)
        .Static("GetHashCom", &O::GetHashCom)
        .Static("GetHashCom", &O::GetHashComByTable)
        .Static("GetHashComStr", &O::GetHashComStr)
        .Static("GetArrayItem", &O::GetArrayItem)
        .Static("GetVectorArray", &O::GetVectorArray)
        .Static("GetNewList", &O::GetNewList)
        .Static("GetNewDic", &O::GetNewDic)
        .Static("GetNewArry", &O::GetNewArry)
        .Static("CreateDirectory", &O::CreateDirectory)
        .Static("GetFileData", &O::GetFileData)
        .Static("GetPADMode", &O::GetPADMode)
        .Static(
            "CheckVideoLibrary", +[] { return true; })
        .Static(
            "IsLuaDebug", +[] { return false; })
        .Static("AddCrashReportSceneData", &O::AddCrashReportSceneData)
        .Static("InitLanguage", &O::InitLanguage)
        .Static(
            "Test1", +[](Engine::SceneObject*) {});
    // Tweens, materials, particles and animators.
    type.Static("StopTween", &E::StopTween)
        .Static("SetTweenEase", &E::SetTweenEase)
        .Static("SetTweenOnComplete", &E::SetTweenOnComplete)
        .Static("TweenOnUpdate", &E::TweenOnUpdate)
        .Static("TweenMove", &E::TweenMove)
        .Static("TweenChangeVector3EndValue", &E::TweenChangeVector3EndValue)
        .Static("TweenUpdateFollowTarget", &E::TweenUpdateFollowTarget)
        .Static("MatTweenColor", &E::MatTweenColor)
        .Static("MatTweenColor32", &E::MatTweenColor32)
        .Static("MatSetColor", &E::MatSetColor)
        .Static("MatSetVector", &E::MatSetVector)
        .Static("MatSetColor32", &E::MatSetColor32)
        .Static("ChangeMatTextureOffsetX", &E::ChangeMatTextureOffsetX)
        .Static("ChangeMatTextureOffsetY", &E::ChangeMatTextureOffsetY)
        .Static("ChangeMatTextureOffset", &E::ChangeMatTextureOffset)
        .Static("SetParticeSystemSpeed", &E::SetParticeSystemSpeed)
        .Static("ReplayCurrentAnim", &E::ReplayCurrentAnim)
        .Static("GetAnimDuration", &E::GetAnimDuration)
        .Static("GetAnimSpeedBaseOnDuration", &E::GetAnimSpeedBaseOnDuration);
    // Camera, pointer, hit tests, widgets and drawing.
    type.Static("SetDestination", &ScriptPaths::SetDestination)
        .Static("IsOverUI", &V::IsOverUI)
        .Static("IsOverCanvas", &V::IsOverCanvas)
        .Static("GetMousePos", &V::GetMousePos)
        .Static("GetViewportPoint", &V::GetViewportPoint)
        .Static("IsObjectVisible", &V::IsObjectVisible)
        .Static("SetVirtualCameraBrain", &V::SetVirtualCameraBrain)
        .Static("ViewportPosPlaneRaycast", &V::ViewportPosPlaneRaycast)
        .Static("GetWidgetFun", &V::GetWidgetFun)
        .Static("SetIntAnchor", &V::SetIntAnchor)
        .Static("DrawRect", &V::DrawRect)
        // Text drawing of the immediate mode is not offered: these do nothing.
        .Static(
            "DrawOutline", +[](const Engine::Vector3&, const std::string&, float) {})
        .Static(
            "DrawLabelWithOutline", +[](const Engine::Vector3&, const std::string&, float) {})
        .Static(
            "DrawLabel", +[](const Engine::Vector3&, const std::string&, const Engine::Color&) {});
    // Text.
    type.Static("StringSub", &X::StringSub)
        .Static("FormatKXY", &X::FormatKXY)
        .Static("FormatXAndY", &X::FormatXAndY)
        .Static("RemoveUnioceString", &X::RemoveUnioceString)
        .Static("ToUnicodeString", &X::ToUnicodeString)
        .Static("FromUnicodeString", &X::FromUnicodeString)
        .Static("GetHash", &X::GetHash)
        .Static("GetMD5Value", &X::GetMD5Value)
        .Static("DecodeBase64", &X::DecodeBase64)
        .Static(
            "ArabStrTrans", +[](const std::string& text) { return StringUtil::albTrans(std::nullopt, text, true); })
        .Static(
            "IsArabStr", +[](const std::string& text) { return StringUtil::IsArabStr(text); })
        .Static(
            "TransArabStr", +[](const std::string& text) { return StringUtil::TransArabStr(text); })
        .Static("CheckHttps", &X::CheckHttps)
        .Static(
            "OpenSSLErrorReduce", +[] { return true; });
}

// The class is listed with a single static. It needs no engine type to be present, as it is added
// before the checks in `RegisterScriptHelperTypes`.
void ObjectExtention::Reflect(Engine::TypeBuilder<ObjectExtention>& type) {
    type.Static("IsNull", &ObjectExtention::IsNull);
}

// Offers as statics the same two functions that `RegisterScriptHelperTypes` attaches to
// `PlayableDirector` as extensions. The static form is listed even when that engine type is absent
// and the extension form is left out.
void TimelineExtend::Reflect(Engine::TypeBuilder<TimelineExtend>& type) {
    // Both names must also be kept in step with the extension entries at the end of the file: a
    // rename in one place alone leaves the two forms with different names for the same function.
    type.Static("AddListener_Stopped", &TimelineExtend::AddListener_Stopped)
        .Static("RemoveAllListeners_Stopped", &TimelineExtend::RemoveAllListeners_Stopped);
}

// `Fade` is one script name for three C++ overloads, told apart by their first parameter: a canvas
// group, a graphic or an SDF scene text. Each needs its `static_cast`, because the address of an
// overloaded function is ambiguous until a signature is named. Another overload therefore needs an
// entry and a cast of its own; without them scripts do not see it. The remaining functions are
// also attached to engine types below, `SetSize` and `SetSpriteRendererAlpha` to sprite renderers
// and `SizeDelta` to rect transforms, while `Fade` is offered only as a static.
void UIComponentExtention::Reflect(Engine::TypeBuilder<UIComponentExtention>& type) {
    // Registered by the address of the static member rather than as a function, so this entry
    // stands for the variable itself and not for a value copied at registration time.
    type.StaticField("spriteRendererColor", &UIComponentExtention::spriteRendererColor)
        .Static("SetSize", &UIComponentExtention::SetSize)
        .Static("SetSpriteRendererAlpha", &UIComponentExtention::SetSpriteRendererAlpha)
        .Static("Fade", static_cast<Engine::Ref<Engine::Tweener> (*)(Engine::CanvasGroup&, float, float)>(
                            &UIComponentExtention::Fade))
        .Static("Fade", static_cast<Engine::Ref<Engine::Tweener> (*)(Engine::Graphic&, float, float)>(
                            &UIComponentExtention::Fade))
        .Static("Fade", static_cast<Engine::Ref<Engine::Tweener> (*)(Engine::SdfSceneText&, float, float)>(
                            &UIComponentExtention::Fade))
        .Static("SizeDelta", &UIComponentExtention::SizeDelta);
}

// Gathers functions from the transform, physics, view, effect and path helpers under one class;
// none of the entries refers to a member of `UtilLua`. Some are second names for functions that
// `ReflectScriptHelpers` also binds: `IsTouchWidget` here and `IsOverUI` there both call
// `ScriptView::IsOverUI`, and `GetInputMousePos` and `GetMousePos` both call
// `ScriptView::GetMousePos`. A change made for one name reaches the users of the other as well.
void UtilLua::Reflect(Engine::TypeBuilder<UtilLua>& type) {
    using T = ScriptTransforms;
    // In entries written as lambdas, such as `CsGC` at the end of this chain, the leading `+`
    // turns a lambda without captures into a plain function pointer, the same kind of argument as
    // the other entries pass. A lambda with a capture would not compile there. `CsGC` keeps an
    // empty body so that scripts calling it go on working.
    type.Static("GetSceneObjectPositionX", &T::GetSceneObjectPositionX)
        .Static("GetSceneObjectPositionY", &T::GetSceneObjectPositionY)
        .Static("GetSceneObjectPositionZ", &T::GetSceneObjectPositionZ)
        .Static("GetSceneObjectPosition", &T::GetSceneObjectPosition)
        .Static("GetSceneObjectLocalPosition", &T::GetSceneObjectLocalPosition)
        .Static("GetSceneObjectEulerAngles", &T::GetSceneObjectEulerAngles)
        .Static("GetSceneObjectLocalEulerAngles", &T::GetSceneObjectLocalEulerAngles)
        .Static("SetPosByGo", &T::SetPosByGo)
        .Static("SetEulerAngleByGo", &T::SetEulerAngleByGo)
        .Static("Clone", &T::Clone)
        .Static("SetSceneObjectLerpQuaternionY", &T::SetSceneObjectLerpQuaternionY)
        .Static("DistanceGo", &T::DistanceGo)
        .Static("DistanceXYZ", &T::DistanceXYZ)
        .Static("ClampMagnitude", &T::ClampMagnitude)
        .Static("RandomInsideUnitSphere", &T::RandomInsideUnitSphere)
        .Static("GetCameraDirection", &T::GetCameraDirection)
        .Static("SetBoxColliderSize", &ScriptPhysics::SetBoxColliderSize)
        .Static("IsTouchWidget", &ScriptView::IsOverUI)
        .Static("GetInputMousePos", &ScriptView::GetMousePos)
        .Static("SetVirtualCameraFov", &ScriptView::SetVirtualCameraFov)
        .Static("PlayAnimation", &ScriptEffects::PlayAnimation)
        .Static("CurrentAnimationIsFinish", &ScriptEffects::CurrentAnimationIsFinish)
        // The client's memory is not collected: there is nothing to run.
        .Static(
            "CsGC", +[] {})
        .Static("SetPathDestination", &ScriptPaths::SetPathDestination);
}

}  // namespace GameFrameWork

// Runs in order of need: first the helper classes, which depend on no check, then the extensions,
// each behind a test for the engine types it extends. The tests are made once per call and nothing
// is retried, so the engine's types have to be registered before this runs. For example, with
// scene objects and sprite renderers present but neither `PlayableDirector` nor `RectTransform`,
// the four blocks for `SceneObject`, `Transform`, `Component` and `SpriteRenderer` are applied and
// the last two are skipped. `LuaManager` is not added here; its helpers go to the builder that is
// passed to `ReflectScriptHelpers`.
void RegisterScriptHelperTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    using S = SceneObjectExtention;
    // The full names are literals and are not derived from the C++ types, so moving or renaming a
    // class leaves its script name as it is. These five lines stand above the first return on
    // purpose of order: placed below it, the classes would be missing whenever the scene or
    // graphics types are.
    registry.Add<UtilLua>("Client.GameFrameWork.UtilLua");
    registry.Add<LuaShim>("Client.GameFrameWork.LuaShim");
    registry.Add<ObjectExtention>("Client.GameFrameWork.ObjectExtention");
    registry.Add<UIComponentExtention>("Client.GameFrameWork.UIComponentExtention");
    registry.Add<TimelineExtend>("Client.GameFrameWork.TimelineExtend");

    // The extensions need the scene and graphics modules' types.
    if (!Engine::TypeOf<Engine::SceneObject>() || !Engine::TypeOf<Engine::SpriteRenderer>()) return;
    // Extensions take the object they are called on as their first parameter. Ordinary ones here
    // take it as a reference, while `SetActiveEx` and `is_nil` take a pointer and are registered
    // through `ExtensionTakingDestroyed`; an extension that has to accept a destroyed object needs
    // both. `SetForward` has a form with three floats and one with six, and `SetForwardXYZ` is a
    // second name for the first. `SetTrailRendererChildAlphas` likewise has a form with and one
    // without a string. `Defaults` supplies one argument that callers may omit: a
    // default-constructed `Value` for six of the animation calls, and false for `StopAnimationEx`.
    registry.Extend<Engine::SceneObject>([](Engine::TypeBuilder<Engine::SceneObject>& type) {
        // These three answer about, or ignore, an object that is already destroyed.
        type.ExtensionTakingDestroyed("SetActiveEx", static_cast<void (*)(Engine::SceneObject*, bool)>(&S::SetActiveEx))
            .ExtensionTakingDestroyed("Destroy", &S::Destroy)
            .ExtensionTakingDestroyed(
                "is_nil", +[](Engine::SceneObject* go) { return S::is_nil(Engine::Value(go)); })
            .Extension("SetChildActiveEx", &S::SetChildActiveEx)
            .Extension("SetAllChildActive", &S::SetAllChildActive)
            .Extension("SetParent", &S::SetParent)
            .Extension("SetParentWithPositionXYZ", &S::SetParentWithPositionXYZ)
            .Extension("SetParentWithLocalPositionXYZ", &S::SetParentWithLocalPositionXYZ)
            .Extension("GetParent", &S::GetParent)
            .Extension("AddChild", &S::AddChild)
            .Extension("FindChild", &S::FindChild)
            .Extension("GetChild", &S::GetChild)
            .Extension("DestroyAllChild", &S::DestroyAllChild)
            .Extension("SetPosition", &S::SetPosition)
            .Extension("SetLocalPosition", &S::SetLocalPosition)
            .Extension("GetPosition", &S::GetPosition)
            .Extension("GetLocalPosition", &S::GetLocalPosition)
            .Extension("GetPositionXYZ", &S::GetPositionXYZ)
            .Extension("GetLocalPositionXYZ", &S::GetLocalPositionXYZ)
            .Extension("AddPosition", &S::AddPosition)
            .Extension("AddLocalPosition", &S::AddLocalPosition)
            .Extension("SetPositionWithSceneObject", &S::SetPositionWithSceneObject)
            .Extension("SetEulerAngles", &S::SetEulerAngles)
            .Extension("SetLocalEulerAngles", &S::SetLocalEulerAngles)
            .Extension("GetEulerAngles", &S::GetEulerAngles)
            .Extension("GetLocalEulerAngles", &S::GetLocalEulerAngles)
            .Extension("SetLocalScale", &S::SetLocalScale)
            .Extension("GetLocalScale", &S::GetLocalScale)
            .Extension("Rotate", &S::Rotate)
            .Extension("RotateInWorldSpace", &S::RotateInWorldSpace)
            .Extension("ResetTransform", &S::ResetTransform)
            .Extension("PasteTransformValues", &S::PasteTransformValues)
            .Extension("MoveForwardLocal", &S::MoveForwardLocal)
            .Extension("SetForwardXYZ",
                       static_cast<void (*)(Engine::SceneObject&, float, float, float)>(&S::SetForward))
            .Extension("SetForward", static_cast<void (*)(Engine::SceneObject&, float, float, float)>(&S::SetForward))
            .Extension(
                "SetForward",
                static_cast<void (*)(Engine::SceneObject&, float, float, float, float, float, float)>(&S::SetForward))
            .Extension("GetForward", &S::GetForward)
            .Extension("SimpleBezier", &S::SimpleBezier)
            .Extension("SetAnchorPosition", &S::SetAnchorPosition)
            .Extension("GetAnchorPosition", &S::GetAnchorPosition)
            .Extension("SetSizeDelta", &S::SetSizeDelta)
            .Extension("AddSortingGroupComponent", &S::AddSortingGroupComponent)
            .Extension("SetRendererOrder", &S::SetRendererOrder)
            .Extension("SetOrderForMeshRenderer", &S::SetOrderForMeshRenderer)
            .Extension("AddBoxCollider", &S::AddBoxCollider)
            .Extension("GetCenter", &S::GetCenter)
            .Extension("SetColliderTrigger", &S::SetColliderTrigger)
            .Extension("SetRigidbodyKinematic", &S::SetRigidbodyKinematic)
            .Extension("SetColliderTriggerAndRigidbodyKinematic", &S::SetColliderTriggerAndRigidbodyKinematic)
            .Extension("GetOrAddComponent", &S::GetOrAddComponent)
            .Extension("PlayAnimationAndPause", &S::PlayAnimationAndPause, Engine::Defaults(Engine::Value()))
            .Extension("PlayAnimationForward", &S::PlayAnimationForward, Engine::Defaults(Engine::Value()))
            .Extension("PlayAnimationReverse", &S::PlayAnimationReverse, Engine::Defaults(Engine::Value()))
            .Extension("EndAnimation", &S::EndAnimation, Engine::Defaults(Engine::Value()))
            .Extension("PauseAnimation", &S::PauseAnimation, Engine::Defaults(Engine::Value()))
            .Extension("ContinuePlayAnimation", &S::ContinuePlayAnimation, Engine::Defaults(Engine::Value()))
            .Extension("StopAnimationEx", &S::StopAnimationEx, Engine::Defaults(false))
            .Extension("ChangeAnimatorUpdateMode", &S::ChangeAnimatorUpdateMode)
            .Extension("GetAnimatorTimeWithClipName", &S::GetAnimatorTimeWithClipName)
            .Extension("PlayGpuSkinAnimation", &S::PlayGpuSkinAnimation)
            .Extension("PlayGpuSkinAnimationSpeed", &S::PlayGpuSkinAnimationSpeed)
            .Extension("StopAndPlayGpuSkinAnimation", &S::StopAndPlayGpuSkinAnimation)
            .Extension("SetIndividualDifferenceEnabled", &S::SetIndividualDifferenceEnabled)
            .Extension("PlayGpuSkinAnimationWithIdle", &S::PlayGpuSkinAnimationWithIdle)
            .Extension("IsGpuSkin", &S::IsGpuSkin)
            .Extension("PlayGpuSkinAnimationInChildren", &S::PlayGpuSkinAnimationInChildren)
            .Extension("GetGpuSkinAnimationLenght", &S::GetGpuSkinAnimationLenght)
            .Extension("GetCurrentGpuSkinAnimationLenght", &S::GetCurrentGpuSkinAnimationLenght)
            .Extension("GetGpuSkinAnimationClipNames", &S::GetGpuSkinAnimationClipNames)
            .Extension("TeamMemberMarch", &S::TeamMemberMarch)
            .Extension("TeamMemberMarchShadowTS", &S::TeamMemberMarchShadowTS)
            .Extension("PlayVideo", &S::PlayVideo)
            .Extension("Move", &S::Move)
            .Extension("LocalMove", &S::LocalMove)
            .Extension("LocalRotate", &S::LocalRotate)
            .Extension("Scale", &S::Scale)
            .Extension("AnchorMove", &S::AnchorMove)
            .Extension("AnchorPos", &S::AnchorPos)
            .Extension("FillAmount", &S::FillAmount)
            .Extension("Path", &S::Path)
            .Extension("KillTweens", &S::KillTweens)
            .Extension("KillChildTweens", &S::KillChildTweens)
            .Extension("FadeTrailRenderer", &S::FadeTrailRenderer)
            .Extension("FadeTrailRendererChild", &S::FadeTrailRendererChild)
            .Extension("SetTrailRendererChildAlphas",
                       static_cast<void (*)(Engine::SceneObject&, const std::vector<Engine::GradientAlphaKey>&)>(
                           &S::SetTrailRendererChildAlphas))
            .Extension(
                "SetTrailRendererChildAlphas",
                static_cast<void (*)(Engine::SceneObject&, std::string_view,
                                     const std::vector<Engine::GradientAlphaKey>&)>(&S::SetTrailRendererChildAlphas))
            .Extension("GetTrailRendererAlphas", &S::GetTrailRendererAlphas)
            .Extension("GetTrailRendererChildAlphas", &S::GetTrailRendererChildAlphas)
            .Extension("ClearTrailRenderer", &S::ClearTrailRenderer);
    });
    // `SetActiveEx` is overloaded on the type of its first parameter. The cast here picks the
    // version for a `Transform*`, where the scene object block picks the one for a `SceneObject*`,
    // so both kinds of handle offer the call under the same name.
    registry.Extend<Engine::Transform>([](Engine::TypeBuilder<Engine::Transform>& type) {
        // The functions of this chain come from two classes: `SetScale` belongs to
        // `TransformExtension`, the others to `SceneObjectExtention`. Only `SetActiveEx` is
        // registered to take a destroyed transform; the two scale calls are ordinary extensions.
        type.ExtensionTakingDestroyed("SetActiveEx", static_cast<void (*)(Engine::Transform*, bool)>(&S::SetActiveEx))
            .Extension("GetLossyScale", &S::GetLossyScale)
            .Extension("SetScale", &TransformExtension::SetScale);
    });
    // Gives components the same null test as scene objects, so a script can ask either kind of
    // handle with `is_nil`.
    registry.Extend<Engine::Component>([](Engine::TypeBuilder<Engine::Component>& type) {
        // `is_nil` takes a `Value`, so the lambda exists to wrap the pointer; its parameter type
        // also makes the extension fit `Component`. It goes through `ExtensionTakingDestroyed`
        // because an ordinary extension would not suit a question whose interesting case is a
        // component that is already gone.
        type.ExtensionTakingDestroyed(
            "is_nil", +[](Engine::Component* component) { return S::is_nil(Engine::Value(component)); });
    });
    // Needs no test of its own: the return above has already left the function when
    // `SpriteRenderer` is absent. If that condition is ever relaxed, this block needs a check like
    // the one for `PlayableDirector`.
    registry.Extend<Engine::SpriteRenderer>([](Engine::TypeBuilder<Engine::SpriteRenderer>& type) {
        // The same functions that `UIComponentExtention` lists as statics, here called on the
        // renderer itself, which becomes their first argument.
        type.Extension("SetSize", &UIComponentExtention::SetSize)
            .Extension("SetSpriteRendererAlpha", &UIComponentExtention::SetSpriteRendererAlpha);
    });
    // Skips just this block instead of returning, because the rect transform part below does not
    // depend on `PlayableDirector`.
    if (Engine::TypeOf<Engine::PlayableDirector>()) {
        registry.Extend<Engine::PlayableDirector>([](Engine::TypeBuilder<Engine::PlayableDirector>& type) {
            type.Extension("AddListener_Stopped", &TimelineExtend::AddListener_Stopped)
                .Extension("RemoveAllListeners_Stopped", &TimelineExtend::RemoveAllListeners_Stopped);
        });
    }
    // Returning is enough here since only the rect transform extension follows. Anything added
    // later that does not need `RectTransform` has to go above this line, or it will silently be
    // left out when that type is absent.
    if (!Engine::TypeOf<Engine::RectTransform>()) return;
    registry.Extend<Engine::RectTransform>([](Engine::TypeBuilder<Engine::RectTransform>& type) {
        // Shares its function with the static `SizeDelta` of `UIComponentExtention`, which stays
        // listed even when the return above skips this extension.
        type.Extension("SizeDelta", &UIComponentExtention::SizeDelta);
    });
}
