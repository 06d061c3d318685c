/*
 * Publishes the effect components to the engine's reflection registry under string names. Each
 * Reflect function fills a TypeBuilder with a chain that names the base class and constructor,
 * where there is one, and the members to expose. RegisterEffectTypes is the entry point that hands
 * the types to the registry. Every type with a Reflect function here also has an Add call there,
 * so a new component needs both. The strings stand apart from the C++ identifiers: renaming a
 * member in C++ leaves its registered name as it was.
 */
#include "client/render/effects/camera_controler.h"
#include "client/render/effects/effect_shaders.h"
#include "client/render/effects/effects_types.h"
#include "client/render/effects/motion_helpers.h"
#include "client/render/effects/post_effects.h"
#include "client/render/effects/property_setters.h"
#include "client/render/effects/render_texture_utils.h"
#include "client/ui/toolkit/widget_atlas.h"
#include "engine/reflect/registry.h"

// The value fields come two to a kind (float, color, vector), with one setter method per kind, in
// step with the three MPBSetterType enumerators registered below. A further kind has to be added
// in both places.
void MPBSetter::Reflect(Engine::TypeBuilder<MPBSetter>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("nameList", &MPBSetter::nameList)
        .Field("typeList", &MPBSetter::typeList)
        .Field("float_1", &MPBSetter::float_1)
        .Field("float_2", &MPBSetter::float_2)
        .Field("color_1", &MPBSetter::color_1)
        .Field("color_2", &MPBSetter::color_2)
        .Field("vector_1", &MPBSetter::vector_1)
        .Field("vector_2", &MPBSetter::vector_2)
        .Method("SetFloat", &MPBSetter::SetFloat)
        .Method("SetColor", &MPBSetter::SetColor)
        .Method("SetVector", &MPBSetter::SetVector);
}

// The lower-case field binds the member itself, so a write through it does not run SetAtlas, while
// the capitalised property reads through Atlas() and writes through SetAtlas. The two names differ
// in case alone, so keep both spellings exact.
void ImageClip_Atlas::Reflect(Engine::TypeBuilder<ImageClip_Atlas>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("atlas", &ImageClip_Atlas::atlas)
        .Property("Atlas", &ImageClip_Atlas::Atlas, &ImageClip_Atlas::SetAtlas)
        .Method("SetMatSprite", &ImageClip_Atlas::SetMatSprite);
}

void RadialFill::Reflect(Engine::TypeBuilder<RadialFill>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("fillAmount", &RadialFill::fillAmount)
        .Field("type", &RadialFill::type)
        .Method("SetFillAmount", &RadialFill::SetFillAmount);
}

// No field is bound, so by name the material and the fill value are reached through these two
// methods.
void SpriteRendererFillComponent::Reflect(Engine::TypeBuilder<SpriteRendererFillComponent>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Method("SetMaterial", &SpriteRendererFillComponent::SetMaterial)
        .Method("SetFillValue", &SpriteRendererFillComponent::SetFillValue);
}

void UIShadowBinder::Reflect(Engine::TypeBuilder<UIShadowBinder>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("renders", &UIShadowBinder::renders)
        .Field("modelOffset", &UIShadowBinder::modelOffset);
}

// Names neither a base nor a constructor, because what it exposes is static. The static fields are
// bound by address: a write through reflection changes the one value that native code shares, not
// a per-object copy.
void RenderTexureUtils::Reflect(Engine::TypeBuilder<RenderTexureUtils>& type) {
    using R = RenderTexureUtils;
    // The + before a lambda turns it into a plain function pointer. That works for lambdas without
    // captures, so the wrappers below must take what they need as parameters or from statics.
    type.StaticField("CurShader", &R::CurShader)
        .StaticField("DownSampleNum", &R::DownSampleNum)
        .StaticField("BlurSpreadSize", &R::BlurSpreadSize)
        .StaticField("BlurIterations", &R::BlurIterations)
        .StaticProperty(
            "material", +[] { return Engine::Ref<Engine::Material>(R::material()); })
        .Static("BlurRenderTexure", &R::BlurRenderTexure)
        .Static(
            "DoColor", +[](std::vector<Engine::Color> source, const std::vector<Engine::Color>& target) {
                // `source` is the wrapper's own copy. The native call works on that copy, and
                // returning it is how the result gets back to the caller.
                R::DoColor(source, target);
                return source;
            });
}

