#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/dictionary.h"
#include "engine/reflect/registry.h"

// A plain client-side record the conversion tests fill and read by member names.
namespace ClientTest {

enum class Rarity { Common = 1, Rare = 2 };

class Hero final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Hero>& type);

    std::string name = "hero";
    std::int32_t level = 1;
    std::int64_t id = 0;
    float ratio = 0;
    double score = 0;
    bool alive = true;
    Engine::Ref<Engine::ArrayList> tags = Engine::MakeRef<Engine::ArrayList>();
    Engine::Ref<Engine::Hashtable> stats = Engine::MakeRef<Engine::Hashtable>();
    Engine::Ref<Hero> friendHero;
    Engine::Ref<Engine::List<std::int32_t>> numbers = Engine::MakeRef<Engine::List<std::int32_t>>();

    std::int32_t rank() const { return _rank; }
    void SetRank(std::int32_t rank) { _rank = rank; }

private:
    std::int32_t _rank = 0;
};

enum class Troop { Infantry = 1, Archer = 4 };

// A record the typed parsing makes from its parts: "3|9" read as a span gives 3 to 9.
class Span final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Span>& type);
    void Init(const std::vector<std::string>& parts);

    std::int32_t from = 0, to = 0;
};

}  // namespace ClientTest
