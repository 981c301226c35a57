/*
 * Takes equipment through wearing, enhancing, alchemy and the prompts that lead to the shop, and
 * compares the screens, the client's own data and the server's account. Pieces are given on the
 * server before openScreen(), whose login brings them to the client. Several tests end with
 * expectSameAfterLogin(), which holds the figures kept up to date tap by tap against those of a
 * fresh login. The last test sends its requests without the screens, to try the server's rules
 * alone.
 */
#include "engine/core/format.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "screens/equipment/alchemy_popup.h"
#include "screens/equipment/enhance_popup.h"
#include "screens/equipment/equip_change_popup.h"
#include "screens/equipment/equip_popup.h"
#include "tests/journeys/equipment/equipment_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Wearing : EquipmentTest {
    static Equip_Change_Popup& change() { return *screen().m_Equip_Change_Popup; }

    // Server ids in the order of the cells, so that a test can check sorting and filtering at
    // once.
    std::vector<std::string> listed() {
        std::vector<std::string> ids;
        for (const auto& cell : ui.findAll("Equip_Item")) ids.push_back(cell->get<Equip_Item>()->m_Equip->server_id);
        return ids;
    }
    // A piece that is not listed makes at() throw, so a wrongly filtered one fails the test here.
    void choose(const std::string& serverId) { ui.tap(change().m_Dic_Equip_Item.at(serverId)); }
};

TEST_F(Wearing, FiltersSortsEquipsAndUnequips) {
    // plain and twin are the same item and tell how ties are ordered: plain stays first in both
    // sortings. The 200100 given next belongs to another slot and must not be listed.
    const auto plain = give(200109), set = give(200609), best = give(200509), twin = give(200109);
    give(200100);
    openScreen();
    const int64_t barePower = knight()->m_Power;

    tapSlot(Grimoire);
    EXPECT_THAT(listed(), ElementsAre(set, best, plain, twin));
    EXPECT_EQ(change().m_SelectItem_Key, set);
    ui.tap("Equip_Change_Popup/Sorting_Open");
    ui.tap("Equip_Change_Popup/Sorting(3)");
    ui.tap("Equip_Change_Popup/Sorting2(1)");
    ui.tap("Equip_Change_Popup/OnClick_SetSorting");
    EXPECT_THAT(listed(), ElementsAre(plain, twin, set, best));
    ui.tap("Equip_Change_Popup/Filter(0)");
    EXPECT_THAT(listed(), IsEmpty());
    // With an empty list there is nothing to put on, so the button must not send a request.
    ui.tap("OnClick_Equip");
    EXPECT_EQ(requestCount("/character/equipitem"), 0);
    ui.tap("Equip_Change_Popup/Filter(1)");
    ui.tap("Equip_Change_Popup/FilterType(1)");
    EXPECT_THAT(listed(), ElementsAre(plain, twin, best));

    choose(best);
    ui.tap("OnClick_Equip");
    EXPECT_EQ(account().character(Knight).worn[Grimoire], best);
    EXPECT_EQ(shownPower(), grouped(barePower + 160));
    EXPECT_FALSE(ui.shows("Equip_Change_Popup"));

    tapSlot(Grimoire);
    // The first attempt is refused and the second goes through, so the piece may come off only
    // after the server has agreed.
    injectFault("/character/unlockItem", "refuse");
    ui.tap("OnClick_DisMount");
    EXPECT_TRUE(held(best)->m_IsMount);
    ui.tap("OnClick_DisMount");
    EXPECT_EQ(lastRequest("/character/unlockItem")["equip_type"].asString(), "magicbook");
    EXPECT_EQ(account().character(Knight).worn[Grimoire], "");
    EXPECT_FALSE(held(best)->m_IsMount);
    EXPECT_EQ(shownPower(), grouped(barePower));
}

TEST_F(Wearing, MindsTheTribeAndTheLevel) {
    // Replaces the fixture's level 50, so that the ring given later can be listed but not put on.
    edit([](devserver::Call& call) { call.info().user_level = 44; });
    give(201002);
    openScreen();
    tapSlot(Ring);
    // 201002 is the only piece for this slot and is not offered to this character; with nothing to
    // list, the popup does not open.
    EXPECT_FALSE(ui.shows("Equip_Change_Popup"));

    // Given after the login, so the screen is opened anew to let the client learn of it.
    const auto ownSignet = give(201001);
    openScreen();
    tapSlot(Ring);
    EXPECT_THAT(listed(), ElementsAre(ownSignet));
    ui.tap("OnClick_Equip");
    dismissNotice(700);
    EXPECT_EQ(requestCount("/character/equipitem"), 0);
}

