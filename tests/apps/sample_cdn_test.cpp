// The packed sample through the real client, headless, on data folders that outlive one start: the first run's
// unpacking, the version check against the local server's CDN, and a screen fetched on demand.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "client/assets/pack/content_packer.h"
#include "engine/base/compress.h"
#include "engine/base/digest.h"
#include "engine/base/files.h"
#include "engine/device/web_request.h"
#include "engine/gpu/image.h"
#include "tests/client/client_registry.h"
#include "tests/engine/device/local_server.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* sampleKey = "sample-script-key-0042";  // The key ./dev packs the sample with.

struct ScenarioRun {
    bool passed;
    std::string log;
};

class SampleCdn : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testing::TempDir()) / fmt::format("sample-cdn-{}", getpid());
        fs::remove_all(root);
        fs::create_directories(root / "cdn");
        ASSERT_TRUE(fs::exists(fs::path(SAMPLE_PACKAGE) / "settings.json")) << "./dev test packs the sample";
        settings = nlohmann::json::parse(Engine::Files::ReadText(fs::path(SAMPLE_PACKAGE) / "settings.json"));
    }
    void TearDown() override { fs::remove_all(root); }

    /// Runs a scenario of tests/apps/scenarios on the data folder `data`, with `settings`, for at most `seconds`.
    ScenarioRun Run(const std::string& scenario, const std::string& data = "data", int seconds = 120) {
        Engine::Files::Replace(root / "settings.json", settings.dump(4));
        const fs::path errors = root / (scenario + ".err");
        const std::string command =
            fmt::format("timeout {} {} --settings {} --data {} tests/apps/scenarios/{}.lua 2>{}", seconds, SCENARIO,
                        (root / "settings.json").string(), (root / data).string(), scenario, errors.string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) && WEXITSTATUS(status) == 0, Engine::Files::ReadText(errors)};
    }

    static std::string Tail(const std::string& text) {
        return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    /// The sample's tree as ./dev packed it, with `change` applied, packed as `versionTime` below root/NAME the way
    /// ./dev packs it; answers its CDN tree.
    fs::path PackVersion(const std::string& name, const std::string& versionTime,
                         const std::function<void(const fs::path& tree)>& change) {
        RegisterClientTypesForTests();
        const fs::path tree = root / (name + "-tree");
        fs::copy(fs::path(SAMPLE_PACKAGE).parent_path() / "tree", tree, fs::copy_options::recursive);
        change(tree);
        GameFrameWork::ContentPacker::Pack({.source = tree,
                                            .output = root / name,
                                            .versionTime = versionTime,
                                            .scriptKey = sampleKey,
                                            .onDemand = {"UI/Sample/Gallery.prefab"},
                                            .archived = {"Audio_A", "CityArt_A", "Scenes/MainCity.scene", "Textures_A",
                                                         "Materials_A", "UI/Crate/Crate.prefab", "Battle_A"},
                                            .archiveCount = 3,
                                            .crowdModels = {"Battle_A/soldier.gltf"}});
        return root / name / "cdn";
    }

    /// The settings of a device that checks its version against `server`'s CDN.
    void UseCdn(const Engine::LocalServer& server) {
        settings["cdnUrl"] = server.Base("https") + "/";
        settings["webCaBundle"] = server.ca().string();
    }

    /// Version 2: a new script in a changed bundle, a changed notice, a changed on-demand screen, another language's
    /// changed pack and a changed picture.
    fs::path PackVersionTwo() {
        return PackVersion("v2", "1.0.1", [](const fs::path& tree) {
            Engine::Files::Replace(tree / "LuaScript/game/update_mark.lua", std::string_view("return \"version 2\"\n"));
            const auto recolour = [](const fs::path& file, const std::string& from, const std::string& to) {
                std::string text = Engine::Files::ReadText(file);
                text.replace(text.find(from), from.size(), to);
                Engine::Files::Replace(file, text);
            };
            recolour(tree / "UI/Sample/Gallery.prefab", "\"g\": 0.45", "\"g\": 0.55");
            recolour(tree / "UI/Sample/Notice.prefab", "\"g\": 0.3", "\"g\": 0.35");
            std::ofstream(tree / "GameData/language_F/ar/Sample.txt", std::ios::app) << "update_note,2\n";
            // The crate's picture turns blue.
            Engine::Gpu::Image blue{.width = 64, .height = 64};
            for (int i = 0; i < 64 * 64; ++i) blue.rgba.insert(blue.rgba.end(), {30, 60, 230, 255});
            blue.WritePng((tree / "Textures_A/crate.png").string());
        });
    }

    /// The CDN path of a bundle entry of a version list.
    static std::string CdnPath(const nlohmann::json& entry) {
        const std::string file = entry.at("fileName");
        return fmt::format("/ABAsset/{}_{}.assetbundles", file.substr(0, file.find(".assetbundles")),
                           entry.at("md5").get<std::string>());
    }

    /// Makes the server answer `path` with a damaged body once.
    static void CorruptOnce(const Engine::LocalServer& server, const std::string& path) {
        const nlohmann::json body = {{"path", path}, {"fault", {{"kind", "corrupt"}, {"times", 1}}}};
        auto request = Engine::WebRequest::Post(server.Base("control") + "/faults", body.dump(), "application/json");
        request->SendBlocking();
        ASSERT_TRUE(request->succeeded()) << request->error();
    }

    /// The paths the server was asked for, without their queries.
    static std::vector<std::string> Asked(const Engine::LocalServer& server) {
        std::vector<std::string> paths;
        for (const nlohmann::json& request : server.Requests()) {
            const std::string path = request.value("path", "");
            paths.push_back(path.substr(0, path.find('?')));
        }
        return paths;
    }

    /// A version list's bundles by path: md5, file name and whether they are fetched on demand.
    static std::map<std::string, nlohmann::json> Bundles(const std::string& listText) {
        std::map<std::string, nlohmann::json> bundles;
        const nlohmann::json list = nlohmann::json::parse(listText);
        for (const nlohmann::json& entry : list.at("abList")) bundles[entry.at("pathName")] = entry;
        return bundles;
    }

    fs::path root;
    nlohmann::json settings;
};

