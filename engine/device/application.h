#pragma once

#include <filesystem>
#include <string>

namespace Engine {

template <class T>
class TypeBuilder;

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsEditor, OSXEditor };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// Where the game starts from.
struct ApplicationSetup {
    std::filesystem::path data;     ///< The folder below which everything the device stores lives (`--data`).
    std::filesystem::path package;  ///< The installed package (`--package`).
    std::string version = "1.0";
    std::string identifier = "local.game";
    bool batchMode = false;  ///< No display and no one watching (`--headless`).
};

/// The running game: its folders and the requests it answers at the end of a frame. Configured once at start, on
/// the main thread, before anything reads it; the flags may be set from any thread.
class Application {
public:
    static void Reflect(TypeBuilder<Application>& type);

    /// Takes the folders (creating the data folder and those below it) and clears the quit and restart requests.
    static void Configure(const ApplicationSetup& setup);

    /// Throws an `Error` while no data folder is configured.
    static const std::filesystem::path& dataFolder();
    static std::filesystem::path persistentDataPath();   ///< <data>/files
    static std::filesystem::path temporaryCachePath();   ///< <data>/cache
    static std::filesystem::path streamingAssetsPath();  ///< The package folder.

    /// Where an absolute path of the device, such as "/sdcard/x" or "/data/data/id/y", lives on this machine:
    /// below the data folder. A path already below it stays as it is. Throws an `Error` for a relative path or one
    /// whose ".." would climb above the root.
    static std::filesystem::path MapDevicePath(const std::filesystem::path& devicePath);

    static RuntimePlatform platform() { return RuntimePlatform::Android; }
    static const std::string& version();
    static const std::string& identifier();

    /// Frames per second the frame loop aims at.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    static bool isPlaying() { return true; }
    /// Runs with no display and no one watching: a failure that would wait for the player ends the run instead.
    static bool isBatchMode();
    /// Whether the device may dim its screen while the game runs (on by default).
    static bool screenMaySleep();
    static void SetScreenMaySleep(bool maySleep);

    static NetworkReachability internetReachability();

    /// Asks the frame loop to stop after the current frame.
    static void Quit();
    /// Quits as `Quit` does, and the program returns `exitCode` (the first one asked for wins).
    static void Exit(int exitCode);
    static bool quitRequested();
    /// What the program returns: 0 unless `Exit` asked for another code.
    static int exitCode();
    /// Asks the app to restart its game; `TakeRestartRequest` reads and clears the request.
    static void RequestRestart();
    static bool TakeRestartRequest();

    static constexpr int defaultFrameRate = 30;
};

}  // namespace Engine
