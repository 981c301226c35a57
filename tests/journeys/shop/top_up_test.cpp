/*
 * Drives the shop's charge screen by taps and compares its products, VIP pages and bonuses with
 * texts that the test reads from the master database itself. Purchases go to the server before
 * `enter()` logs in, so that the login and the shop's list already reflect them. Later changes to
 * master rows, to the client's data or to the next answer take effect through `reopen()`, or
 * through a direct call that refills one page or row. Where a text is repeated or deleted, the
 * expected wording is mostly read beforehand, while the table still holds one row for it.
 */
#include "engine/web/web_view.h"
#include "engine/widgets/image.h"
#include "screens/shop/ui_charge.h"
#include "tests/journeys/shop/shop_fixture.h"
#include "ui/texts.h"

namespace {

using testing::HasSubstr;

// `screen()` dereferences the popup that the home screen holds, so it and the helpers built on it
// work from `enter()` on, not before the login.
struct TopUp : ShopTest {
    UI_Charge& screen() { return *homeUI().m_UI_Charge; }
    // The share is the filled bar's width over the full bar's width. With 900 still to go of 1,800
    // it is 0.5.
    float barShare() { return screen().m_Current_Bar->node()->size().x / screen().m_MAX_Bar->node()->size().x; }

    // Opening the screen requests `/shop/payshoplist` again and refills the texts, so a fault
    // injected just before this call meets that request. The charge screen must be open when it is
    // called.
    void reopen() {
        ui.tap("UI_Charge/OnClick_Close");
        ui.tap("OnClick_Charge");
    }
};

TEST_F(TopUp, ShowsProductsAndPolicyPages) {
    enter("OnClick_Charge");
    EXPECT_EQ(ui.findAll("ChargeBox").size(), 6u);
    EXPECT_EQ(ui.findAll("m_BonusObj").size(), 2u);
    EXPECT_EQ(ui.textOf("ChargeBox[5]/m_GetCount"), "6000");
    EXPECT_EQ(ui.textOf("ChargeBox[5]/m_BonusText"), uiFormat(6206, RepeatedRow::Last, 2400));
    EXPECT_EQ(ui.textOf(screen().m_Array_ChargeBox[5]->m_Price), "$99.99");
    // A product id without a price gives an empty text instead of failing.
    EXPECT_EQ(productPrice("unknown"), "");
    EXPECT_FLOAT_EQ(screen().m_Charge_Content->size().y, 2 * (324 + 19.5f));

    // The first entry names the type `std::pair`, so the second can be written as plain braces.
    for (const auto& [link, title] : {std::pair("OnClick_Link_0", "Currencies"), {"OnClick_Link_1", "Purchases"}}) {
        ui.tap(concat("UI_Charge/", link));
        // Without a working web engine there is no page text to compare. The back button and the
        // release of the web view are checked in either case.
        if (!webEngineFailure()) EXPECT_THAT(ui.pageText(), testing::HasSubstr(title));
        ui.tap("OnClick_WebviewBack");
        EXPECT_FALSE(screen().m_Webview);
    }
}

TEST_F(TopUp, ShowsVipProgressAndBenefits) {
    // Bought before the login. Together the two purchases bring VIP3 with 900 missing to level 4,
    // whose total is 1,800, hence the half-filled bar.
    buyInStore(1, 3);
    buyInStore(1, 2);
    enter("OnClick_Charge");
    ui.tap("UI_Charge/VIP");
    EXPECT_EQ(ui.textOf("m_Current_VIP"), "VIP3");
    EXPECT_EQ(ui.textOf("m_VIP_dec"), uiFormat(6203, RepeatedRow::Last, 900, 4));
    EXPECT_FLOAT_EQ(barShare(), 0.5f);  // of "1,800"
    ui.tap("NextVipInfo");
    EXPECT_THAT(ui.textOf("m_VIP_Info_Text"),
                HasSubstr(uiFormat(27740, RepeatedRow::Last, "1,800") + "\n" + uiFormat(27741, RepeatedRow::Last, 20)));
    // The pages start at the account's own level, 3, and the step forward led to 4. Four presses
    // lead back to 0, and the fifth shows that the page stops there.
    for (int press = 0; press < 5; ++press) ui.tap("PrevVipInfo");
    EXPECT_EQ(ui.textOf(screen().m_VIP_level), uiFormat(6207, RepeatedRow::Last, 0));

    ui.tap("OnClick_VipShopOpen");
    EXPECT_TRUE(ui.shows("vipShop_Content"));
    EXPECT_FALSE(screen().isOpen);
}

// Every frame is checked for an unfilled "{0}": those before the answer, too, while the VIP tab is still shown.
TEST_F(TopUp, TheVipProgressLineKeepsItsLastFilledTextUntilAnAnswerFillsIt) {
    buyInStore(1, 1);
    enter("OnClick_Charge");
    ui.tap("UI_Charge/VIP");
    const std::string line = ui.textOf("m_VIP_dec");
    EXPECT_EQ(line, uiFormat(6203, RepeatedRow::Last, 240, 2));
    reopen();
    // The refusal meets the request of the following opening. With no new figures to fill in, the
    // line has to go on showing the text of the last good answer.
    injectFault("/shop/payshoplist", "refuse");
    reopen();
    ui.tap("UI_Charge/VIP");
    EXPECT_EQ(ui.textOf("m_VIP_dec"), line);

    // Of a repeated format the first row counts; without one the line keeps what it shows.
    const Ref<Text> label = screen().m_VIP_dec;
    letRowsRepeat({"string_ui"});
    // `fmt::format` turns the doubled braces into single ones, so the stored row reads 'later {0}
    // {1}' and is a usable format. Were it picked, the line would differ from the first row's
    // text.
    editMaster(
        fmt::format("INSERT INTO string_ui (string_ui_id, {}) VALUES (6203, 'later {{0}} {{1}}')", languageColumn()));
    // A marker: if the reopened screen did not write the line at all, "old" would remain and the
    // comparison would fail. Below, with the row deleted, the same marker has to survive.
    label->setText("old");
    reopen();
    EXPECT_EQ(label->text(), line);
    editMaster("DELETE FROM string_ui WHERE string_ui_id = 6203");
    ui.allow("missing text: string_ui 6203");
    label->setText("old");
    reopen();
    EXPECT_EQ(label->text(), "old");
}

TEST_F(TopUp, CaptionsTakeTheFirstOfRepeatedTextRows) {
    enter("OnClick_Charge");
    // Read before the second rows go in. After the inserts, `RepeatedRow::Last` would return
    // 'later' and the comparison would ask for the wrong row.
    const std::string title = uiText(6200, RepeatedRow::Last), tab = uiText(6201, RepeatedRow::Last),
                      note = uiText(6204, RepeatedRow::Last), event = uiText(6205, RepeatedRow::Last),
                      bonus = uiText(6206, RepeatedRow::Last);
    letRowsRepeat({"string_ui"});
    editMaster(
        fmt::format("INSERT INTO string_ui (string_ui_id, {}) VALUES (6200, 'later'), (6201, 'later'), "
                    "(6204, 'later'), (6205, 'later'), (6206, 'later {{0}}')",
                    languageColumn()));
    reopen();
    EXPECT_EQ(ui.textOf(screen().m_Title_Text), title);
    EXPECT_EQ(screen().m_VIP_Text->text(), tab);
    EXPECT_EQ(ui.textOf(screen().m_Charge_dec), note);
    // A product's box is read the same way.
    const ChargeBox& box = *screen().m_Array_ChargeBox[5];
    EXPECT_EQ(box.m_EventText->text(), event);
    EXPECT_EQ(box.m_BonusText->text(), formatText(bonus, 2400));

    // A level's benefit texts are read in one query too.
    ui.tap("UI_Charge/VIP");
    screen().SetVipInfo(1);
    const std::string page = ui.textOf(screen().m_VIP_Info_Text);
    editMaster(fmt::format("INSERT INTO string_ui (string_ui_id, {}) VALUES (27740, 'later {{0}}')", languageColumn()));
    screen().SetVipInfo(1);
    EXPECT_EQ(ui.textOf(screen().m_VIP_Info_Text), page);
    // Now that 27740 has two rows, the expected text must ask for the first; the last would give
    // 'later 60'.
    EXPECT_THAT(page, testing::HasSubstr(uiFormat(27740, RepeatedRow::First, 60) + "\n"));
}

TEST_F(TopUp, CopesWithGapsInTheVipTable) {
    buyInStore(1, 1);
    enter("OnClick_Charge");
    // Three gaps, each with its own result below: the deleted text drops its line, so the page
    // begins with 27741; an amount of 0 for level 2 leaves the bar at 0 instead of dividing by it;
    // and a level 0 whose benefits are all 'none' has an empty page.
    editMaster(R"(DELETE FROM string_ui WHERE string_ui_id = 27740;
                  UPDATE vip_system SET VIP2 = '0' WHERE type_no = 1 AND list_no = 1;
                  UPDATE vip_system SET VIP0 = 'none' WHERE type_no = 2)");
    reopen();
    ui.tap("UI_Charge/VIP");
    EXPECT_EQ(barShare(), 0);
    EXPECT_THAT(ui.textOf("m_VIP_Info_Text"), testing::StartsWith(uiFormat(27741, RepeatedRow::Last, 5)));
    ui.tap("PrevVipInfo");
    EXPECT_EQ(screen().m_VIP_Info_Text->text(), "");

    // Raised in the client's data alone. At level 12 there is no next level, so the caption says
    // MAX and the progress line is emptied.
    userData().m_Info.vip_level = 12;
    reopen();
    EXPECT_EQ(screen().m_Next_VIP->text(), "MAX");
    EXPECT_EQ(screen().m_VIP_dec->text(), "");
}

TEST_F(TopUp, ABenefitThatALevelListsTwiceShowsOnce) {
    enter("OnClick_Charge");
    // The third entry of level 1 now names benefit 2, which the level lists already. The page must
    // go from 27741 straight on to 27743.
    editMaster("UPDATE vip_system SET VIP1 = '2' WHERE type_no = 2 AND list_no = 3");
    ui.tap("UI_Charge/VIP");
    screen().SetVipInfo(1);
    const std::string page = ui.textOf("m_VIP_Info_Text"), line = uiFormat(27741, RepeatedRow::Last, 5) + "\n";
    EXPECT_THAT(page, testing::StartsWith(uiFormat(27740, RepeatedRow::Last, 60) + "\n" + line +
                                          uiFormat(27743, RepeatedRow::Last, 1) + "\n"));
    // The first and the last occurrence are at the same place just when the line occurs once. That
    // it occurs at all is settled by the check above.
    EXPECT_EQ(page.find(line), page.rfind(line));
}

// The level's list is logged, then each benefit's query as it runs, in the page's order.
TEST_F(TopUp, APageLogsEachQueryAsItRuns) {
    enter("OnClick_Charge");
    ui.tap("UI_Charge/VIP");
    const std::string listed = "select VIP2 from vip_system where type_no = 2 and vip2 != 'none' ";
    const std::vector<int> numbers = support::masterAside().column<int>(listed);
    // With a single benefit the order of the queries could not be told.
    ASSERT_GT(numbers.size(), 1u);
    std::string queries = listed + "\n";
    for (const int number : numbers)
        queries += concat("select string_id, VIP2 from vip_system where type_no = 1 and list_no = ", number, "\n");
    // The log is searched for the whole run of lines in one piece, so the wording must match to
    // the letter, down to the trailing space of the first query, with the benefit's number written
    // out in place of a "?".
    screen().SetVipInfo(2);
    EXPECT_TRUE(logged(queries)) << queries;
    EXPECT_FALSE(logged("list_no = ?"));
}

// The screen reads its texts as one row of sub-queries: of a repeated id the first row counts.
TEST_F(TopUp, TheFirstOfRepeatedTextRowsShowsOnEveryTab) {
    buyInStore(1, 3);
    buyInStore(1, 2);
    enter("OnClick_Charge");
    // The unfilled format is kept from before the repeats and filled at the end with the same
    // figures, 900 and 4.
    const std::string progress = uiText(6203, RepeatedRow::Last);
    letRowsRepeat({"string_ui"});
    for (const int id : {6200, 6201, 6202, 6203, 6204, 6208, 6210, 6211, 6212, 6213, 6214, 6215, 6216, 6221})
        editMaster(concat("INSERT INTO string_ui (string_ui_id, English) VALUES (", id, ", 'later row {0}')"));
    reopen();
    EXPECT_FALSE(ui.showsText("later row"));
    for (const char* tab : {"UI_Charge/Bonus", "UI_Charge/VIP"}) {
        ui.tap(tab);
        EXPECT_FALSE(ui.showsText("later row")) << tab;
    }
    EXPECT_EQ(ui.textOf("m_VIP_dec"), formatText(progress, 900, 4));
}

TEST_F(TopUp, ClaimsBothKindsOfBonus) {
    buyInStore(1, 2);
    buyInStore(1, 2);
    enter("OnClick_Charge");
    ui.tap("UI_Charge/Bonus");
    EXPECT_THAT(ui.textOf("m_Single_Time"), testing::StartsWith(uiFormat(6213, RepeatedRow::Last, 0)));
    EXPECT_EQ(ui.findAll("BonusItem/OnClick_Get").size(), 1u);
    ui.tap("BonusItem/OnClick_Get");
    ui.tap("m_BuyComplete/OnClick_PopupClose");
    EXPECT_FALSE(ui.shows("BonusItem/OnClick_Get"));
    EXPECT_EQ(heldCount(userData().m_Dic_consume_item, 60), 10);

    ui.tap("SumBuy");
    EXPECT_TRUE(ui.showsText(itemName(*dataManager().itemInfo(92), RepeatedRow::Last)));
    // The refusal uses up the first claim. Its row must keep a working button after the failure
    // popup, because the next tap claims the same bonus for good.
    injectFault("/shop/giveSumBonus", "refuse");
    ui.tap("BonusItem/OnClick_Get");
    ui.tap("m_BuyFail/OnClick_PopupClose");
    ui.tap("BonusItem/OnClick_Get");
    ui.tap("m_BuyComplete/OnClick_PopupClose");
    EXPECT_EQ(heldCount(userData().m_Dic_consume_item, 92), 100);
    expectTopBarIsCurrent();

    reopen();
    EXPECT_TRUE(ui.showsText(uiFormat(6217, RepeatedRow::Last, 600)));
    // After the claim the row shows the next sum, with 600 still missing, and its button leads
    // back to the products instead of claiming.
    ui.tap("BonusItem/OnClick_Charge");
    EXPECT_TRUE(ui.shows("ChargeBox"));
}

// A second tap while a bonus is claimed, where the spinner does not cover its button, sends nothing more: no failure
// follows the claim that went through.
TEST_F(TopUp, ASecondTapWhileABonusIsClaimedSendsNothingMore) {
    buyInStore(1, 2);
    buyInStore(1, 2);
    enter("OnClick_Charge");
    ui.tap("UI_Charge/Bonus");
    // The component is fetched first so that its handler can be called directly later, as a tap
    // would do where the spinner leaves the button free.
    const Ref<BonusItem> bonus = ui.find("BonusItem")->get<BonusItem>();
    injectFault("/shop/giveSingleBonus", "delay", {{"ms", 3000}});
    ui.tapWithoutSettling("BonusItem/OnClick_Get");
    // The delayed answer keeps the claim pending, and waiting for the request makes sure that the
    // second `Get()` falls into that time and not before it.
    ui.waitUntil("the claim", [&] { return requestCount("/shop/giveSingleBonus") == 1; });
    bonus->Get();
    ui.settle();
    EXPECT_EQ(requestCount("/shop/giveSingleBonus"), 1);
    EXPECT_TRUE(ui.shows("m_BuyComplete"));
    EXPECT_FALSE(ui.shows("m_BuyFail"));
}

TEST_F(TopUp, ABonusWithoutItsConditionTextKeepsItsLineAndNoUnknownKindIsClaimed) {
    enter("OnClick_Charge");
    ui.tap("UI_Charge/Bonus");
    const Ref<BonusItem> row = ui.find("BonusItem")->get<BonusItem>();
    // A copy of the offer, so that the row can be filled again with the same data once the text is
    // gone.
    const RewardOffer bonus = screen()._payshoplistRes.data.iap_list.list.bonus.single.at(0);
    editMaster("DELETE FROM string_ui WHERE string_ui_id = 6223");
    row->m_Dec->setText("kept");
    row->SetData(UI_Charge::SinglePurchase, bonus);
    EXPECT_EQ(row->m_Dec->text(), "kept");

    // A kind that is neither single nor sum purchase: `Get()` must send neither of the two claims.
    row->m_BonusType = UI_Charge::BonusKind(2);
    row->Get();
    ui.settle();
    EXPECT_EQ(requestCount("/shop/giveSingleBonus") + requestCount("/shop/giveSumBonus"), 0);
}

// The list labels each row's buttons before and after filling it, and each time logs the query.
TEST_F(TopUp, ABonusRowIsLabelledBeforeAndAfterItIsFilled) {
    enter("OnClick_Charge");
    // Drops what the login and the opening logged, so that the count covers the filling of the
    // bonus list alone. Three rows, for example, must give six lines.
    forgetLog();
    ui.tap("UI_Charge/Bonus");
    const auto rows = ui.findAll("BonusItem");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(loggedLines("string_ui_id IN (6220,6219,6218)"), 2 * int(rows.size()));
}

TEST_F(TopUp, ABonusConditionOfRepeatedRowsIsTheLast) {
    enter("OnClick_Charge");
    ui.tap("UI_Charge/Bonus");
    const Ref<BonusItem> row = ui.find("BonusItem")->get<BonusItem>();
    const RewardOffer bonus = screen()._payshoplistRes.data.iap_list.list.bonus.single.at(0);
    letRowsRepeat({"charge_shop"});
    // The added row has the same group and number as the offer but asks for 4500. Unlike the
    // captions, the condition takes the later row.
    editMaster(
        fmt::format("INSERT INTO charge_shop (shop_group_ID, shop_list_no, item_buy_value) VALUES ({}, {}, 4500)",
                    bonus.shop_group_ID, bonus.shop_list_no));
    row->SetData(UI_Charge::SinglePurchase, bonus);
    EXPECT_EQ(row->m_Dec->text(), uiFormat(6223, RepeatedRow::Last, 4500));
}

TEST_F(TopUp, LogsAnswersWithoutAuthAndDropsRewardsBeyondTheCells) {
    // The reward has five parts, three currencies and two items, but a row has four cells: the
    // fifth, with value 5, is dropped and the counts read X1X2X3X4.
    answerWith("/shop/payshoplist", R"({"code":200,"auth":"secret","message":"list-mark","data":{"iap_list":{"list":
        {"bonus":{"single":[{"status":1,"reward":{"game_money":1,"game_cash":2,"fame_point":3,
         "consume_item":[{"item_id":60,"value":4},{"item_id":61,"value":5}]}}]}}}}})");
    enter("OnClick_Charge");
    ui.tap("UI_Charge/Bonus");
    std::string counts;
    for (const auto& count : ui.findAll("BonusItem/Count")) counts += ui.textOf(count);
    EXPECT_EQ(counts, "X1X2X3X4");

    answerWith("/shop/giveSingleBonus", R"({"code":409,"auth":"secret","note":"claim-mark"})");
    ui.tap("BonusItem/OnClick_Get");
    // Both marks must be in the log first; if the answers were not logged at all, the missing
    // "secret" would prove nothing.
    EXPECT_TRUE(logged("list-mark") && logged("claim-mark"));
    EXPECT_FALSE(logged("secret"));
}

}  // namespace
