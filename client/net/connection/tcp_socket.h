#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct sockaddr;

namespace GameFrameWork::Tolvik {

/// One TCP stream socket. Shared by the connection and its workers: `Shutdown` wakes any pending read or write with
/// an error, and the descriptor is closed only when the last holder lets go, so no worker ever uses a closed or
/// reused descriptor. Writes never raise SIGPIPE.
class TcpSocket final {
public:
    /// A socket for the address family, with no-delay, 65000-byte buffers and a 5 s send time-out; none and
    /// `error` set (an errno) when the system refuses.
    static std::shared_ptr<TcpSocket> Open(int family, int& error);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    /// Starts a non-blocking connect: 0 when done or in progress, else the errno.
    int StartConnect(const sockaddr* address, unsigned length);
    /// Waits up to `milliseconds` for the connect: 0 connected, EINPROGRESS still waiting, else the errno.
    int WaitConnected(int milliseconds);
    /// Reads up to `size` bytes, blocking: the count, 0 at the end of the stream, -1 with `error` set.
    long Read(std::uint8_t* into, std::size_t size, int& error);
    /// Writes once, blocking up to the send time-out: the count, or -1 with `error` set.
    long Write(const std::uint8_t* from, std::size_t size, int& error);
    /// Both directions shut; later reads and writes fail at once.
    void Shutdown();

    bool connected() const { return _connected && !_shut; }
    int descriptor() const { return _fd; }

private:
    explicit TcpSocket(int fd) : _fd(fd) {}

    int _fd;
    std::atomic<bool> _connected = false;
    std::atomic<bool> _shut = false;
};

}  // namespace GameFrameWork::Tolvik
