#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/update/download/down_queuest.h"
#include "client/update/hot/res_update.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

using HotCompleteBack = Engine::Delegate<void()>;
using HotProgressBack = Engine::Delegate<void(AsynProgressVO*)>;
using HotErrorBack = Engine::Delegate<void(AsynErrorVO*)>;
using VersionCheckBack = Engine::Delegate<void(bool, std::int32_t)>;
using VersionCheckErrorBack = Engine::Delegate<void(std::string)>;

/// The scripts' entry to the hot update: the CDN list, the version checks and the update's download, three files
/// at a time. One check or update at a time. Main thread.
class ResManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ResManager>& type);

    static ResManager& instance();

    std::string resIPAddress;  ///< The CDN base URL the scripts passed last.
    /// CDN base URLs in order of preference; a request's path is appended to one of them as it is.
    Engine::Ref<Engine::List<std::string>> resIPList = Engine::MakeRef<Engine::List<std::string>>();

    static constexpr std::int32_t kParallelDownloads = 3;
    static constexpr float kCompleteDelay = 2;  ///< Seconds between the end of an update and its callback.

    /// Forgets the callbacks and the pending list and makes a new download queue.
    void Init();
    /// Forgets every callback, those of a version check still running too: they belong to one run of the scripts.
    void ForgetCallbacks();
    /// Replaces the CDN list.
    void InitCDNList(const std::vector<std::string>& cdnList);
    /// Asks `resIP` + "VersionTime.txt" directly whether the server is newer: `completeAction(newer, 0)`, or
    /// `errorAction(text)` when the request fails.
    void CheckServerVersion(const std::string& resIP, VersionCheckBack completeAction,
                            VersionCheckErrorBack errorAction);
    /// The full check: `action(false, 0)` when there is nothing to fetch, `action(true, bytes)` when the server is
    /// newer. A failure answers nothing and sends "GAME_UPDATE_ERROR".
    void HasServerResfresh(const std::string& resIP, VersionCheckBack action);
    /// Downloads what the last check found and finishes the update; `completeBack` follows 2 s after the last file.
    void StartVersionResfresh(const std::string& resIP, HotCompleteBack completeBack, HotProgressBack processBack,
                              HotErrorBack errorBack, bool forceServerDown);
    /// Fetches a language's packs when they are not on the device.
    void CheckLanguageDataUpdate(const std::string& resIP, const std::string& languageId, HotCompleteBack completeBack,
                                 HotProgressBack processBack, HotErrorBack errorBack);

    std::int32_t completedSize() const { return _completedSize; }
    std::int32_t totalHotSize() const { return _totalHotSize; }
    const Engine::Ref<DownQueuest>& downQueuest() const { return _downQueuest; }
    const ResVOTable& list() const { return _list; }

private:
    void OnComplete(ResCompleteVO& record, DownRequest* request);
    void OnProgress(DownRequest* request, float progress, std::int32_t size);
    void OnError(DownRequest* request, RequestErorr& error);
    static Engine::Routine Check(std::string url);
    static Engine::Routine CompleteLater(HotCompleteBack completeBack);

    std::int32_t _completedSize = 0;
    std::int32_t _totalHotSize = 0;
    HotCompleteBack _completeBack;
    HotProgressBack _processBack;
    HotErrorBack _errorBack;
    ResVOTable _list;
    std::int32_t _curUpdateResNum = 0;
    std::int32_t _totalUpdateResNum = 0;
    Engine::Ref<DownQueuest> _downQueuest;
    VersionCheckBack _checkCompleteAction;
    VersionCheckErrorBack _errorAction;
    std::string _checkUrl;
};

}  // namespace GameFrameWork
