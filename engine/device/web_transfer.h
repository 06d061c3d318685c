#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/device/web_form.h"
#include "engine/device/web_request.h"

// The web worker's side of a request: plain data that the thread running it may touch, and the curl loop that runs
// transfers. Nothing here touches an `Object`.

namespace Engine::Detail {

struct WebTransferSetup {
    WebRequest::Method method = WebRequest::Method::Get;
    std::string url;
    std::vector<WebRequest::Header> headers;
    std::string body;  // Raw or url-encoded form body.
    std::string contentType;
    std::optional<WebForm> multipart;
    double timeout = 0;
    double stallTimeout = 0;
    int redirectLimit = 0;
    bool http10 = false;
    std::uint64_t rangeFrom = 0;
    std::string caBundle;
    std::filesystem::path downloadFile;
    bool resume = false;
};

struct WebTransferResult {
    WebErrorKind kind = WebErrorKind::None;
    std::string error;
    long responseCode = 0;
    std::vector<WebRequest::Header> headers;
    Bytes body;
};

struct WebTransfer {
    explicit WebTransfer(WebTransferSetup setup);

    const WebTransferSetup setup;

    // Read by any thread while running.
    std::atomic<std::uint64_t> downloaded{0};
    std::atomic<std::int64_t> total{-1};
    std::atomic<std::uint64_t> uploaded{0};
    std::atomic<bool> abort{false};

    // Written by the running thread; read by others only once it has handed the transfer back.
    WebTransferResult result;

    // The running thread's own state.
    struct Running;
    std::unique_ptr<Running> running;
    ~WebTransfer();
};

/// Runs transfers on one curl multi handle, on whichever thread calls `Step`.
class WebTransferLoop {
public:
    using TransferRef = std::shared_ptr<WebTransfer>;

    WebTransferLoop();
    ~WebTransferLoop();
    WebTransferLoop(const WebTransferLoop&) = delete;
    WebTransferLoop& operator=(const WebTransferLoop&) = delete;

    /// Starts a transfer; one that cannot start is finished at the next `Step`.
    void Add(TransferRef transfer);
    /// Moves the transfers along, waiting at most `wait` for activity, and returns those that finished.
    std::vector<TransferRef> Step(std::chrono::milliseconds wait);
    /// Ends every transfer as aborted and returns them.
    std::vector<TransferRef> AbortAll(std::string_view reason);
    /// Wakes a `Step` that waits; any thread.
    void Wake();
    bool empty() const noexcept { return _active.empty() && _finished.empty(); }

private:
    void Complete(const TransferRef& transfer, int curlCode);
    void CompleteWith(const TransferRef& transfer, WebErrorKind kind, std::string error);

    void* _multi;
    std::vector<TransferRef> _active;
    std::vector<TransferRef> _finished;
};

}  // namespace Engine::Detail
