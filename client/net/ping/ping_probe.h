#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace GameFrameWork {

/// One ping of an IPv4 address, on a thread of its own: an unprivileged ICMP echo where the system allows it (a
/// datagram ICMP socket), else a TCP probe, whose connect or refusal is the answer. The reply time is real time.
/// Gives up after `TIMEOUT`; letting go of the probe stops it.
class PingProbe final {
public:
    static constexpr int timeoutMs = 5000;
    static inline std::uint16_t tcpProbePort = 80;  ///< Where the TCP probe knocks; read when a probe starts.

    explicit PingProbe(std::string ip);
    ~PingProbe();
    PingProbe(const PingProbe&) = delete;
    PingProbe& operator=(const PingProbe&) = delete;

    const std::string& ip() const { return _ip; }
    bool isDone() const { return _done; }
    /// Milliseconds to the answer; -1 while there is none.
    std::int32_t time() const { return _done ? _time.load() : -1; }
    /// Whether this system lets an unprivileged process send ICMP echoes.
    static bool IcmpAllowed();

private:
    void Run(std::stop_token stop);
    bool Icmp(std::stop_token stop, const void* address);
    bool Tcp(std::stop_token stop, const void* address);

    std::string _ip;
    std::uint16_t _port;
    std::atomic<bool> _done = false;
    std::atomic<std::int32_t> _time = -1;
    std::jthread _thread;
};

}  // namespace GameFrameWork
