/*
 * Checks which file a script log line lands in and how the line is laid out, using the fixture's
 * fresh data folder and fixed time. Each test reads the files straight after the calls without
 * waiting, so a line must be on disk when HandleLogAsync returns.
 */
#include <gmock/gmock.h>

#include "client/core/log/async_script_log.h"
#include "tests/client/core/log/log_test_support.h"

namespace {

using GameFrameWork::AsyncScriptLog;

class ScriptLog : public Testing::LogTest {
protected:
    std::filesystem::path File(std::string_view name) {
        return Engine::Application::dataFolder() / "AsyncLogs" / std::string(name);
    }
    std::string Read(std::string_view name) { return Engine::Files::ReadText(File(name)); }
    // Makes an empty log file, and the folder first, so that a test can start from a day that
    // already has logs.
    void Touch(std::string_view name) {
        std::filesystem::create_directories(File(name).parent_path());
        Engine::Files::Replace(File(name), std::string_view(""));
    }
};

TEST_F(ScriptLog, LinesGoToTheDayFileWithOptionalTimeAndName) {
    AsyncScriptLog::HandleLogAsync("x", "INFO");
    AsyncScriptLog::HandleLogAsync("login ok", "INFO", "   ", false, true);  // Blank names are no name.
    AsyncScriptLog::HandleLogAsync("hit", "BATTLE", "battle");
    EXPECT_EQ(Read("2026-12-18.log"), "[INFO] x\n[14:03:05][INFO] login ok\n");
    EXPECT_EQ(Read("2026-12-18_battle.log"), "[BATTLE] hit\n");
}

// Without a request for a new file, the highest index is continued, not the file written last: "c"
// goes to _3 although "b" has just created _1. A new file takes the lowest free index, here 1,
// since the plain file and 3 exist.
TEST_F(ScriptLog, NewFilesOnRequestAndTheNewestContinued) {
    Touch("2026-12-18.log");
    Touch("2026-12-18_3.log");
    Touch("2026-12-18_battle.log");  // Not an index of the unnamed log.
    AsyncScriptLog::HandleLogAsync("a", "I");
    AsyncScriptLog::HandleLogAsync("b", "I", "", true);
    AsyncScriptLog::HandleLogAsync("c", "I");
    EXPECT_EQ(Read("2026-12-18_3.log"), "[I] a\n[I] c\n");
    EXPECT_EQ(Read("2026-12-18_1.log"), "[I] b\n");

    AsyncScriptLog::HandleLogAsync("d", "I", "7");  // A numeric name is taken as the unnamed log's index 7.
    AsyncScriptLog::HandleLogAsync("e", "I");
    EXPECT_EQ(Read("2026-12-18_7.log"), "[I] d\n[I] e\n");
}

TEST_F(ScriptLog, OnlyAPlainNewFileWhenTheDayHasOne) {
    Touch("2026-12-18.log");
    AsyncScriptLog::HandleLogAsync("new", "I", "", true);
    // Index 1 now outranks the plain file, so the next ordinary line continues the new one.
    AsyncScriptLog::HandleLogAsync("more", "I");
    EXPECT_EQ(Read("2026-12-18_1.log"), "[I] new\n[I] more\n");
}

TEST_F(ScriptLog, FailuresLeaveNoFile) {
    // A file where the folder should be: it cannot be made.
    Engine::Files::Replace(Engine::Application::dataFolder() / "AsyncLogs", std::string_view("in the way"));
    ::testing::internal::CaptureStdout();
    // The call does not throw to its caller; the failure is reported on standard output, which is
    // why the output is captured.
    AsyncScriptLog::HandleLogAsync("lost", "I");
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), ::testing::StartsWith("写日志时发生异常: "));
    // The blocking file is removed so that the next failure can come from the name alone.
    std::filesystem::remove(Engine::Application::dataFolder() / "AsyncLogs");

    ::testing::internal::CaptureStdout();
    AsyncScriptLog::HandleLogAsync("escape", "I", "../../outside");  // Names stay inside the folder.
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), ::testing::StartsWith("写日志时发生异常: "));
    EXPECT_TRUE(Engine::Files::List(Engine::Application::dataFolder() / "AsyncLogs").empty());
}

}  // namespace
