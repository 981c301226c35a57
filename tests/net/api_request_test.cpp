/*
 * Sends API requests through the game fixture and checks both directions: the URL, body and
 * headers that go out, and which handlers run on what comes back. Outgoing checks read the request
 * as it is announced, while the answer checks inject a fault for the login path, send a login and
 * wait for its handlers. Further tests read the log file and captured stderr to see how answers
 * and addresses are written there. Settings and log levels are shared by later requests, so the
 * order of steps within a test matters.
 */
#include "net/api_request.h"

#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "tests/support/game/game_fixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* loginPath = "/auth/login";

struct ServerClient : GameTest {
    ServerClient() { launchToTitle(); }

    /// What the request would put on the wire.
    static HttpRequest sent(ApiRequest request) {
        HttpRequest seen;
        // The listener writes into a local by reference, so it is removed before returning. Only a
        // request announced during Call() is seen; otherwise the result stays default-constructed.
        const auto listener = httpRequestSent().add([&](const HttpRequest& outgoing) { seen = outgoing; });
        request.Call();
        httpRequestSent().remove(listener);
        return seen;
    }
    static ApiRequest relogin() {
        return ApiRequest::Login({{"device_id", "d"}, {"os", 1}, {"lang", 4}, {"platform", 0}});
    }
    std::string base() const { return server.origin() + "/v1"; }
};

TEST_F(ServerClient, PostsCarryThePlayerThePlatformAndThePower) {
    const HttpRequest post = sent(ApiRequest::Team_SetPve({{"character_id", 7}, {"index", 2}}));
    EXPECT_EQ(post.method + " " + post.url, "POST " + base() + "/team/setpve");
    EXPECT_EQ(Json::parse(post.body),
              Json(JsonObject{{"id", userId}, {"server_num", 1}, {"platform", 0}, {"character_id", 7}, {"index", 2}}));
    const int64_t power = dataManager().Get_Team_Power(BattleType::BATTLE);
    const HttpHeaders type{{"Content-Type", "application/json;charset=utf-8"}};
    // A fatal check, because a power of zero would make the header comparison below prove little.
    ASSERT_GT(power, 0);
    EXPECT_EQ(post.headers, (HttpHeaders{{"X-User-Power", concat(power)}, type[0]}));
    EXPECT_EQ(sent(ApiRequest::GetUrl("/battle/view")).headers, post.headers);
    // Login carries the content type without the power, and the server check carries no headers at
    // all.
    EXPECT_EQ(sent(relogin()).headers, type);
    EXPECT_TRUE(sent(ApiRequest::CheckServer()).headers.empty());

    // The caller's value replaces the default 0 and stays a string, hence the quotes around 2.
    EXPECT_THAT(sent(ApiRequest::fastbattle({{"platform", "2"}})).body, HasSubstr(R"("platform":"2")"));
    // Without the stored preference the key is left out of body and query altogether, not sent as
    // empty or 0.
    preferences().remove("platform");
    EXPECT_THAT(sent(ApiRequest::fastbattle()).body, Not(HasSubstr("platform")));
    EXPECT_THAT(sent(ApiRequest::GetUrl("/battle/view")).url, Not(HasSubstr("platform")));

    ui.expectError("/team/setpve lacks the key index");
    sent(ApiRequest::Team_SetPve({{"character_id", 7}}));
}

TEST_F(ServerClient, QueriesKeepTheirOrderAndEscapeTheirValues) {
    // Unescaped, this id would split into a further query pair, b=c.
    userData().m_Info.user_id = "a&b=c";
    // Cuts by length alone: for "/auth/iconlist" it drops the base plus 14 characters, leaving the
    // text from the question mark on.
    const auto query = [&](const char* path, JsonObject keys = {}) {
        return sent(ApiRequest::GetUrl(path, std::move(keys))).url.substr(base().size() + strlen(path));
    };
    // Letters, digits and -_.~ pass unchanged; é becomes two escapes because it is two bytes in
    // UTF-8.
    EXPECT_EQ(query("/post/readPost", {{"post_key", "A-z_0.~ #é"}}),
              "?1&id=a%26b%3Dc&server_num=1&post_key=A-z_0.~%20%23%C3%A9&platform=0");
    EXPECT_EQ(query("/auth/iconlist"), "?server_num=1&id=a%26b%3Dc&platform=0");
    EXPECT_EQ(query("/api/resource/help", {{"param", 3}}), "?param=3&platform=0");
    // The caller names server_num first, yet param still leads.
    EXPECT_EQ(query("/api/resource/help", {{"server_num", 1}, {"param", 3}}), "?param=3&server_num=1&platform=0");
}

