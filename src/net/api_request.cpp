/*
 * Prepares requests to the game server, sends them, and sorts how they end. GetUrl() writes a
 * query from the endpoint table, while the POST constructor writes a JSON body; both first fill in
 * the player's keys through complete(). Call() takes the prepared request out and gives the HTTP
 * layer a copy of the whole object, so the owner and the hook must be set before it. sendForTree()
 * builds on this: it parses the answer, reads its code and picks one of the accepted, refused and
 * failed handlers.
 */
#include "net/api_request.h"

#include "app/constant.h"
#include "data/data_manager.h"
#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "engine/platform/preferences.h"
#include "ui/circle_loading_bar.h"

namespace {

using Params = ApiRequest::Params;

/// Each path's keys in the order of its query. A key that ends in "?" may be left out.
const std::map<std::string_view, std::string_view> getEndpoints{
    {ApiRequest::API_ASSETBUNDLE_INFO, "app_version"},
    {"/api/resource/help", "param server_num?"},
    {"/auth/iconlist", "server_num id"},
    {"/battle/view", "id server_num"},
    {"/fightleague/list", "id server_num"},
    {"/fightleague/ranking", "id server_num"},
    {"/fightleague/history", "id server_num"},
    {"/fightleague/shop", "id server_num"},
    {"/fightleague/matchinfo", "id server_num match_id"},
    {"/mission/dailylist", "server_num id"},
    {"/mission/campaignRewardList", "server_num id"},
    {"/post/postList", "id server_num"},
    {"/post/readPost", "id server_num post_key"},
    {"/shop/goldshoplist", "id server_num"},
    {"/shop/normalshoplist", "id server_num"},
    {"/shop/crystalshoplist", "id server_num"},
    {"/shop/crystalShopDetail", "id server_num shop_list_no"},
    {"/shop/payshoplist", "id server_num"},
    {"/shop/payshoplist2", "id server_num"},
    {"/equip/devilShopList", "id server_num"},
    {"/gacha/characterview", "id server_num"},
    {"/gacha/spiritview", "id server_num"},
    {"/gacha/weaponview", "id server_num"},
    {"/gacha/setequipview", "id server_num"},
    {"/gacha/richnessview", "id server_num"},
    {"/gacha/exchangelist", "id server_num"},
    {"/gacha/gachaShopList", "id server_num shop_group_ID"},
};

/// Fills in the player's keys among `keys`, and reports any other that is required and missing.
void complete(Params& params, std::string_view keys, std::string_view path) {
    // Trimming matters for a POST without keys of its own, whose list ends in a space.
    for (const std::string& key : split(trim(keys), ' ')) {
        // An optional key is not filled in either: "server_num?" goes out only if the caller gave
        // it.
        if (key.ends_with('?') || params.contains(key)) continue;
        if (key == "id") {
            params[key] = userData().GetId();
        } else if (key == "server_num") {
            params[key] = 1;
        } else {
            // Only reported: the request still goes out without the key.
            Debug::LogError(path, " lacks the key ", key);
        }
    }
    if (preferences().has("platform")) params.emplace("platform", preferences().getInt("platform"));
}

// Follows the order of `keys`, not of `params`, and drops parameters that the endpoint does not
// list. For "param server_num?" with only param set to x, the result is "param=x", followed by
// "&platform=..." if there is one.
std::string queryOf(const Params& params, std::string_view keys) {
    std::vector<std::string> pairs;
    for (const std::string& key : split(replaceAll(keys, "?", "") + " platform", ' ')) {
        if (const JsonValue* value = params.if_contains(key)) {
            pairs.push_back(key + "=" + urlEncode(Json(*value).asString()));
        }
    }
    return join(pairs, "&");
}

void logPost(std::string_view baseUrl, std::string_view path) {
    const bool inBattleLoop = path == ApiRequest::API_PATH_START || path == ApiRequest::API_PATH_REWARD ||
                              path == ApiRequest::API_PATH_BOSSREWARD;
    if (path == ApiRequest::API_PATH_LOGIN) {
        Debug::LogWarning(baseUrl);
    } else if (!inBattleLoop) {
        Debug::Log(baseUrl, path);
    }
}

// Walks arrays and objects to any depth and changes the value in place. Members are recognised by
// their key alone, so a new key that carries a secret must be added here.
void maskSecrets(JsonValue& value) {
    if (JsonArray* items = value.if_array()) std::ranges::for_each(*items, maskSecrets);
    if (!value.is_object()) return;
    for (auto& [key, member] : value.get_object()) {
        if (key == "auth" || key == "token") {
            // Blanked whatever its type, with no look inside.
            member = "";
        } else if (key == "user_id" || key == "open_id" || key == "apple_id" || key == "sender_id" ||
                   key == "receive_id" || (key == "id" && member.is_string())) {
            // A numeric "id" does not get here and stays readable; only a text one is masked.
            member = maskedId(Json(member).asString());
        } else {
            maskSecrets(member);
        }
    }
}

}  // namespace

