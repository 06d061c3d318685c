/*
 * Keeps bundles of declared shared assets alive for a while after they become free, then releases
 * them. `InitGameCommonAssets` resolves each path to its bundle and must run first, since the
 * other steps look assets up in its maps. `AbAssetFree` starts an idle clock, `AbAssetLoad`
 * removes it, and `CheckAssetDestroy` compares the clocks with the alive times. Clocks are keyed
 * by asset path but alive times by bundle name, so the check translates between the two.
 */
#include "client/assets/loading/common_asset_manager.h"

#include <optional>

#include "client/assets/bundles/ab_asset.h"
#include "client/assets/loading/asset_manager.h"
#include "client/assets/storage/md5_util.h"
#include "engine/base/error.h"
#include "engine/scene/time.h"

namespace GameFrameWork {

namespace {

// `emplace` leaves an existing entry untouched and reports it, which turns a duplicate declaration
// into an error instead of a silent overwrite.
template <class M>
void InsertNew(M& map, const typename M::key_type& key, const typename M::mapped_type& value) {
    if (!map.emplace(key, value).second)
        throw Engine::Error("an item with the same key has already been added: {}", key);
}

}  // namespace

void CommonAssetManager::InitGameCommonAssets(const std::vector<std::string>& commonAssets) {
    _customAliveTimeMap.clear();
    _commonAssetABPathMap.clear();
    _commonAssetPathMap.clear();
    _atlasCommonAssetPathMap.clear();
    if (PredefineUtil::IS_RESOURCES) return;
    for (const std::string& path : commonAssets) {
        const ResVORef resVO = VersionLookup::current().GetResVOByPathName(path, true);
        // A path the version list can't resolve is skipped, so `IsCommonAsset` answers false for
        // it.
        if (!resVO) continue;
        InsertNew(_commonAssetABPathMap, path, resVO->name);
        InsertNew(_commonAssetPathMap, resVO->name, path);
        InsertNew(_customAliveTimeMap, resVO->name, defaultAliveTime);
        InsertNew(_atlasCommonAssetPathMap, path, path);
    }
}

// A path that was not declared is ignored. A running clock keeps its start, so the new time is
// measured from when the bundle became free.
void CommonAssetManager::SetAssetAliveTime(const std::string& commonAsset, std::int32_t aliveTime) {
    if (const auto found = _commonAssetABPathMap.find(commonAsset); found != _commonAssetABPathMap.end()) {
        _customAliveTimeMap[found->second] = aliveTime;
    }
}

void CommonAssetManager::LoadCommonAsset(const std::string& assetPath, const AssetCallback& action,
                                         const Engine::Value& parm) {
    // The wrapper hands on the captured `parm`, whatever value comes with the answer, and
    // tolerates an empty `action`.
    AssetManager::LoadAsset(assetPath, AssetCallback([action, parm](Engine::Value asset, Engine::Value) {
                                if (action) action(std::move(asset), parm);
                            }),
                            parm);
}

void CommonAssetManager::CheckAssetDestroy() {
    const float now = Engine::Time::unscaledTime();
    // Iterates over a copy, because the loop erases clocks and destroying an asset may change the
    // map too.
    std::vector<std::pair<std::string, float>> clocks(_activeTimeMap.begin(), _activeTimeMap.end());
    for (const auto& [path, start] : clocks) {
        if (start <= 0) continue;
        const auto bundle = _commonAssetABPathMap.find(path);
        if (bundle == _commonAssetABPathMap.end()) continue;
        const auto alive = _customAliveTimeMap.find(bundle->second);
        // An alive time below 1 exempts the asset from release here.
        if (alive == _customAliveTimeMap.end() || alive->second < 1) continue;
        const ResVORef resVO = VersionLookup::current().GetCurResVO(bundle->second);
        if (!resVO) continue;
        const Engine::Ref<ABAsset> node = AssetManager::GetAB(resVO);
        if (!node) {
            _activeTimeMap.erase(path);
            continue;
        }
        // Another bundle still needs this one, so the full alive time starts over.
        if (node->HasDependenciesExcepetSelf()) {
            _activeTimeMap[path] = now;
            continue;
        }
        // Live sprites only postpone the release; the clock runs on, so an overdue atlas goes at
        // the first check after its last sprite is removed.
        if (GetAtlasDependCount(path) > 0) continue;
        // With a start of 100 and an alive time of 300, a check at 399 keeps the asset and one at
        // 400 destroys it.
        if (now - start >= static_cast<float>(alive->second)) AssetManager::DestroyAsset(path);
    }
}

std::int32_t CommonAssetManager::GetAtlasDependCount(const std::string& assetPath) {
    const auto found = _atlasSpriteDenpend.find(assetPath);
    return found == _atlasSpriteDenpend.end() ? 0 : static_cast<std::int32_t>(found->second.size());
}

void CommonAssetManager::DestroyAll() {
    _activeTimeMap.clear();
    _atlasSpriteDenpend.clear();
}

void CommonAssetManager::AbAssetLoad(ABAsset* ab) {
    if (!ab) return;
    if (const auto found = _commonAssetPathMap.find(ab->path()); found != _commonAssetPathMap.end()) {
        _activeTimeMap.erase(found->second);
    }
}

// The old clock goes first, so a negative alive time leaves the asset with no clock at all.
void CommonAssetManager::AbAssetFree(ABAsset* ab) {
    if (!ab) return;
    const auto found = _commonAssetPathMap.find(ab->path());
    if (found == _commonAssetPathMap.end()) return;
    _activeTimeMap.erase(found->second);
    const auto alive = _customAliveTimeMap.find(ab->path());
    if (alive != _customAliveTimeMap.end() && alive->second >= 0)
        _activeTimeMap[found->second] = Engine::Time::unscaledTime();
}

void CommonAssetManager::SetABAssetFree(const std::string& path) {
    if (PredefineUtil::IS_RESOURCES) return;
    const ResVORef resVO = VersionLookup::current().GetResVOByPathName(path, true);
    if (const Engine::Ref<ABAsset> node = AssetManager::GetAB(resVO)) AbAssetFree(node.get());
}

// Ids form a set, so adding the same sprite twice counts once; id 0 is ignored.
void CommonAssetManager::AddSpriteDepend(std::int32_t instanceId, const std::string& assetPath) {
    if (instanceId != 0) _atlasSpriteDenpend[assetPath].insert(instanceId);
}

void CommonAssetManager::RemoveSpriteDepend(std::int32_t instanceId, const std::vector<std::string>& atlsDic) {
    if (instanceId == 0) return;
    for (const std::string& path : atlsDic) {
        if (const auto found = _atlasSpriteDenpend.find(path); found != _atlasSpriteDenpend.end()) {
            // An emptied set stays in the map and counts as 0.
            found->second.erase(instanceId);
        }
    }
}

std::optional<float> CommonAssetManager::ClockOf(const std::string& path) {
    const auto found = _activeTimeMap.find(path);
    return found == _activeTimeMap.end() ? std::nullopt : std::optional<float>(found->second);
}

void CommonAssetManager::Reset() {
    InitGameCommonAssets({});
    DestroyAll();
    defaultAliveTime = 300;
}

}  // namespace GameFrameWork
