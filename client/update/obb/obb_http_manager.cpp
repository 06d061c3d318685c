/*
 * Fetches the expansion file in a chain of steps, each started by the one before. `NeedLoadObb`
 * resets the flags and computes the paths, `RequestConfig` learns the CDN base,
 * `RequestDigestList` learns the expected MD5 and hands `RunTransfer` to a pool worker. That loop
 * repeats `Attempt` until `Complete` has checked and moved the file, or `LoadError` or a stop ends
 * it. The outcome is passed on through atomic flags, with the error text and the try table under
 * `_lock`.
 */
#include "client/update/obb/obb_http_manager.h"

#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "client/core/log/log_manager.h"
#include "client/platform/android/android_bright.h"
#include "client/update/obb/obb_down_win.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/thread_pool.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/device/web_request.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t defaultVersionCode = 12;  // Without the Android bridge.

// The steady clock is used because only differences matter here, and a change of the device's time
// must not trigger a time-out or distort the speed.
std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Wall-clock ticks (100 ns), the cache breaker of every request.
std::string Ticks() { return std::to_string(std::chrono::system_clock::now().time_since_epoch().count() / 100); }

void Log(const std::string& text) { LogManager::instance().LogNormal(Engine::Value(text)); }

/// A curl easy handle for `url`, with the time-outs and the trusted authorities of the web requests.
struct Easy {
    explicit Easy(const std::string& url) : handle(curl_easy_init()) {
        if (!handle) throw Engine::Error("cannot start a transfer");
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        // Transfers run on pool threads, where curl must not use signals for its time-outs.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ObbHttpManager::TimeOutWait));
        const std::string ca = Engine::Settings::current().GetString(Engine::WebRequest::caBundleKey);
        if (!ca.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, ca.c_str());
    }
    ~Easy() { curl_easy_cleanup(handle); }
    Easy(const Easy&) = delete;
    Easy& operator=(const Easy&) = delete;
    CURL* handle;
};

/// One GET of the file's rest into the temporary file.
struct Body {
    ObbHttpManager& manager;
    std::FILE* file;
    // `resumed` is the length of the temporary file at the start. `received` begins at the same
    // value, so it and `total` count bytes of the whole file, not of this request.
    std::int64_t resumed;
    std::int64_t received;
    std::int64_t total = -1;  // Known at the first byte.
    CURL* easy;
    std::int64_t lastRead = NowMilliseconds();  // When the last bytes came, or the request went out.
    bool stopped = false;
    std::string error;
};

