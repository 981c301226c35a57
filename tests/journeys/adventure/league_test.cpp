/*
 * Plays the league arena through the game's own screens against a development server, from the
 * opponent list to the fight, record, ranking and shop. Tests tap controls by name, then compare
 * the widgets with the client's data, the requests sent and the server's account. Server edits and
 * replaced answers are made before the tap that triggers the request they are meant for. Some
 * tests call a screen's methods directly, to reach states or timings that taps do not give.
 */
#include "app/scene_manager.h"
#include "app/startup/app_main.h"
#include "battle/battle_manager.h"
#include "battle/view/battle_ui.h"
#include "battle/view/result_ui.h"
#include "devserver/api.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "screens/adventure/adventure.h"
#include "screens/adventure/league_shop.h"
#include "screens/adventure/league_tabs.h"
#include "screens/adventure/pvp_mode.h"
#include "screens/adventure/pvp_scene.h"
#include "screens/adventure/pvp_user.h"
#include "screens/adventure/ui_team_view.h"
#include "screens/home/game_main_ui.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"
#include "ui/texts.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Arena : GameTest {
    // Runs before the test's body, so the account is already prepared when a test logs in.
    Arena() {
        support::makeVeteran(server, userId, 3);
        server.edit([](devserver::Call& call) { call.info().user_level = 30; });
    }

    void openArena() {
        logIn();
        ui.tap("OnClick_Pvp");
    }
    // The data is spliced in as raw JSON text, without escaping, so it must be a complete JSON
    // value.
    void answerWith(const std::string& path, const std::string& data) {
        injectFault(path, "replace", {{"body", R"({"code":200,"data":)" + data + "}"}});
    }
    // This and the accessors below follow the home screen's pointers without a check, so they are
    // for use after logging in.
    static PvpMode& panel() { return *homeUI().m_Adventure->m_PvpMode; }
    static pvp_User_List& list() { return *panel().m_pvp_User_List; }
    static pvp_User& opponent(int row) { return *list().m_Array_pvp_User.at(row); }
    static Shop_Buy_Popup& purchase() { return *panel().m_pvp_Shop->m_Shop_Buy_Popup; }
};

}  // namespace

TEST_F(Arena, ViewsAnOpponentBeatsItAndClimbs) {
    openArena();
    EXPECT_EQ(ui.textOf(list().m_pvp_my_info->m_NormalRank), "50");
    ui.tap("OnClick_record");
    EXPECT_TRUE(ui.shows(panel().m_pvp_Record->m_EmptyNote));
    ui.tap("OnClick_pvp");
    // A copy, since the row may hold another opponent by the time the record is compared after the
    // fight.
    const Vs_list rival = opponent(0).m_Vs_list;
    ui.tap("TeamView");
    EXPECT_EQ(ui.textOf(panel().m_UI_TeamView->m_Title), rival.nickname);
    int64_t power = 0;
    // The units come from the team view's request, the total from the opponent list, so the two
    // answers must agree.
    for (const auto& unit : *opponent(0).m_List_EnemyUnit) power += unit->m_Power;
    EXPECT_EQ(power, rival.power);
    ui.tap("UI_TeamView/OnClick_Close");

    ui.tap("OnClick_PlayPvp");
    ui.waitFor("Win_Pvp_Close", 300);
    EXPECT_EQ(ui.textOf(battleManager().m_BattleUI->m_ResultUI->m_after_rank_Text), "40");
    ui.tap("Win_Pvp_Close");
    ui.tap("OnClick_Pvp");
    EXPECT_EQ(ui.textOf(list().m_pvp_my_info->m_NormalRank), "40");
    EXPECT_EQ(ui.textOf(list().m_PvpCount), uiFormat(2015, RepeatedRow::Last, 4));

    ui.tap("OnClick_record");
    // The 10 at the end is the climb from rank 50 to rank 40.
    EXPECT_EQ(ui.textOf("pvp_user_Record"),
              concat(uiText(61005, RepeatedRow::Last), " | ", rival.nickname, " | 2025-01-15 12:00:00 | 10"));
    // An empty record is 10 high, as the refused history further down shows, so this one row adds
    // 112.
    EXPECT_EQ(panel().m_pvp_Record->m_Content->size().y, 122);
}

