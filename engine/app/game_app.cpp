/*
 * Turns an installed package into a running game: parses options, prepares the engine's modules,
 * drives frames until something quits and tears everything down in a fixed order. Main builds one
 * GameApp on its stack, calls Start once and then Run, which repeats Frame. Start has to come
 * first, because a frame that steps uses the GL context it makes. Window events,
 * Application::quitRequested and the frame count all end the game through Quit, whose flag stops
 * Frame. The frame length found at the end of one frame is the delta time of the next step, unless
 * a fixed one is set.
 */
#include "engine/app/game_app.h"

#include <SDL2/SDL.h>
#include <stdlib.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/animation/animation_types.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_types.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/thread_pool.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_shaders.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/event_system.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/async_operation.h"
#include "engine/content/content_importers.h"
#include "engine/content/resources.h"
#include "engine/device/application.h"
#include "engine/device/device_types.h"
#include "engine/device/linux_hosts.h"
#include "engine/device/settings.h"
#include "engine/device/system_info.h"
#include "engine/device/web_request.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_types.h"
#include "engine/graphics/import/graphics_importers.h"
#include "engine/graphics/screen_capture.h"
#include "engine/graphics/text_mesh.h"
#include "engine/input/input.h"
#include "engine/input/input_types.h"
#include "engine/input/touch_gestures.h"
#include "engine/math/math_types.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_types.h"
#include "engine/script/lua_vm.h"
#include "engine/script/script_errors.h"
#include "engine/skeleton/skeleton_types.h"
#include "engine/timeline/timeline_types.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweens.h"
#include "engine/video/video_types.h"

namespace Engine {

namespace {

constexpr std::string_view bootScene = "boot";
constexpr std::string_view bootFile = "boot.scene";
constexpr std::string_view bundleFolder = "bundles";
constexpr std::string_view bundleExtension = ".bundle";
constexpr std::string_view builtinFolder = "Resources";
constexpr std::string_view settingsFile = "settings.json";
// The boot scene holds a handful of objects; a file beyond this is damage and is not read whole.
constexpr std::uintmax_t maxBootSceneSize = 16 << 20;

// Reads the file as raw bytes, with no newline conversion. The limit of 16 << 20 is 16777216
// bytes, and a file of exactly that size still passes. An empty file gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Error("cannot read {}", path.string());
    std::error_code failure;
    if (const std::uintmax_t size = std::filesystem::file_size(path, failure); !failure && size > maxBootSceneSize)
        throw Error("{} is too large: {} bytes, where it may take {}", path.string(), size, maxBootSceneSize);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Input's name for an SDL key ("Return" is "return", "Left Shift" is "left shift"), or empty.
std::string InputKeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // Goes through unsigned char because std::tolower is undefined for negative values, which the
    // bytes of non-ASCII key names have where char is signed.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

}  // namespace

void RegisterEngineTypes(Registry& registry) {
    RegisterReflectTypes(registry);
    RegisterMathTypes(registry);
    RegisterSceneTypes(registry);
    RegisterInputTypes(registry);
    RegisterGestureTypes(registry);
    RegisterDeviceTypes(registry);
    RegisterGraphicsTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterTimelineTypes(registry);
    RegisterSkeletonTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavigationTypes(registry);
    RegisterTweenTypes(registry);
    RegisterAudioTypes(registry);
    RegisterVideoTypes(registry);
    RegisterCanvasTypes(registry);
    RegisterScriptTypes(registry);
}

// Has two separate guards, since the registry may already be sealed when the services are not
// installed yet. A second GameApp in the same process passes both by, so its registerGameTypes is
// not called.
void RegisterEngine(const std::function<void(Registry& registry)>& registerGameTypes) {
    Registry& registry = Registry::instance();
    if (!registry.sealed()) {
        RegisterEngineTypes(registry);
        if (registerGameTypes) registerGameTypes(registry);
        registry.Seal();
    }
    static bool services = false;
    if (services) return;
    services = true;
    RegisterContentImporters();
    RegisterGraphicsImporters();
    RegisterAnimation();
    RegisterTimeline();
    RegisterSkeleton();
    LinuxHosts::Register();
    Tweens::InstallPhases();  // Before the cameras, whose phase late tweens share.
    Camera::InstallPhase();
    Canvas::InstallPhase();  // After the cameras: canvases draw over what they drew.
    EventSystem::InstallPhase();
    Physics::InstallPhase();
    Navigation::InstallPhase();
    Audio::Install();
}

std::optional<AppOptions> GameApp::ParseOptions(int argc, char** argv, int& exitCode) {
    AppOptions options;
    CLI::App cli("Runs the game from an installed package.", "game-client");
    std::string size = "360x640";
    cli.add_option("--package", options.package, "the installed package")->required();
    cli.add_option("--data", options.data, "the folder below which the device stores everything")->required();
    cli.add_option("--settings", options.settings, "the settings file (default: the package's settings.json)");
    cli.add_option("--size", size, "the window or frame size, WxH")->capture_default_str();
    cli.add_flag("--headless", options.headless, "draw offscreen, with no window");
    // Zero is refused here; running without a limit is the default, reached by leaving the option
    // out.
    cli.add_option("--frames", options.frames, "exit 0 after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", options.screenshot, "write the last frame to this PNG file");
    cli.add_flag("--fail-on-script-error", options.failOnScriptError,
                 "exit 1 at the first script error (a Lua error that reaches the log), after that frame");
    // The size is checked inside the try as well, since CLI::ValidationError is a ParseError and
    // so ends the same way as the library's own errors.
    try {
        cli.parse(argc, argv);
        int width = 0, height = 0;
        char x = 0, rest = 0;
        // Exactly three conversions must succeed: "360x640" gives 3, "360" gives 1, and "360x640p"
        // gives 4, since the last %c catches trailing text.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 1 ||
            height < 1)
            throw CLI::ValidationError("--size", "expected WxH, such as 360x640, not " + size);
        options.width = width;
        options.height = height;
    } catch (const CLI::ParseError& error) {
        exitCode = cli.exit(error);
        return std::nullopt;
    }
    if (options.settings.empty()) options.settings = options.package / settingsFile;
    return options;
}

