/*
 * Keeps two kinds of links between entities, attachment under a transform and riding on a host, in
 * step at both ends. A link is a handle on the dependent entity plus an entry in the host's
 * container, so each method that makes or cuts one edits both sides. Attaching first passes
 * through PlaceToWorld, and infecting first has an earlier host run EliminateObject, which keeps
 * an entity from being listed twice. Hiding moves released entities to the root, while destroying
 * only cuts the links and leaves transforms where they are.
 */
#include "client/battle/entity/entity_attachment.h"

#include <algorithm>

#include "client/battle/entity/battle_entity.h"
#include "client/battle/move/parasite_behaviour.h"
#include "client/util/scene/scene_object_extensions.h"
#include "engine/base/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
const Vector3 up2D{0, 0, -1};
constexpr int chainLimit = 1 << 16;  // Longer host chains than this are taken for loops.

/// True when `from` is `target` or rides, directly or not, on it.
bool RidesOn(const BattleEntity* from, const BattleEntity* target) {
    // The walk begins at `from` itself, so an entity counts as riding on itself. With A riding B
    // and B riding C, RidesOn(A, C) visits A, B, C and is true; RidesOn(C, A) runs out after C and
    // is false.
    for (int step = 0; from && step < chainLimit; ++step, from = from->attachment().Mother())
        if (from == target) return true;
    // Non-null here means the step limit ended the walk, and the answer is true so that callers
    // refuse the link.
    return from != nullptr;
}
}  // namespace

bool EntityAttachment::Attach() const { return _attachToEntity.get() != nullptr; }
BattleEntity* EntityAttachment::attachedTo() const { return _attachToEntity.get(); }
BattleEntity* EntityAttachment::Mother() const { return _mother.get(); }

BattleEntity* EntityAttachment::GetAttachEntity(const Engine::Transform* transform) {
    for (; transform; transform = transform->parent())
        if (BattleEntity* found = BattleEntity::Of(transform->object())) return found;
    return nullptr;
}

void EntityAttachment::AttachToTarget(Engine::SceneObject* attachTarget, const Vector3& position,
                                      const Vector3& forward, const Vector3& scale, bool worldSpace) {
    // The host may sit well above `attachTarget`: a bone resolves to the entity that owns it, yet
    // the bone becomes the parent.
    BattleEntity* host = attachTarget ? GetAttachEntity(&attachTarget->transform()) : nullptr;
    if (!host) {
        Engine::Console::LogError(fmt::format("不能将单位【{}】挂载到【{}】上，因为它身上找不到BattleEntity组件",
                                              _entity.EntityId(), attachTarget ? attachTarget->name() : "null"));
        return;
    }
    Engine::Transform& self = *_entity.transform();
    Engine::Transform& target = attachTarget->transform();
    // Parenting a transform below itself would close a loop in the hierarchy. The test comes
    // before anything changes, so a refused call keeps the present attachment.
    if (&target == &self || target.IsChildOf(self)) {
        Engine::Console::LogError(
            fmt::format("单位【{}】不能挂载到自己身上的【{}】", _entity.EntityId(), attachTarget->name()));
        return;
    }
    // An entity is registered with one host only: the earlier one lets go before the new one lists it.
    PlaceToWorld();
    host->attachment()._attachedEntities[_entity.GetInstanceID()] = &_entity;
    _attachToEntity = host;
    // The parent has to be in place before the values below are set, because local position,
    // angles and scale are relative to it.
    self.SetParent(&target, true);
    Vector3 localScale = scale;
    if (worldSpace) {
        self.SetPosition(position);
        if (_entity.is2DWorld)
            self.SetRotation(Quaternion::LookRotation(forward, up2D));
        else
            _entity.SetForward(forward);
        // Dividing by the parent's world scale makes the requested scale the final one: 3 under a
        // parent of 2 gives a local 1.5. An axis at zero or below divides by 1, which avoids
        // division by zero.
        const Vector3 parentScale = target.lossyScale();
        localScale.x /= parentScale.x > 0 ? parentScale.x : 1;
        localScale.y /= parentScale.y > 0 ? parentScale.y : 1;
        localScale.z /= parentScale.z > 0 ? parentScale.z : 1;
    } else {
        self.SetLocalPosition(position);
        self.SetLocalEulerAngles(
            Quaternion::LookRotation(forward, _entity.is2DWorld ? up2D : Vector3::up).eulerAngles());
    }
    _entity.SetLocalScale(localScale);
}

void EntityAttachment::PlaceToWorld() {
    // Read before the handle is cleared, as it decides whether the transform moves to the root. An
    // entity that was not attached keeps the parent it has.
    const bool attached = bool(_attachToEntity);
    if (BattleEntity* host = _attachToEntity.get()) host->attachment()._attachedEntities.erase(_entity.GetInstanceID());
    _attachToEntity = nullptr;
    if (attached) _entity.transform()->SetParent(nullptr, true);
}