// The fight's answer closes the hub and asks for the battle scene: until that shows, a tap lands on nothing, not on the
// home screen beneath, though it comes long after the tap that asked for the fight.
TEST_F(Arena, ATapWhileAFightHandsOverLandsOnNothing) {
    openArena();
    injectFault("/fightleague/matchinfo", "delay", {{"ms", 1000}});
    // Looked up before the tap, as the button goes away with the hub and the later tap needs its
    // place.
    const Vec2 at = ui.reach("OnClick_PlayPvp");
    // Returns without waiting for the delayed answer; settling here would run past the moment
    // under test.
    ui.tapWithoutSettling("OnClick_PlayPvp");
    ui.waitUntil("the hub to close", [] { return !homeUI().m_Adventure->activeSelf(); });
    EXPECT_FALSE(ui.quickTapReaches(at));
    ui.settle();
    EXPECT_EQ(gameGlobal().main->m_CurrentType, SceneType::BATTLE);
    EXPECT_FALSE(ui.shows("UI_Charge"));
    // Still one request, so the second tap did not ask for another fight.
    EXPECT_EQ(requestCount("/fightleague/matchinfo"), 1);
}

TEST_F(Arena, AFightWithoutATicketOffersOne) {
    server.edit([](devserver::Call& call) {
        call.info().fight_league_chance = 0;
        call.info().fight_league_use_count = 7;  // beyond the last price
        // Takes the whole balance, so that the 60 granted below are all the account has.
        devserver::charge(call, {devserver::currency::Emeralds, call.info().game_cash});
    });
    grant("302x60");
    openArena();
    ui.tap("OnClick_PlayPvp");
    EXPECT_EQ(requestCount("/fightleague/matchinfo"), 0);
    // With 7 uses, past the end of the price list, the last price of 50 still applies.
    EXPECT_THAT(ui.textOf("UI_Using"), HasSubstr("50"));
    ui.tap("UI_Using/OnClcik_Btn");
    EXPECT_EQ(ui.textOf(list().m_PvpCount), uiFormat(2015, RepeatedRow::Last, 1));
    // 60 granted less the price of 50.
    EXPECT_EQ(userData().m_Info.game_cash, 10);

    ui.tap("OnClick_Pvp_Charge");
    ui.tap("UI_Using/OnClcik_Btn");
    EXPECT_TRUE(ui.shows("Buy_Resource_Popup"));
    // The 10 left cannot pay for another ticket, so the client offers emeralds and sends no second
    // purchase.
    EXPECT_EQ(requestCount("/fightleague/purchaseFightLeagueChance"), 1);
}

TEST_F(Arena, TheRankingHasMedalsAndTeamsOfTwoPages) {
    openArena();
    ui.tap("OnClick_Ranking");
    const auto& rows = panel().m_pvp_Ranking->m_Array_pvp_User;
    // Rows count from 0: the third place still has a medal, and the fourth is the first to show
    // its number.
    EXPECT_TRUE(ui.shows(rows[2]->m_HighRank) && !ui.shows(rows[2]->m_NormalRank));
    EXPECT_EQ(ui.textOf(rows[3]->m_NormalRank), "4");
    ui.tap("pvp_Ranking/TeamView");
    const UI_TeamView& view = *panel().m_UI_TeamView;
    ui.tap("UI_TeamView/Next");
    EXPECT_EQ(view.m_Team->text(), uiText("880_b", RepeatedRow::Last));
    EXPECT_TRUE(ui.shows(view.m_Array_Unit_Panel[9]->m_Icon) && !ui.shows(view.m_Array_Unit_Panel[10]->m_Icon));
    // Panel 9 is labelled 4, as panel 3 is on the first page, so a team has six panels and the
    // numbering starts again: 9 - 6 + 1 = 4.
    EXPECT_EQ(view.m_Array_Unit_Panel[9]->m_NumBer->text(), uiFormat(884, RepeatedRow::Last, 4));
    homeUI().m_Adventure->Open();
    // Opening the adventure hub again must close both the team view and the arena panel beneath
    // it.
    EXPECT_FALSE(view.activeSelf() || panel().activeSelf());
}

