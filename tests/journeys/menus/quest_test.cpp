/*
 * Tests the daily quest panel with its rows, point bar, milestones and campaign popup, partly by
 * taps and partly by calling the widgets directly with made-up data. A usual path is to complete
 * quests on the server, open the panel so that it loads the list, claim, and compare the screen
 * with the account. Order matters: progress made on the server shows only once a list is loaded,
 * and changes to master data are made after the login but before the panel or row that reads them
 * is filled. Other tests inject faults to see what the client shows when an answer is lost,
 * refused or unreadable.
 */
#include "data/query_log.h"
#include "engine/core/strings.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "screens/home/daily_quest.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/quest_reward_popups.h"
#include "screens/home/ui_post.h"
#include "tests/support/game/game_fixture.h"
#include "ui/countdown.h"
#include "ui/ui_text_local.h"

namespace {

struct Quests : GameTest {
    void open() {
        logIn();
        ui.tap("OnClick_Quest");
    }
    // The daily quests are the first entry of the quest window's list.
    static UI_DailyQuest& panel() { return *homeUI().m_UI_Quest->UI_List.at(0)->get<UI_DailyQuest>(); }
    static UI_QuestPopup& host() { return *homeUI().m_UI_Quest_popup; }
    // Gives the row at the top at the moment of the call. A claim can bring another quest there,
    // so a reference kept across one may not show the same quest.
    static UI_Quest_Daily_Quest_Slot& firstRow() {
        return *panel().listView->shownItem(0)->get<UI_Quest_Daily_Quest_Slot>();
    }
    // Keys count from 1 and the list from 0: milestone(3) is entry 2. Key 0 would wrap round to a
    // huge index, which at() rejects.
    static Ref<UI_Quest_Marking_Slot> milestone(int key) { return panel().MakingList.at(size_t(key - 1)); }

    /// Completes five quests of 20 points each.
    void play() {
        // Works on the server alone, so a panel that is already open doesn't learn of it; the
        // tests call this before they open the panel.
        server.edit([](devserver::Call& call) {
            for (const char* event : {"/battle/fastbattle", "/battle/bossSweep", "/fightleague/reward",
                                      "/equip/upgrade", "/character/training"})
                call.report(event, 5);
        });
    }
    void claimAll() {
        while (panel().ListData.data.quest_list.at(0).status == claimStatus::Ready) ui.tap(firstRow().BtnImg);
    }
    /// Gives the client a changed copy of its master database.
    void changeMaster(const std::string& script) {
        const auto copy = folder.path() / "changed.sqlite";
        // The path comes from the database in use, so the copy holds the same rows. Copying throws
        // if the target exists, which allows one change per test.
        std::filesystem::copy_file(masterDb().query("pragma database_list").at(0)["file"].asString(), copy);
        // This writing connection is a temporary that closes at the end of the statement, before
        // the client opens the finished copy on the next line.
        Database(copy, Database::Access::Write).execute(script);
        dataManager().setDatabase(Database(copy));
    }

