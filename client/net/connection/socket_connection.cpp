/*
 * Carries a connection from name resolution to delivery of its frames and back down again. An
 * attempt runs on a pool thread and, if it still counts, installs a worker pair; sends are encoded
 * here and handed to that pair, and what the pair decodes joins the connection events in one queue
 * drained on the main thread. Two things hold it together: the attempt number, raised by every
 * connect and every end so that late work can tell it was overtaken, and a fixed lock order,
 * `_lock` before `_queueLock`. Ended pairs are only parked, and joined later without `_lock` held.
 */
#include "client/net/connection/socket_connection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "client/core/commands/command_base.h"
#include "client/core/instructions/app_frame.h"
#include "client/core/log/log_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/lua/convert/same_property_object_util.h"
#include "client/lua/json/json_node.h"
#include "client/net/connection/socket_thread.h"
#include "client/net/connection/tcp_socket.h"
#include "engine/base/clock.h"
#include "engine/base/compress.h"
#include "engine/base/console.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/base/thread_pool.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"

namespace GameFrameWork::Tolvik {
namespace {

using namespace std::chrono_literals;

constexpr std::int32_t serialWrap = 2147483646;
constexpr int connectSliceMs = 20;
constexpr auto connectGiveUp = 75s;  // About where the system itself would give up on a silent peer.

// Advances the counter in place and returns the new value. From a start of 0 the results run 1, 2,
// ... 2147483646 and then 1 again, so the addition cannot overflow and 0 is never handed out.
std::int32_t NextSerial(std::int32_t& serial) {
    serial = serial >= serialWrap ? 1 : serial + 1;
    return serial;
}

LogManager& Log() { return LogManager::instance(); }

// A resolved peer in the form the socket calls take. `sockaddr_storage` has room for either
// family, `length` says how much of it is used, and `text` is there for the log.
struct Target {
    sockaddr_storage address{};
    socklen_t length = 0;
    int family = AF_UNSPEC;
    std::string text;
};

std::string TextOf(const sockaddr* address) {
    // Zeroed, so that the result is an empty string if `inet_ntop` writes nothing. The IPv6 size
    // also holds the longest IPv4 text.
    char buffer[INET6_ADDRSTRLEN] = {};
    const void* raw = address->sa_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
    inet_ntop(address->sa_family, raw, buffer, sizeof buffer);
    return buffer;
}

// Blocks for as long as the system resolver takes, which is why it is called from a pool thread.
// Either family is accepted and only the first address found is used; on failure `error` receives
// the resolver's text.
std::optional<Target> Resolve(const std::string& host, std::int32_t port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Given the port as numeric text, `getaddrinfo` puts it into the address in network byte
    // order, so no `htons` is needed here, unlike in `Literal`.
    const std::string service = std::to_string(port);
    const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (status != 0 || !found) {
        error = gai_strerror(status);
        return std::nullopt;
    }
    Target target;
    // Everything needed is copied out before `freeaddrinfo`, because `found->ai_addr` belongs to
    // the list that call releases.
    std::memcpy(&target.address, found->ai_addr, found->ai_addrlen);
    target.length = found->ai_addrlen;
    target.family = found->ai_family;
    target.text = TextOf(found->ai_addr);
    freeaddrinfo(found);
    return target;
}

// Builds a target without asking the resolver, trying the text as IPv4 and then as IPv6. A host
// name, or an empty text, fits neither and gives nullopt.
std::optional<Target> Literal(const std::string& text, std::int32_t port) {
    Target target;
    target.text = text;
    // Both pointers view the same zeroed storage; which view counts is settled by the family
    // written once a parse succeeds.
    auto* v4 = reinterpret_cast<sockaddr_in*>(&target.address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&target.address);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        target.family = AF_INET;
        target.length = sizeof(sockaddr_in);
        return target;
    }
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        target.family = AF_INET6;
        target.length = sizeof(sockaddr_in6);
        return target;
    }
    return std::nullopt;
}

