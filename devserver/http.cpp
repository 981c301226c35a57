/*
 * Serves HTTP and WebSocket connections on the loopback address with two threads. The listener's
 * thread runs the coroutines that do the socket work: acceptAll starts serve for each connection,
 * which reads one request, has it answered and passes the answer to respond, or hands an upgrade
 * to serveWebSocket. Handlers other than the quick one run on the worker's thread through
 * onWorker, one at a time, so a slow one does not hold up the sockets. Shared carries handlers,
 * limits and the connection list between the routines; the list has no lock and must stay on the
 * listener's thread. fetch is a separate, blocking client for such a server.
 */
#include "devserver/http.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>

#include <deque>
#include <fstream>
#include <list>
#include <thread>

#include "devserver/text.h"

namespace devserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::awaitable;
using asio::use_awaitable;
using Tcp = asio::ip::tcp;
using Stream = beast::tcp_stream;
using Message = http::request<http::string_body>;
using Clock = std::chrono::steady_clock;

constexpr size_t maxBodyBytes = 256 * 1024;
// A longer WebSocket message makes the read fail, which ends that connection.
constexpr size_t maxMessageBytes = 16 * 1024;
constexpr int throttleStepsPerSecond = 20;
constexpr std::chrono::seconds lingering{2};  // for the peer to end its side once the answer is sent

Tcp::endpoint loopback(int port) { return {asio::ip::address_v4::loopback(), asio::ip::port_type(port)}; }

// Header names are case-insensitive in HTTP, so handlers look them up in lower case. Of a header
// that occurs twice, the last value stays.
HttpRequest plainRequest(const Message& message) {
    HttpRequest request{message.method_string(), message.target(), {}, message.body()};
    for (const auto& field : message) request.headers[lowerCase(field.name_string())] = field.value();
    return request;
}

Refusal unreadable(const beast::error_code& error) {
    bool tooLarge = error == http::error::body_limit || error == http::error::header_limit;
    if (error == beast::error::timeout) return {Code::Malformed, "The request did not arrive in time"};
    return {tooLarge ? Code::TooLarge : Code::Malformed, "Unreadable request: " + error.message()};
}

// The full size, even for an answer that is to be cut off: the header must promise more than
// BodyReader then delivers.
uintmax_t bodySize(const HttpResponse& response) {
    return response.file.empty() ? response.body.size() : response.fileSize;
}

std::string headerOf(const HttpResponse& response) {
    std::string location = response.location.empty() ? "" : "Location: " + response.location + "\r\n";
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}Connection: close\r\n\r\n",
                       response.status, std::string_view(http::obsolete_reason(http::status(response.status))),
                       response.contentType, bodySize(response), location);
}

// Suspends only the calling coroutine; the thread goes on serving others.
awaitable<void> pause(std::chrono::milliseconds duration) {
    asio::steady_timer timer(co_await asio::this_coro::executor, duration);
    co_await timer.async_wait(use_awaitable);
}

/// The open connections, each with the time that it last moved a byte, so that at the limit the one idle longest
/// can make room. Used on the listener's thread only.
class Connections {
public:
    struct Open {
        Stream* stream;
        Clock::time_point lastProgress = Clock::now();
        // The socket is closed but its routine has yet to end. Such an entry stays in the list and
        // no longer counts.
        bool closing = false;
    };
    using Entry = std::list<Open>::iterator;

    explicit Connections(size_t limit) : m_limit(limit) {}

    // Membership keeps the iterator, which in a list stays valid while other entries come and go.
    Entry add(Stream& stream) {
        ++m_counted;
        return m_open.insert(m_open.end(), {&stream});
    }
    void remove(Entry entry) {
        // makeRoom has already taken a closing connection out of the count.
        if (!entry->closing) --m_counted;
        m_open.erase(entry);
    }

