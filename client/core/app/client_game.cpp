#include "client/core/app/client_game.h"

#include <filesystem>
#include <string>
#include <utility>

#include "client/assets/sprites/sprite_manager.h"
#include "client/core/app/app_types.h"
#include "client/platform/android/android_bright.h"
#include "engine/base/files.h"
#include "engine/content/asset_resolver.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/physics/layer_mask.h"

namespace GameFrameWork {

namespace {

/// Where the packer stores every asset of a bundle, and what the assets' own references leave out.
constexpr std::string_view assetRoot = "Assets/ResourcesData/";
constexpr std::string_view textExtension = ".txt";

/// The game's own object layers beside the engine's built-in ones, which the battle views and the mesh baker find
/// by name: shadow casters and unit displays, hidden entities and units, and the allies that the baker draws.
constexpr std::pair<int, std::string_view> gameLayers[] = {
    {8, "NoCollision"}, {9, "Invisible"}, {10, "LayerInvisible"}, {11, "Ally"}};

/// The text files at the top of the install folder (the version list and time, the archive index) are built-in texts
/// of the client, as on the phone: "Version.txt" loads as "Version".
void RegisterPackageTexts(const std::filesystem::path& package) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(package, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != textExtension) continue;
        const std::string file = entry.path().filename().string();
        Engine::Resources::Register(file, Engine::MakeRef<Engine::TextAsset>(entry.path().stem().string(),
                                                                             Engine::Files::ReadBytes(entry.path())));
    }
}

}  // namespace

Engine::GameSetup ClientGame() {
    return {.registerTypes = RegisterClientTypes, .start = [](const Engine::AppOptions& options) {
                Engine::AssetResolver::AddRoot(std::string(assetRoot));
                for (const auto& [layer, name] : gameLayers) Engine::LayerMask::SetLayerName(layer, std::string(name));
                RegisterAndroidHosts();  // They read the settings.
                RegisterPackageTexts(options.package);
                SpriteManager::instance();  // Starts answering the engine's requests for sprite atlases by name.
            }};
}

}  // namespace GameFrameWork
