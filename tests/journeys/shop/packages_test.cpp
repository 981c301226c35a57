/*
 * Drives the shop window from tab to tab as a player would, and checks the texts, buttons, emerald
 * balance and requests that result. Most tests set up purchases or grants, open the shop, show a
 * tab and tap, then compare the screen with the user data and the server's answers. Others edit
 * the master data while the shop is open. Those take their expected texts before the edit, then
 * reopen the window, show the tab again or call SetText, because a drawn page does not follow an
 * edit by itself. Where a second row with the same id is inserted, letRowsRepeat comes first.
 */
#include "screens/shop/packages.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "screens/shop/vip_pages.h"
#include "tests/journeys/shop/shop_fixture.h"
#include "ui/texts.h"

namespace {

using testing::HasSubstr;

struct Packages : ShopTest {
    // Taps the tab's own button, whose name carries the number: tab 2 becomes
    // "UI_Shop/SetData(2)". Showing the tab that is already open draws it again, which several
    // tests rely on.
    void showTab(int tab) { ui.tap(concat("UI_Shop/SetData(", tab, ")")); }
    // Sends the claim straight to the server, past the window, and returns the answer's "code".
    // This shows that the server itself refuses a claim, whatever the buttons allow.
    int code(const std::string& path, int number) {
        return int(server.request(path, {{"id", userId}, {"shop_list_no", number}}).at("code").as_int64());
    }
};

// Claims on two successive days, tries a second claim within each day, then tries once more after
// the package has run out.
TEST_F(Packages, ClaimsTheMonthlyPackageOnceADay) {
    enter("OnClick_Shop");
    EXPECT_TRUE(ui.showsText("$4.99"));
    EXPECT_THAT(ui.textOf("m_menu_1_dec2"), HasSubstr("1. " + uiFormat(7003, RepeatedRow::Last, 1100) + "\n2. "));
    buyInStore(4, 1);
    // The package is bought while the shop is already open, and later the day changes under it, so
    // each round reopens the window before it looks for the claim button.
    for (int day = 0; day < 2; ++day) {
        ui.tap("UI_Shop/OnClick_Close");
        ui.tap("OnClick_Shop");
        const int64_t before = emeralds();
        ui.tap("MonthlyPackage/OnClick_Get");
        EXPECT_EQ(emeralds(), before + 100);
        EXPECT_TRUE(ui.showsText(uiText(7016, RepeatedRow::Last)));
        expectTopBarIsCurrent();
        EXPECT_EQ(code("/shop/receiveMonthlyPackage", 1), 409);
        passTime(86400);
    }
    // The two rounds have moved the clock by two days, so 28 more make 30 since the purchase.
    // Nothing has been claimed on that day, so this 409 comes from the package's end and not from
    // the once-a-day rule.
    passTime(28 * 86400);
    EXPECT_EQ(code("/shop/receiveMonthlyPackage", 1), 409);
}

TEST_F(Packages, ClaimsAWeeklyPackageAndReopensOnItsTab) {
    buyInStore(5, 2);
    enter("OnClick_Shop");
    showTab(UI_Shop::WeeklyTab);
    EXPECT_TRUE(ui.showsText(uiFormat(7014, RepeatedRow::Last, 7)));
    ui.tap("weeklyPackage_Content/OnClick_Get");
    EXPECT_EQ(heldCount(userData().m_Dic_consume_item, 81), 3);
    EXPECT_FALSE(ui.shows("weeklyPackage_Content/OnClick_Get"));

    // Leaves the window on another tab before closing it. The weekly rows must still greet the
    // player on reopening, so the opening tab is not simply the last one shown.
    showTab(UI_Shop::VipRewardTab);
    ui.tap("UI_Shop/OnClick_Close");
    ui.tap("OnClick_Shop");
    EXPECT_TRUE(ui.shows("weeklyPackage_Content"));
}

TEST_F(Packages, BuysALimitedPackageAndSeesTheSpecialOnes) {
    buyInStore(6, 1);
    // The same limited package cannot be bought twice in the store: the second attempt has to
    // throw, not pass silently.
    EXPECT_THROW(buyInStore(6, 1), devserver::Refusal);
    enter("OnClick_Shop");
    showTab(UI_Shop::SpecialTab);
    EXPECT_EQ(requestCount("/shop/payshoplist2"), 2);
    EXPECT_THAT(ui.textOf("SpecialPackage_Content[0]"), HasSubstr(uiText(6218, RepeatedRow::Last)));
    EXPECT_THAT(ui.textOf("SpecialPackage_Content[1]"), HasSubstr("$9.99"));
    // The title holds a running countdown. It is copied as a string first, so that the text after
    // 1.1 seconds can be compared with what stood there before.
    const std::string time = ui.textOf("SpecialPackage_Content[1]/Title");
    ui.runFor(1.1);
    EXPECT_NE(ui.textOf("SpecialPackage_Content[1]/Title"), time);

    showTab(UI_Shop::LimitedTab);
    const int64_t before = emeralds();
    ui.tap("limitPackage_Content[0]/OnClick_Get");
    EXPECT_EQ(emeralds(), before - 200);
    // Counts from the start of the test: 2 lists after opening the shop and showing one tab, 5
    // after one more tab change and one purchase. An extra or a dropped reload changes the number.
    EXPECT_EQ(requestCount("/shop/payshoplist2"), 5);
    EXPECT_FALSE(ui.shows("limitPackage_Content[0]/OnClick_Get"));
    ui.tap("limitPackage_Content[1]/OnClick_Get");  // too dear
    ui.tap("m_BuyFail/OnClick_PopupClose");
    // The balance is still 200 below the start, so the failed purchase has taken nothing on top of
    // the first one.
    EXPECT_EQ(emeralds(), before - 200);
}

// A limited package's price is the row that its one query reads: of repeated rows the first.
TEST_F(Packages, ALimitedPackageIsPricedByTheFirstOfRepeatedRows) {
    enter("OnClick_Shop");
    showTab(UI_Shop::LimitedTab);
    // Looks the row up anew on each call, so that after the tab is drawn again it gives the label
    // now on screen and not one kept from the earlier drawing.
    const auto price = [this] { return ui.find("limitPackage_Content")->get<limitPackage_Content>()->Btn_Text.at(0); };
    const std::string shown = ui.textOf(price());
    const auto row = ui.find("limitPackage_Content")->get<limitPackage_Content>();
    letRowsRepeat({"charge_shop"});
    // The copy is inserted last and so has the highest rowid, which is how the UPDATE changes the
    // copy and leaves the first row's price alone. A page that read the later row would show
    // 987654.
    editMaster(
        fmt::format("INSERT INTO charge_shop SELECT * FROM charge_shop WHERE shop_group_ID = {} AND shop_list_no = {};"
                    "UPDATE charge_shop SET item_buy_value = 987654 WHERE rowid = (SELECT max(rowid) FROM charge_shop)",
                    row->shop_group_ID, row->shop_list_no));
    showTab(UI_Shop::VipRewardTab);
    showTab(UI_Shop::LimitedTab);
    EXPECT_EQ(ui.textOf(price()), shown);
    // Guards the comparison above: had the price been 987654 from the start, equal texts would not
    // tell the two rows apart.
    EXPECT_NE(shown, "987654");
}

TEST_F(Packages, BuysTheGrowthPassAndClaimsItsSteps) {
    buyInStore(1, 2);
    enter("OnClick_Shop");
    showTab(UI_Shop::GrowthTab);
    // Before the grant the pass cannot be bought and no step can be claimed. The window is then
    // reopened so that it draws the buttons from the new balance.
    EXPECT_FALSE(ui.canTap("m_BuyBtn") || ui.shows("m_GetBtn"));
    grant("302x2000");
    ui.tap("UI_Shop/OnClick_Close");
    ui.tap("OnClick_Shop");
    showTab(UI_Shop::GrowthTab);

    const int64_t before = emeralds();
    ui.tap("m_BuyBtn");
    // The label depends on the language at the moment of drawing, so each round sets the language
    // first and then shows the tab again.
    for (const auto& [language, bought] : {std::pair{Language::KO, "구매 완료"},
                                           {Language::JP, "購入済み"},
                                           {Language::EN, "Purchased"},
                                           {Language::CH, "已购买"}}) {
        userData().option.language.lanInGame = language;
        showTab(UI_Shop::GrowthTab);
        EXPECT_EQ(ui.textOf("m_BuyBtn/Price"), bought);
        ui.check(concat("the bought pass in ", bought));
    }
    // The loop leaves the user data in its last language. The run's own language is put back and
    // the tab redrawn before the remaining steps.
    userData().option.language.lanInGame = support::chosenLanguage();
    showTab(UI_Shop::GrowthTab);
    EXPECT_EQ(ui.findAll("m_GetBtn").size(), 2u);
    ui.tap("VipGrow_Box[1]/m_GetBtn");
    EXPECT_TRUE(ui.shows("VipGrow_Box[1]/m_complete_Text"));
    EXPECT_EQ(ui.textOf("VipGrow_Box[2]/m_NeedLevel_Text"), "Lv 3");
    // A bought pass can still be tapped, but it ends in the failure popup. The sum below proves
    // that it costs nothing: 1000 for the pass once, plus 400 from the one claimed step, makes 600
    // less than before.
    ui.tap("m_BuyBtn");
    ui.tap("m_BuyFail/OnClick_PopupClose");
    EXPECT_EQ(emeralds(), before - 1000 + 400);
}

// Each page never shows its format texts unfilled.
TEST_F(Packages, TextsWhoseValuesAreMissingKeepWhatTheyShowed) {
    enter("OnClick_Shop");
    // Keeps the text as a string, because the label itself may be written again when the window
    // reopens.
    const Ref<Text> benefits = homeUI().m_UI_Shop->m_MonthlyPackage->m_menu_1_dec2;
    const std::string benefitList = benefits->text();
    showTab(UI_Shop::GrowthTab);
    const Ref<Text> description = homeUI().m_UI_Shop->m_VipGrow->m_Dec;
    EXPECT_EQ(description->text(), uiFormat(7051, RepeatedRow::Last, 2));

    // Removes the rows that supply the values, not the texts themselves. The formats can still be
    // read but have nothing to fill them, and a page that wrote them anyway would show a bare
    // "{0}".
    editMaster("DELETE FROM charge_shop WHERE shop_group_ID = 8; DELETE FROM parameter WHERE parameter_id = 3001");
    ui.tap("UI_Shop/OnClick_Close");
    ui.tap("OnClick_Shop");
    EXPECT_EQ(ui.textOf("m_menu_1_dec2"), benefitList);
    showTab(UI_Shop::GrowthTab);
    EXPECT_EQ(description->text(), uiFormat(7051, RepeatedRow::Last, 2));
}

TEST_F(Packages, ABoughtPassWithoutItsLabelInTheMasterShowsNoPrice) {
    buyInStore(1, 2);
    grant("302x2000");
    enter("OnClick_Shop");
    showTab(UI_Shop::GrowthTab);
    ui.tap("m_BuyBtn");
    // Deleted after the purchase, so the tab has to draw a bought pass whose label cannot be
    // found. Unlike the descriptions, which keep their old text, this label must end up empty.
    editMaster("DELETE FROM string_ui WHERE string_ui_id = 7055");
    // Has to come before the tab is shown, as drawing it is what reports the missing text.
    ui.allow("missing text: string_ui 7055");
    showTab(UI_Shop::GrowthTab);
    EXPECT_EQ(ui.textOf("m_BuyBtn/Price"), "");
}

TEST_F(Packages, TheGrowthPassDescriptionIsTheFirstOfRepeatedRows) {
    enter("OnClick_Shop");
    // Taken before the second row exists, since RepeatedRow::Last could pick that row afterwards.
    const std::string description = uiFormat(7051, RepeatedRow::Last, 2);
    letRowsRepeat({"string_ui"});
    // The doubled braces are fmt's escape and reach the table as {0}. A page that took the later
    // row would therefore read "later 2".
    editMaster(fmt::format("INSERT INTO string_ui (string_ui_id, {}) VALUES (7051, 'later {{0}}')", languageColumn()));
    const Ref<Text> label = homeUI().m_UI_Shop->m_VipGrow->m_Dec;
    // Overwrites the label so that the check cannot pass on the text from the first drawing:
    // showing the tab has to write it again.
    label->setText("old");
    showTab(UI_Shop::GrowthTab);
    EXPECT_EQ(label->text(), description);
}

TEST_F(Packages, TheMonthlyPackageTakesTheFirstOfRepeatedTextRows) {
    enter("OnClick_Shop");
    // The reference is used again after the window has been closed and reopened, so the test
    // counts on the same page object serving both openings.
    const MonthlyPackage& page = *homeUI().m_UI_Shop->m_MonthlyPackage;
    const std::string description = page.m_menu_1_dec_text->text(), benefits = page.m_menu_1_dec2->text();
    // Inside this test the name is a string and hides the emeralds() function that the other tests
    // call for the balance.
    const std::string emeralds = page.m_DayItem_1_name->text();
    letRowsRepeat({"string_ui", "string_msg"});
    editMaster(
        fmt::format("INSERT INTO string_ui (string_ui_id, {0}) VALUES (7001, 'later'), (7003, 'later {{0}}');"
                    "INSERT INTO string_msg (string_msg, {0}) VALUES (110, 'later')",
                    languageColumn()));
    ui.tap("UI_Shop/OnClick_Close");
    ui.tap("OnClick_Shop");
    EXPECT_EQ(ui.textOf(page.m_menu_1_dec_text), description);
    EXPECT_EQ(ui.textOf(page.m_menu_1_dec2), benefits);
    EXPECT_EQ(ui.textOf(page.m_DayItem_1_name), emeralds);
}

TEST_F(Packages, BuysInTheVipShopAndClaimsVipRewards) {
    buyInStore(1, 2);
    enter("OnClick_Shop");
    const int64_t before = emeralds();
    showTab(UI_Shop::VipShopTab);
    ui.tap("vipShop_Content[1]/OnClick_Buy");
    EXPECT_EQ(heldCount(userData().m_Dic_consume_item, 92), 100);
    // Buying removes the row's button, which leaves a single one to tap.
    EXPECT_EQ(ui.findAll("vipShop_Content/OnClick_Buy").size(), 1u);

    showTab(UI_Shop::VipRewardTab);
    // The third reward is closed on both sides: its button does not react, and a direct request
    // for list number 3 gets 409.
    EXPECT_FALSE(ui.canTap("vipReward_Content[2]/OnClick_Get"));
    EXPECT_EQ(code("/shop/receiveVipReward", 3), 409);
    ui.tap("vipReward_Content[0]/OnClick_Get");
    EXPECT_THAT(ui.textOf("vipReward_Content[0]"), HasSubstr(uiText(7053, RepeatedRow::Last)));
    // Covers both tabs: 200 spent in the VIP shop and 50 received from the reward.
    EXPECT_EQ(emeralds(), before - 200 + 50);
    expectTopBarIsCurrent();
}

TEST_F(Packages, TheMonthlyButtonsAndGoldCountKeepTheLayoutsFont) {
    enter("OnClick_Shop");
    // Set before the tab is shown, because the fonts are chosen while the page is drawn. With
    // Korean, a label that takes the language's font can be told from one that keeps its own.
    userData().option.language.lanInGame = Language::KO;
    showTab(UI_Shop::MonthlyTab);
    const MonthlyPackage& page = *homeUI().m_UI_Shop->m_MonthlyPackage;
    for (const Ref<Text>& label :
         {page.m_menu_1_dec_text, page.m_menu_1_dec2, page.m_DayItem_2_name, page.m_DayItem_1_Count}) {
        EXPECT_EQ(label->font(), Font::Korean) << label->text();
    }
    for (const Ref<Text>& label :
         {page.m_DayItem_2_Count, page.m_menu_1_Btn_text.at(1), page.m_menu_1_Btn_text.at(2)}) {
        EXPECT_NE(label->font(), Font::Korean) << label->text();
    }
    // This button is among those without the Korean font, yet its text is filled in. The font
    // check above is thus not passing merely because the page never touched the label.
    EXPECT_EQ(page.m_menu_1_Btn_text.at(2)->text(), uiText(7016, RepeatedRow::Last));
}

TEST_F(Packages, AVipRowWithoutItsTitleTextKeepsTheTitleItHad) {
    buyInStore(1, 2);
    enter("OnClick_Shop");
    showTab(UI_Shop::VipShopTab);
    // The row is held on to, as it is used again below when another tab is on screen.
    const Ref<PackageRow> shopRow = ui.find("vipShop_Content[2]")->get<PackageRow>();
    EXPECT_EQ(shopRow->m_Dec->text(), uiFormat(7051, RepeatedRow::Last, 3));
    showTab(UI_Shop::VipRewardTab);
    const Ref<PackageRow> rewardRow = ui.find("vipReward_Content[2]")->get<PackageRow>();
    EXPECT_EQ(rewardRow->m_Dec->text(), uiFormat(7072, RepeatedRow::Last, 3));

    editMaster("DELETE FROM string_ui WHERE string_ui_id IN (7051, 7072)");
    // One entry serves both deleted texts, since 7051 and 7072 both begin with 70.
    ui.allow("missing text: string_ui 70");
    for (const Ref<PackageRow>& row : {shopRow, rewardRow}) {
        // SetText alone leaves the format unfilled and SetData puts the number in, so both run
        // before the check. With the text gone, neither may replace the marker. Row 2 counts from
        // zero, which is why its title named 3 above.
        row->m_Dec->setText("kept");
        row->SetText();
        row->SetData(2);
        EXPECT_EQ(row->m_Dec->text(), "kept");
    }
}

// Every kind of row labels its buttons from one query, logged as a warning, that lists the ids and orders them by a
// case expression. 0 is a label that the query leaves alone.
TEST_F(Packages, RowButtonsAreLabelledFromOneLoggedQuery) {
    buyInStore(1, 2);
    enter("OnClick_Shop");
    // The order of an IN list does not fix the order of the result; the CASE does, by giving 6220
    // the key 0, 6219 the key 1 and 6218 the key 2.
    const std::string Three =
        "IN (6220,6219,6218) ORDER BY CASE string_ui_id WHEN 6220 THEN 0 WHEN 6219 THEN 1 "
        "WHEN 6218 THEN 2 END";
    // Each entry holds the taps that bring the row on screen, the row's name, the end of the
    // expected query and one label id for each button, in the order of Btn_Text.
    const struct {
        std::vector<std::string> taps;
        const char* row;
        std::string query;
        std::vector<int> labels;
    } rows[]{
        {{"UI_Shop/SetData(2)"},
         "weeklyPackage_Content",
         "IN (6218,6219) ORDER BY CASE string_ui_id WHEN 6219 THEN 0 WHEN 6218 THEN 1 END",
         {0, 6219, 6218}},
        {{"UI_Shop/SetData(3)"}, "SpecialPackage_Content", Three, {6220, 6219, 6218}},
        {{"UI_Shop/SetData(4)"}, "limitPackage_Content", Three, {6220, 6219, 6218}},
        {{"UI_Shop/SetData(6)"}, "vipShop_Content", Three, {6220, 6219, 6218}},
        {{"UI_Shop/SetData(7)"},
         "vipReward_Content",
         "IN (7054,7053) ORDER BY CASE string_ui_id WHEN 7054 THEN 0 WHEN 7053 THEN 1 END",
         {7054, 7053}},
        {{"UI_Shop/OnClick_Close", "OnClick_Charge", "UI_Charge/Bonus"}, "BonusItem", Three, {6220, 6219, 6218}},
    };
    // Declared before the listener, which writes into it by reference, so that it is destroyed
    // after the listener.
    std::vector<std::string> warnings;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    // SetText without SetData, which the game never runs alone, leaves the VIP rows' format titles unfilled.
    ui.allow("_Content(Clone)/Row/Column/Title");
    // Lives outside the loop because the last part goes on with the row found last, the BonusItem
    // with its three labelled buttons.
    Ref<RewardRow> row;
    for (const auto& [taps, name, query, labels] : rows) {
        for (const std::string& tap : taps) ui.tap(tap);
        row = ui.find(name)->get<RewardRow>();
        ASSERT_EQ(row->Btn_Text.size(), labels.size()) << name;
        for (const Ref<Text>& label : row->Btn_Text) label->setText("old");
        // Opening the tab has already logged warnings, so the list is emptied right before the one
        // SetText that is to be counted.
        warnings.clear();
        row->SetText();
        const std::string select =
            fmt::format("SELECT string_ui_id, {} FROM string_ui WHERE string_ui_id ", languageColumn());
        EXPECT_EQ(std::ranges::count(warnings, select + query), 1) << name;
        for (size_t index = 0; index < labels.size(); ++index) {
            // For the weekly row, with labels {0, 6219, 6218}, button 0 must still read "old"
            // while buttons 1 and 2 get their texts.
            EXPECT_EQ(row->Btn_Text[index]->text(),
                      labels[index] != 0 ? uiText(labels[index], RepeatedRow::Last) : "old")
                << name;
        }
    }

    // A missing or repeated text moves no other text onto a button; of a repeated id the first row counts.
    letRowsRepeat({"string_ui"});
    // The query now yields two rows for 6220, none for 6219 and one for 6218. Filling the buttons
    // by position would put a 6220 text on the second one, so the texts have to be matched by id.
    editMaster(
        fmt::format("DELETE FROM string_ui WHERE string_ui_id = 6219; "
                    "INSERT INTO string_ui (string_ui_id, {}) VALUES (6220, 'Top up again')",
                    languageColumn()));
    ui.allow("missing text: string_ui 6219");
    for (const Ref<Text>& label : row->Btn_Text) label->setText("old");
    row->SetText();
    EXPECT_EQ(row->Btn_Text[0]->text(), uiText(6220, RepeatedRow::First));
    EXPECT_NE(row->Btn_Text[0]->text(), "Top up again");
    EXPECT_EQ(row->Btn_Text[1]->text(), "old");
    EXPECT_EQ(row->Btn_Text[2]->text(), uiText(6218, RepeatedRow::Last));
    EXPECT_TRUE(logged("missing text: string_ui 6219"));
}

// After a claim's answer the tab is drawn again only from the list that follows: a second tap meanwhile sends
// nothing, so a limited package is not bought twice and no failure follows a claim that went through.
TEST_F(Packages, ASecondTapBeforeTheListComesBackSendsNoSecondClaim) {
    // The grant and the two purchases together make all five buttons below usable in one session.
    grant("302x3000");
    buyInStore(4, 1);
    buyInStore(1, 2);
    enter("OnClick_Shop");
    const std::tuple<int, const char*, const char*> cases[]{
        {UI_Shop::GrowthTab, "m_BuyBtn", "/shop/buyVipGrow"},
        {UI_Shop::MonthlyTab, "MonthlyPackage/OnClick_Get", "/shop/receiveMonthlyPackage"},
        {UI_Shop::LimitedTab, "limitPackage_Content[0]/OnClick_Get", "/shop/buyLimitPackage"},
        {UI_Shop::VipShopTab, "vipShop_Content[1]/OnClick_Buy", "/shop/buyVipShop"},
        {UI_Shop::VipRewardTab, "vipReward_Content[0]/OnClick_Get", "/shop/receiveVipReward"}};
    for (const auto& [tab, button, claim] : cases) {
        SCOPED_TRACE(claim);
        showTab(tab);
        // Counted after the tab is shown, and the delay is set after that too, because showing a
        // tab asks for the list itself and would otherwise use up the delay.
        const int64_t lists = requestCount("/shop/payshoplist2");
        injectFault("/shop/payshoplist2", "delay", {{"ms", 3000}});
        ui.tapWithoutSettling(button);
        // Waits until the list has been requested, which happens after the claim's answer. The
        // delay of 3000 ms keeps the old buttons on screen, and the second tap falls into that
        // gap.
        ui.waitUntil("the list", [&] { return requestCount("/shop/payshoplist2") > lists; });
        ui.tapWithoutSettling(button);
        ui.settle();
        // Each case has a claim path of its own, so the count starts at zero and 1 means that the
        // second tap sent nothing.
        EXPECT_EQ(requestCount(claim), 1);
        EXPECT_FALSE(ui.shows("m_BuyFail"));
    }
}

TEST_F(Packages, ARefusedListStopsCountdownsAndClaims) {
    grant("302x1000");
    buyInStore(4, 1);
    enter("OnClick_Shop");
    // Builds a refusal that carries a mark to look for in the log, next to an "auth" field that
    // must not get there. For "pass-mark" the answer is
    // {"code":500,"auth":"secret","note":"pass-mark"}.
    const auto refuse = [&](const char* path, const char* mark) {
        answerWith(path, concat(R"({"code":500,"auth":"secret","note":")", mark, "\"}"));
    };
    for (const auto& [tab, label] :
         {std::pair(UI_Shop::SpecialTab, "SpecialPackage_Content/Title"), {UI_Shop::LimitedTab, "limitPackage/Note"}}) {
        showTab(tab);
        refuse("/shop/payshoplist2", label);
        // The first showing draws the tab from a good list and the second meets the refusal. The
        // text then has to stand still for 2.5 seconds, whereas a running countdown changes within
        // 1.1.
        showTab(tab);
        const std::string frozen = ui.textOf(label);
        ui.runFor(2.5);
        EXPECT_EQ(ui.textOf(label), frozen);
        EXPECT_TRUE(logged(concat("\"", label, "\"")));
    }
    for (const int tab : {2, 6, 7, 1}) showTab(tab);
    EXPECT_FALSE(ui.shows("MonthlyPackage"));
    // Calls the handler directly, as there is no button on screen to tap. The count of 0 below
    // proves that the handler itself sends no claim.
    homeUI().m_UI_Shop->m_MonthlyPackage->OnClick_Get();
    showTab(UI_Shop::GrowthTab);
    EXPECT_EQ(requestCount("/shop/receiveMonthlyPackage"), 0);
    refuse("/shop/buyVipGrow", "pass-mark");
    ui.tap("m_BuyBtn");
    ui.tap("m_BuyFail/OnClick_PopupClose");
    EXPECT_TRUE(logged("pass-mark"));
    EXPECT_FALSE(logged("secret"));