    /// Before a new connection is served: closes the one idle longest while there are too many.
    void makeRoom() {
        // Leaves room for one more: at a limit of 100 with 100 counted, one is closed and the
        // newcomer makes it 100 again.
        while (m_counted >= m_limit) {
            Entry idlest = m_open.end();
            for (Entry each = m_open.begin(); each != m_open.end(); ++each) {
                if (!each->closing && (idlest == m_open.end() || each->lastProgress < idlest->lastProgress)) {
                    idlest = each;
                }
            }
            // Nothing is left to close, as with a limit of 0; without this the loop would not end.
            if (idlest == m_open.end()) return;
            idlest->closing = true;
            --m_counted;
            beast::error_code ignored;
            // Closing makes the connection's pending socket operation fail, which ends its
            // routine; the entry leaves the list only then.
            std::ignore = idlest->stream->socket().close(ignored);
        }
    }

private:
    size_t m_limit;
    size_t m_counted = 0;  // those that are not being closed
    std::list<Open> m_open;
};

struct Shared {
    HttpListener::Handlers handlers;
    Limits limits;
    asio::any_io_executor worker;  // where the handlers but `quick` run
    // Built from `limits`, which must therefore be declared before it.
    Connections connections{limits.connections};
};
/// Shared by every connection's routine, none of which may outlive what it reads.
using SharedState = std::shared_ptr<Shared>;

/// A connection's place among the open ones, which it leaves with the last of its routines.
class Membership {
public:
    Membership(SharedState shared, Stream& stream)
        : m_shared(std::move(shared)), m_entry(m_shared->connections.add(stream)) {}
    ~Membership() { m_shared->connections.remove(m_entry); }
    // A copy would remove the same entry a second time.
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;

    void progressed() { m_entry->lastProgress = Clock::now(); }
    /// Where the connection has moved to.
    void track(Stream& stream) { m_entry->stream = &stream; }

private:
    // Must come before m_entry, which is made through it. It also keeps the list alive until the
    // destructor has removed the entry.
    SharedState m_shared;
    Connections::Entry m_entry;
};
using SharedMembership = std::shared_ptr<Membership>;
using SharedStream = std::shared_ptr<Stream>;

/// Runs the action on the worker's thread and comes back with its result or its exception.
template <class Action>
auto onWorker(SharedState shared, Action action) -> awaitable<decltype(action())> {
    // The action lives in this coroutine's frame until the worker is done with it, so the inner
    // lambda can refer to it.
    co_return co_await asio::co_spawn(
        shared->worker, [&]() -> awaitable<decltype(action())> { co_return action(); }, use_awaitable);
}

/// Closing with unread input would reset the connection and could take the answer with it.
awaitable<void> closeGently(SharedStream stream) {
    stream->socket().shutdown(Tcp::socket::shutdown_send);
    // Set once for the whole loop, so a peer that keeps sending cannot stretch the wait.
    stream->expires_after(lingering);
    std::array<char, 16 * 1024> unread;
    // Whatever arrives is thrown away. The peer's end of stream and the deadline both show up as
    // an error and end the loop.
    for (beast::error_code error; !error;) {
        co_await stream->async_read_some(asio::buffer(unread), asio::redirect_error(use_awaitable, error));
    }
}

/// The body, or the file's bytes, a piece at a time.
class BodyReader {
public:
    // Keeps a reference, so the response must outlive the reader. respond has sent the header by
    // the time this runs, so a file that cannot be opened ends the connection instead of changing
    // the status.
    explicit BodyReader(const HttpResponse& response) : m_response(response), m_left(bodySize(response)) {
        // For a body of 1000 bytes the header still says 1000 while 500 are sent, so the client
        // sees the answer break off.
        if (response.cutOff) m_left /= 2;
        if (!response.file.empty()) m_file.open(response.file, std::ios::binary);
        if (!response.file.empty() && !m_file) throw std::runtime_error("The file went away");
    }
    bool done() const { return m_left == 0; }
    // The view is good until the next call, which reuses the buffer for a file's bytes.
    std::string_view next(size_t most) {
        const size_t size = size_t(std::min<uintmax_t>(most, m_left));
        if (m_response.file.empty()) {
            std::string_view piece = std::string_view(m_response.body).substr(m_sent, size);
            m_sent += size;
            m_left -= size;
            return piece;
        }
        m_piece.resize(size);
        // The file has shrunk since its size was taken, and the promised length can no longer be
        // met.
        if (!m_file.read(m_piece.data(), std::streamsize(size))) throw std::runtime_error("The file was cut short");
        m_left -= size;
        return m_piece;
    }

private:
    const HttpResponse& m_response;
    uintmax_t m_left;
    size_t m_sent = 0;
    std::ifstream m_file;
    std::string m_piece;
};

