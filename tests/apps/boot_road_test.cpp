// The game client booting the packed sample as a program: the start-up telemetry in its fixed order, and packages it
// cannot boot from, which end the headless client with one clear message and exit code 1, never a run that waits
// for ever.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/assets/pack/content_packer.h"
#include "client/assets/pack/package_builtins.h"
#include "engine/base/files.h"
#include "engine/content/image_data.h"
#include "tests/client/client_registry.h"
#include "tests/engine/device/local_server.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* sampleKey = "sample-script-key-0042";  // The key ./dev packs the sample with.
constexpr int hangSeconds = 60;                              // A boot that is not over by then hangs.
constexpr int longRunSeconds = 240;  // 3000 frames of the whole sample under a sanitizer on a busy machine.

// `exitCode` is -1 when the command did not exit normally; `errors` is all that it wrote to
// standard error.
struct ClientRun {
    int exitCode;
    std::string errors;
};

// Runs the client through the shell and waits for it. `timeout` ends a hanging run with code 124,
// which matches neither the 0 nor the 1 that the tests expect. The error log goes beside the data
// folder and takes its name, `data` giving `data.err`, so the parent folder must exist and runs
// that share a parent need data folders of different names. `more` is pasted in as it is and may
// hold several arguments.
ClientRun RunClient(const fs::path& package, const fs::path& data, const std::string& more = "",
                    int seconds = hangSeconds) {
    const fs::path errors = data.parent_path() / (data.filename().string() + ".err");
    const std::string command = fmt::format("timeout {} {} --package {} --data {} --headless {} 2>{}", seconds,
                                            GAME_CLIENT, package.string(), data.string(), more, errors.string());
    const int status = std::system(command.c_str());
    ClientRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ""};
    std::ifstream file(errors);
    run.errors.assign(std::istreambuf_iterator<char>(file), {});
    return run;
}

class BootRoad : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. What an earlier process with the same id left behind is removed first.
        root = fs::path(testing::TempDir()) / fmt::format("boot-failure-{}", getpid());
        fs::remove_all(root);
        fs::create_directories(root);
        ASSERT_TRUE(fs::exists(fs::path(SAMPLE_PACKAGE) / "boot.scene"))
            << "the packed sample is missing: ./dev test packs it";
    }
    void TearDown() override { fs::remove_all(root); }

    /// A copy of the packed sample, to be damaged.
    fs::path Sample(const std::string& name) const {
        // The packed sample is shared by the tests, so damage is done only to a copy.
        const fs::path copy = root / name;
        fs::copy(SAMPLE_PACKAGE, copy, fs::copy_options::recursive);
        return copy;
    }

    fs::path root;
};

TEST_F(BootRoad, SendsTheStartUpStepsInTheirOrder) {
    fs::create_directories(root / "cdn");
    Engine::LocalServer server(root / "cdn");
    // Takes the sample's own settings and changes just two: telemetry goes to the local server,
    // and the client is given that server's certificate authority so that the HTTPS connection is
    // accepted.
    nlohmann::json settings =
        nlohmann::json::parse(Engine::Files::ReadText(fs::path(SAMPLE_PACKAGE) / "settings.json"));
    settings["telemetryUrl"] = server.Base("https") + "/telemetry";
    settings["webCaBundle"] = server.ca().string();
    Engine::Files::Replace(root / "settings.json", settings.dump());
    // Enough frames for the telemetry worker to post everything before the quit stops it.
    const ClientRun run =
        RunClient(SAMPLE_PACKAGE, root / "data",
                  fmt::format("--frames 3000 --settings {}", (root / "settings.json").string()), longRunSeconds);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // Keeps the requests with the wanted marker, in the order the server lists them. The marker is
    // 18 characters long, so `info + 18` is where the JSON begins; it is taken to the end of the
    // body, which means `info` has to be the last parameter. A request without a body counts as
    // empty and is skipped.
    std::vector<std::string> steps;
    for (const nlohmann::json& request : server.Requests()) {
        const std::string body = request.value("body", "");
        const std::size_t info = body.find("&dataType=16&info=");
        if (info != std::string::npos) steps.push_back(body.substr(info + 18));
    }
    // The whole list is compared, so a missing, extra or swapped step fails too. The first step is
    // expected twice.
    const std::vector<std::string> expected = {R"({"progress":"0","name":"启动初始化"})",
                                               R"({"progress":"0","name":"启动初始化"})",
                                               R"({"progress":"0","name":"启动初始化-加载manifest资源"})",
                                               R"({"progress":"1","name":"初始化Lua"})",
                                               R"({"progress":"2","name":"初始化语言以及其他必要信息"})",
                                               R"({"progress":"3","name":"执行Lua业务流程"})"};
    EXPECT_EQ(steps, expected);
}

