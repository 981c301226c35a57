/*
 * Plays the shop's tabs for goods, gold and crystals, and the popups they open. Some tests buy
 * from the server's own stock, while others put a written answer or an edited master row in place
 * first and then tap, because a tab or popup takes up new data when it is opened or drawn again.
 * Purchases are judged by what the player then holds, by the prices and counts on screen, and by
 * the number of requests sent, which shows a tap that bought twice or should have bought nothing.
 */
#include "app/art_registries.h"
#include "devserver/goods.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "screens/inventory/inven_ui.h"
#include "screens/shop/crystal_popup.h"
#include "screens/shop/gold_shop.h"
#include "screens/shop/item_shops.h"
#include "screens/shop/shop_slot.h"
#include "tests/journeys/shop/shop_fixture.h"

namespace {

using testing::HasSubstr;

// Where a language writes a space before the message, and where it does not.
const std::map<Language, std::string> obtained{{Language::EN, "Summon Ticket obtained!"},
                                               {Language::KO, "소환권 획득!"},
                                               {Language::JP, "召喚チケット を獲得しました！"},
                                               {Language::CH, "召唤券 已获得！"}};

struct CurrencyShop : ShopTest {
    Ref<GoldShop> goldTab() { return ui.shown<GoldShop>(); }
    Ref<Shop_BuyCrystalPopup> popup() { return ui.shown<Shop_BuyCrystalPopup>(); }
    // Slots are addressed by their place in the list, from 0, and looked up anew at each call, so
    // a list that was drawn again does no harm.
    Ref<ShopUI_ShopSlot> slot(int index) {
        return ui.find(concat("ShopUI_ShopSlot[", index, "]"))->get<ShopUI_ShopSlot>();
    }

    // The answer has to be ready before the tap, which is what asks for the list. The remaining
    // time of 90061 seconds is 25 hours, 1 minute and 1 second.
    void showStock(const std::string& rows) {
        answerWith("/shop/normalshoplist",
                   R"({"code":200,"data":{"list":{"remain_time":90061,"shop_list":[)" + rows + "]}}}");
        ui.tap("On_Click_ShopBtn");
    }

    // Slot 0 is tapped whatever item the rows name; the popup takes its item and prices from this
    // answer. An empty text makes an empty list.
    void openCrystal(const std::string& levels) {
        answerWith("/shop/crystalShopDetail", R"({"code":200,"data":{"list":[)" + levels + "]}}");
        ui.tap(slot(0));
    }

    void enterCrystalShop() {
        enter("OnClick_NormalShop");
        ui.tap("On_Click_CrystalBtn");
    }