// Writes one piece of the body. Returning anything other than `length` makes curl abort the
// transfer; the reason is left in `error`, or in `stopped` for a requested stop.
std::size_t OnBody(char* data, std::size_t one, std::size_t count, void* context) {
    Body& body = *static_cast<Body*>(context);
    const std::size_t length = one * count;
    if (body.total < 0) {
        long code = 0;
        curl_easy_getinfo(body.easy, CURLINFO_RESPONSE_CODE, &code);
        // Checked before anything is written, so the text of an error page never gets into the
        // temporary file.
        if (code >= 400) {
            body.error = "HTTP " + std::to_string(code);
            return 0;
        }
        curl_off_t announced = -1;
        curl_easy_getinfo(body.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (body.resumed > 0 && code != 206) {
            // The server sent the whole file instead of the rest: start the temporary file again rather than
            // appending a second copy to it.
            std::fflush(body.file);
            if (ftruncate(fileno(body.file), 0) != 0) {
                body.error = "cannot restart the temporary file";
                return 0;
            }
            // No seek is needed: a resumed file is open in append mode, so the next write lands at
            // the new end, byte 0.
            body.resumed = body.received = 0;
        }
        // The announced length covers only this answer: 300 bytes on disk and a 206 answer
        // announcing 700 give a total of 1000. An unknown length (-1) counts as 0.
        body.total = body.resumed + std::max<curl_off_t>(announced, 0);
    }
    if (std::fwrite(data, 1, length, body.file) != length) {
        body.error = "cannot write the temporary file";
        return 0;
    }
    body.received += static_cast<std::int64_t>(length);
    body.lastRead = NowMilliseconds();
    body.manager.progress =
        body.total > 0 ? static_cast<float>(static_cast<double>(body.received) / static_cast<double>(body.total))
                       : 0.0f;
    // Tested after the write, so the piece just received is kept for a later resume.
    if (body.manager.exitGame) {
        body.stopped = true;
        return 0;
    }
    return length;
}

/// Lets a stop end a quiet transfer, and ends one whose server has gone quiet: the answer must come within
/// `TimeOutWait`, and each read after it within `ReadWriteTimeOut`. (curl's own low-speed check averages over
/// several seconds and so waits about four times as long.)
int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    Body& body = *static_cast<Body*>(context);
    if (body.manager.exitGame) {
        body.stopped = true;
        return 1;
    }
    const std::int64_t quiet = NowMilliseconds() - body.lastRead;
    // A negative total means that no body byte has come yet, so the limit is 5000 ms; afterwards a
    // gap of more than 2000 ms ends the attempt.
    const std::int64_t limit = body.total < 0 ? ObbHttpManager::TimeOutWait : ObbHttpManager::ReadWriteTimeOut;
    if (quiet > limit) {
        body.error = "no data for " + std::to_string(quiet) + " ms";
        return 1;
    }
    return 0;
}

}  // namespace

ObbHttpManager& ObbHttpManager::instance() {
    static Engine::Ref<ObbHttpManager> manager = Engine::MakeRef<ObbHttpManager>();
    return *manager;
}

std::string ObbHttpManager::errorString() const {
    const std::lock_guard lock(_lock);
    return _errorString;
}

std::int32_t ObbHttpManager::TryNum(const std::string& url) const {
    const std::lock_guard lock(_lock);
    const auto found = _tryNumDic.find(url);
    return found == _tryNumDic.end() ? 0 : found->second;
}

void ObbHttpManager::ComputePaths() {
    const std::int32_t code = AndroidBright::instance ? AndroidBright::getVersionCode() : defaultVersionCode;
    const std::string& id = Engine::Application::identifier();
    obbName = "main." + std::to_string(code) + "." + id + ".obb";
    // The device keeps expansion files in "Android/obb/<id>" beside the app's "Android/data/<id>/files".
    std::string folder = "/sdcard/Android/data/" + id + "/files";
    // For version code 12 and the identifier "com.example.app" the name is
    // "main.12.com.example.app.obb" and the folder becomes "/sdcard/Android/obb/com.example.app".
    const std::string from = "data/" + id + "/files";
    folder.replace(folder.find(from), from.size(), "obb/" + id);
    const std::string local = Engine::Application::MapDevicePath(folder).generic_string();
    Engine::Files::MakeFolders(local);
    // The temporary file lies in the same folder as the final one, so the move in `Complete` is a
    // plain rename.
    obbTempPath = local + "/" + obbName + ".temp";
    obbRealPath = local + "/" + obbName;
}

bool ObbHttpManager::NeedLoadObb(Engine::Behaviour* root) {
    gameStart = Engine::Handle<Engine::Behaviour>(root);
    if (_transferring) return true;  // Its paths and flags belong to the worker until it ends.
    if (Engine::SceneObject* uiRoot = Engine::SceneObject::Find("UI Root")) {
        if (Engine::Transform* content = uiRoot->transform().Find("ObbContent")) {
            obbWinObject = Engine::Handle<Engine::SceneObject>(content->object());
            content->object()->SetActive(true);
            obbWin = Engine::Handle<ObbDownWin>(content->object()->GetComponent<ObbDownWin>());
        }
    }
    // These must be reset before the requests start: `RunTransfer` leaves at once while `exitGame`
    // is still set from an earlier stop or error.
    exitGame = false;
    loadSuccess = false;
    loadFail = false;
    {
        const std::lock_guard lock(_lock);
        _errorString.clear();
    }
    // Needed before the requests, since the digest list is searched for `obbName`.
    ComputePaths();
    if (Engine::Resources::Load<Engine::TextAsset>("VersionTime")) {
        Log("resources 资源 完整 不需要做任何处理");
        loadSuccess = true;
        return false;
    }
    Log("resources 资源 不完整 需要重新下载obb文件");
    RequestConfig();
    return true;
}

