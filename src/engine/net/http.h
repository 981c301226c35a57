#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

template <class... Args>
class Event;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Only http and https addresses are followed, and certificates are verified. Each request has its own connection, so
/// that none is ever sent twice. The settings "http_proxy" and "ca_file" name a proxy and other trusted certificates.
struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;
    /// For the whole exchange, on the frame clock as well as the real one. With 0, only a stalled transfer times out.
    double timeoutSeconds = 0;
    double connectTimeoutSeconds = 20;
    /// Once a hop was https, never down to http: such a redirect fails the request.
    bool followRedirects = true;
    /// The request fails as soon as the body grows past this, or the server names a larger length.
    std::uint64_t largestBody = std::uint64_t{1} << 30;
};

/// Finished means that an answer arrived, whatever its status.
enum class HttpState { Running, Finished, Error, Aborted, TimedOut, ConnectionTimedOut };

struct HttpResponse {
    HttpState state = HttpState::Running;
    int status = 0;
    HttpHeaders headers;
    std::string body;
    /// Why the transfer failed, or "HTTP 404" for an error status; empty when `ok`.
    std::string error;

    bool transportError() const { return state != HttpState::Finished && state != HttpState::Running; }
    bool httpError() const { return state == HttpState::Finished && status >= 400; }
    bool ok() const { return state == HttpState::Finished && !httpError(); }
    /// The name's case does not matter.
    std::optional<std::string> header(std::string_view name) const;
};

struct HttpTransfer;

/// Names a request that was sent; dropping it does not stop the request. `HttpResponse answer = co_await call;`
class HttpCall {
public:
    HttpCall() = default;
    explicit HttpCall(std::shared_ptr<HttpTransfer> transfer) : m_transfer(std::move(transfer)) {}

    /// Changes only at the start of a frame, or in `wait`.
    bool done() const { return response().state != HttpState::Running; }
    const HttpResponse& response() const;
    /// From 0 to 1; stays 0 until the end when the server names no length.
    float progress() const;
    std::uint64_t downloadedBytes() const;

    /// The completion still runs, with the state Aborted.
    void abort() const;
    /// Blocks until the request is done.
    const HttpResponse& wait() const;
    /// Blocks until the request is done or the time has passed; whether it is done.
    bool waitFor(double realSeconds) const;

    bool await_ready() const { return done(); }
    void await_suspend(std::coroutine_handle<> waiting) const;
    HttpResponse await_resume() const { return response(); }

private:
    std::shared_ptr<HttpTransfer> m_transfer;
};

/// Transfers in the background. `completion` runs once, on the main thread and inside the error guard, at the start of
/// a later frame; not at all when the engine ends first.
HttpCall sendHttp(HttpRequest request, std::function<void(const HttpResponse&)> completion = {});

/// Raised for every request as it is sent.
Event<const HttpRequest&>& httpRequestSent();
/// The requests whose completion has not run yet.
size_t pendingHttpRequests();
/// For tests on the fake clock: blocks until every transfer has ended, so that the next frame completes them all.
/// False when the time ran out first.
bool waitForHttp(double realSeconds = 10);

}  // namespace engine
