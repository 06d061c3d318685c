/*
 * Keeps the engine's lightmap array equal to a keyed list, and keeps renderer indices in step with
 * it. Roots bring their sets on start and take them away when destroyed; each such change writes
 * the array at once and marks the manager dirty. Its `OnUpdate` later has the registered items
 * look their keys up again. Items also look themselves up on start, without waiting. When
 * destroyed, roots and items use only a manager that already exists, so teardown does not create
 * one.
 */
#include "client/render/lightmaps/scene_lightmap_manager.h"

#include <algorithm>

#include "engine/base/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

SceneLightmapManager* SceneLightmapManager::Instance() {
    std::lock_guard guard(_lock);
    // The handle yields null once its manager is gone, and the search below then starts again. A
    // manager that is found or created is stored, so later calls return here.
    if (SceneLightmapManager* manager = _instance.get()) return manager;
    if (auto* found = Engine::SceneObject::FindObjectOfType<SceneLightmapManager>()) {
        _instance = found;
        return found;
    }
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Scene Lightmap Manager");
    Engine::SceneObject::DontDestroyOnLoad(object.get());
    _instance = object->AddComponent<SceneLightmapManager>();
    _isDestroy = false;
    return _instance.get();
}

void SceneLightmapManager::SetInstance(SceneLightmapManager* manager) {
    std::lock_guard guard(_lock);
    _instance = manager;
}

void SceneLightmapManager::OnCreate() { _lastTime = Engine::Time::realtimeSinceStartup(); }

void SceneLightmapManager::OnDestroy() {
    _isDestroy = true;
    _s2lm.clear();
    _lightmapDataList.clear();
    _lmkey2idx.clear();
    _itemSet.clear();
    std::lock_guard guard(_lock);
    // A different live manager that was set in the meantime stays; the handle is reset only if it
    // points here or at nothing.
    if (_instance.get() == this || !_instance) _instance = nullptr;
}

void SceneLightmapManager::AddLightmapDataFromRoot(const std::vector<OqamLightmapData>& sets) {
    for (const OqamLightmapData& set : sets) {
        if (set.key.empty()) {
            Engine::Console::LogWarning("SceneLightmapManager: a lightmap set without a key is skipped");
            continue;
        }
        auto entry = Engine::MakeRef<Engine::LightmapData>();
        entry->lightmapColor = set.lightmapColor;
        entry->shadowMask = set.shadowMask;
        entry->lightmapDir = set.lightmapDir;
        // The first set wins even within one call. The entry just built is then dropped, and
        // neither the list nor the index table changes.
        if (_s2lm.contains(set.key)) continue;
        _s2lm.emplace(set.key, entry);
        _lightmapDataList.push_back(entry);
        _lmkey2idx[set.key] = int(_lightmapDataList.size()) - 1;
    }
    UpdateLightmaps();
}

void SceneLightmapManager::RemoveLightmapDataFromRoot(const std::vector<OqamLightmapData>& sets) {
    for (const OqamLightmapData& set : sets) {
        const auto found = _s2lm.find(set.key);
        if (found == _s2lm.end()) continue;
        // Holds its own reference because erasing the map node destroys `found->second`, and the
        // entry is still needed to find it in the list.
        const Engine::Ref<Engine::LightmapData> entry = found->second;
        _s2lm.erase(found);
        std::erase(_lightmapDataList, entry);
        _lmkey2idx.erase(set.key);
    }
    // Removal moves later entries down: with A, B, C at 0, 1, 2, taking A out leaves B at 0 and C
    // at 1. The map has no useful order, so positions are read from the list.
    for (const auto& [key, entry] : _s2lm) {
        const auto at = std::find(_lightmapDataList.begin(), _lightmapDataList.end(), entry);
        if (at != _lightmapDataList.end()) _lmkey2idx[key] = int(at - _lightmapDataList.begin());
    }
    UpdateLightmaps();
}

void SceneLightmapManager::UpdateLightmaps() {
    Engine::LightmapSettings::SetLightmaps(_lightmapDataList);
    // Set even when the sets changed nothing, so each add or remove call leads to a re-pointing.
    _dirty = true;
}

void SceneLightmapManager::RegisterLightmapItem(CustomLightmapItem* item) {
    if (!item) return;
    // A repeated registration is ignored, so an item is re-pointed once per pass.
    if (std::find(_itemSet.begin(), _itemSet.end(), item) == _itemSet.end()) _itemSet.emplace_back(item);
}

void SceneLightmapManager::RemoveLightmapItem(CustomLightmapItem* item) { std::erase(_itemSet, item); }

int SceneLightmapManager::GetLightmapIndex(const std::string& key) const {
    const auto found = _lmkey2idx.find(key);
    return found == _lmkey2idx.end() ? -1 : found->second;
}

