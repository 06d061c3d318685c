/*
 * Keeps steering agents in per-cell buckets and steps the moving ones once a frame. The driver
 * component passes the frame time to Update, which walks a copy of the agent list: it puts each
 * agent in the bucket of its cell, collects neighbours from nearby buckets, runs the steering step
 * and syncs the bucket again. The ordered agent list, the agent-to-bucket map and the buckets
 * themselves must always agree, so registration changes all three together. Agents are held as
 * plain pointers and not owned, so an entity has to be unregistered before its memory goes.
 */
#include "client/battle/steer/steering_map_manager.h"

#include <algorithm>
#include <cmath>

#include "client/battle/entity/battle_entity.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace JovScripts::Logic::Battle::SteeringBehaviour {
namespace {

// The neighbour search never walks more than this many cells out, whatever the radius.
constexpr std::int32_t searchLimit = 64;

}  // namespace

// Arrival order matters: GetRadiusEntities takes only the front entry of a bucket.
void SteeringBlock::AddEntity(BattleEntity& entity) {
    if (std::find(_entities.begin(), _entities.end(), &entity) == _entities.end()) _entities.push_back(&entity);
}

// Erasing keeps the order of the rest, so the next oldest agent becomes the front; an absent
// entity changes nothing.
void SteeringBlock::RemoveEntity(const BattleEntity& entity) {
    auto at = std::find(_entities.begin(), _entities.end(), &entity);
    if (at != _entities.end()) _entities.erase(at);
}

void SteeringRoot::OnUpdate() {
    SteeringMapManager& grid = SteeringMapManager::Instance();
    // A root on its way out after the last agent left must not step a newer root's agents.
    if (grid.steeringRoot() != object()) return;
    grid.Update(Engine::Time::deltaTime());
}

SteeringMapManager& SteeringMapManager::Instance() {
    // Never destroyed: entities freed as the process ends still leave it.
    static SteeringMapManager* const instance = new SteeringMapManager();
    return *instance;
}

Engine::SceneObject* SteeringMapManager::steeringRoot() const { return _steeringRoot.get(); }

void SteeringMapManager::SetBarrierMaxCount(std::int32_t maxCount) { _barrierMaxCount = std::max(maxCount, 0); }

// Makes the bucket on first use. An emptied bucket stays in the map, because _blockOf holds raw
// pointers to buckets.
SteeringBlock& SteeringMapManager::Block(std::int32_t x, std::int32_t y) {
    std::unique_ptr<SteeringBlock>& block = _mapBlocks[Key(x, y)];
    if (!block) block = std::make_unique<SteeringBlock>();
    return *block;
}

// Looks up without creating, so a search over empty ground does not grow the map.
const SteeringBlock* SteeringMapManager::FindBlock(std::int32_t cellX, std::int32_t cellY) const {
    auto at = _mapBlocks.find(Key(cellX, cellY));
    return at == _mapBlocks.end() ? nullptr : at->second.get();
}

void SteeringMapManager::EnsureRoot() {
    // An add that was refused can leave the list empty, and then no driver is made.
    if (_entities.empty() || _steeringRoot) return;
    Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Create("SteeringBehaviour");
    root->SetHideFlags(Engine::HideFlags::HideInHierarchy);
    root->AddComponent<SteeringRoot>();
    _steeringRoot = root.get();
}

void SteeringMapManager::AddSteeringEntity(BattleEntity& entity) {
    if (entity.steering().EnableSteeringBehaviour && !IsRegistered(entity)) {
        std::int32_t x, y;
        // Passing true records the cell, so the recorded cell that GetRadiusEntities reads matches
        // the bucket from the start.
        SteeringAgent::GetSteeringBlock(entity, x, y, true);
        SteeringBlock& block = Block(x, y);
        block.AddEntity(entity);
        _blockOf.emplace(&entity, &block);
        _entities.push_back(&entity);
    }
    EnsureRoot();
}

void SteeringMapManager::RemoveSteeringEntity(BattleEntity& entity) {
    if (auto at = _blockOf.find(&entity); at != _blockOf.end()) {
        entity.steering().EnableSteeringBehaviour = false;
        at->second->RemoveEntity(entity);
        _blockOf.erase(at);
        _entities.erase(std::find(_entities.begin(), _entities.end(), &entity));
        // Slots are nulled rather than erased, so the index in Update stays right and a removed
        // entity is not touched again.
        if (_sweeping) std::replace(_sweep.begin(), _sweep.end(), &entity, static_cast<BattleEntity*>(nullptr));
    }
    if (_entities.empty() && _steeringRoot) {
        Engine::SceneObject::Destroy(_steeringRoot.get());
        // Clearing the handle at once lets a later add make a new driver without waiting for the
        // old one to go.
        _steeringRoot = nullptr;
    }
}

