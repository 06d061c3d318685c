/*
 * Downloads tasks of one or more files on a background thread and hands the results to callbacks
 * on the main thread. AddData copies a task into plain texts under an id and queues it in the
 * channel. Run works through the files, retrying over the CDNs, and pushes a report for each
 * attempt and one record for the finished task. Update matches both to the task by id and calls
 * back, taking at most one of each per call, so it has to be called regularly. StopThread swaps
 * the channel, which cuts off whatever the old worker still pushes.
 */
#include "client/update/background/dynamic_down_manager.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "client/assets/storage/persistent_file_util.h"
#include "client/core/log/log_manager.h"
#include "client/platform/telemetry/big_data_manager.h"
#include "client/update/hot/res_manager.h"
#include "client/util/files/directory_util.h"
#include "engine/base/clock.h"
#include "engine/base/console.h"
#include "engine/base/digest.h"
#include "engine/base/sync_queue.h"
#include "engine/device/settings.h"
#include "engine/device/web_request.h"
#include "engine/reflect/dictionary.h"

namespace GameFrameWork {

namespace Detail {

/// A file of a task as the worker sees it: texts only.
struct DynamicFile {
    std::string name;
    // Compared as exact text with the digest of the downloaded file.
    std::string md5;
    // Appended to the CDN address with nothing put between them.
    std::string urlPath;
    std::string tempPath;
    // A regular file at this path counts as present and is not downloaded again.
    std::string persistentPath;
};

// The worker's own copy of a task. The `id` is the one link back to the callbacks and records,
// which stay on the main thread.
struct DynamicTask {
    std::uint64_t id = 0;
    std::vector<DynamicFile> files;
    std::vector<std::string> cdns;
    std::string caBundle;
    // The file being worked on; it equals the number of files once the task has succeeded.
    std::int32_t loadIndex = 0;
    // Failures of the current file alone. It also selects the CDN and goes back to 0 when a file
    // succeeds.
    std::int32_t errorCount = 0;
    // Names of files found at their persistent path, not of those downloaded.
    std::vector<std::string> present;
    std::string cdn;
    std::int32_t reported = 0;  // Reports pushed so far.
};

// The result of one attempt at one file. A file that fails twice and then succeeds gives three
// reports with the same index.
struct DynamicReport {
    std::uint64_t id = 0;
    std::int32_t index = 0;
    std::string cdn;
    std::string url;
    bool failed = false;
    std::string error;
    bool overTime = false;
    bool md5 = false;
    bool lowSpeed = false;
    // False as soon as the file has to come from a CDN, which is what makes Update send telemetry
    // for the attempt.
    bool localExists = true;
    std::int64_t startTime = 0;
    std::int32_t costTime = 0;
};

struct DynamicFinished {
    std::uint64_t id = 0;
    bool isError = false;
    std::string error;
    std::string url;
    std::string cdn;
    bool overTime = false;
    bool md5 = false;
    std::int32_t errorCount = 0;
    std::int32_t loadIndex = 0;
    std::vector<std::string> present;
    std::int32_t reports = 0;  // Reports the task pushed before it finished.
};

/// The queues of one worker. A stopped worker keeps its own, which nobody reads any more.
struct DynamicChannel {
    // Guards `data` alone; the two result queues are used without it.
    mutable std::mutex lock;
    std::deque<DynamicTask> data;
    Engine::SyncQueue<DynamicReport> progress;
    Engine::SyncQueue<DynamicFinished> callBack;
    // Main thread only: a finished task waits here until every report it pushed before has been delivered, since
    // reports and finished tasks are paced one of each a frame.
    std::optional<DynamicFinished> held;
    // Reports taken so far for each task id. Update drops the entry when it delivers the finished
    // record.
    std::unordered_map<std::uint64_t, std::int32_t> delivered;

