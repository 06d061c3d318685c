#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/game_app.h"
#include "engine/base/value.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Scenario {

/// What `scenario` is started with.
struct Options {
    std::filesystem::path package;  ///< The installed package; by default the packed sample.
    std::filesystem::path data;     ///< Empty: a fresh folder, removed at the end.
    std::filesystem::path settings;
    int width = 360;
    int height = 640;
    float dt = 1.0f / 30;  ///< Game and clock seconds of every frame.
    std::filesystem::path file;
};

/// Boots the real client headless and, each time the scripts' main table has run "Start", runs a Lua file as a
/// coroutine with the `Test` table; exits 0 when it returns, 1 with the trace when it fails or the boot stops, and 1
/// with the errors when it logged script errors that it did not expect.
///
/// The clock is a test clock that moves by `dt` every frame. The sample sees `Test` before its `main` runs and holds
/// its own flow back. `Test` holds:
/// - `run`: 1, one more after every soft restart; `data`: the data folder.
/// - `Frames(n)`, `WaitUntil(f [, frames])` (fails after 600 frames unless told otherwise).
/// - `Press(x, y [, finger])`, `Move`, `Release([finger])`, `Type(text)`: seen by the next frame. `Key(name)`: down
///   for one frame, then up for the next.
/// - `Pause(seconds)`: the app goes to the background, the clock moves on, and it comes back; the next frame sees it.
/// - `Pixel(x, y)`: r, g, b, a (0 to 255) of the last frame, from the bottom left; `Screenshot(file)`: it as PNG.
/// - `StartSoundCapture()`, then `SoundLevel()`: the root-mean-square level (0 to 1) of every sample the loopback
///   mix rendered in between; capturing then stops.
/// - `Events()`: every boot-time event of the client (progress, readiness, pause, quit) seen so far, as tables
///   `{name = ..., args = {...}}`, oldest first.
/// - `Bundles()`, `GlObjects()`: how many asset bundles are open and how many GL objects live, to find leaks.
/// - `QuitAsked()`: whether something asked the application to quit; it ends after this frame.
/// - `WaitForWorker()`: holds the frame until the threaded-update worker has run every item queued so far (at most
///   ten seconds, then fails).
/// - `ExpectErrors(n)`: the run logs exactly n script errors (Lua errors that an error boundary caught and logged),
///   counted from the start across restarts and checked when the file returns; the last call counts. Without it the
///   file expects none, so that a run which logged one fails with it in the output.
/// - `Require(name)`: runs "shared/NAME.lua" beside the file once per VM and answers what it returned; steps
///   that several files take live there. NAME is letters, digits and underscores.
/// - `ready`: a function the game may set before the file starts; the file then starts on the first frame it
///   answers true.
///
/// A file whose first line is "-- scenario: from the boot" starts as soon as the client has opened the VM, before
/// the scripts' `main` runs, with `Test.booting` true.
class Runner {
public:
    /// Registers the `Scenario.Api` type that `Test` is written over.
    static void RegisterTypes(Engine::Registry& registry);
    static int Run(const Options& options);

    // The C++ half of `Test`, on the running runner.
    static void Press(float x, float y, int finger);
    static void Move(float x, float y, int finger);
    static void Release(int finger);
    static void Key(std::string_view name, bool down);
    static void Type(std::string_view text);
    static void Background(bool paused);
    static void AdvanceClock(float seconds);
    static std::vector<int> Pixel(int x, int y);
    static void Screenshot(const std::string& file);
    static Engine::Value Events();
    static void StartSoundCapture();
    static double SoundLevel();
    static std::string dataFolder();
    static void ExpectErrors(int count);
    /// The text of "shared/NAME.lua" beside the running file, and that file's path, for `Test.Require`.
    static std::vector<std::string> SharedFile(const std::string& name);
    static bool QuitAsked();
    static void WaitForWorker();
    static int OpenBundles();
    static int LiveGlObjects();
    /// What the process holds: resident memory ("residentKiB"), the heap in use ("heapKiB"), open descriptors,
    /// threads and live GL objects; and whether it runs under a sanitizer ("sanitized"), whose allocator makes both
    /// memory figures drift.
    static Engine::Ref<Engine::Hashtable> ProcessResources();
};

/// The type scripts see as `Scenario.Api`.
struct Api {
    static void Reflect(Engine::TypeBuilder<Api>& type);
};

}  // namespace Scenario