Engine::SceneObject* EntityAttachment::GetBone(std::string_view boneName) {
    const std::string key(boneName);
    // The key is the spelling asked for, so two spellings of one bone take two entries. A cached
    // bone is returned as long as it exists, even if it was since renamed or moved elsewhere.
    if (const auto found = _boneCache.find(key); found != _boneCache.end()) {
        if (Engine::SceneObject* bone = found->second.get()) return bone;
        _boneCache.erase(found);  // Destroyed since: look again.
    }
    Engine::Transform* bone = GameTools::Utils::TransformExtentions::FindByName(*_entity.transform(), boneName);
    if (!bone) return nullptr;
    _boneCache.emplace(key, bone->object());
    return bone->object();
}

void EntityAttachment::InfectEntity(BattleEntity* parasite) {
    if (!parasite) return;
    if (RidesOn(&_entity, parasite)) {
        Engine::Console::LogError(
            fmt::format("单位【{}】不能感染【{}】，因为它自己骑在对方身上", _entity.EntityId(), parasite->EntityId()));
        return;
    }
    EntityAttachment& rider = parasite->attachment();
    // Passing true leaves the rider's transform under its present parent, since it only changes
    // hosts. Infecting again from the same host skips this and keeps its motion running.
    if (BattleEntity* earlier = rider.Mother(); earlier && earlier != &_entity)
        earlier->EliminateObject(parasite, true);
    const bool listed = std::any_of(_parasites.begin(), _parasites.end(),
                                    [&](const Engine::Handle<BattleEntity>& each) { return each.get() == parasite; });
    if (!listed) _parasites.emplace_back(parasite);
    rider._mother = &_entity;
}

void EntityAttachment::EliminateObject(BattleEntity* parasite, bool fromDestroy) {
    if (!parasite) return;
    const auto found = std::find_if(_parasites.begin(), _parasites.end(),
                                    [&](const Engine::Handle<BattleEntity>& each) { return each.get() == parasite; });
    // Stopping here also protects a rider of another host: its motion and its `_mother` stay as
    // they are.
    if (found == _parasites.end()) return;
    // The entry goes before the motion is stopped, so a nested call for the same parasite finds
    // nothing and returns.
    _parasites.erase(found);
    if (const Engine::Ref<ParasiteBehaviour> motion = parasite->parasiteBehaviour()) {
        motion->StopAndReturnBehaviour();
        parasite->SetParasiteBehaviour(nullptr);
    }
    parasite->attachment()._mother = nullptr;
    if (!fromDestroy && parasite->object()) parasite->transform()->SetParent(nullptr, true);
}

void EntityAttachment::OnHide() {
    if (BattleEntity* mother = _mother.get()) mother->EliminateObject(&_entity, false);
    // EliminateObject clears this only when the host still lists the entity; the line covers the
    // other cases.
    _mother = nullptr;
    PlaceToWorld();
    // Copy first: a detached entity's own hooks may attach something again.
    std::vector<Engine::Handle<BattleEntity>> attached;
    attached.reserve(_attachedEntities.size());
    for (const auto& [id, each] : _attachedEntities) attached.push_back(each);
    _attachedEntities.clear();
    for (const auto& each : attached) {
        if (BattleEntity* entity = each.get()) {
            // The link is cleared directly because this side's map is already empty and
            // PlaceToWorld would have nothing to erase from it.
            entity->attachment()._attachToEntity = nullptr;
            entity->transform()->SetParent(nullptr, true);
        }
    }
}

void EntityAttachment::OnDestroy() {
    // The true flag keeps the dying entity's transform from being moved to the root.
    if (BattleEntity* mother = _mother.get()) mother->EliminateObject(&_entity, true);
    _mother = nullptr;
    if (BattleEntity* host = _attachToEntity.get()) host->attachment()._attachedEntities.erase(_entity.GetInstanceID());
    _attachToEntity = nullptr;
    const std::vector<Engine::Handle<BattleEntity>> riders = std::move(_parasites);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. Riders are then
    // released from the local list.
    _parasites.clear();
    for (const auto& each : riders) {
        BattleEntity* rider = each.get();
        if (!rider) continue;
        if (const Engine::Ref<ParasiteBehaviour> motion = rider->parasiteBehaviour()) {
            motion->StopAllBehaviour();
            rider->SetParasiteBehaviour(nullptr);
        }
        rider->attachment()._mother = nullptr;
    }
    for (const auto& [id, each] : _attachedEntities)
        if (BattleEntity* entity = each.get()) entity->attachment()._attachToEntity = nullptr;
    _attachedEntities.clear();
}

}  // namespace JovScripts::Logic::Battle
