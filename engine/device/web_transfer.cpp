/*
 * Drives HTTP transfers through a curl multi handle, from the options in a setup to a result that
 * is handed back once. `Add` turns the setup into an easy handle and `Step` runs curl, whose
 * callbacks fill the headers, the body or part file, and the progress counters. Each ending,
 * whether success, failure, stall, abort or a start that failed, passes through `CompleteWith`,
 * which frees the curl state and queues the transfer for the next `Step` or `AbortAll` to return.
 * The counters and the abort flag are atomic; the lists and curl handles have no lock, so one
 * thread at a time must run a loop.
 */
#include "engine/device/web_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <system_error>

#include "engine/base/error.h"

namespace Engine::Detail {
namespace {

using Clock = std::chrono::steady_clock;

// Several threads may construct loops; `call_once` makes the late ones wait until curl's global
// state is ready.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds up to at least 1, because curl reads 0 as "no time-out": 0.0004 s rounds to 0 and becomes
// 1 ms, while 1.5 s gives 1500. Zero or negative seconds give 0.
long Milliseconds(double seconds) { return seconds > 0 ? std::max(1L, std::lround(seconds * 1000)) : 0; }

// Also strips the CR LF that ends each header line. The casts matter: `isspace` is undefined for
// negative `char` values.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Copies, since callers pass views into curl's buffer, which is valid only during the
    // callback.
    return std::string(text);
}

// The lengths are compared first, so `std::equal` cannot read past the end of `b`.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool HasHeader(const std::vector<WebRequest::Header>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const WebRequest::Header& header) { return SameName(header.first, name); });
}

// Returns the first match. A missing header and one with an empty value both give an empty string.
std::string FindHeader(const std::vector<WebRequest::Header>& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) return value;
    }
    return {};
}

// Which curl results mean what to a caller.
WebErrorKind KindOf(CURLcode code) {
    // `Stall` and `Http` do not come from here: `Step` detects stalls itself, and curl reports a
    // 404 answer as `CURLE_OK`, so `Complete` looks at the status.
    switch (code) {
        case CURLE_OK:
            return WebErrorKind::None;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return WebErrorKind::Connection;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
            return WebErrorKind::Tls;
        case CURLE_OPERATION_TIMEDOUT:
            return WebErrorKind::Timeout;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        // Shares the `Receive` kind, but `TextOf` words it as a failure to send.
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return WebErrorKind::Receive;
        // `OnBody` takes a short count to curl when the part file cannot be opened or written, and
        // curl answers with this code.
        case CURLE_WRITE_ERROR:
            return WebErrorKind::File;
        case CURLE_ABORTED_BY_CALLBACK:
            return WebErrorKind::Aborted;
        default:
            return WebErrorKind::Other;
    }
}

std::string TextOf(CURLcode code, std::string_view detail, double timeout) {
    // Prefers the text curl left in the error buffer, which names hosts and causes; the generic
    // text for the code stands in when the buffer is empty.
    const std::string reason = detail.empty() ? curl_easy_strerror(code) : std::string(detail);
    switch (KindOf(code)) {
        case WebErrorKind::Connection:
            return "Cannot connect to destination host: " + reason;
        case WebErrorKind::Tls:
            return "SSL error: " + reason;
        case WebErrorKind::Timeout:
            return fmt::format("Request timeout after {} s: {}", timeout, reason);
        case WebErrorKind::Receive:
            if (code == CURLE_GOT_NOTHING) return "Received no data";
            if (code == CURLE_SEND_ERROR) return "Failed to send data: " + reason;
            return "Failed to receive data: " + reason;
        case WebErrorKind::Aborted:
            return "Request aborted";
        default:
            return reason;
    }
}

}  // namespace

// The state of a transfer on the thread that runs it.
struct WebTransfer::Running {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    // curl keeps a pointer to this buffer, so it must stay at one address while the handle lives;
    // `Running` is therefore held on the heap and not moved.
    char errorText[CURL_ERROR_SIZE] = {};

    std::string statusLine;   // Of the latest answer.
    std::uint64_t moved = 0;  // Bytes either way, headers included: what the stall time-out watches.
    // The value of `moved` at the last `Step` that saw a change; equal values mean nothing has
    // moved since.
    std::uint64_t movedBefore = 0;
    // Starts at construction, so a server that never sends a byte runs into the stall time-out
    // too.
    Clock::time_point lastMove = Clock::now();