void ObbHttpManager::RequestConfig() {
    const std::string base = Engine::Settings::current().GetString(serverSetting);
    Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Get(base + "server.json?" + Ticks());
    request->timeout = TimeOutWait / 1000.0;
    request->Send()->OnCompleted([this](Engine::WebRequestOperation& operation) {
        const Engine::WebRequest& answer = operation.webRequest();
        if (!answer.succeeded()) {
            Log("www获取obb的配置文件失败:" + answer.error());
            LoadError("Failed to acquire server json config. Please try again.");
            return;
        }
        // With exceptions turned off, malformed JSON gives a discarded value, which is not an
        // object and so fails the next test.
        const nlohmann::json config = nlohmann::json::parse(answer.text(), nullptr, false);
        if (!config.is_object() || !config.contains("cdn") || !config["cdn"].is_string()) {
            Log("www获取obb的配置文件失败: " + std::string(answer.text()));
            LoadError("Failed to acquire server json config. Please try again.");
            return;
        }
        // File names are appended directly, so the value has to end with its separator.
        obbCdn = config["cdn"].get<std::string>();
        RequestDigestList();
    });
}

void ObbHttpManager::RequestDigestList() {
    Engine::Ref<Engine::WebRequest> request = Engine::WebRequest::Get(obbCdn + "obb.json?" + Ticks());
    request->timeout = TimeOutWait / 1000.0;
    request->Send()->OnCompleted([this](Engine::WebRequestOperation& operation) {
        const Engine::WebRequest& answer = operation.webRequest();
        if (!answer.succeeded()) {
            Log("www获取obb的配置文件失败:" + answer.error());
            LoadError("Failed to acquire server json config. Please try again.");
            return;
        }
        const nlohmann::json list = nlohmann::json::parse(answer.text(), nullptr, false);
        // Cleared so that a digest from an earlier run cannot pass for this one. If several
        // entries carry the name, the last one with a text hash wins.
        fileMd5.clear();
        if (list.is_object() && list.contains("md5") && list["md5"].is_array()) {
            for (const nlohmann::json& entry : list["md5"]) {
                if (entry.is_object() && entry.value("name", nlohmann::json()) == obbName && entry.contains("hash") &&
                    entry["hash"].is_string())
                    fileMd5 = entry["hash"].get<std::string>();
            }
        }
        if (fileMd5.empty()) {
            LogManager::instance().LogError(
                Engine::Value("obb目标文件的md5获取失败 请检查 是否配置错误: obbName:" + obbName));
            LoadError("Failed to acquire MD5 info json config. Please try again.");
            return;
        }
        // The ticks make this URL, and so its key in the try table, new for each run; retries
        // within `RunTransfer` reuse it and add to the same count.
        const std::string url = obbCdn + obbName + "?" + Ticks();
        // Set before the job is queued, so a call of `NeedLoadObb` before the worker starts
        // already sees a running transfer.
        _transferring = true;
        Engine::ThreadPool::Shared().Submit([this, url] {
            RunTransfer(url);
            _transferring = false;
        });
    });
}

