/*
 * Runs each WebSocket connection on a thread of its own and hands its events to the main thread.
 * Connection owns the thread, the io_context and a Session, whose coroutines connect, shake hands,
 * read and write. Outgoing text is posted to the io_context, and what happens comes back as
 * Notices through the mutex-guarded Inbox. Dispatcher empties the inboxes at the start of a frame
 * and raises the owner's events there. `owner` and `state` belong to the main thread, the
 * Session's members to the connection's thread until that is joined.
 */
#include "engine/net/web_socket.h"

#include <openssl/evp.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "engine/net/url.h"
#include "engine/platform/settings.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::awaitable;
using asio::use_awaitable;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

constexpr std::chrono::seconds ConnectTimeout(20);
constexpr size_t LargestMessage = 1 << 20;

struct Notice {
    enum class Kind { Opened, Received, Closed, Failed };

    Kind kind;
    std::string text;
    // The close code for Closed; for Failed, the HTTP status of a refused upgrade, or else 0.
    int code = 0;
};

/// Carries notices from the connection's thread to the main one.
class Inbox {
public:
    void put(Notice notice) {
        const std::scoped_lock lock(m_mutex);
        m_notices.push_back(std::move(notice));
        m_filled.notify_all();
    }
    std::vector<Notice> takeAll() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_notices, {});
    }
    bool wait(double seconds) {
        std::unique_lock lock(m_mutex);
        // The condition is tested before sleeping too, so a notice put earlier ends the wait at
        // once.
        return m_filled.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !m_notices.empty(); });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_filled;
    std::vector<Notice> m_notices;
};

std::string portOf(const Url& url) { return !url.port.empty() ? url.port : url.scheme == "wss" ? "443" : "80"; }

/// An IPv6 address loses its brackets.
std::string bareHost(const Url& url) {
    // "[::1]" becomes "::1", the form that the resolver and the certificate check take. The Host
    // header and the tunnel's authority keep the brackets, which set the address apart from the
    // port.
    return url.host.starts_with('[') ? url.host.substr(1, url.host.size() - 2) : url.host;
}

