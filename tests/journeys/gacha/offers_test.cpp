/*
 * Plays through the two places where gacha offers are bought: the exchange list, paid with gacha
 * points, and the trade shop, whose tabs switch between groups of offers. A test logs in, usually
 * grants items first, opens a page by its button, taps rows and quantity buttons, and compares the
 * shown texts with ones looked up by the test helpers. Many tests also edit the master data while
 * the game runs, to pin down which of several rows with one id is shown. There the order of steps
 * matters: an edit has to come before the opening or tap that reads the edited rows, and after
 * whatever was meant to read the old ones.
 */
#include "data/query_log.h"
#include "engine/core/strings.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "screens/gacha/character_sheets.h"
#include "screens/gacha/exchange.h"
#include "screens/gacha/gacha_char_ui.h"
#include "screens/gacha/trade_shop.h"
#include "tests/journeys/gacha/gacha_fixture.h"

namespace {

// Reaches the exchange popup through the character page of the hub, so a test has to enter the
// gacha scene before it uses list() or row(). Rows are asked for by index among the items shown,
// without scrolling.
struct Exchange : GachaTest {
    static GachaExchangePopup& list() { return *hub().UI_Char_compo->m_excange_Popup; }
    static Ref<GachaExchangeSlot> row(int index) { return list().listView->shownItem(index)->get<GachaExchangeSlot>(); }
};

// Reaches the trade shop through the hub. Unlike the exchange rows, a row here is scrolled to
// first, so that offers further down, such as row 9, can be asked for too.
struct TradeShop : GachaTest {
    static GachaVelmoraShopUI& shop() { return *hub().UI_VelmoraShop; }
    Ref<GachaVelmoraTradeSlot> row(int index) {
        shop().listView->scrollToItem(index);
        // The list gets two steps to put the scrolled row in place before it is asked for.
        ui.step(2);
        return shop().listView->shownItem(index)->get<GachaVelmoraTradeSlot>();
    }
    // Buys as many as the popup's maximum allows, so what a test has granted decides the quantity
    // bought.
    void buyAll(int index) {
        ui.tap(row(index)->onBtn);
        ui.tap("OnClickMax_Btn");
        ui.tap("OnClickPurcase_Btn");
    }
};

// Walks one offer through the quantity popup. A piece costs 100 points and the player has 200, so
// two is the most that can be bought, though more are in stock.
TEST_F(Exchange, BuysWhatThePointsPayFor) {
    enter("On_Click_Exchange_Btn");
    // The countdown starts at 50000 seconds: 50000 / 86400 gives 0 days and 50000 / 3600 gives 13
    // full hours.
    EXPECT_EQ(ui.textOf(list().Timer), uiFormat(5518, RepeatedRow::Last, 0, 13));
    // Purchase is tapped before a quantity is chosen, so the count is still 0. The popup stays
    // open, and the steps below go on in it.
    ui.tap(row(0)->onBtn);
    ui.tap("OnClickPurcase_Btn");
    EXPECT_EQ(lastRequest("/gacha/exchangeprocess")["count"].asInt(), 0);

    // Minus stops at 0 and plus stops at the maximum of 2. The min button goes to 1 here, whereas
    // in the trade shop's popup it goes to 0.
    const std::pair<const char*, const char*> steps[]{
        {"OnClickMinus_Btn", "0/2"}, {"OnClickMin_Btn", "1/2"}, {"OnClickPlus_Btn", "2/2"}, {"OnClickPlus_Btn", "2/2"}};
    for (const auto& [button, count] : steps) {
        ui.tap(button);
        EXPECT_EQ(ui.textOf(list().InfoPopup->MinMax), count);
    }
    EXPECT_EQ(ui.textOf(list().InfoPopup->Money), uiFormat(1604, RepeatedRow::Last, 200));
    ui.tap("OnClickPurcase_Btn");
    EXPECT_EQ(ui.textOf(list().Point), uiFormat(1604, RepeatedRow::Last, 0));
    EXPECT_EQ(ui.textOf(row(0)->restCount), uiFormat(5519, RepeatedRow::Last, 3));
    // Three pieces are still in stock, so the row is off because the points are spent, not because
    // it is sold out.
    EXPECT_TRUE(ui.shows(row(0)->offBtn));
    EXPECT_EQ(ui.textOf(hub().UI_Char_compo->SRCouponTxt), "2");
}

// The character takes 30 pieces. With 29 granted, buying a single one completes it, and the unit
// must then exist together with its spirit board.
TEST_F(Exchange, TheLastPieceMakesTheCharacterWithItsBoard) {
    grant("101009x29");
    enter("On_Click_Exchange_Btn");
    ui.tap(row(1)->onBtn);
    EXPECT_EQ(ui.textOf(list().InfoPopup->HaveText), msgFormat(432, RepeatedRow::Last, 29));
    // The min button chooses one piece, the one still lacking.
    ui.tap("OnClickMin_Btn");
    ui.tap("OnClickPurcase_Btn");
    // An assertion, since the next line dereferences the unit.
    ASSERT_TRUE(dataManager().FindUnitID(1009));
    EXPECT_TRUE(dataManager().FindUnitID(1009)->m_SpiritBoard);
    // The popup announcing the new character is closed first; then the exchange is opened again to
    // look at its row.
    ui.tap("GachaGetCharPopup/OnClickBtn");
    ui.tap("On_Click_Exchange_Btn");
    EXPECT_EQ(ui.textOf(row(1)->HasCnt), uiFormat(5520, RepeatedRow::Last, 30, 30));
    EXPECT_TRUE(ui.shows(row(1)->offBtn));
}

// A row logs what it looks its item up by; the countdown logs each second that passes.
TEST_F(Exchange, LogsItsLookupsAndEachSecondOfTheCountdown) {
    enter("On_Click_Exchange_Btn");
    const ItemPtr item = gacha::displayRecord(row(1)->m_id);
    EXPECT_TRUE(logged(item->m_Icon_Grade_Path));
    EXPECT_TRUE(logged(item->m_Icon_Image));
    EXPECT_TRUE(logged(replaceAll(IndexColumnQuery, "?", item->m_ref_Name)));
    // The name is looked up in two steps: the title reference leads to a table, and the name's id
    // is then queried in that table.
    EXPECT_TRUE(
        logged(replaceAll(textQuery(referencedTable(item->m_ref_Name, RepeatedRow::Last).value()), "?", item->m_Name)));
    // Checked before time runs, to show that the later entries come from the countdown: from
    // 50000, two seconds log 49999 and 49998.
    EXPECT_FALSE(logged("49999"));
    ui.runFor(2);
    EXPECT_TRUE(logged("49999"));
    EXPECT_TRUE(logged("49998"));
    EXPECT_EQ(list().remainTime, 49998) << "the seconds left go down with the countdown";
}

// Of repeated price rows the row takes the last, the quantity popup the first.
TEST_F(Exchange, ARowPricesByTheLastOfRepeatedRowsAndThePopupByTheFirst) {
    enter("On_Click_Exchange_Btn");
    // The insert below copies a row together with its ids, so repeated rows have to be allowed
    // first.
    letRowsRepeat({"gacha_shop"});
    // The copy gets the highest rowid, so the update prices the copy at 50 and leaves the first
    // row at 100.
    editMaster(
        "INSERT INTO gacha_shop SELECT * FROM gacha_shop WHERE shop_group_ID = 5 AND shop_list_no = 1;"
        "UPDATE gacha_shop SET item_buy_value_1 = 50 WHERE rowid = (SELECT max(rowid) FROM gacha_shop)");
    // The rows were filled before the edit; closing and opening the list again makes them read the
    // prices anew.
    ui.tap("OnClickCloseBtn");
    ui.tap("On_Click_Exchange_Btn");
    EXPECT_EQ(ui.textOf(row(0)->BuyText), uiFormat(1604, RepeatedRow::Last, 50));
    ui.tap(row(0)->onBtn);
    ui.tap("OnClickMax_Btn");
    // By the first row 200 points pay for 200 / 100 = 2 pieces. Had the popup taken the last row,
    // at 50, the maximum would not be 2.
    EXPECT_EQ(ui.textOf(list().InfoPopup->MinMax), "2/2");
    EXPECT_EQ(ui.textOf(list().InfoPopup->Money), uiFormat(1604, RepeatedRow::Last, 200));
}

// The list and each row read their formats in one query: of a repeated id the first row counts. The quantity popup
// reads its gacha-point format apart, a query of one text, and it too takes the first.
TEST_F(Exchange, FormatsReadInOneQueryTakeTheFirstOfRepeatedTexts) {
    // Stops at the character page, because the exchange must not have read its formats before the
    // texts are repeated.
    enter();
    using enum RepeatedRow;
    letRowsRepeat({"string_ui"});
    // The doubled braces come out of fmt as {0}, so a repeated text is a working format too.
    // Taking the wrong row would show "later 0" in the timer.
    editMaster(
        fmt::format("INSERT INTO string_ui (string_ui_id, {}) VALUES (5518, 'later {{0}}'), "
                    "(1604, 'later {{0}}'), (5519, 'later {{0}}'), (5520, 'later {{0}}')",
                    languageColumn()));
    ui.tap("On_Click_Exchange_Btn");
    EXPECT_EQ(ui.textOf(list().Timer), uiFormat(5518, First, 0, 13));
    EXPECT_EQ(ui.textOf(list().Point), uiFormat(1604, First, userData().m_Info.gacha_point));
    EXPECT_EQ(ui.textOf(row(0)->BuyText), uiFormat(1604, First, 100));
    EXPECT_EQ(ui.textOf(row(0)->restCount), uiFormat(5519, First, row(0)->m_count));
    EXPECT_EQ(ui.textOf(row(1)->HasCnt), uiFormat(5520, First, 0, row(1)->maxPieceCount));
    ui.tap(row(0)->onBtn);
    ui.tap("OnClickMax_Btn");
    EXPECT_EQ(ui.textOf(list().InfoPopup->Money), uiFormat(1604, First, 200));
}

// The quantity popup reads each of its texts in a query of its own: of a repeated id the first row shows. Its formats
// are read at its first opening and kept; its names and description are read in each language.
TEST_F(Exchange, TheQuantityPopupTakesTheFirstOfRepeatedRows) {
    enter("On_Click_Exchange_Btn");
    const GachaBuyItemInfoPopup& popup = *list().InfoPopup;
    const ItemPtr item = gacha::displayRecord(row(0)->m_id);
    // Equipment takes its names by another rule, which the next test covers.
    ASSERT_FALSE(gacha::isEquipment(*item));
    using enum RepeatedRow;
    // Read while the chosen language is still set: these two formats are expected in that language
    // even after the switch below.
    const std::string held = msgText(432, First), points = uiText(1604, First);
    struct Texts {
        std::string name, second, description;
    };
    const Language other = support::chosenLanguage() == Language::JP ? Language::EN : Language::JP;
    std::map<Language, Texts> first;
    // The chosen language comes last, so the loop leaves it set for the first opening of the
    // popup.
    for (const Language language : {other, support::chosenLanguage()}) {
        userData().option.language.lanInGame = language;
        first[language] = {nameText(item->m_Name, First), nameText(item->m_Second_Name, First),
                           itemDescription(*item, First)};
        // An empty text would prove little, as a popup that shows nothing would match it.
        ASSERT_FALSE(first[language].second.empty());
        ASSERT_FALSE(first[language].description.empty());
    }
    repeatTexts("string_msg", {432});
    repeatTexts("string_ui", {1604});
    repeatTexts("string_text", {parseInt(item->m_Name), parseInt(item->m_Second_Name)});
    repeatTexts(referencedTable(item->m_ref_Text, First).value(), {parseInt(item->m_Text)});

    // The chosen language goes first here, so the popup reads its formats in it. At the second
    // opening the names and description must change language while the formats stay.
    for (const Language language : {support::chosenLanguage(), other}) {
        userData().option.language.lanInGame = language;
        ui.tap(row(0)->onBtn);
        EXPECT_EQ(popup.ItemName->text(), first.at(language).name);
        EXPECT_EQ(popup.ItemSubName->text(), first.at(language).second);
        EXPECT_EQ(popup.ItemInfoText->text(), first.at(language).description);
        ui.tap("OnClickMax_Btn");
        EXPECT_EQ(popup.HaveText->text(), formatText(held, gacha::heldItems(item->m_ID).value_or(0)));
        EXPECT_EQ(popup.Money->text(), formatText(points, 200));
        // The popup has to close before the next round, so that tapping the row opens it again and
        // reads the names in the other language.
        ui.tap("OnClickClose_Btn");
    }
}

// Each row of an equipment's title table that names it sets its names, so of repeated rows the last shows; its
// description is one text, whose first row shows as for any offer.
TEST_F(Exchange, AnEquipmentShowsTheLastOfRepeatedNamesAndTheFirstDescription) {
    enter("On_Click_Exchange_Btn");
    GachaBuyItemInfoPopup& popup = *list().InfoPopup;
    const ItemPtr piece = gacha::displayRecord(200100);
    ASSERT_TRUE(gacha::isEquipment(*piece));
    using enum RepeatedRow;
    // Taken before the rows are repeated. The repeated rows carry the same texts with "later " in
    // front, which tells first from last.
    const std::string name = itemName(*piece, First), description = itemDescription(*piece, First);
    const std::string second = referencedText(piece->m_ref_Name, piece->m_Second_Name, First).value();
    ASSERT_FALSE(description.empty());
    repeatTexts(referencedTable(piece->m_ref_Name, First).value(),
                {parseInt(piece->m_Name), parseInt(piece->m_Second_Name)});
    repeatTexts(referencedTable(piece->m_ref_Text, First).value(), {parseInt(piece->m_Text)});

    // The popup is filled directly, without tapping a row, so the equipment need not be the offer
    // in one of the list's rows.
    popup.setdata(piece->m_ID, 5, 1, 1);
    EXPECT_EQ(popup.ItemName->text(), "later " + name);
    EXPECT_EQ(popup.ItemSubName->text(), "later " + second);
    EXPECT_EQ(popup.ItemInfoText->text(), description);
}

// What is no equipment is named from string_text, whatever its title's table.
TEST_F(Exchange, TheNamesOfWhatIsNoEquipmentArePlainTexts) {
    enter("On_Click_Exchange_Btn");
    const ItemPtr item = dataManager().itemInfo(row(0)->m_id);
    ASSERT_FALSE(gacha::isEquipment(*item));
    // Without this row the title reference leads to no table, so a name looked up through it would
    // not be found.
    editMaster(concat("DELETE FROM index_column WHERE table_index_id = '", item->m_ref_Name, "'"));
    ui.tap(row(0)->onBtn);
    EXPECT_EQ(list().InfoPopup->ItemName->text(), findText("string_text", item->m_Name, RepeatedRow::Last).value());
}

// The second offer, a piece, has lost its second name's text: it shows none, not the first offer's.
TEST_F(Exchange, TheNamesOfWhatIsNoEquipmentKeepTheirVisibility) {
    enter("On_Click_Exchange_Btn");
    editMaster("DELETE FROM string_text WHERE string_text_id = 160002");
    const GachaBuyItemInfoPopup& popup = *list().InfoPopup;
    // The names are hidden, then shown, before the popup opens. Filling it must change their texts
    // but not whether they are active.
    for (const bool shown : {false, true}) {
        // The order matters: the offer without a second name follows one that has it, so a text
        // left over from the first would show.
        for (const int index : {0, 1}) {
            popup.ItemName->setActive(shown);
            popup.ItemSubName->setActive(shown);
            ui.tap(row(index)->onBtn);
            const ItemPtr item = dataManager().itemInfo(popup.m_id);
            ASSERT_FALSE(gacha::isEquipment(*item));
            EXPECT_EQ(popup.ItemName->text(), findText("string_text", item->m_Name, RepeatedRow::Last).value());
            EXPECT_EQ(popup.ItemSubName->text(),
                      index == 0 ? findText("string_text", item->m_Second_Name, RepeatedRow::Last).value() : "");
            EXPECT_EQ(popup.ItemName->activeSelf(), shown);
            EXPECT_EQ(popup.ItemSubName->activeSelf(), shown);
            ui.tap("OnClickClose_Btn");
        }
    }
}

// Buys a spirit board, character pieces and an equipment in turn, and checks the different reasons
// a row is off: sold out, too dear, or already owned.
TEST_F(TradeShop, SellsBoardsPiecesAndEquipmentAndTurnsOffWhatCannotBeBought) {
    grant("53x104 306x100 302x3000");
    enter("onClick_Equip_Shop");
    buyAll(4);
    EXPECT_EQ(userData().m_List_TotalSpiritBoard.back()->m_ID, 3);
    EXPECT_EQ(ui.textOf(row(4)->HaveCount), uiFormat(5520, RepeatedRow::Last, 20, 20));
    EXPECT_EQ(ui.textOf(row(4)->RemainCount), uiFormat(5519, RepeatedRow::Last, 0));
    EXPECT_TRUE(ui.shows(row(4)->offBtn)) << "sold out";

    // Only 10 of 30 pieces are held afterwards, but the first tab's currency has run down to x0,
    // so the row is off for its price.
    buyAll(2);
    EXPECT_EQ(ui.textOf(row(2)->HaveCount), uiFormat(5520, RepeatedRow::Last, 10, 30));
    EXPECT_TRUE(ui.shows(row(2)->offBtn)) << "too dear";
    EXPECT_EQ(ui.textOf(shop().BtnList[0]->Count), "x0");

    buyAll(9);
    EXPECT_TRUE(userData().m_Dic_Equipment.contains(account().equipment.back().serverId));
    // After a week the tab is tapped to fetch the list again. The equipment's remaining count is
    // back at 1, yet its row stays off because the player owns it.
    passTime(7 * 86400);
    ui.tap(shop().BtnList[0]);
    EXPECT_TRUE(std::ranges::none_of(shop().BtnList[0]->node()->getAllInChildren<Image>(), [](const Ref<Image>& image) {
        return image->sprite() && image->sprite()->name == "panel_gold";
    })) << "the tab of the group shown is not lit";
    EXPECT_EQ(ui.textOf(row(9)->RemainCount), uiFormat(5519, RepeatedRow::Last, 1));
    EXPECT_TRUE(ui.shows(row(9)->offBtn)) << "owned once";
}

// The page reads its countdown's format as one row, and a row its formats in one query: of a repeated id the first
// row counts.
TEST_F(TradeShop, FormatsReadAsOneRowTakeTheFirstOfRepeatedTexts) {
    // The shop is opened only after the texts are repeated, since it reads the countdown's format
    // on opening.
    enter();
    letRowsRepeat({"string_ui"});
    editMaster(
        fmt::format("INSERT INTO string_ui (string_ui_id, {}) VALUES (5518, 'later {{0}}'), "
                    "(5519, 'later {{0}}'), (5520, 'later {{0}}')",
                    languageColumn()));
    ui.tap("onClick_Equip_Shop");
    const int left = shop().remainTime;
    // Whole days come first, then the hours beyond them: 100000 seconds would give 1 day and 3
    // hours.
    EXPECT_EQ(ui.textOf(shop().ListResetTimer), uiFormat(5518, RepeatedRow::First, left / 86400, left / 3600 % 24));
    EXPECT_EQ(ui.textOf(row(4)->HaveCount), uiFormat(5520, RepeatedRow::First, 0, 20));
    EXPECT_EQ(ui.textOf(row(4)->RemainCount), uiFormat(5519, RepeatedRow::First, row(4)->m_value));
}

// The quantity popup reads each of its texts in a query of its own: of a repeated id the first row shows.
TEST_F(TradeShop, TheQuantityPopupTakesTheFirstOfRepeatedRows) {
    // A row that is too dear shows its off button, so the payment is granted before the row is
    // tapped.
    grant("53x104 306x100 302x3000");
    enter("onClick_Equip_Shop");
    const GachaBuyItemVelmoraInfoPopup& popup = *row(4)->buyPopup;
    const ItemPtr item = gacha::displayRecord(row(4)->m_id);
    using enum RepeatedRow;
    const std::string name = itemName(*item, First), description = itemDescription(*item, First),
                      held = msgText(432, First);
    ASSERT_FALSE(name.empty());
    ASSERT_FALSE(description.empty());
    repeatTexts(referencedTable(item->m_ref_Name, First).value(), {parseInt(item->m_Name)});
    repeatTexts(referencedTable(item->m_ref_Text, First).value(), {parseInt(item->m_Text)});
    repeatTexts("string_msg", {432});
    ui.tap(row(4)->onBtn);
    EXPECT_EQ(popup.ItemName->text(), name);
    EXPECT_EQ(popup.ItemInfoText->text(), description);
    EXPECT_EQ(popup.HaveText->text(), formatText(held, gacha::heldItems(item->m_ID).value_or(0)));
}

// A tab is named by the plain text of its currency's name, whatever the table of the item's title. The tabs are
// filled at the first opening; later openings only count the currency again.
TEST_F(TradeShop, ATabIsNamedByThePlainTextOfItsCurrencyAtTheFirstOpening) {
    enter();
    // The tab and its currency's id can be read before the shop is first opened, which lets the
    // edit come ahead of the filling.
    const Ref<GachaVelmoraShopBtn> tab = shop().BtnList[0];
    const ItemPtr currency = dataManager().itemInfo(tab->Item_id);
    editMaster(concat("DELETE FROM index_column WHERE table_index_id = '", currency->m_ref_Name, "'"));
    ui.tap("onClick_Equip_Shop");
    const std::string name = findText("string_text", currency->m_Name, RepeatedRow::Last).value();
    EXPECT_EQ(ui.textOf(tab->Name), name);
    EXPECT_EQ(ui.textOf(tab->Count), "x0");

    // Renames the currency after the tabs were filled. The old name must stay, while the new count
    // of 4 must show.
    editMaster(concat("UPDATE string_text SET ", languageColumn(), " = 'renamed' WHERE string_text_id = '",
                      currency->m_Name, "'"));
    userData().m_Dic_consume_item.set(toText(tab->Item_id), "4");
    // Leaving for the main page and coming back gives the shop a second opening with the same tab
    // object.
    ui.tap("OnClick_PlayMain");
    ui.tap("OnClick_PlayGacha");
    ui.waitFor("GachaCharUI");
    ui.tap("onClick_Equip_Shop");
    EXPECT_EQ(ui.textOf(tab->Name), name);
    EXPECT_EQ(ui.textOf(tab->Count), "x4");
}

TEST_F(TradeShop, TheResetCountdownLowersTheSecondsLeftAndLogsThem) {
    enter("onClick_Equip_Shop");
    const int start = shop().remainTime;
    // More than two seconds must be left, or the countdown would run out during the run below.
    ASSERT_GT(start, 2);
    ui.runFor(2);
    EXPECT_EQ(shop().remainTime, start - 2);
    // The line breaks around the number keep it from matching inside a longer one, as 500 would
    // inside 1500.
    EXPECT_TRUE(logged(concat("\n", start - 2, "\n")));
}

// The purchase gets a made-up answer that names a consumable but has no entry for character
// pieces. The 7 pieces held before must survive it.
TEST_F(TradeShop, AnAnswerWithoutCharacterPiecesLeavesTheHeldOnes) {
    grant("53x10 101009x7");
    enter("onClick_Equip_Shop");
    answerWith("/gacha/purchaseGachaShop", {{"consumeItem", JsonObject{{"50", 1}}}});
    buyAll(0);
    EXPECT_EQ(ui.textOf(shop().BtnList[0]->Count), "x0");
    EXPECT_EQ(heldCount(userData().m_Dic_character_piece, 101009), 7);
}

// Switching to the second tab fails in three ways. The shop must go on selling group 7, the one it
// opened with, until a later switch succeeds.
TEST_F(TradeShop, AListThatFailsLeavesTheOldGroupOnSale) {
    grant("53x10 92x35");
    enter("onClick_Equip_Shop");
    for (const char* fault : {"refuse", "cut", "garble"}) {
        injectFault("/gacha/gachaShopList", fault);
        ui.tap(shop().BtnList[1]);
    }
    // Refills the rows from the list's present data, so anything a failed answer had changed there
    // would come to light before the purchase.
    shop().listView->refresh();
    buyAll(0);
    EXPECT_EQ(lastRequest("/gacha/purchaseGachaShop")["shop_group_ID"].asInt(), 7);
    // The offer costs 10 and 10 were granted, so the maximum bought is one.
    EXPECT_EQ(account().consumables.at(50), 1);

    // No fault is set for this tap, so the second group loads. Its first offer shows no remaining
    // count, and the maximum of 3 comes from the 35 granted.
    ui.tap(shop().BtnList[1]);
    EXPECT_FALSE(ui.shows(row(0)->RemainCount));
    ui.tap(row(0)->onBtn);
    ui.tap("OnClickMax_Btn");
    EXPECT_EQ(ui.textOf(shop().m_buyPopup->MinMax), "3/3");
    ui.tap("OnClickMin_Btn");
    EXPECT_EQ(ui.textOf(shop().m_buyPopup->MinMax), "0/3");
}

// One slot object is filled twice, as happens when a list reuses its rows. A price paid with an
// icon must leave neither its icon nor its text behind when the next price names the paying item
// instead.
TEST_F(TradeShop, AReusedRowKeepsNothingOfTheEarlierPrice) {
    enter("onClick_Equip_Shop");
    const auto slot = row(0);
    slot->SetItemSlot(200500, 4, 1, 7);
    EXPECT_EQ(ui.textOf(slot->BuyValue), " : 300");
    EXPECT_TRUE(ui.shows(slot->ResIcon));
    slot->SetItemSlot(50, 1, 1, 7);
    // Read before the title reference is redirected, so it serves as the expected name after the
    // edit too.
    const std::string paymentName = nameText(dataManager().itemInfo(53)->m_Name, RepeatedRow::Last);
    EXPECT_EQ(ui.textOf(slot->BuyValue), paymentName + " : 10");
    EXPECT_FALSE(ui.shows(slot->ResIcon));

    // The paying item is named by its `string_text` row, whatever table its title reference names.
    editMaster("UPDATE index_column SET _index_name = 'string_ui' WHERE table_index_id = 1902");
    slot->SetItemSlot(50, 1, 1, 7);
    EXPECT_EQ(ui.textOf(slot->BuyValue), paymentName + " : 10");
}

// Checks the largest quantity against what is held, the price and the limit, where -1 means no
// limit. No page is needed, only the login.
TEST_F(TradeShop, TheLargestCountHoldsForAnyPrice) {
    grant("300600x25 130002x7");
    logIn();
    const struct {
        // 25 held at 10 pay for 2, or 1 under a limit of 1; 7 held at 2 pay for 3, below the limit
        // of 5. With none held a price of 1 allows 0. A price of 0 avoids the division: it allows
        // the whole limit of 4, or 1 without a limit.
        int itemId, value, limit, largest;
    } cases[]{{300600, 10, -1, 2}, {300600, 10, 1, 1}, {130002, 2, 5, 3}, {53, 1, 5, 0}, {53, 0, 4, 4}, {53, 0, -1, 1}};
    for (const auto& [itemId, value, limit, largest] : cases) {
        // A real offer is loaded, then its paying item and price are overwritten, so the cases do
        // not depend on the master data's prices.
        OfferPrice price(7, 1, RepeatedRow::Last);
        price.itemId = itemId;
        price.value = value;
        EXPECT_EQ(price.largestCount(limit), largest) << itemId << " at " << value;
    }
    // An offer number without a price row allows nothing, even with a limit of 5.
    EXPECT_EQ(OfferPrice(7, 999, RepeatedRow::Last).largestCount(5), 0);
}

}  // namespace
