/*
 * Boots the client with its type, start, frame and script hooks wired to one process-wide state,
 * and plays a Lua file from them. Opening a VM installs the `Test` table in it; the end of the
 * main table's Start, or the marker on the file's first line, raises `begin`. The end of a frame
 * then loads the file and resumes its coroutine until that reports "done" or a failure. The Lua
 * half calls back through `Scenario.Api` into the runner's static functions. The first verdict
 * fixes the exit code, which `Run` returns after the game loop has ended.
 */
#include "tests/support/scenario/scenario_runner.h"
#include "tests/support/scenario/sweep.h"

#include <SDL2/SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <thread>

#include "client/core/app/client_game.h"
#include "client/core/app/game_start.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/threads/thread_behavior.h"
#include "client/lua/host/lua_manager.h"
#include "engine/audio/audio_device.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/content/asset_bundle.h"
#include "engine/device/application.h"
#include "engine/gpu/context.h"
#include "engine/gpu/gl_object.h"
#include "engine/gpu/image.h"
#include "engine/input/input.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"
#include "engine/script/lua_vm.h"
#include "engine/script/script_errors.h"

namespace Scenario {

namespace {

namespace fs = std::filesystem;
using GameFrameWork::EventManager;

using GameFrameWork::LuaManager;

constexpr int framesToStart = 900;      // A boot that has not reached "Start" by then has stopped.
constexpr int framesToFinish = 30'000;  // The longest a scenario may run.
constexpr std::string_view fromBootMarker = "-- scenario: from the boot";  // A file's first line.
constexpr std::int64_t clockStart = 1'767'225'600'000;  // 2026-01-01 00:00 UTC, in Unix milliseconds.
constexpr int errorLinesShown = 12;  // Of each unexpected script error: its message and the top of its traceback.

/// The client's events a scenario may want to see from before its own file runs.
constexpr std::string_view recordedEvents[] = {
    GameEventType::INIT_GAME_START_PROGRESS, GameEventType::UPDATE_GAME_START_PROGRESS,
    GameEventType::START_GAME_LUA_MAIN,      GameEventType::ON_APPLICATION_PAUSE,
    GameEventType::APPLICATION_QUIT,         GameEventType::APPLICATION_RESTART,
};

/// The Lua half of `Test`: a coroutine over the file, resumed once a frame when what it waits for has come.
constexpr std::string_view driver = R"lua(
local Api = Scenario.Api
local Test = {run = ..., data = Api.DataFolder()}
local waiting  -- A function that says whether the coroutine may go on.
local routine

local function WaitFrames(n)
    local left = n
    waiting = function() left = left - 1; return left <= 0 end
    coroutine.yield()
end

function Test.Frames(n) WaitFrames(math.max(1, n or 1)) end
function Test.WaitUntil(condition, frames)
    local limit = frames or 600
    for _ = 1, limit do
        if condition() then return end
        WaitFrames(1)
    end
    if condition() then return end
    error("WaitUntil gave up after " .. limit .. " frames", 2)
end
function Test.Press(x, y, finger) Api.Press(x, y, finger or 0) end
function Test.Move(x, y, finger) Api.Move(x, y, finger or 0) end
function Test.Release(finger) Api.Release(finger or 0) end
function Test.Tap(x, y, finger)
    Test.Press(x, y, finger)
    WaitFrames(1)
    Test.Release(finger)
    WaitFrames(1)
end
function Test.Wheel(dx, dy) Api.Wheel(dx, dy) end
function Test.Type(text) Api.Type(text) end
function Test.Key(name)
    Api.Key(name, true)
    WaitFrames(1)
    Api.Key(name, false)
end
function Test.Pause(seconds)
    Api.Background(true)
    Api.AdvanceClock(seconds)
    Api.Background(false)
end
function Test.Pixel(x, y)
    local p = Api.Pixel(x, y)
    return p[0], p[1], p[2], p[3]
end
function Test.Screenshot(file) Api.Screenshot(file) end
function Test.QuitAsked() return Api.QuitAsked() end
function Test.WaitForWorker() Api.WaitForWorker() end
function Test.Bundles() return Api.OpenBundles() end
function Test.GlObjects() return Api.LiveGlObjects() end
function Test.Resources() return Api.ProcessResources() end
function Test.StartSoundCapture() Api.StartSoundCapture() end
function Test.SoundLevel() return Api.SoundLevel() end
local shared = {}
function Test.ExpectErrors(n) Api.ExpectErrors(n) end
function Test.Require(name)
    if shared[name] == nil then
        local file = Api.SharedFile(name)
        local chunk, problem = load(file[0], "@" .. file[1])
        if not chunk then error(problem, 2) end
        local result = chunk()
        shared[name] = result == nil and true or result
    end
    return shared[name]
end
function Test.Events()
    local events, list = {}, Api.Events()
    for i = 0, #list - 1 do
        local record, args = list[i], {}
        for j = 1, #record - 1 do args[j] = record[j] end
        events[#events + 1] = {name = record[0], args = args}
    end
    return events
end

-- Starts the file; from then on `tick` runs once a frame and answers "running", "done" or the failure's trace.
function Test._begin(source, name)
    local chunk, problem = load(source, "@" .. name)
    if not chunk then error(problem, 0) end
    routine = coroutine.create(chunk)
    -- The game may hold the file back until it is ready for it.
    waiting = function() return not Test.ready or Test.ready() end
end
function Test._tick()
    if not routine then return "running" end
    if coroutine.status(routine) == "dead" then return "done" end
    if not waiting() then return "running" end
    local ok, problem = coroutine.resume(routine)
    if not ok then return debug.traceback(routine, tostring(problem)) end
    return coroutine.status(routine) == "dead" and "done" or "running"
end
_G.Test = Test
)lua";

// One instance serves the whole process. `run`, `begin`, `fromBoot` and `started` follow the
// current VM, while the clock, the frame count, the events and the expected errors carry on across
// soft restarts.
struct State {
    Options options;
    Engine::GameApp* app = nullptr;
    std::optional<Engine::TestClock> clock;
    int run = 0;
    bool begin = false;     // The main table's "Start" returned; the file starts at the end of the frame.
    bool fromBoot = false;  // The file starts as soon as the VM is open.
    bool started = false;
    int frames = 0;
    // Empty while the outcome is open. Once it is set, AfterFrame only moves the clock and counts
    // frames.
    std::optional<int> exitCode;
    std::string failure;
    Engine::Ref<Engine::ArrayList> events = Engine::MakeRef<Engine::ArrayList>();
    const Engine::ScriptErrorWatch* scriptErrors = nullptr;  // Every one logged since the start, across restarts.
    int expectedErrors = 0;                                  // What the file said with `Test.ExpectErrors`.
};

State& state() {
    static State instance;
    return instance;
}

// Only the first outcome counts: a later failure, such as an exception while the game shuts down,
// replaces neither an earlier message nor the 0 of a file that finished.
void Fail(const std::string& message) {
    State& s = state();
    if (s.exitCode) return;
    s.exitCode = 1;
    // `Run` takes an empty text to mean that the client ended by itself, so a failure without a
    // message needs some words of its own.
    s.failure = message.empty() ? "the scenario failed with no message" : message;
    Engine::Application::Exit(1);
}

// Puts the name at index 0 and the arguments from index 1 on, the layout that `Test.Events` takes
// apart in Lua: [name, a, b] becomes the name with args[1] = a and args[2] = b.
void Record(std::string_view name, const GameFrameWork::EventArgs& args) {
    auto record = Engine::MakeRef<Engine::ArrayList>();
    record->items.emplace_back(std::string(name));
    for (const Engine::Value& value : args) record->items.push_back(value);
    state().events->items.emplace_back(Engine::Ref<Engine::Object>(record));
}

// Runs ahead of the client's own start, so that events sent during it are already recorded.
void ListenToTheClient() {
    for (const std::string_view name : recordedEvents) {
        EventManager::instance().AddHandler(
            name, GameFrameWork::EventHandler([](const Engine::Value&, std::string_view type,
                                                 const GameFrameWork::EventArgs& args) { Record(type, args); }));
    }
}

// Throws where there is no VM, so that callers can use the reference without a check; between a
// soft restart and the next boot there may be none.
Engine::LuaVM& Vm() {
    if (!LuaManager::luaSvr) throw Engine::Error("the client has no Lua VM");
    return *LuaManager::luaSvr;
}

/// Whether the file asks to start while the client boots, as soon as the VM is open.
bool FromTheBoot() {
    const std::string source = Engine::Files::ReadText(state().options.file);
    // This is a prefix test: more text may follow the marker on its line, but nothing may stand
    // before it, not even a blank line.
    return source.starts_with(fromBootMarker);
}

// Called each time the client opens a VM, so `run` is 1 at the first boot and 2 after one soft
// restart. A new VM has no `Test` and no coroutine, which is why both the driver and the file have
// to start over in it.
void InstallTest() {
    State& s = state();
    ++s.run;
    s.started = false;
    // The driver reads the run number from `...`, so its text is wrapped in a function that takes
    // arguments. DoString only returns that function; the call below runs the driver's body.
    const std::vector<Engine::Value> made =
        Vm().DoString("return function(...)\n" + std::string(driver) + "\nend", "scenario");
    const Engine::Value run[] = {Engine::Value(s.run)};
    made.at(0).Script().Call(run);
    s.fromBoot = FromTheBoot();
    if (!s.fromBoot) return;
    Vm().globals()->Get(Engine::Value("Test")).Script().Set(Engine::Value("booting"), Engine::Value(true));
    // The next AfterFrame starts the file. The `scriptsStarted` hook leaves `begin` alone in this
    // mode, as it would otherwise load the file a second time when Start returns.
    s.begin = true;
}

// Hands the file's text and name to `Test._begin`, which compiles it and creates the coroutine
// without running a line of it. The first lines run from Tick, in the same frame unless
// `Test.ready` holds them back.
void BeginFile() {
    State& s = state();
    const std::string source = Engine::Files::ReadText(s.options.file);
    const auto test = Vm().globals()->Get(Engine::Value("Test"));
    Engine::Ref<Engine::ScriptReference> table(test.AsScript());
    const Engine::Value begin = table->Get(Engine::Value("_begin"));
    // Named from the working folder where it lies below it, so that a trace's "file:line" stays short and whole.
    const fs::path relative = s.options.file.lexically_proximate(fs::current_path());
    // A path that begins with ".." lies outside the working folder and is kept as it was given:
    // from /w, the file /w/a/b.lua is named a/b.lua, while /x/b.lua stays whole. The test for an
    // empty path must come first, because `begin` of one cannot be dereferenced.
    const fs::path name = relative.empty() || *relative.begin() == ".." ? s.options.file : relative;
    const Engine::Value args[] = {Engine::Value(source), Engine::Value(name.generic_string())};
    begin.Script().Call(args);
    s.started = true;
}

// Resumes the scenario at most once per frame. `Test` and `_tick` are looked up anew each time and
// their kinds checked, because they are ordinary Lua values that a script can overwrite; a clear
// error then takes the place of a call on the wrong kind of value.
std::string Tick() {
    Engine::LuaVM& vm = Vm();
    if (vm.closed()) throw Engine::Error("the client's Lua VM was closed under the scenario");
    const Engine::Value test = vm.globals()->Get(Engine::Value("Test"));
    if (test.kind() != Engine::ValueKind::LuaTable) throw Engine::Error("the global Test table is gone");
    const Engine::Value tick = test.Script().Get(Engine::Value("_tick"));
    if (tick.kind() != Engine::ValueKind::LuaFunction) throw Engine::Error("Test._tick is gone");
    // `_tick` first asks the wait function whether the coroutine may go on. After `Frames(3)` the
    // counter falls to 2, 1 and 0 over the next three ticks, and the third one resumes the file.
    const std::vector<Engine::Value> result = tick.Script().Call({});
    return result.empty() ? std::string("running") : result.front().AsText();
}

/// The first lines of `text`.
std::string Head(std::string_view text, int lines) {
    std::size_t end = 0;
    // Each round looks for the next line break just past the last one, and the cut falls before
    // the break it ends on: two lines of "a\nb\nc" give "a\nb". A shorter text reaches npos, which
    // stops the loop and keeps all of it.
    for (int i = 0; i < lines && end != std::string_view::npos; ++i) end = text.find('\n', end ? end + 1 : 0);
    return std::string(text.substr(0, end));
}

/// Empty when the run logged as many script errors as the file expects; otherwise why it fails, with the errors.
std::string ErrorsNotExpected() {
    const State& s = state();
    const std::vector<std::string> errors = s.scriptErrors ? s.scriptErrors->messages() : std::vector<std::string>();
    const int logged = int(errors.size());
    // The count must match exactly, so too few errors fail like too many: with one logged and two
    // expected, the text starts "1 script error was logged, 2 expected".
    if (logged == s.expectedErrors) return {};
    std::string text = fmt::format("{} script error{} logged, {} expected (Test.ExpectErrors)", logged,
                                   logged == 1 ? " was" : "s were", s.expectedErrors);
    for (const std::string& error : errors) text += "\n--- " + Head(error, errorLinesShown);
    return text;
}

// Moves the clock, starts a pending file, notices a closed VM and then resumes the file, in that
// order, so that a file can begin and run its first lines in one frame. An exception from any step
// after the clock ends as the scenario's failure.
void AfterFrame(Engine::GameApp&) {
    State& s = state();
    s.clock->AdvanceRealtime(s.options.dt);
    // UTC is worked out from the total of real time instead of being added up per frame. Rounding
    // to whole milliseconds therefore does not pile up, and a jump made by AdvanceClock shows in
    // it from the end of that frame.
    s.clock->SetUtcNowMilliseconds(clockStart + std::int64_t(s.clock->RealtimeSinceStart() * 1000));
    ++s.frames;
    if (s.exitCode) return;
    try {
        if (s.begin) {
            s.begin = false;
            BeginFile();
        }
        // A soft restart closed the VM; the file runs again once the next one is open.
        if (s.started && !LuaManager::luaSvr) s.started = false;
        if (!s.started) {
            if (s.run == 0 && s.frames >= framesToStart) {
                const std::string& boot = GameFrameWork::GameStart::bootError();
                Fail(fmt::format("the client did not reach the main table's Start in {} frames{}{}", framesToStart,
                                 boot.empty() ? "" : ": ", boot));
            }
            return;
        }
        const std::string status = Tick();
        if (status == "done") {
            // Judged only once the file has returned, so `Test.ExpectErrors` may be called at any
            // point before that, even after the errors were logged.
            if (const std::string wrong = ErrorsNotExpected(); !wrong.empty()) return Fail(wrong);
            s.exitCode = 0;
            Engine::Application::Quit();
        } else if (status != "running") {
            // Any other text is the traceback that `_tick` made of an error in the coroutine.
            Fail(status);
        } else if (s.frames >= framesToFinish) {
            // `frames` is never reset, so the limit covers the boot and every restart as well. At
            // the default 1/30 s a frame, 30,000 frames are 1000 s of game time.
            Fail(fmt::format("the scenario did not finish in {} frames", framesToFinish));
        }
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

// `app` is set only from the game's construction until its loop ends; a call outside that span
// gets an error instead of a null pointer.
Engine::Gpu::Image FrameImage() {
    State& s = state();
    if (!s.app) throw Engine::Error("no frame yet");
    return s.app->context().ReadBackBuffer();
}

}  // namespace

// The driver looks up `Scenario.Api` in its first statement, so the types have to be registered
// before InstallTest runs.
void Runner::RegisterTypes(Engine::Registry& registry) {
    registry.Add<Api>("Scenario.Api");
    registry.Add<Sweep>("Scenario.Sweep");
}

namespace {

// Touches land on the window, as `Pixel` reads it; the input gets them in the frame's pixels.
std::pair<float, float> Touched(float x, float y) {
    const State& s = state();
    // With no app there is no context to convert with, and the point passes through unchanged.
    return s.app ? s.app->context().FromWindow(x, y) : std::pair<float, float>(x, y);
}

}  // namespace

void Runner::Press(float x, float y, int finger) {
    const auto [fx, fy] = Touched(x, y);
    Engine::Input::Press(fx, fy, finger);
}
void Runner::Move(float x, float y, int finger) {
    const auto [fx, fy] = Touched(x, y);
    Engine::Input::Move(fx, fy, finger);
}
void Runner::Release(int finger) { Engine::Input::Release(finger); }
void Runner::Key(std::string_view name, bool down) { Engine::Input::Key(name, down); }
void Runner::Type(std::string_view text) { Engine::Input::Type(text); }

// Sends the app the SDL events of a real switch to the background and back, so that the client's
// own handling of them runs. `Test.Pause` sends both within one frame and moves the clock in
// between.
void Runner::Background(bool paused) {
    SDL_Event event{};
    event.type = paused ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    state().app->HandleEvent(event);
}

void Runner::AdvanceClock(float seconds) {
    // Real time may only move forward here, as time differences taken from it would otherwise turn
    // negative.
    if (seconds < 0) throw Engine::Error("a pause cannot last {} seconds", seconds);
    state().clock->AdvanceRealtime(seconds);
}

std::vector<int> Runner::Pixel(int x, int y) {
    // Every call reads the whole back buffer again, so a scenario that probes many points pays for
    // one read per point.
    const Engine::Gpu::Image image = FrameImage();
    const auto pixel = image.Pixel(x, y);
    // Lua sees this list indexed from 0, and the driver turns p[0] to p[3] into four separate
    // results.
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Runner::Screenshot(const std::string& file) {
    const fs::path path(file);
    // "out/a.png" needs its folder made first; a bare "a.png" has no parent to create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    FrameImage().WritePng(path.string());
}

// Hands out the live list, which goes on growing. `Test.Events` copies it into new tables, so what
// a scenario already holds does not change.
Engine::Value Runner::Events() { return Engine::Value(Engine::Ref<Engine::Object>(state().events)); }

void Runner::StartSoundCapture() { Engine::AudioDevice::StartCapture(); }

// Squaring keeps the two halves of a wave from cancelling out: samples 0.5 and -0.5 give a level
// of 0.5, where their average would be 0. An empty capture answers 0 instead of dividing by zero.
double Runner::SoundLevel() {
    const std::vector<float> samples = Engine::AudioDevice::TakeCapture();
    double sum = 0;
    for (const float sample : samples) sum += double(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

void Runner::ExpectErrors(int count) {
    if (count < 0) throw Engine::Error("Test.ExpectErrors wants a count of 0 or more, not {}", count);
    // Kept outside the VM, so a count given in run 1 still holds in run 2 unless the file calls
    // again there.
    state().expectedErrors = count;
}

std::string Runner::dataFolder() { return Engine::Application::dataFolder().generic_string(); }

std::vector<std::string> Runner::SharedFile(const std::string& name) {
    // Without slashes and dots a name such as "../x" is refused, and the path built below stays
    // within the "shared" folder. The lambda takes an unsigned char because `isalnum` is undefined
    // for negative values.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(),
                                                    [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    if (!plain) throw Engine::Error("Test.Require wants a plain name, not \"{}\"", name);
    const fs::path file = state().options.file.parent_path() / "shared" / (name + ".lua");
    if (!fs::exists(file)) throw Engine::Error("Test.Require: there is no {}", file.generic_string());
    // The order matters to the driver: it compiles index 0 and names the chunk after index 1.
    return {Engine::Files::ReadText(file), file.generic_string()};
}

bool Runner::QuitAsked() { return Engine::Application::quitRequested(); }

void Runner::WaitForWorker() {
    // Measured on the real steady clock: the test clock stands still while this call holds the
    // frame, so a limit on it would never run out.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ThreadBehavior::workFinished()) {
        if (std::chrono::steady_clock::now() > limit) throw Engine::Error("the threaded-update worker is stuck");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int Runner::OpenBundles() { return int(Engine::AssetBundle::GetAllLoadedAssetBundles().size()); }

int Runner::LiveGlObjects() { return Engine::Gpu::LiveObjects(); }

Engine::Ref<Engine::Hashtable> Runner::ProcessResources() {
    namespace fs = std::filesystem;
    // Counts the entries of a folder, one for each descriptor or thread. A folder that cannot be
    // opened counts as 0 instead of throwing. The descriptor count includes the one that is open
    // to list the folder, the same in each reading.
    const auto count = [](const char* folder) {
        std::error_code error;
        return int(std::distance(fs::directory_iterator(folder, error), fs::directory_iterator()));
    };
    long pages = 0, residentPages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // On Linux the first two figures are total and resident pages; the total is read only to
        // reach the second. A line that does not parse reports 0.
        if (std::fscanf(statm, "%ld %ld", &pages, &residentPages) != 2) residentPages = 0;
        std::fclose(statm);
    }
    Engine::Ref<Engine::Hashtable> table = Engine::MakeRef<Engine::Hashtable>();
    // Pages become KiB through the system's page size: with pages of 4096 bytes the factor is 4,
    // so 2500 pages are 10,000 KiB.
    table->Set(Engine::Value("residentKiB"),
               Engine::Value(std::int64_t(residentPages) * (sysconf(_SC_PAGESIZE) / 1024)));
    // This is what glibc's malloc has handed out and not got back. Freed memory that it holds on
    // to can still show in the resident figure but not in this one.
    table->Set(Engine::Value("heapKiB"), Engine::Value(std::int64_t(mallinfo2().uordblks / 1024)));
    table->Set(Engine::Value("descriptors"), Engine::Value(count("/proc/self/fd")));
    table->Set(Engine::Value("threads"), Engine::Value(count("/proc/self/task")));
    table->Set(Engine::Value("glObjects"), Engine::Value(Engine::Gpu::LiveObjects()));
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr bool sanitized = true;  // The sanitizer's allocator keeps freed memory a while: resident size drifts.
#else
    constexpr bool sanitized = false;
#endif
    table->Set(Engine::Value("sanitized"), Engine::Value(sanitized));
    return table;
}

// Meant for one call per process: the run number, the frame count and the exit code in the static
// state are not reset here.
int Runner::Run(const Options& options) {
    State& s = state();
    s.options = options;
    bool temporary = false;
    if (s.options.data.empty()) {
        // The process id keeps runs at the same time apart. Ids come round again, so a folder left
        // behind under this one is removed before use.
        s.options.data = fs::temp_directory_path() / fmt::format("scenario-{}", getpid());
        fs::remove_all(s.options.data);
        temporary = true;
    }
    // The clock has to be there before the game runs, because AfterFrame and AdvanceClock use the
    // optional without a check.
    s.clock.emplace();
    s.clock->SetUtcNowMilliseconds(clockStart);

    Engine::AppOptions app{
        .package = s.options.package,
        .data = s.options.data,
        .settings = s.options.settings.empty() ? s.options.package / "settings.json" : s.options.settings,
        .width = s.options.width,
        .height = s.options.height,
        .headless = true,
        .fixedDeltaTime = s.options.dt};
    Engine::GameSetup setup = GameFrameWork::ClientGame();
    // The capture copies the client's own function before the member is overwritten, so the
    // wrapper can call it first and then add the scenario's types. `start` below is wrapped in the
    // same way.
    setup.registerTypes = [client = setup.registerTypes](Engine::Registry& registry) {
        client(registry);
        RegisterTypes(registry);
    };
    setup.start = [client = setup.start](const Engine::AppOptions& started) {
        ListenToTheClient();
        client(started);
    };
    setup.afterFrame = AfterFrame;
    // `scriptsStarted` only raises a flag; the file itself waits for AfterFrame instead of
    // starting in the middle of the client's start.
    GameFrameWork::GameStart::hooks() = {.luaOpened = InstallTest, .scriptsStarted = [] {
                                             if (!state().fromBoot) state().begin = true;
                                         }};

    // Heard from the start: an error of the boot counts as well.
    const Engine::ScriptErrorWatch scriptErrors;
    // The watch lives on this function's stack, so the pointer is cleared again before the return.
    s.scriptErrors = &scriptErrors;
    int code = 1;
    try {
        // The game is local to this block and so is destroyed before the temporary data folder is
        // removed below.
        Engine::GameApp game(app, setup);
        s.app = &game;
        game.Start();
        code = game.Run();
        s.app = nullptr;
    } catch (const std::exception& error) {
        // Unwinding has already destroyed a game that was built, so the pointer must not outlive
        // this point.
        s.app = nullptr;
        Fail(error.what());
    }
    // The scenario's verdict outranks the loop's own result, which stands only when the game ended
    // without one.
    if (s.exitCode) code = *s.exitCode;
    if (code != 0) {
        std::fprintf(stderr, "scenario %s failed: %s\n", s.options.file.string().c_str(),
                     s.failure.empty() ? "the client ended the run" : s.failure.c_str());
    }
    if (temporary) {
        std::error_code error;
        // With an error code given, a folder that cannot be removed does not throw and leaves the
        // result of the run as it is.
        fs::remove_all(s.options.data, error);
    }
    s.scriptErrors = nullptr;
    return code;
}

// These names are the ones the Lua driver calls on `Api`, so a change to one has to be made in
// both places. "Wheel" has no function in Runner; the unary plus turns its lambda into a plain
// function pointer like the others.
void Api::Reflect(Engine::TypeBuilder<Api>& type) {
    type.Static("Press", &Runner::Press)
        .Static("Move", &Runner::Move)
        .Static("Release", &Runner::Release)
        .Static(
            "Wheel", +[](float dx, float dy) { Engine::Input::Wheel(dx, dy); })
        .Static("Key", &Runner::Key)
        .Static("Type", &Runner::Type)
        .Static("Background", &Runner::Background)
        .Static("AdvanceClock", &Runner::AdvanceClock)
        .Static("Pixel", &Runner::Pixel)
        .Static("Screenshot", &Runner::Screenshot)
        .Static("Events", &Runner::Events)
        .Static("StartSoundCapture", &Runner::StartSoundCapture)
        .Static("SoundLevel", &Runner::SoundLevel)
        .Static("DataFolder", &Runner::dataFolder)
        .Static("QuitAsked", &Runner::QuitAsked)
        .Static("WaitForWorker", &Runner::WaitForWorker)
        .Static("SharedFile", &Runner::SharedFile)
        .Static("ExpectErrors", &Runner::ExpectErrors)
        .Static("OpenBundles", &Runner::OpenBundles)
        .Static("LiveGlObjects", &Runner::LiveGlObjects)
        .Static("ProcessResources", &Runner::ProcessResources);
}

}  // namespace Scenario
