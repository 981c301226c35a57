/*
 * Plays the battle screen through taps and compares what it shows with the battle's own units, the
 * client's user data and the server's account. Most tests arrange the account or a fault first,
 * then call openBattle, then wait with watchFor until a view of the wanted type exists. The later
 * tests cover the controls over the fight: charge icons, information panel, boss button, fast
 * battle and the return from a paused window.
 */
#include "app/game_global.h"
#include "battle/battle_manager.h"
#include "battle/view/battle_ui.h"
#include "battle/view/battle_unit.h"
#include "battle/view/cut_ins.h"
#include "battle/view/result_ui.h"
#include "battle/view/skill_view.h"
#include "devserver/api.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "screens/home/game_main_ui.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"
#include "ui/texts.h"

namespace {

using Team = Unit::Team;

struct BattleScreen : GameTest {
    // Logs in and taps straight on, so a fault or a richer account has to be arranged before this
    // call to affect the first start.
    void openBattle() {
        logIn();
        ui.tap("OnClick_PlayBattle");
    }
    // Dereferences the search result at once, so the battle screen must be loaded before this is
    // called.
    static BattleUI& hud() { return *findComponent<BattleUI>(); }

    template <class T>
    Ref<T> watchFor(const std::string& what) {
        // The condition yields only a bool, so the component is fetched again once the wait ends.
        // Four more steps then run before the picture is taken.
        ui.waitUntil(what, [] { return bool(findComponent<T>()); }, 300);
        const Ref<T> found = findComponent<T>();
        ui.step(4);
        ui.check(what);
        return found;
    }
    /// Checks, and pictures, a strip of frames.
    void follow(const std::string& what, int pictures, double secondsApart) {
        // Time runs before each check: 12 pictures 0.45 apart cover 5.4 seconds, the first taken
        // 0.45 in.
        for (int i = 0; i < pictures; ++i) {
            ui.runFor(secondsApart);
            ui.check(what);
        }
    }
};

}  // namespace

TEST_F(BattleScreen, ANewAccountStartsStageOneAndFightsOnBehindTheHomeScreen) {
    openBattle();
    EXPECT_EQ(lastRequest("/battle/start")["stage_num"].asInt(), 1);
    const Ref<Damage> number = watchFor<Damage>("number");
    EXPECT_GT(parseInt(number->m_Damage->text()), 0);
    EXPECT_TRUE(ui.shows("OriginSkill_View"));
    watchFor<GetItem>("pickup");
    EXPECT_TRUE(ui.shows("SkillTypeObj"));
    // at(0) throws while no enemy has died, so this relies on the pickup having followed a fall.
    const Ref<BattleUnitInfo> fallen = battleManager().m_List_EnemyUnitDeath.at(0)->m_BattleUnitInfo;
    EXPECT_EQ(fallen->m_CurrentHp->text(), "0");
    EXPECT_EQ(fallen->m_Icon->tint, colors::White) << "a fall changes the numbers and the bar, not the icon";
    ui.waitFor("Waiting");

    ui.tap("OnClick_PlayMain");
    EXPECT_FALSE(gameGlobal().NowInBattle);
    // Counted after leaving the battle screen, so the two further rewards belong to battles fought
    // behind the home screen.
    const int fought = requestCount("/battle/reward");
    ui.waitUntil("two more battles", [&] { return requestCount("/battle/reward") >= fought + 2; }, 200);
    ui.settle();
    EXPECT_FALSE(ui.shows("BattleUnit"));
    EXPECT_EQ(userData().m_Info.game_money, account().info.game_money);
    // The following battles need no start of their own: after several rewards the count is still
    // the one from openBattle.
    EXPECT_EQ(requestCount("/battle/start"), 1);
}