// Throws for any kind other than bytes or text. `WriteToSocket` catches that, logs it and drops
// the request while the connection goes on.
Engine::Bytes PayloadOf(const Engine::Value& data) {
    if (data.kind() == Engine::ValueKind::Bytes) return data.AsBytes();
    // A Lua string reaches the client as text; its bytes are the payload.
    if (const std::string* text = data.TextIf()) return Engine::ToBytes(*text);
    throw Engine::Error("the data of an instruction must be bytes, not {}", Engine::Value::KindName(data.kind()));
}

}  // namespace

SocketConnection& SocketConnection::instance() {
    // Built on first use, and the constructor records the calling thread as the main thread. The
    // first call must therefore come from the main thread, or `isMainThread` answers for the wrong
    // one.
    static Engine::Ref<SocketConnection> connection = Engine::MakeRef<SocketConnection>();
    return *connection;
}

SocketConnection::SocketConnection()
    : analyze(Engine::MakeRef<Ulk::Network::NetworkAnalyze>()), _mainThread(std::this_thread::get_id()) {}

SocketConnection::~SocketConnection() {
    _connected = false;  // At exit the log may be gone already: end quietly.
    // Ending comes before waiting: it raises the attempt number, so a pending attempt gives up at
    // its next check, and it retires the live pair so that `WaitForWorkers` joins it. Attempts
    // hold a bare `this`, so they must be over before the members go.
    OnDisconnect(false, true, 0);
    WaitForWorkers();
}

bool SocketConnection::socket() const {
    std::lock_guard lock(_lock);
    return _socket != nullptr;
}

std::string SocketConnection::serverIp() const {
    std::lock_guard lock(_lock);
    return _serverIp;
}

std::int32_t SocketConnection::GetResponsesCount() const {
    std::lock_guard lock(_queueLock);
    return static_cast<std::int32_t>(_responses.size());
}

Engine::Ref<Engine::ArrayList> SocketConnection::responese() const {
    auto waiting = Engine::MakeRef<Engine::ArrayList>();
    std::lock_guard lock(_queueLock);
    waiting->items.reserve(_responses.size());
    for (const Engine::Ref<Engine::Object>& item : _responses) waiting->items.emplace_back(item);
    return waiting;
}

void SocketConnection::SetSocketEventHandler(SocketEventHandler handler) {
    _socketEventHandler = std::move(handler);
    // Pool and worker threads test this atomic flag instead of the delegate, which the main thread
    // may be replacing at that moment. The flag must follow every change of the handler.
    _hasSocketHandler = static_cast<bool>(_socketEventHandler);
}

void SocketConnection::SetProtocolEventHandler(ProtocolEventHandler handler) {
    _protocolEventHandler = std::move(handler);
    _hasProtocolHandler = static_cast<bool>(_protocolEventHandler);
}

void SocketConnection::ClearEvent() {
    SetSocketEventHandler({});
    SetProtocolEventHandler({});
}

// May be called with `_lock` held, as the connect and disconnect paths do, but not with
// `_queueLock` held: the mutex is not recursive and the thread would block on itself.
void SocketConnection::Queue(Engine::Ref<Engine::Object> item) {
    std::lock_guard lock(_queueLock);
    _responses.push_back(std::move(item));
}

// Gives an empty reference when nothing waits. The lock is released on return, so a handler that
// runs on the item may itself cause new items to be queued.
Engine::Ref<Engine::Object> SocketConnection::TakeResponse() {
    std::lock_guard lock(_queueLock);
    if (_responses.empty()) return {};
    Engine::Ref<Engine::Object> item = std::move(_responses.front());
    _responses.pop_front();
    return item;
}

// ---- Connecting