TEST_F(Wearing, APlainChangeMovesTheDetailToTheNewPiece) {
    const auto old = give(200100, Knight), better = give(200300);
    openFromDetail(Top, "OnClick_ChangeItem_Open");
    // The worn piece has a cell as well, but tapping it leaves the selection on the better one.
    choose(old);
    EXPECT_EQ(change().m_SelectItem_Key, better);
    // Succession is on unless this is tapped: the next test leaves it alone and sees the level
    // passed on.
    ui.tap("OnClick_Auto_Succession");
    ui.tap("OnClick_Equip");
    EXPECT_EQ(requestCount("/equip/equipSuccession"), 0);
    EXPECT_FALSE(held(old)->m_IsMount);

    // The detail stayed open during the change, and taking off from there must name the new piece.
    ui.tap("OnClick_DisMount");
    EXPECT_EQ(lastRequest("/character/unlockItem")["equip_server_id"].asString(), better);
}

TEST_F(Wearing, SuccessionPassesOnTheLevelAndTheJewels) {
    const auto old = give(200109, Knight), better = give(200509);
    giveJewel(old, Garnet);
    grant("60x10");
    openFromDetail(Grimoire, "OnClick_Equip_Up_Popup_Open");
    // Uses the ten 60s for ten levels, which takes the piece from 1 to 11 before it is exchanged.
    ui.tap("OnClick_Up_1");
    ui.tap("Equip_Up_Popup/Close");
    ui.tap("OnClick_ChangeItem_Open");
    ui.tap("OnClick_Equip");

    EXPECT_EQ(screen().m_Equip_Popup->m_Equipment, held(better));
    EXPECT_EQ(knight()->m_Magicbook, held(better));
    EXPECT_EQ(held(better)->m_Level, 11);
    // Its own base of 80, ten levels at 3 each, and 12 from the garnet that moved over. The old
    // piece falls back to its bare 10.
    EXPECT_EQ(held(better)->m_Equipment_Stats->m_character_base_attack, 80 + 10 * 3 + 12);
    EXPECT_EQ(held(old)->m_Equipment_Stats->m_character_base_attack, 10);
    EXPECT_FALSE(held(old)->m_IsMount);
    expectSameAfterLogin();
}

struct Enhancing : EquipmentTest {
    static Equip_Up_Popup& popup() { return *screen().m_Equip_Up_Popup; }
};

TEST_F(Enhancing, GivesWhatThePreviewShowed) {
    const auto piece = give(200507, Knight);
    giveJewel(piece, Garnet);
    grant("60x12");
    openFromDetail(7, "OnClick_Equip_Up_Popup_Open");
    EXPECT_EQ(popup().m_Material_Count[0]->text(), "12 / 1");
    EXPECT_EQ(popup().m_Price_0->text(), "200");
    // Ten levels cost far more than ten times the 200 of the first, so the price has to be added
    // up level by level.
    EXPECT_EQ(popup().m_Price_1->text(), "10,250");
    EXPECT_EQ(popup().m_Next_Base_Stats[0]->text(), "55");

    for (const int mode : {0, 1}) {
        ui.tap(concat("OnClick_Preview_Up(", mode, ")"));
        EXPECT_TRUE(std::ranges::none_of(popup().node()->getAllInChildren<Image>(), [](const Ref<Image>& image) {
            return image->activeInHierarchy() && image->sprite() && image->sprite()->name == "tab_on";
        })) << "neither selector is lit";
        // The preview is copied as text before the upgrade, because afterwards the same labels
        // already show the step that comes next.
        const std::array promised{popup().m_Next_Level->text(), popup().m_Next_Power->text(),
                                  popup().m_Next_Base_Stats[0]->text(), popup().m_Next_Base_Stats[1]->text()};
        ui.tap(concat("OnClick_Up_", mode));
        EXPECT_EQ(promised, (std::array{popup().m_Level->text(), popup().m_Power->text(),
                                        popup().m_Base_Stats[0]->text(), popup().m_Base_Stats[1]->text()}));
    }
    // Mode 0 adds one level and mode 1 adds ten: 1 + 1 + 10 = 12, and 12 - 1 - 10 leaves one 60.
    // The preview stays on ten and shows 22, although one 60 is not enough for that.
    EXPECT_EQ(account().piece(piece).level, 12);
    EXPECT_EQ(popup().m_Next_Level->text(), "22");
    EXPECT_EQ(popup().m_Material_Count[0]->text(), "1 / 1");
    EXPECT_EQ(popup().m_Property->text(), grouped(account().info.game_money));
    expectSameAfterLogin();
}

