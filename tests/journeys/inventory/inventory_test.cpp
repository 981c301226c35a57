/*
 * Drives the inventory screen by tapping nodes by name, then compares what it shows with what the
 * client holds in userData() and what the server's account holds. A typical test shapes the
 * account with server.edit first, then calls openBag to grant goods, log in and open the bag, so
 * that the login already meets the edited account. Injected faults stand in for particular server
 * answers, and the request counts and log are read afterwards. Several tests capture expected
 * texts, add second rows with the same ids to the master data, and check that the screen still
 * shows the first row's text.
 */
#include "app/game_global.h"
#include "data/master.h"
#include "devserver/api.h"
#include "devserver/goods.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "net/api_request.h"
#include "screens/equipment/jewel_popup.h"
#include "screens/inventory/devil_shop.h"
#include "screens/inventory/inven_prompts.h"
#include "screens/inventory/inven_ui.h"
#include "screens/inventory/item_popups.h"
#include "screens/inventory/offering.h"
#include "tests/support/game/game_fixture.h"
#include "ui/ui_text_local.h"

using testing::HasSubstr;

namespace {

// The grant strings in the tests spell these ids out as literals, such as "200301 200601
// 300601x9", so a changed id has to be changed there too. Jewel + 1 (400502) is used as the id of
// the fused jewel.
constexpr int Helm = 200301, SetHelm = 200601, SetHelmPiece = 300601, Book = 80, Jewel = 400501, TopJewel = 400545;

// The bound of 0x80 comes first because std::ispunct is defined only for unsigned char values and
// EOF. The two full-width ranges leave a gap for the digits 0xFF10 to 0xFF19, so U+3002, the
// ideographic full stop, counts as punctuation while a full-width zero counts as a letter.
bool isPunctuation(char32_t character) {
    return (character < 0x80 && std::ispunct(int(character))) || (character >= 0x3000 && character <= 0x303F) ||
           (character >= 0xFF01 && character <= 0xFF0F) || (character >= 0xFF1A && character <= 0xFF20);
}

/// One word, where the text puts blanks between words; else one letter with whatever punctuation follows it.
bool standsAlone(std::string_view line, bool spacedText) {
    // Both measures are gathered in one pass, and the return picks the one that fits the text. An
    // empty line stands alone by either: it has no blank within and no letters.
    int letters = 0;
    bool blankWithin = false;
    for (std::size_t offset = 0; offset < line.size();) {
        // The loop has no step of its own, since nextCharacter moves offset past what it read.
        // Where it yields no value, the 0 put in its place counts as a letter.
        const char32_t character = engine::nextCharacter(line, offset).value_or(0);
        // offset already points behind the blank here, so a blank that ends the line is not one
        // within it: for "now " it is 4, the line's size, and the line still counts as one word.
        blankWithin = blankWithin || (character == U' ' && offset < line.size());
        letters += character != U' ' && !isPunctuation(character);
    }
    // Without blanks, a letter followed by a full stop gives 1 and stands alone, while two letters
    // give 2 and do not.
    return spacedText ? !blankWithin : letters <= 1;
}

// Helpers shared by the tests below. Those that read the screen need openBag to have run, because
// they look up live components.
struct Inventory : GameTest {
    /// No battle runs, so that nothing else changes the holdings.
    void openBag(const std::string& goods = {}) {
        // The grant precedes the login, so the goods are part of what the client loads. A test may
        // call this again to log in anew with more goods.
        if (!goods.empty()) grant(goods);
        injectFault("/battle/start", "refuse", {}, 0);
        logIn();
        ui.tap("OnClick_PlayInven");
        ui.waitFor("InvenItem");
    }
    void spendOfferingPoints() {
        // Starting from zero makes the points after an offering an exact number, whatever the
        // account began with.
        server.edit([](devserver::Call& call) { call.info().item_cast_point = 0; });
    }
    // The component is looked up anew on each call and dereferenced unchecked, so no reference is
    // carried over a second openBag.
    static InvenUI& screen() { return *findComponent<InvenUI>(); }
    static Item_Devil_Wepon& shop() { return *screen().DevilComponent; }
    // One id per cell, in the order of the cells: equal pieces appear as often as they have cells,
    // while a stacked kind appears once.
    static std::vector<int> shownIds() {
        std::vector<int> ids;
        for (const auto& cell : support::Driver::findAll("InvenItem"))
            ids.push_back(cell->get<InvenItem>()->m_Item_base->m_ID);
        return ids;
    }
    void tapItem(int id) {
        const std::vector<int> ids = shownIds();
        // The position of the id among the shown ids serves as the index of the cell, so both
        // lookups must list the cells in the same order. The first of several equal pieces is
        // tapped, and an id that is not shown gives an index past the end, at which at() throws.
        ui.tap(ui.findAll("InvenItem").at(size_t(std::ranges::find(ids, id) - ids.begin())));
    }
    /// The bag's count of the server's pieces.
    void expectTheCount(const char* after) const {
        // One snapshot supplies both numbers, the pieces held and the bag's length, so they belong
        // to the same moment.
        const devserver::Account held = account();
        EXPECT_EQ(screen().m_InvenCount->text(), concat(held.equipment.size(), " / ", held.info.bag_length)) << after;
    }
    void expectTheServersHoldings() const {
        const devserver::Account held = account();
        // The client's dictionary is keyed by the server's piece ids. Comparing the whole key set,
        // in any order, catches a piece left behind as well as one never added.
        std::vector<std::string> pieces;
        for (const devserver::Equipment& piece : held.equipment) pieces.push_back(piece.serverId);
        EXPECT_THAT(userData().m_Dic_Equipment.keys(), testing::UnorderedElementsAreArray(pieces));
        const Info& info = userData().m_Info;
        EXPECT_EQ(std::tie(info.game_money, info.game_cash), std::tie(held.info.game_money, held.info.game_cash));
        EXPECT_EQ(info.item_cast_point, held.info.item_cast_point);
    }
};

}  // namespace