void SocketConnection::Connect(const std::string& serIp, std::int32_t serPort) {
    {
        std::lock_guard lock(_lock);
        _serverIp = serIp;
        _serverPort = serPort;
    }
    // This also empties the queue, so responses of the old connection are not delivered after the
    // new one begins. It raises the attempt number as well: from 5, a reconnect goes to 6 here and
    // to 7 below.
    if (_connected) OnDisconnect(false, true, SocketEvent::SOCKET_ERROR_CONNECT_CHECK);
    // The previous receive thread must have stopped decoding before the codec starts over.
    Reap(true);
    std::uint64_t attempt = 0;
    {
        std::lock_guard lock(_lock);
        attempt = ++_attempt;
        // Reached with a socket when an earlier attempt was still connecting. That attempt shares
        // ownership, so the shutdown acts on the socket itself while the reset drops only this
        // reference.
        if (_socket) {
            _socket->Shutdown();
            _socket.reset();
        }
    }
    // The codec restarts before the attempt is submitted, so no frame of the new connection can
    // meet the old counters.
    analyze->Clear();
    Engine::Console::Log(fmt::format("CONNECTING [{}:{}] ...", serIp, serPort));
    // Host, port and `serverRealIP` are captured by value: the pool thread does not read the
    // members, which the main thread may change meanwhile.
    _attempts.push_back(Engine::ThreadPool::Shared().Submit(
        [this, attempt, host = serIp, port = serPort, realIP = serverRealIP](std::stop_token stop) {
            RunAttempt(attempt, host, port, realIP, stop);
        }));
}

void SocketConnection::RunAttempt(std::uint64_t attempt, std::string host, std::int32_t port, std::string realIP,
                                  std::stop_token stop) {
    std::string error;
    std::optional<Target> target = Resolve(host, port, error);
    if (!target) Log().LogNormal(fmt::format("SokcetConnection.Connect,DNS获取ip地址错误{},", error));
    // The configured address is a fallback only; it is not looked at when the host resolves.
    if (!target && !realIP.empty()) {
        target = Literal(realIP, port);
        if (!target)
            Log().LogNormal(fmt::format("SokcetConnection.Connect,serverRealIP 修改:{} is no address,", realIP));
    }
    std::shared_ptr<TcpSocket> socket;
    {
        std::lock_guard lock(_lock);
        // Checked under the same lock hold that later stores `_socket`. Otherwise an overtaken
        // attempt could put its socket in the place of a newer attempt's.
        if (Stale(attempt)) return;
        if (!target) {
            // A failed lookup queues its event directly instead of through `FailAttempt`, so it
            // does not count towards `connectMaxTimes`.
            if (_hasSocketHandler)
                Queue(Engine::MakeRef<SocketEvent>(std::string(SocketEvent::CONNECT_FAIL),
                                                   SocketEvent::SOCKET_CONNECT_GET_DNS_FAIL));
            return;
        }
        int openError = 0;
        socket = TcpSocket::Open(target->family, openError);
        if (!socket) {
            Engine::Console::LogError(fmt::format("Socket开始Connect错误: {}", std::strerror(openError)));
            FailAttempt(openError);
            return;
        }
        _socket = socket;
        Log().LogNormal(
            fmt::format("{} CONNECTING [{}:{}] ...", target->family == AF_INET6 ? "ipv6" : "ipv4", target->text, port));
    }
    int result = socket->StartConnect(reinterpret_cast<const sockaddr*>(&target->address), target->length);
    const auto giveUp = std::chrono::steady_clock::now() + connectGiveUp;
    while (result == 0 && !stop.stop_requested()) {
        result = socket->WaitConnected(connectSliceMs);
        if (result != EINPROGRESS) break;
        {
            std::lock_guard lock(_lock);
            if (Stale(attempt)) return;
        }
        if (std::chrono::steady_clock::now() > giveUp) result = ETIMEDOUT;
    }
    // A stop request ends the attempt without any event; nobody is waiting for its outcome any
    // more.
    if (stop.stop_requested()) return;
    OnConnect(attempt, std::move(socket), result);
}

void SocketConnection::OnConnect(std::uint64_t attempt, std::shared_ptr<TcpSocket> socket, int error) {
    std::lock_guard lock(_lock);
    // An attempt may be overtaken between its last check and this lock, so its result is judged
    // again here. The socket of a stale attempt goes away with its last reference.
    if (Stale(attempt)) return;
    if (error != 0) {
        Engine::Console::LogError(fmt::format("Socket回调Connect后错误: {}", std::strerror(error)));
        if (_socket == socket) _socket.reset();
        FailAttempt(error);
        return;
    }
    _currentConnectedTime = 0;
    // The pair stays local until it is initialised; if construction or `Init` throws,
    // `_socketThread` and `_connected` are still untouched.
    auto pair = std::make_unique<SocketThread>(*this);
    pair->Init(socket);
    Engine::Console::Log(fmt::format("SERVER [{}:{}] CONNECTED SUCCESS...", _serverIp, _serverPort));
    // Connected, and "CONNECT" queued, before the workers run: their first failure already finds a connection.
    _connected = true;
    if (_hasSocketHandler) Queue(Engine::MakeRef<SocketEvent>(std::string(SocketEvent::CONNECT)));
    _socketThread = std::move(pair);
    _socketThread->Start();
}

