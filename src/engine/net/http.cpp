#include "engine/net/http.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "engine/platform/settings.h"

namespace engine {

struct HttpTransfer {
    HttpRequest request;
    std::string proxy, trustedCertificates;

    // The main thread's.
    HttpResponse response;
    std::function<void(const HttpResponse&)> completion;
    double sentAt = 0;

    // The worker's until `ended` is set.
    HttpResponse arriving;

    std::atomic<bool> ended = false, abandoned = false;
    std::atomic<std::int64_t> receivedBytes = 0, expectedBytes = 0;
};

namespace {

using Transfer = std::shared_ptr<HttpTransfer>;

/// One transfer as libcurl runs it.
class Exchange {
public:
    Exchange(CURLM* multi, Transfer transfer) : m_multi(multi), m_transfer(std::move(transfer)) {
        describeRequest();
        describeConnection();
        set(CURLOPT_ERRORBUFFER, m_error.data());
        set(CURLOPT_WRITEFUNCTION, onBody);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_HEADERFUNCTION, onHeader);
        set(CURLOPT_HEADERDATA, this);
        curl_multi_add_handle(m_multi, m_easy);
    }
    ~Exchange() {
        curl_multi_remove_handle(m_multi, m_easy);
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    CURL* handle() const { return m_easy; }
    bool over() const { return m_transfer->ended || m_transfer->abandoned; }

    void finish(CURLcode result) {
        HttpResponse& response = m_transfer->arriving;
        response.state = stateAfter(result);
        response.status = int(info<long>(CURLINFO_RESPONSE_CODE));
        if (response.httpError()) response.error = fmt::format("HTTP {}", response.status);
        if (response.transportError()) {
            response.error = whyFailed(result);
            response.body.clear();
        }
        m_transfer->ended = true;
    }

private:
    static constexpr long MostRedirects = 10, StallSeconds = 30;

    template <class T>
    void set(CURLoption option, T value) {
        curl_easy_setopt(m_easy, option, value);
    }
    template <class T>
    T info(CURLINFO what) const {
        T value{};
        curl_easy_getinfo(m_easy, what, &value);
        return value;
    }

    void describeRequest() {
        const HttpRequest& request = m_transfer->request;
        set(CURLOPT_URL, request.url.c_str());
        if (request.method != "GET") {
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.c_str());
            if (request.method != "POST") set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        m_headers = curl_slist_append(m_headers, "Expect:");  // Or a large body waits for the server's permission.
        for (const auto& [name, value] : request.headers) {
            m_headers = curl_slist_append(m_headers, fmt::format("{}: {}", name, value).c_str());
        }
        set(CURLOPT_HTTPHEADER, m_headers);
    }

    void describeConnection() {
        const HttpRequest& request = m_transfer->request;
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_FORBID_REUSE, 1L);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A second guard: `mayFollow` decides every hop.
        set(CURLOPT_REDIR_PROTOCOLS_STR, isSecure() ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, long(request.followRedirects));
        set(CURLOPT_MAXREDIRS, MostRedirects);
        set(CURLOPT_TIMEOUT_MS, long(request.timeoutSeconds * 1000));
        set(CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutSeconds * 1000));
        if (request.timeoutSeconds <= 0) {
            set(CURLOPT_LOW_SPEED_LIMIT, 1L);
            set(CURLOPT_LOW_SPEED_TIME, StallSeconds);
        }
        set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.largestBody));
        set(CURLOPT_PROXY, m_transfer->proxy.c_str());
        if (!m_transfer->trustedCertificates.empty()) set(CURLOPT_CAINFO, m_transfer->trustedCertificates.c_str());
    }

    bool isSecure() const { return Url::parse(m_transfer->request.url).value_or(Url{}).scheme == "https"; }

    std::string whyFailed(CURLcode result) const {
        if (result == CURLE_FILESIZE_EXCEEDED || (result == CURLE_WRITE_ERROR && m_tooLarge)) {
            return fmt::format("the answer is larger than {} bytes", m_transfer->request.largestBody);
        }
        if ((result == CURLE_WRITE_ERROR && m_steppedDown) || (result == CURLE_UNSUPPORTED_PROTOCOL && isSecure()))
            return "a redirect from https to another scheme was refused";
        return m_error[0] ? m_error.data() : curl_easy_strerror(result);
    }

    /// Decided when a redirect's headers have ended, before the library follows it: once a hop of the chain was
    /// https, every later one must be, or what went over https (a session, a sign-in, a body) goes again in the clear.
    bool mayFollow() {
        const char* effective = info<const char*>(CURLINFO_EFFECTIVE_URL);
        const std::string current = effective ? effective : "";
        m_reachedSecure |= Url::parse(current).value_or(Url{}).scheme == "https";
        const bool redirect = m_status >= 300 && m_status < 400 && !m_location.empty();
        if (!m_reachedSecure || !redirect || !m_transfer->request.followRedirects) return true;
        m_steppedDown = Url::parse(resolveUrl(current, m_location)).value_or(Url{}).scheme != "https";
        return !m_steppedDown;
    }

    HttpState stateAfter(CURLcode result) const {
        if (result == CURLE_OK) return HttpState::Finished;
        if (result != CURLE_OPERATION_TIMEDOUT) return HttpState::Error;
        return info<long>(CURLINFO_REQUEST_SIZE) == 0 ? HttpState::ConnectionTimedOut : HttpState::TimedOut;
    }

    static size_t onBody(char* data, size_t, size_t count, void* exchange) {
        auto& self = *static_cast<Exchange*>(exchange);
        std::string& body = self.m_transfer->arriving.body;
        if (body.size() + count > self.m_transfer->request.largestBody) {
            self.m_tooLarge = true;
            return 0;
        }
        body.append(data, count);
        self.m_transfer->expectedBytes = self.info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
        self.m_transfer->receivedBytes = std::ssize(body);
        return count;
    }

    static size_t onHeader(char* data, size_t, size_t count, void* exchange) {
        auto& self = *static_cast<Exchange*>(exchange);
        HttpHeaders& headers = self.m_transfer->arriving.headers;
        const std::string_view line(data, count);
        if (line.starts_with("HTTP/")) {
            headers.clear();  // Those of a redirect came before.
            // As the library reads it: three digits after the version, whatever the spaces.
            self.m_status = tryParseInt(trim(line.substr(line.find(' ') + 1)).substr(0, 3)).value_or(0);
            self.m_location.clear();
        } else if (const size_t colon = line.find(':'); colon != line.npos) {
            headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
            // The library follows the first one.
            if (self.m_location.empty() && equalsIgnoringCase(headers.back().first, "Location"))
                self.m_location = headers.back().second;
        } else if (trim(line).empty() && !self.mayFollow()) {
            return 0;
        }
        return count;
    }

    CURLM* m_multi;
    Transfer m_transfer;
    CURL* m_easy = curl_easy_init();
    curl_slist* m_headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> m_error{};
    bool m_tooLarge = false;
    // Of the answer whose headers are arriving.
    int m_status = 0;
    std::string m_location;
    bool m_reachedSecure = false, m_steppedDown = false;
};

