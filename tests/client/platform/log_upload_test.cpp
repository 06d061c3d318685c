/*
 * Checks the log upload helpers, the stream copy as Lua scripts reach it, and the JSON lines that
 * crash reports and analytics leave in their sink files. The managers are singletons, so what the
 * last test sets on them stays set for the rest of the process. That test points the application
 * at a temporary root before it uses them, then reads the sink files back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/platform/telemetry/analytics_manager.h"
#include "client/platform/telemetry/log_upload_manager.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/device/application.h"
#include "engine/device/service_sink.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

TEST(LogUpload, ClockAndCompressionHelpers) {
    Engine::TestClock clock;
    clock.SetUtcNowMilliseconds(1704067200000);
    EXPECT_EQ(LogUpLoadManager::GetNowTime(), "1704067200000");
    clock.SetUtcNowMilliseconds(1741132800000 + 23 * 3600 * 1000);  // 5 March 2025, 23:00 UTC.
    // The offset makes it 22:00 local time, still the 5th. Applied with the wrong sign it would
    // reach midnight and name the file after the 6th.
    clock.SetUtcOffsetSeconds(-3600);
    EXPECT_EQ(LogUpLoadManager::LogFileName("1001"), "1001_2025-03-05.log");

    // The empty text, a repetitive one and 5,000 zero bytes: a helper that stopped at the first
    // zero would lose the last.
    for (const std::string& text : {std::string(), std::string("hello hello hello"), std::string(5000, '\0')}) {
        const Engine::Bytes bytes = Engine::ToBytes(text);
        // Each compressor is paired with its own inverse; nothing here says that the two pairs can
        // be mixed.
        EXPECT_EQ(LogUpLoadManager::zipDecompress(LogUpLoadManager::zipCompress(bytes)), bytes);
        EXPECT_EQ(LogUpLoadManager::deCompressBytes(LogUpLoadManager::compressBytes(bytes)), bytes);
    }
    EXPECT_THROW(LogUpLoadManager::zipDecompress(Engine::ToBytes("not gzip")), Engine::Error);
}

TEST(LogUpload, StreamsCopyInChunksFromTheirPositionFromLua) {
    RegisterClientTypesForTests();
    Engine::LuaVM vm;
    // 4,500 bytes cross two 2,000-byte reads; the copy starts where the input stands.
    const auto copied = vm.DoString(R"(
        local input = Engine.MemoryStream(Engine.Bytes(string.rep("ab", 2250)))
        input.Position = 2
        local output = Engine.MemoryStream()
        output:Write("<")
        Client.LogUpLoadManager.CopyStream(input, output)
        return output.Length, output:ToArray():sub(1, 3), input.Position
    )");
    // From position 2, 4,498 bytes are copied in reads of 2,000, 2,000 and 498; with the "<"
    // already in the output that makes 4,499.
    EXPECT_EQ(copied[0].AsText(), "4499");  // 64-bit integers reach Lua as text.
    EXPECT_EQ(copied[1].AsText(), "<ab");
    EXPECT_EQ(copied[2].AsText(), "4500");
    EXPECT_THROW(vm.DoString("Engine.MemoryStream():Read(-1)"), std::exception);
}

TEST(LogUpload, CrashReportsAndAnalyticsReachTheirSinks) {
    RegisterClientTypesForTests();
    // The process id keeps test runs at the same time apart; the removal below clears what an
    // earlier run with the same id left.
    const fs::path root = fs::temp_directory_path() / ("log-upload-" + std::to_string(getpid()));
    fs::remove_all(root);
    Engine::Application::Configure({.data = root / "data", .package = root / "package"});
    LogUpLoadManager::instance().UpLoadLog("", "1001", "", "log", "");  // No date: nothing.
    EXPECT_FALSE(fs::exists(Engine::ServiceSink::PathOf("crash_reports")));
    LogUpLoadManager::instance().UpLoadLog("", "1001", "2025-03-05", "stack", "");
    std::ifstream crashes(Engine::ServiceSink::PathOf("crash_reports"));
    std::string line;
    ASSERT_TRUE(std::getline(crashes, line));
    EXPECT_EQ(nlohmann::json::parse(line)["stack"], "stack");

    AnalyticsManager& analytics = AnalyticsManager::instance();
    analytics.Init("app", "http://127.0.0.1:1/");
    Engine::Ref<Engine::Hashtable> common = Engine::MakeRef<Engine::Hashtable>();
    common->Set(Engine::Value("server"), Engine::Value(3));
    // The event below is sent without properties of its own, so the "server" entry found in it can
    // only come from this table.
    analytics.SetCommonProperties(common.get());
    analytics.Login("acc");
    analytics.SendTrackEvent("open", nullptr);
    std::ifstream events(Engine::ServiceSink::PathOf("analytics"));
    // Ends up holding the last line of the file, because the calls before the track event may have
    // written lines too.
    nlohmann::json last;
    while (std::getline(events, line)) last = nlohmann::json::parse(line);
    EXPECT_EQ(last["call"], "track");
    EXPECT_EQ(last["accountId"], "acc");
    EXPECT_EQ(last["properties"]["server"], 3);
    // Sending an event adds nothing to the common table itself.
    EXPECT_EQ(analytics.GetCommonProperties()->Count(), 1);
    fs::remove_all(root);
}

}  // namespace
}  // namespace GameFrameWork
