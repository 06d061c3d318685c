/*
 * Fills the process-wide type registry for tests and describes the test-only types to it. The
 * engine's types go in first, then the client's, then the test types, and the registry is sealed
 * at the end. Fixtures can each ask for registration, because a sealed registry ends the call at
 * once.
 */
#include "tests/client/client_registry.h"

#include "tests/client/test_types.h"

#include "client/assets/asset_types.h"
#include "client/core/bindings.h"
#include "client/lua/host/host_types.h"
#include "client/lua/lua_api_types.h"
#include "client/net/net_types.h"
#include "client/platform/platform_types.h"
#include "client/render/render_types.h"
#include "client/scene/scene_client_types.h"
#include "client/text/text_types.h"
#include "client/ui/ui_types.h"
#include "client/update/update_types.h"
#include "client/util/util_types.h"
#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/base/number_text.h"
#include "engine/device/device_types.h"
#include "engine/graphics/graphics_types.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_types.h"
#include "engine/script/lua_vm.h"

void RegisterClientTypesForTests() {
    Engine::Registry& registry = Engine::Registry::instance();
    // The seal doubles as the mark that the work is done. A second suite in the same process
    // returns here instead of adding every type again.
    if (registry.sealed()) return;
    Engine::RegisterReflectTypes(registry);
    Engine::RegisterScriptTypes(registry);
    Engine::RegisterMathTypes(registry);
    Engine::RegisterSceneTypes(registry);
    Engine::RegisterDeviceTypes(registry);
    Engine::RegisterGraphicsTypes(registry);
    Engine::RegisterAnimationTypes(registry);
    Engine::RegisterAudioTypes(registry);
    RegisterUtilTypes(registry);
    RegisterCoreTypes(registry);
    RegisterAssetTypes(registry);
    RegisterLuaApiTypes(registry);
    RegisterLuaHostTypes(registry);
    RegisterNetTypes(registry);
    RegisterUpdateTypes(registry);
    RegisterPlatformTypes(registry);
    RegisterTextTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterClientSceneTypes(registry);
    registry.Add<ClientTest::Hero>("Test.Hero");
    // The text after a value is optional: Common carries one and Rare does not.
    registry.Enum<ClientTest::Rarity>("Test.Rarity")
        .Item("Common", ClientTest::Rarity::Common, "seen everywhere")
        .Item("Rare", ClientTest::Rarity::Rare);
    registry.Add<ClientTest::Span>("Test.Span");
    registry.Enum<ClientTest::Troop>("Test.Troop")
        .Item("Infantry", ClientTest::Troop::Infantry)
        .Item("Archer", ClientTest::Troop::Archer);
    // Has to stay last. New types belong above it, since a later call to this function returns at
    // the check and cannot add them.
    registry.Seal();
}

// The strings are the names under which the members are registered, so renaming a C++ member
// leaves them unchanged. Rank is a property that goes through its getter and setter, while the
// others are bound straight to their fields.
void ClientTest::Hero::Reflect(Engine::TypeBuilder<Hero>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("name", &Hero::name)
        .Field("level", &Hero::level)
        .Field("id", &Hero::id)
        .Field("ratio", &Hero::ratio)
        .Field("score", &Hero::score)
        .Field("alive", &Hero::alive)
        .Field("tags", &Hero::tags)
        .Field("stats", &Hero::stats)
        .Field("friendHero", &Hero::friendHero)
        .Field("numbers", &Hero::numbers)
        .Property("rank", &Hero::rank, &Hero::SetRank);
}

void ClientTest::Span::Reflect(Engine::TypeBuilder<Span>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Method("Init", &Span::Init)
        .Field("from", &Span::from)
        .Field("to", &Span::to);
}

// Needs at least two texts and ignores further ones. With fewer, at() throws std::out_of_range;
// given a single text, `from` has already been set by then.
void ClientTest::Span::Init(const std::vector<std::string>& parts) {
    from = Engine::NumberText::ToInt32(parts.at(0));
    to = Engine::NumberText::ToInt32(parts.at(1));
}