int GameApp::Main(int argc, char** argv, GameSetup setup) {
    Console::SetEcho(true);  // The log goes to stderr.
    int exitCode = 0;
    std::optional<AppOptions> options = ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    try {
        // The app is destroyed before a handler below runs, so its shut-down is over by the time
        // the message is printed.
        GameApp app(std::move(*options), std::move(setup));
        app.Start();
        return app.Run();
    } catch (const NoGl& error) {
        // NoGl has its own handler ahead of the one for std::exception, from which it derives; in
        // the other order this one would never be reached.
        std::string message = error.what();
        if (!message.starts_with("no usable GL")) message = "no usable GL: " + message;
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "game-client: %s\n", error.what());
        return 1;
    }
}

// The limiter reads the member _options, not the moved-from parameter, which works because
// _options is declared before it. It sleeps except under a fixed delta time or in headless runs
// with a frame count: headless with 100 frames does not wait, headless with 0 keeps the target
// rate. The final 0 given to setenv leaves a TZ that is already set as it is.
GameApp::GameApp(AppOptions options, GameSetup setup)
    : _options(std::move(options)),
      _setup(std::move(setup)),
      _limiter(!(_options.headless && _options.frames > 0) && _options.fixedDeltaTime <= 0) {
    // Without TZ the C library reads the zone file again for every local-time conversion, and bundles convert one
    // per entry, on several threads at once. Naming the same file reads it once; the zone stays the machine's.
    // Before the game's threads start, since they may read the environment.
    setenv("TZ", ":/etc/localtime", 0);
}

// Also runs when Start threw halfway, as the constructor had finished by then, so _context may be
// null here. The order matters: requests and worker threads stop first, then the scenes go, then
// the bundles, and the context is dropped only after the GL objects are released.
GameApp::~GameApp() {
    WebRequest::Shutdown();
    ThreadPool::ShutdownShared();  // Workers are joined before the statics they may use die.
    SceneManager::UnloadAll();
    Player::RunDestruction();
    AsyncOperation::Flush();
    for (const Ref<AssetBundle>& bundle : _bundles) bundle->Unload(true);
    _bundles.clear();
    GlyphTextures::Clear();  // Their GL objects belong to the context that goes below.
    if (_context) {
        CanvasMaterials::Release();
        Graphics::ReleaseDevice();
    }
    _context.reset();
    AudioDevice::Close();
}

