/*
 * Gives scripts static calls over scene objects and passes most of them to the BattleEntity found
 * on the object. An instance is made hidden, hidden again when it is parked in the pool, and in
 * the end destroyed or handed back to its mesh baker. Baked objects branch off on the way, because
 * their baker owns them: they are parked or returned instead of being deactivated or destroyed
 * here. Steering calls also reach the one shared SteeringMapManager.
 */
#include "client/battle/entity/battle_asset_helper.h"

#include "client/battle/entity/battle_entity.h"
#include "client/battle/fx/mesh_baker.h"
#include "client/battle/move/battle_move_helper.h"
#include "client/battle/steer/steering_map_manager.h"
#include "engine/base/console.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Vector3;

namespace {
// Null passes through as null, so callers that test only the result need no check of their own on
// the object.
BattleEntity* EntityOf(Engine::SceneObject* object) { return BattleEntity::Of(object); }
}  // namespace

Engine::Ref<Engine::SceneObject> BattleAssetHelper::InstantiateBattleUnit(Engine::SceneObject* asset) {
    if (!asset) throw Engine::Error("InstantiateBattleUnit needs an asset");
    Engine::Ref<Engine::SceneObject> instance;
    if (auto* baked = asset->GetComponent<MeshBakerAsset>())
        instance = baked->GetInstance();
    else
        instance = Engine::SceneObject::Instantiate(*asset);
    // Either source may yield nothing; the caller then gets null and has to test for it.
    if (!instance) return nullptr;
    if (BattleEntity* entity = EntityOf(instance.get())) {
        // Hide also sets the entity's id to -1 and deactivates the object, so a new unit stays
        // unseen until Show gives it an id and a layer.
        entity->AssetName = asset->name();
        entity->Hide();
    }
    return instance;
}

void BattleAssetHelper::HideInstance(Engine::SceneObject* object) {
    if (!object) return;
    // The entity comes first even on a baked object, since its own Hide also lets go of the host,
    // the line target and the baked slot.
    if (BattleEntity* entity = EntityOf(object)) {
        entity->Hide();
        return;
    }
    if (auto* baked = object->GetComponent<MeshBakerInstance>()) {
        // The parent is changed before the position is set, so that the move to the hiding place
        // has the last word on where the object stands.
        if (MeshBakerAsset* group = baked->refInstance.get()) object->transform().SetParent(group->transform());
        object->transform().SetPosition(MeshBakerAsset::hidePosition);
        return;
    }
    object->SetActive(false);
}

void BattleAssetHelper::InstanceIntoPool(Engine::SceneObject* object) {
    if (!object) return;
    // Hiding must come first: for a baked object without an entity it sets `hidePosition`, which
    // the next line then replaces with the pool's position.
    HideInstance(object);
    object->transform().SetPosition(PoolStaticPosition);
}

void BattleAssetHelper::DestroyInstance(Engine::SceneObject* object) {
    if (!object) {
        Engine::Console::LogError("try to destroy a null instance");
        return;
    }
    if (auto* baked = object->GetComponent<MeshBakerInstance>()) {
        // The entity is hidden before the baker takes the object back, so that riders, steering
        // and line targets no longer refer to it.
        if (BattleEntity* entity = EntityOf(object)) entity->Hide();
        if (MeshBakerAsset* primary = baked->primaryInstance.get()) primary->DestroyInstance(object);
        return;
    }
    Engine::SceneObject::Destroy(object);
}

void BattleAssetHelper::SetEntityWorldType(Engine::SceneObject* object, bool is2DWorld) {
    if (BattleEntity* entity = EntityOf(object)) entity->is2DWorld = is2DWorld;
}

void BattleAssetHelper::SetInstanceScale(Engine::SceneObject* object, float x, float y, float z) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return;
    Vector3 scale{x, y, z};
    // The wanted scale is a world scale, while the transform stores a local one. Asking for 2
    // under a parent of world scale 4 stores 0.5, and 0.5 × 4 gives 2 again. An axis where the
    // parent's scale is 0 keeps the value as given, which avoids a division by zero.
    if (const Engine::Transform* parent = entity->transform()->parent()) {
        const Vector3 world = parent->lossyScale();
        if (world.x != 0) scale.x /= world.x;
        if (world.y != 0) scale.y /= world.y;
        if (world.z != 0) scale.z /= world.z;
    }
    entity->SetLocalScale(scale);
}

void BattleAssetHelper::SetEntitySkillDisplay(Engine::SceneObject* object, bool show) {
    if (BattleEntity* entity = EntityOf(object)) entity->SkillDisplay(show);
}

void BattleAssetHelper::SetEntityLayer(Engine::SceneObject* object, std::int32_t layer) {
    if (BattleEntity* entity = EntityOf(object)) entity->SetLayer(layer);
}

void BattleAssetHelper::DoEntityTimeOperate(Engine::SceneObject* object, std::int32_t operate) {
    if (BattleEntity* entity = EntityOf(object)) entity->SetPause(operate == 0);
}

void BattleAssetHelper::DoEntityGlitter(Engine::SceneObject* object) {
    if (BattleEntity* entity = EntityOf(object)) entity->effects().SetGlitter();
}

void BattleAssetHelper::DisplayFresnel(Engine::SceneObject* object, float r, float g, float b, float power,
                                       float scale) {
    if (BattleEntity* entity = EntityOf(object)) entity->effects().SwitchOnFresnel(r, g, b, power, scale);
}

void BattleAssetHelper::HideFresnel(Engine::SceneObject* object) {
    if (BattleEntity* entity = EntityOf(object)) entity->effects().SwitchOffFresnel();
}

void BattleAssetHelper::SetSteeringBarrierMaxCount(std::int32_t maxCount) {
    // The limit belongs to the shared manager, so it holds for the whole steering map and not for
    // one entity.
    SteeringBehaviour::SteeringMapManager::Instance().SetBarrierMaxCount(maxCount);
}

void BattleAssetHelper::EnableSteeringBehaviour(Engine::SceneObject* object, float mass) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) {
        Engine::Console::LogError("尝试使用SteeringBehaviour来移动，但是没有在其上加入BattleEntity组件！");
        return;
    }
    // Mass and flag are set before the entity is registered, so the manager meets a finished
    // agent. The flag also decides later whether Hide and OnDestroy tell the steering member to
    // leave.
    entity->steering().Mass = mass;
    entity->steering().EnableSteeringBehaviour = true;
    if (auto* collider = object->GetComponent<Engine::Collider>()) collider->SetTrigger(true);
    SteeringBehaviour::SteeringMapManager::Instance().AddSteeringEntity(*entity);
}

std::int32_t BattleAssetHelper::GetEntityId(Engine::SceneObject* object) {
    BattleEntity* entity = EntityOf(object);
    // Hide sets the id to -1 too, so a script cannot tell a hidden entity from a missing one by
    // this value.
    return entity ? entity->EntityId() : -1;
}

void BattleAssetHelper::SetEntityName(Engine::SceneObject* object, const std::string& entityName) {
    if (BattleEntity* entity = EntityOf(object)) entity->SetEntityName(entityName);
}

}  // namespace JovScripts::Logic::Battle