void ObbHttpManager::RunTransfer(const std::string& url) {
    _getFileTime = 0;
    while (!exitGame) {
        std::string error;
        // True means the run is over, even if `Complete` rejected the digest, since that has
        // already been reported. False with an error text is a counted failure; false without one
        // is a stop or a failed length query.
        if (Attempt(url, error)) return;
        if (exitGame) {
            Log("结束加载------------");
            return;
        }
        if (error.empty()) continue;  // Another length query.
        std::int32_t tries = 0;
        {
            const std::lock_guard lock(_lock);
            std::int32_t& count = _tryNumDic[url];
            // `tries` is the count before this failure: the first failure compares 0, the 121st
            // compares 120 and still retries, and the 122nd compares 121 and gives up.
            tries = count;
            if (count <= MaxTryTime) ++count;
        }
        if (tries > MaxTryTime) {
            LoadError("Failed to load. Please try again. Error info: " + error);
            return;
        }
    }
}

bool ObbHttpManager::Attempt(const std::string& url, std::string& error) {
    std::error_code ignored;
    std::int64_t resumed =
        fs::is_regular_file(obbTempPath, ignored) ? static_cast<std::int64_t>(fs::file_size(obbTempPath, ignored)) : 0;
    // The length is asked for only while unknown. A transfer error, a status of 400 or more, or an
    // answer without a positive length leaves it 0, and the 21st such query in a row gives up.
    if (size == 0) {
        Log("获取文件大小");
        std::string queryError;
        try {
            Easy head(url);
            curl_easy_setopt(head.handle, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(head.handle, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeOutWait));
            const CURLcode code = curl_easy_perform(head.handle);
            long status = 0;
            curl_easy_getinfo(head.handle, CURLINFO_RESPONSE_CODE, &status);
            curl_off_t length = -1;
            curl_easy_getinfo(head.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (code != CURLE_OK)
                queryError = curl_easy_strerror(code);
            else if (status >= 400)
                queryError = "HTTP " + std::to_string(status);
            else if (length > 0)
                size = length;
        } catch (const std::exception& exception) {
            queryError = std::string(exception.what()) + "," + Engine::TraceOf(exception);
        }
        if (!queryError.empty()) Log("获取文件大小失败" + queryError);
        if (size == 0) {
            Log("重新进行文件长度获取");
            if (++_getFileTime > maxLengthQueries) {
                LoadError("Unable to acquire file info. Please try again." + queryError);
                exitGame = true;
            }
            // `error` stays empty, so a failed length query is not counted in the try table.
            return false;
        }
    }
    if (resumed > size) {
        // Longer than the file can be: it will never pass, so it starts again from nothing.
        fs::remove(obbTempPath, ignored);
        resumed = 0;
    }
    // All bytes are already there, for instance after a stop on the last read. A range starting at
    // the end of the file would have nothing to return, so the digest check follows directly.
    if (resumed == size) {
        Complete();
        return true;
    }
    _getFileTime = 0;
    Log("开始执行下载了---");
    std::FILE* file = std::fopen(obbTempPath.c_str(), resumed > 0 ? "ab" : "wb");
    if (!file) {
        error = "cannot open the temporary file";
        return false;
    }
    progress = static_cast<float>(static_cast<double>(resumed) / static_cast<double>(size));
    // Speed is measured from here and counts only this attempt's bytes; resumed bytes would
    // inflate it.
    _startTime = NowMilliseconds();
    _hasLoad = 0;
    CURLcode code = CURLE_OK;
    // Declared outside the try block because curl's callbacks hold its address and its results are
    // read after the handle is gone.
    Body body{*this, file, resumed, resumed, -1, nullptr};
    try {
        Easy get(url);
        body.easy = get.handle;
        // A 64-bit range start: files past 2 GiB resume too. (A plain range, not curl's resume, which refuses a
        // whole-file answer instead of letting it start the file again.)
        const std::string range = std::to_string(resumed) + "-";
        // With 300 bytes on disk the range is "300-", from byte 300 to the end.
        if (resumed > 0) curl_easy_setopt(get.handle, CURLOPT_RANGE, range.c_str());
        curl_easy_setopt(get.handle, CURLOPT_BUFFERSIZE, static_cast<long>(bytebuff));
        curl_easy_setopt(
            get.handle, CURLOPT_WRITEFUNCTION, +[](char* d, std::size_t o, std::size_t c, void* x) {
                ObbHttpManager& m = static_cast<Body*>(x)->manager;
                const std::size_t done = OnBody(d, o, c, x);
                m._hasLoad += static_cast<std::int64_t>(done);
                // At least 1, so the first second does not divide by zero. 3145728 bytes after 2.5
                // seconds count as 2 seconds and give 1536 KB/s.
                const std::int64_t seconds = std::max<std::int64_t>(1, (NowMilliseconds() - m._startTime) / 1000);
                m.speed = static_cast<std::int32_t>(m._hasLoad / 1024 / seconds);
                return done;
            });
        curl_easy_setopt(get.handle, CURLOPT_WRITEDATA, &body);
        // Without this curl would not call the progress function, and a silent server could not be
        // timed out or stopped.
        curl_easy_setopt(get.handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(get.handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(get.handle, CURLOPT_XFERINFODATA, &body);
        code = curl_easy_perform(get.handle);
    } catch (const std::exception& exception) {
        body.error = exception.what();
    }
    // Closing writes out the last buffered bytes, so it has to come before `Complete` reads the
    // file, and its failure counts as a failed attempt.
    const bool closed = std::fclose(file) == 0;
    // A stop is no failure: the tries are forgotten, `error` stays empty and the temporary file
    // remains for resuming.
    if (body.stopped) {
        const std::lock_guard lock(_lock);
        _tryNumDic.erase(url);
        return false;
    }
    // The last comparison rejects an answer whose full length differs from the one learned by the
    // length query, such as when the file on the server has changed.
    if (code == CURLE_OK && body.error.empty() && closed && body.received == body.total && body.total == size) {
        {
            const std::lock_guard lock(_lock);
            _tryNumDic.erase(url);
        }
        Complete();
        return true;
    }
    // The callbacks' own reason comes first, because curl would only report that a callback ended
    // the transfer.
    error = !body.error.empty() ? body.error
            : code != CURLE_OK
                ? std::string(curl_easy_strerror(code))
                : "the body ended at " + std::to_string(body.received) + " of " + std::to_string(body.total);
    return false;
}

void ObbHttpManager::Complete() {
    try {
        const std::string found = Engine::Digest::Md5FileHex(obbTempPath, true);
        std::error_code ignored;
        if (found != fileMd5) {
            // A full-length file with the wrong digest has to go; otherwise the next run would
            // find it complete and fail here again.
            fs::remove(obbTempPath, ignored);
            Log("下载失败 弹出提示");
            LoadError("MD5 doesn't match. Please try again.");
            return;
        }
        fs::remove(obbRealPath, ignored);
        fs::rename(obbTempPath, obbRealPath);
        fs::remove(obbTempPath, ignored);
        Log("下载成功 弹出提示");
        progress = 1;
        // Set only after the rename, because the window restarts the process as soon as it sees
        // this flag.
        loadSuccess = true;
        exitGame = true;
    } catch (const std::exception& exception) {
        LogManager::instance().LogWarning(Engine::Value(std::string(exception.what())));
        LoadError("Failed to load. Please try again. Error info: " + std::string(exception.what()));
    }
}

// Called from the request callbacks and from the worker. The text is stored before `loadFail` is
// raised, so a window that sees the flag reads the matching message; `exitGame` then ends the
// transfer loop.
void ObbHttpManager::LoadError(const std::string& text) {
    {
        const std::lock_guard lock(_lock);
        _errorString = text;
    }
    loadFail = true;
    exitGame = true;
}

void ObbHttpManager::StopObb() { exitGame = true; }

// Lets go of the window and the root only; a running transfer goes on unless `StopObb` is called.
void ObbHttpManager::CloseObbDown() {
    obbWinObject = {};
    if (ObbDownWin* window = obbWin.get()) window->CloseWin();
    obbWin = {};
    gameStart = {};
}

}  // namespace GameFrameWork
