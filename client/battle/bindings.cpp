/*
 * Registers the battle types by calling the entity, effect and unit registrations in turn.
 */
#include "client/battle/battle_types.h"

void RegisterBattleTypes(Engine::Registry& registry) {
    RegisterBattleEntityTypes(registry);
    RegisterBattleFxTypes(registry);
    RegisterBattleUnitTypes(registry);
}
