#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/device/web_form.h"

namespace Engine {

namespace Detail {
struct WebTransfer;
}
class WebRequestOperation;

/// Why a request failed. The texts that go with each kind are stable too: callers may look for them.
enum class WebErrorKind {
    None,        ///< The server answered with a status below 400.
    Connection,  ///< "Cannot connect to destination host ...": not resolved, refused, unreachable.
    Tls,         ///< "SSL error: ...": the handshake failed or the server's certificate was refused.
    Timeout,     ///< "Request timeout ...": the whole request took longer than its time-out.
    Stall,       ///< "Stall timeout ...": no byte moved either way for the stall time-out.
    Receive,     ///< "Received no data" (an empty reply) or "Failed to receive data ..." (a cut connection).
    Http,        ///< "HTTP/1.1 404 Not Found": the server's status line, for a status of 400 or above.
    File,        ///< "Cannot write file ...": the download file could not be written or moved into place.
    Aborted,     ///< "Request aborted": `Abort`, the stop token of `SendBlocking`, or `Shutdown`.
    Other,       ///< Anything else, such as a malformed URL or too many redirects.
};

/// One HTTP request: GET, HEAD or POST, with its answer once done.
///
/// Set the options, then either `Send` it (on the main thread; the transfer runs on the web worker and the request is
/// done at a later `Update`) or `SendBlocking` it (on any thread that owns the request, for workers). A request is
/// sent once. While a sent request is in flight the web worker keeps it alive. Only http and https URLs are followed,
/// and server certificates are always checked.
class WebRequest final : public Object {
public:
    enum class Method { Get, Head, Post };
    using Header = std::pair<std::string, std::string>;

    static Ref<WebRequest> Get(std::string url);
    static Ref<WebRequest> Head(std::string url);
    /// A raw body, sent as it is with the given content type.
    static Ref<WebRequest> Post(std::string url, std::string body, std::string contentType);
    /// Url-encoded, or multipart when the form holds a file.
    static Ref<WebRequest> Post(std::string url, const WebForm& form);

    // Options, read when the request is sent.
    double timeout = 0;           ///< Seconds for the whole request; 0: no limit.
    double stallTimeout = 0;      ///< Seconds without a byte moving, from the start or the last byte; 0: no limit.
    int redirectLimit = 10;       ///< Redirects followed at most; 0 follows none.
    bool http10 = false;          ///< Speak HTTP/1.0 instead of 1.1.
    std::uint64_t rangeFrom = 0;  ///< Ask for the body from this byte on (a Range header); 0 asks for all of it.
    /// A PEM file of the authorities to trust instead of the system's; empty: the setting `caBundleKey`, else the
    /// system's.
    std::filesystem::path caBundle;

    /// Adds a request header. A name or value holding a line break, or an empty name, throws an `Error`.
    void SetRequestHeader(std::string_view name, std::string_view value);
    /// Writes the body to `path` instead of memory: it goes to `path` + ".part" and is moved onto `path` when the
    /// request succeeds. Without `resume` the part file starts empty and is deleted on failure. With `resume` an
    /// existing part file is continued from its end (asked for by a Range header) and kept on failure; if the server
    /// sends the whole body instead of the rest, the part file starts again, and if it answers that nothing is left
    /// (416 with the part file's size), the part file is whole and moved into place. Error answers stay in memory.
    void SetDownloadFile(std::filesystem::path path, bool resume = false);

    /// Starts the transfer on the web worker: main thread only. The operation is done at a later `Update`.
    /// Throws an `Error` when the request was sent before.
    Ref<WebRequestOperation> Send();
    /// Runs the transfer on the calling thread and returns when it is done, when `stop` is requested, or when
    /// `Shutdown` is called. Throws an `Error` when the request was sent before.
    void SendBlocking(std::stop_token stop = {});
    /// Ends the request at once with `WebErrorKind::Aborted`, unless it is done already. Safe at any time; after it
    /// the worker drops the transfer without touching the request.
    void Abort();