    // Does not count the task the worker has already taken out.
    std::size_t waiting() const {
        const std::lock_guard guard(lock);
        return data.size();
    }
};

}  // namespace Detail

// `ended` is set as the thread's last step, so a worker whose flag is up can be joined with hardly
// any wait.
struct DynamicDownManager::Worker {
    std::jthread thread;
    std::atomic<bool> ended{false};
};

namespace {

using namespace std::chrono_literals;
using Detail::DynamicChannel;
using Detail::DynamicFile;
using Detail::DynamicFinished;
using Detail::DynamicReport;
using Detail::DynamicTask;

constexpr auto kIdlePause = 1000ms;
// Slept after each chunk while low speed is on. It has to stay below kReadTimeOut.
constexpr auto kThrottlePause = 2000ms;
constexpr auto kResponseTimeOut = 60000ms;
constexpr auto kReadTimeOut = 5000ms;

/// Sleeps, waking early when the worker is stopped; false then.
bool Pause(std::stop_token stop, std::chrono::milliseconds length) {
    // Nobody can notify these locals: the wait ends by the time limit or by the stop token, and
    // the false predicate keeps a spurious wake-up from cutting it short.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, length, [] { return false; });
    return !stop.stop_requested();
}

/// One GET into the temporary file.
struct Transfer {
    std::FILE* file = nullptr;
    CURL* easy = nullptr;
    std::stop_token stop;
    // Read again for each chunk, so switching low speed acts on a transfer already running.
    const std::atomic<bool>* lowSpeed = nullptr;
    std::int64_t received = 0;
    // Stays -1 while the length is unknown, and the size checks are then skipped.
    std::int64_t announced = -1;
    bool started = false;
    bool throttled = false;
    bool stopped = false;
    bool timedOut = false;
    std::string error;
    // Has to be declared before `lastByte`, which is initialised from it.
    std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastByte = begin;
};

// libcurl's write callback. Returning anything but the chunk's length aborts the transfer with a
// general write error, so the real reason is left in `error` or `stopped` for Download to pick up.
std::size_t OnBody(char* data, std::size_t one, std::size_t count, void* context) {
    Transfer& transfer = *static_cast<Transfer*>(context);
    const std::size_t length = one * count;
    // The status is looked at before the first byte is written, which keeps the body of an error
    // page out of the file. An error answer without a body never gets here and is caught by
    // Download's own status check.
    if (!transfer.started) {
        transfer.started = true;
        long code = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
        if (code >= 400) {
            transfer.error = "The remote server returned an error: (" + std::to_string(code) + ")";
            return 0;
        }
        curl_off_t length = -1;
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        transfer.announced = length;
    }
    if (std::fwrite(data, 1, length, transfer.file) != length) {
        transfer.error = "cannot write the temporary file";
        return 0;
    }
    transfer.received += static_cast<std::int64_t>(length);
    // The last chunk is not slowed down: with 1000 bytes announced and 1000 received there is
    // nothing left to hold back. With an unknown length each chunk is.
    const bool complete = transfer.announced > 0 && transfer.received >= transfer.announced;
    if (!complete && transfer.lowSpeed->load()) {
        transfer.throttled = true;
        Pause(transfer.stop, kThrottlePause);
    }
    // Stamped after the pause, so that the two seconds of throttling do not count towards the
    // five-second read limit.
    transfer.lastByte = std::chrono::steady_clock::now();
    if (transfer.stop.stop_requested()) {
        transfer.stopped = true;
        return 0;
    }
    return length;
}

/// Ends a stopped transfer, and one that waits too long for its answer or for its next bytes.
int OnTick(void* context, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
    Transfer& transfer = *static_cast<Transfer*>(context);
    if (transfer.stop.stop_requested()) {
        transfer.stopped = true;
        return 1;
    }
    static_cast<void>(now);
    const auto clock = std::chrono::steady_clock::now();
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    // A code of 0 means no status has arrived, and the limit is 60 seconds from the start.
    // Afterwards it is 5 seconds from `lastByte`, so a gap of 6 seconds between chunks ends the
    // transfer.
    if (code == 0 ? clock - transfer.begin > kResponseTimeOut : clock - transfer.lastByte > kReadTimeOut) {
        transfer.timedOut = true;
        return 1;
    }
    return 0;
}

// `stopped` is kept apart from `failed` because a stopped worker leaves without a report and
// without using up an attempt.
enum class Outcome { ok, failed, stopped };

/// Downloads `url` into the file's temporary path and checks it; `error` says why it failed.
Outcome Download(const DynamicTask& task, const DynamicFile& file, const std::string& url, std::stop_token stop,
                 const std::atomic<bool>& lowSpeed, bool& throttled, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Each attempt starts from an empty file; nothing is resumed. Errors of these two calls are
    // ignored, since a folder that cannot be used shows when the file is opened.
    fs::remove(file.tempPath, ignored);
    fs::create_directories(fs::path(file.tempPath).parent_path(), ignored);
    Transfer transfer;
    transfer.stop = stop;
    transfer.lowSpeed = &lowSpeed;
    transfer.file = std::fopen(file.tempPath.c_str(), "wb");
    if (!transfer.file) {
        error = "cannot create the temporary file " + file.tempPath;
        return Outcome::failed;
    }
    CURL* easy = transfer.easy = curl_easy_init();
    if (!easy) {
        std::fclose(transfer.file);
        error = "cannot start a transfer";
        return Outcome::failed;
    }
    // libcurl keeps the pointer, so the buffer has to live until the handle is cleaned up.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Redirects are followed, so they need the same limit as the first address; otherwise an
    // answer could lead to another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which does not work well off the main
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(DynamicDownManager::bytebuff));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default, and without them OnTick would never run: neither the time
    // limits nor a stop during a silent connection would be noticed.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnTick);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // An empty setting leaves libcurl's own certificate store in use.
    if (!task.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, task.caBundle.c_str());
    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    // Closing writes out what is still buffered, so it can fail on a full disk and counts as a
    // write error. It also has to happen before the MD5 is read from the file.
    const bool closed = std::fclose(transfer.file) == 0;
    throttled = transfer.throttled;
    // Tested first, because a stop also makes libcurl return an error code that would otherwise
    // pass for a failure.
    if (transfer.stopped) return Outcome::stopped;
    const std::string sizeText = "文件大小下载不一致 curSize;" + std::to_string(transfer.received) +
                                 ",totalSize:" + std::to_string(transfer.announced) + ",path:" + file.name +
                                 ",url:" + url;
    // The transfer's own flags and text come before libcurl's code, since an abort from a callback
    // shows there just as a write error or an aborted transfer. Run searches these messages for
    // "timed out" and "MD5", so changing the wording changes how a failure is classified.
    if (transfer.timedOut || code == CURLE_OPERATION_TIMEDOUT) {
        error = "The operation has timed out: " + url;
    } else if (!transfer.error.empty()) {
        error = transfer.error;
    } else if (code == CURLE_PARTIAL_FILE) {
        error = sizeText;
    } else if (code != CURLE_OK) {
        error = std::string(curl_easy_strerror(code)) + (message[0] ? std::string(": ") + message : "");
    } else if (status >= 400) {
        error = "The remote server returned an error: (" + std::to_string(status) + ")";
    } else if (!closed) {
        error = "cannot write the temporary file " + file.tempPath;
    } else if (transfer.announced > 0 && transfer.announced != transfer.received) {
        error = sizeText;
    } else {
        // The last test, and the one way to `ok`. A file that fails it stays in the temporary
        // folder until the next attempt removes it.
        const std::string md5 = PersistentFileUtil::GetFileMD5(file.tempPath);
        if (md5 == file.md5) return Outcome::ok;
        error = "MD5校验不一致 nowMD5:" + md5 + ",versionMD5:" + file.md5 + ",path:" + file.name + ",url:" + url;
    }
    return Outcome::failed;
}

std::int64_t NowTicks() { return Engine::Clock::Current().UtcNowTicks(); }

/// The worker: task after task, file after file, until its stop token is set.
void Run(std::stop_token stop, const std::shared_ptr<DynamicChannel>& channel, const std::atomic<bool>& lowSpeed) {
    // Lives across the rounds of the loop: each round makes one attempt at one file, and the task
    // stays here until `finish` clears it.
    std::optional<DynamicTask> current;
    while (!stop.stop_requested()) {
        if (!current) {
            {
                // The lock is released before the pause below; held through it, AddData would
                // block the main thread for up to a second.
                const std::lock_guard guard(channel->lock);
                if (!channel->data.empty()) {
                    current = std::move(channel->data.front());
                    channel->data.pop_front();
                }
            }
            if (!current) {
                // Nothing signals a new task, so an idle worker may take up to a second to see it.
                Pause(stop, kIdlePause);
                continue;
            }
        }
        DynamicTask& task = *current;
        // There is at least one file, because AddData always appends the main record.
        const DynamicFile& file = task.files[static_cast<std::size_t>(task.loadIndex)];
        DynamicReport report;
        report.id = task.id;
        report.index = task.loadIndex;
        report.startTime = NowTicks();
        const auto begin = std::chrono::steady_clock::now();
        Outcome outcome = Outcome::ok;
        std::error_code ignored;
        // A file already in place succeeds without a transfer, and its report has no CDN or
        // address.
        if (std::filesystem::is_regular_file(file.persistentPath, ignored)) {
            task.present.push_back(file.name);
        } else if (task.cdns.empty()) {
            outcome = Outcome::failed;
            report.error = "no CDN to download from";
            report.localExists = false;
        } else {
            // Each failure moves on to the next CDN, and the last one is kept when they run out.
            // With two CDNs, error counts 0, 1 and 2 give indexes 0, 1 and 1.
            const std::size_t cdn = std::min(static_cast<std::size_t>(task.errorCount), task.cdns.size() - 1);
            task.cdn = task.cdns[cdn];
            report.cdn = task.cdn;
            report.url = task.cdn + file.urlPath;
            report.localExists = false;
            outcome = Download(task, file, report.url, stop, lowSpeed, report.lowSpeed, report.error);
        }
        if (outcome == Outcome::stopped || stop.stop_requested()) return;
        // Cut to whole seconds: 1.9 seconds become 1.
        report.costTime = static_cast<std::int32_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - begin).count());
        // Call it last: it clears `current`, which leaves `task` and `file` dangling. The report
        // has to be pushed and counted before, since Update holds the finished record back until
        // that many reports are delivered.
        const auto finish = [&](bool failed) {
            DynamicFinished done;
            done.id = task.id;
            done.isError = failed;
            done.error = report.error;
            done.url = report.url;
            done.cdn = task.cdn;
            done.overTime = report.overTime;
            done.md5 = report.md5;
            done.errorCount = task.errorCount;
            done.loadIndex = task.loadIndex;
            done.present = task.present;
            done.reports = task.reported;
            channel->callBack.Push(std::move(done));
            current.reset();
        };
        if (outcome == Outcome::ok) {
            channel->progress.Push(report);
            ++task.reported;
            ++task.loadIndex;
            // Gives the next file its full number of attempts, beginning with the first CDN.
            task.errorCount = 0;
            if (task.loadIndex >= static_cast<std::int32_t>(task.files.size())) finish(false);
        } else {
            report.failed = true;
            report.error += "\n";
            report.overTime = report.error.find("timed out") != std::string::npos;
            report.md5 = !report.overTime && report.error.find("MD5") != std::string::npos;
            channel->progress.Push(report);
            ++task.reported;
            // `errorCount` does not yet include this failure. If the limit were 3, failures at
            // counts 0 and 1 would be retried and the one at 2 would end the whole task, leaving
            // its remaining files untried.
            if (task.errorCount >= DynamicDownManager::maxAttempts - 1) {
                finish(true);
            } else {
                ++task.errorCount;
            }
        }
        // Spaces out files and retries. After a finished task there is no pause, so a waiting one
        // starts at once.
        if (!current) Pause(stop, kIdlePause);
    }
}

}  // namespace

