/*
 * Turns player summaries into hashtables keyed by field name. The conversion nests: a result calls
 * the player's `getMap`, which calls the king's, and a missing inner object leaves its key out
 * instead of storing an empty one. Each call builds new tables, so changing one does not alter the
 * objects.
 */
#include "client/net/http/player_dto.h"

#include "engine/reflect/dictionary.h"

namespace GameFrameWork {

Engine::Ref<Engine::Hashtable> KingInfo::getMap() const {
    auto map = Engine::MakeRef<Engine::Hashtable>();
    map->Set("kingTitle", kingTitle);
    map->Set("kingServer", kingServer);
    map->Set("kingExpireTime", kingExpireTime);
    return map;
}

Engine::Ref<Engine::Hashtable> PlayerDto::getMap() const {
    auto map = Engine::MakeRef<Engine::Hashtable>();
    map->Set("playerId", playerId);
    map->Set("playerName", playerName);
    map->Set("headId", headId);
    map->Set("frameId", frameId);
    map->Set("headUrl", headUrl);
    map->Set("sceneServer", sceneServer);
    map->Set("roleServer", roleServer);
    // The pairs must share one type for the list to compile, so a field added here has to be a
    // 64-bit integer like these five.
    for (auto [name, value] :
         {std::pair{"food", food}, {"wood", wood}, {"stone", stone}, {"mine", mine}, {"gold", gold}})
        map->Set(name, value);
    if (kingInfo) map->Set("kingInfo", Engine::Value(kingInfo->getMap()));
    return map;
}

// The argument is ignored, so `GetUnSerializable` can leave it out and gets the same table.
Engine::Ref<Engine::Hashtable> PlayerResultDto::getMap(const Engine::Value&) const {
    auto map = Engine::MakeRef<Engine::Hashtable>();
    map->Set("result", result);
    if (content) map->Set("content", Engine::Value(content->getMap()));
    return map;
}

Engine::Value PlayerResultDto::GetUnSerializable() const { return Engine::Value(getMap()); }

}  // namespace GameFrameWork
