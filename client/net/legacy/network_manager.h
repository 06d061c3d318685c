#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/core/singleton/behaviour_singleton.h"
#include "client/net/codec/network_analyze.h"
#include "engine/base/sync_queue.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/routine.h"

namespace GameFrameWork::Tolvik {
class TcpSocket;
}

namespace Ulk::Network {

/// Why the secondary client's connection ended.
enum class DisconnectType : std::int32_t {
    None = 0,
    Initiative = 1,
    SendMessage = 2,
    ReceiveMessage = 3,
    PingTimeout = 4,
    Summary = 5
};

/// Pings the secondary client's address 60 times, 2 s apart, and logs the statistic.
class NetworkPing final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<NetworkPing>& type);

    static constexpr std::int32_t pingAllTimes = 60;
    static constexpr float waitSeconds = 2;

    /// The log line of a finished run: loss count, averages (all, highest ten, lowest ten), the ten highest and
    /// lowest, the samples taken while the network was down.
    static std::string Summary(std::vector<std::int32_t> times, std::int32_t networkErrorTimes);

    std::string IP;
    std::int32_t pingCurrentTimes = 0;
    std::vector<std::int32_t> timeList;
    std::int32_t networkErrorTimes = 0;

protected:
    void OnStart() override;

private:
    Engine::Routine Run();
};

/// A second, simpler TCP client for the scripts, with its own frame codec: it connects to an IP literal, writes
/// frames on the calling thread and decodes what it reads on a worker; the decoded (command, payload) pairs and
/// every callback reach the scripts on the main thread, in the component's update.
class NetworkManager final : public GameFrameWork::BehaviourSingleton<NetworkManager> {
public:
    static void Reflect(Engine::TypeBuilder<NetworkManager>& type);

    using ConnectSuccessed = Engine::Delegate<void()>;
    using ConnectFailed = Engine::Delegate<void(bool)>;
    using Disconnected = Engine::Delegate<void(DisconnectType)>;
    using ReceiveMessage = Engine::Delegate<void(std::string, Engine::Bytes)>;

    NetworkManager();
    ~NetworkManager() override;

    void RegisterEvent(ConnectSuccessed onConnectSuccessed, ConnectFailed onConnectFailed, Disconnected onDisconnected,
                       ReceiveMessage onReceiveMessage);
    /// Starts a connect to an IP literal; `onConnectFailed(false)` for anything else or while running; nothing
    /// while a connect is pending.
    void Connect(const std::string& ip, std::int32_t port);
    /// Writes one frame now; a failure ends the connection (`SendMessage`).
    void SendMessage(const std::string& cmd, const Engine::Bytes& data);
    /// Closes the connection and, unless `None`, tells `onDisconnected`.
    void DisConnect(DisconnectType type);
    void DisConnect_Editor(DisconnectType) {}
    void DispatchMessage(const std::string& cmd, const Engine::Bytes& data);

    const std::string& IP() const { return _ip; }
    std::int32_t Port() const { return _port; }
    bool isRunning() const { return _isRunning; }
    void SetRunning(bool value) { _isRunning = value; }
    bool isConnecting() const { return _isConnecting; }
    void SetConnecting(bool value) { _isConnecting = value; }

    Engine::Ref<NetworkAnalyze> analyze;
    ConnectSuccessed onConnectSuccessed;
    ConnectFailed onConnectFailed;
    Disconnected onDisconnected;
    ReceiveMessage onReceiveMessage;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    /// What a worker hands to the main thread.
    struct Notice {
        enum Kind { Connected, Failed, Message, Lost } kind;
        std::uint64_t attempt = 0;
        std::string cmd;
        Engine::Bytes data;
    };

    void ConnectWorker(std::uint64_t attempt, std::shared_ptr<GameFrameWork::Tolvik::TcpSocket> socket);
    void ReadLoop(std::uint64_t attempt, std::shared_ptr<GameFrameWork::Tolvik::TcpSocket> socket);
    void StopWorkers();

    std::string _ip;
    std::int32_t _port = 0;
    std::atomic<bool> _isRunning = false, _isConnecting = false;
    std::shared_ptr<GameFrameWork::Tolvik::TcpSocket> _socket;
    std::atomic<std::uint64_t> _attempt = 0;
    std::jthread _connectThread, _readThread;
    Engine::SyncQueue<Notice> _notices;
};

}  // namespace Ulk::Network