TEST_F(ServerClient, OnlyTheBattleResultsAndQueriesGoWithoutTheSpinner) {
    sent(ApiRequest::Reward({{"win", true}}));
    sent(ApiRequest::BossReward({{"win", true}, {"stage_num", 1}}));
    sent(ApiRequest::GetUrl("/battle/view"));
    // One check covers the three requests above, so a spinner raised by any of them fails here.
    EXPECT_FALSE(ui.shows("Spinner"));
    sent(ApiRequest::fastbattle());
    EXPECT_TRUE(ui.shows("Spinner"));
    ui.settle();
    EXPECT_FALSE(ui.shows("Spinner"));
}

TEST_F(ServerClient, EveryEndRunsItsOneHandlerThenTheHookAndHidesTheSpinner) {
    std::string trace;
    // The returned lambda takes any arguments, so it fits handlers of different signatures. The
    // word is copied because the parameter is gone by the time a handler runs.
    const auto note = [&](const char* word) { return [&trace, word](const auto&...) { trace += word; }; };
    const auto outcome = [&] {
        trace.clear();
        send<loginRes>(nullptr, relogin(), note("accepted"), {note("refused"), note("failed"), note(" finished")});
        Engine::current().runFor(0.1);
        ui.waitUntil("the end", [&] { return trace.ends_with("finished"); });
        EXPECT_FALSE(ui.shows("Spinner"));
        return trace;
    };
    EXPECT_EQ(outcome(), "accepted finished");
    injectFault(loginPath, "refuse", {{"status", 500}});
    EXPECT_EQ(outcome(), "refused finished");
    // The code in the body decides, not the HTTP status: 200 inside a 500 response counts as
    // accepted.
    injectFault(loginPath, "replace", {{"body", R"({"code":200})"}, {"status", 500}});
    EXPECT_EQ(outcome(), "accepted finished");
    const std::vector<std::pair<const char*, JsonObject>> failures{
        {"cut", {}}, {"garble", {}}, {"oversize", {{"bytes", ApiRequest::LargestAnswer}}}};
    for (const auto& [fault, details] : failures) {
        injectFault(loginPath, fault, details);
        EXPECT_EQ(outcome(), "failed finished") << fault;
    }
    EXPECT_TRUE(logged(concat("/auth/login: the answer is larger than ", ApiRequest::LargestAnswer, " bytes")));
    // Comes last because it points later requests away from the test server; it relies on nothing
    // listening on port 1.
    setSetting("game_server", "http://127.0.0.1:1/v1");
    EXPECT_EQ(outcome(), "failed finished");
}

TEST_F(ServerClient, BothKindsOfTimeOutReachTheErrorHandler) {
    injectFault(loginPath, "delay", {{"ms", 60000}});
    std::vector<HttpState> states;
    ApiRequest request = relogin();
    request.Call({}, [&](HttpState state, const std::string&) { states.push_back(state); });
    // The 60-second delay outlasts the time-out, which must fall between 29 and 31 seconds of
    // engine time.
    Engine::current().runFor(29);
    EXPECT_TRUE(states.empty());
    Engine::current().runFor(2);
    ui.waitUntil("the time-out", [&] { return !states.empty(); }, 1);
    EXPECT_FALSE(ui.shows("Spinner"));

    // Delivers a connection time-out by hand to the same request; its handler must still be held
    // and sees the same TimedOut state.
    request.OnSendRequestFinished({.state = HttpState::ConnectionTimedOut});
    EXPECT_THAT(states, testing::ElementsAre(HttpState::TimedOut, HttpState::TimedOut));
}

struct Buyer : Component {
    void onAnswer(const loginRes& answer) {
        *nickname = answer.data.info.nickname;
        // Follows the assignment so that the nickname is already written if reaching the node
        // throws.
        node()->setActive(false);
    }
    std::shared_ptr<std::string> nickname = std::make_shared<std::string>();
};

TEST_F(ServerClient, AnAnswerReachesAScreenThatIsGoneAndAThrowingHandlerStillFinishes) {
    const Ref<Buyer> buyer = Node::create("Buyer")->add<Buyer>();
    // Shares ownership of the string, so it can be read after the component is destroyed.
    const auto nickname = buyer->nickname;
    bool finished = false;
    send(buyer.get(), relogin(), &Buyer::onAnswer, {.finished = [&] { finished = true; }});
    // Destroyed before the engine settles, so the answer finds the node already gone.
    buyer->node()->destroyNow();
    ui.expectError(loginPath);
    ui.settle();
    EXPECT_EQ(*nickname, "Tester");
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ui.shows("Spinner"));
}

