/*
 * Plays the story mode as a player would, through taps on the running client, and compares the
 * screen and the client's user data with the account and the requests that the test server holds.
 * The fixture prepares the account before any login. A test then logs in, opens the stage list and
 * acts on single cells. An edit of the server after the login stays unknown to the client until an
 * answer carries it, and several tests rely on that gap.
 */
#include "battle/battle_manager.h"
#include "battle/view/battle_ui.h"
#include "battle/view/result_ui.h"
#include "devserver/api.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "screens/adventure/adventure.h"
#include "screens/adventure/story_mode.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/levelup_ui.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"
#include "ui/texts.h"

namespace {

using testing::HasSubstr;

// The accessors look their object up at each call and dereference it unchecked. So they need a
// logged-in client, and `cell` needs a stage that the list shows at that moment.
struct Story : GameTest {
    /// Three stages are cleared, and the team is far too strong to gain a level by the way.
    Story() {
        // The edit runs after this call, so its cleared stages and its level are the values that
        // stand.
        support::makeVeteran(server, userId, 3);
        server.edit([](devserver::Call& call) {
            call.info().boss_clear = {1, 2, 3};
            call.info().user_level = 30;
        });
    }

    void openStages(const std::string& screen = "GameMainUI") {
        ui.tap(screen + "/OnClick_Adventure");
        ui.tap("Mode_0");
    }
    static StoryMode& panel() { return *homeUI().m_Adventure->m_StoryMode; }
    // Stages count from 1 and list items from 0: stage 4 is item 3.
    static SelectStage& cell(int stage) { return *panel().listView->shownItem(stage - 1)->get<SelectStage>(); }
    static BattleUI& hud() { return *battleManager().m_BattleUI; }
};

}  // namespace

TEST_F(Story, ListsTheStagesAndChangesTheActiveOne) {
    logIn();
    openStages();
    // The three cleared stages and the next one to beat make four cells.
    EXPECT_EQ(panel().listView->itemCount(), 4);
    EXPECT_TRUE(ui.shows(cell(3).m_OnSelect) && ui.shows(cell(3).m_Boss_clear));
    EXPECT_TRUE(ui.shows(cell(4).m_Boss) && !ui.shows(cell(4).m_Boss_clear));
    ui.tap(cell(3).m_Title);
    EXPECT_FALSE(ui.shows("StoryMode_Popup"));

    // The fault is used up by one request: the first tap of the button below is refused and the
    // second goes through.
    injectFault("/battle/activeStageChange", "refuse");
    ui.tap(cell(2).m_Title);
    EXPECT_THAT(ui.textOf("StoryMode_Popup"), HasSubstr(uiText(50002, RepeatedRow::Last)));
    ui.tap("OnClick_SelectStage");
    EXPECT_TRUE(logged("오류코드 : "));
    EXPECT_EQ(userData().m_Info.active_stage, 3);

    // The refusal left the popup open with its choice, so the same button is tapped again without
    // picking the stage anew.
    ui.tap("OnClick_SelectStage");
    EXPECT_EQ(account().info.active_stage, 2);
    EXPECT_EQ(userData().m_Info.active_stage, 2);
    EXPECT_FALSE(homeUI().m_Adventure->activeSelf());

    openStages("BattleUI");
    EXPECT_TRUE(ui.shows(cell(2).m_OnSelect));
    ui.tap("StoryMode/OnClick_Close");
    EXPECT_FALSE(ui.shows("Mode_0"));
    EXPECT_TRUE(ui.canTap("OnClick_BossStart"));
}

// A stage change whose answer comes late, and a boss that leaves at once, hand over to the battle: the second tap of a
// double tap on either lands on nothing, not on the home screen beneath.
TEST_F(Story, TheSecondTapOfAStageChangeOrABossLandsOnNothing) {
    logIn();
    openStages();
    ui.tap(cell(2).m_Title);
    injectFault("/battle/activeStageChange", "delay", {{"ms", 1000}});
    // The position is taken before the tap, because the button is gone by the time the second tap
    // is tried.
    const Vec2 change = ui.reach("OnClick_SelectStage");
    ui.tapWithoutSettling("OnClick_SelectStage");
    ui.waitUntil("the hub to close", [] { return !homeUI().m_Adventure->activeSelf(); });
    EXPECT_FALSE(ui.quickTapReaches(change));
    ui.settle();
    EXPECT_EQ(account().info.active_stage, 2);

    ui.tap("OnClick_PlayMain");
    openStages();
    const Vec2 boss = ui.reach(cell(4).m_Boss);
    ui.tapWithoutSettling(cell(4).m_Boss);
    EXPECT_FALSE(ui.quickTapReaches(boss));
    ui.settle();
    EXPECT_TRUE(battleManager().m_IsBoss);
    EXPECT_FALSE(ui.shows("UI_Charge") || ui.shows("UI_Shop"));
}

