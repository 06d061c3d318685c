/*
 * Drives one frame of the engine: advances the clocks, then runs starts, fixed steps, updates,
 * late updates, drawing hooks and destruction in a set order. Other modules join in through
 * phases, lists of callbacks run at fixed points of Step. Time left over between fixed steps is
 * carried to the next frame in the shared state.
 */
#include "engine/scene/player.h"

#include <algorithm>
#include <array>

#include "engine/base/clock.h"
#include "engine/base/console.h"
#include "engine/math/mathf.h"
#include "engine/scene/component.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/timer.h"

namespace Engine {
namespace {

// Float sums of fixed steps drift; a step owed up to this much short still runs.
constexpr double fixedStepSlack = 1e-6;

struct PhaseEntry {
    int id;
    // Empty once the phase is removed; the entry itself stays until no phase is running.
    std::function<void()> callback;
};

struct State {
    std::array<std::vector<PhaseEntry>, static_cast<std::size_t>(Player::Phase::count)> phases;
    int lastPhase = 0;
    int runningPhases = 0;
    bool phaseGaps = false;
    double fixedOwed = 0;
};

State& state() {
    static State& instance = *new State;
    return instance;
}

void RunPhase(Player::Phase phase) {
    State& s = state();
    auto& entries = s.phases[static_cast<std::size_t>(phase)];
    ++s.runningPhases;
    // Callbacks added during this run lie past the count and wait for the phase's next run.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].callback) Guarded([&] { entries[i].callback(); });
    }
    // Only the outermost run erases blanked entries. Doing so in a nested one would shift entries
    // under the loops still going.
    if (--s.runningPhases == 0 && s.phaseGaps) {
        for (auto& list : s.phases) std::erase_if(list, [](const PhaseEntry& entry) { return !entry.callback; });
        s.phaseGaps = false;
    }
}

}  // namespace

int Player::AddPhase(Phase phase, std::function<void()> callback) {
    State& s = state();
    s.phases[static_cast<std::size_t>(phase)].push_back({++s.lastPhase, std::move(callback)});
    // Ids start at 1 and are shared by all phases, so RemovePhase needs no phase to find one.
    return s.lastPhase;
}

void Player::RemovePhase(int id) {
    State& s = state();
    for (auto& list : s.phases) {
        for (PhaseEntry& entry : list) {
            if (entry.id == id) entry.callback = nullptr;
        }
    }
    s.phaseGaps = true;
}

double Player::Realtime() { return Clock::Realtime(); }

void Player::RunDestruction() {
    Lifecycle::RunDestroyQueue();
    Lifecycle::FreeDestroyed();
}

void Player::Step(float deltaTime) {
    State& s = state();
    // A negative step becomes 0 and a long stall is cut to the maximum, which also bounds how many
    // fixed steps one frame can owe.
    const float unscaled = std::clamp(deltaTime, 0.0f, Time::_maximumDeltaTime);
    ++Time::_frameCount;
    Time::_unscaledDeltaTime = unscaled;
    // Only this one follows the time scale: a step of 0.02 at scale 0.5 gives 0.01 here and 0.02
    // unscaled.
    Time::_deltaTime = unscaled * Time::_timeScale;
    Time::_unscaledTime += unscaled;
    Time::_time += Time::_deltaTime;
    Mathf::defaultDeltaTime = Time::_deltaTime;  // Smoothing calls that are given no time step use the frame's.

    RunPhase(Phase::Input);
    // Before the fixed steps and updates, so OnStart comes ahead of a component's first frame
    // hook.
    Lifecycle::StartPending();

    s.fixedOwed += Time::_deltaTime;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over.
    while (s.fixedOwed + fixedStepSlack >= Time::_fixedDeltaTime) {
        s.fixedOwed -= Time::_fixedDeltaTime;
        Time::_fixedTime += Time::_fixedDeltaTime;
        Time::_inFixedStep = true;
        Mathf::defaultDeltaTime = Time::_fixedDeltaTime;
        Component::fixedUpdateHooks().Run();
        RunPhase(Phase::Physics);
        Routines::RunFixedUpdate();
        Time::_inFixedStep = false;
        Mathf::defaultDeltaTime = Time::_deltaTime;
    }
    // A step run on the slack leaves a tiny negative amount, which is dropped here.
    s.fixedOwed = std::max(s.fixedOwed, 0.0);

    Component::updateHooks().Run();
    Routines::RunFrame();
    Timer::RunFrame();
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    Component::lateUpdateHooks().Run();
    RunPhase(Phase::Cameras);
    Component::guiHooks().Run();
    Routines::RunEndOfFrame();
    RunDestruction();
    SceneManager::ProcessLoads();
    // Frees at once whatever the scene loads destroyed, instead of holding it for another frame.
    Lifecycle::FreeDestroyed();
}

void Player::SetPaused(bool paused) {
    Component::applicationPauseHooks().Each([&](Component& component) { component.CallApplicationPause(paused); });
}

void Player::SetFocused(bool focused) {
    Component::applicationFocusHooks().Each([&](Component& component) { component.CallApplicationFocus(focused); });
}

void Player::Quit() { Component::applicationQuitHooks().Run(); }

void Player::Shutdown() {
    SceneManager::UnloadAll();
    Routines::Clear();
    Timer::CancelAll();
    Timer::RunFrame();  // Lets go of the cancelled timers.
    Lifecycle::RunDestroyQueue();
    // Lets go of components still waiting for a start, which would otherwise be kept alive by the
    // list.
    Lifecycle::state().pendingStart.clear();
    Lifecycle::FreeDestroyed();
    // The next run starts with no time owed. Registered phases are kept.
    state().fixedOwed = 0;
    Time::Reset();
}

}  // namespace Engine
