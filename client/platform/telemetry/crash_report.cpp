#include "client/platform/telemetry/crash_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <mutex>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/device/service_sink.h"
#include "engine/device/settings.h"

namespace GameFrameWork {

namespace {

constexpr const char* sink = "crash_reports";
constexpr std::size_t appIdLength = 10;

struct State {
    std::mutex lock;  // Log lines come from any thread.
    bool enabled = false;
    std::string appId;
    CrashReport::Config config;
    nlohmann::ordered_json sceneData = nlohmann::ordered_json::object();
    int hook = 0;
    std::terminate_handler previous = nullptr;
};

State& state() {
    static State instance;
    return instance;
}

bool IsAppId(const std::string& id) {
    return id.size() == appIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

/// Writes one record; the service's own failures are never the game's. Call with the lock held.
void Write(State& s, std::string_view kind, nlohmann::ordered_json fields) {
    nlohmann::ordered_json record = {{"kind", kind},
                                     {"appId", s.appId},
                                     {"version", s.config.version},
                                     {"appVersion", s.config.appVersion},
                                     {"channel", s.config.channel},
                                     {"user", s.config.user}};
    for (auto& [key, value] : fields.items()) record[key] = std::move(value);
    record["sceneData"] = s.sceneData;
    try {
        Engine::ServiceSink::Write(sink, record);
    } catch (const std::exception&) {
    }
}

std::string_view TypeName(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Error:
            return "error";
        case Engine::LogType::Assert:
            return "assert";
        case Engine::LogType::Exception:
            return "exception";
        default:
            return "other";
    }
}

void OnTerminate() {
    State& s = state();
    std::string message = "terminate without an exception";
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            message = error.what();
        } catch (...) {
            message = "an exception of an unknown type";
        }
    }
    bool quit = false;
    std::terminate_handler previous = nullptr;
    {
        const std::lock_guard lock(s.lock);
        if (s.enabled && s.config.catchExceptions) Write(s, "crash", {{"message", message}});
        quit = s.config.autoQuit;
        previous = s.previous;
    }
    if (!quit && previous) previous();
    std::abort();
}

}  // namespace

void CrashReport::Configure(const Config& config) {
    State& s = state();
    const std::string appId = Engine::Settings::current().GetString(appIdSetting, "");
    if (!appId.empty() && !IsAppId(appId))
        throw Engine::Error("the setting {} must be {} lower-case hexadecimal digits", appIdSetting, appIdLength);
    {
        const std::lock_guard lock(s.lock);
        s.enabled = !appId.empty();
        s.appId = appId;
        s.config = config;
        if (s.enabled) Write(s, "init", {{"debugMode", config.debugMode}, {"delaySeconds", config.delaySeconds}});
    }
    if (s.hook) Engine::Console::RemoveHook(s.hook);
    s.hook = 0;
    if (!s.enabled) {
        Engine::Console::Log("crash reports are off: the settings hold no crashReportAppId");
        return;
    }
    if (config.reportLogErrors) {
        s.hook = Engine::Console::AddHook([](std::string_view message, std::string_view trace, Engine::LogType type) {
            if (type != Engine::LogType::Error && type != Engine::LogType::Exception && type != Engine::LogType::Assert)
                return;
            State& live = state();
            const std::lock_guard lock(live.lock);
            if (live.enabled) Write(live, "log", {{"type", TypeName(type)}, {"message", message}, {"trace", trace}});
        });
    }
    static bool installed = false;
    if (!installed) {
        installed = true;
        s.previous = std::set_terminate(OnTerminate);
    }
}

void CrashReport::SetSceneData(const std::string& key, const std::string& value) {
    State& s = state();
    const std::lock_guard lock(s.lock);
    s.sceneData[key] = value;
}

bool CrashReport::enabled() {
    State& s = state();
    const std::lock_guard lock(s.lock);
    return s.enabled;
}

void CrashReport::Reset() {
    State& s = state();
    if (s.hook) Engine::Console::RemoveHook(s.hook);
    const std::lock_guard lock(s.lock);
    s.hook = 0;
    s.enabled = false;
    s.appId.clear();
    s.config = {};
    s.sceneData = nlohmann::ordered_json::object();
}

}  // namespace GameFrameWork
