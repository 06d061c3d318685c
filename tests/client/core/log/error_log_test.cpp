/*
 * Follows error records from the logging calls through the waiting queue to the day file and the
 * LOG_WRITE event, whose texts the fixture collects in uploads. Records wait until WriteLog or
 * Dispose flushes them, except engine errors, which the console hook puts on disk at once.
 * Expected files are built with Record and compared whole, so order, separators and terminators
 * all count. The last parts cover splitting stored text back into records, coloured console text
 * and analytics events.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/device/service_sink.h"
#include "tests/client/core/fake_script.h"
#include "tests/client/core/log/log_test_support.h"

namespace {

using Engine::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Record;

class ErrorLog : public Testing::LogTest {};

TEST_F(ErrorLog, KeepsOnlyTheKeptLevelsNewestFirstPerFlush) {
    log().LogNormal(Value("plain"));
    log().LogResInfo(Value("resource"));
    log().Log(Value("custom"), "OTHER");
    // Even with an upload requested, a flush with nothing waiting creates no file and sends no
    // event.
    log().WriteLog(true);
    EXPECT_FALSE(std::filesystem::exists(store().DayPath("12_18_2026")));  // Nothing kept, nothing written.
    EXPECT_THAT(uploads, IsEmpty());

    log().LogInfo(Value("A"));
    log().LogWarning(Value("B"));
    log().LogError(Value(42));
    log().LuaLog(Value(), "ERROR");  // None is ignored.
    log().WriteLog(false);
    log().LogError(Value("D\nsecond line"));
    log().WriteLog(false);
    // Each flush is reversed on its own and appended: 42, B, A from the first, then D from the
    // second.
    EXPECT_EQ(Today(),
              Record("ERROR", "42") + Record("WARNING", "B") + Record("INFO", "A") + Record("ERROR", "D\nsecond line"));
    EXPECT_THAT(uploads, IsEmpty());  // Short blocks, no request.
}

TEST_F(ErrorLog, HandsTheUploadTextOnRequestOrPastTheThreshold) {
    log().LogInfo(Value("info only"));
    log().WriteLog(true);
    // The request still raises the event, with an empty text, because the block held no uploadable
    // record.
    EXPECT_THAT(uploads, ElementsAre(""));  // Info is not uploaded.

    // The file form of a record is 41 units plus the message: 1959 units of message make exactly 2000.
    const std::string head = Record("ERROR", "");
    // The head is 54 bytes, 48 ASCII characters and two colons, so fixed is 50. The messages below
    // are therefore 1950 and 1951 characters long.
    const std::size_t fixed = head.size() - 2 * 2;  // Two full-width colons: 3 bytes, 1 unit each.
    log().LogError(Value(std::string(2000 - fixed, 'x')));
    log().WriteLog(false);
    // Exactly 2000 units is not past the threshold, so the count is still that of the request
    // above. Only the block being flushed counts, not what the file already holds.
    EXPECT_EQ(uploads.size(), 1u);
    log().LogError(Value(std::string(2001 - fixed, 'x')));
    log().WriteLog(false);
    ASSERT_EQ(uploads.size(), 2u);
    // The upload form leaves out the time and uses plain colons, so it is shorter than the file
    // form that is measured: 15 + 1951 + 7 = 1973 characters here.
    EXPECT_EQ(uploads[1], "version:,ERROR:" + std::string(2001 - fixed, 'x') + " [END]\n");
}

// The worker's flush writes the file itself, but the LOG_WRITE handlers are left for the main
// thread. The join makes sure that the worker has finished before its effects are checked.
TEST_F(ErrorLog, UploadsMadeOffTheMainThreadWaitForTheMainThread) {
    std::thread([] {
        GameFrameWork::LogManager::instance().LogError(Value("worker"));
        GameFrameWork::LogManager::instance().WriteLog(true);
    }).join();
    EXPECT_THAT(uploads, IsEmpty());
    EXPECT_EQ(Today(), Record("ERROR", "worker"));
    log().WriteLog(false);  // Nothing of its own, but the waiting text goes out.
    EXPECT_THAT(uploads, ElementsAre("version:,ERROR:worker [END]\n"));
}

TEST_F(ErrorLog, EngineErrorsAreOnDiskWhenTheHookReturns) {
    Engine::Console::SetEcho(false);
    Engine::Console::LogWarning("just a warning");
    EXPECT_FALSE(std::filesystem::exists(store().DayPath("12_18_2026")));
    Engine::Console::Write(Engine::LogType::Exception, "boom", "at here");
    // No WriteLog is called before this read. The type is spelled ENIGNE_LOG in the file, and the
    // comparison is exact.
    EXPECT_EQ(Today(), Record("ENIGNE_LOG", "LogType:Exception,Log:boom,stackTrace:at here"));

    // After closing, engine errors are no longer heard, the facade's records still are.
    log().Dispose();
    Engine::Console::LogError("unheard");
    log().LogWarning(Value("after"));
    log().WriteLog(false);
    const std::string expected =
        Record("ENIGNE_LOG", "LogType:Exception,Log:boom,stackTrace:at here") + Record("WARNING", "after");
    EXPECT_EQ(Today(), expected);

    // The next start-up installs the hook again.
    store().Init();
    Engine::Console::LogError("heard again");
    EXPECT_EQ(Today(), expected + Record("ENIGNE_LOG", "LogType:Error,Log:heard again,stackTrace:"));
}

// Dispose flushes the queue as well as removing the console hook, so no WriteLog is needed before
// closing.
TEST_F(ErrorLog, ClosingWritesTheRecordsThatWait) {
    log().LogError(Value("at quit"));
    log().Dispose();
    EXPECT_EQ(Today(), Record("ERROR", "at quit"));
}

TEST_F(ErrorLog, AFailedWriteKeepsTheRecordsForALaterFlush) {
    // A folder where the day file should be: opening it fails as a full disk would.
    std::filesystem::create_directories(store().DayPath("12_18_2026"));
    log().LogError(Value("first"));
    log().WriteLog(true);
    // The upload was requested, but a block that could not be written is not handed out either.
    EXPECT_THAT(uploads, IsEmpty());
    std::filesystem::remove(store().DayPath("12_18_2026"));
    log().LogError(Value("second"));
    log().WriteLog(false);
    // The records of the failed flush rejoin the queue as the older ones, so newest first still
    // holds across both attempts.
    EXPECT_EQ(Today(), Record("ERROR", "second") + Record("ERROR", "first"));
}

// The flush time chooses the file, while the record keeps the time at which it was made.
TEST_F(ErrorLog, ARecordMadeBeforeMidnightLandsInTheNewDay) {
    SetLocalTime(2026, 12, 31, 23, 59, 59);
    log().LogWarning(Value("late"));
    SetLocalTime(2027, 1, 1, 0, 0, 1);
    log().WriteLog(false);
    EXPECT_EQ(Engine::Files::ReadText(store().DayPath("01_01_2027")), Record("WARNING", "late", "12/31/2026 23:59:59"));
}

TEST_F(ErrorLog, DaysAreListedByAgeAndReadBack) {
    EXPECT_THAT(log().logDataList(), IsEmpty());
    const auto day = [&](int year, int month, int date, std::string message) {
        SetLocalTime(year, month, date, 10, 0, 0);
        log().LogError(Value(std::move(message)));
        log().WriteLog(false);
    };
    day(2026, 12, 31, "one");
    day(2027, 1, 1, "two");
    // File times come from the real file system and not from the test clock, so the two files are
    // nearly the same age. Moving one back an hour makes the order certain.
    std::filesystem::last_write_time(
        store().DayPath("12_31_2026"),
        std::filesystem::last_write_time(store().DayPath("01_01_2027")) - std::chrono::hours(1));
    // The order is by file time: sorted by name, 01_01_2027 would come first.
    EXPECT_THAT(log().logDataList(), ElementsAre("12_31_2026", "01_01_2027"));

    log().LogError(Value("pending"));  // Not flushed: not read back.
    EXPECT_THAT(*log().GetLogArrayByDataKey("01_01_2027"),
                ElementsAre("version:   time\uFF1A01/01/2027 10:00:00,ERROR\uFF1A\ntwo"));
    log().WriteLog(false);  // Reopens the file and appends.
    // The clock still stands at 2027-01-01, so the pending record joins "two" in the same file.
    EXPECT_EQ(log().GetLogArrayByDataKey("01_01_2027")->size(), 2u);
    // A day without a file gives no array here and an empty text below, but a key that is not a
    // day, such as a path, throws.
    EXPECT_FALSE(log().GetLogArrayByDataKey("02_02_2027"));
    EXPECT_EQ(log().GetLogByDataKey("02_02_2027"), "");
    EXPECT_THROW(log().GetLogArrayByDataKey("../../secret"), Engine::Error);
}

TEST(ErrorLogText, SplitsAndParsesRecords) {
    using GameFrameWork::TestLogManager;
    // Only pieces that are entirely empty are dropped; a single space or line break between
    // terminators counts as a record. A tail without a terminator is kept too.
    EXPECT_THAT(TestLogManager::CheckString("a [END]\n [END]\nb [END]\n  [END]\n\n [END]\n"),
                ElementsAre("a", "b", " ", "\n"));
    EXPECT_THAT(TestLogManager::CheckString("no terminator"), ElementsAre("no terminator"));
    EXPECT_THAT(TestLogManager::CheckString(""), IsEmpty());

    const std::string text =
        "version:1.2   time\uFF1A12/18/2026 14:03:05,ERROR\uFF1A\nline one\nline two [END]\n"
        "not a record [END]\n"
        "version:   time\uFF1A12/18/2026 14:03:06,INFO\uFF1A\nx [END]\n";
    const auto records = GameFrameWork::LogManager::instance().CheckString(text);
    // The middle piece lacks the record layout and is skipped, so the INFO record moves up to
    // index 1.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->version, "1.2");
    EXPECT_EQ(records[0]->time, "12/18/2026 14:03:05");
    EXPECT_EQ(records[0]->logType, "ERROR");
    // The message may span lines: it runs from the line break after the type to the terminator.
    EXPECT_EQ(records[0]->message, "line one\nline two");
    EXPECT_EQ(records[1]->logType, "INFO");
    EXPECT_EQ(records[1]->oriMessage, "version:   time\uFF1A12/18/2026 14:03:06,INFO\uFF1A\nx");
}

TEST(ErrorLogText, ColouredConsoleLines) {
    const Value values[] = {Value(1), Value(2)};
    // Each value is followed by a comma and a space, the last one included, and the colour is
    // written as RGBA bytes in hexadecimal.
    EXPECT_EQ(GameFrameWork::LogManager::GetLog(Engine::Color(1, 0, 0, 1), values), "<color=#FF0000FF>1, 2, </color>");
}

}  // namespace

namespace {

class Analytics : public Testing::LogTest {};

TEST_F(Analytics, SendsOneEventPerCallAndRefusesKeysThatAreNotText) {
    // A fake without a body stands for a table, and its fields become the event's values.
    Engine::Ref<Testing::FakeScript> table(new Testing::FakeScript);
    table->fields["level"] = Value(3);
    log().AnalyticsData("level_up", Value(Engine::Ref<Engine::ScriptReference>(table)));
    EXPECT_EQ(Engine::Files::ReadText(Engine::ServiceSink::PathOf("analytics")),
              "{\"event\":\"level_up\",\"values\":{\"level\":3}}\n");

    /// A table whose one key is the number 1.
    class NumberKey final : public Testing::FakeScript {
        void ForEach(const std::function<void(const Value&, const Value&)>& visit) const override {
            visit(Value(1), Value("x"));
        }
    };
    Engine::Ref<NumberKey> bad(new NumberKey);
    // The keys are checked before anything is written, so the refused call leaves the file as it
    // was.
    EXPECT_THROW(log().AnalyticsData("bad", Value(Engine::Ref<Engine::ScriptReference>(bad))), Engine::Error);
    EXPECT_EQ(Engine::Files::ReadText(Engine::ServiceSink::PathOf("analytics")),
              "{\"event\":\"level_up\",\"values\":{\"level\":3}}\n");  // Nothing more was sent.
}

}  // namespace
