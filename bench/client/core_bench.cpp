/*
 * Times one event sent to ten handlers through the event manager against a plain loop over ten
 * equal std::function objects, then counts the allocations of such a send and of a timer update
 * with 5000 timers waiting. Handlers and timers are registered before anything is measured, so the
 * figures cover the dispatch alone.
 */
#include <functional>
#include <vector>

#include "bench/support/bench.h"
#include "client/core/events/event_manager.h"
#include "client/core/timers/timer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

BENCH(core_events) {
    constexpr int handlers = 10;
    GameFrameWork::EventManager bus;
    long sum = 0;
    // One send adds 0 + 1 + ... + 9 = 45 to the sum, the same as one pass over the plain functions
    // below.
    for (int i = 0; i < handlers; ++i) {
        bus.AddHandler("BATTLE_UNIT_MOVED", [&sum, i](const Engine::Value&, std::string_view,
                                                      const GameFrameWork::EventArgs&) { sum += i; });
    }
    std::vector<std::function<void(const Engine::Value&, std::string_view, const GameFrameWork::EventArgs&)>> plain;
    for (int i = 0; i < handlers; ++i) {
        plain.emplace_back(
            [&sum, i](const Engine::Value&, std::string_view, const GameFrameWork::EventArgs&) { sum += i; });
    }
    const Engine::Value none;
    const auto send = [&] {
        bus.SendEvent("BATTLE_UNIT_MOVED", none, GameFrameWork::EventArgs::Empty());
        benchmark::DoNotOptimize(sum);
    };
    const auto calls = [&] {
        // Made anew on each run, as the send makes its own, so that both sides pay for it.
        const GameFrameWork::EventArgs args = GameFrameWork::EventArgs::Empty();
        for (const auto& function : plain) function(none, "BATTLE_UNIT_MOVED", args);
        benchmark::DoNotOptimize(sum);
    };
    Bench::Ratio("SendEvent to 10 handlers / 10 std::function calls", send, calls, 4);
    Bench::Allocations("SendEvent without values", send);
}

BENCH(core_timers) {
    Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Timer");
    Timer* timer = object->AddComponent<Timer>();
    int fired = 0;
    // The huge time keeps the timers waiting, so that no callback runs inside the counted frame.
    for (int i = 0; i < 5000; ++i) timer->Register([&fired](Engine::ArrayList*) { ++fired; }, 1e9f, -1);
    Engine::Player::Step(0.02f);  // Merges the new timers.
    Bench::Allocations("a frame over 5000 waiting timers", [&] { timer->CallUpdate(); });
    Engine::Player::Shutdown();
}
