#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/log/log_vo.h"
#include "engine/base/value.h"
#include "engine/math/color.h"

namespace GameFrameWork {

/// The one logging entry of the client and the scripts. Every message goes to the console; "INFO", "WARNING" and
/// "ERROR" also become records of the daily error log (`TestLogManager`), which the server clock flushes once a
/// second. Any thread may log.
class LogManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LogManager>& type);

    static constexpr std::string_view NORMAL = "NORMAL";
    static constexpr std::string_view INFO = "INFO";
    static constexpr std::string_view WARNING = "WARNING";
    static constexpr std::string_view ERROR = "ERROR";
    static constexpr std::string_view RES_INFO = "RESINFO";

    /// The process's facade. Every facade forwards to the one store.
    static LogManager& instance();

    LogManager();

    bool OpenAllLog = false;                ///< Asks other parts for extra console output; the scripts switch it.
    bool isNeedWriteLog = false;            ///< Open to the scripts; logging does not read it.
    std::vector<std::string> _logDataList;  ///< Open to the scripts; logging does not read it.

    /// Logs `logMsg` (any value, as text; none is ignored) at the level `logType`.
    void LuaLog(const Engine::Value& logMsg, std::string_view logType, bool engineLog = false);
    void Log(const Engine::Value& logMsg, std::string_view logType) { LuaLog(logMsg, logType, true); }
    void LogNormal(const Engine::Value& logMsg) { Log(logMsg, NORMAL); }
    void LogInfo(const Engine::Value& logMsg) { Log(logMsg, INFO); }
    void LogWarning(const Engine::Value& logMsg) { Log(logMsg, WARNING); }
    void LogError(const Engine::Value& logMsg) { Log(logMsg, ERROR); }
    void LogResInfo(const Engine::Value& logMsg) { Log(logMsg, RES_INFO); }

    /// Flushes the error log; `rightWrite` hands the upload text to the scripts whatever its size.
    void WriteLog(bool rightWrite);
    /// The records of a day file's text, in text order; pieces not in the record form are skipped.
    std::vector<Engine::Ref<LogVO>> CheckString(std::string_view logContent) const;
    /// Sends the analytics service a custom event named `dataType` with the table's values. A key that is not text
    /// is an error; an error of the service is logged at "INFO".
    void AnalyticsData(std::string_view dataType, const Engine::Value& data);
    bool IsNewLog() const { return true; }

    /// The day names of the error log, oldest first.
    std::vector<std::string> logDataList() const;
    std::string GetLogByDataKey(std::string_view dataKey);
    std::optional<std::vector<std::string>> GetLogArrayByDataKey(std::string_view dateKey);
    /// Writes what waits, closes the day file and removes the engine's log hook.
    void Dispose();

    /// Has no effect.
    static void DebugLog(std::string_view str);
    /// "<color=#RRGGBBAA>a, b, </color>": each value followed by ", ".
    static std::string GetLog(const Engine::Color& color, std::span<const Engine::Value> data);
    static void LogC(const Engine::Color& color, std::span<const Engine::Value> obj);

    /// The text a logged value shows.
    static std::string TextOf(const Engine::Value& value);
};

}  // namespace GameFrameWork
