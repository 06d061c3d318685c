#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include <algorithm>
#include <chrono>

#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/assets/storage/md5_util.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/update/hot/res_update.h"
#include "client/update/version/game_version.h"
#include "engine/device/application.h"
#include "engine/scene/player.h"

namespace {

using namespace GameFrameWork;
namespace fs = std::filesystem;

constexpr int kEntries = 20000;
constexpr int kDownloads = 500;
constexpr int kParallel = 3;  // As the hot update downloads.
constexpr float kFrame = 1.0f / 30;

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

    // The diff lists folders on threads of its own: its time is the wall's.
    Bench::Milliseconds(
        "Diffing 20,000 entries", [&] { update.CheckHotUpdateRes(); }, 20, Bench::Clock::Wall);

    // The update's files reach the writer as their downloads end, a few at a time; each is checked, written,
    // entered in the 20,000-entry model and the model saved. The frames meanwhile must stay short.
    Bench::RegisterGameTypes();
    std::vector<std::pair<Engine::Bytes, ResVORef>> files;
    for (int i = 0; i < kDownloads; ++i) {
        auto resVO = Engine::MakeRef<ResVO>();
        resVO->SetResData("ui/new" + std::to_string(i), "ui_new" + std::to_string(i) + ".assetbundles", false);
        Engine::Bytes body(4096, static_cast<std::uint8_t>(i));
        resVO->md5 = MD5Util::GetMD5WithBytes(&body);
        resVO->size = static_cast<std::int32_t>(body.size());
        files.emplace_back(std::move(body), resVO);
    }
    std::size_t next = 0;
    int inFlight = 0, written = 0;
    const auto startNext = [&] {
        while (inFlight < kParallel && next < files.size()) {
            auto& [body, resVO] = files[next++];
            ++inFlight;
            DecompressionAndWriteFileUtil::instance()->AddDecompressFile(
                std::move(body), resVO, true, FileCompleteBack([&](std::string, ResVORef) { --inFlight, ++written; }),
                FileErrorBack([&](std::string, Engine::Ref<FileHandleVO>) { --inFlight; }), false, false);
        }
    };
    double longest = 0;
    constexpr int kFrameLimit = 100000;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        const auto begin = std::chrono::steady_clock::now();
        startNext();
        Engine::Player::Step(kFrame);
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        if (inFlight == 0 && next == files.size()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (written != kDownloads) throw std::runtime_error("the writer wrote " + std::to_string(written) + " files");
    Bench::Report("longest frame while 500 files are written against 20,000 entries", longest, 5, "wall ms");
    DecompressionAndWriteFileUtil::DestoryUtilObj();
    Engine::Player::Step(kFrame);
    fs::remove_all(root);
}
