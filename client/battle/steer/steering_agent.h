#pragma once

#include <cstdint>
#include <span>

namespace JovScripts::Logic::Battle {
class BattleEntity;
}

namespace JovScripts::Logic::Battle::SteeringBehaviour {

/// The grid of steering: square cells of `blockSize` world units; a cell index is floor(coordinate / blockSize).
struct SteeringConst {
    static constexpr float blockSize = 2.0f;
    /// Also defined for NaN and for coordinates far beyond any field.
    static std::int32_t Cell(float coordinate);
};

/// One steering step of an agent, on the state its entity keeps (`BattleEntity::steering()`).
///
/// The agent seeks its target with a force that grows with the distance (not normalised), is pushed off the
/// neighbours it is given, caps its speed at the steering speed × the entity's move speed scale, slows into the
/// target's radius, then moves by the whole step, or along one ground axis when the cell ahead is blocked, or not at
/// all. On arrival or when its target object is gone it stops and calls back with the entity id. A zero mass changes
/// no velocity: nothing non-finite is ever written.
class SteeringAgent {
public:
    /// The cell of the entity's position on its ground plane.
    static void Cell(const BattleEntity& entity, std::int32_t& x, std::int32_t& y);
    /// The recorded cell, or with `isSet` the cell of the current position, which is then recorded.
    static void GetSteeringBlock(BattleEntity& entity, std::int32_t& x, std::int32_t& y, bool isSet);
    /// One step of `deltaTime` seconds among `barriers` (which may hold the entity itself). The callback may destroy
    /// the entity: nothing of it is touched after.
    static void UpdateSteeringAgent(BattleEntity& entity, float deltaTime, std::span<BattleEntity* const> barriers);
    /// Velocity 0 and speed 0, then the callback with the entity id.
    static void ArrivalTarget(BattleEntity& entity);
};

}  // namespace JovScripts::Logic::Battle::SteeringBehaviour