// ---- DynamicDownVO

std::string DynamicDownVO::GetFileNameByResVO(ResVO& resVO) {
    // The download target and the path given to the complete callback both come from here, so the
    // two agree.
    return PersistentFileUtil::DYNAMIC_DOWN_PATH() + "/" + (resVO.isCustomAsset ? resVO.name : resVO.wwwFilePath());
}

std::string DynamicDownVO::UrlPathOf(ResVO& resVO) {
    return resVO.isCustomAsset ? resVO.name : "ABAsset/" + resVO.wwwFilePath();
}

// ---- DynamicDownManager

DynamicDownManager& DynamicDownManager::instance() {
    // Built on the first call, which also empties the temporary folder.
    static const Engine::Ref<DynamicDownManager> single = Engine::MakeRef<DynamicDownManager>();
    return *single;
}

DynamicDownManager::DynamicDownManager() : _channel(std::make_shared<DynamicChannel>()) { CleanTemporaryFolder(); }

// All workers are told to stop before the first is joined, so they wind down side by side instead
// of one after the other.
DynamicDownManager::~DynamicDownManager() {
    if (_worker) _worker->thread.request_stop();
    for (auto& retired : _retired) retired->thread.request_stop();
    _worker.reset();
    _retired.clear();  // Joins.
}

