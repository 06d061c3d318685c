#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/value.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Hashtable;
}  // namespace Engine

namespace GameFrameWork {

/// A king's title on a player summary.
class KingInfo final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<KingInfo>& type);
    /// "kingTitle", "kingServer" (int32) and "kingExpireTime" (int64).
    Engine::Ref<Engine::Hashtable> getMap() const;

    std::int32_t kingTitle = 0;
    std::int32_t kingServer = 0;
    std::int64_t kingExpireTime = 0;
};

/// A player summary.
class PlayerDto final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<PlayerDto>& type);
    /// The identity, head, servers, the five resources and "kingInfo" (absent without one); nothing else.
    Engine::Ref<Engine::Hashtable> getMap() const;

    std::int64_t playerId = 0;
    std::string playerName;
    std::int32_t headId = 0, frameId = 0;
    std::string headUrl;
    std::int32_t sceneServer = 0, roleServer = 0;
    std::int64_t food = 0, wood = 0, stone = 0, mine = 0, gold = 0, crystal = 0, crystalVoucher = 0, unionCoin = 0,
                 power = 0, spirit = 0, rmb = 0;
    std::int32_t level = 0;
    std::int64_t exp = 0;
    std::string nickName;
    std::string lordHeroId;
    std::int64_t lastAutoAddPowerTime = 0, lastAutoAddSpiritTime = 0;
    std::int32_t usePowerItemCount = 0;
    std::int64_t foodTime = 0, stoneTime = 0, woodTime = 0, mineTime = 0, goldTime = 0, unionId = 0;
    std::int32_t firstJoinUnion = 0, firstRename = 0;
    std::int64_t ability = 0, dayRefreshTime = 0, registerTime = 0;
    Engine::Ref<KingInfo> kingInfo;
    std::int32_t lairdStatus = 0;
    std::int64_t lairdDieTime = 0;
    std::int32_t lang = 0;
    std::string newStep;
    std::int64_t killSoldier = 0;
    std::vector<std::string> cidSet;
    std::int64_t dragonExp = 0, dragonSoul = 0;
    std::int32_t accountBind = 0, recommendUnion = 0;
};

/// A result code with a player summary.
class PlayerResultDto final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<PlayerResultDto>& type);
    /// "result" and "content" (the summary's map, absent without one).
    Engine::Ref<Engine::Hashtable> getMap(const Engine::Value& obj = {}) const;
    Engine::Value GetUnSerializable() const;

    std::int32_t result = 0;
    Engine::Ref<PlayerDto> content;
};

}  // namespace GameFrameWork
