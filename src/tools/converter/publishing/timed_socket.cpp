#include "tools/converter/publishing/timed_socket.h"

#include <git2.h>
#include <git2/sys/stream.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "tools/converter/publishing/git.h"

namespace WorkbookToJson::help {
namespace {

// One transfer at a time: the tool runs on one thread.
std::chrono::milliseconds limit{0};
bool gaveUpOnPeer = false;

struct TimedSocket {
    git_stream stream;  // first: libgit2 hands this out and gets it back
    std::string host, port;
    int socket = -1;
};
static_assert(std::is_standard_layout_v<TimedSocket>);

TimedSocket& of(git_stream* stream) { return *reinterpret_cast<TimedSocket*>(stream); }

int fail(const std::string& reason) {
    git_error_set_str(GIT_ERROR_NET, reason.c_str());
    return -1;
}

/// Whether the socket became ready for the events within the limit; a wait cut short by a signal goes on for what
/// is left of it.
bool waitFor(int socket, short events) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{socket, events, 0};
        const int ready = poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready > 0) return true;
        if (ready == 0) {
            gaveUpOnPeer = true;
            fail(fmt::format("nothing came from the peer for {} ms", limit.count()));
            return false;
        }
        if (errno != EINTR) {
            fail(std::string("waiting for the peer: ") + std::strerror(errno));
            return false;
        }
    }
}

/// A non-blocking connection, or -1.
int connectTo(const addrinfo& address) {
    const int made = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (made < 0) return -1;
    if (connect(made, address.ai_addr, address.ai_addrlen) == 0) return made;
    int error = errno;
    if (error == EINPROGRESS && waitFor(made, POLLOUT)) {
        socklen_t size = sizeof error;
        if (getsockopt(made, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return made;
    }
    close(made);
    errno = error;
    return -1;
}

int connectSocket(git_stream* stream) {
    TimedSocket& self = of(stream);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(self.host.c_str(), self.port.c_str(), &hints, &found))
        return fail(fmt::format("failed to resolve address for {}: {}", self.host, gai_strerror(error)));
    for (const addrinfo* address = found; address && self.socket < 0 && !gaveUpOnPeer; address = address->ai_next)
        self.socket = connectTo(*address);
    freeaddrinfo(found);
    if (self.socket >= 0) return 0;
    if (gaveUpOnPeer) return -1;  // said by the wait
    return fail(fmt::format("failed to connect to {}: {}", self.host, std::strerror(errno)));
}

ssize_t readSocket(git_stream* stream, void* bytes, size_t size) {
    for (;;) {
        if (!waitFor(of(stream).socket, POLLIN)) return -1;
        const ssize_t read = recv(of(stream).socket, bytes, size, 0);
        if (read >= 0) return read;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return fail(std::string("error receiving data: ") + std::strerror(errno));
    }
}

ssize_t writeSocket(git_stream* stream, const char* bytes, size_t size, int) {
    for (;;) {
        if (!waitFor(of(stream).socket, POLLOUT)) return -1;
        const ssize_t written = send(of(stream).socket, bytes, size, MSG_NOSIGNAL);
        if (written >= 0) return written;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return fail(std::string("error sending data: ") + std::strerror(errno));
    }
}

int closeSocket(git_stream* stream) {
    TimedSocket& self = of(stream);
    if (self.socket >= 0) close(self.socket);
    self.socket = -1;
    return 0;
}

void freeSocket(git_stream* stream) {
    closeSocket(stream);
    delete &of(stream);
}

int newSocket(git_stream** made, const char* host, const char* port) {
    auto* socket = new TimedSocket{git_stream{}, host, port};
    socket->stream.version = GIT_STREAM_VERSION;
    socket->stream.connect = connectSocket;
    socket->stream.read = readSocket;
    socket->stream.write = writeSocket;
    socket->stream.close = closeSocket;
    socket->stream.free = freeSocket;
    *made = &socket->stream;
    return 0;
}

}  // namespace

TimedSockets::TimedSockets(std::chrono::milliseconds wait) {
    limit = wait;
    gaveUpOnPeer = false;
    git_stream_registration registration{GIT_STREAM_VERSION, newSocket, nullptr};
    git::check(git_stream_register(GIT_STREAM_STANDARD, &registration));
}

TimedSockets::~TimedSockets() {
    git_stream_register(GIT_STREAM_STANDARD, nullptr);
    gaveUpOnPeer = false;
}

bool TimedSockets::gaveUp() { return gaveUpOnPeer; }

}  // namespace WorkbookToJson::help
