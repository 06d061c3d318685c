#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/gizmos.h"
#include "engine/graphics/lightmap_settings.h"
#include "engine/graphics/renderer.h"
#include "engine/math/vector4.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

class CustomLightmapItem;

/// One keyed lightmap of a set that a `CustomLightmapItemsRoot` brings.
struct OqamLightmapData {
    static void Reflect(Engine::TypeBuilder<OqamLightmapData>& type);

    std::string key;
    Engine::Ref<Engine::Texture> lightmapColor;
    Engine::Ref<Engine::Texture> shadowMask;
    Engine::Ref<Engine::Texture> lightmapDir;
};

/// Owns the scene lightmap array as a keyed collection: sets are added and removed by key, and the array written
/// to the engine is exactly its list (entries put there by others are dropped). Registered items look their index
/// up by key; after a change they are re-pointed in the first frame at least 0.1 s of real time after the last
/// re-pointing, so several changes in one frame re-point them once.
class SceneLightmapManager final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SceneLightmapManager>& type);

    /// The manager: the one set, else the first found in the scenes, else a new persistent object
    /// "Scene Lightmap Manager" carrying one.
    static SceneLightmapManager* Instance();
    static void SetInstance(SceneLightmapManager* manager);
    /// True once the manager has been destroyed, until a new one is created by `Instance`.
    static bool isDestroy() { return _isDestroy; }
    /// The manager if one is set, without creating one.
    static SceneLightmapManager* existing() { return _instance.get(); }

    float m_gapTime = 0.1f;  ///< Least real time in seconds between two re-pointings of the items.

    /// Adds each set whose key is new (the first set to bring a key wins; a set without a key is skipped), then
    /// writes the engine array.
    void AddLightmapDataFromRoot(const std::vector<OqamLightmapData>& sets);
    /// Removes the sets' keys and entries, re-indexes the rest, then writes the engine array.
    void RemoveLightmapDataFromRoot(const std::vector<OqamLightmapData>& sets);
    void RegisterLightmapItem(CustomLightmapItem* item);
    void RemoveLightmapItem(CustomLightmapItem* item);
    /// The key's index in the array, or -1.
    int GetLightmapIndex(const std::string& key) const;
    /// Re-points every item now.
    void UpdateLightMapItems();
    /// What the editor's reset does: forgets every set and item (the engine array is left alone).
    void Reset();

    const std::vector<Engine::Ref<Engine::LightmapData>>& lightmapDataList() const { return _lightmapDataList; }
    int itemCount() const { return int(_itemSet.size()); }
    bool dirty() const { return _dirty; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void UpdateLightmaps();

    static inline Engine::Handle<SceneLightmapManager> _instance;
    static inline bool _isDestroy = false;
    static inline std::recursive_mutex _lock;

    std::unordered_map<std::string, Engine::Ref<Engine::LightmapData>> _s2lm;
    std::vector<Engine::Ref<Engine::LightmapData>> _lightmapDataList;
    std::unordered_map<std::string, int> _lmkey2idx;
    std::vector<Engine::Handle<CustomLightmapItem>> _itemSet;
    bool _dirty = false;
    float _lastTime = 0;
};

/// Brings one keyed set of lightmaps while it lives, and can give the renderers below it a second lightmap
/// through their property blocks ("_SecondLightMapFinal", "_SecondLightMapDir").
class CustomLightmapItemsRoot final : public Engine::Behaviour, public Engine::GizmoSource {
public:
    static void Reflect(Engine::TypeBuilder<CustomLightmapItemsRoot>& type);

    std::vector<OqamLightmapData> lightmapDataList;
    float tileSize = 0;  ///< Size of the gizmo square.
    bool InitRendererOnStart = false;
    std::vector<Engine::Handle<Engine::Renderer>> _renderers;
    Engine::Ref<Engine::Texture> secondLightMapFinal;
    Engine::Ref<Engine::Texture> secondLightMapDir;

    void AddBakeLights();
    void RemoveBakeLights();
    /// Fills `_renderers` when empty, then gives each the second lightmap, or clears its block when there is none.
    void UpdateAllRendererLightMap();
    void SetAllRendererActive(bool active);

    /// A yellow square of `tileSize` at its position.
    void OnDrawGizmos() override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void FindRenderers();
};

/// A renderer whose lightmap index is looked up by key in the manager.
class CustomLightmapItem final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CustomLightmapItem>& type);

    Engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};
    std::string lightmapColorName;  ///< The key.
    std::string shadowMaskName;     ///< Kept with the data; not used.

    /// Index from the key; the scale-offset too when the key is present.
    void UpdateLightmap();

private:
    void OnStart() override;
    void OnDestroy() override;

    Engine::Handle<Engine::Renderer> _render;
};

}  // namespace GameFrameWork
