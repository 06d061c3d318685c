/*
 * Describes the lightmap components and their data records to the engine's reflection system under
 * string names. Each Reflect pairs those strings with C++ members, and RegisterLightmapTypes adds
 * the types to the registry under full dotted names before adding the shader sources. The strings
 * are independent of the C++ identifiers: renaming a member leaves its outside name alone, while
 * editing a string breaks lookups that use the old one.
 */
#include "client/render/lightmaps/lightmap_shaders.h"
#include "client/render/lightmaps/lightmap_swapper.h"
#include "client/render/lightmaps/lightmaps_types.h"
#include "client/render/lightmaps/prefab_lightmap_data.h"
#include "client/render/lightmaps/scene_lightmap_manager.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

// A plain record: it has a constructor but names no Behaviour base, unlike the component types
// described here.
void OqamLightmapData::Reflect(Engine::TypeBuilder<OqamLightmapData>& type) {
    type.Constructor<>()
        .Field("key", &OqamLightmapData::key)
        .Field("lightmapColor", &OqamLightmapData::lightmapColor)
        .Field("shadowMask", &OqamLightmapData::shadowMask)
        .Field("lightmapDir", &OqamLightmapData::lightmapDir);
}

// Instance is bound with a getter and a setter, isDestroy with a getter alone, so callers can
// replace the instance but are given no way to set isDestroy. lightmapCount is not stored: the
// lambda works it out from the size of lightmapDataList at each read.
void SceneLightmapManager::Reflect(Engine::TypeBuilder<SceneLightmapManager>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .StaticProperty("Instance", &SceneLightmapManager::Instance, &SceneLightmapManager::SetInstance)
        .StaticProperty("isDestroy", &SceneLightmapManager::isDestroy)
        .Field("m_gapTime", &SceneLightmapManager::m_gapTime)
        .Method("AddLightmapDataFromRoot", &SceneLightmapManager::AddLightmapDataFromRoot)
        .Method("RemoveLightmapDataFromRoot", &SceneLightmapManager::RemoveLightmapDataFromRoot)
        .Method("RegisterLightmapItem", &SceneLightmapManager::RegisterLightmapItem)
        .Method("RemoveLightmapItem", &SceneLightmapManager::RemoveLightmapItem)
        .Method("GetLightmapIndex", &SceneLightmapManager::GetLightmapIndex)
        .Method("UpdateLightMapItems", &SceneLightmapManager::UpdateLightMapItems)
        .Method("Reset", &SceneLightmapManager::Reset)
        .Property("lightmapCount", [](const SceneLightmapManager& self) { return int(self.lightmapDataList().size()); })
        .Property("itemCount", &SceneLightmapManager::itemCount);
}

void CustomLightmapItemsRoot::Reflect(Engine::TypeBuilder<CustomLightmapItemsRoot>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("lightmapDataList", &CustomLightmapItemsRoot::lightmapDataList)
        .Field("tileSize", &CustomLightmapItemsRoot::tileSize)
        .Field("InitRendererOnStart", &CustomLightmapItemsRoot::InitRendererOnStart)
        .Field("_renderers", &CustomLightmapItemsRoot::_renderers)
        .Field("secondLightMapFinal", &CustomLightmapItemsRoot::secondLightMapFinal)
        .Field("secondLightMapDir", &CustomLightmapItemsRoot::secondLightMapDir)
        .Method("AddBakeLights", &CustomLightmapItemsRoot::AddBakeLights)
        .Method("RemoveBakeLights", &CustomLightmapItemsRoot::RemoveBakeLights)
        .Method("UpdateAllRendererLightMap", &CustomLightmapItemsRoot::UpdateAllRendererLightMap)
        .Method("SetAllRendererActive", &CustomLightmapItemsRoot::SetAllRendererActive)
        .Method("OnDrawGizmos", &CustomLightmapItemsRoot::OnDrawGizmos);
}

// lightmapColorName and shadowMaskName are instance fields, so their values can differ from one
// item to the next.
void CustomLightmapItem::Reflect(Engine::TypeBuilder<CustomLightmapItem>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("lightmapScaleOffset", &CustomLightmapItem::lightmapScaleOffset)
        .Field("lightmapColorName", &CustomLightmapItem::lightmapColorName)
        .Field("shadowMaskName", &CustomLightmapItem::shadowMaskName)
        .Method("UpdateLightmap", &CustomLightmapItem::UpdateLightmap);
}

// The three field names match those of PrefabRendererInfo, but these are separate types registered
// under separate names; a field added to one does not appear in the other.
void OqamRendererInfo::Reflect(Engine::TypeBuilder<OqamRendererInfo>& type) {
    type.Constructor<>()
        .Field("renderer", &OqamRendererInfo::renderer)
        .Field("lightmapIndex", &OqamRendererInfo::lightmapIndex)
        .Field("lightmapOffsetScale", &OqamRendererInfo::lightmapOffsetScale);
}

