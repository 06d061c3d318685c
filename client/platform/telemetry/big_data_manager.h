#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/sync_queue.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

class ResVO;

/// The record type codes of the client's own telemetry senders.
struct BigDataType {
    static constexpr const char* DEVICE_INFO = "1";
    static constexpr const char* DECOMPRESS_START = "10";
    static constexpr const char* DECOMPRESS_END = "11";
    static constexpr const char* SCENE_CHANGE_TIME = "12";
    static constexpr const char* DECOMPRESS_INFO = "17";
    static constexpr const char* DYNAMIC_DOWN_ERROR = "18";
    static constexpr const char* PING_TIME = "81";
};

/// Posts telemetry records to the reporting endpoint from one worker thread, so that no caller waits for the
/// network. A record is a Hashtable whose "type" names its kind; it is copied when queued, so the caller may change
/// or reuse it at once.
///
/// Each post is an HTTPS POST (HTTP/1.0, form content type) of "headInfo=<header JSON>&dataType=<type>&info=<record
/// JSON>", not URL-encoded. An answer of 200 is success; another status below 400 is resent, up to 3 times; a
/// transport or certificate error or a status of 400 or more drops the record.
class BigDataManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<BigDataManager>& type);
    using CDNReportDelegate = Engine::Delegate<void(std::string, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                    std::int32_t, std::int32_t)>;

    static BigDataManager& instance();

    /// The setting naming the default endpoint; without it nothing is posted.
    static constexpr const char* urlKey = "telemetryUrl";
    static inline std::string GAME_ID = "X_FerromanthSLG";

    BigDataManager();
    ~BigDataManager() override;

    void init() {}
    /// Queues one record; `reportUrl`, unless empty, is its endpoint instead of the default.
    void Send(const Engine::IDictionary& map, const std::string& reportUrl);
    /// Reports a start-up step as a "16" record.
    void SendSetupRegisterData(std::int32_t progress, const std::string& name);
    /// Buffers one download report and sends the buffer as a "30" record once it holds five, or at once with
    /// `reportNow`.
    void SendCDNReport(ResVO* resVO, const std::string& cdn, std::int32_t timedOutCount, std::int32_t costTime,
                       std::int32_t totalCostTime, std::int32_t fileSize, std::int32_t opResult,
                       std::int32_t sourceType, const std::string& erorrInfo, bool reportNow);
    void SendDownSpeedReport(const Engine::Value&) {}
    /// Ends the worker without waiting for the network; nothing is posted afterwards.
    void StopThread();

    /// The default endpoint; from the setting at construction.
    std::string url() const;
    void SetUrl(std::string url);

    CDNReportDelegate cdnReportHandler;

private:
    struct Record {
        std::string type;
        std::int32_t count = 0;
        std::string reportUrl;
        std::string info;  // JSON of the remaining members.
    };

    std::string HeadInfo() const;
    void StartWorkerIfNeeded();
    void Work(std::stop_token stop);
    void Post(Record record, std::stop_token stop);

    Engine::SyncQueue<Record> _sendQueue;
    mutable std::mutex _lock;  // Guards the texts below, which the worker reads.
    std::string _methName = "POST";
    std::string _contentType = "application/x-www-form-urlencoded";
    std::string _deviceId;
    std::string _appVersionCode;
    std::string _gameVersionCode;
    std::string _headInfo;
    std::string _packageName;
    std::string _adId;
    std::string _url;
    std::atomic<bool> _isEnd = false;
    std::unique_ptr<std::jthread> _thread;
    std::shared_ptr<std::atomic<bool>> _workerAlive;
    std::vector<Engine::Ref<Engine::Hashtable>> _cdnReportList;
};

}  // namespace GameFrameWork
