#include "tests/client/client_registry.h"

#include "client/assets/asset_types.h"
#include "client/lua/lua_api_types.h"
#include "client/net/net_types.h"
#include "client/util/util_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_types.h"
#include "engine/script/lua_vm.h"

void RegisterClientTypesForTests() {
    Engine::Registry& registry = Engine::Registry::instance();
    if (registry.sealed()) return;
    Engine::RegisterReflectTypes(registry);
    Engine::RegisterScriptTypes(registry);
    Engine::RegisterSceneTypes(registry);
    RegisterUtilTypes(registry);
    RegisterAssetTypes(registry);
    RegisterLuaApiTypes(registry);
    RegisterNetTypes(registry);
    registry.Seal();
}