    std::filesystem::path partPath;
    std::FILE* file = nullptr;
    bool bodyDecided = false;  // Whether the first body byte has chosen between file and memory.
    bool bodyToFile = false;
    // Non-empty once the part file could not be opened or written; `Complete` reports it in place
    // of curl's own text.
    std::string fileError;

    // The easy handle goes first because it still points to the header list and the form. The two
    // free calls after it accept null. By now the handle must have left the multi handle, which
    // `CompleteWith` sees to.
    ~Running() {
        if (file) std::fclose(file);
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        curl_mime_free(mime);
    }
};

WebTransfer::WebTransfer(WebTransferSetup setup) : setup(std::move(setup)) {}
// Defined here because `unique_ptr` needs the complete `Running` to delete it, and the header only
// declares that type.
WebTransfer::~WebTransfer() = default;

namespace {

// Gives 0 while no answer has come.
long ResponseCode(CURL* easy) {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// A missing or unreadable file counts as 0 bytes, which makes a resume ask for the whole body.
std::uint64_t PartSize(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Chooses, at the first body byte or at the end, where the body of this answer goes.
void DecideBody(WebTransfer& transfer) {
    WebTransfer::Running& running = *transfer.running;
    // Decides once per transfer. `FinishFile` calls this again at the end, and a second opening
    // with "wb" would empty the file just written.
    if (running.bodyDecided) return;
    running.bodyDecided = true;
    if (transfer.setup.downloadFile.empty()) return;
    // The status is the final one here: curl does not pass the bodies of redirects it follows to
    // the write callback.
    const long code = ResponseCode(running.easy);
    if (code >= 400) return;  // Error pages stay in memory; the part file is left as it was.
    // Set before the file is opened, so that after a failed opening `OnBody` stops the transfer
    // and does not fall back to memory.
    running.bodyToFile = true;
    // Continue the part file only when the server sent the rest; a whole body starts it again.
    const bool append = transfer.setup.resume && code == 206;
    running.file = std::fopen(running.partPath.c_str(), append ? "ab" : "wb");
    if (!running.file) {
        running.fileError =
            fmt::format("Cannot write file {}: {}", running.partPath.string(), std::generic_category().message(errno));
    }
}

// Returning less than `length` makes curl end the transfer with `CURLE_WRITE_ERROR`; the reason is
// left in `fileError` for `Complete`.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto& transfer = *static_cast<WebTransfer*>(context);
    WebTransfer::Running& running = *transfer.running;
    const std::size_t length = size * count;
    DecideBody(transfer);
    if (running.bodyToFile) {
        if (!running.file) return 0;
        if (std::fwrite(data, 1, length, running.file) != length) {
            running.fileError = fmt::format("Cannot write file {}: {}", running.partPath.string(),
                                            std::generic_category().message(errno));
            return 0;
        }
    } else {
        transfer.result.body.insert(transfer.result.body.end(), data, data + length);
    }
    running.moved += length;
    // Relaxed order is enough for a progress figure; the body itself is not read through this
    // counter.
    transfer.downloaded.fetch_add(length, std::memory_order_relaxed);
    return length;
}

// Called once for each header line. A status line starts a new answer, a line with a colon is a
// header, and the blank line closes the block. The status line is tested first, so a colon in its
// reason text does not turn it into a header.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* context) {
    auto& transfer = *static_cast<WebTransfer*>(context);
    WebTransfer::Running& running = *transfer.running;
    const std::size_t length = size * count;
    running.moved += length;
    const std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
        // A new answer, after a redirect or an interim status: only the last one counts.
        running.statusLine = Trimmed(line);
        transfer.result.headers.clear();
        transfer.total.store(-1, std::memory_order_relaxed);
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer.result.headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    } else if (Trimmed(line).empty()) {
        // The length is asked for at the blank line, when all headers of this answer are in. It
        // stays -1 when the server announced none.
        curl_off_t announced = -1;
        curl_easy_getinfo(running.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        transfer.total.store(announced, std::memory_order_relaxed);
    }
    return length;
}

// curl passes the running upload total, so the difference is what moved: 4096 and then 10000 adds
// 5904. If the total falls back because a request starts over, the new figure is stored and
// nothing is added, which keeps the unsigned subtraction from wrapping. A return value other than
// 0 would end the transfer.
int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploadedNow) {
    auto& transfer = *static_cast<WebTransfer*>(context);
    const auto now = static_cast<std::uint64_t>(uploadedNow);
    const std::uint64_t before = transfer.uploaded.exchange(now, std::memory_order_relaxed);
    if (now > before) transfer.running->moved += now - before;
    return 0;
}

