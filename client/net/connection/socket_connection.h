#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/net/codec/network_analyze.h"
#include "client/net/connection/response.h"
#include "client/net/connection/socket_event.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork::Tolvik {

class SocketThread;
class TcpSocket;

/// The client's one TCP connection to the game server, driven by the scripts: they set the handlers, call
/// `Connect`, and decide on every event what to do next; it never reconnects by itself and sends no heartbeat.
///
/// Requests come from the instruction bus (`SendMsg`), are encoded at once on the main thread and written by the
/// send thread. The receive thread decodes frames into responses; they and the connection events wait in one
/// synchronized queue that `DispatchResponse` drains on the main thread, at most 30 items a call.
///
/// Threads: name resolution and connect run on pool threads and an attempt that a later `Connect`, `Disconnect` or
/// restart overtook is dropped. The state is set before a worker pair starts. `OnDisconnect` may come from any
/// thread at once and runs under the connection's lock; the workers are never joined under that lock but later,
/// on the main thread, and the codec is cleared only once the previous receive thread has stopped.
class SocketConnection final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SocketConnection>& type);

    using SocketEventHandler = Engine::Delegate<void(SocketEvent*)>;
    using ProtocolEventHandler = Engine::Delegate<void(ProtocolEvent*)>;

    static constexpr std::int32_t STREAM_BUF_LEN = 4096;
    static constexpr std::int32_t MAX_RESPONSE_HANDLE_NUM = 30;
    static constexpr std::int32_t connectMaxTimes = 3;  ///< Failed attempts in a row that give "RE_CONECT_FAIL".

    /// The process's connection.
    static SocketConnection& instance();

    SocketConnection();
    /// Ends the connection and waits for every worker and attempt.
    ~SocketConnection() override;

    /// Starts an attempt and returns at once; the outcome arrives as an event. A live connection is ended first
    /// without an event (-1001), and both scrambler counters restart.
    void Connect(const std::string& serIp, std::int32_t serPort);
    /// Encodes the instruction's bytes under its command and queues them for the send thread; dropped silently
    /// while not connected.
    void SendMsg(Instruction* instruction);
    /// Delivers up to 30 queued items: responses to the instruction bus, events to the scripts' handlers. An error
    /// while delivering is logged and leaves the rest for the next call.
    void DispatchResponse();
    /// Ends the connection (see `OnDisconnect`); main thread.
    void Disconnect(bool isDispathEvent, bool isClearBufResponses, std::int32_t errorId);
    /// Ends the connection from any thread. With `isClearBufResponses` the queue is emptied but for its first
    /// protocol error and, when `isDispathEvent`, its first disconnect-type event; with `isDispathEvent` a
    /// "DISCONNECT" with `errorId` is queued unless one already waits.
    void OnDisconnect(bool isDispathEvent, bool isClearBufResponses, std::int32_t errorId);
    /// Drops both script handlers.
    void ClearEvent();
    /// Calls the socket handler at once with a "SEND_ERROR" event.
    void SocketSendError(std::int32_t errorId);
    /// Decodes the `position` bytes at the start of the stream (receive thread); true when decoding failed. The
    /// responses of a `pair` that is no longer running are dropped.
    bool OnResponse(const SocketStream& stream, const SocketThread* pair = nullptr);
    bool isMainThread() const { return std::this_thread::get_id() == _mainThread; }

    bool connected() const { return _connected; }
    /// A socket is held: connecting or connected.
    bool socket() const;
    std::int32_t GetResponsesCount() const;
    /// What waits for `DispatchResponse`, oldest first: responses and events, copied under the queue's lock so that
    /// the receive thread may go on adding.
    Engine::Ref<Engine::ArrayList> responese() const;
    bool backType() const { return _backType; }
    void SetBackType(bool value) { _backType = value; }
    const SocketEventHandler& socketEventHandler() const { return _socketEventHandler; }
    void SetSocketEventHandler(SocketEventHandler handler);
    const ProtocolEventHandler& protocolEventHandler() const { return _protocolEventHandler; }
    void SetProtocolEventHandler(ProtocolEventHandler handler);

    /// A JSON object gives a Hashtable, an array an ArrayList, a boolean a bool, a number an int32 or int64, any
    /// other node its text; text the reader builds nothing of gives none and a warning.
    Engine::Value ParseJsonString(const std::string& jsonStr, const Engine::Value& dest, const Engine::Value& cmd);
    /// Base64 text of a zlib stream, inflated to UTF-8 text.
    std::string DecompressCustomObjectByString(const std::string& targetString, const Engine::Value& dest,
                                               const Engine::Value& cmd);

    /// Waits for the workers of ended connections and for pending attempts. Main thread; the application's quit
    /// and tests call it.
    void WaitForWorkers();
    /// Worker pairs and attempts not yet reclaimed.
    std::size_t pendingWorkers() const;

    Engine::Ref<Ulk::Network::NetworkAnalyze> analyze;
    std::string serverRealIP;  ///< A literal address used when the host does not resolve.
    std::string serverIp() const;
    std::int32_t serverPort() const { return _serverPort; }
    std::int32_t currentConnectedTime() const { return _currentConnectedTime; }

private:
    friend class SocketThread;

    void DisconnectFromWorker(SocketThread& pair, bool isDispathEvent, bool isClearBufResponses, std::int32_t errorId);
    void OnDisconnectLocked(bool isDispathEvent, bool isClearBufResponses, std::int32_t errorId);
    /// The body of an attempt (pool thread): resolve, connect, then `OnConnect`.
    void RunAttempt(std::uint64_t attempt, std::string host, std::int32_t port, std::string realIP,
                    std::stop_token stop);
    void OnConnect(std::uint64_t attempt, std::shared_ptr<TcpSocket> socket, int error);
    void FailAttempt(int error);
    void DoResponse(Engine::Ref<Response> response);
    void WriteToSocket(Engine::Ref<Request> request);
    void Queue(Engine::Ref<Engine::Object> item);
    Engine::Ref<Engine::Object> TakeResponse();
    /// Joins what has finished, or everything with `all`.
    void Reap(bool all);
    bool Stale(std::uint64_t attempt) const { return attempt != _attempt; }

    mutable std::mutex _lock;  // The connection's lock: `OnDisconnect`, attempts, the worker pair.
    SocketEventHandler _socketEventHandler;
    ProtocolEventHandler _protocolEventHandler;
    std::atomic<bool> _hasSocketHandler = false, _hasProtocolHandler = false;
    std::shared_ptr<TcpSocket> _socket;
    std::atomic<bool> _connected = false;
    std::string _serverIp;
    std::int32_t _serverPort = 0;
    std::int32_t _messageSn = 0;
    mutable std::mutex _queueLock;
    std::deque<Engine::Ref<Engine::Object>> _responses;
    std::int32_t _sendMessgeSnId = 0;
    std::int32_t _currentConnectedTime = 0;
    std::unique_ptr<SocketThread> _socketThread;
    std::vector<std::unique_ptr<SocketThread>> _retired;  // Destroyed pairs waiting to be joined.
    std::vector<std::future<void>> _attempts;             // Main thread only.
    std::uint64_t _attempt = 0;                           // Under `_lock`: the attempt that counts.
    std::thread::id _mainThread;
    std::atomic<bool> _backType = false;
};

}  // namespace GameFrameWork::Tolvik
