/*
 * Downloads a set of versioned files and follows each one through a chain of tables. A request
 * goes from waiting to downloading to being written, and ends as complete or failed; each handler
 * takes it out of one table before putting it in the next. The tables are keyed by request URL,
 * except the one for files being written, which is keyed by file name because the writer reports
 * by that. A callback whose request is no longer in the expected table is ignored, which is how
 * late answers are dropped after a clear.
 */
#include "client/update/download/down_queuest.h"

#include "client/core/app/game_manager.h"

#include <cmath>

#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "engine/base/console.h"
#include "engine/scene/time.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view kManifest = "ABAsset";
constexpr std::string_view kScriptBundle = "LuaScript";
constexpr std::string_view kUnknownWriteError = "解压错误-未知错误";

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // The first search has found a character to keep, so the last one exists too: " a b\n" gives
    // positions 1 and 3, length 3, and "a b".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::int32_t RoundSeconds(float seconds) { return static_cast<std::int32_t>(std::lround(seconds)); }

}  // namespace

// ---- DownRequest

void DownRequest::StartLoad() {
    // The callbacks reach the request through a handle and test it on each call, since an answer
    // can arrive after the request is gone.
    Engine::Handle<DownRequest> self(this);
    auto alive = [self] { return self.get(); };
    _requestParma = EngineWebRequestManager::instance().GetWithVersion(
        requestURL, resVO, RequestSuccessBack([alive](Engine::Bytes bytes, RequestParam* param) {
            if (DownRequest* request = alive()) {
                if (param) request->fullURL = param->lastFullURL;  // The attempt that served it.
                request->_model = std::move(bytes);
                // The completion handler takes the request out of its table, which may hold the
                // last reference, and ReportSpeedInfo still has to run afterwards. The body and
                // URL are set before the call because OnLoaded reads them.
                Engine::Ref<DownRequest> hold(request);
                if (request->completeFunction) request->completeFunction(*request);
                request->ReportSpeedInfo(true);
            }
        }),
        RequestErrorBack([alive](RequestErorr* error, RequestParam*) {
            if (DownRequest* request = alive()) {
                Engine::Ref<DownRequest> hold(request);
                if (request->errorFunction) request->errorFunction(*request, *error);
                request->ReportSpeedInfo(false);
            }
        }),
        RequestProgressBack([alive](float progress, RequestParam* param) {
            if (DownRequest* request = alive()) {
                request->fullURL = param->lastFullURL;
                if (request->processFunction) request->processFunction(*request, progress, 1);
            }
        }));
    if (_requestParma) fullURL = _requestParma->lastFullURL;
}

void DownRequest::Dispose() {
    // A request that is still waiting has no transfer yet; the test lets ClearAll dispose of those
    // too.
    if (_requestParma) _requestParma->Dispose();
    completeFunction = nullptr;
    errorFunction = nullptr;
    processFunction = nullptr;
}

void DownRequest::ReportSpeedInfo(bool succeeded) {
    if (!_requestParma || !resVO) return;
    const RequestParam& param = *_requestParma;
    const std::int32_t total = RoundSeconds(Engine::Time::unscaledTime() - param.initTime);
    const std::int32_t source = isDynamic ? 1 : 0;
    BigDataManager& telemetry = BigDataManager::instance();
    // The errors list is flat, three strings per failed attempt, of which the first two are used
    // here: the error text and the value sent as the address. Six strings make two attempts, read
    // at 0, 1 and 3, 4.
    const std::size_t triples = param.errors.size() / 3;
    for (std::size_t i = 0; i < triples; ++i) {
        const std::string& error = param.errors[i * 3];
        // The result code is -2 for an error text that contains "MD5", -1 for other failures and 0
        // for the success below. Failed attempts carry -1 as their cost.
        const std::int32_t result = error.find("MD5") != std::string::npos ? -2 : -1;
        telemetry.SendCDNReport(resVO.get(), param.errors[i * 3 + 1], param.restartTimeCount, -1, total, fileSize,
                                result, source, error, i + 1 == triples);
    }
    if (succeeded) {
        // A success costs at least 1 second: 0.3 rounds to 0 and is raised to 1.
        const std::int32_t cost = std::max(1, RoundSeconds(param.useTime));
        telemetry.SendCDNReport(resVO.get(), param.GetUsingCDNURL(), param.restartTimeCount, cost, total, fileSize, 0,
                                source, "", false);
    }
}

// ---- DownQueuest

std::string DownQueuest::UrlKey(ResVO& resVO) {
    return resVO.isCustomAsset ? resVO.name : std::string(kManifest) + "/" + resVO.wwwFilePath();
}