// Builds the easy handle of a transfer; an error text when it cannot.
std::string Configure(WebTransfer& transfer) {
    const WebTransferSetup& setup = transfer.setup;
    // Assigned before anything can fail, so `CompleteWith` finds the handle to clean up after an
    // early return.
    auto& running = *(transfer.running = std::make_unique<WebTransfer::Running>());
    CURL* easy = running.easy = curl_easy_init();
    if (!easy) return "cannot make a transfer";

    // Lets `Step` find the transfer that a finished handle belongs to. This and the callback
    // pointers below are raw: the transfer must outlive the handle, which the reference in
    // `_active` ensures.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running.errorText);
    // Keeps curl from using signals for its time-outs, which would be unsafe with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (curl_easy_setopt(easy, CURLOPT_URL, setup.url.c_str()) != CURLE_OK) return "Malformed URL: " + setup.url;
    // Only the web, also after a redirect: a URL from a server never reads local files.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, setup.redirectLimit > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(setup.redirectLimit));
    // The first check covers the chain of trust, the second that the certificate names the host;
    // either alone would accept a certificate meant for another server or one from an unknown
    // issuer.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!setup.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, setup.caBundle.c_str());
    if (setup.http10) curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    if (setup.timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(setup.timeout));

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // Despite its name this turns progress reports on: without it `OnProgress` is not called and
    // uploads would look stalled.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    std::uint64_t rangeFrom = setup.rangeFrom;
    if (!setup.downloadFile.empty()) {
        // The part file lies next to its target, so the final rename stays within one directory.
        running.partPath = setup.downloadFile;
        running.partPath += ".part";
        std::error_code ignored;
        // A failure is ignored here, because opening the part file then fails and gives the error
        // text.
        std::filesystem::create_directories(setup.downloadFile.parent_path(), ignored);
        // With `resume` the part file's size replaces the `rangeFrom` option, even when that size
        // is 0.
        if (setup.resume) rangeFrom = PartSize(running.partPath);
    }
    // Bytes count from 0, so a part file of 1000 bytes asks for "1000-", the first byte it lacks.
    // curl copies the string, so the temporary may go.
    if (rangeFrom > 0) curl_easy_setopt(easy, CURLOPT_RANGE, fmt::format("{}-", rangeFrom).c_str());

    switch (setup.method) {
        case WebRequest::Method::Get:
            break;
        case WebRequest::Method::Head:
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            break;
        case WebRequest::Method::Post:
            if (setup.multipart) {
                running.mime = curl_mime_init(easy);
                for (const WebForm::Part& part : setup.multipart->parts()) {
                    curl_mimepart* piece = curl_mime_addpart(running.mime);
                    curl_mime_name(piece, part.name.c_str());
                    curl_mime_data(piece, reinterpret_cast<const char*>(part.data.data()), part.data.size());
                    // A part without a file name is sent as a plain field.
                    if (!part.fileName.empty()) {
                        curl_mime_filename(piece, part.fileName.c_str());
                        curl_mime_type(piece, part.mimeType.c_str());
                    }
                }
                curl_easy_setopt(easy, CURLOPT_MIMEPOST, running.mime);
            } else {
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                // The explicit size lets the body hold zero bytes; without it curl would measure
                // the body with `strlen`.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(setup.body.size()));
                // curl does not copy these bytes. They live in the const `setup`, which is
                // declared before `running` and so destroyed after the handle.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, setup.body.data());
            }
            break;
    }

    for (const auto& [name, value] : setup.headers) {
        running.headers = curl_slist_append(running.headers, fmt::format("{}: {}", name, value).c_str());
    }
    // A content type set by the caller as a request header wins over the one that came with the
    // body.
    if (!setup.contentType.empty() && !HasHeader(setup.headers, "Content-Type")) {
        running.headers = curl_slist_append(running.headers, ("Content-Type: " + setup.contentType).c_str());
    }
    // The body goes at once instead of after a wait for an interim answer.
    if (!HasHeader(setup.headers, "Expect")) running.headers = curl_slist_append(running.headers, "Expect:");
    // curl keeps the pointer to the list, so `Running` owns it until the handle is gone.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, running.headers);
    return {};
}