TEST_F(Inventory, TheTabsListTheirOwnGoodsAndTheBagGrowsToItsLimit) {
    // With nine expansions already made, the single purchase below reaches the limit.
    server.edit([](devserver::Call& call) { call.info().bag_upgrade_count = 9; });
    openBag("302x500 80x3 400501x2 300601x4");
    EXPECT_EQ(shownIds().size(), account().equipment.size());
    ui.tap("OnClick_Item_Filter");
    // A superset is enough here, as the account may hold goods beyond the granted ones.
    EXPECT_THAT(shownIds(), testing::IsSupersetOf({Book, Jewel}));
    tapItem(Book);
    // The expected count comes from the account and not from the 3 granted, so books that the
    // account already had do not matter.
    EXPECT_EQ(screen().m_Inven_Popup->m_Current_Count_Text->text(),
              formatText(msgText(311, RepeatedRow::Last), account().consumables.at(Book)));
    EXPECT_FALSE(ui.shows("OnClick_Set_Fusion") || ui.shows("OnClick_SelectJewel"));
    ui.tap("Inven_Popup/OnClick_Close");
    ui.tap("OnClick_Set_Filter");
    // Four granted pieces of one kind share a single cell, which is why exactly one id is
    // expected.
    EXPECT_THAT(shownIds(), testing::ElementsAre(SetHelmPiece));

    ui.tap("OnClick_Inven_Add");
    ui.tap("OnClick_Buy");
    EXPECT_THAT(screen().m_InvenCount->text(), testing::EndsWith("/ 300"));
    ui.tap("OnClick_Inven_Add");
    EXPECT_FALSE(ui.shows("OnClick_Buy"));
    // Calling Buy directly goes round the button that is no longer shown. The request count must
    // stay at 1, so the popup itself has to hold the limit.
    screen().m_InvenAdd_popup->Buy();
    ui.settle();
    EXPECT_EQ(requestCount("/equip/upgradeBag"), 1);
    expectTheServersHoldings();
}

TEST_F(Inventory, TheExpansionPopupClicksAsItOpensAndAsItCloses) {
    openBag();
    // The listener keeps its own share of the list, which therefore stays valid if a clip is
    // played after the test body has returned. It is added after openBag, so the taps that lead to
    // the bag are not heard.
    const auto heard = std::make_shared<std::vector<std::string>>();
    audio().played.add([heard](const AudioClip& clip) { heard->push_back(clip.name()); });
    ui.tap("OnClick_Inven_Add");
    ui.tap("InvenAdd_popup/OnClick_Close");
    EXPECT_FALSE(ui.shows("InvenAdd_popup"));
    // Exactly two clips, one for each tap: a sound played twice would fail as much as a missing
    // one.
    EXPECT_THAT(*heard, testing::ElementsAre("SE_Button_Menu", "SE_Button_Menu"));
}

TEST_F(Inventory, APieceOfferedBackIsNamedRightBeforeTheWordForIt) {
    spendOfferingPoints();
    // Forty pieces feed all eight rounds below at five pieces a round.
    openBag("200101x40");
    ui.tap("OnClick_Offering");
    // The second result text is active only when a piece came back; the first one carries the
    // reward.
    const Ref<Text> firstGift = screen().m_Array_Result_Text.at(1);
    std::vector<std::string> before;
    // The server gives a piece back now and then; its draws are seeded.
    for (int round = 0; round < 8; ++round) {
        // The ids are taken afresh each round, before the offering. When the loop breaks, they
        // describe the bag just before the round that gave the piece.
        before.clear();
        for (const devserver::Equipment& piece : account().equipment) before.push_back(piece.serverId);
        ui.tap("OnClick_AutoSelect");
        ui.tap("OnClick_OfferingStart");
        if (firstGift->activeSelf()) break;
    }
    ASSERT_TRUE(firstGift->activeSelf());
    const auto held = account().equipment;
    // The offering only takes pieces away except for the gift, so the one id that was not there
    // before is the gift's.
    const auto gift = std::ranges::find_if(held, [&](const devserver::Equipment& piece) {
        return std::ranges::find(before, piece.serverId) == before.end();
    });
    ASSERT_NE(gift, held.end());
    // The name runs straight into the message, which carries the space where its language wants one.
    const std::map<Language, std::string> obtained{{Language::EN, " obtained!"},
                                                   {Language::KO, " 획득!"},
                                                   {Language::JP, "を獲得しました！"},
                                                   {Language::CH, "已获得！"}};
    // Full equality, not a substring, proves that nothing stands between name and message: in
    // English a piece named X must read "X obtained!".
    EXPECT_EQ(firstGift->text(),
              nameText(dataManager().Get_ItemInfo(concat(gift->itemId), false, true)->m_Name, RepeatedRow::Last) +
                  obtained.at(support::chosenLanguage()));
}

