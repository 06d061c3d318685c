/*
 * Runs web requests on one worker thread and hands their results back to the main thread. `Send`
 * turns a request into a `WebTransfer`, enters it in `flying` and submits it through `inbox`; the
 * worker steps it and pushes it to `outbox`. `Update`, which must be called regularly on the main
 * thread, copies each result into its request and then runs the completion handlers.
 * `SendBlocking` skips all this and drives a loop of its own on the calling thread. A request can
 * be sent once.
 */
#include "engine/device/web_request.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/sync_queue.h"
#include "engine/device/settings.h"
#include "engine/device/web_transfer.h"

namespace Engine {

using Detail::WebTransfer;
using Detail::WebTransferLoop;

namespace {

// Passed to each `Step`; both loops look at their stop conditions between steps.
constexpr auto workerWait = std::chrono::milliseconds(100);
constexpr std::string_view shutDownText = "Request aborted: web requests were shut down";

// Counts `Shutdown` calls, so that a blocking send sees one that happens while it runs.
std::atomic<int> shutdowns = 0;

}  // namespace

/// The web worker: one thread running every sent request, and the main thread's table of requests in flight.
struct WebRequestService {
    std::mutex mutex;  // Guards starting and stopping the worker.
    std::unique_ptr<WebTransferLoop> loop;
    std::jthread worker;
    SyncQueue<std::shared_ptr<WebTransfer>> inbox;                   // Main thread to worker.
    SyncQueue<std::shared_ptr<WebTransfer>> outbox;                  // Worker to main thread.
    std::unordered_map<const WebTransfer*, Ref<WebRequest>> flying;  // Main thread only.
    std::vector<Ref<WebRequestOperation>> late;                      // Handlers to run at the next `Update`.

    static WebRequestService& Get() {
        static WebRequestService service;
        return service;
    }

    ~WebRequestService() { Stop(); }

    // Starts the worker for the first request, and again for the first one after `Stop`. The lock
    // is held to the end, so `Stop` cannot free the loop between the push and the wake.
    void Submit(std::shared_ptr<WebTransfer> transfer) {
        const std::lock_guard lock(mutex);
        if (!worker.joinable()) {
            loop = std::make_unique<WebTransferLoop>();
            // The thread gets a bare pointer to the loop. That holds because `Stop` joins the
            // thread before it frees the loop.
            worker = std::jthread([this, loop = loop.get()](std::stop_token stop) { Run(*loop, stop); });
        }
        inbox.Push(std::move(transfer));
        // Wake after the push, so that the woken worker finds the transfer in the inbox.
        loop->Wake();
    }

    void Run(WebTransferLoop& loop, std::stop_token stop) {
        while (!stop.stop_requested()) {
            for (auto& transfer : inbox.Drain()) loop.Add(std::move(transfer));
            for (auto& transfer : loop.Step(workerWait)) outbox.Push(std::move(transfer));
        }
        // A transfer may have been pushed after the last drain; adding it here lets `AbortAll` end
        // it with the others.
        for (auto& transfer : inbox.Drain()) loop.Add(std::move(transfer));
        for (auto& transfer : loop.AbortAll(shutDownText)) outbox.Push(std::move(transfer));
    }

    // The order matters: the stop is requested before the wake, so the woken worker sees it, and
    // the loop is freed only after the join. What the worker left in `outbox` is dropped, which is
    // why `Shutdown` finishes the requests in `flying` itself.
    void Stop() {
        const std::lock_guard lock(mutex);
        if (!worker.joinable()) return;
        worker.request_stop();
        loop->Wake();
        worker.join();
        loop.reset();
        outbox.Drain();
    }
};

// Requests.

WebRequest::WebRequest(Method method, std::string url) : _method(method), _url(std::move(url)) {}
WebRequest::~WebRequest() = default;

Ref<WebRequest> WebRequest::Get(std::string url) { return MakeRef<WebRequest>(Method::Get, std::move(url)); }
Ref<WebRequest> WebRequest::Head(std::string url) { return MakeRef<WebRequest>(Method::Head, std::move(url)); }

Ref<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    Ref<WebRequest> request = MakeRef<WebRequest>(Method::Post, std::move(url));
    request->_requestBody = std::move(body);
    request->_contentType = std::move(contentType);
    return request;
}

