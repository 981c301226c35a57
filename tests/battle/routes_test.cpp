/*
 * Sends requests to the development server's battle routes and checks the reply codes, the payouts
 * and the account they leave behind. The story has to be opened with begin() first, since a reward
 * asked for before that is refused. Some tests then edit the account directly or move the clock to
 * reach a limit quickly.
 */
#include "devserver/battles.h"
#include "tests/devserver/fixture.h"

namespace devserver {
namespace {

struct BattleRoutes : ServerTest {
    int code(const std::string& path, json::object params = {}) {
        return json::value_to<int>(server.request(path, std::move(params)).at("code"));
    }
    // at() throws when the reply has no data object, which ends the test there; code() serves
    // where a refusal is the expected answer.
    json::object data(const std::string& path, json::object params = {}) {
        return server.request(path, std::move(params)).at("data").as_object();
    }
    // One start entitles the player to one claim, so a win takes both requests.
    json::object beatBoss(int stage) {
        data("/battle/bossBattleStart", {{"stage", stage}});
        return data("/battle/bossreward", {{"stage_num", stage}, {"win", true}});
    }
    void begin() { data("/battle/start", {{"stage_num", 1}}); }
    Info info() { return server.account().info; }
};

TEST_F(BattleRoutes, TheStoryBeginsOnceAndAtStageOne) {
    EXPECT_NE(code("/battle/reward", {{"win", true}}), 200);
    EXPECT_NE(code("/battle/start", {{"stage_num", 2}}), 200);
    EXPECT_TRUE(data("/battle/start", {{"stage_num", 1}}).contains("consumeItem"));
    EXPECT_NE(code("/battle/start", {{"stage_num", 1}}), 200);
}

TEST_F(BattleRoutes, ALossPaysLittleAndAFullBagStopsTheDrops) {
    begin();
    const auto loss = data("/battle/reward", {{"win", false}});
    EXPECT_EQ(loss.at("add_reward").at("game_money"), 24);
    EXPECT_GE(json::value_to<int>(loss.at("battle_notice").at("next_start_sec")), 1);

    server.edit([](Call& call) { call.info().bag_length = 12; });
    EXPECT_EQ(data("/battle/fastbattle").at("add_reward").at("isFullBag"), true);
    EXPECT_EQ(server.account().bagRoom(), 0);
}

TEST_F(BattleRoutes, ABossIsPaidForOnceForEachStartAndItsFirstClearOnlyOnce) {
    begin();
    EXPECT_NE(code("/battle/bossreward", {{"stage_num", 1}, {"win", true}}), 200);
    EXPECT_NE(code("/battle/bossBattleStart", {{"stage", 2}}), 200);
    EXPECT_EQ(beatBoss(1).at("firstClear").at("game_cash"), 30);
    EXPECT_NE(code("/battle/bossreward", {{"stage_num", 1}, {"win", true}}), 200);
    EXPECT_EQ(beatBoss(1).at("firstClear").at("game_cash"), 0);
    EXPECT_EQ(info().active_stage, 2);

    // With max_stage at 29, stage 30 can be fought, and winning it must not raise the value. That
    // fight spends the single chance, so the next start is refused even for stage 1.
    server.edit([](Call& call) {
        call.info().max_stage = 29;
        call.info().boss_chance = 1;
    });
    beatBoss(30);
    EXPECT_EQ(info().max_stage, 29) << "there is no stage 31 to offer";
    EXPECT_NE(code("/battle/bossBattleStart", {{"stage", 1}}), 200);
}

TEST_F(BattleRoutes, AnAbsenceIsPaidOnceAndUpToTwelveHours) {
    begin();
    // A minute is too short an absence to be paid. Three days are cut to 12 hours at 120 wins an
    // hour, which is 1440; at the same rate the 600 seconds further down give 20.
    server.command("clock", {{"seconds", 60}});
    EXPECT_FALSE(data("/battle/reload").contains("add_reward"));
    server.command("clock", {{"days", 3}});
    EXPECT_EQ(login({{"id", id}}).at("data").at("add_reward").at("win"), 12 * 120);
    EXPECT_GT(info().user_level, 1);
    EXPECT_FALSE(data("/battle/reload").contains("add_reward"));
    server.command("clock", {{"seconds", 600}});
    EXPECT_EQ(data("/battle/reload").at("add_reward").at("win"), 20);
}

TEST_F(BattleRoutes, AFastBattlesLevelUpComesWithTheNextResult) {
    begin();
    // The level still reads 1 after the fast battle; the rise arrives with the next result, even a
    // lost one.
    data("/battle/fastbattle");
    EXPECT_EQ(info().user_level, 1);
    const auto result = data("/battle/reward", {{"win", false}});
    EXPECT_EQ(result.at("add_reward").at("isLevelup"), true);
    EXPECT_EQ(result.at("character").as_array().size(), server.account().characters.size());
}

TEST_F(BattleRoutes, FastBattlesBeyondTheDaysAllowanceCostMoreEachTime) {
    begin();
    EXPECT_NE(code("/battle/purchaseFastBattleChance"), 200);
    // Uses up the free fast battles, because a chance cannot be bought while some remain.
    while (code("/battle/fastbattle") == 200) {
    }
    std::vector<int64_t> left;
    // The balances 80, 50 and 10 mean that the second chance cost 30 and the third 40; a fourth is
    // refused with 10 left.
    while (code("/battle/purchaseFastBattleChance") == 200) {
        left.push_back(info().game_cash);
        data("/battle/fastbattle");
    }
    EXPECT_THAT(left, testing::ElementsAre(80, 50, 10));
}

}  // namespace
}  // namespace devserver