TEST_F(BattleScreen, AHitOfAnyLengthFitsItsNumber) {
    openBattle();
    const Ref<Damage> number = watchFor<Damage>("number");
    // Lengths of 1, 8, 12 and 19 digits; the last is the largest value the parameter type holds.
    for (const int64_t hit : {int64_t{7}, int64_t{12'345'678}, int64_t{123'456'789'012}, INT64_MAX}) {
        number->SetDamage(hit);
        EXPECT_FALSE(number->m_Damage->overflows()) << number->m_Damage->text();
    }
    number->SetDamage(12'345'678);
    ui.check("an eight-digit hit");
}

TEST_F(BattleScreen, ARefusedFirstStartIsNotSentAgain) {
    injectFault("/battle/start", "refuse");
    openBattle();
    // Leaves thirty seconds in which a retry could go out; the count must stay at the one refused
    // request.
    ui.runFor(30);
    EXPECT_EQ(requestCount("/battle/start"), 1);
    EXPECT_FALSE(ui.shows("BattleUnit"));
}

TEST_F(BattleScreen, AFullTeamCastsAndSummonsItsSpirits) {
    support::makeVeteran(server, userId, 20);
    openBattle();
    watchFor<BattleUnitInfo>("line-up");
    for (const Ref<BattleUnit>& view : battleManager().m_Array_PlayerUnit)
        EXPECT_EQ(view->m_BattleUnitInfo->m_CurrentHp->text(), grouped(view->m_Unit->m_character_Current_hp));
    follow("turn", 12, 0.45);
    watchFor<SpiritSkill_Bg>("summons");
    follow("spirit", 6, 0.55);
    // Without this wait the next watchFor would be satisfied by the first summons still on the
    // screen.
    ui.waitUntilGone("SpiritSkill_Bg");
    watchFor<SpiritSkill_Bg>("second summons");
}

TEST_F(BattleScreen, EveryCardShowsItsFightersHealthAtEveryFrame) {
    support::makeVeteran(server, userId, 20);
    openBattle();
    watchFor<BattleUnitInfo>("line-up");
    int behind = 0;
    // Steps one frame at a time for 1,800 frames, so a card that lags by a single frame is still
    // caught.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        ui.step();
        for (const Team team : {Team::PLAYER, Team::ENEMY}) {
            for (const Ref<BattleUnit>& view : battleManager().side(team).field) {
                if (!view || !view->m_BattleUnitInfo || !view->m_Unit->m_IsActive) continue;
                // Health below zero is compared as zero: a fighter at -35 must show "0".
                const int64_t hp = std::max<int64_t>(view->m_Unit->m_character_Current_hp, 0);
                // Adds 1 for a mismatch and 0 otherwise, which gives one failure with a total
                // instead of one per frame.
                behind += view->m_BattleUnitInfo->m_CurrentHp->text() != grouped(hp);
            }
        }
    }
    EXPECT_EQ(behind, 0) << "fighter-frames with a card behind its health";
}

TEST_F(BattleScreen, ChargeIconsCloseTheirGapAndASeventhWaitsForAPlace) {
    // With the start refused no fight runs, so the icons set below are the only ones in the row.
    injectFault("/battle/start", "refuse");
    openBattle();
    // Eight calls with seven types: the second "a" raises that icon's count to twice that of "g"
    // instead of adding an icon. Six places are taken by "a" to "f", so "g" stays hidden.
    for (const char* type : {"a", "b", "c", "d", "e", "f", "g", "a"}) hud().SetSkillType(Team::ENEMY, type);
    const SkillTypeIcons& icons = hud().m_Dic_Enemy_SkillType;
    EXPECT_EQ(icons.at("a")->m_Cnt, 2 * icons.at("g")->m_Cnt);
    EXPECT_FALSE(icons.at("g")->activeSelf());
    // Freeing place 1 moves "c" to "f" down by one, and "g" appears in place 5.
    hud().DestroySkillType(Team::ENEMY, "b");
    EXPECT_TRUE(icons.at("g")->activeSelf());
    for (const auto& [type, place] : {std::pair{"a", 0}, {"c", 1}, {"g", 5}})
        EXPECT_EQ(icons.at(type)->node()->localPosition(), hud().m_Enemy_SkillType_Pos.at(place)->localPosition());
}

TEST_F(BattleScreen, TheInformationPanelOpensOnItsAnswerAndCloses) {
    openBattle();
    // The win rate needs a finished battle behind it; one won out of one reads 100.00%.
    ui.waitUntil("a battle", [&] { return requestCount("/battle/reward") > 0; });
    ui.tap("OnClick_BattleView_Open");
    ui.waitFor(hud().m_Info_Stage);
    EXPECT_EQ(hud().m_Info_Stage->text(), "1");
    EXPECT_EQ(hud().m_Info_winPercent->text(), "100.00%");
    ui.tap("OnClick_BattleView_Open");
    ui.waitUntilGone(hud().m_Info_Stage);
}

TEST_F(BattleScreen, TheBossButtonCallsTheFirstUnbeatenBoss) {
    support::makeVeteran(server, userId, 3);
    openBattle();
    watchFor<Damage>("a battle under way");
    ui.tap("OnClick_BossStart");
    EXPECT_TRUE(ui.shows(hud().m_Boss_active));
    ui.waitFor("Win_Close", 300);
    EXPECT_EQ(account().info.max_stage, 4);
    EXPECT_FALSE(ui.shows(hud().m_Boss_active));
    ui.tap("LevelupUI/OnClick_Close");
    ui.tap("Win_Close");

    // Only the client's copy is emptied, so the purchase popup has to come from that value.
    userData().m_Info.boss_chance = 0;
    ui.tap("OnClick_BossStart");
    EXPECT_TRUE(ui.shows("Buy_Resource_Popup"));
    EXPECT_FALSE(battleManager().m_IsBoss);
}

TEST_F(BattleScreen, AFastBattleIsTakenAndAnotherBought) {
    grant("302x500");
    // One free fast battle remains: the first tap uses it, and the second has to ask for payment.
    server.edit([](devserver::Call& call) { call.account().info.fast_battle_chance = 1; });
    openBattle();
    ui.tap("OnClick_Fastbattle");
    ui.tap("AddrewardUI/OnClick_Close");
    const int64_t emeralds = account().info.game_cash;

    ui.tap("OnClick_Fastbattle");
    const std::string question = ui.textOf("UI_Using");
    ui.tap("UI_Using/OnClcik_Btn");
    EXPECT_TRUE(ui.shows("AddrewardUI"));
    EXPECT_EQ(requestCount("/battle/fastbattle"), 2);
    EXPECT_LT(account().info.game_cash, emeralds);
    // The price is worked out from the drop in the server's balance, so the test fixes no amount.
    // The question was read before confirming, while its window was still open.
    EXPECT_THAT(question, testing::HasSubstr(toText(emeralds - account().info.game_cash)));
    EXPECT_EQ(userData().m_Info.game_cash, account().info.game_cash);
}

// At home the battle goes on behind the screen: there, as in battle, a resume brings the idle reward, and the top bar
// shows the new balance at once.
TEST_F(BattleScreen, RestoringTheWindowBringsTheIdleRewardAndTheTopBarFollows) {
    logIn();
    for (const bool inBattle : {false, true}) {
        SCOPED_TRACE(inBattle ? "in battle" : "at home");
        if (inBattle) ui.tap("OnClick_PlayBattle");
        const int64_t gold = userData().m_Info.game_money;
        Engine::current().setPaused(true);
        passTime(3600);
        Engine::current().setPaused(false);
        ui.waitFor("AddrewardUI");
        // The count runs on across both rounds: one reload after the first, two after the second.
        EXPECT_EQ(requestCount("/battle/reload"), inBattle ? 2 : 1);
        EXPECT_GT(userData().m_Info.game_money, gold);
        EXPECT_EQ(homeUI().m_Gold->text(), grouped(userData().m_Info.game_money));
        EXPECT_EQ(homeUI().m_Level->text(), grouped(userData().m_Info.user_level));
        ui.tap("AddrewardUI/OnClick_Close");
    }
}