Ref<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    Ref<WebRequest> request = MakeRef<WebRequest>(Method::Post, std::move(url));
    if (form.multipart()) {
        request->_form = form;  // libcurl writes the content type with its boundary.
    } else {
        request->_requestBody = form.UrlEncoded();
        request->_contentType = "application/x-www-form-urlencoded";
    }
    return request;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    const auto breaks = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
    // A line break in either part would start a header line of its own, and a colon in the name
    // would shift where the value begins.
    if (name.empty() || breaks(name) || breaks(value) || name.find(':') != std::string_view::npos) {
        throw Error("'{}' is not a valid request header", name);
    }
    _requestHeaders.emplace_back(name, value);
}

void WebRequest::SetDownloadFile(std::filesystem::path path, bool resume) {
    _downloadFile = std::move(path);
    _resume = resume;
}

// Copies the request's options into the transfer, so changing them after sending has no effect on
// it. The request keeps a share of the transfer for its progress counters and for `Abort`. An
// empty `caBundle` falls back to the one in the settings.
std::shared_ptr<WebTransfer> WebRequest::Prepare() {
    if (_sent) throw Error("the web request to {} was sent already", _url);
    _sent = true;
    Detail::WebTransferSetup setup;
    setup.method = _method;
    setup.url = _url;
    setup.headers = _requestHeaders;
    setup.body = _requestBody;
    setup.contentType = _contentType;
    setup.multipart = _form;
    setup.timeout = timeout;
    setup.stallTimeout = stallTimeout;
    setup.redirectLimit = redirectLimit;
    setup.http10 = http10;
    setup.rangeFrom = rangeFrom;
    setup.caBundle = caBundle.empty() ? Settings::current().GetString(caBundleKey) : caBundle.string();
    setup.downloadFile = _downloadFile;
    setup.resume = _resume;
    _transfer = std::make_shared<WebTransfer>(std::move(setup));
    return _transfer;
}

Ref<WebRequestOperation> WebRequest::Send() {
    // Checked here as well as in `Prepare`, because the branch for an aborted request never gets
    // there.
    if (_sent) throw Error("the web request to {} was sent already", _url);
    Ref<WebRequestOperation> operation = MakeRef<WebRequestOperation>(*this);
    // No transfer is made. The operation goes to `late`, so its handlers run at the next `Update`,
    // after the caller has had time to add them.
    if (_done) {  // Aborted before it was sent.
        _sent = true;
        WebRequestService::Get().late.push_back(operation);
        return operation;
    }
    std::shared_ptr<WebTransfer> transfer = Prepare();
    // From here the request and its operation hold each other. `RunHandlers`, `Abort` or
    // `Shutdown` must clear `_operation`, or neither would be freed.
    _operation = operation;
    WebRequestService& service = WebRequestService::Get();
    // The table's reference keeps the request alive until it finishes, even if the caller drops
    // its own. The entry is made before the submit, while `transfer` still holds the pointer that
    // serves as key.
    service.flying.emplace(transfer.get(), Ref<WebRequest>(this));
    service.Submit(std::move(transfer));
    return operation;
}

// Returns once the request is done, with the result already in it. It uses neither `flying` nor an
// operation, so `Update` plays no part and `pending` does not count it.
void WebRequest::SendBlocking(std::stop_token stop) {
    if (_sent) throw Error("the web request to {} was sent already", _url);
    if (_done) {
        _sent = true;
        return;
    }
    std::shared_ptr<WebTransfer> transfer = Prepare();
    // Compared by value, not against zero: if the count was 2 at the start, only a later shutdown,
    // making it 3, ends this send.
    const int shutdownsBefore = shutdowns.load();
    WebTransferLoop loop;
    loop.Add(transfer);
    std::vector<std::shared_ptr<WebTransfer>> finished;
    while (finished.empty()) {
        if (stop.stop_requested() || shutdowns.load() != shutdownsBefore) {
            finished = loop.AbortAll(stop.stop_requested() ? "Request aborted" : shutDownText);
            break;
        }
        // The loop holds this one transfer, so the first result that comes back is its own.
        finished = loop.Step(workerWait);
    }
    Finish(*transfer);
}

// Marks the request done at once, without waiting for the worker, which is told through the
// transfer's flag. If the worker still delivers the transfer, `Update` no longer finds it in
// `flying` and skips it. Handlers run at the next `Update`, and a request that is already done is
// left as it is.
void WebRequest::Abort() {
    if (_done) return;
    if (_transfer) {
        _transfer->abort = true;
        WebRequestService& service = WebRequestService::Get();
        // The operation no longer needs to be found through the request: handing it over breaks the pair's cycle.
        if (Ref<WebRequestOperation> operation = std::exchange(_operation, nullptr)) service.late.push_back(operation);
        FinishWith(WebErrorKind::Aborted, "Request aborted");
        service.flying.erase(_transfer.get());  // May free this request: last.
        return;
    }
    FinishWith(WebErrorKind::Aborted, "Request aborted");
}

