// A game of its own, as a team makes it on its first day: a window listing a Lua table's rows, a second language, a
// database table and a button whose handler raises. It packs, plays headless, and its scenario fails on the error,
// naming the script and the line.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/base/files.h"
#include "tests/engine/content/content_fixtures.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view scriptKey = "first-day-script-key-1";  // Any 22 characters.
const fs::path game = "tests/apps/first_day_game";

struct Ran {
    int code;
    std::string output;
};

Ran Shell(const std::string& command, const fs::path& output) {
    const int status = std::system(fmt::format("{} >'{}' 2>&1", command, output.string()).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Engine::Files::ReadText(output)};
}

/// The line of `file` that holds `text`, from 1.
int LineOf(const fs::path& file, std::string_view text) {
    std::istringstream lines(Engine::Files::ReadText(file));
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number)
        if (line.find(text) != std::string::npos) return number;
    return 0;
}

TEST(FirstDayGame, PacksPlaysAndItsScenarioFailsOnTheScriptError) {
    const Engine::Testing::TempFolder folder;
    const fs::path bin = fs::path(GAME_CLIENT).parent_path();
    const fs::path sample = fs::path(SAMPLE_PACKAGE).parent_path(), builtin = sample / "builtin";
    const fs::path tree = folder / "tree", out = folder / "out", package = out / "install";
    // The game's own files over the minimal game's, whose entry module opens its first screen, and the sample's
    // white square, which its widgets tint.
    fs::copy("docs/examples/minimal-game", tree, fs::copy_options::recursive);
    fs::copy(game / "tree", tree, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(tree / "UIArt_A");
    fs::copy_file(sample / "tree" / "UIArt_A" / "white.png", tree / "UIArt_A" / "white.png");
    const Ran packed =
        Shell(fmt::format("PACK_SCRIPT_KEY={} '{}' '{}' '{}' --version-time 1.0.0 --builtin '{}'", scriptKey,
                          (bin / "pack").string(), tree.string(), out.string(), builtin.string()),
              folder / "pack.txt");
    ASSERT_EQ(packed.code, 0) << packed.output;

    // Played headless, nobody presses the broken button: no script error, so the strict run passes.
    const Ran played =
        Shell(fmt::format("'{}' --package '{}' --data '{}' --headless --frames 60 --fail-on-script-error", GAME_CLIENT,
                          package.string(), (folder / "data").string()),
              folder / "play.txt");
    EXPECT_EQ(played.code, 0) << played.output;
    EXPECT_NE(played.output.find("first day started"), std::string::npos) << played.output;
    // Its first language is one it packs, so no text falls back to English with a warning.
    EXPECT_EQ(played.output.find("shows the English texts"), std::string::npos) << played.output;

    // The scenario checks the rows, the languages and the database, then presses the button; the run fails on the
    // handler's error and says where it was raised.
    const Ran scenario = Shell(fmt::format("cd '{}' && timeout 120 '{}' --package '{}' play.lua", game.string(),
                                           SCENARIO, fs::absolute(package).string()),
                               folder / "scenario.txt");
    EXPECT_EQ(scenario.code, 1) << scenario.output;
    EXPECT_NE(scenario.output.find("scenario play.lua failed: 1 script error was logged, 0 expected"),
              std::string::npos)
        << scenario.output;
    const int line = LineOf(game / "tree/LuaScript/day/rows_window.lua", "return missing.count");
    EXPECT_NE(scenario.output.find(fmt::format("day.rows_window\"]:{}: attempt to index a nil value", line)),
              std::string::npos)
        << scenario.output;
}

}  // namespace
