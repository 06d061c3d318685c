#include "client/battle/battle_types.h"
#include "engine/reflect/registry.h"

void RegisterBattleUnitTypes(Engine::Registry& registry) {
    (void)registry;
}
