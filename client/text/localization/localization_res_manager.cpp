/*
 * Answers from the version data whether a language's two packs can be used as they are, and sorts
 * pack entries for downloading. GetLanguageRes tests both packs through PackPresent and remembers
 * the languages that pass. GetLanguageResLoad and FilterLanguageRes work without that cache: one
 * gathers entries to fetch, the other takes unneeded ones out of an update list.
 */
#include "client/text/localization/localization_res_manager.h"

#include <array>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/writer/res_text.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/update/version/game_version.h"
#include "engine/base/console.h"

namespace GameFrameWork {

LocalizationResManager& LocalizationResManager::instance() {
    // Never freed: scripts may hold it until the very end.
    static LocalizationResManager* const manager = [] {
        auto* made = new LocalizationResManager;
        made->Retain();
        return made;
    }();
    return *manager;
}

bool LocalizationResManager::PackPresent(const std::string& path) {
    if (packPresent) return packPresent(path);
    Engine::Ref<ResVO> current = GameVersion::instance().GetCurResVO(path);
    if (!current) {
        Engine::Console::Log("找不到对应的资源信息:" + path);
        return false;
    }
    Engine::Ref<ResVO> language = GameVersion::instance().GetCurLanguageResVO(path);
    if (!language) {
        Engine::Console::Log("languageResVO == null :" + path);
        return false;
    }
    // Differing md5 values mean absent, even when a file is on the device.
    if (current->md5 != language->md5) return false;
    return current->isPersistentFile() || current->isStreamingFile();
}

int LocalizationResManager::GetLanguageRes(const std::string& language) {
    if (PredefineUtil::IS_RESOURCES) return 0;
    if (const auto cached = _checkCache.find(language); cached != _checkCache.end()) return cached->second;
    if (!PackPresent(BASEDATA_RES + language)) return -1;
    if (!PackPresent(LANGUAGE_RES + language)) return -2;
    // Only success is cached, so a language that lacked a pack is tested again on the next call
    // and can pass once the pack has arrived.
    _checkCache[language] = 0;
    return 0;
}

LocalizationResManager::ResTable LocalizationResManager::GetLanguageResLoad(const std::string& language) {
    ResTable packs;
    for (const std::string& path : {BASEDATA_RES + language, LANGUAGE_RES + language})
        if (Engine::Ref<ResVO> entry = GameVersion::instance().GetCurResVO(path)) packs.map.Set(path, entry);
    return packs;
}

bool LocalizationResManager::CheckLanguageRes(const ResVO& resVO) {
    return resVO.name.find(BASEDATA_RES) != std::string::npos || resVO.name.find(LANGUAGE_RES) != std::string::npos;
}

void LocalizationResManager::FilterLanguageRes(ResTable& list, ResText& resList) {
    const std::string& code = XLocalizationManager::GetCurrentLg();
    // Compared with the whole name, while CheckLanguageRes accepts the folder anywhere in it. With
    // fr current, GameData/language_F/fr stays and GameData/language_F/de goes.
    const std::array<std::string, 5> kept = {BASEDATA_RES + code, LANGUAGE_RES + code, BAEDATA_RES_DATA, BAEDATA_RES_EN,
                                             LANGUAGE_RES_EN};
    // Collected first and removed afterwards, since removing from the map inside the loop could
    // upset its iteration.
    std::vector<std::pair<std::string, Engine::Ref<ResVO>>> dropped;
    for (const auto& [key, resVO] : list.map) {
        if (!resVO || !CheckLanguageRes(*resVO)) continue;
        if (std::find(kept.begin(), kept.end(), resVO->name) == kept.end()) dropped.emplace_back(key, resVO);
    }
    for (const auto& [key, resVO] : dropped) {
        list.map.Remove(key);
        resList.AddResVO(*resVO);
        Engine::Console::Log("过滤掉 不参与热更新的路径:" + resVO->name);
    }
}

}  // namespace GameFrameWork