DownQueuest::~DownQueuest() {
    // Waiting requests were never started, so they have no transfer to stop and simply go with
    // their table.
    for (const auto& [url, request] : _downList.map) request->Dispose();
}

bool DownQueuest::isEnd() const {
    // A failed file keeps this false until Init empties the error table, so a set with a failure
    // does not report its end.
    return _waitList.Count() == 0 && _downList.Count() == 0 && _decompressList.Count() == 0 && _errorList.Count() == 0;
}

void DownQueuest::Init() {
    _waitList.Clear();
    _downList.Clear();
    _decompressList.Clear();
    _completeList.Clear();
    _errorList.Clear();
    group = nullptr;
}

void DownQueuest::ClearAll() {
    // Disposal has to come before Init, which empties the tables that lead to these requests.
    for (const auto& [url, request] : _downList.map) request->Dispose();
    for (const auto& [url, request] : _waitList.map) request->Dispose();
    Init();
}

void DownQueuest::OnStartDownAssets(const ResVOTable& files, DownCompleteBack completeFunc,
                                    DownProgressBack progressFunc, DownErrorBack errorFunc) {
    _completeFunc = std::move(completeFunc);
    _progressFunc = std::move(progressFunc);
    _errorFunc = std::move(errorFunc);
    // Set before anything is queued, because Complete copies it into each record and can run
    // during the loop below.
    allResTime = files.Count();
    if (files.Count() == 0) {
        // An exception from the callback for an empty set is logged here and does not reach the
        // caller.
        try {
            Complete(nullptr);
        } catch (const std::exception& error) {
            Engine::Console::LogWarning(std::string("exception:") + error.what());
        }
        return;
    }
    // The manifest goes last, so that no bundle it names is missing when it lands.
    std::vector<std::pair<std::string, ResVORef>> ordered;
    std::vector<std::pair<std::string, ResVORef>> manifests;
    for (const auto& [path, resVO] : files.map) {
        if (!resVO) continue;
        (path == kManifest ? manifests : ordered).emplace_back(path, resVO);
    }
    ordered.insert(ordered.end(), manifests.begin(), manifests.end());
    // Queue can call the completion callback at once, and that may release the owner's last
    // reference while the loop still uses this object.
    Engine::Ref<DownQueuest> hold(this);
    for (const auto& [path, resVO] : ordered) Queue(UrlKey(*resVO), resVO);
}

void DownQueuest::Complete(const Engine::Ref<DownRequest>& request) {
    if (!_completeFunc) return;
    Engine::Ref<ResCompleteVO> record = Engine::MakeRef<ResCompleteVO>();
    record->allRes = allResTime;
    // The end flag is worked out from the tables at this moment, so callers must move the request
    // to its final table before they call Complete.
    record->isEnd = isEnd();
    record->group = group;
    record->downQueue = Engine::Ref<DownQueuest>(this);
    _completeFunc(record.get(), request.get());
}

void DownQueuest::Queue(const std::string& rawUrl, const ResVORef& resVO) {
    const std::string url = Trim(rawUrl);
    if (url.empty()) {
        Complete(nullptr);
        return;
    }
    // A file already written since the last Init is reported again at once, without a new
    // download.
    if (const Engine::Ref<DownRequest>* written = _completeList.map.Find(url)) {
        Complete(*written);
        return;
    }
    // A URL that is already downloading or waiting gets no callback of its own; the earlier
    // request's result serves both.
    if (_downList.map.Find(url) || _waitList.map.Find(url)) return;
    Engine::Ref<DownRequest> request = Engine::MakeRef<DownRequest>();
    request->requestURL = url;
    request->resVO = resVO;
    request->fileSize = resVO->size;
    request->parent = this;
    request->isDynamic = isDynamicRes;
    // The queue's tables own the request, so a Ref back to the queue would make the two keep each
    // other alive.
    Engine::Handle<DownQueuest> self(this);
    request->completeFunction = [self](DownRequest& r) {
        if (DownQueuest* queue = self.get()) queue->OnLoaded(r);
    };
    request->errorFunction = [self](DownRequest& r, RequestErorr& error) {
        if (DownQueuest* queue = self.get()) queue->OnFailed(r, error);
    };
    request->processFunction = [self](DownRequest& r, float progress, std::int32_t size) {
        if (DownQueuest* queue = self.get()) queue->OnProgress(r, progress, size);
    };
    // With a limit of 1 and one file downloading, further files wait here until OnWritten calls
    // StartNext.
    if (_downList.Count() >= MAX_LOAD_REQUEST) {
        _waitList.map.Set(url, request);
        return;
    }
    // The entry must exist before the load starts: OnLoaded and OnFailed ignore a request they
    // cannot remove from this table.
    _downList.map.Set(url, request);
    request->StartLoad();
}

