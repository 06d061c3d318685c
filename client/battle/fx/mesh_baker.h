#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

class MeshBakerAsset;

/// What a `MeshBakerAsset` component is: the loaded asset, its first copy (which owns the pool) or a further copy.
enum class EMeshBakerAssetType : std::int32_t { Asset = 0, Primary = 1, Instance = 2 };

/// One pre-made instance of a baked group. Its effects live in slot `GetShaderInstanceId()` of the per-instance
/// arrays of its group's shared renderer.
class MeshBakerInstance final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MeshBakerInstance>& type);

    /// The slots of the per-instance arrays and of the rim colour texture.
    static constexpr std::int32_t slotCount = 200;

    Engine::Handle<MeshBakerAsset> primaryInstance;   ///< The copy that owns the pool.
    Engine::Handle<MeshBakerAsset> refInstance;       ///< The group it belongs to.
    Engine::Handle<Engine::SceneObject> rendererObj;  ///< Its group's shared renderer object.
    std::int32_t instanceIndex = 0;                   ///< Set on the asset: its index in the group.
    std::int32_t assetIndex = 0;                      ///< Its group's index.

    /// `instanceIndex` + `assetIndex` × the group's `InstanceCount`.
    std::int32_t GetShaderInstanceId() const;
    /// Whether the slot fits the arrays. Effects skip an instance without one; the first such instance is logged.
    bool HasSlot() const;
    /// Waiting in its pool rather than handed out.
    bool pooled() const { return _pooled; }

private:
    friend class MeshBakerAsset;
    bool _pooled = false;
};

/// A baked asset: a group of pre-made instances that draw through one shared skinned renderer. Instances come from a
/// queue shared by every group of the asset; when it runs dry a whole new group is copied at once. The shared
/// renderer objects stand in front of the battle camera (the first camera that draws the "Ally" layer); the idle
/// instances wait at (0, 0, -1000).
class MeshBakerAsset final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<MeshBakerAsset>& type);

    /// Where idle instances wait, in world space.
    static const Engine::Vector3 hidePosition;

    std::vector<Engine::Handle<Engine::SceneObject>> AssetInstances;  ///< Set on the asset.
    Engine::Handle<Engine::SceneObject> RendererObj;                  ///< Set on the asset.
    std::int32_t InstanceCount = 0;                                   ///< Set on the asset.

    /// On the loaded asset: an active instance taken from the pool, copying a new group when it is empty. Null and
    /// an error logged on a copy.
    Engine::SceneObject* GetInstance();
    /// On the primary copy: the instance goes back under its group, to the hide position and the end of the pool.
    /// An error is logged on another kind of component, and an instance already in the pool is left alone.
    void DestroyInstance(Engine::SceneObject* instance);

    EMeshBakerAssetType assetType() const { return _assetType; }
    MeshBakerAsset* primary() const { return _primaryInstance.get(); }
    std::size_t pooledCount() const { return _instancePool.size(); }
    std::size_t groupCount() const { return _instancedAssets.size(); }
    Engine::Camera* battleCamera() const;

private:
    void InstantiatePrimary();
    MeshBakerAsset* Copy() const;
    void InitInstanceRenderer(std::int32_t index);
    void InitializeRefInstances(MeshBakerAsset& group);
    void InitBattleCamera();
    static void PlaceBeforeCamera(Engine::SceneObject& renderer, Engine::Camera& camera);

    std::int32_t _assetIndex = 0;
    Engine::Handle<Engine::Camera> _battleCamera;
    std::vector<Engine::Handle<Engine::SceneObject>> _waitingRendererObj;
    std::deque<Engine::Handle<Engine::SceneObject>> _instancePool;
    std::vector<Engine::Handle<MeshBakerAsset>> _instancedAssets;
    EMeshBakerAssetType _assetType = EMeshBakerAssetType::Asset;
    Engine::Handle<MeshBakerAsset> _primaryInstance;
};

}  // namespace JovScripts::Logic::Battle