// Runs from the constructor, before there is a worker whose file could be deleted under it. A
// failure is just logged, and Download creates the folder again for each file.
void DynamicDownManager::CleanTemporaryFolder() {
    const std::string& folder = PersistentFileUtil::DYNAMIC_DOWN_PATH();
    if (folder.empty()) return;
    try {
        std::filesystem::create_directories(folder);
        DirectoryUtil::DeleteFileOrFolder(folder);
        // The clean-up takes the folder with it; the downloads need it back.
        std::filesystem::create_directories(folder);
    } catch (const std::exception& error) {
        Engine::Console::Log(std::string("DynamicDownManager") + error.what() + ",");
    }
}

std::size_t DynamicDownManager::waitingTasks() const { return _channel->waiting(); }

// Copies all the worker needs on the calling thread, so that the worker does not touch the
// records, settings or CDN list.
void DynamicDownManager::AddData(const ResVORef& resVO, const std::vector<ResVORef>& childList, std::int32_t index,
                                 DynamicCompleteBack complete, DynamicProgressBack progress, DynamicErrorBack error) {
    if (!resVO) return;
    _isEnd = false;
    auto task = Engine::MakeRef<DynamicDownVO>();
    task->resVO = resVO;
    task->complete = std::move(complete);
    task->progress = std::move(progress);
    task->error = std::move(error);
    task->list = childList;
    // The worker follows the list's order, so the main file comes after its dependencies: with two
    // of them it has index 2.
    task->list.push_back(resVO);
    task->cdn = ResManager::instance().resIPAddress;

    DynamicTask plain;
    plain.id = _nextId++;
    for (const ResVORef& file : task->list) {
        plain.files.push_back({file->name, file->md5, DynamicDownVO::UrlPathOf(*file),
                               DynamicDownVO::GetFileNameByResVO(*file), file->GetPersistentPath()->path});
    }
    const auto& cdns = *ResManager::instance().resIPList;
    for (std::int32_t i = 0; i < cdns.Count(); ++i) plain.cdns.push_back(cdns.items[static_cast<std::size_t>(i)]);
    plain.caBundle = Engine::Settings::current().GetString(Engine::WebRequest::caBundleKey);
    {
        const std::lock_guard guard(_channel->lock);
        // A full queue turns the task away, even one meant for the front. Neither it nor its
        // callbacks are kept, so none of them is called.
        if (_channel->data.size() >= maxWaitingTasks) {
            LogManager::instance().LogNormal("DynamicDownManager.dataQueue 长度过大,无法继续添加任务:len=" +
                                             std::to_string(_channel->data.size()));
            return;
        }
        // Goes ahead of the waiting tasks but does not interrupt the one being downloaded.
        if (index == -1) {
            _channel->data.push_front(std::move(plain));
        } else {
            _channel->data.push_back(std::move(plain));
        }
    }
    // `_nextId - 1` is the id given above. The worker may already have begun the task, which does
    // no harm: the id is looked up in Update, on this same thread.
    _tasks[_nextId - 1] = task;
    EnsureWorker();
}