// Needs `_lock` held; both callers hold it. With a limit of 3, failures in a row give
// CONNECT_FAIL, CONNECT_FAIL, RE_CONECT_FAIL, and the count starts over. A successful connect also
// resets it.
void SocketConnection::FailAttempt(int error) {
    ++_currentConnectedTime;
    std::string type(SocketEvent::CONNECT_FAIL);
    if (_currentConnectedTime >= connectMaxTimes) {
        _currentConnectedTime = 0;
        type = SocketEvent::RE_CONECT_FAIL;
    }
    if (_hasSocketHandler) Queue(Engine::MakeRef<SocketEvent>(type, error));
}

// ---- Ending

void SocketConnection::Disconnect(bool isDispathEvent, bool isClearBufResponses, std::int32_t errorId) {
    OnDisconnect(isDispathEvent, isClearBufResponses, errorId);
    // Only pairs that have already finished are joined here, so the main thread does not wait for
    // a worker that is still winding down. The rest are picked up by later calls.
    Reap(false);
}

void SocketConnection::OnDisconnect(bool isDispathEvent, bool isClearBufResponses, std::int32_t errorId) {
    std::lock_guard lock(_lock);
    OnDisconnectLocked(isDispathEvent, isClearBufResponses, errorId);
}

// The route for a pair's own threads. The state is tested under `_lock`, where pairs are also
// retired, so a late failure of an old pair cannot end the connection that replaced it, and of two
// failing workers of one pair only the first has an effect.
void SocketConnection::DisconnectFromWorker(SocketThread& pair, bool isDispathEvent, bool isClearBufResponses,
                                            std::int32_t errorId) {
    std::lock_guard lock(_lock);
    if (pair.state() != SocketThreadState::RUNNING) return;
    OnDisconnectLocked(isDispathEvent, isClearBufResponses, errorId);
}

// Needs `_lock` held, and works with or without a live connection. Calling it again is harmless to
// the pair and socket, which are gone by then, but with `isDispathEvent` it may queue another
// event.
void SocketConnection::OnDisconnectLocked(bool isDispathEvent, bool isClearBufResponses, std::int32_t errorId) {
    // The pair stops counting as live first, so that nothing it decodes from now on reaches the queue.
    if (_socketThread) _socketThread->Destroy();
    bool eventWaits = false;
    if (isClearBufResponses) {
        std::lock_guard queueLock(_queueLock);
        Engine::Ref<Engine::Object> protocol, ended;
        // With both flags set, a queue of response, protocol error A, disconnect event D, protocol
        // error B becomes A, D, and no new DISCONNECT is added because D still waits. Without
        // `isDispathEvent` nothing is kept.
        for (Engine::Ref<Engine::Object>& item : _responses) {
            if (!protocol && dynamic_cast<ProtocolEvent*>(item.get())) protocol = item;
            if (auto* event = dynamic_cast<SocketEvent*>(item.get()); !ended && event && event->IsDisconnect())
                ended = item;
            if (protocol && ended) break;
        }
        _responses.clear();
        if (isDispathEvent) {
            if (protocol) _responses.push_back(std::move(protocol));
            if (ended) {
                _responses.push_back(std::move(ended));
                eventWaits = true;
            }
        }
    }
    if (_connected) Log().LogNormal(fmt::format("Socket连接断开 errorId:{}", errorId));
    _messageSn = 0;
    _connected = false;
    // This makes `Stale` true for an attempt that is still resolving or connecting, so it cannot
    // install a connection after the end was asked for.
    ++_attempt;  // Whatever attempt is pending is overtaken.
    if (isDispathEvent && !eventWaits && _hasSocketHandler)
        Queue(Engine::MakeRef<SocketEvent>(std::string(SocketEvent::DISCONNECT), errorId));
    // The pair is parked, not joined: this code may be running on one of the pair's own threads,
    // and a thread cannot join itself.
    if (_socketThread) {
        _socketThread->Destroy();
        _retired.push_back(std::move(_socketThread));
    }
    if (_socket) {
        _socket->Shutdown();
        _socket.reset();
    }
}

