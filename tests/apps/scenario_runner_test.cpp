// The scenario runner fails a run on a script error that the file did not say it expects, with the error's file and
// line in its output.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/files.h"
#include "tests/engine/content/content_fixtures.h"

namespace {

struct Played {
    int code;
    std::string output;
};

Played Play(const std::filesystem::path& folder, std::string_view script) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "errors.lua", output = folder / "output.txt";
    Engine::Files::Replace(file, script);
    const int status = std::system(
        fmt::format("cd '{}' && timeout 120 '{}' errors.lua >'{}' 2>&1", folder.string(), SCENARIO, output.string())
            .c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Engine::Files::ReadText(output)};
}

TEST(ScenarioRunner, FailsOnScriptErrorsItDoesNotExpect) {
    // A handler that raises on the next frame, as a button's would; the error is logged and the frames go on.
    constexpr std::string_view raise =
        "Engine.Timer.Delay(0, function() error('the handler broke') end, true)\n"
        "Test.Frames(3)\n";
    const struct {
        const char* name;
        std::string script;
        int code;
        const char* said;
    } cases[] = {
        {"unexpected", std::string(raise), 1, "1 script error was logged, 0 expected (Test.ExpectErrors)"},
        {"expected", "Test.ExpectErrors(1)\n" + std::string(raise), 0, ""},
        {"fewer than expected", "Test.ExpectErrors(2)\n" + std::string(raise), 1,
         "1 script error was logged, 2 expected"},
        {"logged on purpose", "Client.GameFrameWork.LogManager.instance:LogError('said, not raised')\nTest.Frames(2)\n",
         0, ""},
        {"a bad count", "Test.ExpectErrors(-1)\n", 1, "a count of 0 or more"},
    };
    const Engine::Testing::TempFolder folder;
    for (const auto& [name, script, code, said] : cases) {
        const Played run = Play(folder / "run", script);
        EXPECT_EQ(run.code, code) << name << "\n" << run.output;
        EXPECT_NE(run.output.find(said), std::string::npos) << name << "\n" << run.output;
        if (std::string_view(name) == "unexpected") {  // The failure names the place the error was raised.
            EXPECT_NE(run.output.find("--- errors.lua:1: the handler broke"), std::string::npos) << run.output;
        }
    }
}

}  // namespace