TEST_F(BootRoad, EachBrokenPackageEndsInOneClearMessage) {
    RegisterClientTypesForTests();
    // The sample packed again without its entry module, from the tree and built-in folder that ./dev packed,
    // where its pictures are drawn.
    const fs::path packed = fs::path(SAMPLE_PACKAGE).parent_path();
    const fs::path tree = root / "tree";
    fs::copy(packed / "tree", tree, fs::copy_options::recursive);
    fs::remove(tree / "LuaScript/GameLuaMain.lua");
    // Packed and given its built-ins with the sample's own key, so that the missing entry module
    // is the only thing wrong. The package to boot is the `install` folder inside the output.
    GameFrameWork::ContentPacker::Pack(
        {.source = tree, .output = root / "no-entry", .versionTime = "1.0.0", .scriptKey = sampleKey});
    GameFrameWork::PackageBuiltins::Copy(packed / "builtin", root / "no-entry/install", sampleKey);

    const fs::path damaged = Sample("damaged");
    Engine::Files::Replace(damaged / "ABAsset/ABAsset", std::string_view("not a bundle at all"));
    const fs::path wrongKey = Sample("wrong-key");
    // Only the built-ins are written again with another key; the settings in the copy still hold
    // the sample's, and the two no longer agree.
    GameFrameWork::PackageBuiltins::Copy(packed / "builtin", wrongKey, "another-key-of-22-char");
    // A game's own boot window: gone, or a template without the window component the client opens it by.
    const fs::path boot = "Resources/UI/GameStart/GameStartContent.prefab";
    const fs::path noBootWindow = Sample("no-boot-window");
    fs::remove(noBootWindow / boot);
    const fs::path plainBootWindow = Sample("plain-boot-window");
    // Valid JSON with one component, so the file loads as a template and the boot fails on the
    // window component that is not there.
    Engine::Files::Replace(plainBootWindow / boot,
                           std::string_view(R"({"object": {"id": 1, "name": "GameStartContent", "components": [)"
                                            R"({"id": 2, "type": "Client.WidgetPanel"}]}})"));

    const struct {
        fs::path package;
        std::string message;
    } cases[] = {
        {root / "nowhere", "cannot read " + (root / "nowhere/boot.scene").string()},
        {damaged, "the boot stopped: the bundle manifest did not load"},
        {wrongKey, "the script key in the settings is not the one they were packed with"},
        {root / "no-entry/install", "Can't Find Lua,luaRequireName: GameLuaMain"},
        {noBootWindow, "the built-in boot window UI/GameStart/GameStartContent.prefab is missing"},
        {plainBootWindow, "the built-in boot window UI/GameStart/GameStartContent.prefab has no window component"},
    };
    // Each case has a data folder of its own, so no run starts from another's files. The parent's
    // name is part of it because a package folder may have a general name: `no-entry/install`
    // gives `data-no-entryinstall`.
    for (const auto& [package, message] : cases) {
        const ClientRun run = RunClient(
            package, root / ("data-" + package.parent_path().filename().string() + package.filename().string()));
        EXPECT_EQ(run.exitCode, 1) << package << "\n" << run.errors;
        // All the cases exit with 1, so the message is what proves that the boot stopped for the
        // intended reason.
        EXPECT_NE(run.errors.find(message), std::string::npos) << package << "\n" << run.errors;
    }
}

TEST_F(BootRoad, ADamagedVersionListShowsTheAlertWithTheReason) {
    const std::string list = Engine::Files::ReadText(fs::path(SAMPLE_PACKAGE) / "Version.txt");
    std::string flipped = list;
    // Flips the top bit of the bytes at 40, 137, 234 and so on, which turns an ASCII character
    // into a byte outside ASCII: `a`, 0x61, becomes 0xE1.
    for (std::size_t i = 40; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(flipped[i] ^ 0x80);
    // The first two cases spoil the text itself. The last two are well-formed JSON with an
    // unusable size: a string, and 5000000000, which is more than the 4294967295 that 32 bits can
    // hold.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", list.substr(0, list.size() / 3)},
        {"flipped", flipped},
        {"wrong-types", R"({"abList":[{"pathName":"Audio_A","fileName":"audio_a.assetbundles","size":"big"}]})"},
        {"size-out-of-range", R"({"abList":[{"pathName":"A","fileName":"a","size":5000000000}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path package = Sample(c.name);
        Engine::Files::Replace(package / "Version.txt", c.text);
        const fs::path shot = root / (std::string(c.name) + ".png");
        const ClientRun run =
            RunClient(package, root / ("data-" + std::string(c.name)), "--screenshot " + shot.string());
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("the boot stopped: the package's version list is damaged"), std::string::npos)
            << run.errors;
        // The alert stands over the boot window: its green button, where the boot window has none.
        ASSERT_TRUE(fs::exists(shot)) << run.errors;
        const Engine::ImageData image = Engine::ImageData::Decode(Engine::Files::ReadBytes(shot));
        // The point is relative to the picture, so it follows the window size: at 1280 by 720 it
        // is pixel 426, 302. Multiplying before dividing keeps the integer result exact to the
        // pixel. The checks below ask only that green leads red and blue by more than 40, not for
        // an exact colour.
        const auto button = image.Pixel(image.width / 3, image.height * 42 / 100);
        EXPECT_GT(button[1], button[0] + 40) << int(button[0]) << " " << int(button[1]) << " " << int(button[2]);
        EXPECT_GT(button[1], button[2] + 40) << int(button[0]) << " " << int(button[1]) << " " << int(button[2]);
    }
}

TEST_F(BootRoad, ADamagedArchiveStopsTheFirstStartBeforeTheScriptsStart) {
    const fs::path package = Sample("damaged-archive");
    Engine::Bytes archive = Engine::Files::ReadBytes(package / "ABAsset.pkglzma_0");
    // The first quarter stays whole, so the archive still begins as it should and the damage is
    // met further in. XOR with a value other than zero changes each byte it touches.
    for (std::size_t i = archive.size() / 4; i < archive.size(); i += 7) archive[i] ^= 0xA5;
    Engine::Files::Replace(package / "ABAsset.pkglzma_0", archive);
    const fs::path errors = root / "damaged-archive.err";
    // Runs the scenario program with a Lua script instead of the client, so `RunClient` does not
    // fit. Here success is exit code 0, and the time limit is doubled to 120 seconds.
    const std::string command =
        fmt::format("timeout {} {} --package {} --data {} tests/apps/scenarios/sample_damaged_archive.lua 2>{}",
                    hangSeconds * 2, SCENARIO, package.string(), (root / "data").string(), errors.string());
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Engine::Files::ReadText(errors);
}

}  // namespace
