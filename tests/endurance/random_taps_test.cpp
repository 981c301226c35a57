/*
 * Plays random taps against the test server, then compares the client's state with what a fresh
 * login brings. Differences come sorted into intended ones, which the client is known to keep
 * until a later answer, and unintended ones, which fail the run. Two tests pin down where that
 * line runs: they make a known gap by real taps, then change the server behind the client's back
 * and expect the difference to change sides. The last test checks that the random player itself
 * stops at a logged error and says how to replay it.
 */
#include "app/game_global.h"
#include "devserver/api.h"
#include "engine/widgets/list_view.h"
#include "screens/adventure/adventure.h"
#include "screens/adventure/story_mode.h"
#include "screens/home/game_main_ui.h"
#include "tests/support/game/random_play.h"
#include "tests/support/game/random_player.h"

namespace {

// An unset or empty variable gives the default. Text that does not start with a number makes stoll
// throw, which fails the test instead of quietly playing the default run.
int64_t fromEnvironment(const char* name, int64_t otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::stoll(value) : otherwise;
}

using RandomTaps = support::RandomPlay;

/// ZORVEK_RANDOM_ACTIONS and ZORVEK_RANDOM_SEED replay another run; `scripts/bench` plays 100,000 actions.
TEST_F(RandomTaps, HoldAndAgreeWithAFreshLogin) {
    const support::RandomPlayOutcome outcome = playAndCompare(
        int(fromEnvironment("ZORVEK_RANDOM_ACTIONS", 3000)), uint64_t(fromEnvironment("ZORVEK_RANDOM_SEED", 20250115)));
    EXPECT_EQ(outcome.failure, "");
    std::cout << outcome.tally << '\n';
    fmt::print("played {} actions in {:.0f} s, {:.0f} a second; {} meant differences, {} others\n", outcome.actions,
               outcome.seconds, outcome.actions / outcome.seconds, outcome.intended.size(), outcome.unintended.size());
    // Intended differences are only printed, so that a growing list can be seen; the unintended
    // ones below fail the test, one failure for each.
    for (const std::string& difference : outcome.intended) std::cout << "intended: " << difference << '\n';
    for (const std::string& difference : outcome.unintended)
        ADD_FAILURE() << "after play, a fresh login differs in " << difference;
}

/// An awakening's answer carries no profile, so until one comes the client keeps the gold that the awakening cost: a
/// meant difference up to that cost, and not a coin more.
TEST_F(RandomTaps, KeepAnAwakeningsGoldUntilTheNextProfile) {
    // With 0 the gap is exactly the awakening's price and counts as intended. With 1 it is a
    // single coin wider and must count as unintended, which shows that the allowance is a limit
    // and not a blanket pardon for gold.
    for (const int64_t alsoTaken : {0, 1}) {
        server.edit(
            [](devserver::Call& call) {
                // The second pass needs this as well, since the first has already awakened a
                // character and the price checked below is that of a first awakening.
                for (devserver::Character& character : call.account().characters) {
                    character.awakenLevel = 0;
                    character.stars = 10;
                }
            },
            userId);
        logInAndWatch();
        ui.tap("OnClick_PlayTeam");
        ui.waitUntil("the character screen", [] { return bool(gameGlobal().TeamScene); });
        ui.runFor(2);
        ui.tap("OnClick_TrainPopup_Open");
        const int64_t gold = server.account(userId).info.game_money;
        ui.tap("OnClickCharStarUp");
        ASSERT_EQ(server.account(userId).info.game_money, gold - 10'000) << "the first awakening's price";
        // Taken at the server without any answer to the client, so the client's gold is now 10,000
        // + alsoTaken too high: 10,000 or 10,001.
        server.edit([&](devserver::Call& call) { call.account().info.game_money -= alsoTaken; }, userId);

        support::RandomPlayOutcome outcome;
        compareWithAFreshLogin(outcome);
        const auto goldLine = testing::Contains(testing::StartsWith("info.game_money: "));
        EXPECT_THAT(alsoTaken ? outcome.unintended : outcome.intended, goldLine) << alsoTaken;
        EXPECT_THAT(alsoTaken ? outcome.intended : outcome.unintended, testing::Not(goldLine)) << alsoTaken;
    }
}

/// A boss's answer carries no counts, so until an answer with them comes the client lacks what the boss paid besides
/// gold, gear and jewels, the goods of its stage's first clear included: a meant difference up to that, and not one
/// item more.
TEST_F(RandomTaps, LackABossesGoodsUntilTheNextCounts) {
    // Where a line is expected: among the intended differences, among the unintended ones, or in
    // neither list because client and server agree.
    enum Line { Meant, Fault, Same };
    // Tonics are item 71 and stones item 60. The sweep alone leaves the client short of both,
    // within the allowance. One more of either kind exceeds that kind's allowance and leaves the
    // other untouched. Once the shop's answer has brought the counts there is no allowance left,
    // so the stones agree and a single extra tonic is a fault.
    const struct {
        const char* what;
        bool countsAfter;
        std::string alsoGiven;  // on the server, behind the client's back
        Line tonics, stones;
    } cases[]{
        {"the sweep alone", false, "", Meant, Meant},
        {"a tonic more than the first clear paid", false, "71", Fault, Meant},
        {"a stone more than the win paid", false, "60", Meant, Fault},
        {"a tonic after the shop's answer brought the counts", true, "71", Fault, Same},
    };
    for (const auto& each : cases) {
        server.edit(
            [](devserver::Call& call) {
                // The previous case has cleared stage 1. Without this the sweep would no longer be
                // a first clear and would not pay that clear's goods.
                call.info().boss_clear.clear();
                call.info().user_level = 30;  // so that no level-up covers the result
            },
            userId);
        logInAndWatch();
        ui.tap("GameMainUI/OnClick_Adventure");
        ui.tap("Mode_0");
        const StoryMode& stages = *homeUI().m_Adventure->m_StoryMode;
        ui.tap(stages.listView->shownItem(0)->get<SelectStage>()->m_Boss_clear);
        ASSERT_EQ(lastRequest("/battle/bossSweep")["stage_num"].asInt(), 1) << each.what;
        ASSERT_EQ(std::ranges::count(account().info.boss_clear, 1), 1) << each.what;
        ui.tap("Win_Close");
        // Opening the shop has to come before the grant below: an answer with counts sent after it
        // would tell the client of the extra item and hide the fault.
        if (each.countsAfter) {
            ui.tap("StoryMode/OnClick_Close");
            ui.tap("OnClick_NormalShop");
        }
        if (!each.alsoGiven.empty()) grant(each.alsoGiven);

        support::RandomPlayOutcome outcome;
        compareWithAFreshLogin(outcome);
        for (const auto& [line, expected] :
             {std::pair("item.71: ", each.tonics), std::pair("item.60: ", each.stones)}) {
            const auto in = [line](const std::vector<std::string>& lines) {
                return std::ranges::any_of(lines, [line](const std::string& text) { return text.starts_with(line); });
            };
            // Both lists are checked for both items, so a line expected as Same must be missing
            // from each.
            EXPECT_EQ(in(outcome.intended), expected == Meant) << each.what << ", " << line;
            EXPECT_EQ(in(outcome.unintended), expected == Fault) << each.what << ", " << line;
        }
        // The bool counts as 0 or 1: a single fault is expected where one was planted, and any
        // further unintended difference fails the case too.
        EXPECT_EQ(outcome.unintended.size(), each.tonics == Fault || each.stones == Fault) << each.what;
    }
}

}  // namespace

namespace {

TEST_F(GameTest, TheRandomPlayerStopsAtAGuardedErrorAndNamesItsSeed) {
    logIn();
    ui.expectError("thrown on purpose");
    support::RandomPlayer player(ui, 77);
    player.play(20);
    // Posted work runs when the engine next steps, which here is inside the player's next act. The
    // guard catches the exception and logs it under its own name, so the player meets a logged
    // error and not a throw.
    Engine::current().post([] { guard("a test", [] { throw std::runtime_error("thrown on purpose"); }); });
    try {
        player.act();
        ADD_FAILURE() << "the error went unnoticed";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("logged error: a test: thrown on purpose"));
        // Twenty actions from play and the one that met the error make 21, so the message gives
        // both numbers needed to replay up to the failure.
        EXPECT_THAT(error.what(), testing::HasSubstr("seed 77, 21 actions"));
    }
}

}  // namespace
