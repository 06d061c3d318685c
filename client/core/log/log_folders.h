#pragma once

#include <filesystem>

namespace GameFrameWork {

/// The folders the logs write to. The start-up sets them from the device's folders before the first log line.
// TODO(PersistentFileUtil): take the persistent root from PersistentFileUtil.GetPersistentFilePath.
struct LogFolders {
    /// The persistent storage root; the daily error log lives in its "local/NEW_ERROR_LOG_FILE_KEY".
    static inline std::filesystem::path persistent = "files";
    /// The application's data folder; the scripts' own logs live in its "AsyncLogs".
    static inline std::filesystem::path data = ".";
};

}  // namespace GameFrameWork
