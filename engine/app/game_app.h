#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/frame_limiter.h"
#include "engine/base/object.h"

union SDL_Event;

namespace Engine {

namespace Gpu {
class Context;
}
class AssetBundle;
class GameApp;
class Registry;
class ScriptErrorWatch;

/// What the game client is started with (see `GameApp::ParseOptions`).
struct AppOptions {
    std::filesystem::path package;   ///< The installed package.
    std::filesystem::path data;      ///< Where the device stores everything.
    std::filesystem::path settings;  ///< The settings file; by default the package's `settings.json`.
    int width = 360;
    int height = 640;
    bool headless = false;
    int frames = 0;                    ///< Frames to run before exiting 0; 0 runs until quit.
    std::filesystem::path screenshot;  ///< Where the last frame goes as a PNG; empty for none.
    float fixedDeltaTime = 0;          ///< Game seconds every frame lasts; 0 takes them from the frame limiter.
    bool failOnScriptError = false;    ///< Exit 1 once a script error has reached the log.
};

/// What a game adds to the engine's program.
struct GameSetup {
    /// Registers the game's types after the engine's, before the registry is sealed.
    std::function<void(Registry& registry)> registerTypes;
    /// Runs once the settings, the folders and the built-in resources are in place, before the boot scene loads.
    std::function<void(const AppOptions& options)> start;
    /// Runs at the end of every frame that stepped, before it is shown: the back buffer holds what it drew.
    std::function<void(GameApp& app)> afterFrame;
};

/// The game client's program: start-up, the frame loop and shut-down, in a form that tests can drive.
///
/// A package is a folder holding `boot.scene` (the scene loaded first, as "boot"), `bundles/*.bundle` (opened at
/// start, in name order, before the scene loads), `Resources/` (the built-in resources, each file by its path there,
/// made when first loaded) and optionally `settings.json`.
///
/// A frame: window events (quit, pause and resume, focus, resize) and input injection; `Input::BeginFrame`;
/// `Player::Step`, whose camera phase draws; `AsyncOperation::Update`; `WebRequest::Update`; present; the frame
/// limiter, which sleeps to `Application::targetFrameRate`.
class GameApp {
public:
    /// Parses the command line. Returns none after printing help or an error; `exitCode` is then what the program
    /// returns.
    static std::optional<AppOptions> ParseOptions(int argc, char** argv, int& exitCode);
    /// The whole program: parse, start, run, and the exit code. With no usable GL it prints one line to stderr and
    /// returns 1.
    static int Main(int argc, char** argv, GameSetup setup = {});

    explicit GameApp(AppOptions options, GameSetup setup = {});
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Thrown by `Start` when no GL context can be made.
    struct NoGl : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Reads the settings, configures the application, fills and seals the registry (once per process), makes the
    /// context, opens the bundles and asks for the boot scene. Throws `NoGl`, or an `Error` for a bad package.
    void Start();
    /// Runs one frame; false once the game has quit.
    bool Frame();
    /// Frames until quit or the frame count, then the screenshot; returns the exit code (`Application::exitCode`
    /// unless the screenshot failed).
    int Run();

    /// Handles one SDL event as a frame does (for tests, which inject them).
    void HandleEvent(const SDL_Event& event);

    bool paused() const { return _paused; }
    bool quitting() const { return _quitting; }
    int framesRun() const { return _framesRun; }
    Gpu::Context& context() { return *_context; }
    const AppOptions& options() const { return _options; }
    const FrameLimiter& limiter() const { return _limiter; }

private:
    void OpenBundles();
    void RegisterBuiltins();
    void Pause(bool paused);
    void Resize(int width, int height);
    void Quit();
    void Capture();
    /// Writes the screenshot that the game asked for in this frame.
    void CaptureRequested();

    AppOptions _options;
    GameSetup _setup;
    std::unique_ptr<Gpu::Context> _context;
    std::vector<Ref<AssetBundle>> _bundles;
    FrameLimiter _limiter;
    float _deltaTime = 0;
    bool _paused = false;
    bool _quitting = false;
    int _framesRun = 0;
    bool _captured = false;
    std::unique_ptr<ScriptErrorWatch> _scriptErrors;  // With `failOnScriptError`.
};

/// Registers every engine module's types, leaving the registry open for the game's own.
void RegisterEngineTypes(Registry& registry);
/// Registers the engine's types and then the game's, and seals the registry, unless it is sealed already; then, once
/// per process, the content importers, the device's hosts and the cameras' frame phase.
void RegisterEngine(const std::function<void(Registry& registry)>& registerGameTypes = {});

}  // namespace Engine
