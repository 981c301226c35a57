#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    /// Sent in pieces in the place of the body, so that a slow reader holds no more than a piece of it.
    std::filesystem::path file;
    uintmax_t fileSize = 0;

    std::chrono::milliseconds delay{};
    int bytesPerSecond = 0;  // 0 is unthrottled
    bool cutOff = false;     // the connection ends halfway through the body
};

HttpResponse jsonResponse(std::string text, Code code = Code::Ok);
/// The answer envelope with the refusal's code and message, and no data.
HttpResponse refusalResponse(const Refusal& refusal);

/// Queues a text message on an open WebSocket; a peer that lets too much queue up is dropped. It may be called from
/// any thread.
using SendText = std::function<void(std::string)>;
/// Hears a WebSocket's messages, and is destroyed when it closes.
using ReceiveText = std::function<void(const std::string&)>;

/// What the listener holds to, so that slow, stuck and greedy peers cannot hold the server up.
struct Limits {
    std::chrono::milliseconds readRequest{10'000};    // from the connection to the end of the request
    std::chrono::milliseconds writePiece{20'000};     // for each piece of an answer
    std::chrono::milliseconds webSocketIdle{60'000};  // without a message or an answer to a ping
    size_t connections = 512;                         // past this, the connection idle longest is closed
    size_t queuedMessages = 256;                      // waiting for one WebSocket peer to take them
    size_t queuedBytes = 1 << 20;
    size_t piece = 64 * 1024;  // a file's answer is read and sent in pieces of this size
};

/// HTTP and WebSocket on the loopback address. `quick` runs on the listener's own thread; the other handlers run on a
/// second thread, one at a time, so that what waits for the accounts holds up no download.
class HttpListener {
public:
    struct Handlers {
        /// Answers what needs no account there and then, or gives nothing to leave it to `request`.
        std::function<std::optional<HttpResponse>(const HttpRequest&)> quick;
        std::function<HttpResponse(const HttpRequest&)> request;
        /// Throws a Refusal to turn the upgrade down. Its messages and its end are heard on the same thread.
        std::function<ReceiveText(const HttpRequest&, SendText)> upgrade;
    };

    /// Port 0 picks a free one.
    HttpListener(int port, Handlers handlers, Limits limits = {});
    ~HttpListener();

    int port() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// Sends one request to a listener on this machine and waits for the answer.
HttpResponse fetch(int port, const HttpRequest& request);

}  // namespace devserver
