#include "client/battle/battle_types.h"
#include "engine/reflect/registry.h"

void RegisterBattleFxTypes(Engine::Registry& registry) {
    (void)registry;
}
