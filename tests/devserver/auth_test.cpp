/*
 * Checks how accounts come into being, are found again, get linked to outside identities and
 * outlive the process. Most tests use the fixture's running server with its one guest account and
 * its frozen clock, and go through the same requests as the game. The tests about persistence and
 * sample identities start their own servers on an account database in a temporary folder, since
 * they must open it more than once. Sign-in statuses recur throughout: 1 for an identity without
 * an account, 0 for one just linked to a guest, 3 for one that already has an account.
 */
#include <csignal>

#include "tests/devserver/fixture.h"

namespace devserver {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

struct AuthTest : ServerTest {
    // Picks the first sample identity and returns where the server redirects to. The result is
    // empty when the choice is refused and no redirect comes.
    std::string chooseIdentity(const std::string& userId) {
        return httpGet("/v1/auth/twitter/choose?id=" + userId + "&identity=0").location;
    }
    // A null id only asks about the identity, while a guest's id also links the two.
    json::value platformSignIn(json::value userId) {
        json::value answer = server.request(
            "/auth/apple", {{"id", userId}, {"apple_id", "orchard"}, {"platform", "1"}, {"token", "signed"}});
        return answer.at_pointer("/data/status");
    }
};

TEST_F(AuthTest, ANewGuestGetsAWholeStateAndLogsInAgain) {
    json::value data = login({{"id", nullptr}, {"nickname", "山田タロー1"}, {"character_id", 1002}}).at("data");

    EXPECT_EQ(data.at_pointer("/info/nickname"), "山田タロー1");
    EXPECT_EQ(data.at_pointer("/info/open_id"), "0");
    EXPECT_EQ(data.at_pointer("/info/active_stage"), 0);
    EXPECT_EQ(data.at_pointer("/info/fast_battle_chance"), 3);
    EXPECT_EQ(data.at_pointer("/info/today_first_login"), true);
    EXPECT_EQ(data.at("team"), json::parse(R"({"pve":{"0":"1002"},"pvp":{"0":"1002"}})"));
    EXPECT_EQ(data.at_pointer("/character/0/character_id"), 1002);
    EXPECT_EQ(data.at_pointer("/character/1/character_id"), 20002);
    EXPECT_EQ(data.at_pointer("/spiritBoard/0/active_character"), 1002);
    EXPECT_EQ(data.at_pointer("/spiritBoard/0/slot/1"), json::parse(R"({"open":true,"equip":null})"));
    EXPECT_TRUE(data.at_pointer("/spiritBoard/1/active_character").is_null());
    EXPECT_EQ(data.at_pointer("/equipItem/0/jewelSlot/4"), json::parse(R"({"open":false,"equip":null})"));
    EXPECT_EQ(data.at_pointer("/post/0/post_string_id"), 1);
    // The next start must lie ahead, so zero would be wrong even at the moment a battle begins.
    EXPECT_GE(data.at_pointer("/battle_notice/next_start_sec").as_int64(), 1);
    // Maps without entries must still arrive as objects, not as null or an array.
    for (const char* map : {"consumeItem", "equipPiece", "characterPiece", "spiritPiece"}) {
        EXPECT_TRUE(data.at(map).is_object());
    }

    // The id alone is enough for an existing account. On the same day the login no longer counts
    // as the first.
    json::value again = login({{"id", data.at_pointer("/info/user_id")}}).at("data");
    EXPECT_EQ(again.at("equipItem"), data.at("equipItem"));
    EXPECT_EQ(again.at_pointer("/info/today_first_login"), false);
}

TEST_F(AuthTest, ABadLoginMakesNoAccount) {
    // The login helper adds only the keys that are absent, so a platform given here stands and the
    // others become 0. A nickname and character beside an unknown guest id do not create that
    // guest. The nickname of 17 letters is too long, 20001 and 50 get 409 as no character to start
    // with, and 999 gets 404.
    const std::pair<const char*, int> cases[] = {
        {R"({"id":"nobody"})", 401},
        {R"({"id":"nobody","nickname":"Taro","character_id":1001})", 401},
        {R"({"id":"nobody","platform":"2"})", 401},
        {R"({"id":"0","platform":"2","nickname":"Taro","character_id":1001})", 400},
        {R"({"character_id":1001})", 400},
        {R"({"nickname":"","character_id":1001})", 409},
        {R"({"nickname":"taro!","character_id":1001})", 409},
        {R"({"nickname":"ｔａｒｏ","character_id":1001})", 409},
        {R"({"nickname":"abcdefghijklmnopq","character_id":1001})", 409},
        {R"({"nickname":"Taro","character_id":20001})", 409},
        {R"({"nickname":"Taro","character_id":50})", 409},
        {R"({"nickname":"Taro","character_id":999})", 404},
    };
    for (auto [identity, code] : cases)
        EXPECT_EQ(login(json::parse(identity).as_object()).at("code"), code) << identity;
    // The one account is the fixture's own.
    EXPECT_EQ(server.command("accounts").at("accounts").as_array().size(), 1u);
}

TEST_F(AuthTest, ASocialIdentityCreatesOnceAndThenLogsIn) {
    // The id decodes to markup. It must come back percent-encoded in the link, with the ampersand
    // escaped for HTML.
    std::string page = httpGet("/v1/auth/twitter?server_num=1&id=%22%3E%3Cb%3E").body;
    EXPECT_THAT(page, HasSubstr("choose?id=%22%3E%3Cb%3E&amp;identity=0"));
    EXPECT_THAT(httpGet("/v1/auth/twitter/cancel").location, HasSubstr("?result=0&"));
    const std::string aster = server.sampleIdentity("Aster");
    EXPECT_THAT(chooseIdentity("null"), EndsWith("/done?result=1&id=" + aster + "&platform=2&status=1"));

    json::object creation{{"id", aster}, {"platform", "2"}, {"nickname", "Aster"}, {"character_id", aren}};
    json::value info = login(creation).at("data").at("info");
    EXPECT_EQ(info.at("platform"), 2);
    EXPECT_EQ(login(creation).at("data").at("info").at("user_id"), info.at("user_id")) << "a lost answer's retry";
    EXPECT_THAT(chooseIdentity("null"), EndsWith("status=3"));
    // The platform is accepted as a number as well as a text.
    EXPECT_EQ(login({{"id", aster}, {"platform", 2}}).at("data").at("info").at("nickname"), "Aster");

    // The identity already has an account, so choosing it from the guest reports that account and
    // leaves the guest unlinked.
    EXPECT_THAT(chooseIdentity(id), EndsWith("status=3"));
    EXPECT_EQ(server.account(id).info.open_id, "0");
}

// Any page knows the sample names, so their sign-in ids, which the game sends as its account id, must not follow
// from them.
TEST(SampleIdentities, AreTheSameForOneDatabaseAndUnknownToAnother) {
    TemporaryFolder folder;
    Options options = testOptions();
    options.accounts = folder.path / "accounts.sqlite";
    // The temporary server is gone at the end of the statement, before another one opens the same
    // database.
    const std::string aster = Server(options).sampleIdentity("Aster");
    EXPECT_THAT(aster, testing::StartsWith("social-aster-"));
    EXPECT_GE(aster.size(), std::string("social-aster-").size() + 16);
    EXPECT_EQ(Server(options).sampleIdentity("Aster"), aster);
    // Both servers run with the same seed, so the ids must not be derived from it.
    Server other(testOptions());
    EXPECT_NE(other.sampleIdentity("Aster"), aster);
    EXPECT_NE(other.sampleIdentity("Birch"), other.sampleIdentity("Aster"));
}

TEST_F(AuthTest, AGuestIsLinkedOnceAndFoundByEitherId) {
    EXPECT_EQ(platformSignIn(nullptr), 1);
    EXPECT_EQ(platformSignIn(id.c_str()), 0);
    EXPECT_EQ(platformSignIn(nullptr), 3);
    EXPECT_EQ(server.request("/auth/heartbeat", {{"id", "orchard"}}).at("code"), 200);
    EXPECT_EQ(server.account("orchard").info.user_id, id);

    // A guest already linked on platform 1 cannot take a second identity, and the first link
    // stays.
    EXPECT_EQ(chooseIdentity(id), "");
    EXPECT_EQ(server.account(id).info.platform, 1);
}

TEST_F(AuthTest, ANewDayRefillsAllowancesAndMailExpires) {
    server.edit([](Call& call) {
        call.info().boss_chance = 0;
        call.info().fight_league_chance = 9;
    });
    auto after = [&](json::object move) {
        server.command("clock", move);
        server.request("/auth/heartbeat");
        return server.account();
    };
    // The clock starts at noon, so half a day less one second is the last second of the day. The
    // next step of one second crosses midnight.
    EXPECT_EQ(after({{"seconds", secondsPerDay / 2 - 1}}).info.boss_chance, 0);
    Account nextDay = after({{"seconds", 1}});
    EXPECT_EQ(nextDay.info.boss_chance, 10);
    // The change of day must not overwrite the 9 that was set.
    EXPECT_EQ(nextDay.info.fight_league_chance, 9);
    EXPECT_FALSE(nextDay.mail.empty());
    EXPECT_TRUE(after({{"days", 30}}).mail.empty());
}

TEST(Persistence, AccountsAndTheClockSurviveAKill) {
    TemporaryFolder folder;
    Options options = testOptions();
    options.accounts = folder.path / "accounts.sqlite";
    // Runs in the child process of the death test. SIGKILL lets no destructor run, so only what
    // was already written can survive. The last grant dies inside its edit, even after finish, and
    // must be lost: 7 remain, not 107.
    auto playAndDie = [&] {
        Server server(options);
        server.createAccount("Survivor", aren);
        server.command("clock", {{"days", 2}});
        server.command("grant", {{"goods", "50x7"}});
        server.edit([](Call& call) {
            grant(call, {50, 100});
            call.finish();
            raise(SIGKILL);
        });
    };
    EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");

    Server server(options);
    EXPECT_EQ(server.account().consumables[50], 7);
    EXPECT_EQ(server.command("clock").at("now"), noon + 2 * secondsPerDay);
}

}  // namespace
}  // namespace devserver