// Has no Constructor entry, unlike the two effects derived from it. `_material` binds the stored
// member as it is, whereas `_Material` runs the accessor and wraps its result in a Ref, so reading
// the field does not trigger the accessor. The property has a getter and no setter.
void PostEffectBase::Reflect(Engine::TypeBuilder<PostEffectBase>& type) {
    type.Base<Engine::Behaviour>()
        .Field("shader", &PostEffectBase::shader)
        .Field("_material", &PostEffectBase::_material)
        .Property(
            "_Material", +[](PostEffectBase& effect) { return Engine::Ref<Engine::Material>(effect._Material()); });
}

// Names PostEffectBase as its base and lists just what it adds; `shader` and `_material` are bound
// once, in PostEffectBase::Reflect.
void TvInterfereEffect::Reflect(Engine::TypeBuilder<TvInterfereEffect>& type) {
    type.Base<PostEffectBase>()
        .Constructor<>()
        .Field("effectLifeTime", &TvInterfereEffect::effectLifeTime)
        .Field("smoothTime", &TvInterfereEffect::smoothTime)
        .Method("Interfere", &TvInterfereEffect::Interfere);
}

// distanceFactor, timeFactor, totalFactor, waveWidth and startPos have namesakes in the
// "Effects/WaterWave" shader, spelled there with a leading underscore. The shader's `_curWaveDis`
// has no bound field.
void WaterWaveEffect::Reflect(Engine::TypeBuilder<WaterWaveEffect>& type) {
    using W = WaterWaveEffect;
    type.Base<PostEffectBase>()
        .Constructor<>()
        .Field("waveLifeTime", &W::waveLifeTime)
        .Field("isIgnoreTimeScale", &W::isIgnoreTimeScale)
        .Field("distanceFactor", &W::distanceFactor)
        .Field("timeFactor", &W::timeFactor)
        .Field("totalFactor", &W::totalFactor)
        .Field("waveWidth", &W::waveWidth)
        .Field("waveSpeed", &W::waveSpeed)
        .Field("waveStartTime", &W::waveStartTime)
        .Field("startPos", &W::startPos)
        .Method("Wave", &W::Wave);
}

// OUT_POINT is a constant, so it is exposed through a getter that returns a copy. The pending move
// and the two force flags are private: PointToPos, ClearMove and the two Force methods are the
// bound way to change them, and the change shows in a later OnLateUpdate, not at the call.
void CameraControler::Reflect(Engine::TypeBuilder<CameraControler>& type) {
    using C = CameraControler;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .StaticProperty(
            "OUT_POINT", +[] { return C::OUT_POINT; })
        .Field("onCameraEvent", &C::onCameraEvent)
        .Field("onForceUpdate", &C::onForceUpdate)
        .Field("lookAtTargetMoveSmooth", &C::lookAtTargetMoveSmooth)
        .Field("moveSmooth", &C::moveSmooth)
        .Field("dirSmooth", &C::dirSmooth)
        .Field("zoomSmooth", &C::zoomSmooth)
        .Field("zoom", &C::zoom)
        .Field("lookAtTarget", &C::lookAtTarget)
        .Field("lookAtDir", &C::lookAtDir)
        .Field("lookAtOffset", &C::lookAtOffset)
        .Field("cameraRotation", &C::cameraRotation)
        .Field("rotationSmooth", &C::rotationSmooth)
        .Field("endDistanceCheck", &C::endDistanceCheck)
        .Field("autoRotationScale", &C::autoRotationScale)
        .Field("autoRotationSpeed", &C::autoRotationSpeed)
        .Field("isLock", &C::isLock)
        .Field("isOnlyLook", &C::isOnlyLook)
        .Field("isAutoRotation", &C::isAutoRotation)
        .Method("PointToPos", &C::PointToPos)
        .Method("ClearMove", &C::ClearMove)
        .Method("GetCurLookAtPosition", &C::GetCurLookAtPosition)
        .Method("ForceUpdatePosition", &C::ForceUpdatePosition)
        .Method("ForceUpdateLookAtDir", &C::ForceUpdateLookAtDir)
        .Method("OnCameraAnimEvent", &C::OnCameraAnimEvent);
}

// Play is overloaded, so a bare &A::Play would be ambiguous; each static_cast picks one overload.
// Both are bound under the same name and differ in their parameter list.
void AnimatorPlayControl::Reflect(Engine::TypeBuilder<AnimatorPlayControl>& type) {
    using A = AnimatorPlayControl;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("animator", &A::animator)
        .Field("isStartPlay", &A::isStartPlay)
        .Field("isEnablePlay", &A::isEnablePlay)
        .Method("Play", static_cast<void (A::*)()>(&A::Play))
        .Method("Play", static_cast<void (A::*)(int)>(&A::Play));
}