void DownQueuest::StartNext() {
    if (_downList.Count() >= MAX_LOAD_REQUEST || _waitList.Count() == 0) return;
    // Taking a Ref first keeps the request alive between the two tables. The manifest comes last
    // only as long as entry 0 is the oldest one waiting.
    Engine::Ref<DownRequest> next = _waitList.map.at(0).second;
    _waitList.map.Remove(next->requestURL);
    _downList.map.Set(next->requestURL, next);
    next->StartLoad();
}

void DownQueuest::OnLoaded(DownRequest& request) {
    if (isDynamicRes) {
        Engine::Console::Log("动态加载成功 资源：name:" + request.resVO->name + ",url:" + request.fullURL);
    }
    Engine::Ref<DownRequest> hold(&request);
    if (!_downList.map.Remove(request.requestURL)) return;  // Dropped by `ClearAll`.
    // Entered before the writer gets the job, because OnWritten and OnWriteFailed look the request
    // up by this name.
    _decompressList.map.Set(request.resVO->fileName, hold);
    // Unlike the request callbacks, the writer's hold a Ref, so the queue lives until the writer
    // lets go of them.
    Engine::Ref<DownQueuest> self(this);
    DecompressionAndWriteFileUtil::instance()->AddDecompressFile(
        std::move(request._model), request.resVO, true,
        FileCompleteBack([self](std::string fileName, ResVORef) { self->OnWritten(fileName); }),
        FileErrorBack(
            [self](std::string fileName, Engine::Ref<FileHandleVO> job) { self->OnWriteFailed(fileName, job.get()); }),
        false, isDynamicRes);
}

void DownQueuest::OnWritten(const std::string& fileName) {
    const Engine::Ref<DownRequest>* found = _decompressList.map.Find(fileName);
    if (!found) return;
    // Copied out because the pointer leads into the table that the next line changes.
    Engine::Ref<DownRequest> request = *found;
    _decompressList.map.Remove(fileName);
    _completeList.map.Set(request->requestURL, request);
    if (isDynamicRes) {
        Engine::Console::Log("动态资源解压成功 资源：name:" + request->resVO->name + ",url:" + request->fullURL);
    }
    StartNext();
    Complete(request);
}

void DownQueuest::OnWriteFailed(const std::string& fileName, FileHandleVO* job) {
    if (job && job->resVO && job->resVO->name == kScriptBundle) {
        // A broken script bundle makes the next start a repair.
        GameManager::instance().BtnFixGame();
        GameManager::instance().RestartGame();
        // This path leaves the tables as they are and does not call the error callback, since the
        // game is being restarted.
        return;
    }
    const Engine::Ref<DownRequest>* found = _decompressList.map.Find(fileName);
    if (!found) return;
    Engine::Ref<DownRequest> request = *found;
    _decompressList.map.Remove(fileName);
    // Neither failure handler starts the next waiting file. The rest of the set stays where it is
    // until the owner clears the queue.
    _errorList.map.Set(request->requestURL, request);
    // The writer's own error is used when it has a text; with no job or an empty text, a general
    // one is built. Working on a new object means that filling in the URL does not alter the job.
    Engine::Ref<RequestErorr> error =
        job && !job->requestError.error().empty()
            ? Engine::MakeRef<RequestErorr>(job->requestError)
            : Engine::MakeRef<RequestErorr>("", std::string(kUnknownWriteError), request->fullURL);
    // The writer knows the file, not where it came from.
    if (error->fullUrl.empty()) error->fullUrl = request->fullURL;
    if (_errorFunc) _errorFunc(request.get(), error.get());
}

void DownQueuest::OnFailed(DownRequest& request, RequestErorr& error) {
    // Keeps the request alive once the table lets go of it, as it is still needed for the error
    // table and the callback.
    Engine::Ref<DownRequest> hold(&request);
    if (!_downList.map.Remove(request.requestURL)) return;
    _errorList.map.Set(request.requestURL, hold);
    if (_errorFunc) _errorFunc(&request, &error);
}

void DownQueuest::OnProgress(DownRequest& request, float progress, std::int32_t size) {
    if (request._requestParma) request.fullURL = request._requestParma->lastFullURL;
    if (_progressFunc) _progressFunc(&request, progress, size);
}

}  // namespace GameFrameWork
