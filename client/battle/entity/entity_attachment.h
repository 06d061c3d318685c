#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

class BattleEntity;

/// How a battle entity hangs on others: attached under a transform of another entity (a bone, usually), or riding
/// on a host as its parasite, and the bones found below it.
///
/// An entity is registered with at most one attach host and at most one infection host at a time: attaching or
/// infecting again first leaves the earlier host, a host lists a rider once, and a chain that would lead back to
/// the entity itself is refused (logged), so no host ever tears off an entry that moved elsewhere.
class EntityAttachment {
public:
    explicit EntityAttachment(BattleEntity& entity) : _entity(entity) {}
    EntityAttachment(const EntityAttachment&) = delete;
    EntityAttachment& operator=(const EntityAttachment&) = delete;

    /// The first entity on `transform` or above it; null when there is none.
    static BattleEntity* GetAttachEntity(const Engine::Transform* transform);

    /// Hangs the entity under `attachTarget` and registers it with the entity found there. With `worldSpace`,
    /// `position` and `forward` are world values and `scale` is divided by the target's world scale; else they are
    /// local. No entity at or above the target: logged, nothing changes.
    void AttachToTarget(Engine::SceneObject* attachTarget, const Engine::Vector3& position,
                        const Engine::Vector3& forward, const Engine::Vector3& scale, bool worldSpace);
    /// Leaves the attach host and becomes a root, keeping its world placement; nothing when not attached.
    void PlaceToWorld();
    bool Attach() const;
    BattleEntity* attachedTo() const;
    std::size_t attachedCount() const { return _attachedEntities.size(); }

    /// A descendant by name, ignoring case; found ones are cached, missing ones are not.
    Engine::SceneObject* GetBone(std::string_view boneName);

    // Host side of riding.
    /// Lists `parasite` (once) and becomes its host; a parasite that rides elsewhere leaves that host first.
    /// A host that rides, directly or not, on `parasite` is refused.
    void InfectEntity(BattleEntity* parasite);
    /// Drops `parasite`: its motion is stopped and returned, it loses its host and, unless `fromDestroy`, becomes a
    /// root keeping its world position. Nothing when it is not listed.
    void EliminateObject(BattleEntity* parasite, bool fromDestroy);
    BattleEntity* Mother() const;
    const std::vector<Engine::Handle<BattleEntity>>& Parasites() const { return _parasites; }

    // Steps of the entity's lifecycle.
    /// Leaves the host and the attach host and lets go of attached entities.
    void OnHide();
    /// Leaves the host and stops every rider's motions.
    void OnDestroy();

private:
    friend class BattleEntity;

    BattleEntity& _entity;
    std::unordered_map<std::string, Engine::Handle<Engine::SceneObject>> _boneCache;
    std::unordered_map<std::int32_t, Engine::Handle<BattleEntity>> _attachedEntities;  // By object identity.
    Engine::Handle<BattleEntity> _attachToEntity;
    std::vector<Engine::Handle<BattleEntity>> _parasites;
    Engine::Handle<BattleEntity> _mother;
};

}  // namespace JovScripts::Logic::Battle
