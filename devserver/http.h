#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "devserver/refusal.h"

namespace devserver {

struct HttpRequest {
    std::string method;
    std::string target;                          // path and query, still escaped
    std::map<std::string, std::string> headers;  // by lower-case name
    std::string body;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::string location;

    std::chrono::milliseconds delay{};
    int bytesPerSecond = 0;  // 0 is unthrottled
    bool cutOff = false;     // the connection ends halfway through the body
};

HttpResponse jsonResponse(std::string text, Code code = Code::Ok);
/// The answer envelope with the refusal's code and message, and no data.
HttpResponse refusalResponse(const Refusal& refusal);

/// Queues a text message on an open WebSocket. Call it from the handlers only.
using SendText = std::function<void(std::string)>;
/// Hears a WebSocket's messages, and is destroyed when it closes.
using ReceiveText = std::function<void(const std::string&)>;

/// HTTP and WebSocket on the loopback address. The handlers run one at a time, on the listener's own thread.
class HttpListener {
public:
    struct Handlers {
        std::function<HttpResponse(const HttpRequest&)> request;
        /// Throws a Refusal to turn the upgrade down.
        std::function<ReceiveText(const HttpRequest&, SendText)> upgrade;
    };

    /// Port 0 picks a free one.
    HttpListener(int port, Handlers handlers);
    ~HttpListener();

    int port() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// Sends one request to a listener on this machine and waits for the answer.
HttpResponse fetch(int port, const HttpRequest& request);

}  // namespace devserver