    // Reopening the window recovers from the refusals, and the monthly claim is still there to be
    // made.
    ui.tap("UI_Shop/OnClick_Close");
    ui.tap("OnClick_Shop");
    EXPECT_TRUE(ui.canTap("MonthlyPackage/OnClick_Get"));
}

}  // namespace

// The seven tab titles are read by one query, logged once as a warning.
TEST_F(Packages, TheTabTitlesComeFromOneLoggedQuery) {
    enter("OnClick_Shop");
    UI_Shop& window = *ui.find("UI_Shop")->get<UI_Shop>();
    const std::array titles{window.m_menu_1_Top_text, window.m_menu_2_Top_text, window.m_menu_3_Top_text,
                            window.m_menu_4_Top_text, window.m_menu_5_Top_text, window.m_menu_6_Top_text,
                            window.m_menu_7_Top_text};
    // Runs parallel to the titles above: the id at each index belongs to the title at the same
    // index.
    const std::array ids{7000, 7010, 7030, 7040, 7050, 7060, 7070};
    std::vector<std::string> warnings, subSelects;
    for (const int id : ids) {
        subSelects.push_back(fmt::format("(SELECT {} FROM string_ui WHERE string_ui_id = {})", languageColumn(), id));
    }
    const LogListener listener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    for (const Ref<Text>& title : titles) title->setText("old");
    window.SetText();
    // Each text is a column of its own, so a missing id cannot shift the others. LIMIT 1 is needed
    // because the outer FROM would otherwise repeat the same columns for every row of the table.
    EXPECT_THAT(warnings, testing::Contains(concat("SELECT ", join(subSelects, ", "), " FROM string_ui LIMIT 1")));
    // Searches for the first id in all the warnings, so a separate second query for that title
    // would be noticed as well.
    EXPECT_EQ(std::ranges::count_if(warnings, [](const std::string& line) { return contains(line, "7000"); }), 1);
    for (size_t tab = 0; tab < ids.size(); ++tab) EXPECT_EQ(titles[tab]->text(), uiText(ids[tab], RepeatedRow::First));
}