TEST_F(Enhancing, ChecksGoldAndLevelAndLeavesTheRestToTheServer) {
    const auto piece = give(200100, Knight);
    // At 41 the client stops ten levels with a notice, while a single level passes its check.
    edit([&](devserver::Call& call) { call.account().piece(piece).level = 41; });
    openFromDetail(Top, "OnClick_Equip_Up_Popup_Open");
    ui.tap("OnClick_Up_1");
    dismissNotice(702);

    // Cut to 32 bits this price would be 5, which the account can pay. The prompt appears only if
    // the comparison keeps all 64 bits.
    popup().item_Material[0].m_Game_money = (int64_t(1) << 32) + 5;
    ui.tap("OnClick_Up_0");
    ui.tap("Buy_Resource_Popup/onClick_Cancel");
    EXPECT_EQ(requestCount("/equip/upgrade"), 0);

    // Fills in the material again and so replaces the altered price; the next tap reaches the
    // server.
    popup().SetPreViewMaterial();
    ui.tap("OnClick_Up_0");
    // No 60 was granted here, and the client sends the request all the same. The server's refusal
    // leaves the level alone and the button usable.
    EXPECT_EQ(requestCount("/equip/upgrade"), 1);
    EXPECT_EQ(held(piece)->m_Level, 41);
    EXPECT_TRUE(ui.canTap("OnClick_Up_0"));

    // With no answer at all the button stays off, until the popup is closed and opened again.
    injectFault("/equip/upgrade", "cut");
    ui.tap("OnClick_Up_0");
    EXPECT_FALSE(ui.canTap("OnClick_Up_0"));
    ui.tap("Equip_Up_Popup/Close");
    // held() gives the client's own object, so the popup meets the unknown grade when it reopens.
    held(piece)->refernce_equipment_grade_const_ID = "301";
    ui.tap("OnClick_Equip_Up_Popup_Open");
    EXPECT_TRUE(ui.canTap("OnClick_Up_0"));
    EXPECT_EQ(popup().m_Next_Power->text(), popup().m_Power->text()) << "an unknown grade gains nothing";
}

TEST_F(EquipmentTest, AlchemyRollsForGoldAndWithLocksForEmeralds) {
    const auto piece = give(200500, Knight);
    giveJewel(piece, Ruby);
    openFromDetail(Top, "OnClick_Equip_alchemy_Popup_Open");
    Equip_alchemy_Popup& popup = *screen().m_Equip_alchemy_Popup;
    const auto sentLocks = [&] { return lastRequest("/equip/alchemy")["slot"].dump(); };
    // Reads the account on each call, so it gives the latest roll and not the one before it.
    const auto rolled = [&](const char* attribute) { return account().piece(piece).stats.at(attribute); };
    const int64_t oldPower = knight()->m_Power;

    EXPECT_EQ(popup.m_Price_0->text(), "2,000");
    ui.tap("OnClick_Summit");
    // With nothing locked the list is sent with a single null in it, not empty.
    EXPECT_EQ(sentLocks(), "[null]");
    EXPECT_EQ(popup.m_Change_vitality->text(), toText(rolled("character_base_vitality")));
    // The server stores the bare roll; the client's total includes the ruby's 10.
    EXPECT_EQ(held(piece)->m_Equipment_Stats->m_character_base_strength, rolled("character_base_strength") + 10);
    EXPECT_GT(knight()->m_Power, oldPower);
    EXPECT_EQ(shownPower(), grouped(knight()->m_Power));
    EXPECT_TRUE(ui.shows(screen().m_Equip_Popup->m_alchemyObj));

    // One lock changes the price from 2,000 gold to 30 emeralds. Two is the limit: with 2 and 0
    // locked, a tap on 1 only brings the notice. Releasing 2 then makes room for 3.
    ui.tap("Select(2)");
    EXPECT_EQ(popup.m_Price_0->text(), "30");
    ui.tap("Select(0)");
    ui.tap("Select(1)");
    dismissNotice(706);
    ui.tap("Select(2)");
    ui.tap("Select(3)");
    const int strength = rolled("character_base_strength");
    const int64_t emeralds = account().info.game_cash;
    ui.tap("OnClick_Summit");
    EXPECT_EQ(sentLocks(), R"(["character_base_agility","character_base_strength"])");
    // A locked attribute keeps its value through the roll, so its new and current figures are the
    // same.
    EXPECT_EQ(rolled("character_base_strength"), strength);
    EXPECT_EQ(popup.m_Change_strength->text(), popup.m_Current_strength->text());
    // Two locks cost 50, against 30 for one.
    EXPECT_EQ(popup.m_Property->text(), grouped(emeralds - 50));

    ui.tap("Equip_alchemy_Popup/Close");
    ui.tap("OnClick_Equip_alchemy_Popup_Open");
    // Locks do not outlast the popup, so the price is back in gold.
    EXPECT_EQ(popup.m_Price_0->text(), "2,000");
    EXPECT_FALSE(ui.shows(popup.m_Array_Lock[0]));
    expectSameAfterLogin();
}