TEST_F(Inventory, APieceIsSoldAndASetPieceIsTakenApartMergedAndTurnedIntoCoins) {
    openBag("200301 200601 300601x9");
    const int64_t gold = account().info.game_money;
    // The refusal meets the first of the two taps on Sale. The piece has to stay sellable after
    // it, and the second tap completes the sale, so the 780 gold is added once.
    injectFault("/equip/equipSell", "refuse");
    tapItem(Helm);
    ui.tap("Sale");
    ui.tap("Sale");
    EXPECT_EQ(account().info.game_money, gold + 780);
    EXPECT_THAT(shownIds(), testing::Not(testing::Contains(Helm)));
    expectTheCount("a sale");

    ui.tap("OnClick_Set_Filter");
    tapItem(SetHelmPiece);
    ui.tap("OnClick_Set_Fusion");
    ui.tap("Buy_Resource_Popup/onClick_OK");
    // Nine pieces are too few to merge. The client finds this out by itself and shows the resource
    // popup, so no request may have gone out.
    EXPECT_EQ(requestCount("/equip/equipMerge"), 0);
    ui.tap("Inven_Popup/OnClick_Close");
    ui.tap("OnClick_Equipment_Filter");
    tapItem(SetHelm);
    // Taking the set helm apart yields the pieces that the nine lacked, which lets the same fusion
    // button succeed afterwards.
    ui.tap("Dissolution");
    expectTheCount("a disassembly");
    ui.tap("OnClick_Set_Filter");
    tapItem(SetHelmPiece);
    ui.tap("OnClick_Set_Fusion");
    // The merged helm is expected as the last entry of the dictionary, behind the pieces held
    // before.
    EXPECT_EQ(userData().m_Dic_Equipment.values().back()->m_ID, SetHelm);
    expectTheCount("a merge");

    const int coins = std::stoi(screen().m_Coin->text());
    tapItem(SetHelmPiece);
    ui.tap("OnClick_Set_Dissolution");
    // CountMax goes to the upper bound and CountUp then tries to pass it. The text below must
    // still read "4 / 4".
    for (const char* button : {"CountDown", "CountMax", "CountUp"}) ui.tap(button);
    EXPECT_EQ(screen().m_InvenItemSetPiece_popup->m_SaleCount->text(), "4 / 4");
    ui.tap("OnClick_Dissolution");
    EXPECT_THAT(shownIds(), testing::IsEmpty());
    // The four pieces left after the merge bring two coins apiece, 4 x 2 = 8, and their cell
    // disappears with them.
    EXPECT_EQ(screen().m_Coin->text(), concat(coins + 8));
    expectTheServersHoldings();
    EXPECT_FALSE(logged(userId));
}

TEST_F(Inventory, AJewelLeadsToFusionAndBackToTheItems) {
    openBag("400501x3");
    ui.tap("OnClick_Item_Filter");
    tapItem(Jewel);
    EXPECT_FALSE(screen().m_Inven_Popup->m_Dec->text().empty());
    ui.tap("OnClick_SelectJewel");
    ui.tap("Equip_jewelry_Fusion_Popup/OnClick_Close");
    // Closing the fusion popup must also take down the canvas that the popups share; left active,
    // it would still cover the items.
    EXPECT_FALSE(screen().m_Popup_Canvas->activeSelf());
}

TEST_F(Inventory, AJewelKindFusedAwayLeavesTheBag) {
    openBag("400501x2");
    ui.tap("OnClick_Item_Filter");
    tapItem(Jewel);
    ui.tap("OnClick_SelectJewel");
    // The two jewels are the price of one fusion, so a count of one uses up the whole kind.
    ui.tap("CountUp");
    ui.tap("OnClick_Fusion");
    EXPECT_EQ(requestCount("/equip/jewelConflate"), 1);
    ui.tap("Equip_jewelry_Fusion_Popup/OnClick_Close");
    // The kind's entry has to go altogether; an entry kept with a count of zero would still be
    // contained.
    EXPECT_FALSE(userData().m_Dic_Jewel.contains(Jewel));
    EXPECT_THAT(shownIds(), testing::Not(testing::Contains(Jewel)));
    EXPECT_THAT(shownIds(), testing::Contains(Jewel + 1)) << "the fused jewel is shown";
}

