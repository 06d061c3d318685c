#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench/support/bench.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/update/hot/res_update.h"
#include "client/update/version/game_version.h"
#include "engine/device/application.h"

namespace {

using namespace GameFrameWork;
namespace fs = std::filesystem;

constexpr int kEntries = 20000;

/// A version list of `kEntries` bundles and loose files; every tenth digest differs between the two sides, every
/// hundredth entry is on demand, and the server drops a few and adds a few.
std::string List(bool server) {
    nlohmann::json list = {{"abList", nlohmann::json::array()},
                           {"notABList", nlohmann::json::array()},
                           {"languageList", nlohmann::json::array()}};
    for (int i = 0; i < kEntries; ++i) {
        const int id = server ? i + 50 : i;
        const std::string md5 = (server && id % 10 == 0 ? "b" : "a") + std::to_string(id);
        const bool dynamic = id % 100 == 0;
        if (id % 4 == 0) {
            list["notABList"].push_back({{"pathName", "GameData/t" + std::to_string(id) + ".txt"},
                                         {"md5", md5},
                                         {"size", 100},
                                         {"dynamic", dynamic}});
        } else {
            list["abList"].push_back({{"pathName", "ui/win" + std::to_string(id)},
                                      {"fileName", "ui_win" + std::to_string(id) + ".assetbundles"},
                                      {"md5", md5},
                                      {"size", 1000},
                                      {"dynamic", dynamic}});
        }
    }
    return list.dump();
}

}  // namespace

BENCH(update) {
    const fs::path root = fs::temp_directory_path() / ("update-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "package");
    Engine::Application::Configure({.data = root / "data", .package = root / "package"});
    PersistentFileUtil::ResetRoots();
    PersistentFileUtil::InitDirectory();
    GameVersion& versions = GameVersion::instance();
    const std::string current = List(false);
    versions.InitCurVersionVO(current);
    versions.InitServerVersionVO(List(true));
    // The device as after unpacking: every current bundle is a persistent file.
    for (const std::string& key : versions.GetCurResVOKeys()) {
        const fs::path path = versions.GetCurResVO(key)->GetPersistentPath()->path;
        fs::create_directories(path.parent_path());
        std::ofstream{path};
    }
    ResUpdate& update = ResUpdate::instance();
    update.Init();
    update.InitPersistentVersionData(current);

    Bench::Milliseconds(
        "Diffing 20,000 entries", [&] { update.CheckHotUpdateRes(); }, 20);
    fs::remove_all(root);
}