// The window and its tabs read their captions as one row of sub-queries: of a repeated id the first row counts.
TEST_F(Packages, CaptionsReadAsOneRowTakeTheFirstOfRepeatedTexts) {
    buyInStore(4, 1);
    buyInStore(5, 2);
    buyInStore(1, 2);
    enter("OnClick_Shop");
    // Read before the repeated rows go in, so these are the texts that the first rows hold.
    const std::string monthly = uiText(7001, RepeatedRow::Last), benefit = uiText(7003, RepeatedRow::Last),
                      weeklyDays = uiText(7014, RepeatedRow::Last), specialEnd = uiText(7031, RepeatedRow::Last),
                      vipRewards = uiText(7071, RepeatedRow::Last), weeklyNote = uiText(7011, RepeatedRow::Last);
    const std::vector<int> ids{7000, 7010, 7030, 7040, 7050, 7060, 7070, 7001, 7003, 7015, 7016, 7011, 7012, 7013,
                               7014, 7031, 7032, 7033, 6212, 6213, 6214, 6215, 6216, 7051, 7052, 7071, 7072};
    letRowsRepeat({"string_ui"});
    for (const int id : ids) {
        // concat leaves {0} as it stands, so the braces are not doubled here as they are in
        // fmt::format.
        editMaster(concat("INSERT INTO string_ui (string_ui_id, English) VALUES (", id, ", 'later row {0}')"));
    }
    ui.tap("UI_Shop/OnClick_Close");
    ui.tap("OnClick_Shop");
    EXPECT_EQ(ui.textOf("m_menu_1_dec_text"), monthly);
    EXPECT_THAT(ui.textOf("m_menu_1_dec2"), HasSubstr("1. " + formatText(benefit, 1100)));
    // All the inserted texts share these words, so one search covers every caption on the page,
    // filled or not: a filled one would read "later row 7", for example. The monthly page is
    // checked here, which is why the loop below leaves it out.
    EXPECT_FALSE(ui.showsText("later row"));
    for (const int tab : {UI_Shop::WeeklyTab, UI_Shop::SpecialTab, UI_Shop::LimitedTab, UI_Shop::GrowthTab,
                          UI_Shop::VipShopTab, UI_Shop::VipRewardTab}) {
        showTab(tab);
        EXPECT_FALSE(ui.showsText("later row")) << "tab " << tab;
    }
    // The search for "later row" would also pass on captions left empty, so some of them are
    // compared with their expected texts too.
    showTab(UI_Shop::WeeklyTab);
    EXPECT_TRUE(ui.showsText(formatText(weeklyDays, 7)));
    EXPECT_EQ(ui.textOf(homeUI().m_UI_Shop->m_weeklyPackage->m_Dec_Text), weeklyNote);
    showTab(UI_Shop::SpecialTab);
    // The countdown follows the caption in the same label, so the check covers the caption and the
    // space after it.
    EXPECT_THAT(ui.textOf("SpecialPackage_Content[1]/Title"), HasSubstr(specialEnd + " "));
    showTab(UI_Shop::VipRewardTab);
    EXPECT_TRUE(ui.showsText(vipRewards));
}
