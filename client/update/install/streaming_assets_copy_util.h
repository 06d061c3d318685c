#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "client/core/events/event_data.h"
#include "engine/base/object.h"
#include "engine/base/sync_queue.h"
#include "engine/reflect/delegate.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

class ResFileInfo;

/// Copies files packed into the install package out to persistent storage. The native side does the copy and
/// answers with a completion record, the JSON text {"fileName", "targetFileName", "errorMessage", "errorStack"}
/// (errors empty on success), which waits in `queue` until the first-run unpacker takes it on the main thread.
/// A file-stream copy with the same record serves where there is no native side.
class StreamingAssetsCopyUtil final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<StreamingAssetsCopyUtil>& type);
    using CallBackDelegate = Engine::Delegate<void(const nlohmann::ordered_json& record)>;

    /// What a file-stream copy is given.
    struct CopyState {
        std::string oriFile;         ///< Source path.
        std::string targetFileName;  ///< Destination path.
        std::string fileName;        ///< The name its progress is kept under.
        CallBackDelegate callBack;   ///< Called with the record, on the copying thread.
    };

    /// The event the bridge re-sends a native copy's end as, with the values (function name, record text).
    static constexpr const char* copyEvent = "WRITE_FILE_FROM_STEAMINGASSEET";
    static constexpr std::size_t streamChunk = 1048576;  ///< Bytes per read of the file-stream copy.

    /// Asks the native side to copy `fileName` of the package to `targetFileName`; its record comes in `queue`.
    /// Main thread.
    static void CopyFile(const std::string& fileName, const std::string& targetFileName);
    /// The native copy's progress from 0 to 1; -1 without the bridge.
    static float GetCopyFileProgress(const std::string& fileName);
    /// Completion records waiting for the unpacker; any thread may push.
    static Engine::SyncQueue<std::string>& queue();

    /// Whether the packed files include the name (the path is not used). The list is read once per process.
    static bool FileIsInStreamingAssets(const ResFileInfo& fileInfo);
    static bool FileIsInStreamingAssets(const std::string& filePath, const std::string& fileName);

    /// The file-stream copy, on the caller's thread; the callback gets the record, with the error on failure.
    static void EditorAndIOSCopyFile(const CopyState& state);
    /// Runs `EditorAndIOSCopyFile` on the shared thread pool.
    static void StartEditorCopy(CopyState state);
    /// Progress of a file-stream copy by its `fileName`, 0 to 1; -1 for one never started.
    static float GetEditorCopyProgress(const std::string& fileName);
    /// Queue a record of the file-stream copy as JSON text.
    static void EditorCopyComplete(const nlohmann::ordered_json& record);
    static void IOSCopyComplete(const nlohmann::ordered_json& record);

private:
    static void OnCopyEvent(const Engine::Value& parmSelf, std::string_view eventType, const EventArgs& args);
};

}  // namespace GameFrameWork