void SteeringMapManager::AddObstacles(float x, float z, float width, float length) {
    // With x = 3 and width = 2 the cells run from floor(1.5) = 1 to floor(2.5) = 2. A negative
    // width that ends in a lower cell blocks nothing.
    const std::int32_t x0 = SteeringConst::Cell(x), x1 = SteeringConst::Cell(x + width);
    const std::int32_t y0 = SteeringConst::Cell(z), y1 = SteeringConst::Cell(z + length);
    // The counters are 64-bit so that the loop still ends when the last cell is the largest 32-bit
    // value.
    for (std::int64_t cx = x0; cx <= x1; ++cx)
        for (std::int64_t cy = y0; cy <= y1; ++cy) _obstacles.insert(Key(std::int32_t(cx), std::int32_t(cy)));
}

void SteeringMapManager::ClearObstacles() { _obstacles.clear(); }

bool SteeringMapManager::IsBlockValid(float x, float g) const {
    return IsBlockValid(SteeringConst::Cell(x), SteeringConst::Cell(g));
}

bool SteeringMapManager::IsBlockValid(std::int32_t cellX, std::int32_t cellY) const {
    return _obstacles.empty() || !_obstacles.contains(Key(cellX, cellY));
}

std::int32_t SteeringMapManager::GetRadiusEntities(const BattleEntity& entity,
                                                   std::vector<BattleEntity*>& neighbours) const {
    const EntitySteering& s = entity.steering();
    const std::int32_t cx = s.SteeringBlock_X, cy = s.SteeringBlock_y;
    // A radius of 3 gives 1.5 cells, rounded up to 2, so a square of 5 by 5 cells is searched; a
    // radius of 0 searches the agent's own cell only.
    const float reach = std::ceil(s.VolumeRadius * (1.0f / SteeringConst::blockSize));
    const std::int32_t r = reach > 0 ? std::int32_t(std::min(reach, float(searchLimit))) : 0;  // Also NaN.
    const std::int32_t most = std::min<std::int32_t>(_barrierMaxCount, std::int32_t(neighbours.size()));
    std::int32_t taken = 0;
    // The walk starts at the lowest x and y and stops as soon as the limit is reached.
    for (std::int64_t x = std::int64_t(cx) - r; x <= std::int64_t(cx) + r && taken < most; ++x)
        for (std::int64_t y = std::int64_t(cy) - r; y <= std::int64_t(cy) + r && taken < most; ++y) {
            const SteeringBlock* block = FindBlock(std::int32_t(x), std::int32_t(y));
            if (block && !block->inBlockEntities().empty()) neighbours[taken++] = block->inBlockEntities().front();
        }
    return taken;
}

void SteeringMapManager::SyncEntityBlock(BattleEntity& entity) {
    auto at = _blockOf.find(&entity);
    if (at == _blockOf.end()) return;
    std::int32_t x, y;
    SteeringAgent::GetSteeringBlock(entity, x, y, true);
    SteeringBlock& block = Block(x, y);
    // A cell has one bucket, so equal addresses mean the same cell, and the agent keeps its place
    // in the order.
    if (&block == at->second) return;
    at->second->RemoveEntity(entity);
    block.AddEntity(entity);
    at->second = &block;
}

void SteeringMapManager::Update(float deltaTime) {
    if (_barriers.size() < std::size_t(_barrierMaxCount)) _barriers.resize(std::size_t(_barrierMaxCount));
    // Agents that register during the frame are not in the copy and take their first step in the
    // next one.
    _sweep.assign(_entities.begin(), _entities.end());
    _sweeping = true;
    for (std::size_t i = 0; i < _sweep.size(); ++i) {
        BattleEntity* entity = _sweep[i];
        if (!entity || entity->destroyed()) continue;  // Left during this frame.
        SyncEntityBlock(*entity);                      // Also an agent that something else moved.
        // Agents standing still are not stepped, but they stay in their buckets and still count as
        // neighbours.
        if (!entity->steering().IsSteeringMoving()) continue;
        const std::int32_t count = GetRadiusEntities(*entity, _barriers);
        SteeringAgent::UpdateSteeringAgent(*entity, deltaTime,
                                           std::span<BattleEntity* const>(_barriers.data(), std::size_t(count)));
        if (_sweep[i]) SyncEntityBlock(*entity);  // Unless its callback took it away.
    }
    _sweeping = false;
}

}  // namespace JovScripts::Logic::Battle::SteeringBehaviour
