/*
 * Copies a folder of built-in files into an install folder and writes the settings file last, with
 * the script key put in. The settings are held in memory while the other files are copied, so the
 * source folder is never changed.
 */
#include "client/assets/pack/package_builtins.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace GameFrameWork {

namespace {
namespace fs = std::filesystem;
constexpr std::string_view settingsFile = "settings.json";
constexpr std::string_view scriptKeySetting = "scriptKey";
}  // namespace

void PackageBuiltins::Copy(const fs::path& folder, const fs::path& install, const std::string& scriptKey) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw Engine::Error("the built-in folder {} does not exist", folder.string());
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
    // Directory iteration has no fixed order; sorting makes the copy order the same on each run.
    std::sort(files.begin(), files.end());
    // Starts as an empty object, so a folder without a settings file still yields one that holds
    // just the key. The ordered type keeps the keys in the order of the source file.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const fs::path& file : files) {
        // Paths are relative to `folder`, so this matches the top-level file alone;
        // "sub/settings.json" is copied like the rest.
        if (file == settingsFile) {
            // With exceptions turned off, broken JSON gives a discarded value, which is no object
            // either, so the one check below covers both cases.
            settings = nlohmann::ordered_json::parse(Engine::Files::ReadText(folder / file), nullptr, false);
            if (!settings.is_object()) throw Engine::Error("{} is no JSON object", (folder / file).string());
            continue;
        }
        fs::create_directories((install / file).parent_path());
        fs::copy_file(folder / file, install / file, fs::copy_options::overwrite_existing);
    }
    settings[std::string(scriptKeySetting)] = scriptKey;
    // Still needed here: the loop creates no folder when there was nothing to copy.
    fs::create_directories(install);
    Engine::Files::Replace(install / settingsFile, settings.dump(4) + "\n");
}

}  // namespace GameFrameWork