void SceneLightmapManager::UpdateLightMapItems() {
    // A snapshot: an item's renderer look-up runs no script, but items may be destroyed meanwhile.
    const std::vector<Engine::Handle<CustomLightmapItem>> items = _itemSet;
    for (const auto& item : items)
        if (CustomLightmapItem* live = item.get()) live->UpdateLightmap();
    _dirty = false;
    _lastTime = Engine::Time::realtimeSinceStartup();
}

void SceneLightmapManager::OnUpdate() {
    // If the last pass was at 10.0 s and a change comes at 10.05 s, the items wait for the first
    // frame after 10.1 s. `OnCreate` starts the clock, so the first pass waits too.
    if (_dirty && Engine::Time::realtimeSinceStartup() > _lastTime + m_gapTime) UpdateLightMapItems();
}

void SceneLightmapManager::Reset() {
    _s2lm.clear();
    _lightmapDataList.clear();
    _lmkey2idx.clear();
    _itemSet.clear();
}

void CustomLightmapItemsRoot::OnStart() {
    // Runs before the optional search, so it works on the stored `_renderers` and looks for them
    // itself only if that list is empty. The flag then rebuilds the list for later calls.
    AddBakeLights();
    if (InitRendererOnStart) FindRenderers();
}

void CustomLightmapItemsRoot::OnDestroy() {
    // A destroyed manager has already cleared its collections, so there is nothing left to take
    // out.
    if (SceneLightmapManager::isDestroy()) return;
    if (SceneLightmapManager* manager = SceneLightmapManager::existing())
        manager->RemoveLightmapDataFromRoot(lightmapDataList);
}

void CustomLightmapItemsRoot::AddBakeLights() {
    SceneLightmapManager::Instance()->AddLightmapDataFromRoot(lightmapDataList);
    UpdateAllRendererLightMap();
}

void CustomLightmapItemsRoot::RemoveBakeLights() {
    SceneLightmapManager::Instance()->RemoveLightmapDataFromRoot(lightmapDataList);
}

void CustomLightmapItemsRoot::FindRenderers() {
    _renderers.clear();
    for (auto* renderer : object()->GetComponentsInChildren<Engine::Renderer>(true)) _renderers.emplace_back(renderer);
}

void CustomLightmapItemsRoot::UpdateAllRendererLightMap() {
    if (_renderers.empty()) FindRenderers();
    for (const auto& handle : _renderers) {
        Engine::Renderer* renderer = handle.get();
        if (!renderer) continue;
        // A fresh block for each renderer, so no property carries over from the previous one.
        auto block = Engine::MakeRef<Engine::MaterialPropertyBlock>();
        renderer->GetPropertyBlock(*block);
        if (!secondLightMapFinal) {
            // Empties the whole block, including properties other code put there, not just the two
            // second-lightmap textures.
            block->Clear();
        } else {
            block->SetTexture("_SecondLightMapFinal", secondLightMapFinal.get());
            // A missing direction map is left unset: a null texture would read as white, a strong direction.
            if (secondLightMapDir) block->SetTexture("_SecondLightMapDir", secondLightMapDir.get());
        }
        renderer->SetPropertyBlock(*block);
    }
}

void CustomLightmapItemsRoot::SetAllRendererActive(bool active) {
    for (const auto& handle : _renderers)
        if (Engine::Renderer* renderer = handle.get()) renderer->SetEnabled(active);
}

void CustomLightmapItemsRoot::OnDrawGizmos() {
    Engine::Gizmos::color = Engine::Color(1, 0.92156863f, 0.015686275f, 1);
    Engine::Gizmos::DrawWireCube(transform()->position(), Engine::Vector3(tileSize, 0.1f, tileSize));
}

void CustomLightmapItem::OnStart() {
    // Registering lets a set that arrives after this item still reach it: the look-up below gives
    // -1 for now, and the manager's next pass corrects it.
    SceneLightmapManager::Instance()->RegisterLightmapItem(this);
    UpdateLightmap();
}

void CustomLightmapItem::OnDestroy() {
    if (SceneLightmapManager::isDestroy()) return;
    if (SceneLightmapManager* manager = SceneLightmapManager::existing()) manager->RemoveLightmapItem(this);
}

void CustomLightmapItem::UpdateLightmap() {
    // The renderer is kept after the first look-up. While there is none, each call searches again,
    // so one added later is picked up.
    if (!_render) _render = object()->GetComponent<Engine::Renderer>();
    Engine::Renderer* renderer = _render.get();
    if (!renderer) return;
    const SceneLightmapManager* manager = SceneLightmapManager::existing();
    const int index = manager ? manager->GetLightmapIndex(lightmapColorName) : -1;
    // Written even when it is -1, so a renderer whose key was removed does not keep pointing at a
    // slot that may now hold another lightmap. Its scale-offset stays as it was until the key is
    // found again.
    renderer->lightmapIndex = index;
    if (index != -1) renderer->lightmapScaleOffset = lightmapScaleOffset;
}

}  // namespace GameFrameWork
