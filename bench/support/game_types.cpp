/*
 * Registers the engine's types, then the client's, and seals the registry, doing nothing if it is
 * already sealed.
 */
#include "bench/support/game_types.h"

#include "client/core/app/app_types.h"
#include "engine/app/game_app.h"
#include "engine/reflect/registry.h"

namespace Bench {

void RegisterGameTypes() {
    Engine::Registry& registry = Engine::Registry::instance();
    if (registry.sealed()) return;
    Engine::RegisterEngineTypes(registry);
    GameFrameWork::RegisterClientTypes(registry);
    registry.Seal();
}

}  // namespace Bench