// The response is held by value because the writes below refer to its body while the coroutine is
// suspended.
awaitable<void> respond(SharedStream stream, HttpResponse response, SharedState shared, SharedMembership membership) {
    if (response.delay.count() > 0) co_await pause(response.delay);
    std::string header = headerOf(response);
    stream->expires_after(shared->limits.writePiece);
    co_await asio::async_write(*stream, asio::buffer(header), use_awaitable);
    membership->progressed();

    BodyReader body(response);
    // A throttled answer sends a step's worth at each tick.
    const bool throttled = response.bytesPerSecond > 0;
    // 1000 bytes a second give 1000 / 20 + 1 = 51 bytes a step. The 1 keeps the step above zero
    // for rates below 20.
    const size_t step = size_t(response.bytesPerSecond) / throttleStepsPerSecond + 1;
    for (size_t sentInStep = 0; !body.done();) {
        // A step larger than a piece takes several writes: with a step of 51 and pieces of 20,
        // these are 20, 20 and 11, and then comes the pause.
        const size_t most = throttled ? std::min(step - sentInStep, shared->limits.piece) : shared->limits.piece;
        const std::string_view piece = body.next(most);
        // The deadline is for one piece, not the whole answer, so a long answer may take its time
        // as long as it keeps moving.
        stream->expires_after(shared->limits.writePiece);
        co_await asio::async_write(*stream, asio::buffer(piece), use_awaitable);
        membership->progressed();
        sentInStep += piece.size();
        if (throttled && sentInStep == step && !body.done()) {
            co_await pause(std::chrono::milliseconds(1000 / throttleStepsPerSecond));
            sentInStep = 0;
        }
    }
    co_await closeGently(stream);
}

struct WebSocket {
    websocket::stream<Stream> stream;
    std::deque<std::string> outbox;  // the front message is being written
    // Includes the message being written, which flush subtracts only once it is out.
    size_t queuedBytes = 0;
    // Until the handshake is done, queue discards whatever is sent.
    bool accepted = false;
    bool dropped = false;
    SharedMembership membership;  // while it is served
};

// Only one may run for a socket, since a WebSocket stream allows one write at a time. The message
// stays at the front during its write because the buffer points into it; adding to the back of a
// deque does not move it.
awaitable<void> flush(std::shared_ptr<WebSocket> socket) {
    while (!socket->outbox.empty() && !socket->dropped) {
        co_await socket->stream.async_write(asio::buffer(socket->outbox.front()), use_awaitable);
        // serveWebSocket may have ended and let go of its place during the write.
        if (socket->membership) socket->membership->progressed();
        socket->queuedBytes -= socket->outbox.front().size();
        socket->outbox.pop_front();
    }
}

/// A peer that takes its messages too slowly is dropped rather than let the queue grow.
void queue(const std::shared_ptr<WebSocket>& socket, std::string text, const Limits& limits) {
    if (!socket->accepted || socket->dropped) return;
    if (socket->outbox.size() >= limits.queuedMessages || socket->queuedBytes + text.size() > limits.queuedBytes) {
        socket->dropped = true;
        beast::error_code ignored;
        // This also fails the pending read, so serveWebSocket comes to its end.
        std::ignore = beast::get_lowest_layer(socket->stream).socket().close(ignored);
        return;
    }
    socket->queuedBytes += text.size();
    socket->outbox.push_back(std::move(text));
    // A size of 1 means that the queue was empty and no flush is running. Otherwise the running
    // one gets to this message by itself.
    if (socket->outbox.size() == 1) asio::co_spawn(socket->stream.get_executor(), flush(socket), asio::detached);
}

