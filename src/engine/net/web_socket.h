#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

/// One connection to a ws or wss address; certificates are verified. It follows the settings "http_proxy" and
/// "ca_file", as HTTP requests do. Destroying it drops the connection without another event.
class WebSocket {
public:
    explicit WebSocket(std::string address);
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Raised on the main thread at the start of a frame. A connection ends with one of `closed` and `failed`.
    // A listener may destroy the socket.
    Event<> opened;
    Event<const std::string&> received;
    /// The close code and the reason.
    Event<int, const std::string&> closed;
    /// What went wrong, and the HTTP status if the server refused the connection (otherwise 0).
    Event<const std::string&, int> failed;

    /// Set before `open`. A ping goes out after this long a silence, and as long again fails the connection; 0: none.
    double pingSeconds = 15;

    /// Only the first call counts.
    void open();
    /// From `opened` until the connection ends or `close` is called.
    bool isOpen() const;
    /// False, sending nothing, unless it is open.
    bool send(std::string text);
    /// What was sent before still goes out; then `closed` follows. Before `opened`, it gives up and `failed` follows.
    void close();

    /// For tests on the fake clock: blocks until an event waits for the next frame. False when the time ran out.
    bool waitForEvent(double realSeconds = 10) const;

private:
    class Connection;
    class Dispatcher;

    std::string m_address;
    std::shared_ptr<Connection> m_connection;
};

}  // namespace engine