TEST_F(SampleCdn, TheFirstStartUnpacksEveryArchiveAndTheNextNothing) {
    const ScenarioRun first = Run("sample_first_run");
    ASSERT_TRUE(first.passed) << Tail(first.log);
    EXPECT_EQ(Count(first.log, "开始解压文件"), 3u) << Tail(first.log);  // One line per archive it decodes.

    // Every bundle the device's list names is on disk with its digest; the archived ones were written just now.
    const fs::path files = root / "data/files/ABAsset";
    const nlohmann::json list = nlohmann::json::parse(Engine::Files::ReadText(files / "Version.txt"));
    std::map<std::string, fs::path> onDisk;
    for (const auto& entry : fs::recursive_directory_iterator(files)) onDisk[entry.path().filename()] = entry.path();
    std::map<fs::path, fs::file_time_type> written;
    for (const std::string name :
         {"audio_a.assetbundles", "cityart_a.assetbundles", "textures_a.assetbundles", "materials_a.assetbundles",
          "battle_a.assetbundles", "ui_crate_crate.prefab.assetbundles", "scenes_maincity.scene.assetbundles"}) {
        ASSERT_TRUE(onDisk.contains(name)) << name;
        written[onDisk[name]] = fs::last_write_time(onDisk[name]);
    }
    for (const nlohmann::json& entry : list.at("abList")) {
        const std::string name = entry.at("fileName");
        if (!onDisk.contains(name)) continue;  // Read from the install package.
        const std::string body = Engine::Files::ReadText(onDisk[name]);
        EXPECT_EQ(Engine::Digest::Md5Hex(Engine::AsBytes(body)), entry.at("md5").get<std::string>()) << name;
    }

    const ScenarioRun second = Run("sample_first_run");
    ASSERT_TRUE(second.passed) << Tail(second.log);
    EXPECT_EQ(Count(second.log, "开始解压文件"), 0u) << Tail(second.log);
    for (const auto& [path, time] : written) EXPECT_EQ(fs::last_write_time(path), time) << path;
}

TEST_F(SampleCdn, TooLittleSpaceOnTheFirstStartShowsTheAlert) {
    // The data folder on a small memory file system of its own, mounted in a private namespace.
    if (std::system("unshare -rm true 2>/dev/null") != 0) GTEST_SKIP() << "no private mount namespace here";
    fs::create_directories(root / "small");
    Engine::Files::Replace(root / "settings.json", settings.dump(4));
    const fs::path errors = root / "low_space.err";
    const std::string command = fmt::format(
        "timeout 120 unshare -rm sh -c 'mount -t tmpfs -o size=32m tmpfs {0} && exec {1} --settings {2} --data "
        "{0}/data "
        "tests/apps/scenarios/sample_low_space.lua' 2>{3}",
        (root / "small").string(), SCENARIO, (root / "settings.json").string(), errors.string());
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Tail(Engine::Files::ReadText(errors));
    EXPECT_EQ(Count(Engine::Files::ReadText(errors), "开始解压文件"), 0u);
}

