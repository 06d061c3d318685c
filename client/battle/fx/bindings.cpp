/*
 * Describes the battle effect classes to the engine's reflection, so that scripts can reach them
 * by name. Each Reflect function lists one class's base, constructor, fields and methods on a type
 * builder, and RegisterBattleFxTypes enters the classes in the registry under their full names.
 * The quoted names are a contract of their own: renaming a C++ member leaves the script name as it
 * is, and changing a quoted name breaks whoever uses it.
 */
#include "client/battle/battle_types.h"
#include "client/battle/fx/battle_fly_number_helper.h"
#include "client/battle/fx/battle_fly_text.h"
#include "client/battle/fx/battle_shaders.h"
#include "client/battle/fx/fly_number.h"
#include "client/battle/fx/fx_types.h"
#include "client/battle/fx/line_linker.h"
#include "client/battle/fx/line_renderer_target.h"
#include "client/battle/fx/mesh_baker.h"
#include "client/battle/fx/serialized_clip.h"
#include "engine/graphics/line_renderer.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace JovScripts::Assets {

// ApplyClip sends duration, frameTime and infoBuffer to the material. frameCount is not among
// them: the shader works the count out again from duration / frameTime, so those two have to agree
// with the data.
void SerializedClip::Reflect(Engine::TypeBuilder<SerializedClip>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("duration", &SerializedClip::duration)
        .Field("frameCount", &SerializedClip::frameCount)
        .Field("frameTime", &SerializedClip::frameTime)
        .Field("infoBuffer", &SerializedClip::infoBuffer);
}

}  // namespace JovScripts::Assets

namespace JovScripts::Logic::Battle {

// The constants give scripts the property names as text, while the C++ side uses ids made from the
// same text in FlyNumberProperties. A renamed shader property therefore has to change in the
// shader, in those ids and here. The number() and digitCount() getters are not exposed.
void FlyNumber::Reflect(Engine::TypeBuilder<FlyNumber>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("animeClip", &FlyNumber::animeClip)
        .Method("SetFlyNumber", &FlyNumber::SetFlyNumber)
        .Method("DoAnimeClip", &FlyNumber::DoAnimeClip)
        .Constant("_ClipDuration", "_ClipDuration")
        .Constant("_ClipFrameTime", "_ClipFrameTime")
        .Constant("_ClipInfoBuffer", "_ClipInfoBuffer")
        .Constant("_Number", "_Number")
        .Constant("_DigitCount", "_DigitCount")
        .Constant("_StartTime", "_StartTime")
        .Constant("_RecordTime", "_RecordTime")
        .Constant("_Critical", "_Critical")
        .Constant("_Recover", "_Recover")
        .Constant("_Pause", "_Pause");
}

// Everything here is static, and neither a base nor a constructor is declared, since the helper
// holds no state. The property ids are bound as getter functions without a setter. ShownFill stays
// on the C++ side.
void BattleFlyNumberHelper::Reflect(Engine::TypeBuilder<BattleFlyNumberHelper>& type) {
    type.Static("PlayHarm", &BattleFlyNumberHelper::PlayHarm)
        .Static("DoFlyNumberText", &BattleFlyNumberHelper::DoFlyNumberText)
        .Static("SetBloodBar", &BattleFlyNumberHelper::SetBloodBar)
        .Static("InitBloodBarAnim", &BattleFlyNumberHelper::InitBloodBarAnim)
        .Static("SetBloodBarAnim", &BattleFlyNumberHelper::SetBloodBarAnim)
        .Static("ChangeBloodBarFillAmount", &BattleFlyNumberHelper::ChangeBloodBarFillAmount)
        .StaticProperty("FillAmountProperty", &BattleFlyNumberHelper::FillAmountProperty)
        .StaticProperty("AnimStartTimeProperty", &BattleFlyNumberHelper::AnimStartTimeProperty)
        .StaticProperty("AnimStartFillAmountProperty", &BattleFlyNumberHelper::AnimStartFillAmountProperty)
        .StaticProperty("AnimEndFillAmountProperty", &BattleFlyNumberHelper::AnimEndFillAmountProperty)
        .StaticProperty("AnimTimeProperty", &BattleFlyNumberHelper::AnimTimeProperty)
        .StaticProperty("AnimDelayTimeProperty", &BattleFlyNumberHelper::AnimDelayTimeProperty);
}

// The quoted names follow the members letter for letter, "lineRenders" included.
void LineLinker::Reflect(Engine::TypeBuilder<LineLinker>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("lineRenders", &LineLinker::lineRenders)
        .Field("lineStart", &LineLinker::lineStart)
        .Field("lineEnd", &LineLinker::lineEnd)
        .Method("SetLineEndPoint", &LineLinker::SetLineEndPoint);
}

// The base is BattleEntity, not Behaviour as for FlyNumber, which is where pausing comes from.
// DoAnimeClip takes a number and a critical flag here but no arguments on FlyNumber, so a script
// cannot treat the two calls alike. ResetPauseState is virtual, so a call through this pointer
// reaches the override.
void BattleFlyText::Reflect(Engine::TypeBuilder<BattleFlyText>& type) {
    type.Base<BattleEntity>()
        .Constructor<>()
        .Field("animeClip", &BattleFlyText::animeClip)
        .Method("SetFlyNumber", &BattleFlyText::SetFlyNumber)
        .Method("DoAnimeClip", &BattleFlyText::DoAnimeClip)
        .Method("ResetPauseState", &BattleFlyText::ResetPauseState);
}

void LineRendererTarget::Reflect(Engine::TypeBuilder<LineRendererTarget>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("mainLineRendererEntitys", &LineRendererTarget::mainLineRendererEntitys)
        .Method("InitMainLineRendererEntity", &LineRendererTarget::InitMainLineRendererEntity)
        .Method("RemoveMainLineRendererEntity", &LineRendererTarget::RemoveMainLineRendererEntity);
}

void MeshBakerInstance::Reflect(Engine::TypeBuilder<MeshBakerInstance>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("primaryInstance", &MeshBakerInstance::primaryInstance)
        .Field("refInstance", &MeshBakerInstance::refInstance)
        .Field("rendererObj", &MeshBakerInstance::rendererObj)
        .Field("instanceIndex", &MeshBakerInstance::instanceIndex)
        .Field("assetIndex", &MeshBakerInstance::assetIndex)
        .Method("GetShaderInstanceId", &MeshBakerInstance::GetShaderInstanceId);
}

// Names differ in case between the two baker classes: "RendererObj" here, "rendererObj" on
// MeshBakerInstance. Lookups that respect case need the right one.
void MeshBakerAsset::Reflect(Engine::TypeBuilder<MeshBakerAsset>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("AssetInstances", &MeshBakerAsset::AssetInstances)
        .Field("RendererObj", &MeshBakerAsset::RendererObj)
        .Field("InstanceCount", &MeshBakerAsset::InstanceCount)
        .Method("GetInstance", &MeshBakerAsset::GetInstance)
        .Method("DestroyInstance", &MeshBakerAsset::DestroyInstance);
}

}  // namespace JovScripts::Logic::Battle