TEST_F(Arena, OddIdsAndLineUpsReachTheViewAndTheBattleIntact) {
    // Has characters that mean something in a query string: unescaped, the id would be cut at the
    // &, and decoded once too often, %41 would become A.
    const std::string id = "a&id=b %41";
    answerWith("/fightleague/list",
               R"({"my_rank":1,"reward_remain_sec":2,"vs_list":[{"id":")" + id + R"(","rank":9}]})");
    openArena();
    EXPECT_FALSE(opponent(1).activeSelf());
    ui.runFor(4);
    // The run goes on past the 2 seconds of the answer, and the last text drawn is still one
    // second.
    EXPECT_EQ(ui.textOf(panel().m_Reward_Text), "00:00:01");

    // The team maps a position to a character id. Position 12 lies past two teams of six, which
    // use 0 to 11, and "x", "y" and "null" are no numbers.
    const std::string lineUp = R"({"match_info":{
        "character":[{"character_id":1001,"character_equip_item":{"top":{"server_id":"theirs"}}},
                     {"character_id":1002},{"character_id":1003},{"character_id":1004},{"character_id":20001},
                     {"character_id":777}],
        "team":{"7":"1002","0":"1001","12":"1003","x":"1003","1":"y","2":"20001","3":"null","4":"1004"}}})";
    answerWith("/fightleague/matchinfo", lineUp);
    ui.tap("TeamView");
    EXPECT_EQ(lastRequest("/fightleague/matchinfo")["match_id"].asString(), id);
    // The request carries two ids: match_id is the opponent's and id is the player's own.
    EXPECT_EQ(lastRequest("/fightleague/matchinfo")["id"].asString(), userId);
    ui.tap("UI_TeamView/Next");
    EXPECT_TRUE(panel().m_UI_TeamView->m_Array_Unit_Panel[7]->m_Icon->sprite());
    ui.tap("UI_TeamView/OnClick_Close");

    // Set anew, as the fight sends its own request after the one for the team view.
    answerWith("/fightleague/matchinfo", lineUp);
    ui.tap("OnClick_PlayPvp");
    EXPECT_EQ(battleManager().m_match_id_temp, id);
    std::vector<int> ids;
    for (const auto& unit : battleManager().m_List_pvpUnit) ids.push_back(unit->m_character_ID);
    // Just the heroes at positions 0 and 7 reach the battle, in that order, though the team names
    // 7 first.
    EXPECT_THAT(ids, ElementsAre(1001, 1002));
}

TEST_F(Arena, ARepeatedHeroIsBuiltFromEachOfItsRecords) {
    openArena();
    answerWith("/fightleague/matchinfo", R"({"match_info":{
        "character":[{"character_id":1001,"character_base_strength":10},{"character_id":1001,"character_base_strength":50}],
        "team":{"0":"1001"}}})");
    ui.tap("TeamView");
    std::vector<double> strengths;
    for (const auto& unit : *opponent(0).m_List_EnemyUnit) strengths.push_back(unit->m_character_base_strength);
    // One position gives two units, one for each record with that id; their order is left open.
    EXPECT_THAT(strengths, testing::UnorderedElementsAre(10, 50));
}

TEST_F(Arena, AMatchDropsAPendingBossButALateLineUpStartsNone) {
    openArena();
    BattleManager& battle = battleManager();
    opponent(0).PlayPvp();
    // Gives the row another opponent while its match request is still under way. The late answer
    // must then start nothing: the panel stays open and no match id is kept.
    opponent(0).UserData(opponent(1).m_Vs_list);
    ui.settle();
    EXPECT_EQ(requestCount("/fightleague/matchinfo"), 1);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(battle.m_match_id_temp, "");

    ui.waitUntil("a battle", [&] { return battle.m_IsStart; });
    battle.m_BattleUI->BossStart();
    // Without a boss on screen here, the check below that it is gone would prove nothing.
    ASSERT_TRUE(battle.m_BattleUI->m_Boss_active->activeSelf());
    // Hands the row an empty answer directly, which is enough to switch the running battle to a
    // match.
    opponent(0).PlayPvpRes({});
    EXPECT_TRUE(battle.m_IsPvp);
    EXPECT_FALSE(battle.m_IsBoss || battle.m_BattleUI->m_Boss_active->activeSelf());
}

TEST_F(Arena, TheHistoryShowsFallsAndDropsWhatDoesNotFit) {
    openArena();
    std::string matches = R"({"win":false,"value":-3,"nickname":"Wren","date":"yesterday"})";
    // With the loss above this makes 21 matches, one more than the 20 that the log line says are
    // shown.
    for (int i = 0; i < 20; ++i) matches += R"(,{"win":true,"value":0,"nickname":"Sora","date":"today"})";
    answerWith("/fightleague/history", R"({"history":[)" + matches + "]}");
    ui.tap("OnClick_record");
    const auto& rows = panel().m_pvp_Record->m_Array_pvp_user_Record;
    EXPECT_TRUE(ui.shows(rows[0]->m_Lose) && ui.shows(rows[0]->m_Arrow[0]) && !ui.shows(rows[0]->m_Arrow[1]));
    // The fall of -3 is written as 3, its direction shown by the arrow, and a change of 0 is
    // written as a dash.
    EXPECT_EQ(rows[0]->m_Value_Text->text() + rows[1]->m_Value_Text->text(), "3-");
    EXPECT_TRUE(logged("20 of 21"));

    injectFault("/fightleague/history", "refuse");
    ui.tap("OnClick_record");
    EXPECT_FALSE(ui.shows("pvp_user_Record"));
    // After a refused request the rows of the earlier answer must not stay, so the height is back
    // to that of an empty record.
    EXPECT_EQ(panel().m_pvp_Record->m_Content->size().y, 10);
}