std::string basicCredentials(const Url& proxy) {
    // The parts of a Url are still percent-encoded, while the header needs the plain characters.
    const auto plain = urlDecode(proxy.user) + ":" + urlDecode(proxy.password);
    // Base64 writes 4 characters for each 3 bytes begun, and EVP_EncodeBlock adds a zero: 10 bytes
    // need 16 + 1 = 17, and 10 / 3 * 4 + 5 is just that. The returned length leaves the zero out.
    std::vector<unsigned char> encoded(plain.size() / 3 * 4 + 5);
    const int length =
        EVP_EncodeBlock(encoded.data(), reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
    return "Basic " + std::string(encoded.begin(), encoded.begin() + length);
}

/// Takes the socket itself, not a layer of it, so that the routine keeps it alive.
template <class Socket>
awaitable<void> openTunnel(std::shared_ptr<Socket> socket, Url proxy, Url target) {
    // The tunnel is asked for on the bare TCP stream, before any TLS, as the proxy itself has to
    // read the request.
    auto& stream = beast::get_lowest_layer(*socket);
    const auto authority = target.host + ":" + portOf(target);
    http::request<http::empty_body> request(http::verb::connect, authority, 11);
    request.set(http::field::host, authority);
    if (!proxy.user.empty()) request.set(http::field::proxy_authorization, basicCredentials(proxy));
    co_await http::async_write(stream, request, use_awaitable);

    beast::flat_buffer buffer;
    http::response_parser<http::empty_body> answer;
    // A successful answer to CONNECT has no body; what follows its header belongs to the tunnel.
    // Without this the parser could go on waiting for one.
    answer.skip(true);
    co_await http::async_read(stream, buffer, answer, use_awaitable);
    if (answer.get().result() != http::status::ok) {
        throw std::runtime_error(fmt::format("the proxy answered {}", answer.get().result_int()));
    }
}

// The type of the socket picks the overload: a ws connection has no TLS layer and goes straight
// on.
awaitable<void> secure(std::shared_ptr<websocket::stream<beast::tcp_stream>>, std::string) { co_return; }

awaitable<void> secure(std::shared_ptr<websocket::stream<TlsStream>> socket, std::string host) {
    auto& stream = socket->next_layer();
    // The name goes out in the handshake, so that a server with several hosts can choose its
    // certificate. This and the verification settings must come before the handshake to have an
    // effect on it.
    SSL_set_tlsext_host_name(stream.native_handle(), host.c_str());
    stream.set_verify_mode(asio::ssl::verify_peer);
    stream.set_verify_callback(asio::ssl::host_name_verification(host));
    co_await stream.async_handshake(asio::ssl::stream_base::client, use_awaitable);
}

/// Everything here runs on the connection's own thread.
class Session {
public:
    struct Plan {
        std::string address, proxy, trustedCertificates;
        double pingSeconds = 0;
    };

    Session(Plan plan, Inbox& inbox) : m_plan(std::move(plan)), m_inbox(inbox) {}

    awaitable<void> run() {
        try {
            const auto url = Url::parse(m_plan.address);
            const auto executor = co_await asio::this_coro::executor;
            if (url && url->scheme == "ws") {
                co_await talk(std::make_shared<websocket::stream<beast::tcp_stream>>(executor), *url);
            } else if (url && url->scheme == "wss") {
                co_await talk(std::make_shared<websocket::stream<TlsStream>>(executor, tlsContext()), *url);
            } else {
                m_inbox.put({Notice::Kind::Failed, "not a ws or wss address"});
            }
        } catch (const boost::system::system_error& failure) {
            // Only a declined upgrade has a status worth passing on: a server answering 403 gives
            // code 403, a lost connection 0.
            const bool refused = failure.code() == websocket::error::upgrade_declined;
            m_inbox.put({Notice::Kind::Failed, failure.code().message(), refused ? int(m_answer.result_int()) : 0});
        } catch (const std::exception& failure) {
            m_inbox.put({Notice::Kind::Failed, failure.what()});
        }
        // Lets go of the socket. Text enqueued from here on stays in the queue unsent.
        m_startWriting = nullptr;
    }

    /// Nothing stands for the closing handshake.
    void enqueue(std::optional<std::string> text) {
        m_outgoing.push_back(std::move(text));
        // The entry being written stays at the front until it is done, so a size of 1 means that
        // no writer is running. A second one at the same time would break Beast's rule of one
        // write at a time.
        if (m_outgoing.size() == 1 && m_startWriting) m_startWriting();
    }

    /// Holds the socket, which must not outlive its io_context.
    void dropSocket() { m_startWriting = nullptr; }

private:
    asio::ssl::context& tlsContext() {
        // Kept in the Session because the TLS stream only refers to its context, which must
        // therefore outlive it.
        auto& context = m_tls.emplace(asio::ssl::context::tls_client);
        context.set_default_verify_paths();
        if (!m_plan.trustedCertificates.empty()) context.load_verify_file(m_plan.trustedCertificates);
        return context;
    }

    template <class Socket>
    awaitable<void> connect(std::shared_ptr<Socket> socket, Url url) {
        auto& stream = beast::get_lowest_layer(*socket);
        // With a proxy, the name of the target is not looked up here; the proxy gets it in the
        // CONNECT request.
        const auto firstHop = m_plan.proxy.empty() ? url : Url::parse(m_plan.proxy);
        if (!firstHop) throw std::runtime_error("the proxy setting is not an address");
        asio::ip::tcp::resolver resolver(stream.get_executor());
        const auto endpoints = co_await resolver.async_resolve(bareHost(*firstHop), portOf(*firstHop), use_awaitable);
        // One deadline, counted from the end of the name lookup, covers connecting, the tunnel and
        // the TLS handshake together.
        stream.expires_after(ConnectTimeout);
        co_await stream.async_connect(endpoints, use_awaitable);
        if (!m_plan.proxy.empty()) co_await openTunnel(socket, *firstHop, url);
    }

    template <class Socket>
    awaitable<void> talk(std::shared_ptr<Socket> socket, Url url) {
        co_await connect(socket, url);
        co_await secure(socket, bareHost(url));
        // From here the WebSocket layer keeps its own timeouts, and the TCP stream's deadline
        // would cut off a healthy connection.
        beast::get_lowest_layer(*socket).expires_never();

        const bool pings = m_plan.pingSeconds > 0;
        // 15 seconds give an idle limit of 30000 ms: a ping after 15 s of silence, failure after
        // 30 s.
        const std::chrono::milliseconds idleLimit(std::lround(m_plan.pingSeconds * 2000));  // It pings halfway.
        socket->set_option(
            websocket::stream_base::timeout{ConnectTimeout, pings ? idleLimit : websocket::stream_base::none(), pings});
        socket->read_message_max(LargestMessage);
        const auto host = url.port.empty() ? url.host : url.host + ":" + url.port;
        const auto target = url.query.empty() ? url.path : url.path + "?" + url.query;
        co_await socket->async_handshake(m_answer, host, target, use_awaitable);

        // Set before Opened is put, so that the first text sent in answer to it finds a writer to
        // start. The lambda shares ownership of the socket.
        m_startWriting = [this, socket] { asio::co_spawn(socket->get_executor(), writeAll(socket), asio::detached); };
        m_inbox.put({Notice::Kind::Opened});
        co_await readAll(socket);
    }

    template <class Socket>
    awaitable<void> readAll(std::shared_ptr<Socket> socket) {
        try {
            for (beast::flat_buffer buffer;; buffer.clear()) {
                co_await socket->async_read(buffer, use_awaitable);
                m_inbox.put({Notice::Kind::Received, beast::buffers_to_string(buffer.data())});
            }
        } catch (const boost::system::system_error& end) {
            // Once this side has begun to close, any error that ends the read counts as the close;
            // otherwise it goes on to run(), which reports Failed.
            if (end.code() != websocket::error::closed && !m_closing) throw;
        }
        const auto& reason = socket->reason();
        // Without a close frame from the other side there is no code, and the normal one stands
        // in.
        m_inbox.put({Notice::Kind::Closed, reason.reason.c_str(), reason ? reason.code : int(websocket::normal)});
    }

    /// A failed write also fails the read, which reports it.
    template <class Socket>
    awaitable<void> writeAll(std::shared_ptr<Socket> socket) {
        // Removed only after its write, as enqueue() relies on. If a write throws, the entry
        // stays, so no further writer starts.
        for (; !m_outgoing.empty(); m_outgoing.pop_front()) {
            if (const auto& text = m_outgoing.front()) {
                co_await socket->async_write(asio::buffer(*text), use_awaitable);
            } else {
                m_closing = true;
                co_await socket->async_close(websocket::normal, use_awaitable);
            }
        }
    }

    Plan m_plan;
    Inbox& m_inbox;
    std::optional<asio::ssl::context> m_tls;
    websocket::response_type m_answer;
    std::deque<std::optional<std::string>> m_outgoing;
    std::function<void()> m_startWriting;
    bool m_closing = false;
};

}  // namespace

