#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client/update/http/request_erorr.h"
#include "client/update/version/res_vo.h"
#include "engine/reflect/delegate.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

using ResVORef = Engine::Ref<ResVO>;
class DynamicDownVO;
class DynamicProgressVO;

using DynamicCompleteBack = Engine::Delegate<void(DynamicDownVO*, std::string)>;
using DynamicProgressBack = Engine::Delegate<void(DynamicProgressVO*)>;
using DynamicErrorBack = Engine::Delegate<void(DynamicDownVO*, RequestErorr*)>;

/// One background download: a bundle's missing dependencies, then the bundle, file after file into the temporary
/// folder. Main thread; the worker sees only a plain copy of it.
class DynamicDownVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DynamicDownVO>& type);

    std::string cdn;  ///< CDN base of the latest attempt.
    ResVORef resVO;   ///< The main entry.
    std::int32_t errorCount = 0;
    DynamicCompleteBack complete;
    DynamicProgressBack progress;
    DynamicErrorBack error;
    bool isError = false;
    bool isMD5Error = false;
    Engine::Ref<RequestErorr> requestError = Engine::MakeRef<RequestErorr>();
    std::vector<ResVORef> list;  ///< The files, the main entry last.
    std::int32_t loadIndex = 0;
    std::set<std::string> exitFileDict;  ///< Asset paths of the files found in persistent storage.

    bool IsPresent(const ResVO& file) const { return exitFileDict.contains(file.name); }

    /// Where a file waits in the temporary folder: its asset path for a loose file, its CDN name for a bundle.
    static std::string GetFileNameByResVO(ResVO& resVO);
    /// Below the CDN base: a loose file's asset path, else "ABAsset/" + its CDN name.
    static std::string UrlPathOf(ResVO& resVO);
};

/// One attempt at one file of a task, or a file found present.
class DynamicProgressVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DynamicProgressVO>& type);

    ResVORef mainResVO;
    ResVORef downResVO;
    std::int32_t index = 0;  ///< Of the file in its task.
    std::int32_t total = 0;  ///< Files of the task.
    Engine::Ref<DynamicDownVO> data;
    std::string cdn;
    Engine::Ref<RequestErorr> requestError;  ///< Null when the attempt succeeded.
    bool isMD5Error = false;
    std::string url;
    bool lowSpeed = false;       ///< The attempt was throttled.
    std::int64_t startTime = 0;  ///< Wall clock, 100 ns ticks.
    std::int32_t costTime = 0;   ///< Whole seconds.
    bool localExists = false;    ///< Nothing was downloaded.
};

namespace Detail {
struct DynamicChannel;
}

/// The background downloader: one worker thread with its own HTTP client fetches task after task, file after file,
/// checks each file's length and MD5 and tries a failing file up to four times on the next CDNs. It reads 10 KB per
/// 2 s while `lowSpeed` is set. Results wait in synchronized queues; `Update` (main thread, every frame) hands out
/// at most one report and one finished task. Each worker has its own stop token and queues: once stopped it
/// delivers nothing more.
class DynamicDownManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DynamicDownManager>& type);

    static constexpr std::int32_t bytebuff = 10240;  ///< Read size, bytes.
    static constexpr std::size_t maxWaitingTasks = 1000;
    static constexpr std::int32_t maxAttempts = 4;  ///< Per file, in a row.

    /// Made on first use; it cleans the temporary folder then.
    static DynamicDownManager& instance();

    DynamicDownManager();
    ~DynamicDownManager() override;

    /// Throttle, set while the foreground download groups work. Read by the worker between reads.
    std::atomic<bool> lowSpeed{false};

    /// Queues a task of `childList` then `resVO`; index -1 puts it before the waiting tasks. Dropped, with a log
    /// line and no callback, when 1000 tasks wait.
    void AddData(const ResVORef& resVO, const std::vector<ResVORef>& childList, std::int32_t index,
                 DynamicCompleteBack complete, DynamicProgressBack progress, DynamicErrorBack error);
    /// Delivers at most one report and one finished task.
    void Update();
    /// Drops every task and result and stops the worker; the next `AddData` starts a fresh one.
    void StopThread();
    /// Empties the temporary folder's files and makes sure the folder exists.
    static void CleanTemporaryFolder();

    std::size_t waitingTasks() const;
    bool isEnd() const { return _isEnd; }
    bool hasWorker() const { return _worker != nullptr; }

    struct Worker;

private:
    void EnsureWorker();
    void ReapWorkers();
    void ReportCDNInfo(const DynamicProgressVO& report);

    bool _isEnd = false;
    std::shared_ptr<Detail::DynamicChannel> _channel;
    std::unique_ptr<Worker> _worker;
    std::vector<std::unique_ptr<Worker>> _retired;  // Stopped, joined once they have ended.
    std::map<std::uint64_t, Engine::Ref<DynamicDownVO>> _tasks;
    std::uint64_t _nextId = 1;
};

}  // namespace GameFrameWork
