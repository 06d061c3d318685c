/*
 * Holds the process-wide settings and requests of the running game and maps device paths into its
 * data folder. `Configure` comes first: it stores the normalized folders from which the other
 * paths are derived. The setup is plain data, whereas the flags are atomics, so requests such as
 * quitting or restarting can be raised on one thread and polled on another.
 */
#include "engine/device/application.h"

#include <atomic>
#include <vector>

#include "engine/base/error.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

struct State {
    ApplicationSetup setup;
    std::atomic<int> frameRate = Application::defaultFrameRate;
    std::atomic<bool> runInBackground = false;
    std::atomic<NetworkReachability> reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::atomic<bool> quit = false;
    std::atomic<int> exitCode = 0;
    std::atomic<bool> screenMaySleep = true;
    std::atomic<bool> restart = false;
};

State& state() {
    static State instance;
    return instance;
}

// Whether `path` is `folder` or below it; both lexically normal.
bool Below(const fs::path& path, const fs::path& folder) {
    // Compares whole components, so "/data/game2" is not below "/data/game". A trailing separator
    // on `folder` would add an empty last component and break the match, hence `Normal`.
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// Absolute and lexically normal, with no trailing separator.
fs::path Normal(const fs::path& folder) {
    fs::path normal = fs::absolute(folder).lexically_normal();
    // "/srv/game/" has an empty file name, and its parent is "/srv/game". The root has no relative
    // path and stays as it is.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

}  // namespace

void Application::Configure(const ApplicationSetup& setup) {
    State& s = state();
    s.setup = setup;
    if (!setup.data.empty()) {
        // Must be stored before the folders are created, since both paths are built from it. If
        // creating them throws, the requests below are not cleared.
        s.setup.data = Normal(setup.data);
        fs::create_directories(persistentDataPath());
        fs::create_directories(temporaryCachePath());
    }
    if (!setup.package.empty()) s.setup.package = Normal(setup.package);
    s.quit = false;
    s.exitCode = 0;
    s.restart = false;
}

const fs::path& Application::dataFolder() {
    const fs::path& data = state().setup.data;
    if (data.empty()) throw Error("no data folder is configured");
    return data;
}

fs::path Application::persistentDataPath() { return dataFolder() / "files"; }
fs::path Application::temporaryCachePath() { return dataFolder() / "cache"; }
// Empty when no package was configured; unlike the data paths, it does not throw.
fs::path Application::streamingAssetsPath() { return state().setup.package; }

// Resolves "." and ".." by text alone, without looking at the disk. With the data folder
// "/srv/game", "/sdcard/a/../x" becomes "/srv/game/sdcard/x", and "/srv/game/files/y" is returned
// unchanged.
fs::path Application::MapDevicePath(const fs::path& devicePath) {
    if (!devicePath.is_absolute()) throw Error("'{}' is not an absolute device path", devicePath.string());
    std::vector<fs::path> parts;
    for (const fs::path& part : devicePath.relative_path()) {
        if (part == "..") {
            if (parts.empty()) throw Error("'{}' climbs above the root", devicePath.string());
            parts.pop_back();
        } else if (part != "." && !part.empty()) {
            parts.push_back(part);
        }
    }
    fs::path normal = "/";
    for (const fs::path& part : parts) normal /= part;
    const fs::path& data = dataFolder();
    // Tested after the ".." parts are resolved, so "/srv/game/../x" does not count as below the
    // data folder and maps to "/srv/game/srv/x".
    if (Below(normal, data)) return normal;
    // The leading "/" has to go: appending an absolute path would replace `data` instead of
    // extending it.
    return data / normal.relative_path();
}

const std::string& Application::version() { return state().setup.version; }
const std::string& Application::identifier() { return state().setup.identifier; }
int Application::targetFrameRate() { return state().frameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { state().frameRate = framesPerSecond; }
bool Application::runInBackground() { return state().runInBackground; }
void Application::SetRunInBackground(bool run) { state().runInBackground = run; }
NetworkReachability Application::internetReachability() { return state().reachability; }
void Application::Quit() { state().quit = true; }
void Application::Exit(int exitCode) {
    int none = 0;
    // Swaps only while the code is still 0, so after `Exit(3)` a later `Exit(5)` leaves 3. The
    // code is set before the quit flag, so whoever sees the flag also sees the code.
    state().exitCode.compare_exchange_strong(none, exitCode);
    Quit();
}
bool Application::quitRequested() { return state().quit; }
int Application::exitCode() { return state().exitCode; }
bool Application::isBatchMode() { return state().setup.batchMode; }
bool Application::screenMaySleep() { return state().screenMaySleep; }
void Application::SetScreenMaySleep(bool maySleep) { state().screenMaySleep = maySleep; }
void Application::RequestRestart() { state().restart = true; }
// Reads and clears in one atomic step, so a request arriving at the same moment is not lost.
// Several requests before one call count as one.
bool Application::TakeRestartRequest() { return state().restart.exchange(false); }

}  // namespace Engine
