/*
 * Runs the two workers of a connection: one takes frames from the queue and writes them, the other
 * reads chunks and passes them to the connection's `OnResponse`. `Init` supplies the socket,
 * `Start` launches the threads, `Destroy` makes them end and `Join` collects them. The workers
 * share the socket under `_socketMutex` and take their own reference on each pass, so the pair can
 * drop it at any moment. Failures on a worker go through `Disconnect` to the connection, and the
 * loops run on until `_isEnd` is set.
 */
#include "client/net/connection/socket_thread.h"

#include <array>
#include <cerrno>

#include "client/net/codec/constants.h"
#include "client/net/connection/socket_connection.h"
#include "client/net/connection/socket_event.h"
#include "client/net/connection/tcp_socket.h"
#include "engine/base/clock.h"

namespace GameFrameWork::Tolvik {
namespace {

using namespace std::chrono_literals;
// Bounds the writes for one frame, so a socket that keeps accepting nothing cannot hold the send
// worker for ever.
constexpr int maxWritesPerFrame = 100;
// A socket error with this number means that nothing went wrong.
constexpr int noSocketError = 9999;

}  // namespace

SocketThread::SocketThread(SocketConnection& connection)
    : _connection(connection), _receive(Engine::MakeRef<SocketStream>()) {
    _receive->InitStream(Ulk::Network::Constants::MAX_RECEIVE_SIZE);
}

// `Destroy` has to come first, since it sets the flag that lets the loops return; `Join` alone
// could wait for ever. A worker must not run this, as a thread cannot join itself.
SocketThread::~SocketThread() {
    Destroy();
    Join();
}

void SocketThread::Init(std::shared_ptr<TcpSocket> sock) {
    _state = SocketThreadState::INIT;
    {
        std::lock_guard lock(_socketMutex);
        _mSocket = std::move(sock);
    }
    _sendQueue.Drain();
}

// The flags are set before the threads exist: a loop that sees `_isEnd` returns at once, and a
// worker that ends early must not have its cleared alive flag set again. After an earlier run,
// call `Join` first, because assigning to a joinable `std::thread` terminates the process.
void SocketThread::Start() {
    _isEnd = false;
    _state = SocketThreadState::RUNNING;
    _sendAlive = _receiveAlive = true;
    _sendThread = std::thread([this] {
        SendLoop();
        _sendAlive = false;
    });
    _receiveThread = std::thread([this] {
        ReceiveLoop();
        _receiveAlive = false;
    });
}

void SocketThread::Stop() {
    {
        // With the flag set under the mutex, a worker cannot check it, miss the notification and
        // then sleep its full time.
        std::lock_guard lock(_sleepMutex);
        _isEnd = true;
    }
    _wake.notify_all();
    _sendQueue.Drain();
}

void SocketThread::Destroy() {
    std::shared_ptr<TcpSocket> socket;
    {
        std::lock_guard lock(_socketMutex);
        // Moving the pointer out leaves the member null, so a second call skips the shutdown, and
        // `Shutdown` itself runs outside the lock.
        socket = std::move(_mSocket);
    }
    // Comes before `Stop` because the receive worker may be blocked in `Read`, where the end flag
    // and the wake-up do not reach it.
    if (socket) socket->Shutdown();
    _state = SocketThreadState::DESTROY;
    Stop();
}

void SocketThread::Join() {
    if (_sendThread.joinable()) _sendThread.join();
    if (_receiveThread.joinable()) _receiveThread.join();
}

void SocketThread::Disconnect(bool isDispathEvent, bool isClearBufResponses, std::int32_t errorId) {
    // Passes the pair itself along, so the connection can tell which pair is reporting.
    _connection.DisconnectFromWorker(*this, isDispathEvent, isClearBufResponses, errorId);
}

std::shared_ptr<TcpSocket> SocketThread::Socket() const {
    std::lock_guard lock(_socketMutex);
    return _mSocket;
}

void SocketThread::Sleep(std::chrono::milliseconds time) {
    std::unique_lock lock(_sleepMutex);
    _wake.wait_for(lock, time, [this] { return _isEnd.load(); });
}

// The checks go by precedence: a stopped pair gives -10011 even if both workers have ended too,
// then comes an ended send worker with -10000, then an ended receive worker with -20000. With a
// code set, the frame is not queued and the connection is told directly, not through `Disconnect`.
void SocketThread::SendToSocketAync(Engine::Ref<SocketSendState> state) {
    std::int32_t code = 0;
    if (_isEnd) {
        code = SocketEvent::SOCKET_SEND_CHECK_STOP;
    } else if (!_sendAlive) {
        code = SocketEvent::SOCKET_SEND_THREAD_ERROR;
    } else if (!_receiveAlive) {
        code = SocketEvent::SOCKET_RECEIVE_THREAD_ERROR;
    }
    if (code == 0) {
        _sendQueue.Push(std::move(state));
        return;
    }
    if (code != SocketEvent::SOCKET_RECEIVE_THREAD_ERROR) _sendQueue.Drain();
    _connection.OnDisconnect(true, true, code);
}

void SocketThread::SendLoop() {
    if (_isEnd) return;
    while (true) {
        const std::shared_ptr<TcpSocket> socket = Socket();
        if (!socket || !socket->connected()) {
            // Frames queued while there is no connected socket are dropped, not kept for a later
            // one.
            _sendQueue.Drain();
            Sleep(500ms);
        } else {
            while (!_isEnd) {
                std::optional<Engine::Ref<SocketSendState>> item = _sendQueue.TryPop();
                if (!item) break;
                const Engine::Bytes& bytes = (*item)->bytes;
                std::size_t written = 0;
                int error = 0;
                // A write may take only part of the frame, so the rest is offered again: for 10000
                // bytes, counts of 4000 and 6000 end the loop after two passes.
                for (_sendCount = 0; written < bytes.size() && _sendCount < maxWritesPerFrame; ++_sendCount) {
                    const long count = socket->Write(bytes.data() + written, bytes.size() - written, error);
                    if (count < 0) break;
                    written += static_cast<std::size_t>(count);
                }
                if (error != 0 && error != noSocketError) {
                    _sendQueue.Drain();
                    Disconnect(true, true, error);
                } else if (written < bytes.size()) {
                    // Reached without a socket error when the passes ran out, so the peer may hold
                    // part of a frame; the stream cannot be continued from there.
                    Disconnect(true, true, SocketEvent::SOCKET_SEND_LENGTH_NOT_FIT);
                }
                Sleep(10ms);
            }
        }
        Sleep(30ms);
        if (_isEnd) return;
    }
}

void SocketThread::ReceiveLoop() {
    if (_isEnd) return;
    while (!_isEnd) {
        if (_connection.backType()) {
            const double now = Engine::Clock::Realtime();
            if (_backTime == 0) {
                // Zero stands for "not in the background", so a clock reading of 0 is replaced by
                // a tiny positive number.
                _backTime = now > 0 ? now : 1e-9;
            } else if (now - _backTime > static_cast<double>(checkOutTime.count())) {
                _backTime = 0;
                Disconnect(true, true, SocketEvent::SOCKET_BACK_TYPE_TIME_OUT);
                Sleep(10ms);
                // Leaves the thread, which clears `_receiveAlive`.
                return;
            }
        } else {
            _backTime = 0;
        }
        const std::shared_ptr<TcpSocket> socket = Socket();
        if (!socket || !socket->connected()) {
            Sleep(500ms);
            Sleep(10ms);
            continue;
        }
        if (_hasCount > 0) _receive->InitStream(Ulk::Network::Constants::MAX_RECEIVE_SIZE);
        _hasCount = 0;
        int error = 0;
        std::array<std::uint8_t, Ulk::Network::Constants::MAX_RECEIVE_SIZE> chunk;
        const long count = socket->Read(chunk.data(), chunk.size(), error);
        // Zero bytes from a stream socket mean the end of the stream, not an idle one: a blocking
        // read waits while nothing has arrived.
        if (count == 0) {
            Disconnect(true, true, SocketEvent::SOCKET_RECEIVE_ZERO_LENGTH);
        } else if (count < 0) {
            if (error != noSocketError) Disconnect(true, true, error);
        } else {
            _hasCount = static_cast<std::int32_t>(count);
            _receive->CopyIn(Engine::ByteView(chunk.data(), static_cast<std::size_t>(count)), 0, _hasCount);
            // An exception that left the thread function would terminate the process, so it is
            // turned into a disconnect here.
            try {
                if (_connection.OnResponse(*_receive, this))
                    Disconnect(true, true, SocketEvent::SOCKET_ERROR_RESPONSE_ERROR);
            } catch (const std::exception&) {
                Disconnect(true, true, SocketEvent::SOCKET_ERROR_RECEIVE_UNCATCH_ERROR);
            }
        }
        Sleep(10ms);
        Sleep(10ms);
    }
}

}  // namespace GameFrameWork::Tolvik
