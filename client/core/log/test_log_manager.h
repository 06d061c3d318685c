#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/log/log_vo.h"
#include "engine/base/console.h"
#include "engine/base/value.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The error-log store: records of the levels that are kept ("INFO", "WARNING", "ERROR" and the engine's own errors)
/// wait in memory until a flush appends them to the day's file in persistent storage, one file a local day named
/// like "12_18_2026" in "local/NEW_ERROR_LOG_FILE_KEY". A flush may also hand the scripts an upload text through the
/// event "LOG_WRITE", on the main thread only. Any thread may log and flush; one lock guards the records, the flush
/// and the file.
class TestLogManager final {
public:
    static void Reflect(Engine::TypeBuilder<TestLogManager>& type);

    static constexpr std::string_view NEW_ERROR_LOG_FILE_KEY = "NEW_ERROR_LOG_FILE_KEY";
    static constexpr std::string_view ENIGNE_LOG = "ENIGNE_LOG";
    /// Files longer than this (in 16-bit units) hand their upload text to the scripts.
    static constexpr std::size_t uploadThreshold = 2000;

    /// The process's store, made on first use with the engine's log hook installed.
    static TestLogManager& instance();

    /// Installs the engine's log hook when it is not: the start-up calls it every time, so that a soft restart's
    /// `Dispose` does not leave the engine's errors unrecorded.
    void Init();

    /// Writes `logMsg` to the console and keeps a record of it for the kept levels. `engineLog` changes nothing.
    void LuaLog(std::string_view logMsg, std::string_view logType, bool engineLog = false);
    void Log(std::string_view logMsg, std::string_view logType) { LuaLog(logMsg, logType, true); }
    void LogNormal(std::string_view logMsg);
    void LogInfo(std::string_view logMsg);
    void LogWarning(std::string_view logMsg);
    void LogError(std::string_view logMsg);
    void LogResInfo(std::string_view logMsg);
    /// Has no effect.
    static void DebugLog(std::string_view str);
    /// Sends the analytics service a custom event named `dataType` with the values of a Lua table. A key that is not
    /// text is an error and nothing is sent; an error of the service is logged at "INFO" after `errorHead`.
    static void SendAnalytics(std::string_view dataType, const Engine::Value& data, std::string_view errorHead);
    void AnalyticsData(std::string_view dataType, const Engine::Value& data) {
        SendAnalytics(dataType, data, "TestLogManager.AnalyticsData,error:");
    }

    /// Appends the waiting records to today's file. With `rightWrite`, or when the block is longer than
    /// `uploadThreshold`, the upload text goes to "LOG_WRITE" (on the main thread; from another thread it waits for
    /// the next main-thread flush). A failed write keeps the records for a later flush and reports nothing.
    void WriteLog(bool rightWrite);

    /// The engine's log hook: records engine errors and exceptions at once.
    void EngineLogHandler(std::string_view condition, std::string_view stackTrace, Engine::LogType type);

    /// The day names that have a file, oldest first by last write.
    std::vector<std::string> GetAllDateList() const;
    /// The record texts of a day, in file order; none when the day has no file. A key that is not a plain file name
    /// is an error.
    std::optional<std::vector<std::string>> GetTimeLogByDateKey(std::string_view dateKey);
    /// The records of a day joined; empty when the day has no file.
    std::string GetLogByDataKey(std::string_view dateKey);
    /// The pieces of a text between record terminators, empty pieces dropped.
    static std::vector<std::string> CheckString(std::string_view logContent);

    /// Writes what waits, closes the day file and removes the engine's log hook.
    void Dispose();

    /// The folder and today's file, for tools.
    const std::filesystem::path& localErrorPath() const { return _localErrorPath; }
    std::filesystem::path DayPath(std::string_view dayName) const { return _localErrorPath / std::string(dayName); }
    /// Today's day name: the short date with "/" turned into "_".
    static std::string TodayName();

private:
    TestLogManager();
    /// Adds a record at the front under the lock.
    void AddRecord(std::string_view logType, std::string message);
    /// The file steps of a flush, under the lock. The upload text when one is due.
    std::optional<std::string> FlushLocked(bool rightWrite);
    void CloseWriter();

    mutable std::mutex _lock;
    struct Record {
        std::string time;
        std::string logType;
        std::string message;
    };
    std::vector<Record> _errorLogList;  // Newest first.
    bool isNeedWriteLog = false;
    /// Finds and makes the folder of the daily files; throws while no data folder is configured.
    void FindFolder();

    std::filesystem::path _localErrorPath;
    std::filesystem::path localErrorDatePath;
    std::unique_ptr<std::ofstream> streamWrite;
    bool _replaceWriter = false;
    std::vector<std::string> _waitingUploads;  // Made off the main thread, sent by the next main-thread flush.
    std::mutex _hookLock;
    int _hook = -1;
};

}  // namespace GameFrameWork
