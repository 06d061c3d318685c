#include "client/battle/battle_types.h"
#include "client/battle/camera/camera_types.h"
#include "client/battle/util/battle_util_types.h"
#include "engine/reflect/registry.h"

void RegisterBattleUnitTypes(Engine::Registry& registry) {
    RegisterBattleUtilTypes(registry);
    RegisterBattleCameraTypes(registry);
}
