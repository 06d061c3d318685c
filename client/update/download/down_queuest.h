#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/update/download/download_records.h"
#include "client/update/hot/res_update.h"
#include "client/update/http/engine_web_request_manager.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

class DownQueuest;
class DownRequest;
class FileHandleVO;

using DownCompleteBack = Engine::Delegate<void(ResCompleteVO*, DownRequest*)>;
using DownProgressBack = Engine::Delegate<void(DownRequest*, float, std::int32_t)>;
using DownErrorBack = Engine::Delegate<void(DownRequest*, RequestErorr*)>;

/// One versioned file's download, over `EngineWebRequestManager.GetWithVersion`. It reports the CDN's
/// performance to telemetry when it ends.
class DownRequest final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DownRequest>& type);

    std::function<void(DownRequest&)> completeFunction;
    std::function<void(DownRequest&, RequestErorr&)> errorFunction;
    std::function<void(DownRequest&, float, std::int32_t)> processFunction;
    Engine::Ref<RequestParam> _requestParma;
    std::string requestURL;  ///< Relative to the CDN base.
    std::string fullURL;     ///< Of the latest attempt.
    ResVORef resVO;
    Engine::Bytes _model;  ///< The downloaded body.
    std::int32_t fileSize = 0;
    Engine::Handle<DownQueuest> parent;
    bool isDynamic = false;

    const Engine::Bytes& model() const { return _model; }

    void StartLoad();
    /// Stops the transfer and drops the callbacks.
    void Dispose();
    /// One telemetry record per failed attempt, and one for the success.
    void ReportSpeedInfo(bool succeeded);
};

/// Downloads one set of versioned files, at most `MAX_LOAD_REQUEST` at a time, and hands each body to the file
/// writer, which checks, writes and records it. The next waiting file starts when one has been written. Reused set
/// after set: the owner calls `Init` (or `ClearAll` after an error) first. Main thread.
class DownQueuest final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DownQueuest>& type);

    using Table = Engine::Dictionary<std::string, Engine::Ref<DownRequest>>;

    std::int32_t MAX_LOAD_REQUEST = 1;
    bool isDynamicRes = false;          ///< On-demand files: the writer leaves the version model alone.
    std::int32_t allResTime = 0;        ///< Files of the current set.
    Engine::Ref<Engine::Object> group;  ///< The download group, for owners that set one.

    /// Queues every file of the set, the manifest ("ABAsset") last. An empty set completes at once.
    void OnStartDownAssets(const ResVOTable& files, DownCompleteBack completeFunc, DownProgressBack progressFunc,
                           DownErrorBack errorFunc);
    /// Empties the tables and forgets the group.
    void Init();
    /// Disposes the running requests, then `Init`. Files already with the writer are still written.
    void ClearAll();

    ~DownQueuest() override;

    /// Nothing waits, downloads, is being written or failed.
    bool isEnd() const;

    /// The path below the CDN base: a loose file's asset path, else "ABAsset/" + the entry's CDN name.
    static std::string UrlKey(ResVO& resVO);

    const Table& waitList() const { return _waitList; }
    const Table& downList() const { return _downList; }
    const Table& decompressList() const { return _decompressList; }
    const Table& completeList() const { return _completeList; }
    const Table& errorList() const { return _errorList; }

private:
    void Queue(const std::string& url, const ResVORef& resVO);
    void StartNext();
    void Complete(const Engine::Ref<DownRequest>& request);
    void OnLoaded(DownRequest& request);
    void OnFailed(DownRequest& request, RequestErorr& error);
    void OnProgress(DownRequest& request, float progress, std::int32_t size);
    void OnWritten(const std::string& fileName);
    void OnWriteFailed(const std::string& fileName, FileHandleVO* job);

    Table _waitList, _downList, _decompressList, _completeList, _errorList;
    DownCompleteBack _completeFunc;
    DownProgressBack _progressFunc;
    DownErrorBack _errorFunc;
};

}  // namespace GameFrameWork
