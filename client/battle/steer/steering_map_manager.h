#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "client/battle/steer/steering_agent.h"
#include "engine/scene/component.h"

namespace Engine {
class SceneObject;
}

namespace JovScripts::Logic::Battle::SteeringBehaviour {

/// The agents of one grid cell, in the order they came.
class SteeringBlock {
public:
    const std::vector<BattleEntity*>& inBlockEntities() const { return _entities; }
    /// Once only.
    void AddEntity(BattleEntity& entity);
    void RemoveEntity(const BattleEntity& entity);

private:
    std::vector<BattleEntity*> _entities;
};

/// Drives the steering grid once a frame while agents are registered. Its object is "SteeringBehaviour".
class SteeringRoot final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SteeringRoot>& type);

private:
    void OnUpdate() override;
};

/// The steering grid: agents in per-cell buckets, the blocked cells, and one steering frame for every moving agent,
/// driven by the engine's frame time (the global time scale applies, the entities' own scales do not).
///
/// Agents are visited in the order they registered. Each considers at most `BarrierMaxCount` neighbours, one from
/// each bucket of the square of cells its body radius covers (the first of that bucket, which may be itself).
/// Callbacks may add and remove agents during a frame: the frame walks a snapshot and skips those that left. An
/// agent moved by other means joins the bucket of its new cell in the next frame. A steady frame allocates nothing.
class SteeringMapManager {
public:
    static SteeringMapManager& Instance();

    std::int32_t BarrierMaxCount() const { return _barrierMaxCount; }
    /// Negative counts are taken as 0; the neighbour buffer grows to fit.
    void SetBarrierMaxCount(std::int32_t maxCount);

    /// Registers an entity whose `EnableSteeringBehaviour` is set, once; then makes the driver object when needed.
    void AddSteeringEntity(BattleEntity& entity);
    /// Unregisters, clearing `EnableSteeringBehaviour`; the driver object goes with the last agent.
    void RemoveSteeringEntity(BattleEntity& entity);
    bool IsRegistered(const BattleEntity& entity) const { return _blockOf.contains(&entity); }
    std::size_t entityCount() const { return _entities.size(); }

    /// Blocks every cell from (x, z) to (x + width, z + length), both ends inclusive, in world units.
    void AddObstacles(float x, float z, float width, float length);
    void ClearObstacles();
    /// Whether the cell holding the world point (x, g) of the ground plane is free.
    bool IsBlockValid(float x, float g) const;
    bool IsBlockValid(std::int32_t cellX, std::int32_t cellY) const;

    /// Fills `neighbours` (at most `BarrierMaxCount` and its size) around the entity's recorded cell; returns how
    /// many it wrote.
    std::int32_t GetRadiusEntities(const BattleEntity& entity, std::vector<BattleEntity*>& neighbours) const;
    /// Moves a registered entity to the bucket of the cell it now stands in.
    void SyncEntityBlock(BattleEntity& entity);
    /// The bucket of a cell, or null when none was made there.
    const SteeringBlock* FindBlock(std::int32_t cellX, std::int32_t cellY) const;

    /// One steering frame of `deltaTime` seconds.
    void Update(float deltaTime);

    /// The driver object, or null.
    Engine::SceneObject* steeringRoot() const;

private:
    static std::int64_t Key(std::int32_t x, std::int32_t y) {
        return std::int64_t(std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y));
    }
    SteeringBlock& Block(std::int32_t x, std::int32_t y);
    void EnsureRoot();

    std::unordered_map<std::int64_t, std::unique_ptr<SteeringBlock>> _mapBlocks;  // Never removed.
    std::unordered_set<std::int64_t> _obstacles;
    std::vector<BattleEntity*> _entities;                              // In registration order.
    std::unordered_map<const BattleEntity*, SteeringBlock*> _blockOf;  // The bucket each sits in.
    std::vector<BattleEntity*> _sweep;  // The frame's snapshot; those that left become null.
    bool _sweeping = false;
    std::vector<BattleEntity*> _barriers;
    std::int32_t _barrierMaxCount = 10;
    Engine::Handle<Engine::SceneObject> _steeringRoot;
};

}  // namespace JovScripts::Logic::Battle::SteeringBehaviour