void DynamicDownManager::ReapWorkers() {
    // Erasing a worker joins its thread, hence the test for `ended` first; a worker still in a
    // transfer would block the frame.
    std::erase_if(_retired, [](const std::unique_ptr<Worker>& worker) { return worker->ended.load(); });
}

void DynamicDownManager::EnsureWorker() {
    ReapWorkers();
    // A worker that has ended or been told to stop cannot be started again, so it is set aside and
    // a new one made.
    if (_worker && (_worker->ended || _worker->thread.get_stop_token().stop_requested())) {
        _retired.push_back(std::move(_worker));
    }
    if (_worker) return;
    _worker = std::make_unique<Worker>();
    Worker* worker = _worker.get();
    // The channel is captured by value, so a worker stays with its own after StopThread replaces
    // the member. The raw pointer remains valid when the owner moves to `_retired`, since the
    // object itself does not move.
    worker->thread = std::jthread([channel = _channel, &low = lowSpeed, worker](std::stop_token stop) {
        try {
            // An exception leaving the thread function would end the program.
            Run(stop, channel, low);
        } catch (...) {
            // The next task starts a fresh worker.
        }
        worker->ended = true;
    });
}

// Drops all tasks without calling their callbacks. The worker is asked to stop but not joined
// here, so the caller does not wait for a transfer to end.
void DynamicDownManager::StopThread() {
    _channel = std::make_shared<DynamicChannel>();
    _tasks.clear();
    _isEnd = true;
    if (_worker) {
        _worker->thread.request_stop();
        _retired.push_back(std::move(_worker));
    }
    ReapWorkers();
}