// Exposes data only: no method is bound here, so the type adds nothing to call by name beyond what
// its base offers.
void OqamPrefabLightmapData::Reflect(Engine::TypeBuilder<OqamPrefabLightmapData>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("m_RendererInfo", &OqamPrefabLightmapData::m_RendererInfo)
        .Field("lightmapColor", &OqamPrefabLightmapData::lightmapColor);
}

void PrefabRendererInfo::Reflect(Engine::TypeBuilder<PrefabRendererInfo>& type) {
    type.Constructor<>()
        .Field("renderer", &PrefabRendererInfo::renderer)
        .Field("lightmapIndex", &PrefabRendererInfo::lightmapIndex)
        .Field("lightmapOffsetScale", &PrefabRendererInfo::lightmapOffsetScale);
}

// Unlike OqamPrefabLightmapData, this type binds Init, so it can be run by name. Its three map
// fields are bound separately, and changing one through its member pointer does not touch the
// others.
void PrefabLightmapData::Reflect(Engine::TypeBuilder<PrefabLightmapData>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("m_LightmapsMode", &PrefabLightmapData::m_LightmapsMode)
        .Field("m_RendererInfo", &PrefabLightmapData::m_RendererInfo)
        .Field("m_Lightmaps", &PrefabLightmapData::m_Lightmaps)
        .Field("m_LightmapDirs", &PrefabLightmapData::m_LightmapDirs)
        .Field("m_ShadowMasks", &PrefabLightmapData::m_ShadowMasks)
        .Method("Init", &PrefabLightmapData::Init);
}

// A Field is a bare member pointer, which gives the component no hook when a value is written.
// LoadSettings is bound beside the two fields as a call of its own.
void MeshLightmapSetting::Reflect(Engine::TypeBuilder<MeshLightmapSetting>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("lightmapIndex", &MeshLightmapSetting::lightmapIndex)
        .Field("lightmapScaleOffset", &MeshLightmapSetting::lightmapScaleOffset)
        .Method("LoadSettings", &MeshLightmapSetting::LoadSettings);
}

void MaterialLightmapInfo::Reflect(Engine::TypeBuilder<MaterialLightmapInfo>& type) {
    type.Constructor<>()
        .Field("renderer", &MaterialLightmapInfo::renderer)
        .Field("lightmapData", &MaterialLightmapInfo::lightmapData);
}

void SettingMaterialLightmapData::Reflect(Engine::TypeBuilder<SettingMaterialLightmapData>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("m_RendererInfo", &SettingMaterialLightmapData::m_RendererInfo)
        .Field("m_LightMaps", &SettingMaterialLightmapData::m_LightMaps)
        .Method("Init", &SettingMaterialLightmapData::Init)
        .Method("SettingMaterial", &SettingMaterialLightmapData::SettingMaterial);
}

// SwapLightmap and RestoreLightmap have two overloads each, so a bare member pointer would be
// ambiguous; every cast picks one signature. Both overloads share a name and differ in their
// arguments: none, or a texture and an index. The form without arguments takes both from the
// component's own fields.
void SS_LightmapSwapper::Reflect(Engine::TypeBuilder<SS_LightmapSwapper>& type) {
    // ren is bound with one accessor and no setter, while savedLightmap is a plain field that
    // SaveLightmap fills and outside code can overwrite. applyNewLightmapOnEnable is read in
    // OnEnable, so it has to be set before the component is enabled to have an effect.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("applyNewLightmapOnEnable", &SS_LightmapSwapper::applyNewLightmapOnEnable)
        .Field("lightmapIndex", &SS_LightmapSwapper::lightmapIndex)
        .Field("newLightmap", &SS_LightmapSwapper::newLightmap)
        .Field("savedLightmap", &SS_LightmapSwapper::savedLightmap)
        .Field("lpStorage", &SS_LightmapSwapper::lpStorage)
        .Property("ren", &SS_LightmapSwapper::ren)
        .Method("GetLightmapIndex", &SS_LightmapSwapper::GetLightmapIndex)
        .Method("SaveLightmap", &SS_LightmapSwapper::SaveLightmap)
        .Method("SwapLightmap", static_cast<void (SS_LightmapSwapper::*)()>(&SS_LightmapSwapper::SwapLightmap))
        .Method("SwapLightmap",
                static_cast<void (SS_LightmapSwapper::*)(Engine::Texture*, int)>(&SS_LightmapSwapper::SwapLightmap))
        .Method("RestoreLightmap", static_cast<void (SS_LightmapSwapper::*)()>(&SS_LightmapSwapper::RestoreLightmap))
        .Method("RestoreLightmap",
                static_cast<void (SS_LightmapSwapper::*)(Engine::Texture*, int)>(&SS_LightmapSwapper::RestoreLightmap));
}

