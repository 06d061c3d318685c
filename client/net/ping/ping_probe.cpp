/*
 * Pings one IPv4 address on its own thread, by ICMP echo or, when an ICMP socket cannot be opened
 * or written to, by a TCP connect. The result reaches the owner through the atomics `_time` and
 * `_done`, which it polls. A ping without an answer leaves `_done` false for good, so the owner
 * needs a deadline of its own. Destroying the probe requests a stop and waits for the thread.
 */
#include "client/net/ping/ping_probe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace GameFrameWork {
namespace {

constexpr int sliceMs = 20;  // How often a waiting probe looks at its stop token.

// Closes the socket on each way out of a function; a negative value means that opening failed.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

using Steady = std::chrono::steady_clock;

// Waits for `events` on `fd` until the time-out or the stop; true when they came.
bool WaitFor(int fd, short events, Steady::time_point deadline, std::stop_token stop) {
    while (!stop.stop_requested() && Steady::now() < deadline) {
        pollfd entry{fd, events, 0};
        // Sleeping in 20 ms slices lets a stop request be noticed soon; one poll up to the
        // deadline could hold the destructor for 5 s.
        const int ready = ::poll(&entry, 1, sliceMs);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

}  // namespace

PingProbe::PingProbe(std::string ip) : _ip(std::move(ip)), _port(tcpProbePort) {
    // Started in the body, once the address and port that Run reads are in place.
    _thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

PingProbe::~PingProbe() {
    _thread.request_stop();
    // Run works on this object's members, so the thread has to end before they go.
    if (_thread.joinable()) _thread.join();
}

bool PingProbe::IcmpAllowed() {
    // Opening the socket is the whole test; nothing is sent.
    Descriptor probe{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)};
    return probe.fd >= 0;
}

void PingProbe::Run(std::stop_token stop) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (inet_pton(AF_INET, _ip.c_str(), &address.sin_addr) != 1) return;  // No answer ever comes.
    if (!Icmp(stop, &address)) Tcp(stop, &address);
}

bool PingProbe::Icmp(std::stop_token stop, const void* target) {
    Descriptor socket{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)};
    if (socket.fd < 0) return false;
    icmphdr echo{};
    echo.type = ICMP_ECHO;
    echo.un.echo.sequence = htons(1);  // The system fills in the identifier and the checksum.
    const auto start = Steady::now();
    if (::sendto(socket.fd, &echo, sizeof echo, 0, static_cast<const sockaddr*>(target), sizeof(sockaddr_in)) < 0)
        return false;
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    // A packet that is no echo reply sends the loop back to waiting; the deadline is fixed at the
    // start, so such packets do not extend it.
    while (WaitFor(socket.fd, POLLIN, deadline, stop)) {
        icmphdr reply{};
        if (::recv(socket.fd, &reply, sizeof reply, MSG_DONTWAIT) >= static_cast<ssize_t>(sizeof reply) &&
            reply.type == ICMP_ECHOREPLY) {
            // Stored before `_done`, so a reader that sees `_done` set gets the measured time and
            // not the initial -1.
            _time = static_cast<std::int32_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count());
            _done = true;
            return true;
        }
    }
    return true;  // ICMP was allowed: no answer is the result.
}

bool PingProbe::Tcp(std::stop_token stop, const void* target) {
    Descriptor socket{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP)};
    if (socket.fd < 0) return false;
    sockaddr_in address = *static_cast<const sockaddr_in*>(target);
    address.sin_port = htons(_port);
    const auto start = Steady::now();
    // The socket is non-blocking, so a connect normally reports EINPROGRESS. If the wait runs out,
    // `error` keeps that value and the ping counts as unanswered.
    int error = ::connect(socket.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
        if (WaitFor(socket.fd, POLLOUT, start + std::chrono::milliseconds(timeoutMs), stop)) {
            // Writability also follows a failed connect; SO_ERROR tells which it was, such as
            // ECONNREFUSED.
            socklen_t size = sizeof error;
            getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &error, &size);
            // Connected only when there is a peer; a wake-up without one is no answer.
            sockaddr_storage peer{};
            socklen_t peerSize = sizeof peer;
            if (error == 0 && ::getpeername(socket.fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
                error = EINPROGRESS;
        }
    }
    const bool answered = error == 0 || error == ECONNREFUSED;  // A refusal is an answer from the host.
    if (answered) {
        _time = static_cast<std::int32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count());
        _done = true;
    }
    return true;
}

}  // namespace GameFrameWork