// The sender may be called on the worker's thread, so it posts the text to the socket's own. It
// holds the socket weakly: once the connection is gone, texts are dropped. The socket must be
// alive when the sender is made.
SendText senderFor(std::weak_ptr<WebSocket> weak, const SharedState& shared) {
    auto executor = weak.lock()->stream.get_executor();
    return [weak, executor, shared](std::string text) {
        asio::post(executor, [weak, shared, text = std::move(text)]() mutable {
            if (auto socket = weak.lock()) queue(socket, std::move(text), shared->limits);
        });
    };
}

awaitable<void> serveWebSocket(SharedStream connection, Message upgrade, SharedState shared,
                               SharedMembership membership) {
    auto socket = std::make_shared<WebSocket>(decltype(WebSocket::stream)(std::move(*connection)));
    socket->membership = membership;
    // The stream has just moved into the WebSocket. There is no suspension in between, so makeRoom
    // cannot meet the old address.
    membership->track(beast::get_lowest_layer(socket->stream));
    const HttpRequest request = plainRequest(upgrade);
    ReceiveText receive;
    HttpResponse refusal;
    try {
        // Asked before the handshake, so that a refusal can still go out as a plain HTTP answer.
        receive =
            co_await onWorker(shared, [&] { return shared->handlers.upgrade(request, senderFor(socket, shared)); });
    } catch (const Refusal& reason) {
        refusal = refusalResponse(reason);
    }
    if (!receive) {
        // This pointer leads to the inner stream but shares ownership of the whole WebSocket,
        // which thus lives until the answer is out.
        co_return co_await respond(SharedStream(socket, &socket->stream.next_layer()), refusal, shared, membership);
    }

    // The WebSocket layer has timeouts of its own, set next; the deadline left over from reading
    // the request would interfere with them.
    beast::get_lowest_layer(socket->stream).expires_never();
    socket->stream.set_option(
        websocket::stream_base::timeout{shared->limits.readRequest, shared->limits.webSocketIdle, true});
    socket->stream.read_message_max(maxMessageBytes);
    std::exception_ptr ending;
    try {
        // The upgrade request was already read by serve, so it is passed in rather than read
        // again.
        co_await socket->stream.async_accept(upgrade, use_awaitable);
        socket->accepted = true;
        for (beast::flat_buffer buffer;; buffer.clear()) {
            co_await socket->stream.async_read(buffer, use_awaitable);
            membership->progressed();
            std::string message = beast::buffers_to_string(buffer.data());
            // The next read waits for the handler, so messages are handled in order and a slow
            // handler holds the peer back.
            co_await onWorker(shared, [&] { receive(message); });
        }
    } catch (...) {
        // The loop ends only by an exception, even when the peer closes normally. It is kept for
        // later because a catch block cannot contain co_await.
        ending = std::current_exception();
    }
    socket->dropped = true;
    // A flush may keep the socket alive a little longer, and should not keep the connection's
    // place with it.
    socket->membership = nullptr;
    // Destroyed on the worker's thread, so what the handler captured is released where the
    // handlers run.
    co_await onWorker(shared, [&] { receive = nullptr; });
    std::rethrow_exception(ending);
}

/// One request a connection. A peer that goes away ends the coroutine with an exception, which is dropped.
awaitable<void> serve(Stream accepted, SharedState shared) {
    auto stream = std::make_shared<Stream>(std::move(accepted));
    auto membership = std::make_shared<Membership>(shared, *stream);
    stream->socket().set_option(Tcp::no_delay(true));
    beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    parser.body_limit(maxBodyBytes);
    beast::error_code error;
    // Covers header and body together.
    stream->expires_after(shared->limits.readRequest);
    co_await http::async_read(*stream, buffer, parser, asio::redirect_error(use_awaitable, error));
    membership->progressed();
    // Nobody is left to answer: the request took too long, or makeRoom closed the socket.
    if (error == beast::error::timeout || error == asio::error::operation_aborted) co_return;
    if (error) co_return co_await respond(stream, refusalResponse(unreadable(error)), shared, membership);
    if (websocket::is_upgrade(parser.get())) {
        co_return co_await serveWebSocket(std::move(stream), parser.release(), shared, membership);
    }
    const HttpRequest request = plainRequest(parser.get());
    // Runs on the listener's thread, so it must not block. An empty result passes the request on
    // to the worker.
    std::optional<HttpResponse> response = shared->handlers.quick(request);
    if (!response) response = co_await onWorker(shared, [&] { return shared->handlers.request(request); });
    co_await respond(stream, std::move(*response), shared, membership);
}