// One probe's lighting split by colour channel: c1, c2 and c3 hold channels 0, 1 and 2 of its
// spherical harmonics. ApplyHarmonics skips a record in which one of them has fewer than 9 values.
void TCachedHarmonics::Reflect(Engine::TypeBuilder<TCachedHarmonics>& type) {
    type.Constructor<>()
        .Field("c1", &TCachedHarmonics::c1)
        .Field("c2", &TCachedHarmonics::c2)
        .Field("c3", &TCachedHarmonics::c3);
}

// positions and harmonics are parallel: entry i of one belongs to entry i of the other, so code
// that edits them by name has to keep them aligned. harmonicsCount only records the size of the
// last grab; ApplyHarmonics goes by the lists themselves. GetHarmonicsIdByPosition works without
// an instance, hence Static instead of Method.
void SS_LightProbeStorage::Reflect(Engine::TypeBuilder<SS_LightProbeStorage>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("applyHarmonicsOnEnable", &SS_LightProbeStorage::applyHarmonicsOnEnable)
        .Field("applyHarmonicsOnStart", &SS_LightProbeStorage::applyHarmonicsOnStart)
        .Field("harmonicsMul", &SS_LightProbeStorage::harmonicsMul)
        .Field("lightProbeComponent", &SS_LightProbeStorage::lightProbeComponent)
        .Field("positions", &SS_LightProbeStorage::positions)
        .Field("harmonics", &SS_LightProbeStorage::harmonics)
        .Field("harmonicsCount", &SS_LightProbeStorage::harmonicsCount)
        .Field("precision", &SS_LightProbeStorage::precision)
        .Method("GrabHarmonics", &SS_LightProbeStorage::GrabHarmonics)
        .Method("ApplyHarmonics", &SS_LightProbeStorage::ApplyHarmonics)
        .Static("GetHarmonicsIdByPosition", &SS_LightProbeStorage::GetHarmonicsIdByPosition);
}

}  // namespace GameFrameWork

namespace Core::Utils::Lightmap {

// The two methods copy in opposite directions: LoadBakeTex puts bakeTex on the probe,
// BindingBakeTex stores the probe's texture in bakeTex.
void BakeReflectionProbe::Reflect(Engine::TypeBuilder<BakeReflectionProbe>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("bakeTex", &BakeReflectionProbe::bakeTex)
        .Property("probe", &BakeReflectionProbe::probe)
        .Method("LoadBakeTex", &BakeReflectionProbe::LoadBakeTex)
        .Method("BindingBakeTex", &BakeReflectionProbe::BindingBakeTex);
}

}  // namespace Core::Utils::Lightmap

namespace Core::Utils::Extension {

// Exposes no members of its own, just the base and a constructor.
void MeshRendererExtend::Reflect(Engine::TypeBuilder<MeshRendererExtend>& type) {
    type.Base<Engine::Behaviour>().Constructor<>();
}

}  // namespace Core::Utils::Extension

// Registered names follow the C++ namespaces with Client in front and dots between:
// GameFrameWork::CustomLightmapItem becomes Client.GameFrameWork.CustomLightmapItem. They are
// written by hand, so moving a class to another namespace does not change its name here. A new
// type needs both a Reflect and an Add line.
void RegisterLightmapTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Add<OqamLightmapData>("Client.GameFrameWork.OqamLightmapData");
    registry.Add<SceneLightmapManager>("Client.GameFrameWork.SceneLightmapManager");
    registry.Add<CustomLightmapItemsRoot>("Client.GameFrameWork.CustomLightmapItemsRoot");
    registry.Add<CustomLightmapItem>("Client.GameFrameWork.CustomLightmapItem");
    registry.Add<OqamRendererInfo>("Client.GameFrameWork.OqamRendererInfo");
    registry.Add<OqamPrefabLightmapData>("Client.GameFrameWork.OqamPrefabLightmapData");
    registry.Add<PrefabRendererInfo>("Client.GameFrameWork.PrefabRendererInfo");
    registry.Add<PrefabLightmapData>("Client.GameFrameWork.PrefabLightmapData");
    registry.Add<MeshLightmapSetting>("Client.GameFrameWork.MeshLightmapSetting");
    registry.Add<MaterialLightmapInfo>("Client.GameFrameWork.MaterialLightmapInfo");
    registry.Add<SettingMaterialLightmapData>("Client.GameFrameWork.SettingMaterialLightmapData");
    registry.Add<SS_LightmapSwapper>("Client.GameFrameWork.SS_LightmapSwapper");
    registry.Add<TCachedHarmonics>("Client.GameFrameWork.TCachedHarmonics");
    registry.Add<SS_LightProbeStorage>("Client.GameFrameWork.SS_LightProbeStorage");
    // This type and the next live outside GameFrameWork, so the using directive does not cover
    // them and they are spelled out in full.
    registry.Add<Core::Utils::Lightmap::BakeReflectionProbe>("Client.Core.Utils.Lightmap.BakeReflectionProbe");
    registry.Add<Core::Utils::Extension::MeshRendererExtend>("Client.Core.Utils.Extension.MeshRendererExtend");
    // Material files name these shaders; nothing compiles until one is found.
    LightmapShaders::AddSources();
}