// The registered names are plain text starting with "Client.", a prefix the C++ namespaces do not
// have, so moving a class to another namespace does not change them. A new effect class needs its
// own Add here besides its Reflect.
void RegisterBattleFxTypes(Engine::Registry& registry) {
    using namespace JovScripts::Logic::Battle;
    registry.Add<JovScripts::Assets::SerializedClip>("Client.JovScripts.Assets.SerializedClip");
    registry.Add<FlyNumber>("Client.JovScripts.Logic.Battle.FlyNumber");
    registry.Add<BattleFlyNumberHelper>("Client.JovScripts.Logic.Battle.BattleFlyNumberHelper");
    registry.Add<LineLinker>("Client.JovScripts.Logic.Battle.LineLinker");
    registry.Add<LineRendererTarget>("Client.JovScripts.Logic.Battle.LineRendererTarget");
    registry.Add<BattleFlyText>("Client.JovScripts.Logic.Battle.BattleFlyText");
    // The items are listed by hand; an enumerator added in C++ stays unknown to the registry until
    // it gets an Item too.
    registry.Enum<EMeshBakerAssetType>("Client.JovScripts.Logic.Battle.EMeshBakerAssetType")
        .Item("Asset", EMeshBakerAssetType::Asset)
        .Item("Primary", EMeshBakerAssetType::Primary)
        .Item("Instance", EMeshBakerAssetType::Instance);
    registry.Add<MeshBakerInstance>("Client.JovScripts.Logic.Battle.MeshBakerInstance");
    registry.Add<MeshBakerAsset>("Client.JovScripts.Logic.Battle.MeshBakerAsset");
    // Material files name the battle shaders; nothing compiles until one is found.
    BattleShaders::AddSources();
    // Steering and hit types have their own functions, called from here so that one call covers
    // the whole group.
    RegisterSteeringTypes(registry);
    RegisterHitTypes(registry);
}
