/*
 * Hands out instances of a baked group from a pool and gives each a slot in the per-instance data
 * of its group's shared renderer. The loaded asset only takes requests: the first `GetInstance`
 * makes the primary copy, which holds the pool, the camera and the group counter. An empty pool
 * leads to another copy of the asset, whose renderer and instances take the same group index
 * before the counter moves on. Instances come back through `DestroyInstance` on the primary, not
 * on the asset.
 */
#include "client/battle/fx/mesh_baker.h"

#include "client/battle/entity/battle_entity.h"

#include <fmt/format.h>

#include "engine/base/console.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/layer_mask.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {
namespace {

// How far in front of the near plane the shared renderers stand, in world units.
constexpr float rendererDistance = 5;

std::string_view TypeName(EMeshBakerAssetType type) {
    switch (type) {
        case EMeshBakerAssetType::Asset:
            return "Asset";
        case EMeshBakerAssetType::Primary:
            return "Primary";
        case EMeshBakerAssetType::Instance:
            return "Instance";
    }
    return "";
}

}  // namespace

const Engine::Vector3 MeshBakerAsset::hidePosition{0, 0, -1000};

Engine::Camera* MeshBakerAsset::battleCamera() const { return _battleCamera.get(); }

std::int32_t MeshBakerInstance::GetShaderInstanceId() const {
    const MeshBakerAsset* group = refInstance.get();
    // With 20 instances per group, instance 5 of group 2 has slot 5 + 2 × 20 = 45. Without a live
    // group the slot is just `instanceIndex`.
    return instanceIndex + assetIndex * (group ? group->InstanceCount : 0);
}

bool MeshBakerInstance::HasSlot() const {
    const std::int32_t slot = GetShaderInstanceId();
    // At 20 per group, groups 0 to 9 fill slots 0 to 199 and group 10 starts at 200, past the end.
    // The flag below is static, so one message covers every instance in the process.
    if (slot >= 0 && slot < slotCount) return true;
    static bool logged = false;
    if (!logged) {
        logged = true;
        Engine::Console::LogError(fmt::format("【MeshBakerAsset】实例【{}】的槽位{}超出了{}个，它的效果将被忽略",
                                              object() ? object()->name() : std::string(), slot, slotCount));
    }
    return false;
}

Engine::SceneObject* MeshBakerAsset::GetInstance() {
    if (_assetType != EMeshBakerAssetType::Asset) {
        Engine::Console::LogError("不能从MeshBakerAsset产生的实例上去获取一个资源实例");
        return nullptr;
    }
    // A primary whose camera has gone looks for one again before it serves the request.
    if (!_primaryInstance)
        InstantiatePrimary();
    else if (!_primaryInstance->_battleCamera)
        _primaryInstance->InitBattleCamera();
    MeshBakerAsset& primary = *_primaryInstance;
    // Instances destroyed by other means leave dead handles behind; they are dropped on the way.
    while (!primary._instancePool.empty() && !primary._instancePool.front()) primary._instancePool.pop_front();
    if (primary._instancePool.empty()) {
        MeshBakerAsset* group = Copy();
        if (!group) return nullptr;
        // The index is read before `InitializeRefInstances` raises it, so this renderer and the
        // instances of its group agree on it.
        group->InitInstanceRenderer(primary._assetIndex);
        if (Engine::SceneObject* renderer = group->RendererObj.get()) {
            if (Engine::Camera* camera = primary._battleCamera.get()) {
                PlaceBeforeCamera(*renderer, *camera);
            } else {
                Engine::Console::LogError("【MeshBakerAsset】没找到战斗相机，缓冲MeshBakerAsset渲染对象");
                primary._waitingRendererObj.push_back(renderer);
            }
        }
        primary._instancedAssets.push_back(group);
        group->_assetType = EMeshBakerAssetType::Instance;
        primary.InitializeRefInstances(*group);
    }
    while (!primary._instancePool.empty() && !primary._instancePool.front()) primary._instancePool.pop_front();
    if (primary._instancePool.empty()) return nullptr;  // A group without instances.
    Engine::SceneObject* instance = primary._instancePool.front().get();
    primary._instancePool.pop_front();
    // Cleared so that `DestroyInstance` accepts the instance later.
    if (auto* baked = instance->GetComponent<MeshBakerInstance>()) baked->_pooled = false;
    instance->SetActive(true);
    return instance;
}

