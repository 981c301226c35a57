#include "tools/converter/publishing/timed_socket.h"

#include <git2.h>
#include <git2/sys/stream.h>
#include <netdb.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "tools/converter/publishing/git.h"

namespace WorkbookToJson::help {
namespace {

using Clock = std::chrono::steady_clock;

/// Where every connection of a transfer must go.
struct Origin {
    std::string scheme, host, port;
};

Origin originOf(const std::string& address) {
    const std::optional<engine::Url> url = engine::Url::parse(address);
    if (!url) return {};
    std::string port = url->port;
    if (port.empty()) port = url->scheme == "https" ? "443" : url->scheme == "git" ? "9418" : "80";
    // As libgit2 gives a host to its streams: an IPv6 address without its brackets.
    std::string host = engine::toLower(url->host);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    return {url->scheme, host, port};
}

// One transfer at a time: the tool runs on one thread.
struct Watch {
    std::chrono::milliseconds limit{0};
    /// Where a proxy is set, every connection goes to it, and asks it for the remote's origin alone.
    Origin origin, proxy;
    /// For plain http, libgit2 writes its requests as a proxy takes them but connects to the remote: the sockets
    /// connect to the proxy instead.
    bool forwarding = false;
    /// Given with every request to the proxy where its address holds one ("Basic …"): libgit2 reads the refusal
    /// of a proxy that ends its answer by closing the connection as a connection cut short.
    std::string proxyAccount;
    TimedSockets::Fault fault = TimedSockets::Fault::None;
    /// The address of the last redirect that a server answered.
    std::string redirectedTo;
    /// The status that the proxy answered a tunnel with, where it refused it.
    std::string tunnelAnswer;
    TimedSockets::EarlyAnswer earlyAnswer;
    /// The time spent waiting on the network since the span began, and the bytes moved in it.
    Clock::duration waited{};
    std::int64_t moved = 0;
} watch;

struct TimedSocket {
    git_stream stream;  // first: libgit2 hands this out and gets it back
    std::string host, port;
    int socket = -1;
    /// Whether anything was written yet, and whether that began a TLS handshake.
    bool spoken = false, tls = false;
    /// Whether a request went through the proxy on this connection already, and whether the proxy was asked for a
    /// tunnel whose answer has not come yet.
    bool forwardedOne = false, askedTunnel = false;
};
static_assert(std::is_standard_layout_v<TimedSocket>);

/// The sockets that libgit2 freed, kept until the transfer ends: a TLS stream laid over the proxy's tunnel still
/// writes its goodbye through the tunnel after libgit2 has freed it, as after a certificate that is refused.
std::vector<std::unique_ptr<TimedSocket>> freedSockets;

TimedSocket& of(git_stream* stream) { return *reinterpret_cast<TimedSocket*>(stream); }

int fail(const std::string& reason) {
    git_error_set_str(GIT_ERROR_NET, reason.c_str());
    return -1;
}

int failOn(TimedSockets::Fault fault, const std::string& reason) {
    watch.fault = fault;
    return fail(reason);
}

/// The signal (Ctrl-C's SIGINT, or SIGTERM) that came while a transfer waited on the network, which then stops; 0
/// for none. One that comes at any other time ends the program as it would without this.
volatile std::sig_atomic_t stoppingSignal = 0;
volatile std::sig_atomic_t waiting = 0;

void onSignal(int number) {
    if (waiting) {
        stoppingSignal = number;
        return;
    }
    std::signal(number, SIG_DFL);
    std::raise(number);
}

/// Of a wait that a signal cut short: whether it is to stop.
bool stopsForSignal() {
    if (!stoppingSignal) return false;
    failOn(TimedSockets::Fault::Interrupted, "stopped by a signal");
    return true;
}

/// Counts bytes moved, and fails once a span of waiting as long as the limit has moved too few. Only a wait that
/// ends with the peer ready ends a span: one that nothing ends is silence, which the wait itself says.
bool spend(std::int64_t bytes) {
    watch.moved += bytes;
    if (watch.waited < watch.limit) return true;
    const bool slow = watch.moved < TimedSockets::SlowestBytesPerSecond * watch.limit.count() / 1000;
    watch.waited = {};
    watch.moved = 0;
    if (slow)
        failOn(TimedSockets::Fault::Slow, fmt::format("the peer moved less than {} bytes a second for {} ms",
                                                      TimedSockets::SlowestBytesPerSecond, watch.limit.count()));
    return !slow;
}

/// Whether the socket became ready for the events within the limit; a wait cut short by a signal goes on for what
/// is left of it. The time waited counts towards the transfer's pace.
bool waitFor(int socket, short events) {
    if (socket < 0) {
        fail("the connection is closed");
        return false;
    }
    const auto began = Clock::now(), deadline = began + watch.limit;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watched{socket, events, 0};
        waiting = 1;
        const int ready = poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        waiting = 0;
        if (stopsForSignal()) return false;
        if (ready > 0) {
            watch.waited += Clock::now() - began;
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            fail(std::string("waiting for the peer: ") + std::strerror(errno));
            return false;
        }
        if (ready == 0 && Clock::now() >= deadline) {
            failOn(TimedSockets::Fault::Silent,
                   fmt::format("nothing came from the peer for {} ms", watch.limit.count()));
            return false;
        }
    }
}

/// An IPv6 address in its brackets.
std::string addressOf(std::string_view scheme, const std::string& host, const std::string& port) {
    if (host.find(':') != std::string::npos) return fmt::format("{}://[{}]:{}", scheme, host, port);
    return fmt::format("{}://{}:{}", scheme, host, port);
}

bool isOrigin(const Origin& origin, std::string_view scheme, const std::string& host, const std::string& port) {
    return scheme == origin.scheme && engine::toLower(host) == origin.host && port == origin.port;
}

/// Of the repository, as the remote's own address names it.
std::string repositoryOf(std::string target) {
    for (const char* service : {"/info/refs", "/git-upload-pack", "/git-receive-pack"})
        if (const size_t found = target.find(service); found != std::string::npos) target.resize(found);
    return target;
}

/// Where libgit2 opens its connections: to the proxy for a tunnel, else to the remote.
const Origin& connectionOrigin() { return watch.proxy.host.empty() || watch.forwarding ? watch.origin : watch.proxy; }

/// Fails unless the connection goes where the transfer began, or to its proxy: a redirect elsewhere would take the
/// account along.
int requireOrigin(const TimedSocket& self, std::string_view scheme) {
    if (isOrigin(connectionOrigin(), scheme, self.host, self.port)) return 0;
    if (watch.redirectedTo.empty()) watch.redirectedTo = addressOf(scheme, self.host, self.port);
    return failOn(TimedSockets::Fault::Redirected, "the remote sent the transfer on to " + watch.redirectedTo);
}

/// Through a tunnel of the proxy, libgit2 asks for it with "CONNECT host:port". Fails unless that is the remote's
/// origin.
int requireTunnelTarget(std::string_view bytes) {
    if (!bytes.starts_with("CONNECT ")) return 0;
    const std::string_view line = bytes.substr(0, bytes.find("\r\n"));
    const std::string target(line.substr(8, line.find(' ', 8) - 8));
    const Origin wanted = originOf("https://" + target);
    if (isOrigin(watch.origin, wanted.scheme, wanted.host, wanted.port)) return 0;
    watch.redirectedTo = addressOf(wanted.scheme, wanted.host, wanted.port);
    return failOn(TimedSockets::Fault::Redirected, "the remote sent the transfer on to " + watch.redirectedTo);
}

/// Whether the bytes begin a request of http, whose first line they hold whole.
bool beginsRequest(std::string_view bytes) {
    const size_t lineEnd = bytes.find("\r\n");
    return lineEnd != std::string_view::npos && bytes.find(' ') < lineEnd &&
           bytes.substr(0, lineEnd).ends_with(" HTTP/1.1");
}

/// The request with the proxy's account, where it goes to the proxy itself (through a tunnel, only the request for
/// it does) and holds none; empty when the bytes begin no such request.
std::string withProxyAccount(std::string_view bytes) {
    if (watch.proxyAccount.empty() || !beginsRequest(bytes) || (!watch.forwarding && !bytes.starts_with("CONNECT ")) ||
        engine::toLower(bytes.substr(0, bytes.find("\r\n\r\n"))).find("\r\nproxy-authorization:") != std::string::npos)
        return {};
    const size_t lineEnd = bytes.find("\r\n") + 2;
    return fmt::format("{}Proxy-Authorization: {}\r\n{}", bytes.substr(0, lineEnd), watch.proxyAccount,
                       bytes.substr(lineEnd));
}

/// Of an answer of the proxy: fails where it asks for an account, which is given with each request where its
/// address holds one, or refuses the tunnel asked for. libgit2 reads either as a connection cut short where the
/// proxy ends its answer by closing the connection.
int requireProxyConsent(TimedSocket& self, std::string_view answer) {
    const bool tunnel = std::exchange(self.askedTunnel, false);
    if (watch.proxy.host.empty() || !answer.starts_with("HTTP/1.") || answer.size() < 12) return 0;
    const std::string_view status = answer.substr(9, answer.find("\r\n") - 9);
    // Some proxies answer a tunnel's account with 401, which no remote can have said before the tunnel is open.
    if (status.starts_with("407") || (tunnel && status.starts_with("401")))
        return failOn(TimedSockets::Fault::ProxyRefused, "the proxy asked for an account");
    if (!tunnel || status.starts_with('2')) return 0;
    watch.tunnelAnswer = engine::trim(status);
    return failOn(TimedSockets::Fault::TunnelRefused, "the proxy answered the tunnel with " + watch.tunnelAnswer);
}

/// Of the head of an answer over plain http: the address that a redirect names.
void noteRedirect(std::string_view answer) {
    if (!answer.starts_with("HTTP/1.") || answer.size() < 10 || answer[9] != '3') return;
    const std::string head = engine::toLower(answer.substr(0, answer.find("\r\n\r\n")));
    const size_t field = head.find("\r\nlocation:");
    if (field == std::string::npos) return;
    const std::string_view value = answer.substr(field + 11, head.find("\r\n", field + 2) - field - 11);
    const std::string base = addressOf(watch.origin.scheme, watch.origin.host, watch.origin.port) + "/";
    watch.redirectedTo = repositoryOf(engine::resolveUrl(base, std::string(engine::trim(value))));
}

/// Of a connection that the server closed while a request was sent: what it had answered before, if anything.
void noteEarlyAnswer(int socket) {
    char bytes[4096];
    const ssize_t read = recv(socket, bytes, sizeof bytes, MSG_DONTWAIT);
    const std::string_view answer(bytes, read > 0 ? static_cast<size_t>(read) : 0);
    if (!answer.starts_with("HTTP/1.") || answer.size() < 12) return;
    int status = 0;
    std::from_chars(answer.data() + 9, answer.data() + 12, status);
    watch.earlyAnswer.status = status;
    noteRedirect(answer);
    watch.earlyAnswer.location = std::exchange(watch.redirectedTo, {});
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

/// A lookup of the host's addresses that may outlive the wait for it: the resolver goes on with it in a thread of
/// its own, and so keeps what it was given.
struct Lookup {
    std::string host, port;
    addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    gaicb request{};
};

/// The host's addresses, or none once the name server has given none for the limit: getaddrinfo would wait for as
/// long as the resolver's settings let it, ten seconds or more for a silent name server.
int resolve(const std::string& host, const std::string& port, addrinfo** found) {
    auto* lookup = new Lookup{host, port};
    lookup->request = {lookup->host.c_str(), lookup->port.c_str(), &lookup->hints, nullptr};
    gaicb* requests[] = {&lookup->request};
    const auto deadline = Clock::now() + watch.limit;
    int error = getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr);
    if (error == 0) error = gai_error(&lookup->request);
    for (; error == EAI_INPROGRESS && Clock::now() < deadline; error = gai_error(&lookup->request)) {
        const auto left = std::chrono::ceil<std::chrono::nanoseconds>(deadline - Clock::now()).count();
        const timespec wait{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        waiting = 1;
        gai_suspend(requests, 1, &wait);
        waiting = 0;
        if (stoppingSignal) break;
    }
    if (stopsForSignal()) error = EAI_INPROGRESS;
    const std::string unresolved = fmt::format("no address came for {} within {} ms", host, watch.limit.count());
    if (error == EAI_INPROGRESS) {
        if (gai_cancel(&lookup->request) == EAI_NOTCANCELED) {
            // Held for good, where the resolver's thread finds it when it ends.
            static auto* const stillLookingUp = new std::vector<Lookup*>;
            stillLookingUp->push_back(lookup);
            return stoppingSignal ? -1 : failOn(TimedSockets::Fault::Unresolved, unresolved);
        }
        if (stoppingSignal) {
            freeaddrinfo(lookup->request.ar_result);
            delete lookup;
            return -1;
        }
        error = gai_error(&lookup->request);  // cancelled, or ended meanwhile
    }
    *found = lookup->request.ar_result;
    delete lookup;
    if (error == EAI_CANCELED) return failOn(TimedSockets::Fault::Unresolved, unresolved);
    if (error != 0) return fail(fmt::format("failed to resolve address for {}: {}", host, gai_strerror(error)));
    return 0;
}

int connectSocket(git_stream* stream) {
    TimedSocket& self = of(stream);
    // The scheme is known once the first bytes are written.
    if (requireOrigin(self, connectionOrigin().scheme) < 0) return -1;
    const std::string& host = watch.forwarding ? watch.proxy.host : self.host;
    addrinfo* found = nullptr;
    if (resolve(host, watch.forwarding ? watch.proxy.port : self.port, &found) < 0) return -1;
    for (const addrinfo* address = found; address && self.socket < 0 && watch.fault == TimedSockets::Fault::None;
         address = address->ai_next)
        self.socket = connectTo(*address);
    freeaddrinfo(found);
    if (self.socket >= 0) return 0;
    if (watch.fault != TimedSockets::Fault::None) return -1;  // said by the wait
    return fail(fmt::format("failed to connect to {}: {}", host, std::strerror(errno)));
}

int reconnect(git_stream* stream) {
    TimedSocket& self = of(stream);
    close(self.socket);
    self.socket = -1;
    return connectSocket(stream);
}

ssize_t readSocket(git_stream* stream, void* bytes, size_t size) {
    for (;;) {
        if (!waitFor(of(stream).socket, POLLIN)) return -1;
        const ssize_t read = recv(of(stream).socket, bytes, size, 0);
        if (read >= 0 && !of(stream).tls) {
            const std::string_view answer{static_cast<const char*>(bytes), static_cast<size_t>(read)};
            if (requireProxyConsent(of(stream), answer) < 0) return -1;
            noteRedirect(answer);
        }
        if (read >= 0) return spend(read) ? read : -1;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return fail(std::string("error receiving data: ") + std::strerror(errno));
    }
}

ssize_t sendSome(int socket, const char* bytes, size_t size) {
    // A TLS stream laid over the proxy's tunnel still says goodbye through it once libgit2 has closed and freed the
    // tunnel, as after a certificate that is refused: the goodbye is dropped, so that the fault said stays the one
    // that closed it.
    if (socket < 0) return static_cast<ssize_t>(size);
    for (;;) {
        if (!waitFor(socket, POLLOUT)) return -1;
        const ssize_t written = send(socket, bytes, size, MSG_NOSIGNAL);
        if (written >= 0) return spend(written) ? written : -1;
        const int reason = errno;
        if (reason == EPIPE || reason == ECONNRESET) noteEarlyAnswer(socket);
        if (reason != EAGAIN && reason != EWOULDBLOCK && reason != EINTR)
            return fail(std::string("error sending data: ") + std::strerror(reason));
    }
}

ssize_t writeSocket(git_stream* stream, const char* bytes, size_t size, int) {
    TimedSocket& self = of(stream);
    if (!self.spoken && size > 0) {
        self.spoken = true;
        self.tls = bytes[0] == 0x16;  // a TLS handshake record
        if (requireOrigin(self, self.tls ? "https" : watch.origin.scheme == "git" ? "git" : "http") < 0) return -1;
    }
    if (!watch.proxy.host.empty() && !watch.forwarding && requireTunnelTarget({bytes, size}) < 0) return -1;
    if (!watch.forwarding && std::string_view(bytes, size).starts_with("CONNECT ")) self.askedTunnel = true;
    // Each request on a connection of its own: many proxies close the connection after one answer without saying
    // so, and libgit2 would send the next request into it.
    if (watch.forwarding && beginsRequest({bytes, size}) && std::exchange(self.forwardedOne, true) &&
        reconnect(stream) < 0)
        return -1;
    const std::string request = watch.proxy.host.empty() ? "" : withProxyAccount({bytes, size});
    if (request.empty()) return sendSome(self.socket, bytes, size);
    // Whole, as the bytes that libgit2 gave stand for all of it.
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t written = sendSome(self.socket, request.data() + sent, request.size() - sent);
        if (written < 0) return -1;
        sent += static_cast<size_t>(written);
    }
    return static_cast<ssize_t>(size);
}

int closeSocket(git_stream* stream) {
    TimedSocket& self = of(stream);
    if (self.socket >= 0) close(self.socket);
    self.socket = -1;
    return 0;
}

void freeSocket(git_stream* stream) {
    closeSocket(stream);
    freedSockets.emplace_back(&of(stream));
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

/// The value of a field that gives the account of the address, "Basic " and its name and password in base64; empty
/// when the address holds none.
std::string basicAccount(const std::string& address) {
    const std::optional<engine::Url> url = engine::Url::parse(address);
    if (!url || url->user.empty()) return {};
    const std::string account = engine::urlDecode(url->user) + ":" + engine::urlDecode(url->password);
    std::string encoded(4 * ((account.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(account.data()), static_cast<int>(account.size()));
    encoded.resize(static_cast<size_t>(length));
    return "Basic " + encoded;
}

}  // namespace

TimedSockets::TimedSockets(std::chrono::milliseconds wait, const std::string& remoteAddress,
                           const std::string& proxyAddress) {
    watch = Watch{wait, originOf(remoteAddress), originOf(proxyAddress)};
    watch.forwarding = !proxyAddress.empty() && watch.origin.scheme == "http";
    watch.proxyAccount = basicAccount(proxyAddress);
    git_stream_registration registration{GIT_STREAM_VERSION, newSocket, nullptr};
    git::check(git_stream_register(GIT_STREAM_STANDARD, &registration));
}

TimedSockets::~TimedSockets() {
    git_stream_register(GIT_STREAM_STANDARD, nullptr);
    watch = {};
    freedSockets.clear();
}

TimedSockets::Fault TimedSockets::fault() { return watch.fault; }

std::string TimedSockets::redirectedTo() { return watch.redirectedTo; }

std::string TimedSockets::tunnelAnswer() { return watch.tunnelAnswer; }

TimedSockets::EarlyAnswer TimedSockets::earlyAnswer() { return watch.earlyAnswer; }

void TimedSockets::stopOnSignals() {
    // One that came ignored stays so, as a script asks of a command that it runs in the background: Ctrl-C there is
    // the script's own, and would otherwise end the publish wherever it is, in the middle of a merge too.
    for (const int number : {SIGINT, SIGTERM}) {
        struct sigaction current{};
        sigaction(number, nullptr, &current);
        if (current.sa_handler != SIG_IGN) std::signal(number, onSignal);
    }
}

int TimedSockets::stoppedBy() { return stoppingSignal; }

}  // namespace WorkbookToJson::help