TEST_F(SampleCdn, ANewerVersionOnTheCdnIsFetchedAndRunsAfterTheRestart) {
    const fs::path cdn = PackVersionTwo();
    Engine::LocalServer server(cdn);
    UseCdn(server);
    const ScenarioRun run = Run("sample_version_check");
    ASSERT_TRUE(run.passed) << Tail(run.log);

    // Asked: the version time and list once before the update and once after the restart, and between them exactly
    // the bundles whose digest changed, neither the on-demand screen nor the other language's pack.
    const auto before = Bundles(Engine::Files::ReadText(fs::path(SAMPLE_PACKAGE) / "Version.txt"));
    const Engine::Bytes zipped = Engine::Files::ReadBytes(cdn / "Version_100000001_zip.txt");
    const auto after = Bundles(std::string(Engine::AsText(Engine::Compress::GzipDecompress(zipped))));
    std::vector<std::string> expected;
    for (const auto& [path, entry] : after) {
        const auto old = before.find(path);
        if (old != before.end() && old->second.at("md5") == entry.at("md5")) continue;
        EXPECT_TRUE(path == "LuaScript/game" || path == "UI/Sample/Notice.prefab" ||
                    path == "UI/Sample/Gallery.prefab" || path == "GameData/language_F/ar" || path == "Textures_A")
            << path << " changed";
        if (entry.at("dynamic").get<bool>() || path.starts_with("GameData/language_F/ar")) continue;
        expected.push_back(CdnPath(entry));
    }
    std::vector<std::string> asked = Asked(server), fetched;
    for (const std::string& path : asked) {
        if (path.starts_with("/ABAsset/")) fetched.push_back(path);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(fetched.begin(), fetched.end());
    EXPECT_EQ(fetched, expected) << testing::PrintToString(asked);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/VersionTime.txt"), 2) << testing::PrintToString(asked);
}

TEST_F(SampleCdn, ABadBodyAlertsKeepsTheOldVersionAndTheRetryFetchesOnlyThatFile) {
    const fs::path cdn = PackVersionTwo();
    const Engine::Bytes zipped = Engine::Files::ReadBytes(cdn / "Version_100000001_zip.txt");
    const auto after = Bundles(std::string(Engine::AsText(Engine::Compress::GzipDecompress(zipped))));
    const std::string script = CdnPath(after.at("LuaScript/game"));
    const std::string notice = CdnPath(after.at("UI/Sample/Notice.prefab"));
    Engine::LocalServer server(cdn);
    UseCdn(server);
    CorruptOnce(server, script);
    const ScenarioRun run = Run("sample_update_fails");
    ASSERT_TRUE(run.passed) << Tail(run.log);
    const std::vector<std::string> asked = Asked(server);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), script), 2) << testing::PrintToString(asked);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), notice), 1) << testing::PrintToString(asked);
}

// The update leaves the changed Arabic pack on the CDN while the player reads English; choosing Arabic fetches it.
TEST_F(SampleCdn, ChoosingALanguageFetchesThePackTheUpdateLeftBehind) {
    const fs::path cdn = PackVersionTwo();
    const Engine::Bytes zipped = Engine::Files::ReadBytes(cdn / "Version_100000001_zip.txt");
    const auto after = Bundles(std::string(Engine::AsText(Engine::Compress::GzipDecompress(zipped))));
    const std::string texts = CdnPath(after.at("GameData/language_F/ar"));
    Engine::LocalServer server(cdn);
    UseCdn(server);
    const ScenarioRun run = Run("sample_language_pack");
    ASSERT_TRUE(run.passed) << Tail(run.log);
    const std::vector<std::string> asked = Asked(server);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), texts), 1) << testing::PrintToString(asked);
}

TEST_F(SampleCdn, TheGalleryIsFetchedWhenTheMenuOpensIt) {
    const fs::path cdn = fs::path(SAMPLE_PACKAGE).parent_path() / "cdn";  // The version the device has.
    Engine::LocalServer server(cdn);
    UseCdn(server);
    const ScenarioRun run = Run("sample_gallery_on_demand");
    ASSERT_TRUE(run.passed) << Tail(run.log);
    const std::vector<std::string> asked = Asked(server);
    std::vector<std::string> bundles;
    for (const std::string& path : asked) {
        if (path.starts_with("/ABAsset/")) bundles.push_back(path);
    }
    ASSERT_EQ(bundles.size(), 1u) << testing::PrintToString(asked);
    EXPECT_TRUE(bundles[0].starts_with("/ABAsset/ui_sample_gallery.prefab_")) << bundles[0];
}

// The whole sample with injected input, against a CDN with a newer version and the game server; the scenario
// checks every screen and leaves its pictures in build/screenshots/full-run-*.png.
TEST_F(SampleCdn, TheWholeSamplePlaysThroughWithInjectedInput) {
    Engine::LocalServer server(PackVersionTwo());
    UseCdn(server);
    settings["gameServerHost"] = "127.0.0.1";
    settings["gameServerPort"] = server.Port("game");
    const ScenarioRun run = Run("sample_full_run", "data", 240);
    ASSERT_TRUE(run.passed) << Tail(run.log);
}

}  // namespace
