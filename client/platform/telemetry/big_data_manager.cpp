#include "client/platform/telemetry/big_data_manager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>

#include "client/core/log/log_manager.h"
#include "client/lua/convert/same_property_object_util.h"
#include "client/lua/json/json_node.h"
#include "client/platform/facade/platform_manager.h"
#include "client/update/version/game_version.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/device/settings.h"
#include "engine/device/web_request.h"
#include "engine/reflect/list.h"

namespace GameFrameWork {
namespace {

constexpr int maxResends = 3;
constexpr auto busyPause = std::chrono::milliseconds(100);
constexpr auto idlePause = std::chrono::milliseconds(800);
constexpr double postTimeout = 30;  // Seconds; a dead endpoint ends the post, and quit aborts it sooner.
constexpr double postStall = 10;

/// A record's resend counter: an integer, or a text holding one; anything else throws.
std::int32_t CountOf(const Engine::Value& count) {
    if (const std::string* text = count.TextIf()) {
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
        if (error != std::errc() || end != text->data() + text->size())
            throw Engine::Error("the record's count \"{}\" is no integer", *text);
        return number;
    }
    return count.AsInt32();
}

std::string TimeNowMilliseconds() { return std::to_string(Engine::Clock::Current().UtcNowTicks() / 10'000); }

}  // namespace

BigDataManager& BigDataManager::instance() {
    static Engine::Ref<BigDataManager> manager = Engine::MakeRef<BigDataManager>();
    return *manager;
}

BigDataManager::BigDataManager() {
    PlatformManager& platform = PlatformManager::instance();
    _deviceId = platform.getHardWareUniqueCode();
    _appVersionCode = platform.GetAppPackageVersion();
    _packageName = platform.GetAppPackageName();
    _url = Engine::Settings::current().GetString(urlKey, "");
}

BigDataManager::~BigDataManager() { StopThread(); }

std::string BigDataManager::url() const {
    const std::lock_guard lock(_lock);
    return _url;
}

void BigDataManager::SetUrl(std::string url) {
    const std::lock_guard lock(_lock);
    _url = std::move(url);
}

std::string BigDataManager::HeadInfo() const {
    const std::lock_guard lock(_lock);
    return _headInfo;
}

void BigDataManager::Send(const Engine::IDictionary& map, const std::string& reportUrl) {
    bool rebuild = false;
    {
        const std::lock_guard lock(_lock);
        if (_gameVersionCode.empty()) {
            _gameVersionCode = GameVersion::instance().curVersionTime;
            rebuild = true;
        }
        if (_adId.empty()) {
            _adId = PlatformManager::instance().GetAdId();
            rebuild = true;
        }
        if (_deviceId.empty()) _deviceId = PlatformManager::instance().getHardWareUniqueCode();
        if (_deviceId.empty()) {
            LogManager::instance().LogNormal(Engine::Value("BigDataManager.send deviceId  get null. give up send"));
            return;
        }
        if (rebuild || _headInfo.empty()) {
            const nlohmann::ordered_json header = {{"deviceId", _deviceId},
                                                   {"appVersion", _appVersionCode},
                                                   {"gameVersion", _gameVersionCode},
                                                   {"packageName", _packageName},
                                                   {"adId", _adId},
                                                   {"gameId", GAME_ID}};
            _headInfo = "headInfo=" + header.dump() + "&";
        }
    }

    // The worker gets its own copy: the caller's table may change at once, and only this thread may read it.
    Record record;
    try {
        const Engine::Value copy =
            SamePropertyObjectUtil::CloneObject(Engine::Value(const_cast<Engine::IDictionary*>(&map)));
        auto* table = dynamic_cast<Engine::IDictionary*>(copy.AsObject());
        if (!table) return;
        Engine::Value member;
        if (table->TryGetValue(Engine::Value("type"), member))
            if (const std::string* text = member.TextIf()) record.type = *text;
        if (table->TryGetValue(Engine::Value("count"), member)) record.count = CountOf(member) + 1;
        if (table->TryGetValue(Engine::Value("__reportUrl"), member))
            if (const std::string* text = member.TextIf()) record.reportUrl = *text;
        if (!reportUrl.empty()) record.reportUrl = reportUrl;
        for (const char* key : {"type", "count", "__reportUrl"}) table->Remove(Engine::Value(key));
        Engine::Ref<JSONNode> json = SamePropertyObjectUtil::HashtableToJson(table);
        record.info = json ? json->ToString() : "{}";
    } catch (const std::exception&) {
        return;  // A record that cannot be encoded is dropped, as the worker would drop it.
    }
    _sendQueue.Push(std::move(record));
    StartWorkerIfNeeded();
}

void BigDataManager::StartWorkerIfNeeded() {
    if (_thread && _workerAlive && !*_workerAlive) _thread.reset();
    if (_thread) return;
    _workerAlive = std::make_shared<std::atomic<bool>>(true);
    _thread = std::make_unique<std::jthread>([this, alive = _workerAlive](std::stop_token stop) {
        try {
            Work(stop);
        } catch (...) {
            // An error outside one record ends the worker; the next send starts another.
        }
        *alive = false;
    });
}

void BigDataManager::Work(std::stop_token stop) {
    std::mutex sleeping;
    std::condition_variable_any wake;
    while (!_isEnd && !stop.stop_requested()) {
        if (std::optional<Record> record = _sendQueue.TryPop()) {
            try {
                Post(std::move(*record), stop);
            } catch (...) {
                // One bad record is dropped.
            }
        }
        std::unique_lock lock(sleeping);
        wake.wait_for(lock, stop, _sendQueue.size() > 0 ? busyPause : idlePause, [] { return false; });
    }
}

void BigDataManager::Post(Record record, std::stop_token stop) {
    const std::string endpoint = record.reportUrl.empty() ? url() : record.reportUrl;
    for (std::int32_t counter = record.count;; ++counter) {
        if (_isEnd || stop.stop_requested()) return;
        std::string body = HeadInfo() + "dataType=" + record.type + "&info=" + record.info;
        Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Post(endpoint, std::move(body), _contentType);
        request->http10 = true;
        request->timeout = postTimeout;
        request->stallTimeout = postStall;
        request->SendBlocking(stop);
        const long status = request->responseCode();
        if (request->succeeded() && status == 200) return;
        const bool resend = request->succeeded() && status < 400;
        if (!resend || counter >= maxResends) return;  // The first post has counter 0: at most 3 resends.
    }
}

void BigDataManager::SendSetupRegisterData(std::int32_t progress, const std::string& name) {
    Engine::Ref<Engine::Hashtable> record = Engine::MakeRef<Engine::Hashtable>();
    record->Set(Engine::Value("progress"), Engine::Value(std::to_string(progress)));
    record->Set(Engine::Value("name"), Engine::Value(name));
    record->Set(Engine::Value("type"), Engine::Value("16"));
    Send(*record, "");
}

void BigDataManager::SendCDNReport(ResVO* resVO, const std::string& cdn, std::int32_t timedOutCount,
                                   std::int32_t costTime, std::int32_t totalCostTime, std::int32_t fileSize,
                                   std::int32_t opResult, std::int32_t sourceType, const std::string& erorrInfo,
                                   bool reportNow) {
    totalCostTime = std::max(costTime, totalCostTime);
    Engine::Ref<Engine::Hashtable> report = Engine::MakeRef<Engine::Hashtable>();
    report->Set(Engine::Value("fileName"), Engine::Value(resVO ? resVO->fileName : std::string()));
    report->Set(Engine::Value("pathName"), Engine::Value(resVO ? resVO->name : std::string()));
    report->Set(Engine::Value("cdn"), Engine::Value(cdn));
    report->Set(Engine::Value("timedOutCount"), Engine::Value(timedOutCount));
    report->Set(Engine::Value("costTime"), Engine::Value(costTime));
    report->Set(Engine::Value("totalCostTime"), Engine::Value(totalCostTime));
    report->Set(Engine::Value("fileSize"), Engine::Value(fileSize));
    report->Set(Engine::Value("opResult"), Engine::Value(opResult));
    report->Set(Engine::Value("sourceType"), Engine::Value(sourceType));
    report->Set(Engine::Value("time"), Engine::Value(TimeNowMilliseconds()));
    report->Set(Engine::Value("erorrInfo"), Engine::Value(erorrInfo));
    _cdnReportList.push_back(report);
    if (_cdnReportList.size() > 4 || reportNow) {
        Engine::Ref<Engine::ArrayList> list = Engine::MakeRef<Engine::ArrayList>();
        for (const Engine::Ref<Engine::Hashtable>& buffered : _cdnReportList) list->Add(Engine::Value(buffered));
        Engine::Ref<Engine::Hashtable> record = Engine::MakeRef<Engine::Hashtable>();
        record->Set(Engine::Value("type"), Engine::Value("30"));
        record->Set(Engine::Value("dataList"), Engine::Value(list));
        Send(*record, "");
        _cdnReportList.clear();
    }
    if (cdnReportHandler) cdnReportHandler(cdn, timedOutCount, costTime, totalCostTime, fileSize, opResult, sourceType);
}

void BigDataManager::StopThread() {
    _isEnd = true;
    if (_thread) {
        _thread->request_stop();  // Aborts a post in flight; the join is then quick.
        _thread.reset();
    }
}

}  // namespace GameFrameWork
