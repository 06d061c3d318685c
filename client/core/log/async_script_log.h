#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace GameFrameWork {

/// The scripts' own log files, one a local day (optionally per name) in "AsyncLogs" of the application's data
/// folder: "2026-12-18.log", "2026-12-18_battle_2.log". Lines are "[14:03:05][INFO] text" or "[INFO] text".
/// One call writes at a time, in call order; a call that finds another writing leaves its line to that writer and
/// returns at once. Failures are reported on standard output only.
class AsyncScriptLog final {
public:
    /// Appends one line. `isPackPreLog` starts a new file of the day; `isLogTime` puts the local time first.
    static void HandleLogAsync(std::string_view logString, std::string_view logType, std::string_view filename = "",
                               bool isPackPreLog = false, bool isLogTime = false);

private:
    struct Line {
        std::string logString;
        std::string logType;
        std::string filename;
        bool isPackPreLog;
        bool isLogTime;
    };
    static void Write(const Line& line);

    static inline std::mutex _logLock;  // Guards the slot and the waiting lines, never held while writing.
    static inline bool _writing = false;
    static inline std::deque<Line> _waiting;
};

}  // namespace GameFrameWork
