#include "client/battle/steer/steering_map_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"

namespace JovScripts::Logic::Battle::SteeringBehaviour {
namespace {

// The neighbour search never walks more than this many cells out, whatever the radius.
constexpr std::int32_t searchLimit = 64;

}  // namespace

void SteeringBlock::AddEntity(SteeringAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
}

void SteeringBlock::RemoveEntity(SteeringAgent& agent) {
    auto at = std::find(_agents.begin(), _agents.end(), &agent);
    if (at != _agents.end()) _agents.erase(at);
}

void SteeringRoot::OnUpdate() {
    SteeringMapManager& grid = SteeringMapManager::Instance();
    // A root that is on its way out after the last agent left must not step a newer root's agents.
    if (grid.steeringRoot() != object()) return;
    grid.Update(Engine::Time::deltaTime());
}

SteeringMapManager& SteeringMapManager::Instance() {
    static SteeringMapManager instance;
    return instance;
}

void SteeringMapManager::SetBarrierMaxCount(std::int32_t maxCount) { _barrierMaxCount = std::max(maxCount, 0); }

SteeringBlock& SteeringMapManager::Block(std::int32_t x, std::int32_t y) {
    std::unique_ptr<SteeringBlock>& block = _mapBlocks[Key(x, y)];
    if (!block) block = std::make_unique<SteeringBlock>();
    return *block;
}

const SteeringBlock* SteeringMapManager::FindBlock(std::int32_t cellX, std::int32_t cellY) const {
    auto at = _mapBlocks.find(Key(cellX, cellY));
    return at == _mapBlocks.end() ? nullptr : at->second.get();
}

void SteeringMapManager::EnsureRoot() {
    if (_agents.empty() || _steeringRoot) return;
    Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Create("SteeringBehaviour");
    root->SetHideFlags(Engine::HideFlags::HideInHierarchy);
    root->AddComponent<SteeringRoot>();
    _steeringRoot = root.get();
}

void SteeringMapManager::AddSteeringEntity(SteeringAgent& agent) {
    if (agent.EnableSteeringBehaviour && !agent._registered) {
        std::int32_t x, y;
        agent.GetSteeringBlock(x, y, true);
        SteeringBlock& block = Block(x, y);
        block.AddEntity(agent);
        agent._block = &block;
        agent._registered = true;
        _agents.push_back(&agent);
    }
    EnsureRoot();
}

void SteeringMapManager::RemoveSteeringEntity(SteeringAgent& agent) {
    if (agent._registered) {
        agent.EnableSteeringBehaviour = false;
        agent._registered = false;
        if (agent._block) agent._block->RemoveEntity(agent);
        agent._block = nullptr;
        _agents.erase(std::find(_agents.begin(), _agents.end(), &agent));
        if (_sweeping) std::replace(_sweep.begin(), _sweep.end(), &agent, static_cast<SteeringAgent*>(nullptr));
    }
    if (_agents.empty() && _steeringRoot) {
        Engine::SceneObject::Destroy(_steeringRoot.get());
        _steeringRoot = nullptr;
    }
}

void SteeringMapManager::AddObstacles(float x, float z, float width, float length) {
    const std::int32_t x0 = SteeringConst::Cell(x), x1 = SteeringConst::Cell(x + width);
    const std::int32_t y0 = SteeringConst::Cell(z), y1 = SteeringConst::Cell(z + length);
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

std::int32_t SteeringMapManager::GetRadiusEntities(const SteeringAgent& agent,
                                                   std::vector<SteeringAgent*>& neighbours) const {
    const std::int32_t cx = agent.SteeringBlock_X, cy = agent.SteeringBlock_y;
    const float reach = std::ceil(agent.VolumeRadius * (1.0f / SteeringConst::blockSize));
    const std::int32_t r = reach > 0 ? std::int32_t(std::min(reach, float(searchLimit))) : 0;  // Also NaN.
    const std::int32_t most = std::min<std::int32_t>(_barrierMaxCount, std::int32_t(neighbours.size()));
    std::int32_t taken = 0;
    for (std::int64_t x = std::int64_t(cx) - r; x <= std::int64_t(cx) + r && taken < most; ++x)
        for (std::int64_t y = std::int64_t(cy) - r; y <= std::int64_t(cy) + r && taken < most; ++y) {
            const SteeringBlock* block = FindBlock(std::int32_t(x), std::int32_t(y));
            if (block && !block->inBlockEntities().empty()) neighbours[taken++] = block->inBlockEntities().front();
        }
    return taken;
}

void SteeringMapManager::SyncEntityBlock(SteeringAgent& agent) {
    std::int32_t x, y;
    agent.GetSteeringBlock(x, y, true);
    SteeringBlock& block = Block(x, y);
    if (&block == agent._block) return;
    if (agent._block) agent._block->RemoveEntity(agent);
    block.AddEntity(agent);
    agent._block = &block;
}

void SteeringMapManager::Update(float deltaTime) {
    if (_barriers.size() < std::size_t(_barrierMaxCount)) _barriers.resize(std::size_t(_barrierMaxCount));
    _sweep.assign(_agents.begin(), _agents.end());
    _sweeping = true;
    for (std::size_t i = 0; i < _sweep.size(); ++i) {
        SteeringAgent* agent = _sweep[i];
        if (!agent) continue;  // Left during this frame.
        if (agent->host().SteeringComponent().destroyed()) continue;
        SyncEntityBlock(*agent);  // Also an agent that something else moved.
        if (!agent->IsSteeringMoving()) continue;
        const std::int32_t count = GetRadiusEntities(*agent, _barriers);
        agent->UpdateSteeringAgent(deltaTime, std::span<SteeringAgent* const>(_barriers.data(), std::size_t(count)));
        if (_sweep[i]) SyncEntityBlock(*agent);  // Unless its callback removed it.
    }
    _sweeping = false;
}

}  // namespace JovScripts::Logic::Battle::SteeringBehaviour
