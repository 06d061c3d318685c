#include "tests/client/client_registry.h"

#include "tests/client/test_types.h"

#include "client/core/app/app_types.h"
#include "engine/app/game_app.h"
#include "engine/base/number_text.h"
#include "engine/reflect/registry.h"
#include "engine/script/lua_vm.h"

void RegisterClientTypesForTests() {
    Engine::Registry& registry = Engine::Registry::instance();
    if (registry.sealed()) return;
    // The game's own registration, so that tests see exactly the types the client has.
    Engine::RegisterEngineTypes(registry);
    GameFrameWork::RegisterClientTypes(registry);
    registry.Add<ClientTest::Hero>("Test.Hero");
    registry.Enum<ClientTest::Rarity>("Test.Rarity")
        .Item("Common", ClientTest::Rarity::Common, "seen everywhere")
        .Item("Rare", ClientTest::Rarity::Rare);
    registry.Add<ClientTest::Span>("Test.Span");
    registry.Enum<ClientTest::Troop>("Test.Troop")
        .Item("Infantry", ClientTest::Troop::Infantry)
        .Item("Archer", ClientTest::Troop::Archer);
    registry.Seal();
}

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

void ClientTest::Span::Init(const std::vector<std::string>& parts) {
    from = Engine::NumberText::ToInt32(parts.at(0));
    to = Engine::NumberText::ToInt32(parts.at(1));
}