    /// The item-obtained popup of the item in each of the languages.
    void expectObtained(int item, const std::map<Language, std::string>& texts) {
        // The popup is opened directly, without a purchase. The language is set first because the
        // text is made on opening, and the last one of the map stays set afterwards.
        for (const auto& [language, text] : texts) {
            userData().option.language.lanInGame = language;
            shopPopups().Open_Item_Get_popup(item);
            EXPECT_EQ(ui.textOf("Shop_Item_Get_Popup"), text);
        }
    }
};

TEST_F(CurrencyShop, BuysUntilSoldOut) {
    grant("301x100000 302x2000 305x1000");
    enter("OnClick_NormalShop");
    // The server is asked directly for the same stock, so the test learns the limit and the amount
    // of the first offer instead of assuming them.
    const Json stock(server.request("/shop/normalshoplist", {{"id", userId}}));
    const Json offer = stock["data"]["list"]["shop_list"][0];
    const int item = offer["item_id"].asInt(), limit = offer["buy_count"].asInt();
    ASSERT_GT(limit, 0);

    for (int bought = 0; bought < limit; ++bought) {
        EXPECT_FALSE(slot(0)->SoldOut->activeSelf());
        ui.tap(slot(0));
    }
    // The expected texts name item 50, so they fit only while the first offer is that item.
    ASSERT_EQ(item, 50);
    EXPECT_EQ(ui.textOf("Shop_Item_Get_Popup"), obtained.at(support::chosenLanguage()));
    EXPECT_EQ(heldCount(userData().m_Dic_consume_item, item), limit * offer["item_give_value"].asInt());
    EXPECT_EQ(ui.textOf(ui.shown<Shop_NormalShop>()->Cash), toText(emeralds()));
    expectTopBarIsCurrent();
    ui.waitUntilGone("Shop_Item_Get_Popup", 1.1);

    EXPECT_TRUE(slot(0)->SoldOut->activeSelf());
    // The slot is sold out by now, so this extra tap must leave the number of purchases at the
    // limit.
    ui.tap(slot(0));
    EXPECT_EQ(requestCount("/shop/normalShopPurchase"), limit);
}

TEST_F(CurrencyShop, RefreshesFreeThenForEmeraldsThenLeadsToTheTopUp) {
    // Takes all but 20 emeralds away, which is the price of one paid refresh. The free refresh
    // leaves the 20, the paid one brings them to 0, and the third attempt finds nothing to pay
    // with.
    server.edit([](devserver::Call& call) { devserver::charge(call, {302, call.info().game_cash - 20}); }, userId);
    enter("OnClick_NormalShop");
    const std::string first = ui.textOf("Shop_NormalShop/listView");
    ui.tap("On_Click_RefreshBtn");
    EXPECT_NE(ui.textOf("Shop_NormalShop/listView"), first);
    EXPECT_EQ(emeralds(), 20);

    ui.tap("On_Click_RefreshBtn");
    EXPECT_THAT(ui.textOf("MainMsg"), HasSubstr("20"));
    ui.tap("On_OK_Btn");
    EXPECT_FALSE(ui.shows("Shop_RefreshPopup"));
    EXPECT_EQ(emeralds(), 0);
    expectTopBarIsCurrent();

    ui.tap("On_Click_RefreshBtn");
    ui.tap("On_OK_Btn");
    ui.tap("Buy_Resource_Popup/onClick_OK");
    // Two requests are the free and the paid refresh; the third attempt ends at the popup and
    // never reaches the server.
    EXPECT_EQ(requestCount("/shop/normalShopRefresh"), 2);
    EXPECT_TRUE(ui.shows("UI_Charge"));
    EXPECT_FALSE(ui.shows("Shop_UI") || ui.shows("Shop_RefreshPopup"));
}

TEST_F(CurrencyShop, AReusedSlotShowsItsOwnPriceIcon) {
    enter("OnClick_NormalShop");
    const std::pair<int, const char*> cases[]{{302, "game_cash"}, {301, "game_money"}, {305, "devil_coin_icon"}};
    // The single slot is filled again in each round with another price type, so an icon kept from
    // the round before would show.
    for (const auto& [type, icon] : cases) {
        showStock(concat(R"({"item_id":60,"price":5,"price_type":)", type, "}"));
        EXPECT_EQ(slot(0)->resourceIcon->sprite(), findArt(Art::Item, icon)) << type;
    }
    // No currency has the type 999, so its price shows icon_help, while the item's own icon and
    // name are not affected.
    showStock(R"({"item_id":200101,"price":5,"price_type":999})");
    EXPECT_EQ(slot(0)->resourceIcon->sprite()->name, "icon_help");
    EXPECT_TRUE(slot(0)->ItemIcon->activeSelf() && slot(0)->ItemName->activeSelf());
    EXPECT_EQ(ui.findAll("ShopUI_ShopSlot").size(), 1u);
    // The text leaves whole days out, which turns 25:01:01 into 01:01:01. The last digit is left
    // open because the clock runs on during the test.
    EXPECT_THAT(ui.textOf("TimeText"), HasSubstr("01:01:0"));  // of 25 hours
}

TEST_F(CurrencyShop, ATextTableWithoutAPlainNameCountsAsMissing) {
    enter("OnClick_NormalShop");
    // Row 1999 holds something other than a plain table name, and item 400501 is made to refer to
    // it. The reference then counts as no name at all: slot and popup hide the label, and the tab
    // goes on working.
    editMaster(R"(INSERT INTO index_column VALUES (1999, 'string_text WHERE 1 OR 1 --', 'language');
                  UPDATE item SET refernce_item_title_name = 1999 WHERE item_id = 400501)");
    ui.tap("On_Click_CrystalBtn");
    EXPECT_FALSE(slot(0)->ItemName->activeSelf());
    ui.tap(slot(0));
    EXPECT_FALSE(popup()->ItemName->activeSelf());
    // The message after a single blank, in every language.
    expectObtained(400501, {{Language::EN, " obtained!"},
                            {Language::KO, " 획득!"},
                            {Language::JP, " を獲得しました！"},
                            {Language::CH, " 已获得！"}});
}

TEST_F(CurrencyShop, TheItemObtainedPopupPutsOneSpaceBetweenNameAndMessage) {
    enter("OnClick_NormalShop");
    expectObtained(50, obtained);

    // Of a repeated message row the first stays.
    letRowsRepeat({"string_msg"});
    // Row 502 is the message that follows the item's name. If the last row won, as it does for
    // gold prices, "later row" would appear here.
    editMaster("INSERT INTO string_msg (string_msg, English) VALUES (502, 'later row')");
    expectObtained(50, {{Language::EN, "Summon Ticket obtained!"}});
}

// A second notice shown within the first one's second stays its own whole second.
TEST_F(CurrencyShop, AnItemNoticeThatFollowsAnotherStaysItsSecond) {
    enter("OnClick_NormalShop");
    shopPopups().Open_Item_Get_popup(50);
    ui.runFor(0.6);
    shopPopups().Open_Item_Get_popup(60);
    // Now 1.2 seconds have passed since the first notice and 0.6 since the second. A timer left
    // over from the first would have closed the popup at 1.0; its own ends at 1.6, before the next
    // check at 1.7.
    ui.runFor(0.6);
    EXPECT_TRUE(ui.shows("Shop_Item_Get_Popup"));
    ui.runFor(0.5);
    EXPECT_FALSE(ui.shows("Shop_Item_Get_Popup"));
}

// A row that cannot be bought asks for no currency, whatever the player holds.
TEST_F(CurrencyShop, ASoldOutRowAsksForNoEmeralds) {
    enter("OnClick_NormalShop");
    // The buy_count of "0" makes the row sold out, and its price is far above what the player
    // holds. If the price were looked at first, the tap would open Buy_Resource_Popup.
    showStock(R"({"item_id":50,"price":99999,"price_type":302,"buy_count":"0","shop_list_no":1})");
    ASSERT_TRUE(slot(0)->SoldOut->activeSelf());
    ui.tap(slot(0));
    EXPECT_FALSE(ui.canTap("Buy_Resource_Popup/onClick_OK"));
    EXPECT_TRUE(logged("Sold Out"));
    EXPECT_EQ(requestCount("/shop/normalShopPurchase"), 0);
}

// A second tap while a purchase is under way, or after its answer and before the tab is drawn again from the list
// that follows it, sends nothing; once the tab is drawn again a tap buys again.
TEST_F(CurrencyShop, ATapWhileAPurchaseIsUnderWaySendsNothingMore) {
    grant("301x100000 302x5000");
    injectFault("/battle/start", "refuse", {}, 0);  // no level-up popup in the way
    // An offer that three purchases do not sell out.
    const Json stock = Json(server.request("/shop/normalshoplist", {{"id", userId}}))["data"]["list"]["shop_list"];
    // An empty buy_count is an offer without a limit and is taken at once. Otherwise the search
    // goes on to the first with at least 3: counts of 1, 2 and 5 give index 2.
    int offer = 0;
    while (!stock[offer]["buy_count"].asString().empty() && parseInt(stock[offer]["buy_count"].asString()) < 3) ++offer;
    // The button is tapped by name, while press calls the same widget's handler directly, for the
    // moment when a tap cannot reach it. It looks the widget up when called, not when the case is
    // made.
    struct Case {
        std::string tab, button, purchase, list;
        std::function<void()> press;
    };
    const Case cases[]{{"On_Click_GoldBtn", "On_ClickBtnSingle", "/shop/goldShopPurcharse", "/shop/goldshoplist",
                        [this] { goldTab()->On_ClickBtnSingle(); }},
                       {"On_Click_ShopBtn", concat("ShopUI_ShopSlot[", offer, "]"), "/shop/normalShopPurchase",
                        "/shop/normalshoplist", [this, offer] { slot(offer)->OnClick_PurcaseButton(); }}};
    enter("OnClick_NormalShop");
    for (const auto& [tab, button, purchase, list, press] : cases) {
        ui.tap(tab);
        // Slows down first the purchase and then the list that follows it, which opens the two
        // gaps in which a second tap could buy again.
        for (const std::string& slow : {purchase, list}) {
            SCOPED_TRACE(slow);
            // Both counts are taken before the tap. When the slow request's count reaches due, it
            // is on its way and still unanswered, and that is when the second tap has to come.
            const int purchases = requestCount(purchase), due = requestCount(slow) + 1;
            injectFault(slow, "delay", {{"ms", 3000}});
            ui.tapWithoutSettling(button);
            ui.waitUntil(slow, [&] { return requestCount(slow) == due; });
            // While the purchase is out the spinner covers the button on this screen, not on a taller one.
            if (slow == list) {
                ui.tapWithoutSettling(button);
            } else {
                press();
            }
            // Lets the delayed answer arrive and the tab be drawn again before counting, so that a
            // late second purchase is counted too.
            ui.settle();
            EXPECT_EQ(requestCount(purchase), purchases + 1);
        }
        ui.waitUntilGone("Shop_Item_Get_Popup", 1.1);
        ui.tap(button);
        // One purchase from each of the two slow rounds and one from the last tap make 3. Fewer
        // would mean that the tab stayed locked after its list came.
        EXPECT_EQ(requestCount(purchase), 3) << tab;
    }
}

// The crystal popup stays open while its purchase is out: a second tap on it, where the spinner leaves its button
// free, sends nothing more.
TEST_F(CurrencyShop, ACrystalPurchaseIsSentOnceWhileItIsUnderWay) {
    grant("92x45");
    enterCrystalShop();
    ui.tap(slot(0));
    ui.tap("OnClickMax_Btn");
    // Keeps hold of this popup, so that the second press goes to the very one whose purchase is
    // out.
    const Ref<Shop_BuyCrystalPopup> shown = popup();
    injectFault("/shop/crystalPurchase", "delay", {{"ms", 3000}});
    ui.tapWithoutSettling("OnClickPurcase_Btn");
    ui.waitUntil("the purchase", [&] { return requestCount("/shop/crystalPurchase") == 1; });
    shown->OnClickPurcase_Btn();
    ui.settle();
    EXPECT_EQ(requestCount("/shop/crystalPurchase"), 1);
    EXPECT_FALSE(ui.shows("Shop_BuyCrystalPopup"));
}

TEST_F(CurrencyShop, ClosingTheHostLeavesNoPopupBehind) {
    enter("OnClick_NormalShop");
    shopPopups().Open_Item_Get_popup(60);
    // The host closes while the item notice is still up. Opening it again for another popup must
    // not bring the old notice back.
    shopPopups().Close();
    shopPopups().Open_InvenFailPopup(302);
    EXPECT_FALSE(ui.shows("Shop_Item_Get_Popup"));
    EXPECT_THAT(ui.textOf("Shop_InvenFailPopup"), HasSubstr(msgText(110, RepeatedRow::Last)));
    ui.waitFor("Shop_InvenFailPopup");
    ui.tap("On_Click_Cancle_Btn");
    ui.tap("On_Click_BtnClose");
    EXPECT_TRUE(ui.canTap("OnClick_NormalShop"));
}

TEST_F(CurrencyShop, BuysGoldOnceAndThenAllThatIsLeft) {
    grant("302x2850");  // with the starting 100, the price of all fifty
    enter("Change_GoldShop");
    EXPECT_EQ(ui.textOf(goldTab()->PurcaseSingle), "10");
    // The price of all that is left, which the player can just pay: 2850 granted and the 100 from
    // the start.
    EXPECT_EQ(ui.textOf(goldTab()->PurcaseMax), "2950");
    const int64_t gold = account().info.game_money, each = parseInt(ui.textOf(goldTab()->GoldVlaue));

    ui.tap("On_ClickBtnSingle");
    // The price rises with the number bought: the first costs 10 and the next 12. The other 49
    // cost 2950 - 10 = 2940, exactly what is left, so the purchase below ends at 0 emeralds.
    EXPECT_EQ(ui.textOf(goldTab()->PurcaseSingle), "12");
    EXPECT_EQ(ui.textOf(goldTab()->GoldCount), "49");
    ui.tap("On_ClickBtnMax");
    // Buying the rest is one request with a count, not 49 requests.
    EXPECT_EQ(lastRequest("/shop/goldShopPurcharse")["count"].asInt(), 49);
    EXPECT_EQ(emeralds(), 0);
    EXPECT_GE(account().info.game_money, gold + 50 * each);
    expectTopBarIsCurrent();

    // With nothing left the price is 0, yet neither button may send a purchase for it, so the
    // count stays at the two made before.
    EXPECT_EQ(ui.textOf(goldTab()->PurcaseMax), "0");
    ui.tap("On_ClickBtnSingle");
    ui.tap("On_ClickBtnMax");
    EXPECT_EQ(requestCount("/shop/goldShopPurcharse"), 2);
    // The offer is renewed with the day, and the tab shows it when it asks for the list again.
    passTime(86400);
    ui.tap("On_Click_GoldBtn");
    EXPECT_EQ(ui.textOf(goldTab()->GoldCount), "50");
}

TEST_F(CurrencyShop, ARepeatedGoldPriceCountsOnceAtItsLastRow) {
    enter("Change_GoldShop");
    letRowsRepeat({"shop_gold"});
    // Price row 1 now exists three times, the first two at 99 and the last at 77. Taking the first
    // row would show 99, and adding up the repeats would put another 198 on the total.
    editMaster(
        "INSERT INTO shop_gold SELECT * FROM shop_gold WHERE shop_gold_id = 1;"
        "INSERT INTO shop_gold SELECT * FROM shop_gold WHERE shop_gold_id = 1;"
        "UPDATE shop_gold SET shop_gold_buy_type_value = 99 WHERE shop_gold_id = 1 AND rowid < (SELECT max(rowid) FROM "
        "shop_gold);"
        "UPDATE shop_gold SET shop_gold_buy_type_value = 77 WHERE rowid = (SELECT max(rowid) FROM shop_gold)");
    ui.tap("On_Click_GoldBtn");
    EXPECT_EQ(ui.textOf(goldTab()->PurcaseSingle), "77");
    EXPECT_EQ(ui.textOf(goldTab()->PurcaseMax), "3017");  // 2950 with 77 in place of 10
}

TEST_F(CurrencyShop, ALevelChangeAsksForTheGoldListOnce) {
    // The trailing 0 keeps the refusal in force for the whole test, where a fault without it is
    // used up by one request.
    injectFault("/battle/start", "refuse", {}, 0);
    enter("Change_GoldShop");
    // An accepted answer puts the server's level back, so the same level is reached twice.
    for (const int requests : {2, 3, 4, 5}) {
        // From here on the list is refused every time. A refused answer must not make the tab ask
        // again by itself, so each change of level still adds exactly one request.
        if (requests == 4) injectFault("/shop/goldshoplist", "refuse", {}, 0);
        ++userData().m_Info.user_level;
        ui.runFor(0.5);
        ui.settle();
        // The first round expects 2 because entering the tab has already asked once.
        EXPECT_EQ(requestCount("/shop/goldshoplist"), requests);
    }
}

TEST_F(CurrencyShop, BuysJewelsOfAChosenLevel) {
    grant("92x45");
    enterCrystalShop();
    ui.tap(slot(0));
    // The first level costs 10 dust, so 45 pays for four, and the count starts at 1.
    EXPECT_EQ(ui.textOf(popup()->MinMaxCount), "1/4");
    ui.tap("Crystal_Level[3]");
    // At 80 dust not even one can be paid for, so both numbers drop to 0 while the price of one is
    // still shown.
    EXPECT_EQ(ui.textOf(popup()->MinMaxCount), "0/0");
    EXPECT_EQ(ui.textOf("Resource1Text"), "80");
    ui.tap("Crystal_Level[1]");
    EXPECT_THAT(ui.textOf("Ablilty"), HasSubstr("+20"));

    // A count of 0 is sent all the same and leaves the popup open for the taps below. The default
    // of -1 tells a missing count from a real 0.
    ui.tap("OnClickMin_Btn");
    ui.tap("OnClickPurcase_Btn");
    EXPECT_EQ(lastRequest("/shop/crystalPurchase")["count"].asInt(-1), 0);
    // At 20 each, 45 dust pays for two, so Max chooses 2 and Plus must not go beyond it. The price
    // stays at 40, and 5 dust is left after the purchase.
    ui.tap("OnClickMax_Btn");
    ui.tap("OnClickPlus_Btn");
    EXPECT_EQ(ui.textOf("Resource1Text"), "40");
    ui.tap("OnClickPurcase_Btn");
    EXPECT_FALSE(ui.shows("Shop_BuyCrystalPopup"));
    EXPECT_EQ(ui.textOf(ui.shown<Shop_CrystalShop>()->CrystalText), "5");
    // The two jewels are kept as separate entries under the id of the chosen level.
    EXPECT_EQ(userData().m_Dic_Jewel.at(400502)->m_Dic_Jewel_Info.size(), 2u);

    ui.tap("On_Click_BtnClose");
    ui.tap("OnClick_PlayInven");
    ui.tap("OnClick_Item_Filter");
    std::vector<int> inBag;
    // Reads the ids out of the cells on screen, so the jewel must have reached the bag's list and
    // not only the player's data.
    for (const auto& cell : ui.findAll("InvenItem")) inBag.push_back(cell->get<InvenItem>()->m_Item_base->m_ID);
    EXPECT_THAT(inBag, testing::Contains(400502));
}

TEST_F(CurrencyShop, AJewelForEmeraldsShowsInTheTopBar) {
    enterCrystalShop();
    ui.tap(slot(7));
    // A part that the row does not name shows neither its icon nor a bare 0.
    EXPECT_FALSE(ui.shows("Resource1Icon"));
    EXPECT_FALSE(ui.shows("Resource1Text"));
    ui.tap("OnClickPlus_Btn");
    ui.tap("OnClickPurcase_Btn");
    // The count opens at 1 and Plus makes it 2. From the starting 100, the remaining 60 mean 20
    // emeralds for each.
    EXPECT_EQ(emeralds(), 60);
    expectTopBarIsCurrent();
}

// The master row of the first crystal names dust as part 1, and part 2 as each case says; the answer's row prices the
// purchase.
TEST_F(CurrencyShop, EveryPriceThatThePurchaseCountsShowsWithItsIcon) {
    grant("92x400");
    enterCrystalShop();
    // The cases that cost 200 emeralds must meet a player who cannot pay them, or the tap on
    // purchase would really buy.
    ASSERT_LT(emeralds(), 200);
    // The row is the price part of the server's answer, and masterPart2 the currency written into
    // the master row. The rest is what the popup must show, where a null part2Icon means that the
    // second part is hidden.
    const struct {
        const char* row;
        int masterPart2;
        const char *dust, *part2Icon, *part2;
    } cases[]{
        {R"("need_item_id":92,"const_id":302,"value":200)", 0, "200", "game_cash", "200"},
        {R"("const_id":302,"value":200)", 0, "0", "game_cash", "200"},  // the dust that the master row names, at 0
        {R"("need_item_id":92,"value":200)", 0, "200", nullptr, nullptr},
        {R"("need_item_id":92,"value":200)", 301, "200", "game_money", "0"},  // gold, which the master row names
        {R"("need_item_id":92,"value":200)", 999, "200", nullptr, nullptr},   // a currency without a picture
    };
    for (const auto& [row, masterPart2, dust, part2Icon, part2] : cases) {
        SCOPED_TRACE(concat(row, " ", masterPart2));
        // Edited before the crystal is opened, because the popup combines this row with the answer
        // as it opens.
        editMaster(concat("UPDATE shop SET refernce_item_buy_const_id_2 = ", masterPart2,
                          " WHERE shop_group_ID = 3 AND shop_list_no = 1"));
        openCrystal(concat(R"({"item_id":400501,"level":1,)", row, "}"));
        // The dust icon is expected in every case, even where the answer does not price dust,
        // because the master row names it.
        EXPECT_EQ(popup()->Resource1Icon->sprite(), findArt(Art::Item, "icon_crystal_dust"));
        EXPECT_EQ(ui.textOf(popup()->Resource1Text), dust);
        if (part2Icon) {
            EXPECT_EQ(popup()->Resource2Icon->sprite(), findArt(Art::Item, part2Icon));
            EXPECT_EQ(ui.textOf(popup()->Resource2Text), part2);
        } else {
            EXPECT_FALSE(ui.shows(popup()->Resource2Icon));
            EXPECT_FALSE(ui.shows(popup()->Resource2Text));
        }
        // Only the cases priced in emeralds try to buy, and they stop at the missing currency. The
        // others cost 200 of the 400 dust held, so a purchase there would go through and spoil the
        // count of zero below.
        if (std::string_view(row).find("302") != std::string_view::npos) {
            ui.tap("OnClickPurcase_Btn");
            EXPECT_TRUE(ui.shows("Buy_Resource_Popup"));
            ui.tap("Buy_Resource_Popup/onClick_Cancel");
        }
        ui.tap("On_Click_Close_Btn");
    }
    // The last case left 999 in the row; this takes it out again before the repeated rows are
    // added.
    editMaster("UPDATE shop SET refernce_item_buy_const_id_2 = 0 WHERE shop_group_ID = 3 AND shop_list_no = 1");
    EXPECT_EQ(requestCount("/shop/crystalPurchase"), 0);

    // Of repeated master rows the last decides: the price row names emeralds, which the answer does not price, and
    // the skill row another effect value.
    letRowsRepeat({"shop", "devide_skill"});
    editMaster(
        "INSERT INTO shop (shop_group_ID, shop_list_no, refernce_item_buy_const_id_2) VALUES (3, 1, 302);"
        "INSERT INTO devide_skill SELECT * FROM devide_skill WHERE devide_skill_id = 900501;"
        "UPDATE devide_skill SET devide_skill_option_value_1 = 77 WHERE rowid = (SELECT max(rowid) FROM "
        "devide_skill)");
    // No answer is prepared this time, so the price is the server's own again, 10 dust.
    ui.tap(slot(0));
    EXPECT_EQ(popup()->Resource2Icon->sprite(), findArt(Art::Item, "game_cash"));
    EXPECT_EQ(ui.textOf(popup()->Resource2Text), "0");
    EXPECT_EQ(ui.textOf(popup()->Resource1Text), "10");
    EXPECT_THAT(ui.textOf(popup()->Ablilty), HasSubstr("+77"));
}

TEST_F(CurrencyShop, ACrystalWhoseEffectCannotBeFoundKeepsTheEffectShown) {
    grant("92x45");
    enterCrystalShop();
    ui.tap(slot(0));
    // Kept from the first level for the comparisons below, which would mean little if the text
    // were empty.
    const std::string shown = popup()->Ablilty->text();
    ASSERT_FALSE(shown.empty());
    // Takes away the skill row of the second level, so that changing to that level finds no effect
    // to show.
    editMaster("DELETE FROM devide_skill WHERE devide_skill_id = 900502");
    ui.tap("Crystal_Level[1]");
    EXPECT_EQ(popup()->Ablilty->text(), shown);
    // Goes back to a level whose skill row still exists before the text row is deleted, so that
    // this time the text alone is missing.
    ui.tap("Crystal_Level[0]");
    editMaster("DELETE FROM string_text WHERE string_text_id = 216");
    ui.tap("Crystal_Level[0]");
    EXPECT_EQ(popup()->Ablilty->text(), shown);
}

TEST_F(CurrencyShop, ACrystalKeepsNothingOfThePreviousOne) {
    grant("92x100 101002x30 61x20");
    enterCrystalShop();
    editMaster("UPDATE item SET item_icon_image = '' WHERE item_id = 61");
    // The upper count follows from what is held: 30 pieces at 10 give 3, 20 of item 61 give 2, and
    // none of item 62 gives 0. A price of 0 gives 0 and no endless count. In the last case 100
    // dust and the starting 100 emeralds, at 1 each, both allow 100.
    const struct {
        const char *row, *count;
    } cases[]{
        {R"("need_item_id":101002,"value":10)", "1/3"},  // a character's pieces
        {R"("need_item_id":61,"value":10)", "1/2"},      // a material without an icon
        {R"("need_item_id":62,"value":10)", "0/0"},
        {R"("need_item_id":92,"value":0)", "0/0"},
        {R"("need_item_id":92,"const_id":302,"value":1)", "1/100"},
    };
    for (const auto& [row, count] : cases) {
        // Opens a real crystal at its third level first, so that the popup has an effect text,
        // several level buttons and a price to leave behind. Item 60, opened next, has no effect
        // and a single level.
        ui.tap(slot(0));
        ui.tap("Crystal_Level[2]");
        ui.tap("On_Click_Close_Btn");
        openCrystal(concat(R"({"item_id":60,"level":1,)", row, "}"));
        EXPECT_EQ(ui.textOf(popup()->MinMaxCount), count) << row;
        EXPECT_EQ(popup()->Ablilty->text(), "");
        EXPECT_EQ(ui.findAll("Crystal_Level").size(), 1u);
        ui.tap("On_Click_Close_Btn");
    }
    // With no level in the answer there is nothing to choose or price, so the popup must not show.
    openCrystal("");
    EXPECT_FALSE(ui.shows("Normal_Shop_PopupUI"));
}

}  // namespace
