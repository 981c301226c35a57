#include "devserver/api.h"
#include "devserver/new_account.h"
#include "devserver/text.h"

namespace devserver {
namespace {

// These numbers go over the wire: login requests carry a platform, and sign-in answers carry both
// it and the status, so they cannot be renumbered here alone.
enum Platform { Guest = 0, PlatformSignIn = 1, SocialPage = 2 };
enum SignInStatus { Linked = 0, NoAccount = 1, HasAccount = 3 };

constexpr int allowanceParameter = 2000;
constexpr int firstBattleDelay = 1;
constexpr std::array sampleIdentities{"Aster", "Birch", "Clover"};

void checkOpenId(std::string_view openId) {
    // "0" is what a cancelled sign-in carries in place of an id, so it must not become a link.
    if (openId.empty() || openId == "0") refuse(Code::Malformed, "The sign-in id is empty");
}

void link(Call& call, const std::string& openId, int platform) {
    checkOpenId(openId);
    // Linking works once: it sets a platform other than Guest, and only a Guest account gets past
    // this line.
    require(call.info().platform == Guest, "The account is already linked");
    call.info().open_id = openId;
    call.info().platform = platform;
}

/// A sign-in id that is new gets linked to the signed-in player's account, if there is one.
SignInStatus signIn(Call& call, const std::string& openId, Platform platform) {
    checkOpenId(openId);
    // A known id wins over the signed-in player: nothing is opened or linked, and the client is
    // told to use the account that exists.
    if (call.world.store.find(openId)) return HasAccount;
    // The text "null" counts as no id, just like a missing key.
    if (!call.has("id") || call.text("id") == "null") return NoAccount;
    call.open(call.text("id"));
    link(call, openId, platform);
    return Linked;
}

void openOrCreateAccount(Call& call) {
    int platform = call.number("platform");
    bool isKnown = call.has("id") && call.world.store.find(call.text("id"));
    bool isNewGuest = platform == Guest && !call.has("id");
    // With platform 1, an unknown id and a nickname, an account is made and linked to that id. The
    // same request without a nickname makes nothing and goes on to open().
    bool isNewSignIn = platform != Guest && !isKnown && call.has("nickname");
    if (!isNewGuest && !isNewSignIn) return call.open(call.text("id"));

    createAccount(call, call.text("nickname"), call.number("character_id"));
    // This has to follow createAccount(), because link() writes to the account that the call has
    // open.
    if (isNewSignIn) link(call, call.text("id"), platform);
}

json::object login(Call& call) {
    openOrCreateAccount(call);
    Info& info = call.info();
    // This is compared with the previous login before the next line overwrites it; the other way
    // round it would never be true.
    info.today_first_login = dayOf(call.now) > dayOf(info.login_datetime);
    info.login_datetime = call.now;

    json::object data{{"server_time_stamp", call.now}};
    data["battle_notice"] = json::object{{"next_start_sec", firstBattleDelay}};
    // The hooks run once both login fields are set, so they see this login's time and whether it
    // is the day's first.
    for (const LoginHook& hook : Routes::all().loginHooks) hook(call, data);
    return answer(call, with::Everything, std::move(data));
}

/// There is no identity provider to ask, so any token passes.
json::object platformSignIn(Call& call) {
    if (call.text("token").empty()) refuse(Code::Malformed, "The identity token is empty");
    return {{"platform", int(PlatformSignIn)}, {"status", int(signIn(call, call.text("apple_id"), PlatformSignIn))}};
}

HttpResponse htmlPage(std::string_view title, std::string_view body) {
    // Title and body go in as they stand, so callers pass finished markup. A literal brace added
    // to this format string must be doubled.
    return {200, "text/html;charset=utf-8",
            fmt::format("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>{0}</title>"
                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                        "<link rel=\"stylesheet\" href=\"/htmls/css/pages.css\">"
                        "<script src=\"/htmls/js/pages.js\" defer></script></head>"
                        "<body data-page=\"sign-in\"><header class=\"banner\">"
                        "<img src=\"/htmls/img/crest.svg\" alt=\"\"><div><p class=\"game\">Zorvek</p>"
                        "<h1>{0}</h1></div></header><main><section>{1}</section></main></body></html>",
                        title, body)};
}

/// The client reads the last four pairs by position.
std::string resultAddress(const Call& call, bool succeeded, std::string_view openId, SignInStatus status) {
    // The casts matter: fmt would print a bool as "true", while the done page declares `result` as
    // an Int.
    return fmt::format("{}/v1/auth/twitter/done?result={}&id={}&platform={}&status={}", call.origin, int(succeeded),
                       openId, int(SocialPage), int(status));
}

HttpResponse signInPage(Call& call) {
    std::string body = "<p>This local server stands in for a social network. Choose who you are.</p><ul>";
    for (size_t i = 0; i < sampleIdentities.size(); ++i) {
        // The link carries the identity's position, not its name. The id is percent-encoded for
        // the query, and the ampersand is written as an entity because the address stands inside
        // an HTML attribute.
        body += fmt::format("<li><a href=\"{}/v1/auth/twitter/choose?id={}&amp;identity={}\">Sign in as {}</a></li>",
                            call.origin, percentEncode(call.text("id")), i, sampleIdentities[i]);
    }
    body += fmt::format("</ul><p><a href=\"{}/v1/auth/twitter/cancel\">Cancel</a></p>", call.origin);
    return htmlPage("Sign in", body);
}

HttpResponse redirect(std::string address) { return {302, "text/plain", "", std::move(address)}; }

// Linked only fills the status place here, so that the address keeps its four pairs; result=0 is
// what tells of the cancelling.
HttpResponse cancelSignIn(Call& call) { return redirect(resultAddress(call, false, "0", Linked)); }

HttpResponse chooseIdentity(Call& call) {
    // The bounds, 0 to 2 for three names, match the positions that signInPage() puts in its links.
    int identity = call.number("identity", 0, sampleIdentities.size() - 1);
    std::string openId = call.world.store.sampleIdentity(sampleIdentities[identity]);
    return redirect(resultAddress(call, true, openId, signIn(call, openId, SocialPage)));
}

HttpResponse signInDone(Call& call) {
    return htmlPage(call.number("result") != 0 ? "Signed in" : "Cancelled", "<p>Returning to the game.</p>");
}

/// Tops the daily allowances up; what was bought beyond them is kept.
void startDay(Call& call) {
    Info& info = call.info();
    auto allowance = [&](int n) { return int(call.master.parameter(allowanceParameter, n)); };
    // With an allowance of 3, a balance of 1 becomes 3 and one of 7 stays 7. Unused chances
    // therefore do not add up from day to day.
    info.boss_chance = std::max(info.boss_chance, allowance(1));
    info.fast_battle_chance = std::max(info.fast_battle_chance, allowance(2));
    info.fight_league_chance = std::max(info.fight_league_chance, allowance(3));
    // Unlike the chances above, these are set outright, so free openings left over from the day
    // before are lost. The three share one allowance.
    info.devil_shop_open_a_free_count = info.devil_shop_open_b_free_count = info.devil_shop_open_c_free_count =
        allowance(4);
    info.devil_shop_open_a_purchase_count = info.devil_shop_open_b_purchase_count =
        info.devil_shop_open_c_purchase_count = 0;
    info.boss_use_count = info.fight_league_use_count = 0;
    info.fast_battle_use_count = info.fast_battle_purchase_count = 0;
    info.boss_reset_time = info.fight_league_reset_time = call.now + call.secondsToNextDay();
}

// Login and the platform sign-in are open posts because the player may not have an account yet;
// their handlers open one themselves where they need it.
const Routes routes{
    openPost("/auth/login",
             {{"id", Text, Optional},
              {"platform", IntOrText},
              {"server_num", Int},
              {"device_id", Text},
              {"os", Int},
              {"lang", Int},
              {"nickname", Text, Optional},
              {"character_id", Int, Optional}},
             login),
    post("/auth/heartbeat", {}, [](Call& call) { return json::object{{"server_time_stamp", call.now}}; }),
    openPost(
        "/auth/apple",
        {{"id", Text, Optional}, {"apple_id", Text}, {"platform", IntOrText}, {"server_num", Int}, {"token", Text}},
        platformSignIn),
    page("/v1/auth/twitter", {{"server_num", Int}, {"id", Text}}, signInPage),
    accountPage("/v1/auth/twitter/choose", {{"id", Text}, {"identity", Int}}, chooseIdentity),
    page("/v1/auth/twitter/cancel", {}, cancelSignIn),
    page("/v1/auth/twitter/done", {{"result", Int}}, signInDone),
    onNewDay(startDay),
};

}  // namespace
}  // namespace devserver
