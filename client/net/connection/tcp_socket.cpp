/*
 * Wraps one stream socket from creation to close. `Open` creates it, `StartConnect` begins the
 * connection without blocking, and `WaitConnected` is repeated while it gives EINPROGRESS. From
 * then on the descriptor blocks again, and `Read` and `Write` can run on different threads until
 * `Shutdown` ends both. The two atomic flags are the only state besides the descriptor.
 */
#include "client/net/connection/tcp_socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace GameFrameWork::Tolvik {
namespace {

constexpr int bufferBytes = 65000;
constexpr int sendTimeoutSeconds = 5;

// Changes the one flag and writes the others back as they were.
void SetBlocking(int fd, bool blocking) {
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

}  // namespace

std::shared_ptr<TcpSocket> TcpSocket::Open(int family, int& error) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof bufferBytes);
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    const timeval timeout{sendTimeoutSeconds, 0};
    // A blocked send gives up after this time: it returns the bytes taken so far, or fails with
    // EAGAIN when there were none.
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    return std::shared_ptr<TcpSocket>(new TcpSocket(fd));
}

TcpSocket::~TcpSocket() { ::close(_fd); }

int TcpSocket::StartConnect(const sockaddr* address, unsigned length) {
    // Makes the connect return at once, so the wait is bounded by the time given to
    // `WaitConnected` instead of the system's own limit.
    SetBlocking(_fd, false);
    if (::connect(_fd, address, length) == 0) {
        SetBlocking(_fd, true);
        _connected = true;
        return 0;
    }
    return errno == EINPROGRESS ? 0 : errno;
}

int TcpSocket::WaitConnected(int milliseconds) {
    if (_connected) return 0;
    if (_shut) return ECANCELED;
    pollfd entry{_fd, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, milliseconds);
    // An interrupted wait says nothing about the connect, so it counts as still waiting and the
    // caller asks again.
    if (ready < 0) return errno == EINTR ? EINPROGRESS : errno;
    if (ready == 0) return EINPROGRESS;
    int error = 0;
    socklen_t size = sizeof error;
    // A socket becomes ready when the connect fails as well as when it succeeds; only this option
    // tells which. A refused connect yields ECONNREFUSED here.
    getsockopt(_fd, SOL_SOCKET, SO_ERROR, &error, &size);
    if (error != 0) return error;
    // Done before `_connected` is set: a worker that sees the flag reads at once, and on a
    // non-blocking socket it would get EAGAIN and report a failure.
    SetBlocking(_fd, true);
    _connected = true;
    return 0;
}

long TcpSocket::Read(std::uint8_t* into, std::size_t size, int& error) {
    while (true) {
        const ssize_t count = ::recv(_fd, into, size, 0);
        if (count >= 0) return static_cast<long>(count);
        if (errno == EINTR && !_shut) continue;
        error = errno;
        return -1;
    }
}

long TcpSocket::Write(const std::uint8_t* from, std::size_t size, int& error) {
    while (true) {
        const ssize_t count = ::send(_fd, from, size, MSG_NOSIGNAL);
        if (count >= 0) return static_cast<long>(count);
        // A signal only interrupts the call, so it is repeated, unless the socket has been shut
        // meanwhile.
        if (errno == EINTR && !_shut) continue;
        error = errno;
        return -1;
    }
}

void TcpSocket::Shutdown() {
    // The flag is set before the system call, so a thread woken by it already sees the socket as
    // shut. The exchange lets only the first caller through.
    if (_shut.exchange(true)) return;
    ::shutdown(_fd, SHUT_RDWR);
}

}  // namespace GameFrameWork::Tolvik