TEST_F(Inventory, APieceShowsItsJewelAndFreesItWhenSoldTakenApartOrOffered) {
    server.edit([](devserver::Call& call) {
        // The bag is emptied so that it holds just three pieces, each with its own jewel in the
        // first socket. The number of free jewels then starts at 0 and rises by one with each
        // piece given up.
        call.account().equipment.clear();
        for (const int piece : {Helm, SetHelm, Helm}) {
            const std::string jewel = devserver::addJewel(call, TopJewel).serverId;
            devserver::addEquipment(call, piece).sockets[0] = {true, jewel};
        }
    });
    openBag();
    const auto freeJewels = [] { return userData().m_Dic_Jewel.at(TopJewel)->freeCount(); };
    tapItem(Helm);
    const auto& sockets = screen().m_InvenItem_popup->m_jewel_Obj;
    // The first socket is filled and the second is not, so their frames must differ.
    EXPECT_NE(sockets[0]->m_Line->sprite(), sockets[1]->m_Line->sprite());
    ui.tap("Sale");
    EXPECT_EQ(freeJewels(), 1);
    tapItem(SetHelm);
    ui.tap("Dissolution");
    EXPECT_EQ(freeJewels(), 2);
    // One helm remains by now, so the automatic selection can pick nothing but the piece that
    // holds the third jewel.
    for (const char* button : {"OnClick_Offering", "OnClick_AutoSelect", "OnClick_OfferingStart"}) ui.tap(button);
    EXPECT_EQ(freeJewels(), 3);
}

TEST_F(Inventory, AnswersAreLoggedWithoutTheirAuth) {
    openBag("200301 302x500");
    const auto answerWith = [&](const char* path, int code, const char* mark) {
        // For the first call the pieces join to {"code":200,"auth":"SECRET","message":"bag-mark"}.
        // The mark tells the answers apart in the log, and the auth value is what must not turn up
        // there.
        injectFault(path, "replace",
                    {{"body", concat(R"({"code":)", code, R"(,"auth":"SECRET","message":")", mark, "\"}")}});
    };
    answerWith("/equip/upgradeBag", 200, "bag-mark");
    answerWith("/equip/equipSell", 200, "sale-mark");
    answerWith("/equip/equipOffering", 409, "offering-mark");
    tapItem(Helm);
    for (const char* button : {"Sale", "OnClick_Inven_Add", "OnClick_Buy", "OnClick_Offering", "OnClick_AutoSelect",
                               "OnClick_OfferingStart"})
        ui.tap(button);
    // The marks prove that the answers did reach the log; without them, the check for the auth
    // value would also pass if nothing were logged.
    for (const char* mark : {"bag-mark", "sale-mark", "offering-mark"}) EXPECT_TRUE(logged(mark)) << mark;
    EXPECT_FALSE(logged("SECRET"));
}

// A refused answer is logged whole: the fusion's and the expansion's twice, the offering's once.
TEST_F(Inventory, RefusedAnswersAreLoggedWhole) {
    openBag("200301 302x500 400501x2");
    // Each path is paired with the number of log lines that its one refused answer produces.
    const std::pair<const char*, int> refusals[]{
        {"/equip/jewelConflate", 2}, {"/equip/upgradeBag", 2}, {"/equip/equipOffering", 1}};
    // The path is part of the message, so every answer has a text of its own and its log lines can
    // be counted apart from the others.
    const auto bodyOf = [](std::string_view path) {
        return concat(R"({"code":409,"auth":"SECRET","message":"refused )", path, "\"}");
    };
    for (const auto& [path, times] : refusals) injectFault(path, "replace", {{"body", bodyOf(path)}});
    ui.tap("OnClick_Item_Filter");
    tapItem(Jewel);
    for (const char* button :
         {"OnClick_SelectJewel", "CountUp", "OnClick_Fusion", "Equip_jewelry_Fusion_Popup/OnClick_Close",
          "OnClick_Inven_Add", "OnClick_Buy", "OnClick_Offering", "OnClick_AutoSelect", "OnClick_OfferingStart"})
        ui.tap(button);
    for (const auto& [path, times] : refusals) {
        // A single request shows that two equal lines come from one answer logged twice, not from
        // a request sent again.
        EXPECT_EQ(requestCount(path), 1) << path;
        // The expected line is built by loggableAnswer from the same body. As it must be found in
        // the log and "SECRET" must not, the logged form has to lack the auth value.
        EXPECT_EQ(loggedLines(loggableAnswer(Json::parse(bodyOf(path)))), times) << path;
    }
    EXPECT_FALSE(logged("SECRET"));
}

