/*
 * Runs a TCP client whose connecting and reading happen on two worker threads, and beside it a
 * component that pings the same address and logs one statistic line. Connect opens a socket and
 * starts the connect worker; its outcome, and later the decoded messages, travel through
 * `_notices` to OnUpdate, which runs the callbacks and starts the read worker. `_attempt` ties
 * workers and notices to one connection: StopWorkers raises it, so what an older attempt still
 * delivers is dropped. Unset callbacks are skipped, so RegisterEvent belongs before Connect.
 */
#include "client/net/legacy/network_manager.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <numeric>

#include "client/net/codec/constants.h"
#include "client/net/connection/tcp_socket.h"
#include "client/net/http/network_util.h"
#include "client/net/ping/ping_probe.h"
#include "engine/base/console.h"
#include "engine/scene/scene_object.h"

namespace Ulk::Network {
namespace {

using GameFrameWork::Tolvik::TcpSocket;
constexpr int sliceMs = 20;

struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_UNSPEC;
};

std::optional<Address> Literal(const std::string& ip, std::int32_t port) {
    Address address;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address.storage);
    if (inet_pton(AF_INET, ip.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        address.length = sizeof(sockaddr_in);
        address.family = AF_INET;
        return address;
    }
    if (inet_pton(AF_INET6, ip.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        address.length = sizeof(sockaddr_in6);
        address.family = AF_INET6;
        return address;
    }
    return std::nullopt;
}

// Under the default rounding mode ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace

// ---- NetworkPing

void NetworkPing::OnStart() { StartRoutine(Run()); }

Engine::Routine NetworkPing::Run() {
    for (pingCurrentTimes = 0; pingCurrentTimes < pingAllTimes; ++pingCurrentTimes) {
        // The probe starts pinging on construction and is read after the 2 s wait, so a slower
        // reply is recorded as -1 although the probe itself waits up to 5000 ms. Leaving the round
        // destroys it and ends its thread.
        auto probe = std::make_unique<GameFrameWork::PingProbe>(IP);
        co_await Engine::Wait::SecondsRealtime{waitSeconds};
        timeList.push_back(probe->time());
        if (GameFrameWork::NetworkUtil::NetworkError()) ++networkErrorTimes;
    }
    Engine::Console::Log(Summary(timeList, networkErrorTimes));
}

// Takes the samples by value, so sorting leaves the caller's list in arrival order. For {30, -1,
// 10, 20} it counts one loss, averages 20, and lists "10 20 30 " as both highest and lowest.
std::string NetworkPing::Summary(std::vector<std::int32_t> times, std::int32_t networkErrorTimes) {
    std::sort(times.begin(), times.end());
    // Losses must be counted before the next line drops them; left in, the -1 entries would pull
    // the averages down.
    const auto lost = std::count(times.begin(), times.end(), -1);
    times.erase(std::remove(times.begin(), times.end(), -1), times.end());
    auto average = [](auto begin, auto end) {
        const auto count = std::distance(begin, end);
        return count == 0 ? 0.0 : RoundHalfEven(std::accumulate(begin, end, 0.0) / static_cast<double>(count));
    };
    // With fewer than ten answers the two groups overlap. The clamp also keeps the unsigned
    // `times.size() - ten` below from wrapping.
    const std::size_t ten = std::min<std::size_t>(10, times.size());
    std::string highest, lowest;
    for (std::size_t i = times.size() - ten; i < times.size(); ++i) highest += std::to_string(times[i]) + " ";
    for (std::size_t i = 0; i < ten; ++i) lowest += std::to_string(times[i]) + " ";
    return fmt::format(
        "PING埋点 loss_count:{} all_avg:{} highest_avg:{} lowest_avg:{} highest:{} lowest:{} "
        "network_error_times:{}",
        lost, average(times.begin(), times.end()), average(times.end() - ten, times.end()),
        average(times.begin(), times.begin() + ten), highest, lowest, networkErrorTimes);
}

// ---- NetworkManager

NetworkManager::NetworkManager() : analyze(Engine::MakeRef<NetworkAnalyze>()) {}

// `_notices` is declared after the threads and so is destroyed before their own destructors would
// join; stopping the workers here keeps them from pushing into a dead queue.
NetworkManager::~NetworkManager() { StopWorkers(); }

void NetworkManager::RegisterEvent(ConnectSuccessed successed, ConnectFailed failed, Disconnected disconnected,
                                   ReceiveMessage receive) {
    onConnectSuccessed = std::move(successed);
    onConnectFailed = std::move(failed);
    onDisconnected = std::move(disconnected);
    onReceiveMessage = std::move(receive);
}

void NetworkManager::Connect(const std::string& ip, std::int32_t port) {
    // On a reconnect the component is reused and just its address changes; a series still running
    // picks that up with its next probe.
    if (Engine::SceneObject* host = object()) {
        NetworkPing* ping = host->GetComponent<NetworkPing>();
        if (!ping) ping = host->AddComponent<NetworkPing>();
        ping->IP = ip;
    }
    _ip = ip;
    _port = port;
    const std::optional<Address> address = Literal(ip, port);
    // The flag passed to onConnectFailed tells the cases apart: false means no attempt was made,
    // true means an attempt failed.
    if (!address || _isRunning) {
        if (onConnectFailed) onConnectFailed(false);
        return;
    }
    if (_isConnecting) return;
    // Joins workers left from the previous connection, so the reader is out of Decode before the
    // codec state is cleared.
    StopWorkers();
    analyze->Clear();
    int error = 0;
    std::shared_ptr<TcpSocket> socket = TcpSocket::Open(address->family, error);
    if (socket) error = socket->StartConnect(reinterpret_cast<const sockaddr*>(&address->storage), address->length);
    if (!socket || error != 0) {
        _isConnecting = false;
        if (onConnectFailed) onConnectFailed(true);
        return;
    }
    _socket = socket;
    _isConnecting = true;
    // Starting from 4, StopWorkers makes it 5 and this makes it 6; the worker carries 6 and stays
    // valid until the next stop. Its shared pointer keeps the socket alive even after DisConnect
    // drops `_socket`.
    const std::uint64_t attempt = ++_attempt;
    _connectThread = std::jthread([this, attempt, socket] { ConnectWorker(attempt, socket); });
}

void NetworkManager::ConnectWorker(std::uint64_t attempt, std::shared_ptr<TcpSocket> socket) {
    int result = EINPROGRESS;
    while (result == EINPROGRESS && attempt == _attempt) result = socket->WaitConnected(sliceMs);
    if (attempt != _attempt) return;  // Overtaken by a disconnect.
    if (result == 0) {
        // Set before `_isConnecting` falls, so there is no moment with both flags false, and
        // before the notice, because OnUpdate tests it when handling Connected.
        _isRunning = true;
        _isConnecting = false;
        _notices.Push({Notice::Connected, attempt, {}, {}});
    } else {
        _isRunning = false;
        _isConnecting = false;
        _notices.Push({Notice::Failed, attempt, {}, {}});
    }
}

void NetworkManager::ReadLoop(std::uint64_t attempt, std::shared_ptr<TcpSocket> socket) {
    std::array<std::uint8_t, Constants::MAX_RECEIVE_SIZE> buffer;
    while (_isRunning && attempt == _attempt) {
        int error = 0;
        const long count = socket->Read(buffer.data(), buffer.size(), error);
        if (count <= 0) break;  // The stream ended ("Tcp连接关闭了") or failed.
        try {
            // One read may hold part of a frame or several, so messages come out through the
            // callback. A decoder error is thrown from the second callback and ends the loop like
            // a lost stream.
            analyze->Decode(
                Engine::ByteView(buffer.data(), static_cast<std::size_t>(count)), static_cast<std::int32_t>(count),
                [&](const std::string& cmd, Engine::Bytes&& data) {
                    _notices.Push({Notice::Message, attempt, cmd, std::move(data)});
                },
                [](const std::string&, const std::string& text) { throw Engine::Error("{}", text); });
        } catch (const std::exception& failure) {
            Engine::Console::LogException(failure);
            break;
        }
    }
    // A deliberate stop has already raised `_attempt`, so it is not reported a second time as a
    // loss.
    if (attempt == _attempt) _notices.Push({Notice::Lost, attempt, {}, {}});
}

void NetworkManager::OnUpdate() {
    for (Notice& notice : _notices.Drain()) {
        // Needed even though DisConnect drains the queue: a callback may disconnect while this
        // batch, already taken out, is still being walked.
        if (notice.attempt != _attempt) continue;
        switch (notice.kind) {
            case Notice::Connected:
                if (onConnectSuccessed) onConnectSuccessed();
                // The success callback may have disconnected again; then no reader may start.
                if (_isRunning)
                    _readThread =
                        std::jthread([this, attempt = notice.attempt, socket = _socket] { ReadLoop(attempt, socket); });
                break;
            case Notice::Failed:
                if (onConnectFailed) onConnectFailed(true);
                break;
            case Notice::Message:
                DispatchMessage(notice.cmd, notice.data);
                break;
            case Notice::Lost:
                DisConnect(DisconnectType::ReceiveMessage);
                break;
        }
    }
}

void NetworkManager::SendMessage(const std::string& cmd, const Engine::Bytes& data) {
    if (!_isRunning || !_socket) return;
    try {
        const Engine::Bytes frame = analyze->Encode(cmd, data);
        std::size_t written = 0;
        // A write may accept part of the frame: of 1000 bytes, 600 now and the remaining 400 on
        // the next round.
        while (written < frame.size()) {
            int error = 0;
            const long count = _socket->Write(frame.data() + written, frame.size() - written, error);
            if (count < 0) throw Engine::Error("cannot write to {}:{}: {}", _ip, _port, std::strerror(error));
            written += static_cast<std::size_t>(count);
        }
    } catch (const std::exception& failure) {
        Engine::Console::LogException(failure);
        DisConnect(DisconnectType::SendMessage);
    }
}

// Raises `_attempt` first, so that a worker returning from its socket call leaves its loop, then
// shuts the socket down and joins. Must not run on a worker, which would be joining itself.
void NetworkManager::StopWorkers() {
    ++_attempt;
    if (_socket) _socket->Shutdown();
    if (_connectThread.joinable()) _connectThread.join();
    if (_readThread.joinable()) _readThread.join();
}

void NetworkManager::DisConnect(DisconnectType type) {
    if (_socket) {
        StopWorkers();
        _socket.reset();
        _isRunning = false;
        _isConnecting = false;
        _notices.Drain();
    }
    // Runs after the state is reset, so the callback may call Connect again. It also fires when
    // there was no socket to close.
    if (type != DisconnectType::None && onDisconnected) onDisconnected(type);
}

void NetworkManager::DispatchMessage(const std::string& cmd, const Engine::Bytes& data) {
    if (onReceiveMessage) onReceiveMessage(cmd, data);
}

void NetworkManager::OnDestroy() {
    DisConnect(DisconnectType::Initiative);
    BehaviourSingleton::OnDestroy();
}

}  // namespace Ulk::Network
