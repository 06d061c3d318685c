#include "client/platform/telemetry/log_upload_manager.h"

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "client/core/log/log_manager.h"
#include "client/platform/facade/platform_manager.h"
#include "engine/base/clock.h"
#include "engine/base/compress.h"
#include "engine/base/date_time.h"
#include "engine/device/service_sink.h"
#include "engine/device/system_info.h"
#include "engine/device/web_request.h"

namespace GameFrameWork {
namespace {

constexpr const char* crashSink = "crash_reports";

void PostAndLog(const std::string& url, const Engine::WebForm& form, const std::string& prefix) {
    Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Post(url, form);
    request->Send()->OnCompleted([prefix](Engine::WebRequestOperation& operation) {
        if (!operation.webRequest().succeeded())
            LogManager::instance().LogNormal(Engine::Value(prefix + operation.webRequest().error()));
    });
}

}  // namespace

LogUpLoadManager& LogUpLoadManager::instance() {
    static Engine::Ref<LogUpLoadManager> manager = Engine::MakeRef<LogUpLoadManager>();
    return *manager;
}

Engine::Bytes LogUpLoadManager::zipCompress(const Engine::Bytes& sourceByte) {
    return Engine::Compress::GzipCompress(sourceByte);
}
Engine::Bytes LogUpLoadManager::zipDecompress(const Engine::Bytes& sourceByte) {
    return Engine::Compress::GzipDecompress(sourceByte);
}
void LogUpLoadManager::CopyStream(Engine::MemoryStream& input, Engine::MemoryStream& output) {
    constexpr std::int32_t chunk = 2000;
    for (Engine::Bytes read = input.Read(chunk); !read.empty(); read = input.Read(chunk)) output.Write(read);
    output.Flush();
}

Engine::Ref<Engine::MemoryStream> LogUpLoadManager::compressStream(const Engine::Bytes& sourceByte) {
    Engine::Ref<Engine::MemoryStream> stream = Engine::MakeRef<Engine::MemoryStream>();
    stream->Write(Engine::Compress::ZlibCompress(sourceByte));
    return stream;
}

Engine::Ref<Engine::MemoryStream> LogUpLoadManager::deCompressStream(const Engine::Bytes& sourceByte) {
    Engine::Ref<Engine::MemoryStream> stream = Engine::MakeRef<Engine::MemoryStream>();
    stream->Write(Engine::Compress::ZlibDecompress(sourceByte));
    return stream;
}

Engine::Bytes LogUpLoadManager::compressBytes(const Engine::Bytes& sourceByte) {
    return compressStream(sourceByte)->ToArray();
}
Engine::Bytes LogUpLoadManager::deCompressBytes(const Engine::Bytes& sourceByte) {
    return deCompressStream(sourceByte)->ToArray();
}

std::string LogUpLoadManager::GetNowTime() { return std::to_string(Engine::Clock::Current().UtcNowTicks() / 10'000); }

void LogUpLoadManager::UpLoadLog(const std::string&, const std::string& id, const std::string& date,
                                 const std::string& log, const std::string&) {
    if (id.empty() || date.empty() || log.empty()) return;
    try {
        Engine::ServiceSink::Write(crashSink,
                                   {{"kind", "handledException"}, {"name", id}, {"message", date}, {"stack", log}});
    } catch (const std::exception&) {
        // The crash-report service's failures are not the game's.
    }
}

void LogUpLoadManager::UpLoadInfo(const std::string& url, Engine::WebForm newForm) {
    if (url.empty()) return;
    newForm.AddField("uuid", PlatformManager::instance().getHardWareUniqueCode());
    PostAndLog(url, newForm, "上报信息接口WWWUpLoadInfo：");
}

std::string LogUpLoadManager::LogFileName(const std::string& id) {
    return id + "_" + Engine::DateTime::Now().ToString("yyyy-MM-dd") + ".log";
}

void LogUpLoadManager::UpLoad(const std::string& url, const std::string& id, const std::string& date,
                              const Engine::Bytes& logByte) {
    Engine::WebForm form;
    form.AddField("userId", id);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    // The graphics device has no name here: the engine draws through a context that names no adapter.
    form.AddField("phoneInfo", Engine::SystemInfo::deviceModel() + "|" + host + "-");
    form.AddField("time", date);
    form.AddFile("log", logByte, LogFileName(id));
    form.AddField("platform", std::to_string(PlatformManager::instance().loginType()));
    PostAndLog(url, form, "上报日志接口UpLoad：");
}

}  // namespace GameFrameWork