/// The thread that runs all transfers.
class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { run(); });
    }
    ~Worker() {
        m_stopping = true;
        wake();
        m_thread.join();
        curl_multi_cleanup(m_multi);
        curl_global_cleanup();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void start(Transfer transfer) {
        const std::scoped_lock lock(m_mutex);
        m_new.push_back(std::move(transfer));
        wake();
    }
    void wake() { curl_multi_wakeup(m_multi); }

    /// `condition` is tested whenever a transfer ends.
    bool waitFor(double seconds, const std::function<bool()>& condition) {
        std::unique_lock lock(m_mutex);
        return m_ended.wait_for(lock, std::chrono::duration<double>(seconds), condition);
    }

private:
    void run() {
        std::map<CURL*, std::unique_ptr<Exchange>> exchanges;
        while (!m_stopping) {
            for (auto& transfer : takeNew()) {
                auto exchange = std::make_unique<Exchange>(m_multi, std::move(transfer));
                exchanges.emplace(exchange->handle(), std::move(exchange));
            }
            int count = 0;
            curl_multi_perform(m_multi, &count);
            while (const CURLMsg* message = curl_multi_info_read(m_multi, &count)) {
                const std::scoped_lock lock(m_mutex);
                exchanges.at(message->easy_handle)->finish(message->data.result);
                m_ended.notify_all();
            }
            std::erase_if(exchanges, [](const auto& entry) { return entry.second->over(); });
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    std::vector<Transfer> takeNew() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_new, {});
    }

    CURLM* m_multi = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::vector<Transfer> m_new;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

bool running(const HttpTransfer& transfer) { return transfer.response.state == HttpState::Running; }
bool settled(const Transfer& transfer) { return transfer->ended || transfer->abandoned; }

bool breaksLine(const std::pair<std::string, std::string>& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

class HttpClient final : public System {
public:
    Event<const HttpRequest&> sent;

    ~HttpClient() override {
        // A completion may hold its own call.
        for (const auto& transfer : m_pending) transfer->completion = nullptr;
    }

    void send(const Transfer& transfer) {
        m_pending.push_back(transfer);
        sent(transfer->request);
        if (!isWebAddress(transfer->request.url)) return refuse(*transfer, "not an http or https address");
        if (std::ranges::any_of(transfer->request.headers, breaksLine)) return refuse(*transfer, "a malformed header");
        m_worker.start(transfer);
    }

    void abandon(HttpTransfer& transfer, HttpState state, std::string reason) {
        if (!running(transfer)) return;
        transfer.response = {.state = state, .error = std::move(reason)};
        transfer.abandoned = true;
        m_worker.wake();
    }

    void wait(const Transfer& transfer) {
        while (!waitFor(transfer, 60)) {
        }
    }
    bool waitFor(const Transfer& transfer, double seconds) {
        if (!m_worker.waitFor(seconds, [&] { return settled(transfer); })) return false;
        collect(*transfer);
        return true;
    }
    bool waitForAll(double seconds) {
        return m_worker.waitFor(seconds, [this] { return std::ranges::all_of(m_pending, settled); });
    }
    size_t pendingCount() const { return m_pending.size(); }

    void beginFrame() override {
        for (const auto& transfer : std::vector(m_pending)) {
            collect(*transfer);
            const double limit = transfer->request.timeoutSeconds;
            if (limit > 0 && frameClock().realTime - transfer->sentAt > limit) {
                abandon(*transfer, HttpState::TimedOut, "the request timed out");
            }
            if (running(*transfer)) continue;
            std::erase(m_pending, transfer);
            if (const auto completion = std::exchange(transfer->completion, nullptr)) {
                guard("request completion", [&] { completion(transfer->response); });
            }
        }
    }

private:
    static void refuse(HttpTransfer& transfer, const char* reason) {
        transfer.arriving = {.state = HttpState::Error, .error = reason};
        transfer.ended = true;
    }
    static void collect(HttpTransfer& transfer) {
        if (running(transfer) && transfer.ended) transfer.response = std::move(transfer.arriving);
    }

    std::vector<Transfer> m_pending;
    Worker m_worker;
};

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

const HttpResponse& HttpCall::response() const {
    static const HttpResponse never{.state = HttpState::Aborted, .error = "no request was sent"};
    return m_transfer ? m_transfer->response : never;
}

float HttpCall::progress() const {
    if (response().state == HttpState::Finished) return 1;
    const std::int64_t expected = m_transfer ? m_transfer->expectedBytes.load() : 0;
    return expected > 0 ? clamp01(float(downloadedBytes()) / float(expected)) : 0;
}

std::uint64_t HttpCall::downloadedBytes() const { return m_transfer ? std::uint64_t(m_transfer->receivedBytes) : 0; }

void HttpCall::abort() const {
    if (!done()) service<HttpClient>().abandon(*m_transfer, HttpState::Aborted, "the request was aborted");
}

const HttpResponse& HttpCall::wait() const {
    if (!done()) service<HttpClient>().wait(m_transfer);
    return response();
}

bool HttpCall::waitFor(double realSeconds) const {
    return done() || service<HttpClient>().waitFor(m_transfer, realSeconds);
}

void HttpCall::await_suspend(std::coroutine_handle<> waiting) const {
    waitUntil([call = *this] { return call.done(); }).await_suspend(waiting);
}

HttpCall sendHttp(HttpRequest request, std::function<void(const HttpResponse&)> completion) {
    const auto transfer = std::make_shared<HttpTransfer>(std::move(request), setting("http_proxy"), setting("ca_file"));
    transfer->completion = std::move(completion);
    transfer->sentAt = frameClock().realTime;
    service<HttpClient>().send(transfer);
    return HttpCall(transfer);
}

Event<const HttpRequest&>& httpRequestSent() { return service<HttpClient>().sent; }
size_t pendingHttpRequests() { return service<HttpClient>().pendingCount(); }
bool waitForHttp(double realSeconds) { return service<HttpClient>().waitForAll(realSeconds); }

}  // namespace engine
