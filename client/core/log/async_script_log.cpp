/*
 * Appends script log lines to day files without a thread of its own: the first caller to find no
 * writer becomes the writer. It empties the shared queue, its own line included, while other
 * callers add to the queue and return. Each line then picks its folder, day name and file afresh,
 * so a change of date or a new numbered file takes effect from one line to the next.
 */
#include "client/core/log/async_script_log.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/date_time.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/device/application.h"

namespace GameFrameWork {
namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // which bytes of non-ASCII text can be where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool IsWholeNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// The file a line goes to, given the day's base name.
std::filesystem::path ChooseFile(const std::filesystem::path& folder, const std::string& base, bool startNew) {
    const auto indexed = [&](long index) {
        return folder / (index == 0 ? base + ".log" : fmt::format("{}_{}.log", base, index));
    };
    if (startNew) {
        // Takes the first free name: with "2026-12-18.log" and "2026-12-18_1.log" present, the
        // result is "2026-12-18_2.log".
        long index = 0;
        while (std::filesystem::exists(indexed(index))) ++index;
        return indexed(index);
    }
    // Otherwise the line continues the file with the highest number. With "2026-12-18.log" and
    // "2026-12-18_2.log" present it goes to the latter; with no numbered file it goes to the plain
    // name, which need not exist yet.
    long highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(base) || !name.ends_with(".log")) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        if (EqualsIgnoringCase(stem, base)) continue;
        const std::string_view rest = std::string_view(stem).substr(base.size());
        // For the base "2026-12-18", "_2" passes and "_battle" does not, which keeps named logs
        // apart from the unnamed one. The '_' test comes first because substr(1) throws on an
        // empty view.
        if (!rest.starts_with('_') || !IsWholeNumber(rest.substr(1))) continue;
        if (const auto index = Engine::NumberText::ParseInt64(rest.substr(1)))
            highest = std::max<long>(highest, *index);
    }
    return indexed(highest >= 1 ? highest : 0);
}

}  // namespace

void AsyncScriptLog::HandleLogAsync(std::string_view logString, std::string_view logType, std::string_view filename,
                                    bool isPackPreLog, bool isLogTime) {
    {
        // Queueing the line and testing _writing share one lock, as do the writer's empty test and
        // its reset below. A line therefore cannot slip in just as the writer leaves and stay
        // behind.
        std::lock_guard lock(_logLock);
        _waiting.push_back(
            Line{std::string(logString), std::string(logType), std::string(filename), isPackPreLog, isLogTime});
        if (_writing) return;  // The writer takes it in turn.
        _writing = true;
    }
    while (true) {
        Line line;
        {
            std::lock_guard lock(_logLock);
            if (_waiting.empty()) {
                _writing = false;
                return;
            }
            line = std::move(_waiting.front());
            _waiting.pop_front();
        }
        Write(line);
    }
}

void AsyncScriptLog::Write(const Line& line) {
    // Catching here lets the loop in HandleLogAsync go on to the next line; an exception that got
    // out would leave _writing set, and later calls would only queue.
    try {
        const std::filesystem::path folder = Engine::Application::dataFolder() / "AsyncLogs";
        Engine::Files::MakeFolders(folder);
        // Read once, so the file's date and the line's time agree even at midnight. It is the time
        // of writing, not of the call.
        const Engine::DateTime now = Engine::DateTime::Now();
        std::string base = now.ToString("yyyy-MM-dd");
        if (!IsBlank(line.filename)) base += "_" + line.filename;
        if (base.find_first_of("/\\") != std::string::npos || line.filename.find("..") != std::string::npos) {
            throw Engine::Error("the log name \"{}\" is not a plain file name", line.filename);
        }
        const std::filesystem::path file = ChooseFile(folder, base, line.isPackPreLog);
        std::string text = line.isLogTime ? now.ToString("[HH:mm:ss]") : std::string();
        text += "[" + line.logType + "] " + line.logString + "\n";
        std::ofstream stream(file, std::ios::binary | std::ios::app);
        if (!stream) throw Engine::Error("cannot open {}", file.string());
        stream << text;
        // Flushed before the test because a failed write may show only when the buffer is emptied.
        stream.flush();
        if (!stream) throw Engine::Error("cannot write {}", file.string());
    } catch (const std::exception& error) {
        std::fputs(fmt::format("写日志时发生异常: {}\n", error.what()).c_str(), stdout);
        std::fflush(stdout);
    }
}

}  // namespace GameFrameWork