awaitable<void> acceptAll(Tcp::acceptor acceptor, SharedState shared) {
    for (;;) {
        beast::error_code error;
        Tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(use_awaitable, error));
        if (error) {
            co_await pause(std::chrono::milliseconds(100));  // out of descriptors, most likely
        } else {
            shared->connections.makeRoom();
            asio::co_spawn(acceptor.get_executor(), serve(Stream(std::move(socket)), shared), asio::detached);
            // The new connection joins the count before the next is accepted.
            co_await asio::post(acceptor.get_executor(), use_awaitable);
        }
    }
}

}  // namespace

// The code serves as the HTTP status too.
HttpResponse jsonResponse(std::string text, Code code) {
    return {int(code), "application/json;charset=utf-8", std::move(text)};
}

HttpResponse refusalResponse(const Refusal& refusal) {
    boost::json::object envelope{{"code", int(refusal.code)}, {"message", refusal.what()}};
    return jsonResponse(boost::json::serialize(envelope), refusal.code);
}

// The worker's context is destroyed first: a routine that waits for it owns connections of the other.
struct HttpListener::State {
    asio::io_context context;
    asio::io_context workerContext;
    // Keeps the worker's run() from returning while there is nothing to do. The other context
    // needs no guard, as acceptAll always has something pending there.
    asio::executor_work_guard<asio::io_context::executor_type> workerKept = asio::make_work_guard(workerContext);
    int port = 0;
    std::jthread thread;
    std::jthread worker;
};

HttpListener::HttpListener(int port, Handlers handlers, Limits limits) : m_state(std::make_unique<State>()) {
    // Binds before any thread starts, so a port in use makes the constructor throw. With port 0
    // the system picks one, which is why the next line asks the acceptor for it.
    Tcp::acceptor acceptor(m_state->context, loopback(port));
    m_state->port = acceptor.local_endpoint().port();
    auto shared = std::make_shared<Shared>(std::move(handlers), limits, m_state->workerContext.get_executor());
    asio::co_spawn(m_state->context, acceptAll(std::move(acceptor), std::move(shared)), asio::detached);
    // Started only after acceptAll was spawned; with no work, run() would return at once.
    m_state->thread = std::jthread([&context = m_state->context] { context.run(); });
    m_state->worker = std::jthread([&context = m_state->workerContext] { context.run(); });
}

// Both contexts are stopped before either thread is joined. A handler that is running finishes
// first; suspended routines are not resumed and go when the contexts are destroyed.
HttpListener::~HttpListener() {
    m_state->context.stop();
    m_state->workerContext.stop();
    m_state->thread.join();
    m_state->worker.join();
}

int HttpListener::port() const { return m_state->port; }

// Throws when the connection cannot be made and also when the answer breaks off before its
// promised length.
HttpResponse fetch(int port, const HttpRequest& request) {
    asio::io_context context;
    Tcp::socket socket(context);
    beast::error_code error;
    std::ignore = socket.connect(loopback(port), error);
    if (error) throw std::runtime_error(fmt::format("No server answers on port {}: {}", port, error.message()));

    std::string text = fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nContent-Length: {}\r\n", request.method,
                                   request.target, port, request.body.size());
    for (const auto& [name, value] : request.headers) text += name + ": " + value + "\r\n";
    asio::write(socket, asio::buffer(text + "\r\n" + request.body));

    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // Lifts the parser's default limit, which a large answer could exceed.
    parser.body_limit(std::numeric_limits<uint64_t>::max());
    http::read(socket, buffer, parser);
    auto& answer = parser.get();
    return {int(answer.result_int()), answer[http::field::content_type], answer.body(), answer[http::field::location]};
}

}  // namespace devserver
