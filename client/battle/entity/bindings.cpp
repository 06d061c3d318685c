#include "client/battle/battle_types.h"
#include "engine/reflect/registry.h"

void RegisterBattleEntityTypes(Engine::Registry& registry) {
    (void)registry;
}
