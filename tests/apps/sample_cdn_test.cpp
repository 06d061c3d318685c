// The packed sample through the real client, headless, on data folders that outlive one start: the first run's
// unpacking, the version check against the local server's CDN, and a screen fetched on demand.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/digest.h"
#include "engine/base/files.h"
#include "tests/engine/device/local_server.h"

namespace {

namespace fs = std::filesystem;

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

    /// Runs a scenario of tests/apps/scenarios on the data folder `data`, with `settings`.
    ScenarioRun Run(const std::string& scenario, const std::string& data = "data") {
        Engine::Files::Replace(root / "settings.json", settings.dump(4));
        const fs::path errors = root / (scenario + ".err");
        const std::string command =
            fmt::format("timeout 120 {} --settings {} --data {} tests/apps/scenarios/{}.lua 2>{}", SCENARIO,
                        (root / "settings.json").string(), (root / data).string(), scenario, errors.string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) && WEXITSTATUS(status) == 0, Engine::Files::ReadText(errors)};
    }

    static std::string Tail(const std::string& text) { return text.substr(text.size() > 4000 ? text.size() - 4000 : 0); }
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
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
    for (const std::string name : {"audio_a.assetbundles", "cityart_a.assetbundles", "textures_a.assetbundles",
                                   "materials_a.assetbundles", "battle_a.assetbundles",
                                   "ui_crate_crate.prefab.assetbundles", "scenes_maincity.scene.assetbundles"}) {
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

}  // namespace
