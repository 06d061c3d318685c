/*
 * Runs the hot update in two phases, a check that finds what to fetch and an update that fetches
 * it. `HasServerResfresh` has `ResUpdate` compare versions and keeps the resulting files in
 * `_list`; `StartVersionResfresh` then moves that list into the download queue. The queue reports
 * back through `OnProgress`, `OnComplete` and `OnError`, and the last finished file makes
 * `ResUpdate` record the new version. `CheckServerVersion` stands apart: it sends its own request
 * and leaves `_list` alone. A language pack skips the check and fills `_list` itself.
 */
#include "client/update/hot/res_manager.h"

#include "client/core/app/alert_action.h"
#include "client/core/app/game_alert.h"
#include "client/core/app/game_manager.h"
#include "client/text/localization/x_localization_manager.h"

#include "client/assets/storage/md5_util.h"
#include "client/core/singleton/behaviour_singleton.h"
#include "client/text/localization/localization_res_manager.h"
#include "client/update/version/game_version.h"
#include "engine/base/console.h"
#include "engine/base/date_time.h"
#include "engine/device/web_request.h"

namespace GameFrameWork {

namespace {

Engine::Behaviour* RoutineHost() { return dynamic_cast<Engine::Behaviour*>(SingletonRoot().get()); }

bool UpdatesOff(const std::string& resIP) { return PredefineUtil::IS_RESOURCES || resIP.empty(); }

}  // namespace

ResManager& ResManager::instance() {
    // Owned through a `Ref`, because `StartVersionResfresh` makes further ones from `this`.
    static Engine::Ref<ResManager> shared = Engine::MakeRef<ResManager>();
    return *shared;
}

void ResManager::Init() {
    ForgetCallbacks();
    _list.map.Clear();
    _curUpdateResNum = 0;
    _totalUpdateResNum = 0;
    if (_downQueuest) _downQueuest->ClearAll();
    _downQueuest = Engine::MakeRef<DownQueuest>();
    _downQueuest->MAX_LOAD_REQUEST = kParallelDownloads;
}

void ResManager::ForgetCallbacks() {
    _completeBack = nullptr;
    _processBack = nullptr;
    _errorBack = nullptr;
    _checkCompleteAction = nullptr;
    _errorAction = nullptr;
}

void ResManager::InitCDNList(const std::vector<std::string>& cdnList) {
    // Emptied before the copy, so `cdnList` must not be `resIPList->items` itself.
    resIPList->items.clear();
    resIPList->items.insert(resIPList->items.end(), cdnList.begin(), cdnList.end());
}

// ---- The version-time check

void ResManager::CheckServerVersion(const std::string& resIP, VersionCheckBack completeAction,
                                    VersionCheckErrorBack errorAction) {
    // Answers within the call and stores nothing, so a check still running keeps its actions.
    if (UpdatesOff(resIP)) {
        if (completeAction) completeAction(false, 0);
        return;
    }
    resIPAddress = resIP;
    // Kept in members and not handed to the routine, so that `ForgetCallbacks` can drop them while
    // the request runs.
    _checkCompleteAction = std::move(completeAction);
    _errorAction = std::move(errorAction);
    // Nothing is put between the two parts, so `resIP` must bring its own trailing slash.
    _checkUrl = resIP + GameVersion::VERSION_TIME_NAME;
    Engine::Routines::Start(RoutineHost(),
                            Check(_checkUrl + "?version=" + std::to_string(Engine::DateTime::Now().ticks())));
}

// Takes `url` by value: the routine goes on after the caller's temporary string is gone. `request`
// likewise stays a local, since its result is read after the wait.
Engine::Routine ResManager::Check(std::string url) {
    Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Get(std::move(url));
    Engine::Ref<Engine::WebRequestOperation> operation = request->Send();
    co_await operation;
    ResManager& self = instance();
    // The first check to end answers; any other finds the actions gone.
    VersionCheckBack complete = std::move(self._checkCompleteAction);
    VersionCheckErrorBack error = std::move(self._errorAction);
    // Emptied before either action runs. An action may start another check, and clearing
    // afterwards would wipe the actions that check has just stored.
    self._checkCompleteAction = nullptr;
    self._errorAction = nullptr;
    self._checkUrl.clear();
    // A successful answer with an empty body counts as a failure; if the request then has no error
    // text, the error action gets an empty string without the "version:" prefix.
    if (request->succeeded() && !request->body().empty()) {
        const std::string text(request->text());
        if (complete) complete(GameVersion::instance().GetNeedServerDown(text), 0);
    } else if (error) {
        error(request->error().empty() ? std::string() : "version:" + request->error());
    }
}

// ---- The full check and the update

void ResManager::HasServerResfresh(const std::string& resIP, VersionCheckBack action) {
    // Reset first, so a check that fails on the way does not leave the previous total behind.
    _totalHotSize = 0;
    if (UpdatesOff(resIP)) {
        if (action) action(false, 0);
        return;
    }
    resIPAddress = resIP;
    ResUpdate::instance().GetServerVersionTime(
        GameVersion::VERSION_TIME_NAME, [this, action](const std::optional<std::string>& time) {
            GameVersion& versions = GameVersion::instance();
            if (time && !time->empty()) {
                // Must be set before the list is requested: `GetServerVersion` builds the list's
                // file name from this time.
                versions.serverVersionTime = *time;
                if (versions.isNeedServerDown()) {
                    ResUpdate::instance().GetServerVersion(
                        GameVersion::VERSION_NAME, [this, action](const ResVOTable* list) {
                            _list.map.Clear();
                            std::int64_t total = 0;
                            if (list) {
                                _list.map = list->map;
                                for (const auto& [path, resVO] : list->map) total += resVO ? resVO->size : 0;
                            }
                            // Summed in 64 bits and capped, since the callback takes 32: two files
                            // of 1,500,000,000 bytes give 2,147,483,647, not a negative number.
                            _totalHotSize = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
                            if (action) action(true, _totalHotSize);
                        });
                    return;
                }
            }
            // Reached when the version time is missing or empty, or when the server is not newer.
            // The return above keeps a started list request from being answered twice.
            if (action) action(false, 0);
        });
}

void ResManager::StartVersionResfresh(const std::string& resIP, HotCompleteBack completeBack,
                                      HotProgressBack processBack, HotErrorBack errorBack, bool forceServerDown) {
    resIPAddress = resIP;
    _completeBack = std::move(completeBack);
    _processBack = std::move(processBack);
    _errorBack = std::move(errorBack);
    if (!UpdatesOff(resIP) && (GameVersion::instance().isNeedServerDown() || forceServerDown)) {
        if (!_downQueuest) Init();
        if (_list.Count() > 0) {
            _curUpdateResNum = 0;
            _totalUpdateResNum = _list.Count();
            _completedSize = 0;  // Of this update only.
            _downQueuest->ClearAll();
            const ResVOTable files = _list;
            // Emptied as the download starts: another call before its end then finds no list and
            // comes to the `isEnd` test below, not to a second download of the same files.
            _list.map.Clear();
            Engine::Ref<ResManager> self(this);
            _downQueuest->OnStartDownAssets(
                files, DownCompleteBack([self](ResCompleteVO* record, DownRequest* request) {
                    self->OnComplete(*record, request);
                }),
                DownProgressBack([self](DownRequest* request, float progress, std::int32_t size) {
                    self->OnProgress(request, progress, size);
                }),
                DownErrorBack([self](DownRequest* request, RequestErorr* error) { self->OnError(request, *error); }));
            return;
        }
        if (!_downQueuest->isEnd()) {
            // Files of this update are still missing: finishing now would record a version that is not there.
            OnError(nullptr, *Engine::MakeRef<RequestErorr>("", "unfinished files", resIP));
            return;
        }
        // An update with nothing to download must still be closed: this deletes the files the diff
        // marked for removal and saves the version list and time.
        ResUpdate::instance().HotUpdateEnd();
    }
    // No delay here, unlike after a download. `forceServerDown` does not help when updates are
    // off; that case ends here too.
    if (_completeBack) _completeBack();
}

void ResManager::OnComplete(ResCompleteVO& record, DownRequest* request) {
    _curUpdateResNum += 1;
    if (request) _completedSize += request->fileSize;
    if (!record.isEnd) return;
    // Done before the delay starts, so the new version is already recorded when the callback runs.
    ResUpdate::instance().HotUpdateEnd();
    // The routine gets the callback as an argument, so an update started during the delay cannot
    // swap it for its own.
    Engine::Routines::Start(RoutineHost(), CompleteLater(_completeBack));
}

Engine::Routine ResManager::CompleteLater(HotCompleteBack completeBack) {
    co_await Engine::Wait::Seconds{kCompleteDelay};
    if (completeBack) completeBack();
}

void ResManager::OnProgress(DownRequest* request, float progress, std::int32_t size) {
    Engine::Ref<AsynProgressVO> record = Engine::MakeRef<AsynProgressVO>();
    record->curCompleteAsynNum = _curUpdateResNum;
    record->allAsynNum = _totalUpdateResNum;
    record->curAsynCompleteProgress = progress;
    record->curAsynTotalProgress = static_cast<float>(size);
    record->totalHotSize = _totalHotSize;
    record->completedSize = _completedSize;
    // Covers just the reporting file, while `completedSize` covers the finished ones. With files
    // of 100 and 300 bytes, the first done and the second at 0.5, the record holds 100 and 150.
    record->currFileProgSize = request ? static_cast<std::int32_t>(std::floor(request->fileSize * progress)) : 0;
    if (_processBack) _processBack(record.get());
}

// Also called without a request, by `StartVersionResfresh`. It leaves the counts alone and does
// not close the update, so no version is recorded here.
void ResManager::OnError(DownRequest*, RequestErorr& error) {
    Engine::Ref<AsynErrorVO> record = Engine::MakeRef<AsynErrorVO>();
    record->msg = "热更新资源下载失败：" + error.fullUrl + ",error:" + error.error();
    if (_errorBack) _errorBack(record.get());
    Engine::Console::Log(record->msg);
    // Every failing file alerts again; the button makes a soft restart, after which the check runs again.
    XLocalizationManager& texts = XLocalizationManager::instance();
    // A text missing from the resources shows its key instead.
    GameAlert::CallAlertWindow(Engine::Value(texts.GetResourcesLanguage("hotUpdateError").value_or("hotUpdateError")),
                               Engine::Value(texts.GetResourcesLanguage("loading5").value_or("loading5")),
                               AlertAction::Make([](const Engine::Value&) { GameManager::instance().RestartGame(); }),
                               Engine::Value());
}

void ResManager::CheckLanguageDataUpdate(const std::string& resIP, const std::string& languageId,
                                         HotCompleteBack completeBack, HotProgressBack processBack,
                                         HotErrorBack errorBack) {
    LocalizationResManager& packs = LocalizationResManager::instance();
    if (packs.GetLanguageRes(languageId) >= 0) {
        Engine::Console::Log("执行语言包相关下载机制--资源下载已完成:" + languageId);
        if (completeBack) completeBack();
        return;
    }
    Engine::Console::Log("执行语言包相关下载机制--需要下载:" + languageId);
    // Set before the call below, which takes its files from `_list`; a list left by an earlier
    // check is replaced.
    _list = packs.GetLanguageResLoad(languageId);
    // Forced, because a pack can be missing while the version is current; otherwise the call would
    // report completion without loading anything.
    StartVersionResfresh(resIP, std::move(completeBack), std::move(processBack), std::move(errorBack), true);
}

}  // namespace GameFrameWork