// Closes the body of a finished transfer and moves a downloaded file into place; an error text when that fails.
std::string FinishFile(WebTransfer& transfer, bool succeeded) {
    WebTransfer::Running& running = *transfer.running;
    if (transfer.setup.downloadFile.empty()) return {};
    if (succeeded) DecideBody(transfer);  // An empty body still makes its file.
    if (!running.fileError.empty()) return running.fileError;
    if (running.file) {
        // Closing writes out buffered data, so a full disk may show up only here; the file must
        // not be moved into place then.
        const bool closed = std::fclose(running.file) == 0;
        running.file = nullptr;
        if (!closed && succeeded) return fmt::format("Cannot write file {}", running.partPath.string());
    }
    std::error_code error;
    if (succeeded && running.bodyToFile) {
        // Replaces an existing target, and runs after the close so that the moved file is
        // complete.
        std::filesystem::rename(running.partPath, transfer.setup.downloadFile, error);
        if (error) {
            return fmt::format("Cannot write file {}: {}", transfer.setup.downloadFile.string(), error.message());
        }
    } else if (!succeeded && !transfer.setup.resume && running.bodyToFile) {
        std::filesystem::remove(running.partPath, error);
    }
    return {};
}

}  // namespace

WebTransferLoop::WebTransferLoop() {
    // Must come before any other curl call.
    GlobalInit();
    _multi = curl_multi_init();
    if (!_multi) throw Error("cannot start web transfers");
}

WebTransferLoop::~WebTransferLoop() {
    // Takes every easy handle out of the multi handle before that is freed.
    AbortAll("Request aborted");
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

// Call it on the thread that runs `Step`. A transfer that cannot start throws nothing: it goes to
// `_finished` with its error and comes back like any other.
void WebTransferLoop::Add(TransferRef transfer) {
    const std::string problem = Configure(*transfer);
    if (!problem.empty()) {
        CompleteWith(transfer, WebErrorKind::Other, problem);
        return;
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), transfer->running->easy) != CURLM_OK) {
        CompleteWith(transfer, WebErrorKind::Other, "cannot start the transfer");
        return;
    }
    _active.push_back(std::move(transfer));
}

std::vector<WebTransferLoop::TransferRef> WebTransferLoop::Step(std::chrono::milliseconds wait) {
    auto* multi = static_cast<CURLM*>(_multi);
    if (!_active.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* context = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &context);
            // Read before `Complete`, because removing the handle from the multi handle
            // invalidates `message`.
            const CURLcode code = message->data.result;
            const auto found = std::find_if(_active.begin(), _active.end(),
                                            [&](const TransferRef& transfer) { return transfer.get() == context; });
            // Passes a copy of the reference: `CompleteWith` erases the entry in `_active`, and a
            // reference into the vector would then refer to another element or none.
            if (found != _active.end()) Complete(TransferRef(*found), code);
        }
    }
    // The checks follow curl's own work, so a transfer that finished in this step keeps its result
    // even if an abort was just requested.
    const auto now = Clock::now();
    // Goes over a copy, since `CompleteWith` erases from `_active` during the loop.
    for (const TransferRef& transfer : std::vector(_active)) {
        WebTransfer::Running& running = *transfer->running;
        if (transfer->abort.load(std::memory_order_relaxed)) {
            CompleteWith(transfer, WebErrorKind::Aborted, "Request aborted");
        } else if (running.moved != running.movedBefore) {
            running.movedBefore = running.moved;
            running.lastMove = now;
        } else if (const double stall = transfer->setup.stallTimeout;
                   stall > 0 && now - running.lastMove >= std::chrono::duration<double>(stall)) {
            CompleteWith(transfer, WebErrorKind::Stall, fmt::format("Stall timeout: no data for {} s", stall));
        }
    }
    // With results at hand there is no wait. Otherwise a `wait` of 200 ms becomes 50 while
    // transfers are active, and stays 200 when there are none.
    if (_finished.empty()) {
        // Short waits keep the stall and abort checks prompt.
        curl_multi_poll(multi, nullptr, 0,
                        static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(),
                                                                                  _active.empty() ? wait.count() : 50)),
                        nullptr);
    }
    // Leaves `_finished` empty, so each transfer is handed back once.
    return std::exchange(_finished, {});
}