TEST_F(ServerClient, ARefusalsTextStaysOneLineWithoutControlsInTheLogFileAndOnTheTerminal) {
    const auto file = profileFolder() / "logs/refusal.log";
    logToFile(file);
    // Written raw, the line break would let the rest pass for a log entry of its own, and the
    // escape sequences would act on the terminal.
    const std::string forged = "No\n[2026-01-01 00:00:00.000] [zorvek] [error] forged\r\x1b]0;owned\x07\x1b[2J\u009b";
    injectFault(loginPath, "replace", {{"body", jsonText(JsonObject{{"code", 403}, {"message", forged}})}});
    bool finished = false;
    testing::internal::CaptureStderr();
    setConsoleLogLevel(LogLevel::Warning);
    send<loginRes>(nullptr, relogin(), [](const auto&) {}, {.finished = [&] { finished = true; }});
    ui.waitUntil("the refusal", [&] { return finished; });
    setConsoleLogLevel(LogLevel::Error);
    const std::string terminal = testing::internal::GetCapturedStderr();
    logToFile({});
    // In a raw string the backslashes are literal, so this expects \n as two visible characters.
    const std::string escaped =
        R"(403 No\n[2026-01-01 00:00:00.000] [zorvek] [error] forged\r\x1b]0;owned\x07\x1b[2J\u009b)";
    // Where char is signed, UTF-8 bytes are negative and must not count as below a space. Line
    // feeds are allowed since they end log entries.
    const auto isControl = [](char byte) { return (byte >= 0 && byte < ' ' && byte != '\n') || byte == '\x7f'; };
    for (const std::string& written : {readFile(file).value(), terminal}) {
        EXPECT_THAT(written, HasSubstr(escaped));
        EXPECT_FALSE(std::ranges::any_of(written, isControl));
        // U+009B is encoded in bytes above 0x7f, which isControl lets through, so it needs its own
        // check.
        EXPECT_THAT(written, Not(HasSubstr("\u009b")));
    }
}

TEST_F(ServerClient, NoAccountOfAServersAddressReachesTheLogFileOrTheTerminal) {
    const auto file = profileFolder() / "logs/accounts.log";
    logToFile(file);
    testing::internal::CaptureStderr();
    setConsoleLogLevel(LogLevel::Info);
    for (const char* host :
         {"kx:zq@127.0.0.1:1", "kx@127.0.0.1:1", "k%40x:z%3Aq@127.0.0.1:1", "kx:z@q@127.0.0.1:1", "kx:zq@[::1]:1"}) {
        setSetting("game_server", concat("http://", host, "/v1"));
        // Login uses game_server and the server check uses static_host, so both addresses need the
        // account.
        setSetting("static_host", concat("http://", host));
        int failures = 0;
        const auto failed = [&](HttpState, const std::string&) { ++failures; };
        relogin().Call({}, failed);
        ApiRequest::CheckServer().Call({}, failed);
        // Both failures must arrive before the next round, since the handler refers to this
        // round's counter.
        ui.waitUntil("both failures", [&] { return failures == 2; });
    }
    setConsoleLogLevel(LogLevel::Error);
    const std::string terminal = testing::internal::GetCapturedStderr();
    logToFile({});
    for (const std::string& written : {readFile(file).value(), terminal}) {
        // Host, port and path must remain; this also keeps the checks for absent text from passing
        // on an empty log.
        EXPECT_THAT(written, HasSubstr("http://127.0.0.1:1/v1/auth/login: "));
        EXPECT_THAT(written, HasSubstr("http://127.0.0.1:1/jsons/maintenance/16/maintenance.json: "));
        EXPECT_THAT(written, HasSubstr("http://[::1]:1/v1/auth/login: "));
        for (const char* secret : {"kx", "zq", "z%3Aq"}) EXPECT_THAT(written, Not(HasSubstr(secret)));
    }
}

TEST(LoggedAnswers, HoldNoSecretAndNoWholeId) {
    const std::string text = R"({"code":403,"auth":"SECRET","data":{"token":"SECRET","info":{"user_id":"0123456789ab",)"
                             R"("nickname":"Tester"},"list":[{"open_id":"0123456789ab"},{"id":1001}]}})";
    // The 90-byte cut ends inside the "nickname" key, after both secrets and the user id, so
    // masking has to work on incomplete JSON too.
    for (const std::string_view answer : {std::string_view(text), std::string_view(text).substr(0, 90)}) {
        EXPECT_THAT(loggableAnswer(answer), testing::AllOf(Not(HasSubstr("SECRET")), Not(HasSubstr("0123456789ab"))));
    }
    // Masking is selective: the nickname and the short numeric id stay readable.
    EXPECT_THAT(loggableAnswer(std::string_view(text)), testing::AllOf(HasSubstr("Tester"), HasSubstr("1001")));
}

}  // namespace
