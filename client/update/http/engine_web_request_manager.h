#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/assets/loading/version_seam.h"
#include "client/update/http/request_erorr.h"
#include "engine/base/bytes.h"
#include "engine/device/web_request.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/routine.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace GameFrameWork {

enum class RequestParamType : std::int32_t { NORMAL = 1, VERSION = 2 };

class RequestParam;
using RequestSuccessBack = Engine::Delegate<void(Engine::Bytes, RequestParam*)>;
using RequestProgressBack = Engine::Delegate<void(float, RequestParam*)>;
using RequestErrorBack = Engine::Delegate<void(RequestErorr*, RequestParam*)>;

/// One CDN GET: its settings, its attempts so far and its callbacks. It ends with exactly one of `callBack` or
/// `errorBack`, unless it is disposed first. Main thread.
class RequestParam final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<RequestParam>& type);

    RequestParamType paramType = RequestParamType::NORMAL;
    std::string url;          ///< Relative to a CDN base URL, as the caller gave it.
    std::string lastFullURL;  ///< Of the latest attempt.
    RequestSuccessBack callBack;
    RequestProgressBack progressBack;  ///< Once a frame while an attempt runs, 0 to 1.
    RequestErrorBack errorBack;
    float startTime = 0;  ///< Unscaled seconds at the start of the current attempt.
    float useTime = 0;    ///< Seconds the successful attempt took.
    float lastProgress = 0;
    float lastUpdaeTime = 0;            ///< Unscaled seconds of the last change of progress.
    std::int32_t restartTimeCount = 0;  ///< Retries made; 3 forbids another.
    Engine::RoutineHandle routine;      ///< Empty once the request succeeded or was disposed.
    bool checkMD5 = false;              ///< Set for versioned files; the MD5 rule does not read it.
    ResVORef resVO;
    std::string lastError;
    std::vector<std::string> errors;  ///< Per failed attempt: error text, CDN base, full URL.
    std::int32_t cdn_index = 0;
    bool reduceHttps = false;  ///< The current attempt went over http after a secure-connection error.
    float initTime = 0;        ///< Unscaled seconds at creation.

    /// Seconds without progress after which an attempt has stalled; stored at most `global_max_timeout`.
    float timeout() const { return _timeout; }
    void SetTimeout(float seconds);

    /// Stops the running attempt (its transfer is abandoned) and drops every later callback.
    void Dispose();
    /// The CDN base URL at `cdn_index`, as the list holds it; empty when the list is.
    std::string GetUsingCDNURL() const;
    /// Chooses the CDN and scheme of the next attempt from the retries so far and the last error; the full URL.
    /// After a secure-connection error only a request whose body is checked (`BodyIsChecked`) drops to http.
    std::string GetFllURL();
    /// A versioned file with an MD5 in its entry: a loose file is checked here, a bundle by the file writer.
    bool BodyIsChecked() const;
    void AddError(const std::string& error, const std::string& fullUrl);
    void CallErorr(const Engine::Ref<RequestErorr>& error);
    void CallProgress(float progress);
    void CallSuccess(Engine::Bytes bytes);

    bool disposed() const { return _disposed; }

private:
    friend class EngineWebRequestManager;
    float _timeout = 5;
    bool _disposed = false;
    Engine::Ref<Engine::WebRequest> _transfer;  // Of the running attempt.
};

/// GETs of files below the CDN base URLs (`ResManager.resIPList`): each attempt is watched for a stall, and a
/// failed one is retried up to twice, with one second more of patience, on the CDN that the last error suggests.
/// Requests run as routines of the root component, once a frame on the main thread.
class EngineWebRequestManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<EngineWebRequestManager>& type);

    static inline float global_timeout = 5;            ///< Seconds; the stall time-out of a new request.
    static inline float global_max_timeout = 10;       ///< Seconds; no request waits longer.
    static inline std::int32_t global_net_type = 1;    ///< 2 on a local-area network, else 1.
    static inline float global_wifi_less_timeout = 2;  ///< Seconds taken off `global_timeout` on a local network.
    static inline bool debug = false;                  ///< Developer log lines.

    static EngineWebRequestManager& instance();

    /// A plain GET of `url` below a CDN base; any callback may be null.
    Engine::Ref<RequestParam> GetWithNormal(const std::string& url, RequestSuccessBack callBack,
                                            RequestErrorBack errorBack, RequestProgressBack progressBack);
    /// The same for a versioned file; a loose file's body must match the entry's MD5. `resVO` is required.
    Engine::Ref<RequestParam> GetWithVersion(const std::string& url, const ResVORef& resVO, RequestSuccessBack callBack,
                                             RequestErrorBack errorBack, RequestProgressBack progressBack);

    /// Records a failed attempt and starts the next one when retries are left; false when none may follow.
    static bool Retry(RequestParam& param, const std::string& error, const std::string& url);
    static void SetRestartTimeOut(RequestParam& param) { param.restartTimeCount = kNoMoreRetries; }

    static constexpr std::int32_t kNoMoreRetries = 3;

private:
    Engine::Ref<RequestParam> Make(RequestParamType type, const std::string& url, const ResVORef& resVO,
                                   RequestSuccessBack callBack, RequestErrorBack errorBack,
                                   RequestProgressBack progressBack);
    static void Start(RequestParam& param);
    static Engine::Routine Attempt(Engine::Ref<RequestParam> param);
};

}  // namespace GameFrameWork
