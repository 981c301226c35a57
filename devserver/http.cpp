#include "devserver/http.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>

#include <deque>
#include <thread>

#include "devserver/text.h"

namespace devserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::awaitable;
using asio::use_awaitable;
using Tcp = asio::ip::tcp;
using Message = http::request<http::string_body>;
/// Shared by every connection's routine, none of which may outlive what it reads.
using SharedHandlers = std::shared_ptr<const HttpListener::Handlers>;

constexpr size_t maxBodyBytes = 256 * 1024;
constexpr size_t maxMessageBytes = 16 * 1024;
constexpr int throttleStepsPerSecond = 20;

Tcp::endpoint loopback(int port) { return {asio::ip::address_v4::loopback(), asio::ip::port_type(port)}; }

HttpRequest plainRequest(const Message& message) {
    HttpRequest request{message.method_string(), message.target(), {}, message.body()};
    for (const auto& field : message) request.headers[lowerCase(field.name_string())] = field.value();
    return request;
}

Refusal unreadable(const beast::error_code& error) {
    bool tooLarge = error == http::error::body_limit || error == http::error::header_limit;
    return {tooLarge ? Code::TooLarge : Code::Malformed, "Unreadable request: " + error.message()};
}

std::string headerOf(const HttpResponse& response) {
    std::string location = response.location.empty() ? "" : "Location: " + response.location + "\r\n";
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}Connection: close\r\n\r\n",
                       response.status, std::string_view(http::obsolete_reason(http::status(response.status))),
                       response.contentType, response.body.size(), location);
}

awaitable<void> pause(std::chrono::milliseconds duration) {
    asio::steady_timer timer(co_await asio::this_coro::executor, duration);
    co_await timer.async_wait(use_awaitable);
}

/// Closing with unread input would reset the connection and could take the answer with it.
awaitable<void> closeGently(Tcp::socket socket) {
    socket.shutdown(Tcp::socket::shutdown_send);
    std::array<char, 16 * 1024> unread;
    for (beast::error_code error; !error;) {
        co_await socket.async_read_some(asio::buffer(unread), asio::redirect_error(use_awaitable, error));
    }
}

awaitable<void> respond(Tcp::socket socket, HttpResponse response) {
    if (response.delay.count() > 0) co_await pause(response.delay);
    std::string header = headerOf(response);
    co_await asio::async_write(socket, asio::buffer(header), use_awaitable);

    std::string_view rest = response.body;
    if (response.cutOff) rest = rest.substr(0, rest.size() / 2);
    size_t step = response.bytesPerSecond > 0 ? response.bytesPerSecond / throttleStepsPerSecond + 1 : rest.size();
    while (!rest.empty()) {
        rest.remove_prefix(co_await asio::async_write(socket, asio::buffer(rest.substr(0, step)), use_awaitable));
        if (!rest.empty()) co_await pause(std::chrono::milliseconds(1000 / throttleStepsPerSecond));
    }
    co_await closeGently(std::move(socket));
}

struct WebSocket {
    beast::websocket::stream<Tcp::socket, false> stream;
    std::deque<std::string> outbox;  // the front message is being written
    bool accepted = false;
};

awaitable<void> flush(std::shared_ptr<WebSocket> socket) {
    for (; !socket->outbox.empty(); socket->outbox.pop_front()) {
        co_await socket->stream.async_write(asio::buffer(socket->outbox.front()), use_awaitable);
    }
}

SendText senderFor(std::weak_ptr<WebSocket> weak) {
    return [weak](std::string text) {
        auto socket = weak.lock();
        if (!socket || !socket->accepted) return;
        socket->outbox.push_back(std::move(text));
        if (socket->outbox.size() == 1) asio::co_spawn(socket->stream.get_executor(), flush(socket), asio::detached);
    };
}

awaitable<void> serveWebSocket(Tcp::socket connection, Message upgrade, SharedHandlers handlers) {
    auto socket = std::make_shared<WebSocket>(decltype(WebSocket::stream)(std::move(connection)));
    ReceiveText receive;
    HttpResponse refusal;
    try {
        receive = handlers->upgrade(plainRequest(upgrade), senderFor(socket));
    } catch (const Refusal& reason) {
        refusal = refusalResponse(reason);
    }
    if (!receive) co_return co_await respond(std::move(socket->stream.next_layer()), refusal);

    socket->stream.read_message_max(maxMessageBytes);
    co_await socket->stream.async_accept(upgrade, use_awaitable);
    socket->accepted = true;
    for (beast::flat_buffer buffer;; buffer.clear()) {
        co_await socket->stream.async_read(buffer, use_awaitable);
        receive(beast::buffers_to_string(buffer.data()));
    }
}

/// One request a connection. A peer that goes away ends the coroutine with an exception, which is dropped.
awaitable<void> serve(Tcp::socket socket, SharedHandlers handlers) {
    socket.set_option(Tcp::no_delay(true));
    beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    parser.body_limit(maxBodyBytes);
    beast::error_code error;
    co_await http::async_read(socket, buffer, parser, asio::redirect_error(use_awaitable, error));
    if (error) {
        co_await respond(std::move(socket), refusalResponse(unreadable(error)));
    } else if (beast::websocket::is_upgrade(parser.get())) {
        co_await serveWebSocket(std::move(socket), parser.release(), std::move(handlers));
    } else {
        co_await respond(std::move(socket), handlers->request(plainRequest(parser.get())));
    }
}

awaitable<void> acceptAll(Tcp::acceptor acceptor, SharedHandlers handlers) {
    for (;;) {
        beast::error_code error;
        Tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(use_awaitable, error));
        if (error) {
            co_await pause(std::chrono::milliseconds(100));  // out of descriptors, most likely
        } else {
            asio::co_spawn(acceptor.get_executor(), serve(std::move(socket), handlers), asio::detached);
        }
    }
}

}  // namespace

HttpResponse jsonResponse(std::string text, Code code) {
    return {int(code), "application/json;charset=utf-8", std::move(text)};
}

HttpResponse refusalResponse(const Refusal& refusal) {
    boost::json::object envelope{{"code", int(refusal.code)}, {"message", refusal.what()}};
    return jsonResponse(boost::json::serialize(envelope), refusal.code);
}

struct HttpListener::State {
    asio::io_context context;
    int port = 0;
    std::jthread thread;
};

HttpListener::HttpListener(int port, Handlers handlers) : m_state(std::make_unique<State>()) {
    Tcp::acceptor acceptor(m_state->context, loopback(port));
    m_state->port = acceptor.local_endpoint().port();
    asio::co_spawn(m_state->context,
                   acceptAll(std::move(acceptor), std::make_shared<const Handlers>(std::move(handlers))),
                   asio::detached);
    m_state->thread = std::jthread([&context = m_state->context] { context.run(); });
}

HttpListener::~HttpListener() { m_state->context.stop(); }

int HttpListener::port() const { return m_state->port; }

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
    parser.body_limit(std::numeric_limits<uint64_t>::max());
    http::read(socket, buffer, parser);
    auto& answer = parser.get();
    return {int(answer.result_int()), answer[http::field::content_type], answer.body(), answer[http::field::location]};
}

}  // namespace devserver