TEST_F(Story, BeatingTheNextBossLengthensTheList) {
    logIn();
    openStages();
    ui.tap(cell(4).m_Boss);
    // The whole fight runs during this wait, so it gets a limit of its own.
    ui.waitFor("Win_Close", 300);
    ui.tap("Win_Close");
    openStages("BattleUI");
    EXPECT_EQ(panel().listView->itemCount(), 5);
    EXPECT_EQ(ui.textOf(panel().m_Boss_Chance), "9");
}

TEST_F(Story, AChosenBossReplacesTheQuickOneButNotTheFightUnderWay) {
    logIn();
    ui.tap("OnClick_PlayBattle");
    ui.waitUntil("a battle", [] { return battleManager().m_IsStart; });
    // Asks for the quick boss while a normal battle runs. Stage 2 is then chosen before any boss
    // has started, and the single start request must name that stage.
    hud().BossStart();
    panel().Boss_Clear_Change();
    homeUI().m_Adventure->Open();
    homeUI().m_Adventure->Mode_0();
    ui.step(2);
    cell(2).Boss();
    ui.waitUntil("the boss", [&] { return requestCount("/battle/bossBattleStart") == 1; }, 300);
    EXPECT_EQ(lastRequest("/battle/bossBattleStart")["stage"].asInt(), 2);

    // Changes the stored stage in the middle of the fight. The reward request must still name 2,
    // the stage that the fight began with.
    battleManager().m_Boss_Stage = 1;
    ui.waitFor("Win_Close", 300);
    EXPECT_EQ(lastRequest("/battle/bossreward")["stage_num"].asInt(), 2);
}

TEST_F(Story, ASweepFromHomeShowsAndFilesItsReward) {
    // A first clear brings a jewel.
    server.edit([](devserver::Call& call) {
        // Stage 2 is left out although 3 is cleared, so its sweep counts as a first clear. The
        // single chance makes every later attempt run into the purchase popup.
        call.info().boss_clear = {1, 3};
        call.info().boss_chance = 1;
    });
    logIn();
    openStages();
    // Added after the login, so the client can learn of this piece and its open socket only from
    // the sweep's answer. `before` is read afterwards and therefore ends with it.
    server.edit([](devserver::Call& call) { devserver::addEquipment(call, 200101).sockets[0].open = true; });
    const devserver::Account before = account();
    ui.tap(cell(2).m_Boss_clear);
    EXPECT_EQ(lastRequest("/battle/bossSweep")["stage_num"].asInt(), 2);
    EXPECT_EQ(ui.textOf(hud().m_ResultUI->m_Gold_Text), "800");
    EXPECT_EQ(hud().m_ResultUI->listView->itemCount(), 5);
    ui.tap("Win_Close");

    const devserver::Account after = account();
    ASSERT_EQ(after.jewels.size(), before.jewels.size() + 1);
    const devserver::Jewel& jewel = after.jewels.back();
    EXPECT_TRUE(userData().m_Dic_Jewel.at(jewel.itemId)->m_Dic_Jewel_Info.contains(jewel.serverId));
    EXPECT_TRUE(userData().m_Dic_Equipment.at(before.equipment.back().serverId)->m_Jewel_Slot[0].mIs_Open);
    EXPECT_EQ(homeUI().m_Gold->text(), grouped(after.info.game_money));
    EXPECT_EQ(ui.textOf(panel().m_Boss_Chance), "0");

    // With no chance left, both the sweep and the boss lead to the purchase popup. Confirming it
    // must neither send a second sweep nor start a boss fight.
    for (const auto& button : {cell(2).m_Boss_clear, cell(4).m_Boss}) {
        ui.tap(button);
        ui.tap("Buy_Resource_Popup/onClick_OK");
    }
    EXPECT_EQ(requestCount("/battle/bossSweep"), 1);
    EXPECT_FALSE(battleManager().m_IsBoss);
}