void DynamicDownManager::Update() {
    ReapWorkers();
    // A callback may call StopThread and replace the member; the local copy keeps this call on one
    // channel to its end.
    const std::shared_ptr<DynamicChannel> channel = _channel;
    if (std::optional<DynamicReport> plain = channel->progress.TryPop()) {
        // Counted even when the task is no longer known, so that its finished record can still be
        // released below.
        ++channel->delivered[plain->id];
        const auto found = _tasks.find(plain->id);
        if (found != _tasks.end()) {
            // Its own reference keeps the task alive if the callback empties `_tasks`.
            const Engine::Ref<DynamicDownVO> task = found->second;
            auto report = Engine::MakeRef<DynamicProgressVO>();
            report->mainResVO = task->resVO;
            report->downResVO = task->list.at(static_cast<std::size_t>(plain->index));
            report->index = plain->index;
            report->total = static_cast<std::int32_t>(task->list.size());
            report->data = task;
            report->cdn = plain->cdn;
            report->url = plain->url;
            report->lowSpeed = plain->lowSpeed;
            report->startTime = plain->startTime;
            report->costTime = plain->costTime;
            report->localExists = plain->localExists;
            report->isMD5Error = plain->md5;
            if (!plain->cdn.empty()) task->cdn = plain->cdn;
            // A failed attempt does not reach the progress callback. It goes to telemetry, and the
            // task's error callback hears of it when the attempts are used up.
            if (plain->failed) {
                report->requestError = Engine::MakeRef<RequestErorr>("", plain->error, plain->url, plain->overTime);
            } else if (task->progress) {
                task->progress(report.get());
            }
            if (!report->localExists) ReportCDNInfo(*report);
        }
    }
    if (!channel->held) channel->held = channel->callBack.TryPop();
    // With three reports already queued, the finished record is held from the first call and
    // delivered in the third, right after the last report.
    if (channel->held && channel->delivered[channel->held->id] >= channel->held->reports) {
        const std::optional<DynamicFinished> done = std::exchange(channel->held, std::nullopt);
        channel->delivered.erase(done->id);
        const auto found = _tasks.find(done->id);
        if (found != _tasks.end()) {
            const Engine::Ref<DynamicDownVO> task = found->second;
            // Removed before the callbacks, so that they find the task already gone from the map.
            _tasks.erase(found);
            task->exitFileDict.insert(done->present.begin(), done->present.end());
            task->errorCount = done->errorCount;
            task->loadIndex = done->loadIndex;
            if (!done->cdn.empty()) task->cdn = done->cdn;
            if (done->isError) {
                task->isError = true;
                task->isMD5Error = done->md5;
                task->requestError = Engine::MakeRef<RequestErorr>("", done->error, done->url, done->overTime);
                if (task->error) task->error(task.get(), task->requestError.get());
            } else if (task->complete) {
                // Names the main file's temporary path, also when that file was already in place
                // and nothing was downloaded to it.
                task->complete(task.get(), DynamicDownVO::GetFileNameByResVO(*task->resVO));
            }
        }
    }
}

void DynamicDownManager::ReportCDNInfo(const DynamicProgressVO& report) {
    ResVO* file = report.downResVO.get();
    if (!file) return;
    // 3 marks a transfer slowed down at least once by the low-speed switch, 2 one that was not.
    const std::int32_t source = report.lowSpeed ? 3 : 2;
    BigDataManager& telemetry = BigDataManager::instance();
    // A failed attempt sends two records, the error details and the CDN report; a successful one
    // sends just the CDN report.
    if (report.requestError) {
        Engine::Ref<Engine::Hashtable> record = Engine::MakeRef<Engine::Hashtable>();
        record->Set(Engine::Value("type"), Engine::Value(BigDataType::DYNAMIC_DOWN_ERROR));
        record->Set(Engine::Value("fileName"), Engine::Value(file->fileName));
        record->Set(Engine::Value("url"), Engine::Value(report.url));
        record->Set(Engine::Value("error"), Engine::Value(report.requestError->error()));
        record->Set(Engine::Value("overCount"), Engine::Value(RequestErorr::SetOverTimeCount()));
        telemetry.Send(*record, "");
        // The result code is -2 for an MD5 mismatch and -1 for other failures; a success sends 0.
        telemetry.SendCDNReport(file, report.cdn, 1, report.costTime, report.costTime, file->size,
                                report.isMD5Error ? -2 : -1, source, report.requestError->error(), true);
        return;
    }
    telemetry.SendCDNReport(file, report.cdn, 0, report.costTime, report.costTime, file->size, 0, source, "", false);
}

}  // namespace GameFrameWork