TEST_F(Inventory, FivePiecesArePickedOrAutoSelectedAndOffered) {
    spendOfferingPoints();
    openBag("200601");
    ui.tap("OnClick_Item_Filter");
    ui.tap("OnClick_Offering");
    // Nothing is selected yet, so this tap must send nothing; the count of one request further
    // down includes it.
    ui.tap("OnClick_OfferingStart");
    ui.tap("Offering_Item");
    // Six cells are tapped and five are kept, so the sixth pick has no effect.
    for (int cell = 0; cell < 6; ++cell) ui.tap(concat("Offering_GroupItem[", cell, "]"));
    ui.tap("OfferingAdd_Popup/OnClick_Close");
    // Picks gather in the temporary dictionary and reach the real selection through
    // OnClick_Select_Complete. Closing the popup instead leaves the selection empty.
    EXPECT_EQ(screen().m_Dic_TempSelectEquip.size(), 5);
    EXPECT_TRUE(screen().m_Dic_SelectEquip.empty());

    ui.tap("Offering_Item");
    ui.tap("Offering_GroupItem[1]");
    ui.tap("OnClick_Select_Complete");
    // One entry, although five were picked before, shows that reopening the picker starts from an
    // empty choice.
    EXPECT_EQ(screen().m_Dic_SelectEquip.size(), 1);
    ui.tap("OnClick_AutoSelect");
    ui.tap("OnClick_OfferingStart");
    EXPECT_EQ(requestCount("/equip/equipOffering"), 1);
    // The automatic selection fills the one chosen piece up to five, and each piece is worth four
    // points: 5 x 4 = 20, counted from the zero set at the start.
    EXPECT_EQ(account().info.item_cast_point, 5 * 4);
    EXPECT_THAT(ui.textOf(screen().m_Result_Obj), HasSubstr("250"));
    ui.waitUntilGone(screen().m_Result_Obj, 1);

    ui.tap("OnClick_Devil");
    ui.tap("OnButtonExit");
    EXPECT_TRUE(ui.shows(screen().m_Array_Item.front())) << "the bag is on the tab that it was on";
    ui.tap("OnClick_Equipment_Filter");
    EXPECT_EQ(shownIds().size(), account().equipment.size());
    expectTheServersHoldings();
}

TEST_F(Inventory, TheDevilShopSellsToThoseWhoCanPay) {
    spendOfferingPoints();
    openBag();
    ui.tap("OnClick_Devil");
    EXPECT_EQ(shop().ResourceText->color(), colors::Red);
    ui.tap("OnButtonBuyItemButton");
    EXPECT_EQ(requestCount("/equip/buyDevilItem"), 0);

    // The id is kept from the first visit, because the second openBag logs in again and the
    // purchase must still deliver this same piece.
    const int wanted = shop().equipInfo->m_ID;
    // Granting exactly the price lets the purchase go through and brings the shown balance to "0".
    openBag(concat("303x", shop().buyValue));
    ui.tap("OnClick_Devil");
    ui.tap("OnButtonBuyItemButton");
    EXPECT_THAT(ui.textOf(shop().getItemPopupObj),
                HasSubstr(nameText(shop().ResultEquipment->m_Name, RepeatedRow::Last)));
    EXPECT_EQ(account().equipment.back().itemId, wanted);
    EXPECT_EQ(shop().ResourceText->text(), "0");
    expectTheServersHoldings();

    // The line's name and caption are read together: of a repeated id the first row counts.
    const std::string line = shop().itemPopupText->text();
    // The expected line was taken just above, before these rows exist. letRowsRepeat comes ahead
    // of the INSERT because the new rows reuse ids that the tables already hold.
    letRowsRepeat({"string_text", "string_ui"});
    editMaster(concat("INSERT INTO string_text (string_text_id, ", languageColumn(), ") VALUES (",
                      shop().ResultEquipment->m_Name, ", 'later'); INSERT INTO string_ui (string_ui_id, ",
                      languageColumn(), ") VALUES (519, 'later')"));
    // The popup is opened directly, which makes it read its texts again without a second purchase.
    shop().Open_GetItem_Popup(shop().ResultEquipment);
    EXPECT_EQ(shop().itemPopupText->text(), line);
}

// A result shown again within its second, after a second purchase or offering, stays its whole second.
TEST_F(Inventory, ASecondResultWithinTheSecondKeepsItsNoticeForASecond) {
    openBag("200601");
    ui.tap("OnClick_Devil");
    // The shop's result is filled in by hand, since StartResult is called here without a purchase
    // that would set it.
    shop().ResultEquipment = userData().m_Dic_Equipment.values().front();
    const std::pair<std::function<void()>, Ref<Node>> notices[]{
        {[] { shop().StartResult(); }, shop().getItemPopupObj},
        {[] { screen().StartResult(); }, screen().m_Result_Obj}};
    for (const auto& [show, notice] : notices) {
        // Shown at 0 and again at 0.6, the notice is checked at 1.2, when the first second is over
        // but the second one runs until 1.6. At 1.7 it must be gone. A timer left over from the
        // first showing would hide it at 1.0.
        show();
        ui.runFor(0.6);
        show();
        ui.runFor(0.6);
        EXPECT_TRUE(notice->activeSelf()) << notice->name;
        ui.runFor(0.5);
        EXPECT_FALSE(notice->activeSelf()) << notice->name;
    }
}

TEST_F(Inventory, TheDevilShopShowsThatItsListIsOnItsWay) {
    openBag();
    expectTheWaitShown("/equip/devilShopList", "OnClick_Devil", "Refresh_Devil_Slot");
}