// A sweep lists every item that its answer names, whatever the count beside it.
TEST_F(Story, ASweepListsEveryItemNamedWhateverItsCount) {
    server.edit([](devserver::Call& call) { call.info().boss_chance = 1; });
    logIn();
    openStages();
    // Doubled braces are literal ones for the formatter. The answer repeats the client's own info,
    // so only the rewards are new: 80 and 81 as consumables and 71 as a first-clear jewel make the
    // three rows.
    const std::string answer = fmt::format(R"({{"code": 200, "data": {{"info": {},
        "add_reward": {{"game_money": 0, "consume_item": {{"80": null, "81": {{}}}}, "magic_stone": [1]}},
        "firstClear": {{"jewels": {{"71": "1"}}}}}}}})",
                                           jsonText(toJson(userData().m_Info)));
    injectFault("/battle/bossSweep", "replace", {{"body", answer}});
    ui.tap(cell(2).m_Boss_clear);
    EXPECT_EQ(hud().m_ResultUI->listView->itemCount(), 3);
}

TEST_F(Story, ASweepsLevelUpCountsEveryCharactersSpiritsOnce) {
    server.edit([](devserver::Call& call) { call.account().pveTeam = {1001}; });
    // Keeps the rewards of the battle in the background out of the account, so that the level can
    // rise through the sweep alone.
    injectFault("/battle/reward", "refuse", {}, 0);
    logIn();
    openStages();
    // Set after the login, so the client still shows level 30 until the sweep's answer arrives.
    server.edit([](devserver::Call& call) { call.info().user_exp = 16400; });
    ui.tap(cell(1).m_Boss_clear);
    EXPECT_EQ(ui.textOf(homeUI().m_LevelupUI->m_Prev_Level), "Lv. 30");
    EXPECT_EQ(ui.textOf(homeUI().m_LevelupUI->m_Current_Level), "Lv. 31");
    ui.tap("LevelupUI/OnClick_Close");

    const auto powers = [] {
        return std::pair(dataManager().FindUnitID(1001)->m_Power, dataManager().FindUnitID(1002)->m_Power);
    };
    const auto swept = powers();
    // The second login builds the powers anew from the account. Equal values show that the
    // level-up neither skipped nor doubled anything, for 1001 in the team and for 1002 outside it.
    logIn();
    EXPECT_EQ(powers(), swept);
}

TEST_F(Story, TheUnusedBossPartsAreFilledAndOnlyTheFirstCloses) {
    logIn();
    openStages();
    StoryMode_Popup& popup = *panel().m_StoryMode_Popup;
    popup.BossChangeFalseCreate();
    popup.Open();
    ui.waitFor("StoryMode_Popup");
    EXPECT_THAT(ui.textOf("StoryMode_Popup"), HasSubstr(withLineBreaks(msgText(250, RepeatedRow::Last))));
    popup.Close();

    popup.BossChangeAddCreate();
    popup.Open();
    ui.waitFor("StoryMode_Popup");
    EXPECT_THAT(ui.textOf("StoryMode_Popup"), HasSubstr(msgText(211, RepeatedRow::Last)));
    popup.Close();
    // Both parts were opened and closed the same way, yet only the first is hidden again.
    EXPECT_TRUE(!popup.m_BossChangeFalse->activeSelf() && popup.m_BossChangeAdd->activeSelf());
}

// The stage-change question, its button and the stage title are read as one row of sub-queries: of a repeated id the
// first row counts.
TEST_F(Story, TheStageChangeQuestionTakesTheFirstOfRepeatedTexts) {
    logIn();
    openStages();
    // Read before the insert, since afterwards the last row of each id would be the added one.
    const std::string question = msgText(301, RepeatedRow::Last), ok = msgText(100, RepeatedRow::Last);
    letRowsRepeat({"string_msg"});
    editMaster("INSERT INTO string_msg (string_msg, English) VALUES (301, 'later {0}'), (100, 'later')");
    ui.tap(cell(2).m_Title);
    const StoryMode_Popup& popup = *panel().m_StoryMode_Popup;
    EXPECT_EQ(popup.m_StageMove_text->text(), withLineBreaks(formatText(question, ui.textOf(cell(2).m_Title))));
    EXPECT_EQ(popup.m_StageMoveOk_Text->text(), ok);
}