std::string ApiRequest::API_PATH_CHECK_SERVER() {
    return Constant::staticHost() + "/jsons/maintenance/16/maintenance.json";
}

std::string ApiRequest::API_FORCE_UPDATE() { return Constant::staticHost() + "/jsons/game_update/16/game_update.json"; }

// For a complete address: no player's keys and no headers are added. `m_request` is declared
// before `m_path`, so the url is copied before it is moved from.
ApiRequest::ApiRequest(std::string url) : m_request(HttpRequest{.url = url}), m_path(std::move(url)) {}

ApiRequest::ApiRequest(std::string_view apiPath, Params reqParams, bool showLoading, std::string_view keys)
    : m_BaseUrl(Constant::GAME_SERVER_HOST_DEV()), m_path(apiPath) {
    // The caller's keys may repeat these two: by the second time they are already filled in.
    complete(reqParams, concat("id server_num ", keys), apiPath);
    m_request = {.url = m_BaseUrl + m_path, .method = "POST", .body = jsonText(reqParams)};
    logPost(m_BaseUrl, apiPath);
    setRequestHeader(apiPath);
    // Within this class only the completion hides the spinner, so a request made with it has to be
    // sent.
    if (showLoading) UI_CircleLoading_Bar::show(true);
}

ApiRequest ApiRequest::GetUrl(std::string_view apiPath, Params query) {
    const auto endpoint = getEndpoints.find(apiPath);
    if (endpoint == getEndpoints.end()) throw std::invalid_argument(concat("No such GET endpoint: ", apiPath));
    complete(query, endpoint->second, apiPath);
    // This one query has always begun with a key that has no value.
    const char* opening = apiPath == "/post/readPost" ? "?1&" : "?";
    ApiRequest request(concat(Constant::GAME_SERVER_HOST_DEV(), apiPath, opening, queryOf(query, endpoint->second)));
    // The constructor took the whole address as the path; the bare one keeps the query, and the
    // player's id in it, out of the log lines.
    request.m_path = apiPath;
    request.setRequestHeader(apiPath);
    return request;
}

// In the map's sorted order. The views point at string literals, so they outlive the vector.
std::vector<std::string_view> ApiRequest::getPaths() {
    std::vector<std::string_view> paths;
    for (const auto& [path, keys] : getEndpoints) paths.push_back(path);
    return paths;
}

ApiRequest ApiRequest::get_assetbundle_n_db_info(std::string_view version) {
    return GetUrl(API_ASSETBUNDLE_INFO, {{"app_version", version}});
}

// Needs `m_request` to be filled already. Login is the one path that goes without the power
// header.
void ApiRequest::setRequestHeader(std::string_view apiPath) {
    if (apiPath != API_PATH_LOGIN) {
        m_request->headers.emplace_back("X-User-Power", concat(dataManager().Get_Team_Power(BattleType::BATTLE)));
    }
    m_request->headers.emplace_back(HEADER_NAME_CONTENT_TYPE, DEFAULT_CONTENT_TYPE);
}

ApiRequest& ApiRequest::showingSpinner() {
    UI_CircleLoading_Bar::show(true);
    return *this;
}