TEST_F(Inventory, ASlotIsRefreshedFreeThenForGoldAndEachLockedOneShowsItsOwnPrice) {
    server.edit([](devserver::Call& call) {
        // One refresh is free and the next takes the whole 2000 gold. The third finds no gold and
        // ends in the failure popup without a request, hence two requests and a balance of 0.
        call.info().devil_shop_open_a_free_count = 1;
        call.info().game_money = 2000;
    });
    // The 1100 granted cover the two slots opened below, 300 + 800.
    openBag("302x1100");
    ui.tap("OnClick_Devil");
    ui.tap("OnRefreshButtonClicked");
    for (int paid = 0; paid < 2; ++paid) {
        ui.tap("OnRefreshButtonClicked");
        ui.tap("OnAcceptBtn");
    }
    ui.tap("InvenFail_popup/On_Btn_Ok");
    EXPECT_EQ(requestCount("/equip/devilEquipRefresh"), 2);
    EXPECT_EQ(account().info.game_money, 0);

    for (const auto& [slot, price] : {std::pair{1, "300"}, {2, "800"}}) {
        ui.tap(concat("OnItemButtonClicked[", slot, "]"));
        EXPECT_THAT(screen().m_devilRefresh_popup->ManiText->text(), HasSubstr(price));
        ui.tap("OnAcceptBtn");
    }
    // Both icons are cleared so that the next tap has to set them; otherwise sprites left from
    // earlier could satisfy the checks.
    for (const Ref<Image>& icon : {shop().ItemImg, shop().Fame}) icon->setSprite(nullptr);
    ui.tap("OnItemButtonClicked[2]");
    EXPECT_TRUE(ui.shows(shop().iteminfoCompo->SkillArea));
    EXPECT_EQ(shop().FameText->color(), colors::Red);
    EXPECT_EQ(shop().ItemImg->sprite(), shop().ResourceIcon.at(0)) << "the price's currency";
    EXPECT_EQ(shop().Fame->sprite(), shop().ResourceIcon.at(1));
    expectTheServersHoldings();
}

// The detail's stat names are as wide as their texts; a grade without its badge shows none, not the last piece's.
TEST_F(Inventory, TheDevilShopsDetailFitsItsNamesAndHidesAMissingBadge) {
    openBag();
    ui.tap("OnClick_Devil");
    Devil_Item_Info& detail = *shop().iteminfoCompo;
    int fitted = 0;
    for (const Ref<Text>& label : detail.m_Equip_Base_Text) {
        // Labels that this piece does not use are skipped. The counter afterwards makes sure that
        // at least one label was really measured.
        if (!ui.shows(label)) continue;
        EXPECT_FLOAT_EQ(label->node()->size().x, label->preferredWidth()) << label->text();
        ++fitted;
    }
    EXPECT_GT(fitted, 0);
    EXPECT_TRUE(ui.shows(detail.m_Rank));

    const EquipmentPtr piece = shop().equipInfo;
    // The badge was visible a moment ago, so its absence after SendItemInfo shows that the old
    // sprite is not kept for a grade that has none.
    piece->m_Icon_Grade_Path = "border_item_equip_q";
    shop().SendItemInfo(piece);
    EXPECT_FALSE(ui.shows(detail.m_Rank));
    EXPECT_TRUE(ui.shows(detail.m_ItemName)) << "the name stays";
}

// An item popup's texts are read in one query with the item's name, and the set-piece picker's with its name and
// description: of a repeated id the first row counts.
TEST_F(Inventory, AnItemPopupTakesTheFirstOfRepeatedTexts) {
    openBag("80x3 300601x9");
    const ItemPtr piece = dataManager().itemInfo(SetHelmPiece);
    // These texts are read before the master data changes; read later, they could come from the
    // inserted rows. The count text is kept as a template and is filled with the number held in
    // each check.
    const std::string held = msgText(311, RepeatedRow::Last), name = nameText(piece->m_Name, RepeatedRow::Last),
                      description = itemDescription(*piece, RepeatedRow::Last);
    const std::string texts = referencedTable(piece->m_ref_Text, RepeatedRow::Last).value();
    ASSERT_FALSE(description.empty());
    letRowsRepeat({"string_msg", "string_text", texts});
    // The inserted count text keeps its {0}, so a wrongly chosen row would show up as a different
    // text and not as a formatting failure.
    editMaster(
        concat("INSERT INTO string_msg (string_msg, English) VALUES (311, 'later {0}');"
               "INSERT INTO string_text (string_text_id, ",
               languageColumn(), ") VALUES (", piece->m_Name, ", 'later');", "INSERT INTO ", texts, " (",
               textIdColumn(texts), ", ", languageColumn(), ") VALUES (", piece->m_Text, ", 'later')"));
    ui.tap("OnClick_Item_Filter");
    tapItem(Book);
    EXPECT_EQ(screen().m_Inven_Popup->m_Current_Count_Text->text(), formatText(held, account().consumables.at(Book)));

    ui.tap("Inven_Popup/OnClick_Close");
    ui.tap("OnClick_Set_Filter");
    tapItem(SetHelmPiece);
    EXPECT_EQ(screen().m_Inven_Popup->m_ItemName->text(), name);
    ui.tap("OnClick_Set_Dissolution");
    const InvenItemSetPiece_popup& picker = *screen().m_InvenItemSetPiece_popup;
    EXPECT_EQ(picker.m_ItemName->text(), name);
    EXPECT_EQ(picker.m_Dec->text(), description);
    EXPECT_EQ(picker.m_Current_Count_Text->text(), formatText(held, 9));
    // The sale popup, which no button shows, names its item alike.
    screen().m_Inven_Popup->Sale();
    EXPECT_EQ(screen().m_InvenItemSale_popup->m_ItemName->text(), name);
}