    // A member, so the folder lasts for the whole test body, as the client goes on reading the
    // copy inside it.
    TemporaryFolder folder;
};

TEST_F(Quests, ClaimsQuestsAMilestoneAndACampaignDay) {
    play();
    open();
    const int64_t emeralds = account().info.game_cash;
    // The milestone is not reached yet, so the tap must send nothing; the count of 0 further down
    // covers it.
    ui.tap(milestone(1));
    ui.tap(firstRow().BtnImg);
    EXPECT_EQ(panel().DailyPoint->text(), "10");
    EXPECT_EQ(homeUI().m_Cash->text(), grouped(emeralds + 20));
    claimAll();
    // The top quest is already claimed, so this tap adds no request: one claim above and five in
    // claimAll() make the 6.
    ui.tap(firstRow().BtnImg);
    EXPECT_EQ(requestCount("/mission/dailyreward"), 6);
    EXPECT_EQ(requestCount("/mission/dailypointreward"), 0);
    // The first quest gave 10 points and the five others 20 each, 110 in all. On a bar 520 wide
    // for 150 points that is about 381.3.
    EXPECT_FLOAT_EQ(panel().ScrollFill->node()->size().x, 520.0f * 110 / 150);
    // The filled part stands for 110 points, so 120 / 110 of its width is the distance of 120
    // points between the first and fourth markers. World units are used on both sides, which makes
    // the scale of the screen cancel out.
    EXPECT_NEAR(milestone(4)->node()->worldPosition().x - milestone(1)->node()->worldPosition().x,
                panel().ScrollFill->node()->worldRect().width * 120 / 110, 0.01);

    ui.tap(milestone(1));
    EXPECT_EQ(host().m_DailyPoint->RewardItemName->text(), msgText(111, RepeatedRow::Last));
    ui.tap("on_Click_Close_Btn");
    EXPECT_EQ(milestone(1)->Btn->sprite()->name, "icon_chest_open");
    ui.tap(milestone(2));
    EXPECT_EQ(host().m_DailyPoint->RewardItemName->text(), itemName(*dataManager().itemInfo(50), RepeatedRow::Last));
    ui.tap("on_Click_Close_Btn");

    // The third milestone opens the campaign popup, where a day is claimed, instead of paying a
    // reward of its own.
    ui.tap(milestone(3));
    const int64_t books = heldCount(userData().m_Dic_consume_item, 80);
    EXPECT_TRUE(std::ranges::none_of(host().m_Campagin->node()->getAllInChildren<Image>(), [](const Ref<Image>& image) {
        return image->sprite() && image->sprite()->name == "selection";
    })) << "the day that is ready is not marked";
    // The second day is not ready, so the tap is only logged and the popup stays open for the
    // first day.
    ui.tap("UI_QuestCampaginRewardSlot[1]");
    EXPECT_TRUE(logged("No Receive"));
    grant("302x35 301x700");  // Balances that changed meanwhile come with the claim's answer.
    ui.tap("UI_QuestCampaginRewardSlot[0]");
    EXPECT_FALSE(host().activeSelf());
    EXPECT_EQ(heldCount(userData().m_Dic_consume_item, 80), books + 20);
    EXPECT_EQ(homeUI().m_Cash->text(), grouped(account().info.game_cash));
    EXPECT_EQ(homeUI().m_Gold->text(), grouped(account().info.game_money));
    // The claim closed the popup, so it is opened again to see the day marked as received.
    ui.tap(milestone(3));
    EXPECT_TRUE(host().m_Campagin->RewardSlot[0]->GetObject->activeSelf());
    EXPECT_EQ(ui.findAll("UI_QuestCampaginRewardSlot").size(), 7u);
    ui.tap("On_Close_Btn");
    ui.tap("On_btn_Click_Back");
    EXPECT_FALSE(ui.shows("UI_Quest"));
}

TEST_F(Quests, AClaimWhoseAnswerIsLostOrRefusedShowsWhatTheServerHolds) {
    play();
    open();
    // Searches by quest rather than by position, since the list that follows a claim may put the
    // quest elsewhere. The quest must be in the list.
    const auto statusOf = [&](int groupIndex) {
        const auto& quests = panel().ListData.data.quest_list;
        return std::ranges::find(quests, groupIndex, &DailyListRes::Quest_list::mission_group_index)->status;
    };
    // With "cut" and "garble" the server has carried out the claim and only its answer is lost or
    // unreadable, so the quest is received. With "refuse" nothing was paid and the quest stays
    // ready. In all three cases the client finds out by asking for the list once more.
    for (const auto& [fault, status] :
         {std::pair{"cut", claimStatus::Received}, {"refuse", claimStatus::Ready}, {"garble", claimStatus::Received}}) {
        // Noted before the tap, because afterwards the top row may show another quest.
        const int quest = panel().ListData.data.quest_list.at(0).mission_group_index;
        const int lists = requestCount("/mission/dailylist");
        injectFault("/mission/dailyreward", fault);
        ui.tap(firstRow().BtnImg);
        ui.settle();
        EXPECT_EQ(requestCount("/mission/dailylist"), lists + 1) << fault;
        EXPECT_EQ(statusOf(quest), status) << fault;
    }
    injectFault("/mission/dailypointreward", "cut");
    // The two claims that the server carried out above have brought enough points for the first
    // milestone.
    ui.tap(milestone(1));
    ui.settle();
    EXPECT_EQ(panel().ListData.data.box_list.at(0).status, claimStatus::Received);
}

TEST_F(Quests, ACampaignDayWhoseClaimIsLostShowsWhatTheServerHolds) {
    play();
    open();
    // The campaign opens from the third milestone, which needs the points of all the quests
    // claimed here.
    claimAll();
    ui.tap(milestone(3));
    injectFault("/mission/campaignRewardReceive", "cut");
    ui.tap("UI_QuestCampaginRewardSlot[0]");
    EXPECT_TRUE(host().m_Campagin->RewardSlot[0]->GetObject->activeSelf()) << "the day is marked received";
    ui.tap("UI_QuestCampaginRewardSlot[0]");
    // The second tap falls on a day already shown as received, so the count stays at 1.
    EXPECT_EQ(requestCount("/mission/campaignRewardReceive"), 1);
}

// Until the list that follows a claim comes back, its row still offers the claim.
TEST_F(Quests, ASecondTapBeforeTheListComesBackSendsNoSecondClaim) {
    play();
    open();
    // The place is taken once and tapped directly later, so the second tap lands there whatever
    // state the row is in.
    const engine::Vec2 button = ui.reach(firstRow().BtnImg);
    // The empty entry is the round in which the claim itself succeeds.
    for (const char* fault : {"", "cut", "refuse"}) {
        const int claims = requestCount("/mission/dailyreward"), lists = requestCount("/mission/dailylist");
        if (*fault) injectFault("/mission/dailyreward", fault);
        // Holding the list back for 1500 ms opens the gap in which the second tap must fall.
        injectFault("/mission/dailylist", "delay", {{"ms", 1500}});
        ui.tapWithoutSettling(firstRow().BtnImg);
        // By the time the list is asked for, the claim is over, so the tap that follows meets a
        // row whose data is out of date, not a claim still under way.
        ui.waitUntil("the list asked again", [&] { return requestCount("/mission/dailylist") > lists; });
        ui.tapAt(button);
        ui.settle();
        EXPECT_EQ(requestCount("/mission/dailyreward"), claims + 1) << fault;
        EXPECT_EQ(requestCount("/mission/dailylist"), lists + 1) << fault;
    }
    // Three rounds made three claims. A fourth going through shows that taps are held back only
    // until the list arrives.
    ui.tap(firstRow().BtnImg);
    EXPECT_EQ(requestCount("/mission/dailyreward"), 4) << "the hold ends with the list";
}

TEST_F(Quests, ARepeatedMilestoneKeyReadsItsLastRow) {
    play();
    // Not open(): the changed master data has to be in place after the login and before the panel
    // reads it.
    logIn();
    changeMaster(R"(
        insert into main_mission (mission_group_ID, mission_group_index, mission_index_key,
                                  refernce_mission_reward_const_id_1, mission_reward_value_1, mission_reach_value)
        values (2, 1, 1, 311, 5, 40))");
    ui.tap("OnClick_Quest");
    EXPECT_EQ(milestone(1)->Point->text(), "40");
    claimAll();
    ui.tap(milestone(1));
    const UI_DailyPointRewardPopup& popup = *host().m_DailyPoint;
    EXPECT_EQ(popup.RewardItemName->text(), msgText(110, RepeatedRow::Last));
    // Both the marker and the popup take the threshold from the added row, hence 40 here as well.
    EXPECT_EQ(popup.RewardText->text(), uiFormat(6012, RepeatedRow::Last, 40));
}

// The repeat gives gold for points, another title and a target of 4; the row also logs what it reads its texts by.
TEST_F(Quests, ARepeatedQuestKeyReadsItsLastRow) {
    logIn();
    letRowsRepeat({"main_mission"});
    editMaster(R"(
        insert into main_mission (mission_group_ID, mission_group_index, refernce_mission_title_text,
                                  mission_title_text, refernce_mission_sub_text, mission_sub_text, mission_reach_value,
                                  refernce_mission_reward_const_id_1, mission_reward_value_1)
        values (1, 1, 1900, 26104, 1900, 26105, 4, 313, 500))");
    ui.tap("OnClick_Quest");
    const UI_Quest_Daily_Quest_Slot& row = firstRow();
    const DailyListRes::Quest_list& quest = panel().ListData.data.quest_list.at(0);
    // The added row repeats the key of quest 1, so the checks below mean something only if that
    // quest is at the top.
    ASSERT_EQ(quest.mission_group_index, 1);
    EXPECT_EQ(ui.textOf(row.TypeTxt), uiText(26104, RepeatedRow::Last));
    EXPECT_EQ(ui.textOf(row.NameTxt), uiFormat(26105, RepeatedRow::Last, 4));
    EXPECT_EQ(row.DetailProgress->text(), uiFormat(6011, RepeatedRow::Last, quest.state, 4));
    EXPECT_TRUE(std::ranges::none_of(row.node()->getAllInChildren<Image>(true), [](const Ref<Image>& image) {
        return image->fill != Image::Fill::None;
    })) << "the row gives its progress as a count only";
    // Gold has taken the place of points as the reward, so the points label must be empty.
    EXPECT_EQ(row.RewardPointCountTxt->text(), "");
    EXPECT_TRUE(ui.shows(row.Reward[0]));
    EXPECT_EQ(row.Reward[0]->sprite()->name, "game_money");
    EXPECT_FALSE(row.RewardObj[1]->activeSelf());
    EXPECT_TRUE(logged(replaceAll(IndexColumnQuery, "?", "1900")));
    EXPECT_TRUE(logged(replaceAll(textQuery("string_ui"), "?", "26105")));
}

// The rows and the reward popup read their formats as sub-queries, which give an id's first row; the campaign day
// label keeps the last row that it reads.
TEST_F(Quests, RepeatedFormatTextsGiveTheFirstRowButTheDayLabelTheLast) {
    play();
    logIn();
    // Read before the ids are repeated, while the last row is also the first. These are the texts
    // expected later, except for the day label.
    const std::string progress = uiText(6011, RepeatedRow::Last), refresh = uiText(6008, RepeatedRow::Last),
                      reward = uiText(6012, RepeatedRow::Last);
    letRowsRepeat({"string_ui"});
    editMaster(
        fmt::format("INSERT INTO string_ui (string_ui_id, {}) VALUES (6011, 'later {{0}}'), (6008, 'later {{0}}'), "
                    "(6012, 'later {{0}}'), (6014, 'day {{0}} later')",
                    languageColumn()));
    ui.tap("OnClick_Quest");
    const DailyListRes::Quest_list& quest = panel().ListData.data.quest_list.at(0);
    // An empty second argument leaves the target out of the expected text, so only the part up to
    // the current count is compared.
    EXPECT_THAT(firstRow().DetailProgress->text(), testing::StartsWith(formatText(progress, quest.state, "")));
    EXPECT_EQ(ui.textOf(panel().RefreshText), formatText(refresh, 0));
    claimAll();
    ui.tap(milestone(1));
    EXPECT_EQ(host().m_DailyPoint->RewardText->text(), formatText(reward, milestone(1)->Point->text()));
    ui.tap("on_Click_Close_Btn");
    ui.tap(milestone(3));
    // Matches the added row, which is the last one, with the number of the day left open.
    EXPECT_THAT(host().m_Campagin->RewardSlot.at(0)->DayText->text(), testing::MatchesRegex("day [0-9]+ later"));
}

TEST_F(Quests, AMarkerShowsItsStatusAndItsThreshold) {
    open();
    UI_Quest_Marking_Slot& marker = *milestone(2);
    const UI_DailyQuest& daily = panel();
    // frame is the expected index into the panel's backgrounds, picture the one into its icons.
    struct Case {
        int status;
        size_t frame, picture;
    };
    // A status of no known kind keeps the frame before it.
    for (const auto& [status, frame, picture] :
         {Case{1, 1, 2}, Case{2, 0, 3}, Case{1, 1, 2}, Case{7, 1, 2}, Case{0, 0, 2}}) {
        marker.SetIcon(2, 2, status);
        EXPECT_EQ(marker.BG->sprite(), daily.BGs.at(frame)) << status;
        EXPECT_EQ(marker.BG->node()->size(), daily.BGs.at(frame)->nativeSize() / 1.5f) << status;
        EXPECT_EQ(marker.Btn->sprite(), daily.icons.at(picture)) << status;
    }
    marker.m_point = 50;
    // 50 of 150 points on a bar 600 long is 200 to the right of the start.
    marker.SetPos(150, 600);
    EXPECT_FLOAT_EQ(marker.node()->anchoredPosition().x, marker.StartPosX + 200);
}

TEST_F(Quests, TheRewardOfAMilestoneWithoutARowKeepsTheFiguresBefore) {
    open();
    UI_DailyPointRewardPopup& popup = *host().m_DailyPoint;
    // Key 99 has no row and nothing was shown before, so the threshold in the text is 0. After
    // milestone 2 has been shown, the same key must leave that milestone's name and text standing.
    popup.SetRewardReslut(2, 99);
    EXPECT_EQ(popup.RewardText->text(), uiFormat(6012, RepeatedRow::Last, 0));
    popup.SetRewardReslut(2, 2);
    const std::string name = popup.RewardItemName->text(), reached = popup.RewardText->text();
    EXPECT_EQ(name, itemName(*dataManager().itemInfo(50), RepeatedRow::Last));
    popup.SetRewardReslut(2, 99);
    EXPECT_EQ(popup.RewardItemName->text(), name);
    EXPECT_EQ(popup.RewardText->text(), reached);
}

TEST_F(Quests, TheServerPaysEachOnceADay) {
    // Sends requests straight to the server without the client, so the answers tested are the
    // server's own rules and not what the buttons allow.
    const auto code = [&](const std::string& path, JsonObject keys = {}) {
        return server.request("/mission/" + path, std::move(keys)).at("code").as_int64();
    };
    const auto claim = [&](int quest) {
        return code("dailyreward", {{"mission_group_ID", 1}, {"mission_group_index", quest}, {"mission_index_key", 0}});
    };
    const auto claimMilestone = [&](int key) {
        return code("dailypointreward", {{"mission_group_ID", 2}, {"mission_index_key", key}});
    };
    // The second round repeats everything a day later, so it passes only if both the progress and
    // the claims of the first day are gone.
    for (int day = 0; day < 2; ++day) {
        EXPECT_EQ(claim(3), 409);
        EXPECT_EQ(claimMilestone(1), 409);
        EXPECT_EQ(code("campaignRewardReceive"), 409);
        play();
        // The first pass is paid and the second is answered with 409, because each reward was
        // taken already.
        for (const int expected : {200, 409}) {
            for (const int quest : {3, 4, 5, 7, 8}) EXPECT_EQ(claim(quest), expected);
            EXPECT_EQ(claimMilestone(1), expected);
            // Refused in both passes although the campaign day can be claimed: the third milestone
            // is paid through the campaign and not through this request.
            EXPECT_EQ(claimMilestone(3), 409);
            EXPECT_EQ(code("campaignRewardReceive"), expected);
        }
        server.command("clock", {{"days", 1}});
    }
}

TEST_F(Quests, TheHelpIsDecodedAndShownWhateverTheCode) {
    open();
    ui.tap("On_Click_Help_Btn");
    EXPECT_THAT(host().Help_Text->text(), testing::HasSubstr("quest points"));
    EXPECT_EQ(lastRequest("/api/resource/help")["param"].asInt(), 10);
    EXPECT_EQ(lastRequest("/api/resource/help")["server_num"].asInt(), 1);
    EXPECT_TRUE(logged("/api/resource/help?param=10&server_num=1"));
    ui.tap("On_Click_Close_Help");
    // The raw string sends the escapes as written. The client has to turn them into quotes, a line
    // break, an accented letter and a slash, and to show the message in spite of code 500.
    injectFault("/api/resource/help", "replace", {{"body", R"({"code":500,"message":"a \"b\"\n\u00e9\/"})"}});
    ui.tap("On_Click_Help_Btn");
    EXPECT_EQ(host().Help_Text->text(), "a \"b\"\né/");
}

// A row reads its four status and progress texts at its first fill and keeps them through a change of language.
TEST_F(Quests, ARowKeepsTheLanguageOfItsFirstFill) {
    open();
    UI_Quest_Daily_Quest_Slot& row = firstRow();
    const std::string claimed = uiText(6218, RepeatedRow::Last), ready = uiText(6005, RepeatedRow::Last);
    // Picks a language that differs from the current one whichever the test runs in; the assertion
    // after it makes sure that the two texts differ, as the test would otherwise prove nothing.
    userData().option.language.lanInGame = currentLanguage() == Language::JP ? Language::EN : Language::JP;
    ASSERT_NE(uiText(6218, RepeatedRow::Last), claimed);
    for (const auto& [status, text] : {std::pair{claimStatus::Received, claimed}, {claimStatus::Ready, ready}}) {
        // Filling the same row again is what would replace its texts if they were read at each
        // fill.
        row.SetDailyQuestData({.mission_group_ID = 1, .mission_group_index = 1, .status = status});
        EXPECT_EQ(row.BtnTextTxt->text(), text) << status;
        EXPECT_EQ(row.ProgressTxt->text(), text) << status;
    }
}

// A static label of a quest row or of a campaign day is filled in the current language at each fill of its own.
TEST_F(Quests, RowsAndCampaignDaysFillTheirStaticLabels) {
    open();
    ui.tap(milestone(3));
    UI_Quest_Daily_Quest_Slot& row = firstRow();
    UI_QuestCampaginRewardSlot& slot = *host().m_Campagin->RewardSlot.at(0);
    const auto labelOf = [](const Component& owner) {
        // Adds a label of its own to the widget, so the test doesn't depend on which static labels
        // the row or the day already has.
        const Ref<Text> label = Node::create("caption", owner.node())->add<Text>();
        label->node()->add<StaticLabel>()->str_no = 6212;
        return label;
    };
    // Made before the language changes, so text in the new language can only have come from the
    // two fills below.
    const Ref<Text> rowLabel = labelOf(row), dayLabel = labelOf(slot);
    userData().option.language.lanInGame = currentLanguage() == Language::JP ? Language::EN : Language::JP;
    row.SetDailyQuestData({.mission_group_ID = 1, .mission_group_index = 1, .status = claimStatus::Ready});
    slot.SetIcon(1, 0, 313, 500, claimStatus::NotReached);
    EXPECT_EQ(rowLabel->text(), uiText(6212, RepeatedRow::Last));
    EXPECT_EQ(dayLabel->text(), uiText(6212, RepeatedRow::Last));
}

TEST_F(Quests, ACampaignDayOfACurrencyLeavesItsIconShownOrHidden) {
    open();
    ui.tap(milestone(3));
    UI_QuestCampaginRewardSlot& slot = *host().m_Campagin->RewardSlot.at(0);
    const Ref<Image>& icon = slot.normalItemIcon;
    // Starting once hidden and once shown proves that SetIcon() changes the picture and leaves the
    // visibility as it was.
    for (const bool shown : {false, true}) {
        icon->setActive(shown);
        slot.SetIcon(1, 0, 313, 500, claimStatus::NotReached);
        EXPECT_EQ(icon->sprite()->name, "game_money");
        EXPECT_EQ(icon->activeSelf(), shown);
        slot.SetIcon(2, 0, 0, 5, claimStatus::NotReached);  // No picture for it: the gold stays.
        EXPECT_EQ(icon->sprite()->name, "game_money");
        EXPECT_EQ(slot.ItemCount->text(), "5");
    }
}

// The campaign keeps the language it was made in, its countdown too, which lowers the seconds left and logs them.
TEST_F(Quests, TheCampaignCountdownKeepsTheLanguageOfThePopup) {
    open();
    ui.tap(milestone(3));
    UI_CampaginRewardPopup& campaign = *host().m_Campagin;
    // Loaded before the language changes, so these are the units that the popup was made with.
    const PeriodFormats units = PeriodFormats::load();
    userData().option.language.lanInGame = currentLanguage() == Language::JP ? Language::EN : Language::JP;
    ASSERT_NE(uiText(6213, RepeatedRow::Last), units.Day);
    const int start = campaign.remainTime;
    ui.runFor(2);
    EXPECT_EQ(campaign.remainTime, start - 2);
    // The line breaks on both sides make the number a line by itself, so the same digits inside a
    // longer number don't count.
    EXPECT_TRUE(logged(concat("\n", start - 2, "\n")));
    EXPECT_EQ(campaign.Time->text(), units.fromLargest(campaign.remainTime, LeastUnit::Minutes));
}

TEST_F(Quests, ACampaignListThatFailsLeavesNothingInTheWay) {
    open();
    for (const char* fault : {"cut", "refuse", "garble"}) {
        injectFault("/mission/campaignRewardList", fault);
        ui.tap(milestone(3));
        // Hidden after each failure; a popup left open would also cover the marker for the next
        // round.
        EXPECT_FALSE(host().activeSelf()) << fault;
    }
}

TEST_F(Quests, PointsAreCappedAndSurplusMilestonesIgnored) {
    // Five boxes meet four markers, so one is surplus and "4 of 5" is logged. The answer has no
    // quest list, which is why the list view stays uninitialised. The 180 points are shown as 150
    // and fill the bar to its full 520.
    const std::string box = R"({"mission_group_ID":2,"mission_index_key":1,"status":1})";
    injectFault(
        "/mission/dailylist", "replace",
        {{"body", R"({"code":200,"data":{"current_point":180,"box_list":[)" + join(std::vector(5, box), ",") + "]}}"}});
    open();
    EXPECT_EQ(panel().DailyPoint->text(), "150");
    EXPECT_EQ(panel().ScrollFill->node()->size().x, 520);
    EXPECT_FALSE(panel().listView->initialised());
    EXPECT_TRUE(logged("4 of 5"));
}

TEST_F(Quests, ARowKeepsNothingOfTheQuestBeforeAndTrustsNoTableName) {
    open();
    // Quest 7 takes its title from the messages and its subtitle from the interface texts, with a
    // reward only in the second column. Quest 8 names its title table through 1950, whose entry is
    // a piece of SQL and not a table name: pasted into a query it could bring back a text, so an
    // empty title is expected.
    changeMaster(R"(
        insert into index_column (table_index_id, _index_name) values (1950, 'string_ui where 1 or string_ui');
        insert into main_mission (mission_group_ID, refernce_mission_title_text, mission_title_text,
                                  refernce_mission_sub_text, mission_sub_text, refernce_mission_reward_const_id_2)
        values (7, 1901, 110, 1900, 26010, 410), (8, 1950, 26010, 0, 0, 313))");
    UI_Quest_Daily_Quest_Slot& row = firstRow();
    // The row starts with 10 points showing, so the empty label after the next fill proves that it
    // was cleared.
    EXPECT_EQ(row.RewardPointCountTxt->text(), "10");

    row.SetDailyQuestData({.mission_group_ID = 7});
    EXPECT_EQ(row.TypeTxt->text(), msgText(110, RepeatedRow::Last));
    EXPECT_EQ(row.NameTxt->text(), uiText(26010, RepeatedRow::Last));
    EXPECT_EQ(row.RewardPointCountTxt->text(), "");
    // The reward stands in the second column but takes the first place in the row, as places are
    // filled from the front. It has no icon to show there, unlike the gold of quest 8.
    EXPECT_TRUE(row.RewardObj[0]->activeSelf());
    EXPECT_FALSE(row.Reward[0]->activeSelf() || row.RewardObj[1]->activeSelf());

    row.SetDailyQuestData({.mission_group_ID = 8});
    EXPECT_EQ(row.TypeTxt->text() + row.NameTxt->text(), "");
    EXPECT_TRUE(row.Reward[0]->activeSelf());
    EXPECT_EQ(row.Reward[0]->sprite()->name, "game_money");
    EXPECT_EQ(MailView::GetStringRefData(1950, 26010), "");

    // A key without a master row shows no title, target or reward of the quest before.
    row.SetDailyQuestData({.mission_group_ID = 99, .state = 2});
    EXPECT_EQ(row.TypeTxt->text() + row.NameTxt->text(), "");
    // The count of 2 comes from the quest's data, while the target falls back to 0 because no
    // master row gives one.
    EXPECT_EQ(row.DetailProgress->text(), uiFormat(6011, RepeatedRow::Last, 2, 0));
    EXPECT_FALSE(row.RewardObj[0]->activeSelf() || row.RewardObj[1]->activeSelf() || row.RewardObj[2]->activeSelf());
}

}  // namespace