void GameApp::Start() {
    if (_options.failOnScriptError)
        _scriptErrors = std::make_unique<ScriptErrorWatch>([](std::string_view) { Application::Exit(1); });
    Settings::SetCurrent(Settings::FromFile(_options.settings));
    Application::Configure({.data = _options.data, .package = _options.package, .batchMode = _options.headless});
    RegisterEngine(_setup.registerTypes);
    // Whatever standard exception the context throws becomes NoGl, so that Main can tell missing
    // GL from a bad package.
    try {
        // Vsync is off because _limiter sets the pace; waiting for the display too would add a
        // second limit.
        _context = std::make_unique<Gpu::Context>(Gpu::ContextOptions{.width = _options.width,
                                                                      .height = _options.height,
                                                                      .window = !_options.headless,
                                                                      .title = "game-client",
                                                                      .vsync = false});
    } catch (const std::exception& error) {
        throw NoGl(error.what());
    }
    SystemInfo::SetGraphicsDeviceName(_context->renderer());
    // Headless runs mix into memory, so that sounds still play, end and loop in time.
    _options.headless ? AudioDevice::OpenLoopback() : AudioDevice::Open();
    OpenBundles();
    RegisterBuiltins();
    if (_setup.start) _setup.start(_options);
    const std::filesystem::path boot = _options.package / bootFile;
    // The builder stays registered: a soft restart loads the boot scene again long after this frame is gone.
    const auto built = std::make_shared<bool>(false);
    // The text is read here, once, so an unreadable boot file makes Start throw, and later loads
    // build from this copy without going back to the file.
    SceneManager::RegisterScene(std::string(bootScene),
                                [text = ReadText(boot), file = std::string(bootFile), built](Scene& scene) {
                                    SceneFile::LoadScene(text, file, scene);
                                    *built = true;
                                });
    SceneManager::LoadScene(bootScene);
    // The load happens at the end of a frame: run it now, so that the first frame already draws the scene. A scene
    // that fails is logged there; the client then has nothing to show.
    SceneManager::ProcessLoads();
    if (!*built) throw Error("the scene {} did not load", boot.string());
}

// A missing bundles folder is no error: with the error_code overload the range is then empty, and
// no bundle is opened.
void GameApp::OpenBundles() {
    const std::filesystem::path folder = _options.package / bundleFolder;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == bundleExtension) files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting makes the opening order depend on the names
    // alone.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(file);  // A damaged one is logged and skipped.
        if (bundle) _bundles.push_back(bundle);
    }
}

void GameApp::RegisterBuiltins() {
    const std::filesystem::path folder = _options.package / builtinFolder;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        // The key is relative to the folder, with forward slashes and the extension:
        // Resources/ui/logo.png becomes "ui/logo.png".
        const std::string path = std::filesystem::relative(entry.path(), folder).generic_string();
        // Made when first loaded, so that a broken file fails where it is used and unused ones cost nothing.
        Resources::Register(path, [folder, path]() -> Ref<Object> {
            // The importer also gets a reader for companion files. Their names are resolved from
            // the Resources folder, not from the file's own, and a name with no regular file
            // yields none instead of an error. The folder and path are captured by value, because
            // this function can run long after the loop has ended.
            AssetSource source{path, Files::ReadBytes(folder / path), [folder](std::string_view other) {
                                   std::error_code missing;
                                   const std::filesystem::path file = folder / other;
                                   if (!std::filesystem::is_regular_file(file, missing)) return std::optional<Bytes>();
                                   return std::optional<Bytes>(Files::ReadBytes(file));
                               }};
            return ContentImporters::Import(std::move(source));
        });
    }
}