class WebSocket::Connection {
public:
    // The order matters: close() compares with >= Closing.
    enum class State { Connecting, Open, Closing, Ended };

    Connection(WebSocket& socket, Session::Plan plan) : owner(&socket), m_session(std::move(plan), inbox) {
        // The coroutine is spawned before the thread starts, since run() returns at once when it
        // has no work.
        asio::co_spawn(m_context, m_session.run(), asio::detached);
        m_thread = std::thread([this] { m_context.run(); });
    }
    ~Connection() { stop(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void enqueue(std::optional<std::string> text) {
        asio::post(m_context, [this, text = std::move(text)] { m_session.enqueue(text); });
    }

    void giveUp() {
        // Joining first means that the connection can put nothing more, so an Opened still waiting
        // is dropped for good and Failed is the only notice left.
        stop();
        inbox.takeAll();
        inbox.put({Notice::Kind::Failed, "closed before it was open"});
    }

    void deliver() {
        for (const Notice& notice : inbox.takeAll()) {
            // A listener of the notice before may have destroyed the WebSocket; the rest are then
            // dropped.
            if (!owner) return;
            if (notice.kind != Notice::Kind::Received) {
                // Set before the event is raised, so that a listener of `opened` can already send.
                state = notice.kind == Notice::Kind::Opened ? State::Open : State::Ended;
            }
            switch (notice.kind) {
                case Notice::Kind::Opened: owner->opened(); break;
                case Notice::Kind::Received: owner->received(notice.text); break;
                case Notice::Kind::Closed: owner->closed(notice.code, notice.text); break;
                case Notice::Kind::Failed: owner->failed(notice.text, notice.code); break;
            }
        }
    }

    WebSocket* owner;
    State state = State::Connecting;
    Inbox inbox;

private:
    void stop() {
        m_context.stop();
        // After the join this thread may touch the Session. giveUp() and the destructor can both
        // come here, hence the test.
        if (m_thread.joinable()) m_thread.join();
        m_session.dropSocket();
    }

    // Declared before the io_context and so destroyed after it: coroutines still suspended there
    // hold sockets that use the Session's TLS context.
    Session m_session;
    asio::io_context m_context;
    std::thread m_thread;
};

class WebSocket::Dispatcher final : public System {
public:
    std::vector<std::weak_ptr<Connection>> connections;

    void beginFrame() override {
        std::erase_if(connections, [](const auto& connection) { return connection.expired(); });
        // Goes through a copy, as a listener may open another socket and so add to the list. The
        // locked pointer keeps the connection alive through deliver() even if its WebSocket is
        // destroyed meanwhile.
        for (const auto& each : std::vector(connections)) {
            if (const auto connection = each.lock()) connection->deliver();
        }
    }
};

WebSocket::WebSocket(std::string address) : m_address(std::move(address)) {}

WebSocket::~WebSocket() {
    if (m_connection) m_connection->owner = nullptr;
}

void WebSocket::open() {
    // The connection is never reset, so a WebSocket that has ended cannot be opened again.
    if (m_connection) return;
    m_connection = std::make_shared<Connection>(
        *this, Session::Plan{m_address, setting("http_proxy"), setting("ca_file"), pingSeconds});
    service<Dispatcher>().connections.push_back(m_connection);
}

bool WebSocket::isOpen() const { return m_connection && m_connection->state == Connection::State::Open; }

bool WebSocket::send(std::string text) {
    if (!isOpen()) return false;
    m_connection->enqueue(std::move(text));
    return true;
}

void WebSocket::close() {
    if (!m_connection || m_connection->state >= Connection::State::Closing) return;
    // The empty entry queues behind texts already sent, so they go out first.
    isOpen() ? m_connection->enqueue(std::nullopt) : m_connection->giveUp();
    m_connection->state = Connection::State::Closing;
}

bool WebSocket::waitForEvent(double realSeconds) const { return m_connection && m_connection->inbox.wait(realSeconds); }

}  // namespace engine