// The opening line's two texts are read in one query, and the line of a slot that opens at a VIP level is the one
// text of its step: of a repeated id the first row counts.
TEST_F(Inventory, ALockedSlotsOpeningLineTakesTheFirstOfRepeatedTexts) {
    openBag();
    const std::string price = uiText(1421, RepeatedRow::Last), count = uiText(1422, RepeatedRow::Last),
                      byVip = uiText(1423, RepeatedRow::First);
    // This turns one row of the shop into the single slot whose opening type reads open_vip, which
    // the count at the end relies on.
    editMaster(
        "UPDATE equipment_devil_shop SET refernce_devil_shop_slot_open_type_const_ID = 811 "
        "WHERE equipment_devil_shop_ID = 3");
    letRowsRepeat({"string_ui"});
    editMaster("INSERT INTO string_ui (string_ui_id, English) VALUES (1421, 'later'), (1422, 'later {0}')");
    repeatTexts("string_ui", {1423});
    ui.tap("OnClick_Devil");
    int locked = 0, atVipLevel = 0;
    for (const auto& node : ui.findAll("Refresh_Devil_Slot")) {
        const auto& slot = *node->get<Refresh_Devil_Slot>();
        if (slot.isLock && slot.opening().type == "open_vip") {
            ++atVipLevel;
            EXPECT_EQ(slot.RefreshCountText->text(), formatText(byVip, slot.opening().value));
        }
        // Slots that do not show the requirement are passed over, as they have no price or count
        // to compare.
        if (!slot.isLock || !ui.shows(slot.RequireTextObj)) continue;
        ++locked;
        EXPECT_EQ(slot.RequireResText->text(), price);
        EXPECT_EQ(slot.RequireCountText->text(), formatText(count, slot.opening().value));
    }
    // The two counters keep the loop from passing without having checked a locked slot of either
    // sort.
    EXPECT_GT(locked, 0);
    EXPECT_EQ(atVipLevel, 1);
}

// The note under the detail keeps every line more than a word or a letter long, and within its box.
TEST_F(Inventory, TheDevilShopsNoteLeavesNoWordAloneOnALine) {
    openBag();
    ui.tap("OnClick_Devil");
    // The language is changed in the shared user data, so the chosen one is put back after the
    // loop.
    const Language chosen = userData().option.language.lanInGame;
    for (const Language language : {Language::EN, Language::KO, Language::JP, Language::CH}) {
        userData().option.language.lanInGame = language;
        // Static texts do not follow the language by themselves here: they are set again and laid
        // out before the note is looked up by its new text.
        resetStaticTexts(screen(), RepeatedRow::Last);
        ui.settle();
        const Ref<Text> note = ui.find(uiText(27004, RepeatedRow::Last))->get<Text>();
        const std::vector<std::string> lines = note->shownLines();
        EXPECT_FALSE(note->overflows()) << note->text();
        // The first line is left out, since the rule concerns what wraps onto the lines after it.
        for (std::size_t line = 1; line < lines.size(); ++line) {
            // Whether the note contains a blank decides the measure: words for a text like the
            // English one, letters for a text written without blanks.
            EXPECT_FALSE(standsAlone(lines[line], note->text().find(' ') != std::string::npos)) << lines[line];
        }
    }
    userData().option.language.lanInGame = chosen;
}

