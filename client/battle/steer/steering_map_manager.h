#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "client/battle/steer/steering_agent.h"
#include "engine/scene/component.h"

namespace JovScripts::Logic::Battle::SteeringBehaviour {

/// The agents of one grid cell, in the order they came.
class SteeringBlock {
public:
    const std::vector<SteeringAgent*>& inBlockEntities() const { return _agents; }
    void AddEntity(SteeringAgent& agent);
    void RemoveEntity(SteeringAgent& agent);

private:
    std::vector<SteeringAgent*> _agents;
};

/// Drives the steering grid once a frame while agents are registered. Its object is "SteeringBehaviour".
class SteeringRoot final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SteeringRoot>& type);

private:
    void OnUpdate() override;
};

/// The steering grid: agents in per-cell buckets, the blocked cells and one steering frame for every moving agent.
///
/// Agents are visited in the order they registered. Each considers at most `BarrierMaxCount` neighbours, one from
/// each bucket of the square of cells its body radius covers (the first of that bucket, which may be itself).
/// Callbacks may add and remove agents during a frame: the frame walks a snapshot, skipping those that left. An
/// agent moved by other means joins the bucket of its new cell at the next frame. A steady frame allocates nothing.
class SteeringMapManager {
public:
    static SteeringMapManager& Instance();

    std::int32_t BarrierMaxCount() const { return _barrierMaxCount; }
    /// Negative counts are taken as 0; the neighbour buffer grows to fit.
    void SetBarrierMaxCount(std::int32_t maxCount);

    /// Registers an agent whose `EnableSteeringBehaviour` is set, once; then makes the driver object when needed.
    void AddSteeringEntity(SteeringAgent& agent);
    /// Unregisters, clearing `EnableSteeringBehaviour`; the driver object goes with the last agent.
    void RemoveSteeringEntity(SteeringAgent& agent);
    bool IsRegistered(const SteeringAgent& agent) const { return agent._registered; }
    std::size_t entityCount() const { return _agents.size(); }

    /// Blocks every cell from (x, z) to (x + width, z + length), both ends inclusive, in world units.
    void AddObstacles(float x, float z, float width, float length);
    void ClearObstacles();
    /// Whether the cell holding the world point (x, g) is free.
    bool IsBlockValid(float x, float g) const;
    bool IsBlockValid(std::int32_t cellX, std::int32_t cellY) const;

    /// Fills `neighbours` (at most `BarrierMaxCount`) around the agent's recorded cell; returns how many.
    std::int32_t GetRadiusEntities(const SteeringAgent& agent, std::vector<SteeringAgent*>& neighbours) const;
    /// Moves the agent to the bucket of the cell it now stands in.
    void SyncEntityBlock(SteeringAgent& agent);
    /// The bucket of a cell, or null when none was made there.
    const SteeringBlock* FindBlock(std::int32_t cellX, std::int32_t cellY) const;

    /// One steering frame of `deltaTime` seconds.
    void Update(float deltaTime);

    /// The driver object, or null.
    Engine::SceneObject* steeringRoot() const { return _steeringRoot.get(); }

private:
    static std::int64_t Key(std::int32_t x, std::int32_t y) {
        return std::int64_t(std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y));
    }
    SteeringBlock& Block(std::int32_t x, std::int32_t y);
    void EnsureRoot();

    std::unordered_map<std::int64_t, std::unique_ptr<SteeringBlock>> _mapBlocks;
    std::unordered_set<std::int64_t> _obstacles;
    std::vector<SteeringAgent*> _agents;  // In registration order.
    std::vector<SteeringAgent*> _sweep;   // The frame's snapshot; left agents become null.
    bool _sweeping = false;
    std::vector<SteeringAgent*> _barriers;
    std::int32_t _barrierMaxCount = 10;
    Engine::Handle<Engine::SceneObject> _steeringRoot;
};

}  // namespace JovScripts::Logic::Battle::SteeringBehaviour
