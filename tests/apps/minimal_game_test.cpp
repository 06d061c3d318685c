// The scripting guide's smallest game of one's own: three script files packed with the sample's built-in parts,
// played by the client, which shows what its Start made; and the same game with a built-in folder of its own.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

#include "engine/base/files.h"
#include "engine/content/image_data.h"
#include "tests/engine/content/content_fixtures.h"

namespace Engine {
namespace {

// The packer takes it from its environment and writes it into the installed settings.json, where
// the second test expects to find it again.
constexpr std::string_view scriptKey = "docs-example-key-00042";  // Any 22 characters.
constexpr std::size_t logTail = 2000;  // Bytes of a failed run's log shown: its failure and trace.

// std::system gives a wait status, not an exit code: on Linux a program that exits with 1 comes
// back as 256, and WEXITSTATUS turns that into 1. A shell that did not end by exiting gives -1,
// which equals none of the codes expected here, so a crash cannot pass for a plain failure.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The paths under docs/examples are relative, so the tests have to run from the folder that holds
// docs.
TEST(MinimalGame, PacksAndPlaysItsOwnScripts) {
    const Testing::TempFolder folder;
    const std::filesystem::path bin = std::filesystem::path(GAME_CLIENT).parent_path();
    const std::filesystem::path builtin = std::filesystem::path(SAMPLE_PACKAGE).parent_path() / "builtin";
    const std::filesystem::path out = folder / "out", shot = folder / "shot.png", log = folder / "log";
    // An ASSERT, because the client below plays what this step leaves in out/install. The pack
    // program is looked for beside the client's binary.
    ASSERT_EQ(Shell(fmt::format("PACK_SCRIPT_KEY={} '{}' docs/examples/minimal-game '{}' --version-time 1.0.0 "
                                "--builtin '{}' >/dev/null",
                                scriptKey, (bin / "pack").string(), out.string(), builtin.string())),
              0);
    // Standard output goes to the log first and standard error follows it there, so the search
    // below sees both streams.
    ASSERT_EQ(Shell(fmt::format("'{}' --package '{}' --data '{}' --headless --frames 60 --screenshot '{}' "
                                ">'{}' 2>&1",
                                GAME_CLIENT, (out / "install").string(), (folder / "data").string(), shot.string(),
                                log.string())),
              0);
    EXPECT_NE(Files::ReadText(log).find("my game started"), std::string::npos);
    // The boot window is gone and the game's own camera cleared the screen to its green.
    const ImageData image = ImageData::Decode(Testing::ReadFile(shot));
    // The middle and two opposite corners of a 360x640 picture: a window still covering part of
    // the screen would show at one of them. The tolerance of 3 leaves room for rounding of the
    // colour.
    for (const auto& [x, y] : {std::pair{180, 320}, {20, 620}, {340, 20}}) {
        const auto pixel = image.Pixel(x, y);
        EXPECT_NEAR(pixel[0], 51, 3) << x << "," << y;
        EXPECT_NEAR(pixel[1], 140, 3) << x << "," << y;
        EXPECT_NEAR(pixel[2], 64, 3) << x << "," << y;
    }
}

// The settings page's example: the sample's built-in folder with the game's own files put over it.
TEST(MinimalGame, PlaysWithItsOwnBuiltInFolderAndSettings) {
    namespace fs = std::filesystem;
    const Testing::TempFolder folder;
    const fs::path builtin = folder / "builtin", out = folder / "out", log = folder / "log";
    fs::copy(fs::path(SAMPLE_PACKAGE).parent_path() / "builtin", builtin, fs::copy_options::recursive);
    // The order matters: the sample's folder goes in first and the game's files replace their
    // namesakes. Without overwrite_existing the copy throws at the first file that both folders
    // hold.
    fs::copy("docs/examples/own-builtin", builtin, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_EQ(Shell(fmt::format("PACK_SCRIPT_KEY={} '{}' docs/examples/minimal-game '{}' --version-time 1.0.0 "
                                "--builtin '{}' >/dev/null",
                                scriptKey, (fs::path(GAME_CLIENT).parent_path() / "pack").string(), out.string(),
                                builtin.string())),
              0);
    // The whole JSON values are compared, so a setting that the packer drops, changes or adds
    // fails the test, while spacing and the order of keys do not count. The script key is the one
    // difference allowed.
    nlohmann::json expected = nlohmann::json::parse(Files::ReadText("docs/examples/own-builtin/settings.json"));
    expected["scriptKey"] = scriptKey;
    EXPECT_EQ(nlohmann::json::parse(Files::ReadText(out / "install" / "settings.json")), expected);
    const int status =
        Shell(fmt::format("'{}' --package '{}' --data '{}' tests/apps/own_builtin/check.lua >'{}' 2>&1", SCENARIO,
                          (out / "install").string(), (folder / "data").string(), log.string()));
    const std::string text = Files::ReadText(log);
    // A log of 5000 bytes is shown from byte 3000; one shorter than logTail is shown whole, since
    // the unsigned subtraction would wrap round.
    EXPECT_EQ(status, 0) << text.substr(text.size() > logTail ? text.size() - logTail : 0);
    EXPECT_NE(text.find("crash reports are off: the settings hold no crashReportAppId"), std::string::npos);
}

TEST(MinimalGame, AStrictHeadlessRunFailsOnAScriptError) {
    // The minimal game with a slip in its Start: a timer's function that raises a frame later.
    const Testing::TempFolder folder;
    const std::filesystem::path tree = folder / "tree";
    std::filesystem::copy("docs/examples/minimal-game", tree, std::filesystem::copy_options::recursive);
    const std::filesystem::path screen = tree / "LuaScript/first_screen.lua";
    std::string made = Files::ReadText(screen);
    const std::string started = "print(\"my game started\")";
    // The line is put straight after the print. If the example's print is reworded, find gives
    // npos and replace throws std::out_of_range, so the test fails here and does not go on to play
    // a game without the slip.
    made.replace(made.find(started), started.size(),
                 started + "\n    Engine.Timer.Delay(0, function() error(\"the slip\") end, true)");
    Files::Replace(screen, made);
    const std::filesystem::path bin = std::filesystem::path(GAME_CLIENT).parent_path();
    const std::filesystem::path builtin = std::filesystem::path(SAMPLE_PACKAGE).parent_path() / "builtin";
    const std::filesystem::path out = folder / "out", log = folder / "log";
    ASSERT_EQ(Shell(fmt::format("PACK_SCRIPT_KEY={} '{}' '{}' '{}' --version-time 1.0.0 --builtin '{}' >/dev/null",
                                scriptKey, (bin / "pack").string(), tree.string(), out.string(), builtin.string())),
              0);
    // Both runs below share this command, with its package and data folder, so the flag is the
    // only option that differs between the exit codes 0 and 1.
    const std::string play = fmt::format("'{}' --package '{}' --data '{}' --headless --frames 60", GAME_CLIENT,
                                         (out / "install").string(), (folder / "data").string());
    EXPECT_EQ(Shell(play + " >/dev/null 2>&1"), 0) << "the error is logged and the game goes on";
    EXPECT_EQ(Shell(fmt::format("{} --fail-on-script-error >'{}' 2>&1", play, log.string())), 1);
    const std::string text = Files::ReadText(log);
    EXPECT_NE(text.find("the slip"), std::string::npos) << text;
    EXPECT_NE(text.find("game-client: a script error was logged"), std::string::npos) << text;
}

}  // namespace
}  // namespace Engine