std::vector<WebTransferLoop::TransferRef> WebTransferLoop::AbortAll(std::string_view reason) {
    for (const TransferRef& transfer : std::vector(_active)) {
        CompleteWith(transfer, WebErrorKind::Aborted, std::string(reason));
    }
    // Also holds transfers that had ended but were not collected yet; they keep their own result.
    return std::exchange(_finished, {});
}

// `curl_multi_wakeup` may be called from other threads. A wake-up that comes just before the poll
// is not lost: that poll returns at once.
void WebTransferLoop::Wake() { curl_multi_wakeup(static_cast<CURLM*>(_multi)); }

// Judges a transfer that curl has ended, in this order: file error, curl error, the 416 case of a
// resume, other error statuses, success. The code comes as an `int` so that the header needs no
// curl types.
void WebTransferLoop::Complete(const TransferRef& transfer, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    WebTransfer::Running& running = *transfer->running;
    WebTransferResult& result = transfer->result;
    // Read while the easy handle still exists; `CompleteWith` frees it.
    result.responseCode = ResponseCode(running.easy);
    if (code == CURLE_WRITE_ERROR && !running.fileError.empty()) {
        CompleteWith(transfer, WebErrorKind::File, running.fileError);
        return;
    }
    if (code != CURLE_OK) {
        CompleteWith(transfer, KindOf(code), TextOf(code, running.errorText, transfer->setup.timeout));
        return;
    }
    if (result.responseCode == 416 && transfer->setup.resume && !transfer->setup.downloadFile.empty()) {
        // Nothing is left to send: the part file is whole when its size is the one the server names, and cannot be
        // continued otherwise.
        const std::string range = FindHeader(result.headers, "Content-Range");
        const std::uint64_t size = PartSize(running.partPath);
        std::error_code error;
        if (size > 0 && range == fmt::format("bytes */{}", size)) {
            std::filesystem::rename(running.partPath, transfer->setup.downloadFile, error);
            if (!error) {
                // Drops the error page that came with the 416, since the request now counts as a
                // success. `FinishFile` will not rename again: for this status `DecideBody` leaves
                // `bodyToFile` false.
                result.body.clear();
                CompleteWith(transfer, WebErrorKind::None, {});
                return;
            }
        }
        // With the part file gone, a later resume starts from byte 0. This request still fails
        // below with its 416.
        std::filesystem::remove(running.partPath, error);
    }
    if (result.responseCode >= 400) {
        CompleteWith(transfer, WebErrorKind::Http,
                     running.statusLine.empty() ? fmt::format("HTTP {}", result.responseCode) : running.statusLine);
        return;
    }
    CompleteWith(transfer, WebErrorKind::None, {});
}

// The one way out for each transfer. `error` is taken by value because callers pass texts that
// live in `Running`, which is freed here. `transfer` must not refer to an element of `_active`, as
// that entry is erased before the last use.
void WebTransferLoop::CompleteWith(const TransferRef& transfer, WebErrorKind kind, std::string error) {
    if (transfer->running && transfer->running->easy) {
        // The handle must leave the multi handle before it is cleaned up. For one that failed
        // before it was added, curl does nothing.
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer->running->easy);
        if (kind != WebErrorKind::None || transfer->setup.downloadFile.empty()) {
            FinishFile(*transfer, false);
        } else if (std::string problem = FinishFile(*transfer, true); !problem.empty()) {
            // A body that arrived in full still fails the request when its file cannot be closed
            // or moved into place.
            kind = WebErrorKind::File;
            error = std::move(problem);
        }
    }
    transfer->result.kind = kind;
    transfer->result.error = std::move(error);
    transfer->running.reset();  // Frees the curl handle on the thread that ran it.
    // Finds nothing when the transfer failed in `Add`, before it joined the list.
    std::erase(_active, transfer);
    _finished.push_back(transfer);
}

}  // namespace Engine::Detail
