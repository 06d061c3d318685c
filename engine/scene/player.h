#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {

/// The frame loop. One `Step` runs, in this order: the `Input` phase (device events and native messages); `OnStart`
/// of new components; as many fixed steps as the time owes (`OnFixedUpdate`, then the `Physics` phase, then routines
/// waiting for a fixed step); `OnUpdate`; routines, delayed calls, then the `Tweens` phase; the `Animation` phase;
/// `OnLateUpdate`; the `Cameras` phase; `OnGui`; routines waiting for the end of the frame; destruction; the scene
/// loads that were asked for.
///
/// Other modules plug into the phases; each phase callback is an error boundary.
class Player {
public:
    enum class Phase { Input, Physics, Tweens, Animation, Cameras, count };

    /// Adds `callback` to `phase`, after those added before; the result identifies it for `RemovePhase`.
    static int AddPhase(Phase phase, std::function<void()> callback);
    static void RemovePhase(int id);

    /// Seconds since start from the engine's clock (`Clock`; a test installs a `TestClock`).
    static double Realtime();

    /// Runs one frame that lasted `deltaTime` seconds of real time.
    static void Step(float deltaTime);
    /// Destroys what `Destroy` asked for and frees the memory of destroyed objects.
    static void RunDestruction();

    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    /// Calls `OnApplicationQuit` on every component that has it.
    static void Quit();

    /// Destroys every object of every scene, forgets routines, timers and pending loads and resets the clocks: what
    /// a restart does before it loads the first scene again. Phases stay.
    static void Shutdown();
};

}  // namespace Engine