void MeshBakerAsset::DestroyInstance(Engine::SceneObject* instance) {
    if (_assetType != EMeshBakerAssetType::Primary) {
        Engine::Console::LogError(
            fmt::format("不正确的MeshBaker资源类型【{}】，调用DestroyInstance", TypeName(_assetType)));
        return;
    }
    if (!instance || instance->destroyed()) return;
    auto* baked = instance->GetComponent<MeshBakerInstance>();
    // A second release must not put the instance in the queue twice, where two users would get it.
    if (!baked || baked->_pooled) return;
    if (MeshBakerAsset* group = baked->refInstance.get()) instance->transform().SetParent(group->transform());
    // Set after the new parent, so the world position holds whatever the reparenting did. The
    // instance is not deactivated here; it only waits out of the way.
    instance->transform().SetPosition(hidePosition);
    baked->_pooled = true;
    _instancePool.push_back(instance);
}

MeshBakerAsset* MeshBakerAsset::Copy() const {
    Engine::Ref<Engine::SceneObject> made = Engine::SceneObject::Instantiate(*object());
    auto* copy = made->GetComponent<MeshBakerAsset>();
    if (copy) copy->_assetType = EMeshBakerAssetType::Instance;
    return copy;
}

void MeshBakerAsset::InstantiatePrimary() {
    MeshBakerAsset* primary = Copy();
    if (!primary) return;
    _primaryInstance = primary;
    primary->_assetIndex = 0;
    primary->InitInstanceRenderer(0);
    primary->_battleCamera = nullptr;
    // The lists are set afresh, whatever the copy brought along. The renderer goes on the waiting
    // list before `InitBattleCamera`, which places what it finds there.
    primary->_instancedAssets = {primary};
    primary->_instancePool.clear();
    primary->_waitingRendererObj.clear();
    if (primary->RendererObj) primary->_waitingRendererObj.push_back(primary->RendererObj);
    primary->_assetType = EMeshBakerAssetType::Primary;
    primary->InitBattleCamera();
    primary->InitializeRefInstances(*primary);
}

void MeshBakerAsset::InitInstanceRenderer(std::int32_t index) {
    Engine::SceneObject* rendererObject = RendererObj.get();
    Engine::Renderer* renderer = rendererObject ? rendererObject->GetComponent<Engine::Renderer>() : nullptr;
    if (!renderer) return;
    Engine::MaterialPropertyBlock block;
    // Read first, so that properties already in the block survive when the whole block is written
    // back.
    renderer->GetPropertyBlock(block);
    block.SetFloat("_GroupCount", float(InstanceCount));
    // `_InstanceIndex` takes the group's index, the `assetIndex` of the slot formula, not an
    // instance's `instanceIndex`.
    block.SetFloat("_InstanceIndex", float(index));
    renderer->SetPropertyBlock(block);
}

void MeshBakerAsset::InitializeRefInstances(MeshBakerAsset& group) {
    for (const Engine::Handle<Engine::SceneObject>& handle : group.AssetInstances) {
        Engine::SceneObject* instance = handle.get();
        if (!instance) continue;
        auto* baked = instance->GetComponent<MeshBakerInstance>();
        if (!baked) continue;
        // These links come first: `HasSlot` works out the slot from `assetIndex` and
        // `refInstance`.
        baked->assetIndex = _assetIndex;
        baked->rendererObj = group.RendererObj;
        baked->primaryInstance = this;
        baked->refInstance = &group;
        baked->HasSlot();  // Logs a slot past the arrays once.
        if (BattleEntity* entity = BattleEntity::Of(instance)) entity->effects().InitMeshBaker();
        instance->transform().SetPosition(hidePosition);
        baked->_pooled = true;
        _instancePool.push_back(instance);
    }
    // Counts groups, not instances, and moves on even when the group added none to the pool.
    ++_assetIndex;
}

void MeshBakerAsset::PlaceBeforeCamera(Engine::SceneObject& renderer, Engine::Camera& camera) {
    Engine::Transform& eye = *camera.transform();
    // With a near plane at 0.3 the renderer stands 5.3 units ahead of the camera. Once parented
    // there, it moves with the camera.
    renderer.transform().SetPosition(eye.position() + eye.forward() * (camera.nearClipPlane + rendererDistance));
    renderer.transform().SetParent(&eye, true);
}

void MeshBakerAsset::InitBattleCamera() {
    if (_battleCamera) return;
    const int ally = Engine::LayerMask::NameToLayer("Ally");
    // A missing layer gives a negative number, and the shift below is defined only for 0 to 31.
    if (ally < 0 || ally > 31) return;
    // Tested as a signed mask, as the assets expect: layer 31 never qualifies.
    const std::int32_t bit = std::int32_t(1u << ally);
    for (Engine::Camera* camera : Engine::Camera::allCameras()) {
        if ((camera->cullingMask & bit) <= 0) continue;
        _battleCamera = camera;
        for (const Engine::Handle<Engine::SceneObject>& waiting : _waitingRendererObj)
            if (Engine::SceneObject* renderer = waiting.get()) PlaceBeforeCamera(*renderer, *camera);
    }
}

}  // namespace JovScripts::Logic::Battle
