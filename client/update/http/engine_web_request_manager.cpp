/*
 * Runs a download as a chain of coroutine attempts that share one request object. Make fills the
 * request and Start launches Attempt, which gets its address from GetFllURL, polls the transfer
 * once a frame and ends in CallSuccess, in CallErorr or in Retry, which starts the next Attempt.
 * The attempts hand state on through restartTimeCount, lastError and cdn_index, so a failure has
 * to be recorded before the next address is chosen. A transfer is released before its outcome is
 * retried or reported, and callbacks stay silent once the request is disposed.
 */
#include "client/update/http/engine_web_request_manager.h"

#include "client/assets/storage/local_data.h"
#include "client/assets/storage/md5_util.h"
#include "client/core/singleton/behaviour_singleton.h"
#include "client/lua/host/lua_manager.h"
#include "client/update/hot/res_manager.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/device/web_request.h"
#include "engine/scene/time.h"

namespace GameFrameWork {

namespace {

// GetFllURL searches the last error for "超时", which this text contains; rewording it changes which
// CDN is tried after a stall.
constexpr std::string_view kStallText = "下载超时";
constexpr std::string_view kMd5Text = "MD5校验不一致";
constexpr std::string_view kOverTimeKey = "DownOverTimeCount";
constexpr float kRetryExtraSeconds = 1;

float Now() { return Engine::Time::unscaledTime(); }

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

/// The address with every "https" made "http".
std::string OverHttp(std::string url) {
    for (std::size_t at = url.find("https"); at != std::string::npos; at = url.find("https", at + 4))
        url.erase(at + 4, 1);
    return url;
}

// Reads the manager's list afresh on each call, so an attempt sees the list as it is when it
// starts. Without a list it returns a static empty vector, which keeps the returned reference
// valid.
const std::vector<std::string>& CdnList() {
    static const std::vector<std::string> none;
    const auto& list = ResManager::instance().resIPList;
    return list ? list->items : none;
}

}  // namespace

// The count is kept as decimal text. With the key absent, successive calls return 0, 1, 2. Text
// that std::stoi rejects is logged and left as stored.
std::int32_t RequestErorr::SetOverTimeCount() {
    try {
        LocalData& data = LocalData::instance();
        if (!data.Judge(kOverTimeKey)) {
            data.SetData(kOverTimeKey, Engine::Value(std::string("0")));
            return 0;
        }
        const std::int32_t count = std::stoi(LocalData::TextOf(data.GetData(kOverTimeKey))) + 1;
        data.SetData(kOverTimeKey, Engine::Value(std::to_string(count)));
        return count;
    } catch (const std::exception& error) {
        Engine::Console::Log(std::string(error.what()) + "," + Engine::TraceOf(error));
        return 0;
    }
}

// ---- RequestParam

void RequestParam::SetTimeout(float seconds) {
    _timeout = std::min(seconds, EngineWebRequestManager::global_max_timeout);
}

// The flag is set first, so a callback reached from here on is dropped. The transfer is aborted
// separately because stopping the routine skips the clean-up at the end of Attempt.
void RequestParam::Dispose() {
    _disposed = true;
    if (routine) Engine::Routines::Stop(routine);
    routine = {};
    if (_transfer) _transfer->Abort();
    _transfer = nullptr;
}

std::string RequestParam::GetUsingCDNURL() const {
    const auto& list = CdnList();
    if (list.empty()) return {};
    // The clamp keeps the lookup in range even if the list has become shorter since cdn_index was
    // chosen.
    return list[static_cast<std::size_t>(
        std::clamp<std::int32_t>(cdn_index, 0, static_cast<std::int32_t>(list.size()) - 1))];
}

std::string RequestParam::GetFllURL() {
    reduceHttps = false;
    cdn_index = 0;
    const std::int32_t n = restartTimeCount;
    const std::string& e = lastError;
    std::int32_t index = n;
    if (e.empty()) {
        index = n;
    } else if (LuaManager::CheckSSLError(e)) {
        // A first retry after a secure-connection error (n = 1) stays on CDN 0; the second (n = 2)
        // moves on to index 2, or to the last CDN of a shorter list.
        index = n < 2 ? 0 : n;
        // Plain http lets whoever is on the way change the body: only a body checked against the MD5 of its entry
        // may come that way. The version files name what is fetched and run, so they stay on https.
        reduceHttps = BodyIsChecked();
    } else if (Contains(e, "destination host") || Contains(e, "timeout") || Contains(e, "Received no data") ||
               Contains(e, "Failed to receive data")) {
        index = n;
    } else if (Contains(e, "超时")) {
        // A stall shifts the index by a random step around the retry count, so requests that
        // stalled together need not all move to the same CDN. A result outside the list is clamped
        // below.
        index = n + Engine::Random::Range(-1, 2);
    }
    const auto& list = CdnList();
    const std::int32_t last = static_cast<std::int32_t>(list.size()) - 1;
    cdn_index = std::clamp(index, 0, std::max(last, 0));
    std::string base = list.empty() ? std::string() : list[static_cast<std::size_t>(cdn_index)];
    if (reduceHttps) base = OverHttp(*LuaManager::ReduceHttps(base));
    if (cdn_index > 0 && EngineWebRequestManager::debug) Engine::Console::Log("重试 切换CDN:" + base);
    // The two parts are joined as they are, so a separating slash has to come from the base or
    // from `url`.
    lastFullURL = base + url;
    return lastFullURL;
}

bool RequestParam::BodyIsChecked() const {
    return paramType == RequestParamType::VERSION && resVO && !resVO->md5.empty();
}

// Appends three strings per failure, so two failures leave six. cdn_index still belongs to the
// failed attempt here, because only GetFllURL changes it.
void RequestParam::AddError(const std::string& error, const std::string& fullUrl) {
    errors.push_back(error);
    errors.push_back(GetUsingCDNURL());
    errors.push_back(fullUrl);
    lastError = error;
}

void RequestParam::CallErorr(const Engine::Ref<RequestErorr>& error) {
    // Cleared before the callback, so a Dispose called inside it does not try to stop the routine
    // that is making the call. CallSuccess does the same.
    routine = {};
    if (errorBack && !_disposed) errorBack(error.get(), this);
}

void RequestParam::CallProgress(float progress) {
    if (progressBack && !_disposed) progressBack(progress, this);
}

void RequestParam::CallSuccess(Engine::Bytes bytes) {
    routine = {};
    if (callBack && !_disposed) callBack(std::move(bytes), this);
}

// ---- EngineWebRequestManager

EngineWebRequestManager& EngineWebRequestManager::instance() {
    static Engine::Ref<EngineWebRequestManager> shared = Engine::MakeRef<EngineWebRequestManager>();
    return *shared;
}

Engine::Ref<RequestParam> EngineWebRequestManager::GetWithNormal(const std::string& url, RequestSuccessBack callBack,
                                                                 RequestErrorBack errorBack,
                                                                 RequestProgressBack progressBack) {
    return Make(RequestParamType::NORMAL, url, nullptr, std::move(callBack), std::move(errorBack),
                std::move(progressBack));
}

Engine::Ref<RequestParam> EngineWebRequestManager::GetWithVersion(const std::string& url, const ResVORef& resVO,
                                                                  RequestSuccessBack callBack,
                                                                  RequestErrorBack errorBack,
                                                                  RequestProgressBack progressBack) {
    // Thrown before a request exists, so the caller gets the exception and `errorBack` is not
    // called.
    if (!resVO) throw Engine::Error("GetWithVersion of {} needs its version entry", url);
    return Make(RequestParamType::VERSION, url, resVO, std::move(callBack), std::move(errorBack),
                std::move(progressBack));
}

Engine::Ref<RequestParam> EngineWebRequestManager::Make(RequestParamType type, const std::string& url,
                                                        const ResVORef& resVO, RequestSuccessBack callBack,
                                                        RequestErrorBack errorBack, RequestProgressBack progressBack) {
    Engine::Ref<RequestParam> param = Engine::MakeRef<RequestParam>();
    param->initTime = Now();
    param->paramType = type;
    param->checkMD5 = type == RequestParamType::VERSION;
    float timeout = global_timeout;
    // With the defaults, a local network starts at 5 - 2 = 3 seconds.
    if (global_net_type == 2) timeout -= global_wifi_less_timeout;
    param->SetTimeout(timeout);
    param->url = url;
    param->resVO = resVO;
    param->callBack = std::move(callBack);
    param->errorBack = std::move(errorBack);
    param->progressBack = std::move(progressBack);
    if (CdnList().empty()) {
        // Nothing can be fetched: say so through the one failure callback rather than ask an empty address.
        auto error = Engine::MakeRef<RequestErorr>("", "CDN list is empty", url);
        param->AddError(error->otherErorr, url);
        // This runs `errorBack` before Make returns, so the callback must use the request it is
        // passed: the caller does not hold the returned one yet.
        param->CallErorr(error);
        return param;
    }
    Start(*param);
    return param;
}

void EngineWebRequestManager::Start(RequestParam& param) {
    auto* host = dynamic_cast<Engine::Behaviour*>(SingletonRoot().get());
    // The Ref passed to the coroutine keeps the request alive while the attempt runs, even if the
    // caller drops its own.
    Engine::RoutineHandle handle = Engine::Routines::Start(host, Attempt(Engine::Ref<RequestParam>(&param)));
    // An attempt that ended at once (a retry chain or an answer) has cleared or replaced the handle itself.
    if (!handle.isDone()) param.routine = handle;
}

bool EngineWebRequestManager::Retry(RequestParam& param, const std::string& error, const std::string& url) {
    // Recorded before the retry test, so the final failure is listed too, and before Start,
    // because the new attempt reads lastError straight away.
    param.AddError(error, url);
    if (debug) {
        Engine::Console::Log("下载失败,开始重试,当前使用的CDN:" + param.GetUsingCDNURL() + ",url:" + url +
                             ",reason:" + error);
    }
    // Counts 0 and 1 allow a retry, which makes three attempts at most. On false the caller has to
    // report the failure itself.
    if (param.restartTimeCount > 1 || param._disposed) return false;
    param.restartTimeCount += 1;
    // With the defaults the patience grows from 5 to 6 to 7 seconds; SetTimeout caps it at
    // global_max_timeout.
    param.SetTimeout(param.timeout() + kRetryExtraSeconds);
    Start(param);
    return true;
}

Engine::Routine EngineWebRequestManager::Attempt(Engine::Ref<RequestParam> param) {
    const std::string fullUrl = param->GetFllURL();
    Engine::Ref<Engine::WebRequest> transfer = Engine::WebRequest::Get(fullUrl);
    param->_transfer = transfer;
    transfer->Send();
    param->startTime = Now();
    param->useTime = 0;
    param->lastProgress = 0;
    param->lastUpdaeTime = Now();
    // Every exit below ends this attempt's transfer unless the request moved on to another one.
    auto release = [&] {
        transfer->Abort();
        if (param->_transfer == transfer) param->_transfer = nullptr;
    };

    while (!transfer->isDone()) {
        const float progress = transfer->downloadProgress();
        // Any change of progress restarts the stall clock, so a slow transfer that keeps moving is
        // not cut off. With a time-out of 5, progress last changed at second 12 fails on the first
        // frame after second 17.
        if (progress != param->lastProgress || param->lastUpdaeTime <= 0) param->lastUpdaeTime = Now();
        param->lastProgress = progress;
        if (Now() - param->lastUpdaeTime > param->timeout()) {
            release();
            // Has to come before Retry, which may store the next attempt's handle in this field;
            // clearing it afterwards would lose that handle.
            param->routine = {};
            if (Retry(*param, std::string(kStallText), fullUrl)) co_return;
            param->CallErorr(Engine::MakeRef<RequestErorr>("", std::string(kStallText), fullUrl, true));
            co_return;
        }
        param->CallProgress(progress);
        co_await Engine::Wait::NextFrame{};
    }

    // A successful transfer with an empty body counts as a failure and takes the retry path at the
    // end.
    if (transfer->succeeded() && !transfer->body().empty()) {
        param->useTime = Now() - param->startTime;
        // Taken before release() aborts the transfer that holds it.
        Engine::Bytes body = transfer->body();
        release();
        if (param->paramType == RequestParamType::VERSION && param->resVO && param->resVO->isCustomAsset &&
            MD5Util::GetMD5WithBytes(&body) != param->resVO->md5) {
            // Setting the count to 3 makes the following Retry record the error and log it but
            // refuse another attempt, so its result is ignored and the mismatch is reported at
            // once.
            SetRestartTimeOut(*param);
            Retry(*param, std::string(kMd5Text), fullUrl);
            param->CallErorr(Engine::MakeRef<RequestErorr>("", std::string(kMd5Text), fullUrl));
            co_return;
        }
        if (debug) Engine::Console::Log("下载成功:url:" + fullUrl);
        param->CallSuccess(std::move(body));
        co_return;
    }

    // otherErorr is empty on this path, so the substitute text keeps error() from returning
    // nothing. It is read before the transfer is released.
    const std::string wwwError = transfer->error().empty() ? std::string("ErrorNull") : transfer->error();
    param->routine = {};
    release();
    if (Retry(*param, wwwError, fullUrl)) co_return;
    param->CallErorr(Engine::MakeRef<RequestErorr>(wwwError, "", fullUrl));
}

}  // namespace GameFrameWork
