#pragma once

namespace Engine {
class Registry;
}

/// Registers the battle presentation's classes and facades that scripts and templates see. The scene, graphics,
/// animation and physics types must be registered first.
void RegisterBattleTypes(Engine::Registry& registry);

/// The battle entity with its motions, paths and facades.
void RegisterBattleEntityTypes(Engine::Registry& registry);
/// Glitter, fresnel and baked instance pools, damage numbers and bars, steering and hit shapes.
void RegisterBattleFxTypes(Engine::Registry& registry);
/// The lighter unit view, its attached motions, path roles, the battle camera and the battle utilities.
void RegisterBattleUnitTypes(Engine::Registry& registry);
