/*
 * Points the two global hooks that localization reads through, the file loader and the pack check,
 * at maps a test can fill, so the test decides which tables exist and which languages are
 * installed. The constructor first sets up the data folder, then the hooks, then resets the
 * singletons; the destructor takes the hooks away before it resets again. Both hooks hold a
 * pointer to this object, so it must stay in place while they are set.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "client/core/events/event_manager.h"
#include "client/text/localization/localization_res_manager.h"
#include "client/text/localization/x_localization_manager.h"
#include "engine/base/bytes.h"
#include "engine/device/application.h"
#include "engine/device/player_settings.h"

#include <gtest/gtest.h>

/// Localization files held in memory by asset path, languages whose packs count as present, and a fresh data folder
/// for the stored language setting. Everything is put back afterwards.
class LocalizationFiles {
public:
    LocalizationFiles() {
        namespace fs = std::filesystem;
        // The process id keeps test processes that run side by side out of each other's folder.
        const fs::path data = fs::path(testing::TempDir()) / ("client-localization-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        Engine::Application::Configure({.data = data, .package = data / "package"});
        _savedLoader = GameFrameWork::XLocalization::defaultLoader();
        GameFrameWork::XLocalization::defaultLoader() =
            [this](const std::string& path) -> std::optional<Engine::Bytes> {
            // Counted before the lookup, so a read of an absent file counts too.
            ++reads[path];
            const auto found = files.find(path);
            if (found == files.end()) return std::nullopt;
            return Engine::Bytes(found->second.begin(), found->second.end());
        };
        GameFrameWork::LocalizationResManager::packPresent = [this](const std::string& path) {
            // The last path part is the language code: "GameData/basedb_F/fr" is looked up as
            // "fr". One entry therefore answers for both the data pack and the text pack.
            return present.contains(path.substr(path.find_last_of('/') + 1));
        };
        Reset();
    }
    ~LocalizationFiles() {
        GameFrameWork::XLocalization::defaultLoader() = _savedLoader;
        GameFrameWork::LocalizationResManager::packPresent = nullptr;
        Reset();
    }

    /// A module's file in a language, as the game's tables are written: a header and key,text rows.
    void Module(const std::string& code, const std::string& module, const std::string& rows) {
        files["GameData/language_F/" + code + "/" + module + ".txt"] = "key," + code + "\n" + rows;
        present.insert(code);
    }

    std::map<std::string, std::string> files;
    std::map<std::string, int> reads;
    std::set<std::string> present{"en"};

private:
    static void Reset() {
        auto& manager = GameFrameWork::XLocalizationManager::instance();
        manager.ClearAllText();
        manager.ClearAllTransFlag();
        GameFrameWork::LocalizationResManager::instance().Init();
        GameFrameWork::XLocalizationTextPath::ChangeLg("zh-CN");
        Engine::PlayerSettings::DeleteAll();
    }
    GameFrameWork::XLocalization::LoadFunction _savedLoader;
};