TEST_F(Arena, BuysABookInTheLeagueShop) {
    grant("411x90");
    logIn();
    // The account may hold some of these books already, so the purchase is checked as a
    // difference.
    const int64_t books = heldCount(userData().m_Dic_consume_item, 81);
    ui.tap("GameMainUI/OnClick_Adventure");
    ui.tap("Mode_BtShop");
    const auto& frame = panel().m_pvp_Shop->m_pvp_ShopItem.at(1)->m_ItemBg;
    frame->setActive(false);
    ui.tap("OnClick_Shop");  // Refills the rows: a frame that is found shows.
    EXPECT_TRUE(ui.shows(frame));
    ui.tap("Buy_open[1]");
    const auto expectTotal = [&](const char* total, bool affordable) {
        EXPECT_EQ(purchase().m_price->text(), total);
        EXPECT_EQ(purchase().m_BuyBtn->interactable(), affordable) << total;
    };
    ui.tap("CountMax");
    expectTotal("90", true);
    ui.tap("CountUp");
    // Counting up may go past what the points pay for: 3 x 45 = 135 is more than 90, so the button
    // is disabled, not the count.
    expectTotal("135", false);
    ui.tap("CountMin");
    expectTotal("45", true);
    purchase().m_Item_base->m_Count = 50'000'000;  // the total passes 32 bits
    ui.tap("CountMax");
    // 50,000,000 x 45 = 2,250,000,000, above the signed 32-bit limit of 2,147,483,647. A wrapped
    // total would be negative and look affordable.
    expectTotal("2,250,000,000", false);
    ui.tap("CountMin");

    ui.tap(purchase().m_BuyBtn);
    EXPECT_FALSE(purchase().activeSelf());
    // One book at 45 from the 90 points granted.
    EXPECT_EQ(ui.textOf(panel().m_pvp_Shop->vp_point), "45");
    EXPECT_EQ(heldCount(userData().m_Dic_consume_item, 81), books + 1);
}

TEST_F(Arena, TheServerRefusesWhatWasNotEarnedAndPaysTheDaysRank) {
    const auto code = [&](const char* path, JsonObject keys = {}) { return server.request(path, keys).at("code"); };
    const JsonObject win{{"win", true}, {"match_id", "ladder-2"}};
    // A win is refused until a ticket has been used, and one ticket pays for one reward: the same
    // request gives 409, then 200, then 409 again.
    EXPECT_EQ(code("/fightleague/reward", win), 409);
    EXPECT_EQ(code("/fightleague/purchase", {{"item_id", 80}}), 402);
    EXPECT_EQ(code("/battle/bossSweep", {{"stage_num", 4}}), 409);
    EXPECT_NE(code("/battle/activeStageChange", {{"stage_num", 5}}), 200);
    EXPECT_EQ(code("/fightleague/useticket"), 200);
    EXPECT_EQ(code("/fightleague/reward", win), 200);
    EXPECT_EQ(code("/fightleague/reward", win), 409);

    const size_t mails = account().mail.size();
    for (int day = 0; day < 2; ++day) {
        passTime(devserver::secondsPerDay);
        EXPECT_EQ(code("/fightleague/list"), 200);
    }
    // Two days pass with the list read on each, yet one mail arrives. The ASSERT also keeps
    // front() from being called on an empty list.
    ASSERT_EQ(account().mail.size(), mails + 1);
    EXPECT_EQ(account().mail.front().rank, 2);
}

TEST_F(Arena, TheUnusedMessagesAreFilledAndClose) {
    openArena();
    pvp_popup& popup = *panel().m_pvp_popup;
    // This page takes the ticket question as stored, without a price.
    popup.SetIndex(1);
    popup.SetText();
    // Pages count from 0 and the text members from 1, so page 1 fills m_Menu_2_Text.
    EXPECT_EQ(popup.m_Menu_2_Text->text(), msgText(303, RepeatedRow::Last));

    for (const int page : {0, 2}) {
        popup.SetIndex(page);
        popup.SetText();
        // The page is switched on by hand before opening, and closing must switch off both it and
        // the popup.
        popup.m_Array_Menu_Obj.at(page)->setActive(true);
        popup.Open();
        ui.waitFor("pvp_popup");
        EXPECT_THAT(ui.textOf("pvp_popup"), HasSubstr(msgText(page == 0 ? 1005 : 1007, RepeatedRow::Last)));
        ui.tap("pvp_popup/OnClick_Close");
        EXPECT_FALSE(popup.activeSelf() || popup.m_Array_Menu_Obj.at(page)->activeSelf());
    }
}

