#pragma once

#include "app/prelude.h"
#include "engine/net/http.h"
#include "net/endpoints.h"
#include "net/response.h"

/// One request to the game server: a factory prepares it, `Call` (or `send`, below) sends it once.
///
///     ApiRequest::receivepost({{"post_key", key}})              // a list goes in as toJson(list)
///     ApiRequest::GetUrl("/post/readPost", {{"post_key", key}})
///
/// `id`, `server_num` and the stored `platform` are added unless the caller gives them.
class [[nodiscard]] ApiRequest {
public:
    using Params = JsonObject;
    /// Gets the body of any answer, whatever its HTTP status.
    using DataHandler = std::function<void(const std::string& Data)>;
    /// Gets Error, Aborted or TimedOut, and why the transfer failed ("Could not resolve host: ...").
    using ErrorHandler = std::function<void(HttpState reqStates, const std::string& extraStr)>;

    /// Far above the largest answer that a full account gets, and far below what would exhaust the memory.
    static constexpr std::uint64_t LargestAnswer = 16 << 20;

    static constexpr const char* HEADER_NAME_CONTENT_TYPE = "Content-Type";
    static constexpr const char* DEFAULT_CONTENT_TYPE = "application/json;charset=utf-8";
    static constexpr const char* API_ASSETBUNDLE_INFO = "/api/resource/list";
    static std::string API_PATH_CHECK_SERVER();
    static std::string API_FORCE_UPDATE();

    // The spinner shows from the factory on.
#define DECLARE_FACTORY(factory, constant, path, spinner, keys) \
    static constexpr const char* constant = path;               \
    static ApiRequest factory(Params reqParams = {}) { return {path, std::move(reqParams), spinner, keys}; }
    POST_ENDPOINTS(DECLARE_FACTORY)
#undef DECLARE_FACTORY

    /// `apiPath` has no query: that is written here, in the endpoint's key order and percent-encoded.
    /// Throws for a path that is no GET endpoint.
    static ApiRequest GetUrl(std::string_view apiPath, Params query = {});
    static ApiRequest get_assetbundle_n_db_info(std::string_view version);
    static ApiRequest CheckServer() { return ApiRequest(API_PATH_CHECK_SERVER()); }
    static ApiRequest CheckForceUpdate() { return ApiRequest(API_FORCE_UPDATE()); }
    /// Every path that `GetUrl` takes.
    static std::vector<std::string_view> getPaths();

    /// Shows the busy spinner until the request ends, as a POST does: for a GET that the player waits on.
    ApiRequest& showingSpinner();
    /// Keeps the object's memory until the handlers have run, so that they may capture `this`.
    ApiRequest& keeping(Object* owner);
    /// Runs after the handler, however the request ends.
    ApiRequest& whenFinished(Action hook);
    void Call(DataHandler SuccessCallback = {}, ErrorHandler errorHandler = {});
    /// The completion: the handler, then the hook, then the spinner goes.
    void OnSendRequestFinished(const HttpResponse& resp) const;

    const std::string& path() const { return m_path; }

private:
    ApiRequest(std::string_view apiPath, Params reqParams, bool showLoading, std::string_view keys);
    explicit ApiRequest(std::string url);

    void setRequestHeader(std::string_view apiPath);

    /// Empty once sent.
    std::optional<HttpRequest> m_request;
    DataHandler m_SuccessCallBack;
    ErrorHandler m_ErrorHandler;
    float m_TimeOutSec = 30;
    std::string m_BaseUrl, m_path;
    /// Without the query, which may name the player.
    std::string m_address;
    Action m_finished;
    std::shared_ptr<Object> m_owner;
};

/// An answer as a log line may show it: without `auth` and tokens, and with account ids masked.
std::string loggableAnswer(const Json& answer);
std::string loggableAnswer(std::string_view text);

/// The ends of a request other than code 200. Each is logged whether or not it has a handler.
struct Otherwise {
    std::function<void(const Response&)> refused;
    /// No answer came, or one that is not JSON.
    Action failed;
    /// Last, after any end, code 200 and a throwing handler included: for busy flags.
    Action finished;
};

/// For a claim that the server may have paid though its answer was lost, or paid before: whatever ends it other than
/// code 200, `reload` asks for what the server holds.
inline Otherwise reloadingOtherwise(Action reload) {
    return {.refused = [reload](const Response&) { reload(); }, .failed = reload};
}

void sendForTree(Object* owner, ApiRequest request, std::function<void(const Json&)> accepted, Otherwise otherwise);

/// Sends a request; `handler(answer)` runs only on code 200. `owner` (or null) stays in memory until then, but its
/// nodes may be gone: apply the answer first and redraw afterwards.
///
///     send<loginRes>(this, ApiRequest::fastbattle(), [this](const loginRes& answer) { ... },
///                    {.finished = [this] { m_busy = false; }});
template <std::derived_from<Response> Answer, class Handler>
void send(Object* owner, ApiRequest request, Handler handler, Otherwise otherwise = {}) {
    const auto accepted = [handler](const Json& tree) { handler(readAnswer<Answer>(tree)); };
    sendForTree(owner, std::move(request), accepted, std::move(otherwise));
}

/// The same with a member function as the handler: `send(this, request, &Shop::onList)`.
template <class Owner, class Class, std::derived_from<Response> Answer>
void send(Owner* owner, ApiRequest request, void (Class::*handler)(const Answer&), Otherwise otherwise = {}) {
    const auto call = [owner, handler](const Answer& answer) { (owner->*handler)(answer); };
    send<Answer>(owner, std::move(request), call, std::move(otherwise));
}
