/*
 * Log calls of the kept levels and the engine's console hook both end in AddRecord, which puts a
 * record at the front of a list in memory. WriteLog turns that list into one block of text,
 * appends it to the current day's file and may hand an upload text to the scripts. Reading goes
 * the other way: it closes the writer, loads a day's file and cuts it at the terminators that the
 * flush wrote. _lock guards the list, the writer and the waiting uploads, while _hookLock guards
 * the hook number alone.
 */
#include "client/core/log/test_log_manager.h"
#include "client/platform/facade/platform_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <thread>

#include "client/assets/storage/persistent_file_util.h"
#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "engine/base/date_time.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/text16.h"
#include "engine/device/application.h"
#include "engine/device/service_sink.h"

namespace GameFrameWork {
namespace {

// Static initialisation runs on the thread that starts the process.
const std::thread::id mainThread = std::this_thread::get_id();

bool OnMainThread() { return std::this_thread::get_id() == mainThread; }

std::string NowText() { return Engine::DateTime::Now().ToString(); }

// Scalars keep their JSON type, with both integer kinds widened to 64 bits. Whatever falls to the
// default case becomes a string, so a nested table is sent as text.
nlohmann::ordered_json JsonOf(const Engine::Value& value) {
    switch (value.kind()) {
        case Engine::ValueKind::None:
            return nullptr;
        case Engine::ValueKind::Bool:
            return value.AsBool();
        case Engine::ValueKind::Int32:
        case Engine::ValueKind::Int64:
            return value.AsInt64();
        case Engine::ValueKind::Float:
        case Engine::ValueKind::Double:
            return value.AsDouble();
        default:
            return LogManager::TextOf(value);
    }
}

/// The analytics service: the device's analytics sink.
void WriteAnalytics(std::string_view name, const nlohmann::ordered_json& values) {
    Engine::ServiceSink::Write("analytics", nlohmann::ordered_json{{"event", std::string(name)}, {"values", values}});
}

std::string_view EngineTypeName(Engine::LogType type) {
    return type == Engine::LogType::Exception ? "Exception" : "Error";
}

}  // namespace

TestLogManager& TestLogManager::instance() {
    static TestLogManager* const store = new TestLogManager;  // Lives to the end: workers may log while statics die.
    return *store;
}

TestLogManager::TestLogManager() {
    try {
        FindFolder();
    } catch (const std::exception&) {
        // No data folder yet, or not writable: flushes try again and the records wait in memory.
    }
    Init();
}

void TestLogManager::FindFolder() {
    const std::string folder =
        PersistentFileUtil::GetPersistentFilePath("local/" + std::string(NEW_ERROR_LOG_FILE_KEY));
    Engine::Files::MakeFolders(folder);
    // Set only once the folder exists: an exception above leaves the path empty, which FlushLocked
    // takes as the sign to look again. DayPath on the next line builds on it.
    _localErrorPath = folder;
    localErrorDatePath = DayPath(TodayName());
}

std::string TestLogManager::TodayName() {
    std::string name = Engine::DateTime::Now().ToString("MM/dd/yyyy");
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

void TestLogManager::Init() {
    // Not under the store's lock: the console calls hooks under its own.
    std::lock_guard lock(_hookLock);
    // Zero or more means a hook is in place; a second one would record each engine error twice.
    if (_hook >= 0) return;
    _hook = Engine::Console::AddHook([this](std::string_view message, std::string_view trace, Engine::LogType type) {
        // The engine's main-thread log callback: messages of other threads are not recorded.
        if (OnMainThread()) EngineLogHandler(message, trace, type);
    });
}

void TestLogManager::AddRecord(std::string_view logType, std::string message) {
    std::lock_guard lock(_lock);
    // The newest record goes first, so the order turns round within one flush but not between
    // flushes: A, B, flush, C, D, flush leaves B, A, D, C in the file.
    _errorLogList.insert(_errorLogList.begin(), Record{NowText(), std::string(logType), std::move(message)});
    isNeedWriteLog = true;
}

void TestLogManager::LuaLog(std::string_view logMsg, std::string_view logType, bool) {
    if (logType == "WARNING" || logType == "ERROR" || logType == "INFO") AddRecord(logType, std::string(logMsg));
    // A plain line even for errors, so that the engine's hook does not record it twice.
    Engine::Console::Log(logMsg);
}

void TestLogManager::LogNormal(std::string_view logMsg) { Log(logMsg, "NORMAL"); }
void TestLogManager::LogInfo(std::string_view logMsg) { Log(logMsg, "INFO"); }
void TestLogManager::LogWarning(std::string_view logMsg) { Log(logMsg, "WARNING"); }
void TestLogManager::LogError(std::string_view logMsg) { Log(logMsg, "ERROR"); }
void TestLogManager::LogResInfo(std::string_view logMsg) { Log(logMsg, "RESINFO"); }

void TestLogManager::DebugLog(std::string_view) {
    // The channel check's result was never used, so the call stays without effect.
    (void)GameFrameWork::PlatformManager::instance().GetPlatformId();
}

// Data that is not a script table leaves `values` an empty object, and the event is still sent.
// The key check throws outside the try block, so that error goes to the caller and is not logged
// here.
void TestLogManager::SendAnalytics(std::string_view dataType, const Engine::Value& data, std::string_view errorHead) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    if (Engine::ScriptReference* table = data.AsScript()) {
        table->ForEach([&](const Engine::Value& key, const Engine::Value& value) {
            const std::string* name = key.TextIf();
            if (!name)
                throw Engine::Error("invalid cast: an analytics key must be text, got {}", LogManager::TextOf(key));
            values[*name] = JsonOf(value);
        });
    }
    try {
        WriteAnalytics(dataType, values);
    } catch (const std::exception& error) {
        instance().LogInfo(std::string(errorHead) + error.what());
    }
}

void TestLogManager::CloseWriter() {
    if (streamWrite) streamWrite->close();
    streamWrite.reset();
}

// The caller holds _lock. An empty optional means that no upload is due: nothing new was marked,
// the block was short, or an exception was caught. The handler closes the writer because a stream
// that has failed stays failed, and a later flush needs a new one.
std::optional<std::string> TestLogManager::FlushLocked(bool rightWrite) {
    if (!isNeedWriteLog) return std::nullopt;
    isNeedWriteLog = false;
    try {
        if (_localErrorPath.empty()) FindFolder();
        // The day is that of the flush, not of the records: one made at 23:59:59 and flushed at
        // 00:00:01 lands in the new day's file.
        const std::filesystem::path today = DayPath(TodayName());
        if (today != localErrorDatePath) {
            // Opening without the append flag empties a file, so one is created only where none
            // exists.
            if (!std::filesystem::exists(today)) {
                Engine::Files::MakeFolders(_localErrorPath);
                std::ofstream created(today, std::ios::binary);
                if (!created) throw Engine::Error("cannot create {}", today.string());
            }
            localErrorDatePath = today;
            _replaceWriter = true;
        }
        std::string fileText;
        std::string uploadText;
        for (const Record& record : _errorLogList) {
            fileText += LogVO::FileForm(record.time, record.logType, record.message);
            fileText += LogVO::terminator;
            // Given the levels that AddRecord is called with, only "WARNING" and "ERROR" records
            // get past this test.
            if (record.logType != "INFO" && record.logType != ENIGNE_LOG) {
                uploadText += LogVO::UploadForm(record.logType, record.message);
                uploadText += LogVO::terminator;
            }
        }
        // The old day's stream must go before the check below, which would otherwise find it open
        // and append the new day's records to the old file.
        if (_replaceWriter) {
            CloseWriter();
            _replaceWriter = false;
        }
        if (!streamWrite) {
            streamWrite = std::make_unique<std::ofstream>(localErrorDatePath, std::ios::binary | std::ios::app);
            if (!*streamWrite) throw Engine::Error("cannot open {}", localErrorDatePath.string());
        }
        streamWrite->write(fileText.data(), static_cast<std::streamsize>(fileText.size()));
        streamWrite->flush();
        if (!*streamWrite) throw Engine::Error("cannot write {}", localErrorDatePath.string());
        // Cleared only after the stream has been checked; done earlier, a failed write would lose
        // the records.
        _errorLogList.clear();
        // Measured on the file text, which includes the "INFO" and engine records left out of the
        // upload: 2001 units there are enough, however short the upload text is.
        if (rightWrite || Engine::Text16::Length(fileText) > uploadThreshold) return uploadText;
    } catch (const std::exception&) {
        // Storage full or gone: the records wait for a later flush. Nothing is logged, as the hook flushes too.
        CloseWriter();
    }
    return std::nullopt;
}

void TestLogManager::WriteLog(bool rightWrite) {
    std::vector<std::string> uploads;
    {
        std::lock_guard lock(_lock);
        std::optional<std::string> upload = FlushLocked(rightWrite);
        if (upload) _waitingUploads.push_back(std::move(*upload));
        // The main thread takes all waiting texts, its own last, even when its own flush produced
        // none; another thread leaves them in the list.
        if (OnMainThread()) uploads.swap(_waitingUploads);
    }
    // Outside the lock: the handlers run scripts, which may log.
    for (const std::string& upload : uploads) {
        const Engine::Value payload[] = {Engine::Value(upload)};
        EventManager::instance().SendEvent("LOG_WRITE", Engine::Value(), payload);
    }
}

void TestLogManager::EngineLogHandler(std::string_view condition, std::string_view stackTrace, Engine::LogType type) {
    if (type != Engine::LogType::Error && type != Engine::LogType::Exception) return;
    AddRecord(ENIGNE_LOG, fmt::format("LogType:{},Log:{},stackTrace:{}", EngineTypeName(type), condition, stackTrace));
    WriteLog(false);
}

std::vector<std::string> TestLogManager::GetAllDateList() const {
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> days;
    std::error_code error;
    if (!std::filesystem::is_directory(_localErrorPath, error)) return {};
    for (const auto& entry : std::filesystem::directory_iterator(_localErrorPath, error)) {
        if (!entry.is_regular_file(error)) continue;
        days.emplace_back(entry.last_write_time(error), entry.path().filename().string());
    }
    // Sorting by name would put the month first and "12_31_2025" after "01_01_2026", so the write
    // time decides.
    std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& [time, name] : days) names.push_back(std::move(name));
    return names;
}