TEST_F(Arena, TheUnusedSceneLoadsAndHides) {
    logIn();
    // The callback closes the scene's root once it is loaded, which is what hides the middle part
    // checked below.
    SceneManager::inst()->LoadSceneAsync(SceneType::PVP, true, true, {}, [](const Ref<Scene>& root) { root->Close(); });
    ui.settle();
    ASSERT_TRUE(gameGlobal().PvpScene);
    EXPECT_FALSE(gameGlobal().PvpScene->m_PvpUI->m_UI_Middle->activeSelf());
}

// The arena's captions and rows, the ticket question and balance, the team view's title and position labels and the
// shop popup's lines are each read as one row of sub-queries: of a repeated id the first row counts.
TEST_F(Arena, CaptionsReadAsOneRowTakeTheFirstOfRepeatedTexts) {
    grant("411x90");
    openArena();
    using enum RepeatedRow;
    // Read before the repeated rows go in; afterwards, Last would return the "later" texts.
    const std::string title = uiText(2002, Last), tickets = uiText(2015, Last), refresh = uiText(8005, Last),
                      team = uiText(880, Last), question = msgText(303, Last), balance = msgText(311, Last),
                      page = msgText(1005, Last), held = msgText(432, Last), hint = withLineBreaks(uiText(2012, Last)),
                      fight = uiText(2021, Last), front = uiText(881, Last), back = uiText(884, Last);
    // Has to come before the inserts, which add ids that these tables already hold.
    letRowsRepeat({"string_ui", "string_msg"});
    editMaster(
        "INSERT INTO string_ui (string_ui_id, English) VALUES (2002, 'later'), (2015, 'later {0}'), "
        "(8005, 'later'), (880, 'later'), (1006, 'later'), (2012, 'later'), (2021, 'later'), (881, 'later'), "
        "(884, 'later {0}');"
        "INSERT INTO string_msg (string_msg, English) VALUES (303, 'later {0}'), (311, 'later {0}'), "
        "(1005, 'later'), (432, 'later {0}')");
    // The captions were filled when the arena opened, so they are set again to read the edited
    // tables.
    panel().SetText();
    ui.tap("OnClick_pvp");
    EXPECT_EQ(panel().m_Title_Text->text(), title);
    EXPECT_EQ(list().m_Refresh->text(), refresh);
    EXPECT_EQ(list().m_PvpCount->text(), formatText(tickets, userData().m_Info.fight_league_chance));
    EXPECT_EQ(list().m_pvp_my_info->m_Edit_Text->text(), hint);
    for (const auto& row : list().m_Array_pvp_User) {
        // Not every row has this text, hence the check for null.
        if (row->m_pvp_Text) EXPECT_EQ(row->m_pvp_Text->text(), fight);
    }
    pvp_popup& popup = *panel().m_pvp_popup;
    popup.SetIndex(0);
    popup.SetText();
    EXPECT_EQ(popup.m_Menu_1_Text->text(), page);

    ui.tap("TeamView");
    EXPECT_EQ(ui.textOf(panel().m_UI_TeamView->m_Team), team);
    EXPECT_EQ(panel().m_UI_TeamView->m_Array_Unit_Panel[0]->m_NumBer->text(), front);
    // The label counts from 1, so panel 3 is position 4.
    EXPECT_EQ(panel().m_UI_TeamView->m_Array_Unit_Panel[3]->m_NumBer->text(), formatText(back, 4));
    ui.tap("UI_TeamView/OnClick_Close");
    ui.tap("OnClick_Pvp_Charge");
    // The price is filled in first and the line breaks are converted afterwards, on the finished
    // text.
    EXPECT_THAT(ui.textOf("UI_Using"), HasSubstr(withLineBreaks(formatText(question, list().m_buy_pvp_Ticket_Value))));
    EXPECT_THAT(ui.textOf("UI_Using"), HasSubstr(formatText(balance, userData().m_Info.game_cash)));
    ui.tap("UI_Using/OnClick_Close");

    ui.tap("OnClick_Shop");
    ui.tap("Buy_open[1]");
    EXPECT_EQ(purchase().m_Count->text(),
              formatText(held, heldCount(userData().m_Dic_consume_item, purchase().m_Item_base->m_ID)));
}
