#pragma once

#include <string>

namespace GameFrameWork {

/// The crash-report service of this build. Its records are JSON lines in the device's "crash_reports" sink: one
/// "init" record per configuration, then a "log" record for every engine log line of error severity or above and a
/// "crash" record when the process ends on an uncaught exception. Every record carries the app id, the version,
/// the user and the scene data. Any thread may log; configuration is main-thread only.
class CrashReport final {
public:
    /// The setting holding the service's app id: 10 lower-case hexadecimal digits.
    static constexpr const char* appIdSetting = "crashReportAppId";

    struct Config {
        bool debugMode = false;
        bool autoQuit = false;  ///< Quit after a crash record instead of handing on to the previous handler.
        std::string channel;
        std::string version;
        std::string user;
        float delaySeconds = 0;  ///< How long the service waits before it starts.
        std::string appVersion;
        bool reportLogErrors = true;  ///< Report log lines of error severity and above.
        bool catchExceptions = true;  ///< Report an uncaught exception before the process ends.
    };

    /// Starts, or starts again, with the app id of the settings. Without an id the service stays off (logged); an
    /// id of another form is an `Engine::Error` naming the setting.
    static void Configure(const Config& config);
    /// Adds a value that every later record carries.
    static void SetSceneData(const std::string& key, const std::string& value);
    static bool enabled();
    /// Off, with no scene data (for tests).
    static void Reset();
};

}  // namespace GameFrameWork