// The length 3 given with the forbidden characters keeps the zero character in the set; without it
// the literal would end just before that character.
std::optional<std::vector<std::string>> TestLogManager::GetTimeLogByDateKey(std::string_view dateKey) {
    // Scripts give the key: it may name a day file and nothing else.
    if (dateKey.empty() || dateKey == "." || dateKey == ".." ||
        dateKey.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        throw Engine::Error("\"{}\" is not the name of a day of the error log", dateKey);
    }
    const std::filesystem::path path = DayPath(dateKey);
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    std::string text;
    {
        std::lock_guard lock(_lock);
        // Closed under the lock so that no flush can append between here and the read; the next
        // flush that writes opens its file again in append mode.
        CloseWriter();
        text = Engine::Files::ReadText(path);
    }
    return CheckString(text);
}

std::string TestLogManager::GetLogByDataKey(std::string_view dateKey) {
    std::string joined;
    if (const auto records = GetTimeLogByDateKey(dateKey)) {
        for (const std::string& record : *records) joined += record;
    }
    return joined;
}

// A last piece without a terminator is kept. In "a [END]\nb" the first search stops at 1 and the
// next starts at 1 + 7 = 8, where "b" runs to the end. When the text ends with a terminator,
// `start` equals the size and the empty last piece is dropped.
std::vector<std::string> TestLogManager::CheckString(std::string_view logContent) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= logContent.size()) {
        const std::size_t end = logContent.find(LogVO::terminator, start);
        const std::string_view piece = logContent.substr(start, end == std::string_view::npos ? end : end - start);
        if (!piece.empty()) pieces.emplace_back(piece);
        if (end == std::string_view::npos) break;
        start = end + LogVO::terminator.size();
    }
    return pieces;
}

void TestLogManager::Dispose() {
    // Records still waiting are written first: at quit there is no later flush.
    WriteLog(false);
    {
        std::lock_guard lock(_lock);
        CloseWriter();
    }
    std::lock_guard lock(_hookLock);
    if (_hook >= 0) Engine::Console::RemoveHook(_hook);
    _hook = -1;
}

}  // namespace GameFrameWork