// The grade keeps the last of repeated rows that names a grade, the price the last row; captions, read as one row of
// sub-queries, the first.
TEST_F(EquipmentTest, RepeatedRowsGiveTheLastGradeAndAlchemyPriceAndTheFirstCaptions) {
    give(200500, Knight);
    // A second piece for the slot, so that the change popup has something to offer.
    give(200300);
    openScreen();
    // Read before the rows below are added, while the last row still holds the caption that has to
    // be shown afterwards.
    const std::string rank = uiText(853, RepeatedRow::Last), title = uiText(950, RepeatedRow::Last),
                      changeTitle = uiText(914, RepeatedRow::Last), enhanceTitle = uiText(920, RepeatedRow::Last);
    // Has to come before the inserts, which use ids that are already taken.
    letRowsRepeat({"parameter", "const", "string_ui"});
    // The copy of parameter 57 gets the highest rowid, so the update sets 3000 in the copy and
    // leaves the first row alone. For grade 504 the last row names no grade, and the one before it
    // must win.
    editMaster(
        "INSERT INTO parameter SELECT * FROM parameter WHERE parameter_id = 57;"
        "UPDATE parameter SET parameter_value_1 = 3000 WHERE rowid = (SELECT max(rowid) FROM parameter);"
        "INSERT INTO const (const_id, const) VALUES (504, 'equip_grade_b'), (504, 'no_grade');"
        "INSERT INTO string_ui (string_ui_id, English) VALUES (853, 'later'), (950, 'later'), (914, 'later'), "
        "(920, 'later')");
    tapSlot(Top);
    ui.tap("OnClick_ChangeItem_Open");
    EXPECT_EQ(screen().m_Equip_Change_Popup->m_Text_Title->text(), changeTitle);
    ui.tap("Equip_Change_Popup/Close");
    ui.tap("OnClick_Equip_alchemy_Popup_Open");
    EXPECT_EQ(screen().m_Equip_Popup->m_Rank->text(), "B");
    EXPECT_EQ(screen().m_Equip_Popup->m_Text_Rank->text(), rank);
    EXPECT_EQ(screen().m_Equip_alchemy_Popup->m_Price_0->text(), "3,000");
    EXPECT_EQ(screen().m_Equip_alchemy_Popup->m_Title_Text->text(), title);

    ui.tap("Equip_alchemy_Popup/Close");
    ui.tap("OnClick_Equip_Up_Popup_Open");
    const Equip_Up_Popup& enhancing = *screen().m_Equip_Up_Popup;
    // If the grade were lost, the preview would gain nothing, as with the unknown grade in the
    // enhancing test. The commas are removed because the label holds a grouped number.
    const int64_t gradeBPoint = 2;
    EXPECT_EQ(enhancing.m_Next_Base_Stats[0]->text(),
              grouped(parseInt(replaceAll(enhancing.m_Base_Stats[0]->text(), ",", "")) + gradeBPoint));
    EXPECT_EQ(enhancing.m_Title_Text->text(), enhanceTitle);
}