// A step that reads one text reads it as one query of one row: of a repeated id the first row shows, in each language.
TEST_F(Inventory, OneTextOfAStepTakesTheFirstOfRepeatedRows) {
    // Without a free refresh, the refresh button leads to the prompt with a price, and the slot's
    // free count is formatted with 0.
    server.edit([](devserver::Call& call) { call.info().devil_shop_open_a_free_count = 0; });
    // Each of the two language passes offers five pieces. Ten of the twelve helms at most are used
    // up, so the second pass still finds one to tap.
    openBag("80x3 200301x12");
    const ItemPtr book = dataManager().itemInfo(Book);
    const EquipmentPtr helm = dataManager().equipmentInfo(Helm);
    ui.tap("OnClick_Devil");
    const std::string onSale = shop().equipInfo->m_Name;
    ui.tap("OnButtonExit");
    // Gathers each name id once, from the piece on sale and the pieces in the bag, because
    // repeatTexts is to add its rows per id.
    std::vector<int> names{parseInt(onSale)};
    for (const EquipmentPtr& piece : userData().m_Dic_Equipment.values()) {
        if (!std::ranges::count(names, parseInt(piece->m_Name))) names.push_back(parseInt(piece->m_Name));
    }
    const std::string descriptions = referencedTable(book->m_ref_Text, RepeatedRow::First).value();
    struct Texts {
        std::string title, caption, gold, emeralds, shortOf, reward, name, description, refresh, free, paid, accept;
        std::map<std::string, std::string> names;
    };
    // The second language is Japanese, or English when Japanese is the chosen one, so two
    // different languages are tested in either case.
    const Language other = support::chosenLanguage() == Language::JP ? Language::EN : Language::JP;
    std::map<Language, Texts> first;
    for (const Language language : {support::chosenLanguage(), other}) {
        userData().option.language.lanInGame = language;
        using enum RepeatedRow;
        // The values fill the members of Texts in their order of declaration, so the two lists
        // must be changed together. The map of names stays empty here and is filled below.
        first[language] = {uiText(1111, First),
                           uiText(1426, First),
                           msgText(111, First),
                           msgText(110, First),
                           withLineBreaks(msgText(200, First)),
                           msgText(500, First),
                           nameText(helm->m_Name, First),
                           itemDescription(*book, First),
                           uiText(8005, First),
                           uiText(1420, First),
                           msgText(510, First),
                           msgText(100, First)};
        // An empty description would match a popup that shows none, and the comparison would prove
        // nothing.
        ASSERT_FALSE(first[language].description.empty());
        for (const int name : names) first[language].names[toText(name)] = nameText(name, First);
    }
    // The rows are repeated only after both languages have been read, so the expected texts stem
    // from the data as it was.
    repeatTexts("string_ui", {1111, 1426, 8005, 1420});
    repeatTexts("string_msg", {100, 110, 111, 200, 500, 510});
    repeatTexts("string_text", names);
    repeatTexts(descriptions, {parseInt(book->m_Text)});

    for (const auto& [language, shown] : first) {
        userData().option.language.lanInGame = language;
        ui.tap("OnClick_Equipment_Filter");
        tapItem(Helm);
        EXPECT_EQ(screen().m_InvenItem_popup->m_Equip_Name->text(), shown.name);
        ui.tap("InvenItem_popup/OnClick_Close");
        ui.tap("OnClick_Item_Filter");
        tapItem(Book);
        EXPECT_EQ(screen().m_Inven_Popup->m_Dec->text(), shown.description);
        ui.tap("Inven_Popup/OnClick_Close");

        ui.tap("OnClick_Devil");
        EXPECT_EQ(screen().DevilTopComponent->TitleText->text(), shown.title);
        EXPECT_EQ(shop().moneyText->text(), shown.caption);
        EXPECT_EQ(shop().iteminfoCompo->m_ItemName->text(), shown.names.at(onSale));
        InvenFail_popup& prompt = *screen().m_InvenFail_popup;
        for (const auto& [type, currency] : {std::pair{InvenFail_popup::ResourceType::MONEY, shown.gold},
                                             {InvenFail_popup::ResourceType::CASH, shown.emeralds}}) {
            // The prompt is opened directly for both currencies, so the account need not really be
            // short of either.
            prompt.Popup_open(type);
            EXPECT_EQ(prompt.Name->text(), formatText(shown.shortOf, currency));
        }
        prompt.On_Btn_Cancle();
        const Refresh_Devil_Slot& slot = *shop().Refresh_Slot.at(0);
        EXPECT_EQ(slot.RefreshText->text(), formatText(shown.refresh));
        EXPECT_EQ(slot.RefreshCountText->text(), formatText(shown.free, 0));
        ui.tap("OnRefreshButtonClicked");
        const DevilRefreshPopup& refresh = *screen().m_devilRefresh_popup;
        EXPECT_EQ(refresh.btnText->text(), shown.accept);
        // The currency named in the price depends on what the slot's refresh costs, so the
        // expectation follows the popup's own constValue and reqValue.
        EXPECT_EQ(refresh.ManiText->text(),
                  withLineBreaks(formatText(
                      shown.paid, refresh.constValue == "game_money" ? shown.gold : shown.emeralds, refresh.reqValue)));
        ui.tap("OnCloseBtn");
        ui.tap("OnButtonExit");

        const int64_t gold = account().info.game_money;
        ui.tap("OnClick_Offering");
        ui.tap("Offering_Item");
        ui.tap("Offering_GroupItem[0]");
        const OfferingAdd_Popup& picker = *screen().m_OfferingAdd_Popup;
        EXPECT_EQ(picker.m_ItemName->text(), shown.names.at(screen().m_Dic_TempSelectEquip.values().at(0)->m_Name));
        ui.tap("OfferingAdd_Popup/OnClick_Close");
        ui.tap("OnClick_AutoSelect");
        ui.tap("OnClick_OfferingStart");
        // The reward is taken as the difference in gold around the offering, since the pieces
        // chosen automatically are not known beforehand.
        EXPECT_EQ(screen().m_Array_Result_Text.at(0)->text(),
                  formatText(shown.reward, account().info.game_money - gold));
        ui.tap("OnClick_Offering");
    }
}