void GameApp::HandleEvent(const SDL_Event& event) {
    // Screen points count from the bottom left of the frame; SDL's from the top left of the window.
    const auto screen = [&](int x, int y) {
        // Flips y: at a height of 640, SDL's y of 40 becomes 600. Without a context the configured
        // height stands in for the window's.
        if (!_context) return std::pair<float, float>(float(x), float(_options.height - y));
        return _context->FromWindow(float(x), float(_context->windowHeight() - y));
    };
    Guarded([&] {
        switch (event.type) {
            case SDL_QUIT:
                Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Pause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        Pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        Pause(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Player::SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Player::SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Resize(event.window.data1, event.window.data2);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        // SDL also sends SDL_QUIT when the last window closes; Quit acts only on
                        // the first of the two.
                        Quit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const auto [x, y] = screen(event.button.x, event.button.y);
                    Input::Press(x, y);
                }
                break;
            case SDL_MOUSEMOTION:
                // The state is the mask of held buttons. Movement with the left button up is
                // dropped, so Input sees moves only as part of a drag.
                if (event.motion.state & SDL_BUTTON_LMASK) {
                    const auto [x, y] = screen(event.motion.x, event.motion.y);
                    Input::Move(x, y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) Input::Release();
                break;
            case SDL_MOUSEWHEEL:
                Input::Wheel(float(event.wheel.x), float(event.wheel.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Holding a key makes SDL send repeated key-downs; only the first press and the
                // release get through.
                if (!event.key.repeat) {
                    try {
                        Input::Key(InputKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
                    } catch (const Error&) {
                        // A key the engine has no name for.
                    }
                }
                break;
            case SDL_TEXTINPUT:
                Input::Type(event.text.text);
                break;
            default:
                break;
        }
    });
}

// Acts only on a change, so Player is told once however many events say the same, as when a window
// is both minimised and hidden. Frame reads _paused to decide whether to step.
void GameApp::Pause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    Player::SetPaused(paused);
}

void GameApp::Resize(int width, int height) {
    if (!_context || width < 1 || height < 1) return;
    _context->Resize(width, height);  // Cameras take their viewport and aspect from the back buffer's size.
}

// Several places in a frame may call this, but Player::Quit runs once. The flag is set first, so a
// nested call returns at once.
void GameApp::Quit() {
    if (_quitting) return;
    _quitting = true;
    Player::Quit();
}

void GameApp::Capture() {
    if (_options.screenshot.empty()) return;
    Guarded([&] {
        if (_options.screenshot.has_parent_path())
            std::filesystem::create_directories(_options.screenshot.parent_path());
        _context->ReadBackBuffer().WritePng(_options.screenshot.string());
        // Set only once the file is written; Run turns a value still false into exit code 1.
        _captured = true;
    });
}

void GameApp::CaptureRequested() {
    const std::optional<std::string> request = ScreenCapture::TakeRequest();
    if (!request) return;
    Guarded([&] {
        std::filesystem::path file(*request);
        if (file.is_relative()) file = Application::persistentDataPath() / file;
        std::filesystem::create_directories(file.parent_path());
        _context->ReadBackBuffer().WritePng(file.string());
    });
}

bool GameApp::Frame() {
    if (_quitting) return false;
    if (!_options.headless) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    if (Application::quitRequested()) Quit();
    if (_quitting) return false;

    // A paused game neither steps nor draws, nor does the frame count towards the limit, unless
    // the game runs in the background.
    const bool stepping = !_paused || Application::runInBackground();
    if (stepping) {
        _context->BindBackBuffer();
        Graphics::SetRenderTarget(nullptr);
        Input::BeginFrame();
        // The delta time is the length of the frame before; the first step gets 0.
        Player::Step(_deltaTime);
        AsyncOperation::Update();
        WebRequest::Update();
        if (_setup.afterFrame) Guarded([&] { _setup.afterFrame(*this); });
        ++_framesRun;
        // The back buffer's content is not kept past a swap, so the frame is read before it is shown.
        const bool last = _options.frames > 0 && _framesRun >= _options.frames;
        // With a frame count only the last frame is written. Without one the last frame cannot be
        // known ahead, so each one overwrites the file: when the game quits during frame 50, frame
        // 50 is what remains.
        if (last || (_options.frames == 0 && !_options.screenshot.empty())) Capture();
        CaptureRequested();
        _context->Present();
        // Left until after Present, so that the last frame is shown as well.
        if (last) Quit();
    }
    // Runs for paused frames too, which keeps a paused loop from spinning when a target rate is
    // set and the limiter sleeps.
    _deltaTime = float(_limiter.EndFrame(Application::targetFrameRate()));
    // The limiter is still called under a fixed delta time, so its frame start stays current, but
    // its result is replaced.
    if (_options.fixedDeltaTime > 0) _deltaTime = _options.fixedDeltaTime;
    // Catches a quit requested during the step, so that no further frame starts.
    if (Application::quitRequested()) Quit();
    return !_quitting;
}

int GameApp::Run() {
    while (Frame()) {
    }
    // Checked ahead of the screenshot, so when both went wrong only this message is printed.
    // Either one overrides the exit code held by Application.
    if (_scriptErrors && _scriptErrors->count() > 0) {
        std::fprintf(stderr, "game-client: a script error was logged (see above); --fail-on-script-error exits 1\n");
        return 1;
    }
    // Covers a write that failed as well as a run that quit before its first step.
    if (!_options.screenshot.empty() && !_captured) {
        std::fprintf(stderr, "game-client: no frame was drawn for %s\n", _options.screenshot.string().c_str());
        return 1;
    }
    return Application::exitCode();
}

}  // namespace Engine
