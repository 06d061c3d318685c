#pragma once
// The error-log store is one per process: each test (a process of its own) points it at a fresh folder first.

#include <gtest/gtest.h>

#include <filesystem>

#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/core/log/test_log_manager.h"
#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/files.h"
#include "engine/device/application.h"

namespace Testing {

inline std::filesystem::path FreshFolder(std::string_view name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / std::string(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

/// A store in a fresh folder at 2026-12-18 14:03:05 local time, and the upload texts it hands out.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Engine::Application::Configure({.data = FreshFolder("data_" + name), .package = {}});
        SetLocalTime(2026, 12, 18, 14, 3, 5);
        GameFrameWork::EventManager::instance().AddHandler(
            "LOG_WRITE", [this](const Engine::Value&, std::string_view, const GameFrameWork::EventArgs& args) {
                uploads.push_back(args[0].AsText());
            });
    }
    void TearDown() override { GameFrameWork::EventManager::instance().Init(); }

    void SetLocalTime(int year, int month, int day, int hour, int minute, int second) {
        clock.SetUtcNowTicks(Engine::DateTime(year, month, day, hour, minute, second).ticks() -
                             Engine::DateTime::unixEpochTicks - clock.UtcOffsetSeconds(0) * 10'000'000LL);
    }
    static GameFrameWork::TestLogManager& store() { return GameFrameWork::TestLogManager::instance(); }
    static GameFrameWork::LogManager& log() { return GameFrameWork::LogManager::instance(); }
    std::string Today() { return Engine::Files::ReadText(store().DayPath("12_18_2026")); }

    Engine::TestClock clock;
    std::vector<std::string> uploads;
};

/// The file form of a record made at the fixture's time, terminator included.
inline std::string Record(std::string_view level, std::string_view message,
                          std::string_view time = "12/18/2026 14:03:05") {
    return fmt::format("version:   time\uFF1A{},{}\uFF1A\n{} [END]\n", time, level, message);
}

}  // namespace Testing
