// The packed sample, booted headless by the scenario runner, against the local server its settings name.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/device/local_server.h"

namespace {

namespace fs = std::filesystem;

// Runs a scenario file of tests/apps/scenarios with the sample's settings pointing at a fresh local server.
void RunAgainstTheLocalServer(const std::string& scenario) {
    // The process id keeps test processes running side by side apart; the tests of one process
    // share the folder, so it is emptied first.
    const fs::path root = fs::path(testing::TempDir()) / fmt::format("sample-server-{}", getpid());
    fs::remove_all(root);
    fs::create_directories(root / "cdn");
    ASSERT_TRUE(fs::exists(fs::path(SAMPLE_PACKAGE) / "settings.json")) << "./dev test packs the sample";
    {
        // The inner block ends the server's life and closes the log before the folder is deleted
        // below.
        Engine::LocalServer server(root / "cdn");
        std::ifstream packaged(fs::path(SAMPLE_PACKAGE) / "settings.json");
        nlohmann::json settings = nlohmann::json::parse(packaged);
        settings["gameServerHost"] = "127.0.0.1";
        settings["gameServerPort"] = server.Port("game");
        // The unnamed stream closes at the end of this statement, so the settings are complete on
        // disk before the client starts.
        std::ofstream(root / "settings.json") << settings.dump(4);

        const fs::path data = root / "data", errors = root / "errors.txt";
        // `timeout` exits with 124 when the time runs out, so a hung client fails the check below.
        // The scenario path is relative to the working directory.
        const std::string command =
            fmt::format("timeout 120 {} --settings {} --data {} tests/apps/scenarios/{}.lua 2>{}", SCENARIO,
                        (root / "settings.json").string(), data.string(), scenario, errors.string());
        const int status = std::system(command.c_str());
        std::ifstream log(errors);
        const std::string text((std::istreambuf_iterator<char>(log)), {});
        // Shows the last 4000 bytes: a log of 10000 starts at 6000, a shorter one at 0, as the
        // unsigned subtraction would wrap.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }
    fs::remove_all(root);
}

TEST(SampleServer, LogsInSyncsTheClockAndShowsBoth) { RunAgainstTheLocalServer("sample_server_login"); }

TEST(SampleServer, ManyAnswersWaitingAtResumeAskForANewConnection) {
    RunAgainstTheLocalServer("resume_with_queued_responses");
}

}  // namespace
