/*
 * Brings files of the install package out to ordinary files by one of two routes, with one queue
 * for the results. `CopyFile` hands the work to the Android bridge, whose answer returns as an
 * event that `OnCopyEvent` turns into a queued record. `StartEditorCopy` runs a stream copy on a
 * pool thread instead; its callback gets a record of the same shape, which `EditorCopyComplete` or
 * `IOSCopyComplete` can queue. The stream copy's progress and the list of packed names share one
 * locked state.
 */
#include "client/update/install/streaming_assets_copy_util.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/lua/host/lua_manager.h"
#include "client/platform/android/android_bright.h"
#include "client/update/version/res_vo.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/thread_pool.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex lock;
    std::map<std::string, float> progress;  // File-stream copies by name.
    std::optional<std::set<std::string>> packedFiles;
};

State& state() {
    static State value;
    return value;
}

// The returned reference is used after the lock is released. That works because the set is filled
// at most once and not changed afterwards; code that refreshes it would have to return a copy.
const std::set<std::string>& PackedFiles() {
    State& s = state();
    const std::lock_guard lock(s.lock);
    // Read once from the bridge; before the bridge exists there is nothing to remember.
    if (!s.packedFiles && AndroidBright::instance) {
        std::set<std::string> names;
        for (std::string& name : AndroidBright::instance->GetAllFileFromAssets()) names.insert(std::move(name));
        s.packedFiles = std::move(names);
    }
    static const std::set<std::string> none;
    return s.packedFiles ? *s.packedFiles : none;
}

void SetProgress(const std::string& fileName, float value) {
    const std::lock_guard lock(state().lock);
    state().progress[fileName] = value;
}

}  // namespace

Engine::SyncQueue<std::string>& StreamingAssetsCopyUtil::queue() {
    static Engine::SyncQueue<std::string> records;
    return records;
}

// Takes the record text from the second event value; an event with fewer values, or with something
// other than text there, is dropped.
void StreamingAssetsCopyUtil::OnCopyEvent(const Engine::Value&, std::string_view, const EventArgs& args) {
    if (args.size() < 2) return;
    if (const std::string* text = args[1].TextIf()) queue().Push(*text);
}

void StreamingAssetsCopyUtil::CopyFile(const std::string& fileName, const std::string& targetFileName) {
    EventManager& bus = EventManager::instance();
    const EventHandler handler(&StreamingAssetsCopyUtil::OnCopyEvent);
    // The handler is added on the first copy only, so later calls do not register it again. It
    // must be in place before the bridge is asked, or an early answer would find no listener.
    if (!bus.IsRegister(copyEvent, handler, {})) bus.AddHandler(copyEvent, handler);
    queue();
    const std::int32_t obbVersion = LuaManager::USE_OBB ? AndroidBright::getVersionCode() : -1;
    if (AndroidBright::instance)
        AndroidBright::instance->CopyFileByStreamingAsset(fileName, targetFileName, obbVersion);
}

float StreamingAssetsCopyUtil::GetCopyFileProgress(const std::string& fileName) {
    if (!AndroidBright::instance) return -1;
    return AndroidBright::instance->GetCopyFileProgress(fileName);
}

bool StreamingAssetsCopyUtil::FileIsInStreamingAssets(const ResFileInfo& fileInfo) {
    return PackedFiles().contains(fileInfo.fileName);
}

bool StreamingAssetsCopyUtil::FileIsInStreamingAssets(const std::string&, const std::string& fileName) {
    return PackedFiles().contains(fileName);
}

void StreamingAssetsCopyUtil::EditorAndIOSCopyFile(const CopyState& copy) {
    nlohmann::ordered_json record = {
        {"fileName", copy.fileName}, {"targetFileName", copy.targetFileName}, {"errorMessage", ""}, {"errorStack", ""}};
    try {
        std::ifstream in(copy.oriFile, std::ios::binary);
        if (!in) throw Engine::Error("cannot open {}", copy.oriFile);
        const std::uintmax_t total = fs::file_size(copy.oriFile);
        std::error_code ignored;
        fs::remove(copy.targetFileName, ignored);
        std::ofstream out(copy.targetFileName, std::ios::binary | std::ios::trunc);
        if (!out) throw Engine::Error("cannot create {}", copy.targetFileName);
        // Set only once both streams are open, so a copy that cannot open its files leaves the
        // earlier progress entry, or none, as it was.
        SetProgress(copy.fileName, 0);
        std::vector<char> buffer(streamChunk);
        std::uintmax_t done = 0;
        // A file of 2621440 bytes takes three reads and reports 0.4, 0.8 and 1. The short last
        // read ends the loop after its bytes are written; when the size is an exact multiple of
        // the chunk, one more read returns 0 and breaks out.
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const std::streamsize got = in.gcount();
            if (got <= 0) break;
            out.write(buffer.data(), got);
            if (!out) throw Engine::Error("cannot write {}", copy.targetFileName);
            done += static_cast<std::uintmax_t>(got);
            SetProgress(copy.fileName, total ? static_cast<float>(done) / static_cast<float>(total) : 1.0f);
        }
        // Closing flushes what the stream still buffers, so a write error can first show here,
        // after progress has already reached 1. The record, not the progress, tells whether the
        // copy succeeded.
        out.close();
        if (!out) throw Engine::Error("cannot write {}", copy.targetFileName);
        // An empty file never gets past the first read, so its progress is completed here.
        if (total == 0) SetProgress(copy.fileName, 1);
    } catch (const std::exception& error) {
        LogManager::instance().LogWarning(
            Engine::Value(std::string("文件流拷贝文件错误：") + error.what() + "," + Engine::TraceOf(error)));
        record["errorMessage"] = error.what();
        record["errorStack"] = Engine::TraceOf(error);
    }
    // Runs after both success and failure, when the streams are already closed. It stands outside
    // the try block, so an exception from the callback is not turned into a record.
    if (copy.callBack) copy.callBack(record);
}

void StreamingAssetsCopyUtil::StartEditorCopy(CopyState copy) {
    Engine::ThreadPool::Shared().Submit([copy = std::move(copy)] { EditorAndIOSCopyFile(copy); });
}

float StreamingAssetsCopyUtil::GetEditorCopyProgress(const std::string& fileName) {
    const std::lock_guard lock(state().lock);
    const auto found = state().progress.find(fileName);
    return found == state().progress.end() ? -1.0f : found->second;
}

void StreamingAssetsCopyUtil::EditorCopyComplete(const nlohmann::ordered_json& record) { queue().Push(record.dump()); }
void StreamingAssetsCopyUtil::IOSCopyComplete(const nlohmann::ordered_json& record) { queue().Push(record.dump()); }

}  // namespace GameFrameWork
