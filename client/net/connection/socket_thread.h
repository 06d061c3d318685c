#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "client/net/buffers/socket_byte.h"
#include "client/net/connection/response.h"
#include "engine/base/sync_queue.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork::Tolvik {

class TcpSocket;
class SocketConnection;

/// The states of a worker pair.
struct SocketThreadState {
    static void Reflect(Engine::TypeBuilder<SocketThreadState>& type);
    static constexpr std::int32_t DESTROY = -1;
    static constexpr std::int32_t INIT = 0;
    static constexpr std::int32_t RUNNING = 1;
};

/// The two workers of one live connection: a send thread that writes queued frames one at a time, at most one per
/// 10 ms, and a receive thread that reads up to 4096 bytes at a time and hands them to the connection's decoder.
/// Every failure ends the connection through `Disconnect`, and only a running pair reports: the first failure
/// destroys it. The workers sleep rather than wait on signals, but `Stop` cuts a sleep short. Neither worker touches
/// Lua or scene objects.
///
/// `Destroy` never waits for the threads (a worker may itself be destroying its pair); the owner calls `Join` later,
/// from a thread that holds no lock the workers take.
class SocketThread final {
public:
    static constexpr std::chrono::seconds checkOutTime{180};  ///< Background time-out.

    SocketThread(SocketConnection& connection);
    ~SocketThread();
    SocketThread(const SocketThread&) = delete;
    SocketThread& operator=(const SocketThread&) = delete;

    /// State `INIT`, the socket kept, the send queue emptied.
    void Init(std::shared_ptr<TcpSocket> sock);
    /// State `RUNNING`, then both threads start: a failure at once is already reported.
    void Start();
    /// Queues a frame, or ends the connection when the pair can no longer send. Main thread.
    void SendToSocketAync(Engine::Ref<SocketSendState> state);
    void SendToSocketByMainThread(Engine::Ref<SocketSendState> state) { SendToSocketAync(std::move(state)); }
    /// Sets the end flag, empties the send queue and wakes sleeping workers.
    void Stop();
    /// Shuts the socket down and lets it go, state `DESTROY`, then `Stop`.
    void Destroy();
    /// Reports to the connection while the pair is running.
    void Disconnect(bool isDispathEvent, bool isClearBufResponses, std::int32_t errorId);
    void ClearQueue() { _sendQueue.Drain(); }

    /// Waits for both threads to end. Not from one of them, and not under the connection's lock.
    void Join();
    /// Both threads have returned, so `Join` will not wait.
    bool finished() const { return !_sendAlive && !_receiveAlive; }

    std::int32_t state() const { return _state; }
    std::int32_t hasCount() const { return _hasCount; }
    /// Steady seconds at which the current background period was first seen; 0 when none.
    double backTime() const { return _backTime; }

private:
    void SendLoop();
    void ReceiveLoop();
    /// Sleeps, unless the end flag is set or gets set meanwhile.
    void Sleep(std::chrono::milliseconds time);
    std::shared_ptr<TcpSocket> Socket() const;

    SocketConnection& _connection;
    std::atomic<std::int32_t> _state = SocketThreadState::INIT;
    std::thread _sendThread, _receiveThread;
    std::atomic<bool> _isEnd = false;
    std::atomic<bool> _sendAlive = false, _receiveAlive = false;
    Engine::SyncQueue<Engine::Ref<SocketSendState>> _sendQueue;
    Engine::Ref<SocketStream> _receive;  // Used by the receive thread only.
    mutable std::mutex _socketMutex;
    std::shared_ptr<TcpSocket> _mSocket;
    std::mutex _sleepMutex;
    std::condition_variable _wake;
    std::atomic<std::int32_t> _hasCount = 0;
    std::atomic<double> _backTime = 0;
    std::int32_t _sendCount = 0;
};

}  // namespace GameFrameWork::Tolvik
