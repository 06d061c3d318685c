// The first-window guide's game, made as the guide says (the minimal game's tree with the window's files over it,
// the sample's white square, the sample's built-in parts), packed and played by the scenario runner, which presses
// its buttons and reads its pixels.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/files.h"
#include "tests/engine/content/content_fixtures.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t tail = 2000;  // Bytes of the log shown when the play fails: its failure and trace.

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FirstWindow, OpensPaintsAndClosesOnItsButtons) {
    const Testing::TempFolder folder;
    const fs::path sample = fs::path(SAMPLE_PACKAGE).parent_path();
    const fs::path tree = folder / "first-window", out = folder / "out";
    fs::copy("docs/examples/minimal-game", tree, fs::copy_options::recursive);
    fs::copy("docs/examples/first-window", tree, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(tree / "UIArt_A");
    fs::copy_file(sample / "tree" / "UIArt_A" / "white.png", tree / "UIArt_A" / "white.png");
    ASSERT_EQ(Shell(fmt::format("PACK_SCRIPT_KEY=docs-example-key-00042 '{}' '{}' '{}' --version-time 1.0.0 "
                                "--builtin '{}' >/dev/null",
                                (fs::path(GAME_CLIENT).parent_path() / "pack").string(), tree.string(), out.string(),
                                (sample / "builtin").string())),
              0);
    const int status =
        Shell(fmt::format("'{}' --package '{}' --data '{}' tests/apps/first_window/play.lua >'{}' 2>&1", SCENARIO,
                          (out / "install").string(), (folder / "data").string(), (folder / "log").string()));
    if (status != 0) {
        const std::string log = Files::ReadText(folder / "log");
        FAIL() << log.substr(log.size() > tail ? log.size() - tail : 0);
    }
}

}  // namespace
}  // namespace Engine
