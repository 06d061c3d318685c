/*
 * Puts the baked lightmaps that templates carry into the engine's scene array and points renderers
 * at them. Two components extend the array: one reuses entries whose colour texture is already
 * there, the other appends its whole list and shifts its renderers' indices by the old length.
 * Both edit a copy, so the engine sees nothing until `SetLightmaps` receives it. The remaining
 * components leave the array alone: one places a single renderer, the other feeds a custom shader
 * through property blocks and the shared material.
 */
#include "client/render/lightmaps/prefab_lightmap_data.h"

#include <fmt/format.h>

#include "engine/base/console.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

void OqamPrefabLightmapData::ApplyRendererInfo(const std::vector<OqamRendererInfo>& infos,
                                               const std::map<int, int>& map) {
    for (const OqamRendererInfo& info : infos) {
        Engine::Renderer* renderer = info.renderer.get();
        const auto found = map.find(info.lightmapIndex);
        if (!renderer || found == map.end()) continue;
        renderer->lightmapIndex = found->second;
        renderer->lightmapScaleOffset = info.lightmapOffsetScale;
    }
}

void OqamPrefabLightmapData::OnCreate() {
    if (m_RendererInfo.empty()) return;
    std::vector<Engine::Ref<Engine::LightmapData>> scene = Engine::LightmapSettings::lightmaps();
    const int n = int(scene.size());
    std::map<int, int> map;
    std::vector<Engine::Ref<Engine::LightmapData>> added;
    // `map` translates the template's own index k into a scene index. Only the n entries present
    // at the start are searched, by texture pointer, and the first match wins.
    for (int k = 0; k < int(lightmapColor.size()); ++k) {
        const Engine::Texture* colour = lightmapColor[size_t(k)].get();
        int existing = -1;
        for (int i = 0; i < n && existing < 0; ++i)
            if (scene[size_t(i)]->lightmapColor.get() == colour) existing = i;
        if (existing >= 0) {
            map[k] = existing;
            continue;
        }
        auto entry = Engine::MakeRef<Engine::LightmapData>();
        entry->lightmapColor = lightmapColor[size_t(k)];
        added.push_back(entry);
        // The new entry's slot once `added` is joined to the end: with n = 3, the first new
        // texture gives 3 + 1 - 1 = 3, the second 4.
        map[k] = n + int(added.size()) - 1;
    }
    if (!added.empty()) {
        scene.insert(scene.end(), added.begin(), added.end());
        Engine::LightmapSettings::SetLightmaps(scene);
    }
    ApplyRendererInfo(m_RendererInfo, map);
}

void PrefabLightmapData::ApplyRendererInfo(const std::vector<PrefabRendererInfo>& infos, int offset) {
    for (size_t i = 0; i < infos.size(); ++i) {
        Engine::MeshRenderer* renderer = infos[i].renderer.get();
        if (!renderer) {
            Engine::Console::LogWarning(fmt::format("RendererInfo Renderer Error  ---- {}", i));
            continue;
        }
        // With four entries already in the scene, a record with index 1 ends up at 5.
        renderer->lightmapIndex = infos[i].lightmapIndex + offset;
        renderer->lightmapScaleOffset = infos[i].lightmapOffsetScale;
    }
}

void PrefabLightmapData::Init() {
    if (m_RendererInfo.empty()) return;
    std::vector<Engine::Ref<Engine::LightmapData>> scene = Engine::LightmapSettings::lightmaps();
    const int n = int(scene.size());
    for (size_t i = 0; i < m_Lightmaps.size(); ++i) {
        auto entry = Engine::MakeRef<Engine::LightmapData>();
        entry->lightmapColor = m_Lightmaps[i];
        if (i < m_LightmapDirs.size()) entry->lightmapDir = m_LightmapDirs[i];
        if (i < m_ShadowMasks.size()) entry->shadowMask = m_ShadowMasks[i];
        scene.push_back(entry);
    }
    // n was taken before the loop grew `scene`, so it is the slot of this template's first
    // lightmap.
    ApplyRendererInfo(m_RendererInfo, n);
    Engine::LightmapSettings::SetLightmapsMode(m_LightmapsMode);
    Engine::LightmapSettings::SetLightmaps(scene);
}

void PrefabLightmapData::OnUpdate() {
    // When the array is empty the offset is 0, so the records' own indices are used unchanged.
    if (Engine::LightmapSettings::lightmapCount() == 0) Init();
}

void PrefabLightmapData::OnDestroy() { Engine::LightmapSettings::SetLightmaps({}); }

void MeshLightmapSetting::LoadSettings() {
    if (auto* renderer = object()->GetComponent<Engine::Renderer>()) {
        renderer->lightmapIndex = lightmapIndex;
        renderer->lightmapScaleOffset = lightmapScaleOffset;
    }
}

void MeshLightmapSetting::OnCreate() {
    LoadSettings();
    Engine::SceneObject::Destroy(this);
}

void SettingMaterialLightmapData::Init() {
    if (!m_RendererInfo.empty() && m_LightMaps) SettingMaterial();
}

void SettingMaterialLightmapData::SettingMaterial() {
    // One block serves the renderers in turn. `OnDisable` drops it, so the next enable makes a
    // fresh one.
    if (!_block) _block = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    for (const MaterialLightmapInfo& info : m_RendererInfo) {
        Engine::MeshRenderer* renderer = info.renderer.get();
        if (!renderer) continue;
        // Loads the renderer's current properties first, because `SetPropertyBlock` replaces the
        // whole block and would otherwise lose the others.
        renderer->GetPropertyBlock(*_block);
        _block->SetVector("_LightmapUV", info.lightmapData);
        renderer->SetPropertyBlock(*_block);
        if (Engine::Material* material = renderer->sharedMaterial())
            material->SetTexture("_CustomLightmap", m_LightMaps.get());
    }
}

}  // namespace GameFrameWork
