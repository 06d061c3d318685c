/*
 * Drives a ServerTimeManager by setting TimeUtil's unscaled time by hand and calling TimeCount
 * directly, so most tests need no running player. The fixture counts the GAME_SERVER_TIME_UPDATE
 * events that the clock raises once its last sync has grown too old. The last test starts the real
 * schedule with InitTime instead and steps the engine's player to check the one-second period.
 */
#include <gmock/gmock.h>

#include "client/core/events/event_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/util/time/time_util.h"
#include "engine/base/error.h"
#include "engine/scene/player.h"
#include "tests/client/core/fake_script.h"

namespace GameFrameWork {
namespace {

using Engine::Value;
using ::testing::ElementsAre;

class ServerClock : public ::testing::Test {
protected:
    void SetUp() override {
        // The unscaled time is shared by the tests and outlives each of them, so every test starts
        // it again from 0.
        TimeUtil::unscaledTime = 0;
        EventManager::instance().AddHandler("GAME_SERVER_TIME_UPDATE",
                                            [this](const Value&, std::string_view, const EventArgs& args) {
                                                ++requests;
                                                EXPECT_FALSE(args.present());
                                            });
    }
    // The handler from SetUp captures this fixture, which dies after the test, while the event
    // manager lives on.
    void TearDown() override { EventManager::instance().Init(); }
    // Setting the time without At moves the clock too, but runs no callbacks and no age check.
    void At(float seconds) {
        TimeUtil::unscaledTime = seconds;
        clock.TimeCount();
    }

    ServerTimeManager clock;
    int requests = 0;
};

TEST_F(ServerClock, FollowsTheClientTimeFromTheLastSync) {
    At(5);
    EXPECT_EQ(clock.curTime(), 0);
    EXPECT_EQ(requests, 0);  // Never before the first sync.

    TimeUtil::unscaledTime = 10.0f;
    clock.UpdateTime(1000000);
    TimeUtil::unscaledTime = 12.5f;
    // 1000000 + (12.5 - 10) * 1000: client time is in seconds, server time in milliseconds.
    EXPECT_EQ(clock.curTime(), 1002500);
    clock.UpdateTime(900000);  // An older time moves it back.
    EXPECT_EQ(clock.curTime(), 900000);
}

TEST_F(ServerClock, AsksOnceWhenTheSyncIsOlderThanUpdateTime) {
    At(10);
    clock.UpdateTime(1000000);
    At(25);  // 15000 ms exactly: not yet.
    EXPECT_EQ(requests, 0);
    // 15250 ms old, so this count asks; the one at 26 finds the request unanswered and stays
    // silent.
    At(25.25f);
    At(26);
    EXPECT_EQ(requests, 1);  // Only once until the answer.
    clock.UpdateTime(0);     // An answer without a time ends the wait without re-basing.
    // The base is still the sync at 10 s, now 17000 ms old, so the clock asks again at once.
    At(27);
    EXPECT_EQ(requests, 2);
    clock.UpdateTime(2000000);
    At(28);
    EXPECT_EQ(requests, 2);
}

TEST_F(ServerClock, PerSecondCallbacksByKey) {
    std::vector<std::string> calls;
    const auto note = [&](std::string label) {
        return ServerTimeManager::TimeCountAction(
            [&calls, label](const Value& parm) { calls.push_back(label + parm.AsText()); });
    };
    clock.AddTimeCountEvent("a", note("first"), Value("1"));
    clock.AddTimeCountEvent("a", note("a"), Value("2"));  // Replaces both.
    clock.AddTimeCountEvent("remover", [&](const Value&) {
        calls.push_back("remover");
        clock.RemoveTimeCountEvent("b");
        clock.AddTimeCountEvent("c", note("c"), Value("3"));  // Runs from the next tick.
    });
    clock.AddTimeCountEvent("b", note("b"), Value("4"));
    At(1);
    // A removal during a tick counts at once: "b" is gone before its turn comes.
    EXPECT_THAT(calls, ElementsAre("a2", "remover"));
    calls.clear();
    clock.RemoveTimeCountEvent("remover");
    clock.RemoveTimeCountEvent("absent");
    At(2);
    EXPECT_THAT(calls, ElementsAre("a2", "c3"));
}

TEST_F(ServerClock, CallbacksOfAClosedVmAreDroppedAndAThrowEndsTheTick) {
    int live = 0;
    Engine::Ref<Testing::FakeScript> dead(new Testing::FakeScript([](auto) { return std::vector<Value>(); }));
    clock.AddTimeCountEvent("dead", ServerTimeManager::TimeCountAction(Engine::Ref<Engine::ScriptReference>(dead)));
    clock.AddTimeCountEvent("live", [&](const Value&) { ++live; });
    // Closed after registration, so the action has to notice it when called.
    dead->open = false;
    At(1);
    At(2);
    EXPECT_EQ(live, 2);  // The dead one neither failed nor stopped the rest.

    clock.AddTimeCountEvent("throws", [](const Value&) { throw Engine::Error("tick failed"); });
    clock.AddTimeCountEvent("after", [&](const Value&) { ++live; });
    EXPECT_THROW(At(3), Engine::Error);
    // "live" ran before the throw (2 + 1); "after" was never reached, or this would be 4.
    EXPECT_EQ(live, 3);
}

TEST(ServerClockTick, InitTimeTicksEverySecondOfUnscaledTime) {
    ServerTimeManager clock;
    int ticks = 0;
    clock.AddTimeCountEvent("count", [&](const Value&) { ++ticks; });
    clock.InitTime();
    clock.InitTime();  // Restarts the one schedule.
    for (int i = 0; i < 35; ++i) Engine::Player::Step(0.1f);
    // 3.5 s hold three whole seconds; a second schedule would have doubled the count.
    EXPECT_EQ(ticks, 3);
    {
        ServerTimeManager gone;  // A clock that dies takes its tick with it.
        gone.InitTime();
    }
    for (int i = 0; i < 15; ++i) Engine::Player::Step(0.1f);
    Engine::Player::Shutdown();
}

}  // namespace
}  // namespace GameFrameWork
