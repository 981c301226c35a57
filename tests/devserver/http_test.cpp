/*
 * Runs the server over real sockets and checks what surrounds an endpoint: routing, typed
 * parameters, refusals, static files, faults on request, operator commands, the defence against
 * foreign web pages, and web sockets. A few small test routes stand in for game endpoints, so that
 * the expected effects are easy to count. The purchase route is the measure in most tests: each
 * success costs 1000 of the 5000 gold and adds one ticket per unit. Tests therefore compare the
 * tickets, or the whole serialized account, to tell whether a request took effect.
 */
#include <fstream>

#include "tests/devserver/fixture.h"

namespace devserver {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// A state of its own that an account carries, stored under the key and saved with the account.
struct Tally {
    static constexpr auto key = "tally";
    std::map<std::string, int64_t> events;
};
// Makes the member known by name to generic code. A member missing from this list would not be
// seen there.
BOOST_DESCRIBE_STRUCT(Tally, (), (events))

json::object buy(Call& call) {
    // The goods are granted before they are paid for. When the charge is refused, the grant must
    // be undone with it, which the refusal test relies on.
    grant(call, {50, call.number("count")});
    // Widened before the product is used, since a count of three million would already overflow 32
    // bits.
    charge(call, {currency::Gold, 1000 * int64_t(call.number("count"))});
    return answer(call, with::Info | with::Consumables);
}

// A refused message reaches nobody, as the check comes before the first send. The peers include
// the sender.
void shout(Call& call, const std::string& message, const std::list<Peer>& peers) {
    require(message != "rude", "Mind your language");
    for (const Peer& peer : peers) peer.send(call.info().nickname + ": " + message);
}

// Building this object at namespace scope is what adds the routes, so they exist before the first
// test starts a server. Paths are given without the "/v1" under which game endpoints are
// requested.
const Routes routes{
    post("/test/buy", {{"count", Int}, {"tags", Texts, Optional}}, buy),
    get("/test/echo", {{"word", Text}, {"n", Int}}, [](Call& call) { return call.params; }),
    webSocket("/test/shout", {}, shout),
    onEvent([](Call& call, std::string_view event, int64_t count) {
        // Accepted requests are reported as events named after their path, so one purchase of two
        // tickets counts once.
        call.account().state<Tally>().events[std::string(event)] += count;
    }),
};

struct HttpTest : ServerTest {
    // Members are pasted in as raw JSON text after the id, so a test can also pass ones of a wrong
    // type.
    std::string body(std::string_view members) {
        return fmt::format(R"({{"id":"{}","server_num":1,{}}})", id, members);
    }
    HttpResponse buyOne() { return httpPost("/v1/test/buy", body(R"("count":1)")); }
    // Works on a fresh copy of the account, in which a missing entry reads as 0.
    int64_t tickets() { return server.account().consumables[50]; }
};

TEST_F(HttpTest, AnAcceptedRequestIsSavedRememberedAndReported) {
    // A null among the texts is allowed, and the header supplies the power stored with the
    // account.
    HttpResponse response = fetch(
        server.port(), {"POST", "/v1/test/buy", {{"X-User-Power", "4321"}}, body(R"("count":2,"tags":[null,"a"])")});

    json::value answer = json::parse(response.body);
    EXPECT_EQ(answer.at("code"), 200);
    EXPECT_EQ(answer.at_pointer("/data/consumeItem/50"), "2");
    EXPECT_EQ(answer.at_pointer("/data/info/game_money"), 3000);
    Account account = server.account();
    EXPECT_EQ(account.pvpPower, 4321);
    EXPECT_EQ(account.state<Tally>().events["/test/buy"], 1);
    ASSERT_EQ(server.requests("/test/buy").size(), 1u);
    EXPECT_EQ(server.requests("/test/buy")[0].params.at("count"), 2);
}

TEST_F(HttpTest, ARefusedRequestSaysWhyAndChangesNothing) {
    struct Case {
        std::string path, body;
        int status;
        std::string message;
    };
    // Each row breaks one rule and carries a piece of the message that must name it. The count
    // 4294967297 is 2^32 + 1 and would pass as 1 if it were cut to 32 bits. Six tickets cost 6000,
    // more than the 5000 held, so this row also covers the grant that has to be undone. The
    // padding alone fills one mebibyte, so the whole body exceeds the limit.
    const Case cases[] = {
        {"/v1/test/nothing", body(R"("count":1)"), 404, "Unknown path"},
        {"/test/buy", body(R"("count":1)"), 404, "Unknown path"},
        {"/v1/test/echo", body(R"("count":1)"), 405, "takes GET"},
        {"/v1/test/buy", "{\"id\":", 400, "not a JSON object"},
        {"/v1/test/buy", "[1]", 400, "not a JSON object"},
        {"/v1/test/buy", body(R"("amount":1)"), 400, "\"count\" is missing"},
        {"/v1/test/buy", body(R"("count":"1")"), 400, "must be a 32-bit integer"},
        {"/v1/test/buy", body(R"("count":4294967297)"), 400, "must be a 32-bit integer"},
        {"/v1/test/buy", body(R"("count":1,"tags":[1])"), 400, "must be an array of texts"},
        {"/v1/test/buy", body(R"("count":-1)"), 400, "negative"},
        {"/v1/test/buy", body(R"("count":6)"), 402, "6000 of 301 needed, 5000 held"},
        {"/v1/test/buy", R"({"id":"0","server_num":1,"count":1})", 401, "no such account"},
        {"/v1/test/buy", body(R"("count":1,"pad":")" + std::string(1 << 20, 'x') + '"'), 413, "body limit"},
        {"/v1/test/%zz", "", 400, "percent escape"},
    };
    // Comparing the serialized account catches a change in any part that is saved, not only in the
    // tickets and the gold.
    std::string before = server.account().serialize();
    for (const Case& each : cases) {
        HttpResponse response = httpPost(each.path, each.body);
        json::value answer = json::parse(response.body);
        EXPECT_EQ(response.status, each.status) << each.message;
        EXPECT_EQ(answer.at("code"), each.status);
        EXPECT_THAT(answer.at("message").as_string().c_str(), HasSubstr(each.message));
    }
    // This is not HTTP at all, yet it still gets a proper answer. Reading up to the closing brace
    // takes in the head and the JSON body.
    EXPECT_THAT(RawConnection(server.port(), "hello\r\n\r\n").readUntil("}"), HasSubstr("400 Bad Request"));
    EXPECT_EQ(server.account().serialize(), before);
}

TEST_F(HttpTest, AnOperatorCommandRefusesBadInputNamingWhatWouldBeRight) {
    // The usage hint that follows most messages about the keys of this command. Rows without it
    // check only the part they quote.
    const std::string fault = ", as in: fault path= type= [times=] [status=] [body=] [ms=] [bytes=]";
    // The commands are written as the part of the URL after "/operator/". The messages are matched
    // as fragments, so a row may stop early. Only type=replace may go on a path that the server
    // does not know, as it supplies the whole answer itself, but the path still needs its slash
    // and must not be an operator command.
    const std::pair<std::string, std::string> cases[] = {
        {"frobnicate",
         "There is no command \"frobnicate\"; the commands are accounts, clear-faults, clock, fault, "
         "grant, purchase, throttle"},
        {"fault?path=/no/such/path&type=cut",
         "The server answers nothing at /no/such/path; a fault goes on an endpoint without \"/v1\" (/battle/reward), a "
         "download (/content/DB.sqlite) or a page (/htmls/notice/list.html), or type=replace gives the whole answer"},
        {"fault?path=/no/such/path&type=refuse", "The server answers nothing at /no/such/path"},
        {"fault?path=no/slash&type=replace&body=x", "The server answers nothing at no/slash"},
        {"fault?path=&type=replace&body=x", "The key \"path\" is empty; a fault goes on a path such as /battle/reward"},
        {"fault?path=/test/bye&type=cut", "There is no endpoint /test/bye; beside it are /test/buy, /test/echo"},
        {"fault?path=/v1/test/buy&type=cut", "A fault names an endpoint without \"/v1\": path=/test/buy"},
        {"fault?path=/content/no.zip&type=cut", "The server answers nothing at /content/no.zip"},
        {"fault?path=/operator/grant&type=cut", "No fault goes on the operator's own commands"},
        {"fault?path=/operator/clear-faults&type=replace&body=x", "No fault goes on the operator's own commands"},
        {"fault?path=/operator&type=replace&body=x", "No fault goes on the operator's own commands"},
        {"fault?path=/v1/auth/heartbeat&type=replace&body=x",
         "A fault names an endpoint without \"/v1\": path=/auth/heartbeat"},
        {"fault?path=/content/DB.sqlite&type=mistype",
         "type=mistype changes a JSON answer, and /content/DB.sqlite answers a file: use refuse, replace, delay, "
         "cut or garble"},
        {"fault?path=/htmls/notice/list.html&type=oversize",
         "type=oversize changes a JSON answer, and /htmls/notice/list.html answers a file"},
        {"fault?path=/auth/twitter&type=mistype",
         "type=mistype changes a JSON answer, and /auth/twitter answers a page"},
        {"fault?path=/test/buy&type=cut&type=refuse",
         "The key \"type\" is given twice, as in: fault path= type= [times=] [status=] [body=] [ms=] [bytes=]"},
        {"fault?path=/test/buy&type=cutt", "A fault is refuse, replace, delay, cut, garble, mistype or oversize"},
        {"fault?path=/test/buy", "The key \"type\" is missing" + fault},
        {"fault?type=cut", "The key \"path\" is missing" + fault},
        {"fault?path=/test/buy&type=cut&tims=3", "The command \"fault\" takes no key \"tims\"" + fault},
        {"fault?path=/test/buy&type=cut&times=once", "The key \"times\" must be a 32-bit integer" + fault},
        {"fault?path=/test/buy&type=cut&times=-1", "The key \"times\" must lie between 0 and 2147483647" + fault},
        {"fault?path=/test/buy&type=replace", "The key \"body\" is missing" + fault},
        {"fault?path=/test/buy&type=cut&ms=5", "The key \"ms\" goes with type=delay only"},
        {"fault?path=/test/buy&type=delay&body=x", "The key \"body\" goes with type=replace only"},
        {"fault?path=/test/buy&type=garble&status=500", "The key \"status\" goes with type=refuse and replace only"},
        {"fault?path=/test/buy&type=cut&bytes=5", "The key \"bytes\" goes with type=oversize only"},
        {"fault?path=/test/buy&type=delay", "The key \"ms\" is missing" + fault},
        {"fault?path=/test/buy&type=refuse&status=99", "The key \"status\" must lie between 200 and 599"},
        {"clear-faults?paths=/test/buy",
         "The command \"clear-faults\" takes no key \"paths\", as in: clear-faults [path=]"},
        {"purchase?group=1&number=7", "Group 1 has no product 7; its numbers are 1, 2, 3, 4, 5, 6"},
        {"purchase?group=77&number=1", "There is no product group 77 sold for money; the groups are 1, 4, 5, 6"},
        {"purchase?group=2&number=1", "There is no product group 2 sold for money; the groups are 1, 4, 5, 6"},
        {"purchase?group=1",
         "Group 1 holds the products 1, 2, 3, 4, 5, 6: name one, as in: purchase group= [number=] [id=]"},
        {"purchase?group=one&number=1",
         "The key \"group\" must be a 32-bit integer, as in: purchase group= [number=] [id=]"},
        {"purchase?group=4&number=1&number=1", "The key \"number\" is given twice, as in: purchase group= [number=]"},
        {"grant?board=99", "There is no board type 99; the types are "},
        {"grant?goods=50x3&id=nobody", "There is no account \"nobody\"; the command accounts lists them"},
        {"grant?gods=50x3", "The command \"grant\" takes no key \"gods\", as in: grant [goods=] [exp=] [board=] [id=]"},
        {"grant", "Name goods, exp or a board type"},
        {"grant?goods=", "The key \"goods\" names no goods; they are written as 301x5000,50x10, as in: grant [goods=]"},
        {"grant?goods=,", "The key \"goods\" names no goods"},
        {"grant?goods=50x1&id=",
         "The key \"id\" is empty: name an account that the command accounts lists, or leave the key out for the one "
         "active last, as in: grant [goods=] [exp=] [board=] [id=]"},
        {"grant?exp=lots", "The key \"exp\" must be a 32-bit integer, as in: grant [goods=] [exp=] [board=] [id=]"},
        {"clock?seconds=soon", "The key \"seconds\" must be a 32-bit integer, as in: clock [days=] [seconds=]"},
        {"throttle?bytes_per_second=-1", "The key \"bytes_per_second\" must lie between 0 and 2147483647"},
        {"accounts?all=1", "The command \"accounts\" takes no key \"all\", as in: accounts"},
        {"clock?days=-1", "The key \"days\" must lie between 0 and 3650, as in: clock [days=] [seconds=]"},
        {"clock?weeks=1", "The command \"clock\" takes no key \"weeks\", as in: clock [days=] [seconds=]"},
        {"throttle", "The key \"bytes_per_second\" is missing, as in: throttle bytes_per_second="},
    };
    // The commands below must fail as a whole, so a row with one good key and one bad one must not
    // apply the good one.
    const std::string before = server.account().serialize();
    for (const auto& [command, message] : cases) {
        const json::value answer = json::parse(httpPost("/operator/" + command, "").body);
        EXPECT_NE(answer.at("code"), 200) << command;
        EXPECT_THAT(answer.at("message").as_string().c_str(), HasSubstr(message)) << command;
        // No message may let the text of a database query through.
        EXPECT_THAT(answer.at("message").as_string().c_str(), Not(HasSubstr("select"))) << command;
    }
    EXPECT_EQ(server.account().serialize(), before);
    EXPECT_EQ(buyOne().status, 200) << "no fault was set";

    // One path of each kind that can carry a fault: an endpoint, a download, a page and the
    // maintenance notice.
    for (const char* path :
         {"/test/buy", "/content/DB.sqlite", "/htmls/notice/list.html", "/jsons/maintenance/16/maintenance.json"}) {
        server.command("fault", {{"path", path}, {"type", "refuse"}});
    }
    EXPECT_EQ(server.command("clear-faults", {{"path", "/test/echo"}}).at("cleared"), 0) << "none stood there";
    // Clearing a path without a fault must leave the others standing.
    EXPECT_EQ(httpGet("/htmls/notice/list.html").status, 503);
    // No such file exists, and the replacement is served all the same.
    server.command("fault", {{"path", "/content/bundles/extra.txt"}, {"type", "replace"}, {"body", "made up"}});
    EXPECT_EQ(httpGet("/content/bundles/extra.txt").body, "made up");
    EXPECT_EQ(server.command("clear-faults", {{"path", "/test/buy"}}).at("cleared"), 1);
    EXPECT_EQ(buyOne().status, 200);

    // The number may be left out only where the group holds one product. Group 1 with its six was
    // refused above.
    server.command("purchase", {{"group", 4}});
    EXPECT_EQ(server.account().purchases.back().group, 4) << "the group's only product";
}

TEST_F(HttpTest, AQueryIsDecodedAndTyped) {
    // The bare "1" and the undeclared platform do no harm. The escaped ampersand must be decoded
    // only after the query is split, or it would end the word early, and n becomes a number
    // because the route declares it so.
    json::value answer =
        json::parse(httpGet("/v1/test/echo?1&id=" + id + "&server_num=1&word=a%26b&n=-7&platform=0").body);
    EXPECT_EQ(answer.at_pointer("/data/word"), "a&b");
    EXPECT_EQ(answer.at_pointer("/data/n"), -7);
}

TEST_F(HttpTest, TheResourceListLeadsToTheDownloads) {
    json::value list = json::parse(httpGet("/v1/api/resource/list?app_version=1.0.0").body);
    // The list holds absolute URLs. Cutting off the server's origin leaves the target that httpGet
    // takes.
    auto download = [&](const json::value& url) {
        return httpGet(std::string(url.as_string()).substr(server.origin().size())).body;
    };
    EXPECT_TRUE(download(list.at("sqlite")).starts_with("SQLite format 3"));
    EXPECT_TRUE(json::parse(download(list.at_pointer("/bundle/android/asset_bundle_list.json"))).is_array());
    // Without the app version there is no list to give, and the code in the body says so.
    EXPECT_EQ(json::parse(httpGet("/v1/api/resource/list").body).at("code"), 404);
    EXPECT_EQ(json::parse(httpGet("/jsons/maintenance/16/maintenance.json").body).as_object().size(), 6u);
}

TEST(StaticFiles, NoPathLeavesTheContentFolder) {
    TemporaryFolder folder;
    // The content lies one level down, so that the secret is beside it and a single step upwards
    // would reach it.
    Options options{.content = folder.path / "content"};
    std::filesystem::create_directories(options.content / "pages");
    std::filesystem::copy(packedContent() / "DB.sqlite", options.content);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the server starts.
    std::ofstream(folder.path / "secret") << "secret";
    std::ofstream(options.content / "pages/article.html") << "any";
    std::ofstream(options.content / "pages/article_82.html") << "terms";
    std::filesystem::create_symlink(folder.path / "secret", options.content / "link");
    Server server(options);

    EXPECT_EQ(fetch(server.port(), {"GET", "/article.html?pr=16&no=82"}).body, "terms");
    // A number that names no article falls back to the general page. It must not be used as part
    // of a path.
    EXPECT_EQ(fetch(server.port(), {"GET", "/article.html?no=../../secret"}).body, "any");
    // Joining a folder with an absolute path yields the absolute path alone, so that form would
    // leave the folder without any dots in it.
    std::string absolute = (folder.path / "secret").string();
    // Besides the ways out of the folder, the list has a link that points outside and two plain
    // folders, which are not listed either.
    for (const std::string& path :
         std::vector<std::string>{"/content/../secret", "/content/%2e%2e%2fsecret", "/../../secret", "/content/link",
                                  "/", "/content/pages", "/content/" + absolute, "/" + absolute}) {
        EXPECT_EQ(fetch(server.port(), {"GET", path}).status, 404) << path;
    }
}

TEST_F(HttpTest, FaultsStrikeAsOftenAsAsked) {
    // A refusal comes before the endpoint runs, so no ticket is bought. The garbled and the cut
    // answer come after it, and those two purchases count.
    server.command("fault", {{"path", "/test/buy"}, {"type", "refuse"}, {"times", 2}});
    EXPECT_EQ(buyOne().status, 503);
    EXPECT_EQ(buyOne().status, 503);
    EXPECT_EQ(tickets(), 0);

    server.command("fault", {{"path", "/test/buy"}, {"type", "garble"}});
    EXPECT_ANY_THROW(json::parse(buyOne().body));
    server.command("fault", {{"path", "/test/buy"}, {"type", "cut"}});
    EXPECT_ANY_THROW(buyOne());
    EXPECT_EQ(tickets(), 2) << "only the answers were lost";

    server.command("fault", {{"path", "/test/buy"}, {"type", "mistype"}});
    // Mistyping turns numbers into texts and numeric texts into numbers inside the data, while the
    // outer code stays readable.
    json::value mistyped = json::parse(buyOne().body);
    EXPECT_EQ(mistyped.at("code"), 200);
    EXPECT_EQ(mistyped.at_pointer("/data/consumeItem/50"), 3) << "a numeric text becomes its number";
    EXPECT_TRUE(mistyped.at_pointer("/data/info/game_money").is_string());
    server.command("fault", {{"path", "/test/buy"}, {"type", "oversize"}, {"bytes", 100000}});
    json::value oversized = json::parse(buyOne().body);
    EXPECT_EQ(oversized.at("filler").as_string().size(), 100000u);
    EXPECT_EQ(oversized.at_pointer("/data/consumeItem/50"), "4");
    EXPECT_EQ(tickets(), 4);

    // Zero times means until cleared. The endpoint does not run under a replacement, so the count
    // stays at four.
    server.command("fault", {{"path", "/test/buy"}, {"type", "replace"}, {"body", "nonsense"}, {"times", 0}});
    EXPECT_EQ(buyOne().body, "nonsense");
    EXPECT_EQ(buyOne().body, "nonsense");
    // A path holds one fault at a time. Setting another one replaces it and reports the old one
    // with what was left of it.
    EXPECT_EQ(server.command("fault", {{"path", "/test/buy"}, {"type", "refuse"}, {"times", 0}}),
              json::parse(R"({"replaced":"type=replace until cleared"})"));
    EXPECT_EQ(server.command("fault", {{"path", "/test/buy"}, {"type", "refuse"}, {"times", 3}}),
              json::parse(R"({"replaced":"type=refuse until cleared"})"));
    EXPECT_EQ(server.command("fault", {{"path", "/test/buy"}, {"type", "cut"}}),
              json::parse(R"({"replaced":"type=refuse times=3"})"));
    server.command("clear-faults");
    // The fifth purchase uses up the last of the 5000 gold, so another one in this test would be
    // refused with 402.
    EXPECT_EQ(buyOne().status, 200);
    EXPECT_EQ(tickets(), 5);

    // An answer without data has its own members mistyped.
    server.command("fault", {{"path", "/api/resource/help"}, {"type", "mistype"}});
    json::value help = json::parse(httpGet("/v1/api/resource/help?param=10").body);
    EXPECT_EQ(help.at("code"), 200);
    EXPECT_TRUE(help.at("message").is_array());
}

TEST_F(HttpTest, ADelayedAnswerHoldsNobodyElseUp) {
    // The delay is an hour, so the test could not finish if the purchase had to wait behind it.
    // The loop below holds the purchase back until the server has noted the download.
    server.command("fault", {{"path", "/content/DB.sqlite"}, {"type", "delay"}, {"ms", 3'600'000}});
    RawConnection waiting(server.port(),
                          fmt::format("GET /content/DB.sqlite HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", server.port()));
    while (server.requests("/content/DB.sqlite").empty()) usleep(1000);
    EXPECT_EQ(buyOne().status, 200);
}

TEST_F(HttpTest, AThrottledDownloadArrivesWholeButLater) {
    std::string whole = httpGet("/content/DB.sqlite").body;
    // At four times its size per second the file takes about 250 ms. The check asks for only 150,
    // which leaves room for a first portion sent at once.
    server.command("throttle", {{"bytes_per_second", whole.size() * 4}});
    auto start = std::chrono::steady_clock::now();
    // Compared inside EXPECT_TRUE, so that a failure does not print two whole databases.
    EXPECT_TRUE(httpGet("/content/DB.sqlite").body == whole);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

TEST_F(HttpTest, OperatorCommandsComeOverHttpButNotFromWebPages) {
    // The mere presence of a foreign Origin is enough to refuse the command, although the command
    // itself is correct.
    EXPECT_EQ(fetch(server.port(), {"POST", "/operator/grant?goods=50x3", {{"Origin", "http://evil"}}}).status, 403);
    EXPECT_EQ(httpGet("/operator/grant?goods=50x3").status, 405);
    // The first entry is well formed, but the second lacks its count, so neither is granted. The
    // total of 3 below would otherwise be 6.
    EXPECT_EQ(httpPost("/operator/grant?goods=50x3,80x", "").status, 400);
    EXPECT_EQ(httpPost("/operator/grant?goods=50x3", "").status, 200);
    EXPECT_EQ(tickets(), 3);
}

// A page in the player's browser reaches the loopback address too: from its own site, or under a name of its own that
// its server points at 127.0.0.1.
TEST_F(HttpTest, APageOfAnotherSiteCannotActForAnAccount) {
    const std::string own = fmt::format("127.0.0.1:{}", server.port());
    const std::string local = fmt::format("localhost:{}", server.port());
    struct Case {
        std::string headers;
        int status;
    };
    // An Origin must agree with the server in scheme, host and port, and the Host line must name
    // the loopback address or localhost together with the port. A request without an Origin passes
    // if its Host is right and Sec-Fetch-Site is absent, none or same-origin. Without any Host
    // line the request is malformed, hence 400 instead of 403.
    const Case cases[] = {
        {"Host: " + own + "\r\nOrigin: http://evil.example\r\nContent-Type: text/plain\r\n", 403},
        {"Host: " + own + "\r\nOrigin: null\r\n", 403},
        {"Host: " + own + "\r\nOrigin: http://localhost:1\r\n", 403},
        {"Host: " + own + "\r\nOrigin: https://" + own + "\r\n", 403},
        {fmt::format("Host: rebound.example:{}\r\n", server.port()), 403},
        {"Host: 127.0.0.1\r\n", 403},
        {"Host: " + own + "\r\nSec-Fetch-Site: same-site\r\n", 403},  // a picture on a page of another port
        {"Host: " + own + "\r\nSec-Fetch-Site: cross-site\r\n", 403},
        {"Host: " + own + "\r\nSec-Fetch-Site: none\r\n", 200},
        {"", 400},
        {"Host: " + own + "\r\n", 200},
        {"Host: " + local + "\r\nOrigin: http://" + local + "\r\n", 200},
        {"Host: " + own + "\r\nOrigin: http://" + own + "\r\nSec-Fetch-Site: same-origin\r\n", 200},
    };
    const std::string buying = body(R"("count":1)");
    // Taken by copy, because the header lines are extended below.
    for (auto [headers, status] : cases) {
        // Also keeps the row without a Host line from being empty: upgradeRequest would take an
        // empty text as a wish for its default Host line, and the upgrade would succeed.
        headers += "Accept: */*\r\n";
        const std::string post =
            fmt::format("POST /v1/test/buy HTTP/1.1\r\n{}Content-Length: {}\r\n\r\n{}", headers, buying.size(), buying);
        EXPECT_THAT(RawConnection(server.port(), post).readUntil("\r\n"), HasSubstr(std::to_string(status))) << headers;
        const std::string get = fmt::format("GET /content/DB.sqlite HTTP/1.1\r\n{}\r\n", headers);
        EXPECT_THAT(RawConnection(server.port(), get).readUntil("\r\n"), HasSubstr(std::to_string(status))) << headers;
        const std::string upgrade = upgradeRequest(server.port(), id, headers);
        // An accepted upgrade answers 101 where the other two requests answer 200.
        EXPECT_THAT(RawConnection(server.port(), upgrade).readUntil("\r\n"),
                    HasSubstr(std::to_string(status == 200 ? 101 : status)))
            << headers;
    }
    // Of the three requests in a row only the post buys, and four rows expect 200.
    EXPECT_EQ(tickets(), 4) << "bought by the four requests of this server's own";
}

TEST_F(HttpTest, WebSocketMessagesReachEveryPeer) {
    // The account is checked during the handshake, so a stranger gets a plain HTTP answer and no
    // socket.
    EXPECT_THAT(RawConnection(server.port(), upgradeRequest(server.port(), "stranger")).readUntil("\r\n"),
                HasSubstr("401"));
    RawConnection first(server.port(), upgradeRequest(server.port(), id));
    // The response head must be read to its end, or it would be mixed into the first message.
    EXPECT_THAT(first.readUntil("\r\n\r\n"), HasSubstr("101"));
    {
        // The inner block ends this connection, so the last message is sent after a peer has left.
        RawConnection second(server.port(), upgradeRequest(server.port(), server.createAccount("Other", aren)));
        second.readUntil("\r\n\r\n");
        // Two frames arrive in one write and must be taken apart. The refused one must neither
        // close the connection nor send anything to the first peer, whose next bytes are the
        // greeting.
        second.write(frame("rude") + frame("hi!"));
        // The two bytes cut off are the frame header, which has that length for texts under 126
        // bytes. The second of them is the text's length, so a message of 33 bytes would end the
        // reading early, as 33 is the code of the exclamation mark.
        EXPECT_EQ(first.readUntil("!").substr(2), "Other: hi!");
        EXPECT_EQ(second.readUntil("!").substr(2), "Other: hi!");
    }
    first.write(frame("alone!"));
    EXPECT_EQ(first.readUntil("!").substr(2), "Tester: alone!");
}

}  // namespace
}  // namespace devserver