void IgnoreTimeParticleSystem::Reflect(Engine::TypeBuilder<IgnoreTimeParticleSystem>& type) {
    type.Base<Engine::Behaviour>().Constructor<>().Method("InitChildren", &IgnoreTimeParticleSystem::InitChildren);
}

// The bound strings repeat the C++ spelling letter for letter, as in "onProtertyChange". A lookup
// by name has to use that same spelling.
void ShaderMotionControl::Reflect(Engine::TypeBuilder<ShaderMotionControl>& type) {
    using S = ShaderMotionControl;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("onProtertyChange", &S::onProtertyChange)
        .Field("onGetProtertyValue", &S::onGetProtertyValue)
        .Field("shaderMotionProtertyTypes", &S::shaderMotionProtertyTypes)
        .Field("shaderMotionProtertys", &S::shaderMotionProtertys)
        .Field("isUnscaleTime", &S::isUnscaleTime)
        .Method("StartMotion", &S::StartMotion)
        .Method("UpdateMotion", &S::UpdateMotion);
}

void SkinnedMaterialList::Reflect(Engine::TypeBuilder<SkinnedMaterialList>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("materials", &SkinnedMaterialList::materials)
        .Method("ChangeSkinMaterial", &SkinnedMaterialList::ChangeSkinMaterial);
}

void VertexShaderUtil::Reflect(Engine::TypeBuilder<VertexShaderUtil>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("vertexDirection", &VertexShaderUtil::vertexDirection)
        .Field("isReversal", &VertexShaderUtil::isReversal)
        .Field("shaderName", &VertexShaderUtil::shaderName)
        .Field("shaderParmMap", &VertexShaderUtil::shaderParmMap);
}

// Shader sources go in first, so the effect shaders can be found by name before the component
// types exist in the registry. The nested enums are registered ahead of the classes that own them,
// under the owner's name plus their own, as in "Client.RadialFill.eRaialType".
void RegisterEffectTypes(Engine::Registry& registry) {
    RegisterEffectShaders();
    registry.Enum<MPBSetter::MPBSetterType>("Client.MPBSetter.MPBSetterType")
        .Item("Float", MPBSetter::MPBSetterType::Float)
        .Item("Vector", MPBSetter::MPBSetterType::Vector)
        .Item("Color", MPBSetter::MPBSetterType::Color);
    registry.Enum<RadialFill::eRaialType>("Client.RadialFill.eRaialType")
        .Item("arc1", RadialFill::eRaialType::arc1)
        .Item("arc2", RadialFill::eRaialType::arc2);
    registry.Add<MPBSetter>("Client.MPBSetter");
    registry.Add<ImageClip_Atlas>("Client.ImageClip_Atlas");
    registry.Add<RadialFill>("Client.RadialFill");
    registry.Add<SpriteRendererFillComponent>("Client.SpriteRendererFillComponent");
    registry.Add<UIShadowBinder>("Client.UIShadowBinder");
    registry.Enum<ShaderPropertyType>("Client.ShaderPropertyType")
        .Item("Color", ShaderPropertyType::Color)
        .Item("Float", ShaderPropertyType::Float);
    registry.Enum<VertexShaderUtil::VertexDirection>("Client.VertexShaderUtil.VertexDirection")
        .Item("X", VertexShaderUtil::VertexDirection::X)
        .Item("Y", VertexShaderUtil::VertexDirection::Y)
        .Item("Z", VertexShaderUtil::VertexDirection::Z);
    registry.Add<AnimatorPlayControl>("Client.AnimatorPlayControl");
    registry.Add<IgnoreTimeParticleSystem>("Client.IgnoreTimeParticleSystem");
    registry.Add<ShaderMotionControl>("Client.ShaderMotionControl");
    registry.Add<SkinnedMaterialList>("Client.SkinnedMaterialList");
    registry.Add<VertexShaderUtil>("Client.VertexShaderUtil");
    registry.Add<CameraControler>("Client.CameraControler");
    // The base goes in ahead of the two effects whose Reflect functions name it with
    // Base<PostEffectBase>.
    registry.Add<PostEffectBase>("Client.PostEffectBase");
    registry.Add<TvInterfereEffect>("Client.TvInterfereEffect");
    registry.Add<WaterWaveEffect>("Client.WaterWaveEffect");
    registry.Add<RenderTexureUtils>("Client.RenderTexureUtils");
}
