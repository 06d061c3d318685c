/*
 * Runs the timers, the server clock, the time formats and the log from Lua against the real C++
 * singletons. Scripts register callbacks that count in global tables, C++ then advances the player
 * in fixed steps, and a later chunk reads the counts. The log test instead fills the queue from
 * several threads and lets a script flush it and read it back.
 */
#include <gmock/gmock.h>

#include <thread>

#include "client/core/events/event_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/core/singleton/behaviour_singleton.h"
#include "client/core/timers/timer.h"
#include "client/util/time/time_util.h"
#include "engine/base/clock.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "tests/client/core/log/log_test_support.h"
#include "tests/client/core/script_fixture.h"

namespace {

// An empty component that gives SingletonRoot something attached to a scene object.
class Root final : public Engine::Behaviour {};

class CoreFromScripts : public Testing::CoreScript {
protected:
    void SetUp() override {
        CoreScript::SetUp();
        Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Create("GameStart");
        GameFrameWork::SingletonRoot() = root->AddComponent<Root>();
    }
    void TearDown() override {
        // The bus and the player are shut down before the VM, since both can still lead to script
        // functions.
        GameFrameWork::EventManager::instance().Init();
        Engine::Player::Shutdown();
        CoreScript::TearDown();
    }
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            Engine::Player::Step(seconds);
            // TimeUtil is refreshed after each step, so the time it gives out follows the player
            // frame by frame.
            GameFrameWork::TimeUtil::Refresh();
        }
    }
};

// Register takes the callback, the interval, a repeat count, an unscaled flag and then arguments,
// which reach the callback as one list indexed from 0. Without a count the timer fires once.
TEST_F(CoreFromScripts, TimersByIntervalAndCountScaledAndUnscaled) {
    Run(R"(
        calls = {once = 0, thrice = 0, scaled = 0, unscaled = 0, args = ""}
        local timer = Client.Timer.Instance()
        timer:Register(function() calls.once = calls.once + 1 end, 0.5)
        timer:Register(function() calls.thrice = calls.thrice + 1 end, 0.2, 3)
        timer:Register(function(objs) calls.args = objs[0] .. objs[1] end, 0.1, 0, false, "a", 7)
        scaledTimer = timer:Register(function() calls.scaled = calls.scaled + 1 end, 0.25, -1)
        timer:Register(function() calls.unscaled = calls.unscaled + 1 end, 0.25, -1, true)
    )");
    Frames(10, 0.1f);
    EXPECT_EQ(Text("return calls.once .. ' ' .. calls.thrice .. ' ' .. calls.args"), "1 3 a7");
    Engine::Time::SetTimeScale(0);
    Frames(10, 0.1f);
    Engine::Time::SetTimeScale(1);
    // With frames of 0.1 s, an interval of 0.25 s is passed on every third frame, and the excess
    // is not carried over. Ten frames give 3 calls and twenty give 6; the scaled timer stands
    // still while the scale is 0.
    EXPECT_EQ(Text("return calls.scaled .. ' ' .. calls.unscaled"), "3 6");
    Run("Client.Timer.Instance():UnRegister(scaledTimer, false)");
    Frames(10, 0.1f);
    // Thirty frames in all give the unscaled timer 10 calls, and the unregistered one stays at 3
    // although the time scale is back at 1.
    EXPECT_EQ(Text("return calls.scaled .. ' ' .. calls.unscaled"), "3 10");
}

TEST_F(CoreFromScripts, ServerClockTickAndResyncRequest) {
    Engine::Player::Step(0.1f);
    GameFrameWork::TimeUtil::Refresh();
    Run(R"(
        local clock = Client.ServerTimeManager.instance
        local bus = Client.EventManager.instance
        ticks, requests = 0, 0
        clock:AddTimeCountEvent("count", function(parm) ticks = ticks + parm end, 1)
        bus:AddHandler("GAME_SERVER_TIME_UPDATE", function()
            requests = requests + 1
            clock:UpdateTime(clock.curTime + 1)  -- As if the server answered at once.
        end)
        clock.updateTime = 2000
        clock:InitTime()
        clock:UpdateTime(1000000)
    )");
    Frames(35, 0.1f);  // 3.5 s: ticks at 1, 2 and 3 s; the sync is older than 2 s at 3 s.
    // The callback adds its own parameter, 1, on each tick, hence 3. The handler's answer renews
    // the sync at 3 s, so it is only half a second old at the end and no second request follows.
    EXPECT_EQ(Text("return ticks .. ' ' .. requests"), "3 1");
    // Both sides read the same singleton with no frame between them, so the values can be compared
    // exactly.
    EXPECT_EQ(Run("return Client.ServerTimeManager.instance.curTime").AsDouble(),
              GameFrameWork::ServerTimeManager::instance().curTime());
    EXPECT_GT(GameFrameWork::ServerTimeManager::instance().curTime(), 1000000);
}