TEST_F(EquipmentTest, NoPopupStaysOverTheShopThatAPromptLeadsTo) {
    give(200100, Knight);
    // Each list ends with a purchase the account cannot pay for, and its first tap names the popup
    // in a failure.
    for (const auto& taps : std::vector<std::vector<std::string>>{
             {"OnClick_Equip_Up_Popup_Open", "OnClick_Up_1"},
             {"OnClick_Equip_alchemy_Popup_Open", "OnClick_Summit"},
             {"OnClick_Jewelry_Popup_Open", "Equip_jewelry_Popup/OnClick_Jewel_Slot_open(0)", "LockPopupOk"}}) {
        // The money is taken on the server, and the login inside openScreen() both passes that on
        // and leaves the shop of the round before.
        edit([](devserver::Call& call) { call.info().game_money = 0; });
        openScreen();
        tapSlot(Top);
        for (const auto& tap : taps) ui.tap(tap);
        EXPECT_TRUE(ui.shows("equipment_popups/Frame"));
        ui.tap("Buy_Resource_Popup/onClick_OK");
        ui.runFor(1);
        EXPECT_FALSE(ui.shows("equipment_popups/Frame")) << taps.front();
    }
}

TEST_F(EquipmentTest, TheServerRefusesWhatBreaksARule) {
    const auto worn = give(200900, Knight), spare = give(200900), boots = give(200102), signet = give(201002);
    giveJewel(worn, Garnet);
    grant("90");
    const auto socketed = account().piece(worn).sockets[0].jewel, free = account().jewels.front().serverId;
    const auto state = [&] {
        auto held = account();
        // Cleared in the copy, so that the time of the last contact cannot make two states differ.
        held.lastSeen = 0;
        return held.serialize();
    };
    const auto fusion = [](JsonArray devilStones, JsonArray pieces) {
        return JsonObject{{"devil_stones", devilStones}, {"heaven_stones", JsonArray{}}, {"equip_server_id2", pieces}};
    };
    const std::string before = state();

    // 409 stands for a broken rule, 402 for something the account cannot pay, and 404 for a piece
    // that is not there, as when the same spare is named twice. The rows are taken by value
    // because keys is added to below.
    for (auto [path, keys, code] : std::vector<std::tuple<std::string, JsonObject, int>>{
             {"/character/equipitem", {{"equip_server_id", JsonArray{boots, signet}}}, 409},
             {"/character/unlockItem", {{"equip_server_id", spare}, {"equip_type", "top"}}, 409},
             {"/equip/equipSuccession", {{"equip_server_id2", boots}}, 409},
             {"/equip/upgrade", {{"count", 1}}, 402},
             {"/equip/alchemy", {{"type", 0}, {"slot", JsonArray{"character_base_agility"}}}, 409},
             {"/equip/alchemy", {{"type", 1}, {"slot", JsonArray{"character_base_attack"}}}, 409},
             {"/equip/jewelSlotOpen", {{"slotNumber", 3}}, 409},
             {"/equip/jewelEquip", {{"slotNumber", 1}, {"jewel_id", free}}, 409},
             {"/equip/jewelEquip", {{"slotNumber", 2}, {"jewel_id", free}}, 409},
             {"/equip/unlockJewel", {{"slotNumber", 2}}, 409},
             {"/equip/jewelConflate", {{"jewel_id", socketed}, {"count", 1}}, 409},
             {"/equip/jewelConflate", {{"jewel_id", free}, {"count", 3}}, 402},
             {"/equip/devilHeavenSkillUpgrade", fusion({90, 90}, {}), 402},
             {"/equip/devilHeavenSkillUpgrade", fusion({}, {spare, spare}), 404},
             {"/equip/devilHeavenSkillUpgrade", fusion({}, {spare, boots}), 409},
         }) {
        // insert() leaves keys that are already present alone, so a row that names its own
        // equip_server_id keeps it and the others get the worn piece.
        keys.insert({{"id", userId}, {"equip_server_id", worn}, {"character_id", Knight}});
        EXPECT_EQ(server.request(path, keys).at("code"), code) << path << " " << jsonText(keys);
    }
    // Compared once, after all the requests, so a refusal that had changed part of the account
    // first would show here.
    EXPECT_EQ(state(), before);
}

}  // namespace