    // State and answer. Until done, only the progress figures move.
    const std::string& url() const noexcept { return _url; }
    Method method() const noexcept { return _method; }
    bool isDone() const noexcept { return _done; }
    bool succeeded() const noexcept { return _done && _errorKind == WebErrorKind::None; }
    WebErrorKind errorKind() const noexcept { return _errorKind; }
    const std::string& error() const noexcept { return _error; }
    /// The final answer's status; 0 when none came.
    long responseCode() const noexcept { return _responseCode; }
    /// The final answer's headers, in order (those of redirects are dropped).
    const std::vector<Header>& responseHeaders() const noexcept { return _responseHeaders; }
    /// The first header of that name, ignoring case; empty when there is none.
    std::string GetResponseHeader(std::string_view name) const;
    /// The body in memory: empty for a file download that succeeded.
    const Bytes& body() const noexcept { return _body; }
    std::string_view text() const noexcept { return AsText(_body); }

    /// Body bytes received so far for this answer (not counting `rangeFrom` or a resumed part).
    std::uint64_t downloadedBytes() const noexcept;
    /// The answer's announced body length, once its headers have come.
    std::optional<std::uint64_t> totalBytes() const noexcept;
    /// From 0 to 1: downloaded over total, 0 while the total is unknown, 1 once done.
    float downloadProgress() const noexcept;
    std::uint64_t uploadedBytes() const noexcept;

    /// Hands finished transfers to their requests and runs completion handlers: main thread, once a frame.
    static void Update();
    /// Stops the web worker without waiting for any server: every request in flight ends as aborted, blocking
    /// sends return. Call it when quitting; a later `Send` starts a new worker.
    static void Shutdown();
    /// Requests sent with `Send` that are not done yet.
    static std::size_t pending();

    /// The setting naming the default CA bundle.
    static constexpr std::string_view caBundleKey = "webCaBundle";

    ~WebRequest() override;

protected:
    void OnDestroyed() override { Abort(); }

private:
    friend class WebRequestOperation;
    friend struct WebRequestService;
    template <class T, class... Args>
    friend Ref<T> MakeRef(Args&&... args);

    // Made only through `MakeRef`: the worker's table holds it by `Ref`.
    WebRequest(Method method, std::string url);

    std::shared_ptr<Detail::WebTransfer> Prepare();
    void Finish(const Detail::WebTransfer& transfer);
    void FinishWith(WebErrorKind kind, std::string error);

    Method _method;
    std::string _url;
    std::vector<Header> _requestHeaders;
    std::string _requestBody;
    std::string _contentType;
    std::optional<WebForm> _form;
    std::filesystem::path _downloadFile;
    bool _resume = false;

    std::shared_ptr<Detail::WebTransfer> _transfer;  // Shared with the thread that runs it.
    Ref<WebRequestOperation> _operation;
    bool _sent = false;
    bool _done = false;
    WebErrorKind _errorKind = WebErrorKind::None;
    std::string _error;
    long _responseCode = 0;
    std::vector<Header> _responseHeaders;
    Bytes _body;
};

/// The progress of a request sent with `WebRequest::Send`, done on a later frame.
class WebRequestOperation final : public Object {
public:
    using Handler = std::function<void(WebRequestOperation& operation)>;

    bool isDone() const noexcept { return _request->isDone(); }
    float progress() const noexcept { return _request->downloadProgress(); }
    WebRequest& webRequest() const noexcept { return *_request; }

    /// Called once when the request is done, on the main thread, from `WebRequest::Update`; an error it throws is
    /// logged. Added to a done operation, it runs at the next `Update`.
    void OnCompleted(Handler handler);

private:
    friend class WebRequest;
    friend struct WebRequestService;
    template <class T, class... Args>
    friend Ref<T> MakeRef(Args&&... args);

    explicit WebRequestOperation(WebRequest& request) : _request(&request) {}

    void RunHandlers();

    Ref<WebRequest> _request;
    std::vector<Handler> _handlers;
};

}  // namespace Engine