// The stamp 1797552000 is midnight UTC on 2026-12-18; the flag true prints it in UTC, false in
// local time. CreatUtcServerTime gives that stamp plus the offset: 1797552000 + 28800 =
// 1797580800. The 90061 seconds are 86400 + 3600 + 60 + 1, and the text ends with a space.
TEST_F(CoreFromScripts, TimeFormatsInTwoZones) {
    Engine::TestClock clock;
    clock.SetUtcOffsetSeconds(8 * 3600);
    EXPECT_EQ(Text(R"(
        local T = Client.TimeUtil
        return T.TimeToYMDHMS(1797552000, false) .. "|" .. T.TimeToYMDHMS(1797552000, true) .. "|" ..
            T.CreatUtcServerTime(2026, 12, 18) .. "|" .. T.TimeToDHMS(90061) .. "|" .. T.TimeToHHMMSS(3661, ":")
    )"),
              "2026-12-18 08:00:00|2026-12-18 00:00:00|1797580800|1d 1h 1m 1s |01:01:01");
    clock.SetUtcOffsetSeconds(-5 * 3600);
    // A negative offset moves both results to the previous day, and stamp 0 becomes a date before
    // 1970.
    EXPECT_EQ(Text("return Client.TimeUtil.TimeToYMDHMS(1797552000, false) .. '|' .. "
                   "Client.TimeUtil.CreatServerTime(0):ToString('yyyy-MM-dd HH:mm')"),
              "2026-12-17 19:00:00|1969-12-31 19:00");
}

// Uses the log fixture, so the registry that a VM needs has to be filled here.
class LogFromScripts : public Testing::LogTest {
protected:
    static void SetUpTestSuite() { Testing::CoreScriptRegistry(); }
};

TEST_F(LogFromScripts, ErrorsFromFourThreadsReachTheDailyFileAndAreReadBack) {
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([thread] {
            for (int i = 0; i < 25; ++i) {
                GameFrameWork::LogManager::instance().LogError(
                    Engine::Value(fmt::format("thread {} error {}", thread, i)));
            }
        });
    }
    // All threads are joined before the script flushes, so the 100 errors are already waiting in
    // the queue.
    for (std::thread& thread : threads) thread.join();
    Engine::LuaVM vm;
    vm.DoString(R"(
        local log = Client.LogManager.instance
        log:LogWarning("from lua")
        log:WriteLog(false)
    )");
    const std::string file = Today();
    for (int thread = 0; thread < 4; ++thread) {
        for (int i = 0; i < 25; ++i) {
            // The threads interleave in no fixed order, so each record is searched for instead of
            // comparing the whole file.
            EXPECT_NE(file.find(Testing::Record("ERROR", fmt::format("thread {} error {}", thread, i))),
                      std::string::npos);
        }
    }
    // The script's warning was made last, so it opens the block.
    EXPECT_TRUE(file.starts_with(Testing::Record("WARNING", "from lua")));
    // The exact size rules out duplicates and stray bytes: each thread has 10 records with a
    // one-digit number and 15 with two digits.
    EXPECT_EQ(file.size(), Testing::Record("WARNING", "from lua").size() +
                               4 * 10 * Testing::Record("ERROR", "thread 0 error 0").size() +
                               4 * 15 * Testing::Record("ERROR", "thread 0 error 10").size());

    const std::vector<Engine::Value> read = vm.DoString(R"(
        local log = Client.LogManager.instance
        local days = log.logDataList
        local records = log:GetLogArrayByDataKey(days[0])
        local parsed = log:CheckString(log:GetLogByDataKey(days[0]))
        return days.Count, days[0], records.Count, records[0], tostring(log:GetLogArrayByDataKey("01_01_1999"))
    )");
    EXPECT_EQ(read[0].AsInt32(), 1);
    EXPECT_EQ(read[1].AsText(), "12_18_2026");
    // The 100 errors and the one warning.
    EXPECT_EQ(read[2].AsInt32(), 101);
    // Lists index from 0 in the script, and the records come back without their terminator.
    EXPECT_EQ(read[3].AsText(), "version:   time\uFF1A12/18/2026 14:03:05,WARNING\uFF1A\nfrom lua");
    EXPECT_EQ(read[4].AsText(), "nil");
}

}  // namespace
