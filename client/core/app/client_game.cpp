#include "client/core/app/client_game.h"

#include <filesystem>

#include "client/core/app/app_types.h"
#include "client/platform/android/android_bright.h"
#include "client/update/version/game_version.h"
#include "engine/base/files.h"
#include "engine/content/asset_resolver.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"

namespace GameFrameWork {

namespace {

/// Where the packer stores every asset of a bundle, and what the assets' own references leave out.
constexpr std::string_view assetRoot = "Assets/ResourcesData/";

/// The install folder's version files are built-in texts of the client, as on the phone.
void RegisterVersionTexts(const std::filesystem::path& package) {
    for (const std::string& file : {GameVersion::VERSION_NAME, GameVersion::VERSION_TIME_NAME}) {
        const std::filesystem::path path = package / file;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;  // The version model logs what is missing.
        const std::string name = std::filesystem::path(file).stem().string();
        Engine::Resources::Register(file, Engine::MakeRef<Engine::TextAsset>(name, Engine::Files::ReadBytes(path)));
    }
}

}  // namespace

Engine::GameSetup ClientGame() {
    return {.registerTypes = RegisterClientTypes, .start = [](const Engine::AppOptions& options) {
                Engine::AssetResolver::AddRoot(std::string(assetRoot));
                RegisterAndroidHosts();  // They read the settings.
                RegisterVersionTexts(options.package);
            }};
}

}  // namespace GameFrameWork
