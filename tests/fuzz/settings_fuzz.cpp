// The package's settings file and the player's preferences file, each read whole from disk as the client reads them
// at start. The first byte picks which; the rest is the file.
#include <filesystem>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/player_settings.h"
#include "engine/device/settings.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void PackageSettings(Fuzz::Input file) {
    const std::filesystem::path path = Engine::Application::dataFolder() / "settings.json";
    Engine::Files::Replace(path, Engine::ByteView(file.data(), file.size()));
    try {
        const Engine::Settings settings = Engine::Settings::FromFile(path);
        for (const char* key : {"cdnUrl", "gameServerPort", "webCaBundle", "frameCounterWrap"}) {
            settings.HasKey(key);
            const auto tolerate = [](auto read) {
                try {
                    read();
                } catch (const Engine::Error&) {
                }
            };
            tolerate([&] { settings.GetString(key); });
            tolerate([&] { settings.GetInt(key); });
            tolerate([&] { settings.GetBool(key); });
        }
    } catch (const Engine::Error&) {
    }
}

// The preferences are read again whenever the data folder changes: each input goes to the other of two folders.
void Preferences(Fuzz::Input file) {
    static const std::filesystem::path base = Engine::Application::dataFolder();
    static int turn = 0;
    const std::filesystem::path data = base / "preferences" / std::to_string(turn++ % 2);
    Engine::Application::Configure({.data = data, .package = data / "package"});
    Engine::Files::Replace(Engine::PlayerSettings::path(), Engine::ByteView(file.data(), file.size()));
    for (const char* key : {"language", "volume", "quality", ""}) {
        Engine::PlayerSettings::GetString(key);
        Engine::PlayerSettings::GetInt(key);
        Engine::PlayerSettings::GetFloat(key);
        Engine::PlayerSettings::HasKey(key);
    }
    Engine::PlayerSettings::SetString("language", "en");
    Engine::PlayerSettings::Save();
    Engine::PlayerSettings::DeleteAll();
}

}  // namespace

FUZZ_TARGET(settings) {
    if (input.empty()) return;
    const bool preferences = input[0] & 1;
    if (preferences)
        Preferences(input.subspan(1));
    else
        PackageSettings(input.subspan(1));
}
