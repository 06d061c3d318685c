#include "client/platform/telemetry/crash_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/device/application.h"
#include "engine/device/service_sink.h"
#include "engine/device/settings.h"

namespace {

namespace fs = std::filesystem;
using GameFrameWork::CrashReport;

class Crashes : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testing::TempDir()) / ("crash-report-" + std::to_string(getpid()));
        fs::remove_all(root);
        Engine::Application::Configure({.data = root});
    }
    void TearDown() override {
        CrashReport::Reset();
        Engine::Settings::SetCurrent(Engine::Settings());
        fs::remove_all(root);
    }
    void UseAppId(const std::string& id) {
        Engine::Settings::SetCurrent(
            Engine::Settings::FromText(nlohmann::json({{"crashReportAppId", id}}).dump(), "t"));
    }
    std::vector<nlohmann::json> Records() const {
        std::vector<nlohmann::json> records;
        std::ifstream file(Engine::ServiceSink::PathOf("crash_reports"));
        for (std::string line; std::getline(file, line);) records.push_back(nlohmann::json::parse(line));
        return records;
    }
    fs::path root;
};

TEST_F(Crashes, ErrorLinesBecomeRecordsWithTheSceneData) {
    UseAppId("5f3c9a1b2d");
    CrashReport::Configure({.version = "1.0.3", .user = "device-1", .appVersion = "1.0.3"});
    CrashReport::SetSceneData("Appversion", "2.4");
    Engine::Console::Log("an ordinary line");
    Engine::Console::LogError("the gold ran out");
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["kind"], "init");
    EXPECT_EQ(records[1]["kind"], "log");
    EXPECT_EQ(records[1]["message"], "the gold ran out");
    EXPECT_EQ(records[1]["appId"], "5f3c9a1b2d");
    EXPECT_EQ(records[1]["user"], "device-1");
    EXPECT_EQ(records[1]["sceneData"]["Appversion"], "2.4");

    // Configured again at the next start: one hook, not two.
    CrashReport::Configure({});
    Engine::Console::LogError("once");
    EXPECT_EQ(Records().size(), 4u);
}

TEST_F(Crashes, TheAppIdIsASettingOfTenLowerCaseHexDigits) {
    CrashReport::Configure({});
    EXPECT_FALSE(CrashReport::enabled());  // None set: off.
    for (const std::string bad : {"5F3C9A1B2D", "5f3c9a1b2", "5f3c9a1b2dd", "5f3c9a1b2g"}) {
        UseAppId(bad);
        EXPECT_THROW(CrashReport::Configure({}), Engine::Error) << bad;
    }
}

}  // namespace