// Reads the result without a lock, so call it only once the transfer has left its loop.
void WebRequest::Finish(const WebTransfer& transfer) {
    _responseCode = transfer.result.responseCode;
    _responseHeaders = transfer.result.headers;
    _body = transfer.result.body;
    FinishWith(transfer.result.kind, transfer.result.error);
}

void WebRequest::FinishWith(WebErrorKind kind, std::string error) {
    _done = true;
    _errorKind = kind;
    _error = std::move(error);
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : _responseHeaders) {
        // Header names are compared without regard to case, and the first match wins. The cast is
        // needed because `tolower` is undefined for negative `char` values.
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return value;
        }
    }
    return {};
}

std::uint64_t WebRequest::downloadedBytes() const noexcept {
    return _transfer ? _transfer->downloaded.load(std::memory_order_relaxed) : 0;
}

std::optional<std::uint64_t> WebRequest::totalBytes() const noexcept {
    // A negative total stands for a size not known, and so does a request that has not been sent.
    const std::int64_t total = _transfer ? _transfer->total.load(std::memory_order_relaxed) : -1;
    if (total < 0) return std::nullopt;
    return static_cast<std::uint64_t>(total);
}

// Done means 1 even after an error or an abort. With an unknown or zero total it stays 0 until
// then; otherwise 150 of 200 bytes give 0.75.
float WebRequest::downloadProgress() const noexcept {
    if (_done) return 1;
    const auto total = totalBytes();
    if (!total || *total == 0) return 0;
    return std::min(1.0f, static_cast<float>(downloadedBytes()) / static_cast<float>(*total));
}

std::uint64_t WebRequest::uploadedBytes() const noexcept {
    return _transfer ? _transfer->uploaded.load(std::memory_order_relaxed) : 0;
}

void WebRequest::Update() {
    WebRequestService& service = WebRequestService::Get();
    // Taken out before any handler runs: what a handler adds to `late` waits for the next
    // `Update`, so this call cannot go on forever.
    std::vector<Ref<WebRequestOperation>> ready = std::exchange(service.late, {});
    for (const std::shared_ptr<WebTransfer>& transfer : service.outbox.Drain()) {
        const auto found = service.flying.find(transfer.get());
        if (found == service.flying.end()) continue;  // Aborted meanwhile.
        // A copy, not a reference into the table: the erase below may drop the last other
        // reference to the request.
        const Ref<WebRequest> request = found->second;
        service.flying.erase(found);
        request->Finish(*transfer);
        if (request->_operation) ready.push_back(request->_operation);
    }
    // Handlers run after the loop over finished transfers, so they may send or abort requests
    // without disturbing it, and they see every request of this round finished.
    for (const Ref<WebRequestOperation>& operation : ready) operation->RunHandlers();
}

// The count goes up first, so blocking sends on other threads notice. The worker is joined before
// the requests still in `flying` are marked aborted. Their handlers need one more `Update` to run,
// and a later `Send` starts a new worker.
void WebRequest::Shutdown() {
    ++shutdowns;
    WebRequestService& service = WebRequestService::Get();
    service.Stop();
    for (auto& [transfer, request] : std::exchange(service.flying, {})) {
        request->FinishWith(WebErrorKind::Aborted, std::string(shutDownText));
        if (request->_operation) service.late.push_back(std::exchange(request->_operation, nullptr));
    }
}

std::size_t WebRequest::pending() { return WebRequestService::Get().flying.size(); }

// Operations.

void WebRequestOperation::OnCompleted(Handler handler) {
    if (!handler) return;
    _handlers.push_back(std::move(handler));
    // Too late for the normal round, so the operation is queued for the next `Update` and the
    // handler never runs inside this call. Being queued twice is harmless: the first run takes all
    // handlers and the second finds none.
    if (isDone()) WebRequestService::Get().late.emplace_back(this);
}

void WebRequestOperation::RunHandlers() {
    // The request no longer needs its operation; this breaks the pair's cycle.
    const Ref<WebRequestOperation> self(this);
    _request->_operation = nullptr;
    // Moved out first, so a handler that calls `OnCompleted` on this operation adds to a fresh
    // list and not to the one being walked.
    std::vector<Handler> handlers = std::exchange(_handlers, {});
    for (Handler& handler : handlers) Guarded([&] { handler(*this); });
}

}  // namespace Engine
