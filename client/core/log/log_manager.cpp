/*
 * Forwards logging calls to the one TestLogManager store, after turning script values into text.
 * In the other direction it takes stored log text apart again into LogVO records. The facade keeps
 * no log state of its own for this, so any instance gives the same results. GetLog and LogC stand
 * apart: they build coloured text and send it straight to the console.
 */
#include "client/core/log/log_manager.h"

#include <fmt/format.h>

#include "client/core/log/test_log_manager.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/reflect/type.h"

namespace GameFrameWork {
namespace {

constexpr std::string_view fullColon = "\uFF1A";

}  // namespace

LogManager& LogManager::instance() {
    // The first call creates the facade, and C++ makes concurrent first calls wait for it. It is
    // never deleted, so code that logs during exit still finds it.
    static LogManager* const facade = [] {
        auto* made = new LogManager;
        made->Retain();  // Scripts never free it.
        return made;
    }();
    return *facade;
}

// Asks for the store at construction and not at the first message.
LogManager::LogManager() { TestLogManager::instance(); }

std::string LogManager::TextOf(const Engine::Value& value) {
    switch (value.kind()) {
        case Engine::ValueKind::None:
            return {};
        case Engine::ValueKind::Bool:
            return value.AsBool() ? "True" : "False";
        case Engine::ValueKind::Int32:
        case Engine::ValueKind::Int64:
            return Engine::NumberText::Integer(value.AsInt64());
        case Engine::ValueKind::Float:
            return Engine::NumberText::RoundTrip(value.AsFloat());
        case Engine::ValueKind::Double:
            return Engine::NumberText::RoundTrip(value.AsDouble());
        case Engine::ValueKind::Text:
            return value.AsText();
        case Engine::ValueKind::Bytes:
            // The bytes are copied as they are, with no decoding or check.
            return std::string(value.AsBytes().begin(), value.AsBytes().end());
        case Engine::ValueKind::Object:
            // A null object gives empty text, the same as no value; a live one gives its type name
            // and instance id.
            if (value.AsObject())
                return fmt::format("{} ({})", value.type() ? value.type()->name() : "Object",
                                   value.AsObject()->GetInstanceID());
            return {};
        default:
            // A kind without a case above shows its kind's name, not its contents.
            return std::string(Engine::Value::KindName(value.kind()));
    }
}

void LogManager::LuaLog(const Engine::Value& logMsg, std::string_view logType, bool engineLog) {
    // Only a missing value is dropped here. A null object or an empty text still goes on to the
    // store as an empty message.
    if (logMsg.IsNone()) return;
    TestLogManager::instance().LuaLog(TextOf(logMsg), logType, engineLog);
}

void LogManager::WriteLog(bool rightWrite) { TestLogManager::instance().WriteLog(rightWrite); }

// Reads back the layout LogVO::FileForm writes. Each mark is searched for after the one before it,
// so commas and full-width colons in the message do no harm. A piece lacking a mark is skipped,
// not reported.
std::vector<Engine::Ref<LogVO>> LogManager::CheckString(std::string_view logContent) const {
    std::vector<Engine::Ref<LogVO>> records;
    for (const std::string& piece : TestLogManager::CheckString(logContent)) {
        // "version:V   time：T,LEVEL：\nMESSAGE"
        const std::string_view text = piece;
        if (!text.starts_with("version:")) continue;
        const std::size_t timeMark = text.find(std::string("time").append(fullColon));
        if (timeMark == std::string_view::npos) continue;
        // 8 is the length of "version:". In "version:1.2   time：10:00:00,ERROR：" the time mark is
        // at 14, so this takes the 6 characters "1.2   ", and the loop trims them to "1.2".
        std::string_view version = text.substr(8, timeMark - 8);
        while (!version.empty() && (version.back() == ' ' || version.back() == '\t')) version.remove_suffix(1);
        // The full-width colon takes three bytes in UTF-8, hence size() and not 1: in the same
        // example the time starts at 14 + 4 + 3 = 21 and the comma is at 29.
        const std::size_t timeStart = timeMark + 4 + fullColon.size();
        const std::size_t comma = text.find(',', timeStart);
        if (comma == std::string_view::npos) continue;
        const std::size_t levelEnd = text.find(fullColon, comma + 1);
        if (levelEnd == std::string_view::npos) continue;
        const std::size_t messageStart = levelEnd + fullColon.size();
        // The length test guards the index. A piece that ends right after the line break passes
        // and gives an empty message.
        if (messageStart >= text.size() || text[messageStart] != '\n') continue;
        Engine::Ref<LogVO> record = Engine::MakeRef<LogVO>();
        record->Init(std::string(version), std::string(text.substr(timeStart, comma - timeStart)),
                     std::string(text.substr(comma + 1, levelEnd - comma - 1)),
                     std::string(text.substr(messageStart + 1)));
        record->oriMessage = piece;
        records.push_back(std::move(record));
    }
    return records;
}

void LogManager::AnalyticsData(std::string_view dataType, const Engine::Value& data) {
    TestLogManager::SendAnalytics(dataType, data, "LogManager.AnalyticsData,error:");
}

std::vector<std::string> LogManager::logDataList() const { return TestLogManager::instance().GetAllDateList(); }

std::string LogManager::GetLogByDataKey(std::string_view dataKey) {
    return TestLogManager::instance().GetLogByDataKey(dataKey);
}

std::optional<std::vector<std::string>> LogManager::GetLogArrayByDataKey(std::string_view dateKey) {
    return TestLogManager::instance().GetTimeLogByDateKey(dateKey);
}

void LogManager::Dispose() { TestLogManager::instance().Dispose(); }

void LogManager::DebugLog(std::string_view str) { TestLogManager::DebugLog(str); }

std::string LogManager::GetLog(const Engine::Color& color, std::span<const Engine::Value> data) {
    std::string joined;
    // Missing values are not dropped here, unlike in LuaLog: each adds an empty text and its ", ".
    for (const Engine::Value& value : data) joined += TextOf(value) + ", ";
    const Engine::Color32 bytes(color);
    // Two hex digits for each channel: the bytes 255, 128, 0, 255 give "#FF8000FF".
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", bytes.r, bytes.g, bytes.b, bytes.a, joined);
}

void LogManager::LogC(const Engine::Color& color, std::span<const Engine::Value> obj) {
    Engine::Console::Log(GetLog(color, obj));
}

}  // namespace GameFrameWork