// Main thread only, and `_lock` must not be held. `all` concerns the retired pairs alone; attempts
// are dropped here only once their future is ready.
void SocketConnection::Reap(bool all) {
    std::vector<std::unique_ptr<SocketThread>> done;
    {
        std::lock_guard lock(_lock);
        for (auto it = _retired.begin(); it != _retired.end();) {
            if (all || (*it)->finished()) {
                done.push_back(std::move(*it));
                it = _retired.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined after `_lock` is released. A worker on its way out may be waiting for that lock in
    // `DisconnectFromWorker`, and joining under it would deadlock.
    for (auto& pair : done) pair->Join();
    std::erase_if(_attempts, [](std::future<void>& attempt) {
        return attempt.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

// Covers retired pairs and attempts but not a pair that is still live, so the connection has to be
// ended first if its workers are to be waited for.
void SocketConnection::WaitForWorkers() {
    Reap(true);
    for (std::future<void>& attempt : _attempts) attempt.wait();
    _attempts.clear();
}

// Main thread only, since `_attempts` has no lock. The live pair is not counted.
std::size_t SocketConnection::pendingWorkers() const {
    std::lock_guard lock(_lock);
    return _retired.size() + _attempts.size();
}

// ---- Sending

void SocketConnection::SendMsg(Instruction* instruction) {
    if (!instruction || !_connected || !socket()) return;
    auto request = Engine::MakeRef<Request>();
    request->sn = NextSerial(_messageSn);
    request->cmd = instruction->_cmd;
    request->value = instruction->_serverData;
    request->sendSysTime = ServerTimeManager::instance().curTime();
    // Looked at again because a worker may have ended the connection since the first test.
    if (_connected) WriteToSocket(std::move(request));
}

void SocketConnection::WriteToSocket(Engine::Ref<Request> request) {
    Engine::Bytes frame;
    try {
        // Encoded before the send serial is taken and before `_lock` is acquired, so a payload
        // that cannot be encoded costs neither.
        frame = analyze->Encode(request->cmd, PayloadOf(request->value));
    } catch (const std::exception& error) {
        // Nothing was counted: the connection stays in step.
        Log().LogWarning(fmt::format("Socket 发送消息错误: {}{}", error.what(), Engine::TraceOf(error)));
        return;
    }
    auto state = Engine::MakeRef<SocketSendState>();
    state->sendSn = NextSerial(_sendMessgeSnId);
    // The send thread becomes the only owner: reference counts belong to one thread at a time.
    state->request = std::move(request);
    state->createTime = static_cast<std::int64_t>(Engine::Clock::Realtime() * 1000);
    state->bytes = std::move(frame);
    SocketThread* pair = nullptr;
    {
        std::lock_guard lock(_lock);
        pair = _socketThread.get();
        // A frame counted but never sent would leave the two ends' counters apart for good.
        if (!pair) {
            // The `Locked` form is required because `_lock` is already held; `OnDisconnect` would
            // block on it. The catch below is outside the lock and uses the other form.
            OnDisconnectLocked(true, true, SocketEvent::SOCKET_ERROR_SEND_ERROR);
            return;
        }
    }
    // The pair stays allocated until the main thread, which is this one, reclaims it.
    try {
        pair->SendToSocketAync(std::move(state));
    } catch (const std::exception& error) {
        Log().LogWarning(
            fmt::format("Socket  _socketThread 执行发送出现异常: {}{}", error.what(), Engine::TraceOf(error)));
        OnDisconnect(true, true, SocketEvent::SOCKET_ERROR_SEND_ERROR);
    }
}

// Bypasses the queue: the handler runs on the calling thread, before this returns.
void SocketConnection::SocketSendError(std::int32_t errorId) {
    if (!_socketEventHandler) return;
    auto event = Engine::MakeRef<SocketEvent>(std::string(SocketEvent::SEND_ERROR), errorId);
    // A copy is called, so the handler may replace or clear `_socketEventHandler` while it is
    // running.
    const SocketEventHandler handler = _socketEventHandler;
    handler(event.get());
}

// ---- Receiving

bool SocketConnection::OnResponse(const SocketStream& stream, const SocketThread* pair) {
    // Set at the start of each callback so that the log below can name the frame being handled
    // when something threw. It stays empty if decoding fails before the first frame.
    std::string lastCmd;
    try {
        analyze->Decode(
            stream.srcBuf(), stream.position(),
            [&](const std::string& cmd, Engine::Bytes&& data) {
                lastCmd = cmd;
                auto instruction = Engine::MakeRef<Instruction>(cmd, Engine::Value(std::move(data)),
                                                                std::string(InstructionType::TYPE_RESIVE), 0,
                                                                Engine::Value(), false, -1, "");
                instruction->_backType = _backType;
                // A pooled response comes back as it was left, so the fields the delivery relies
                // on are all written again here.
                Engine::Ref<Response> response = SocketResponsePool::instance().GetVO();
                response->cmd = cmd;
                response->instruction = std::move(instruction);
                response->stateCode = ResponseType::RESPONSE_CODE_SUCCESS;
                response->serResponseType = 1;
                // The state test and the push share one hold of the queue lock. Since ending a
                // connection first destroys the pair and then clears the queue under this lock, a
                // response either lands before the clear or finds the pair no longer running.
                std::lock_guard lock(_queueLock);
                // What a pair decodes after its connection ended is not delivered.
                if (!pair || pair->state() == SocketThreadState::RUNNING) _responses.push_back(std::move(response));
            },
            [&](const std::string& cmd, const std::string& text) {
                lastCmd = cmd;
                Log().LogError("匹配异常:" + text);
                // Thrown so that a mismatch leaves `Decode` and ends in the catch below, which
                // makes the result true. Frames queued before it stay queued.
                throw Engine::Error("{}", text);
            });
        return false;
    } catch (const std::exception& error) {
        Log().LogError(fmt::format("Socket解析发送过来的数据包错误  包大小={}  cmd={} : {},{}", stream.position(),
                                   lastCmd, error.what(), Engine::TraceOf(error)));
        return true;
    }
}

namespace {

// The cases match the `ResponseType` codes. Null, as for 0 or 1, means there is nothing to report,
// and `DoResponse` then queues no event.
const char* StateDescription(std::int8_t state) {
    switch (state) {
        case 2:
            return "命令解析错误";
        case 3:
            return "没有权限";
        case 4:
            return "验证码错";
        case 5:
            return "服务器维护";
        case 6:
            return "超时";
        case 7:
            return "命令未定义";
        case 8:
            return "找不到服务器";
        case 9:
            return "网络异常";
        case -1:
            return "ERROR(程序异常)";
        default:
            return nullptr;
    }
}

}  // namespace

void SocketConnection::DispatchResponse() {
    Reap(false);
    std::string lastCmd;
    bool deliveredResponse = false;
    // The limit keeps one call short: with 45 items waiting, this call takes 30 and the next one
    // 15. Items queued during delivery count towards the same limit.
    for (std::int32_t taken = 0; taken < MAX_RESPONSE_HANDLE_NUM; ++taken) {
        Engine::Ref<Engine::Object> item = TakeResponse();
        if (!item) break;
        try {
            if (auto* response = dynamic_cast<Response*>(item.get())) {
                lastCmd = response->cmd;
                deliveredResponse = true;
                DoResponse(Engine::Ref<Response>(response));
            } else if (auto* event = dynamic_cast<SocketEvent*>(item.get())) {
                GameCommandBase::ClearWait();
                if (_socketEventHandler) {
                    const SocketEventHandler handler = _socketEventHandler;
                    handler(event);
                }
            } else if (auto* protocol = dynamic_cast<ProtocolEvent*>(item.get())) {
                GameCommandBase::ClearWait();
                if (_protocolEventHandler) {
                    const ProtocolEventHandler handler = _protocolEventHandler;
                    handler(protocol);
                    Engine::Ref<Response> used = protocol->response();
                    // The event is released before the response goes to the pool, because the
                    // event holds a reference too and `AddVO` expects to be given the last one.
                    // `protocol` must not be used after this.
                    item = {};
                    SocketResponsePool::instance().AddVO(std::move(used));
                }
            }
        } catch (const std::exception& error) {
            if (deliveredResponse)
                Log().LogWarning(fmt::format("【Socket 派发消息错误】:{},解析出现问题 请检查{},{}", lastCmd,
                                             error.what(), Engine::TraceOf(error)));
            else
                Log().LogWarning(fmt::format("Socket 派发消息错误: {},{}", error.what(), Engine::TraceOf(error)));
            // The item that failed has already left the queue, so it is not tried again; the next
            // call starts with the one behind it.
            break;
        }
    }
}

void SocketConnection::DoResponse(Engine::Ref<Response> response) {
    Instruction* instruction = response->instruction.get();
    if (instruction && instruction->_serverData.kind() == Engine::ValueKind::Bytes)
        instruction->_byteLength = static_cast<std::int32_t>(instruction->_serverData.AsBytes().size());
    if (response->stateCode == ResponseType::RESPONSE_CODE_SUCCESS) {
        // A reference of its own keeps the instruction alive throughout the delivery, whatever
        // happens to the response meanwhile.
        const Engine::Ref<Instruction> held = response->instruction;
        AppFrame::instance().SendSocketInstruction(held.get());
        SocketResponsePool::instance().AddVO(std::move(response));
        return;
    }
    if (const char* description = StateDescription(response->stateCode); description && _hasProtocolHandler) {
        // The event takes the state unsigned, so -1 travels as 255.
        const auto state = static_cast<std::uint8_t>(response->stateCode);
        // The response moves into the event, which goes to the back of the queue. It reaches the
        // protocol handler on a later turn of `DispatchResponse`, behind everything already
        // waiting, and the response returns to the pool from there.
        Queue(Engine::MakeRef<ProtocolEvent>(std::string(ProtocolEvent::PROTOCOL_STATE_ERROR), state, description,
                                             std::move(response)));
    }
}

// ---- Payload helpers

Engine::Value SocketConnection::ParseJsonString(const std::string& jsonStr, const Engine::Value& dest,
                                                const Engine::Value& cmd) {
    Engine::Ref<JSONNode> node;
    try {
        node = JSONNode::Parse(jsonStr);
    } catch (const std::exception&) {
    }
    // A parser exception and an empty parse result end up here alike. `dest` and `cmd` serve only
    // this message.
    if (!node) {
        Log().LogWarning(fmt::format("命令返回的JSON结构体异常 dest :{}  cmd :{}  json :{}", LogManager::TextOf(dest),
                                     LogManager::TextOf(cmd), jsonStr));
        return {};
    }
    if (node->IsObject()) {
        auto table = Engine::MakeRef<Engine::Hashtable>();
        SamePropertyObjectUtil::CopyJsonToHashtable(node.get(), table.get(), false);
        return Engine::Value(table);
    }
    if (node->IsArray()) {
        auto list = Engine::MakeRef<Engine::ArrayList>();
        SamePropertyObjectUtil::CopyJsonValue(node.get(), Engine::Value(list), false);
        return Engine::Value(list);
    }
    return SamePropertyObjectUtil::ScalarOf(*node, false);
}

std::string SocketConnection::DecompressCustomObjectByString(const std::string& targetString, const Engine::Value&,
                                                             const Engine::Value&) {
    // The layers come off in the reverse order of packing: Base64 first, then zlib. Nothing is
    // caught here, so an error from either step reaches the caller.
    const Engine::Bytes packed = Engine::Digest::Base64Decode(targetString);
    const Engine::Bytes plain = Engine::Compress::ZlibDecompress(packed);
    auto stream = Engine::MakeRef<SocketStream>();
    stream->CopyIn(plain, 0, 0);
    stream->SetPosition(0);
    return stream->ReadString(stream->Length());
}

}  // namespace GameFrameWork::Tolvik