// The shared pointer travels in the copy that Call() makes, so it has no effect on a request
// already sent. Null lets go of an earlier owner.
ApiRequest& ApiRequest::keeping(Object* owner) {
    m_owner = owner ? owner->keepAlive() : nullptr;
    return *this;
}

ApiRequest& ApiRequest::whenFinished(Action hook) {
    m_finished = std::move(hook);
    return *this;
}

// A second call on the same object returns at once: its handlers are dropped and no hook runs.
void ApiRequest::Call(DataHandler SuccessCallback, ErrorHandler errorHandler) {
    if (!m_request) return;
    m_SuccessCallBack = std::move(SuccessCallback);
    m_ErrorHandler = std::move(errorHandler);
    // Emptied before `*this` is copied below, so the copy does not carry the body along.
    HttpRequest request = *std::exchange(m_request, std::nullopt);
    request.timeoutSeconds = m_TimeOutSec;
    request.largestBody = LargestAnswer;
    m_address = request.url.substr(0, request.url.find('?'));
    // The copy holds the handlers, the hook and the owner until the answer comes, so the request
    // itself may be a temporary.
    sendHttp(std::move(request), [sent = *this](const HttpResponse& resp) { sent.OnSendRequestFinished(resp); });
}

// Handler and hook each run in a guard of their own, so that one that throws stops neither the
// next step nor the hiding of the spinner.
void ApiRequest::OnSendRequestFinished(const HttpResponse& resp) const {
    guard(m_path, [&] {
        if (resp.state == HttpState::Finished) {
            if (m_SuccessCallBack) m_SuccessCallBack(resp.body);
        } else {
            Debug::LogWarning(m_address, ": ", resp.error);
            if (m_ErrorHandler) {
                // Both kinds of timeout reach the handler as TimedOut, so it has one state to test
                // for.
                m_ErrorHandler(resp.state == HttpState::ConnectionTimedOut ? HttpState::TimedOut : resp.state,
                               resp.error);
            }
        }
    });
    if (m_finished) guard(m_path, m_finished);
    UI_CircleLoading_Bar::show(false);
}

// Masks a copy; the answer that the handlers read keeps its values.
std::string loggableAnswer(const Json& answer) {
    JsonValue masked = answer.raw();
    maskSecrets(masked);
    return jsonText(masked);
}

// A page of 120 bytes that is not JSON is logged as "(120 bytes that are not JSON)".
std::string loggableAnswer(std::string_view text) {
    // A text that is cut short may still hold a secret, and nothing tells where.
    const Json answer = Json::tryParse(text);
    return answer.exists() ? loggableAnswer(answer) : concat("(", text.size(), " bytes that are not JSON)");
}

void sendForTree(Object* owner, ApiRequest request, std::function<void(const Json&)> accepted, Otherwise otherwise) {
    // Path and handler are copied, since the request is moved away below while this waits for the
    // answer.
    const auto fail = [path = request.path(), failed = otherwise.failed](std::string_view reason) {
        Debug::LogWarning(path, ": ", reason);
        if (failed) failed();
    };
    const auto onAnswer = [=, path = request.path(), refused = otherwise.refused](const std::string& text) {
        const Json tree = Json::tryParse(text);
        if (!tree.exists()) return fail(loggableAnswer(text));
        const auto envelope = readAnswer<Response>(tree);
        // Passes on the whole tree, not the envelope, so that send() can read the fuller answer
        // type from it.
        if (envelope.accepted()) return accepted(tree);
        Debug::LogWarning(path, ": ", envelope.code, " ", envelope.message);
        if (refused) refused(envelope);
    };
    const auto onError = [fail](HttpState state, const std::string&) {
        fail(state == HttpState::TimedOut ? "timed out" : "no answer");
    };
    // The hook goes in before Call(), which copies the object. Moving it out is harmless to
    // `refused` and `failed`, which the lambdas already hold.
    request.keeping(owner).whenFinished(std::move(otherwise.finished)).Call(onAnswer, onError);
}
