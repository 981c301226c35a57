/*
 * Plays the jewel sockets, the jewel fusion and the skill fusion of an equipped piece by tapping
 * buttons, then compares the labels on screen, the client's copy in userData() and the server's
 * copy in account(). Pieces, jewels and stones are placed on the server before the screen that
 * lists them opens, and the two fixtures carry the shared steps for that. Tests that edit master
 * data do it before the step that reads the edited rows, because popups keep what they have read.
 * Several tests end by logging in again, so a change that reached just one of the two copies would
 * show.
 */
#include "data/query_log.h"
#include "engine/core/format.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/equipment/equip_popup.h"
#include "screens/equipment/jewel_fusion_popup.h"
#include "screens/equipment/jewel_popup.h"
#include "screens/equipment/skill_fusion_popup.h"
#include "tests/journeys/equipment/equipment_fixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::Pair;

struct Jewels : EquipmentTest {
    // Goes through the listed cells and taps the first whose base item has this id. FAIL() can
    // only stand in a function returning void, and it ends this helper, not the calling test, so a
    // missing jewel is reported here while the test goes on.
    void tapKind(int itemId) {
        for (const auto& cell : ui.findAll("jewel_item")) {
            if (cell->get<jewel_item>()->m_Item_base.first == itemId) return ui.tap(cell);
        }
        FAIL() << "jewel " << itemId << " is not listed";
    }
    // Reads the client's copy, not the account's. at() throws for a kind that has no entry, so ask
    // just for kinds the player still has.
    static int freeOf(int itemId) { return userData().m_Dic_Jewel.at(itemId)->freeCount(); }
    /// From the detail of a piece whose socket holds a garnet, with these jewels besides.
    Equip_jewelry_Fusion_Popup& openFusion(const std::string& jewels) {
        // The garnet in the socket comes on top of the granted jewels and is not free. It matters
        // to counts: the fusion may use the free ones but has to leave this one in its piece.
        giveJewel(give(200100, Knight), Garnet);
        grant(jewels);
        openFromDetail(Top, "OnClick_Jewelry_Popup_Open");
        ui.tap("OnClick_Jewel_Fusion_Open");
        return *screen().m_Equip_jewelry_Fusion_Popup;
    }
};

TEST_F(Jewels, SocketsOpenInOrderAndTheirJewelsCount) {
    const auto piece = give(200100, Knight);
    openScreen();
    tapSlot(Top);
    EXPECT_TRUE(ui.canTap("OnClick_Fusion2_Popup_Open")) << "the button looks and answers as the others do";
    ui.tap("OnClick_Fusion2_Popup_Open");
    EXPECT_FALSE(ui.shows(screen().m_Equip_Devil_Heaven_Fusion_Popup)) << "a piece without devil skills fuses nothing";
    // Socket 1 is tried while socket 0 is still closed and is answered with notice 410. After that
    // socket 0 opens, and the gold the client shows as left has to match the account's.
    ui.tap("OnClick_Jewel_Slot_open(1)");
    dismissNotice(410);
    ui.tap("OnClick_Jewel_Slot_open(0)");
    ui.tap("LockPopupOk");
    EXPECT_EQ(userData().m_Info.game_money, account().info.game_money);

    ui.tap("OnClick_Jewelry_Popup_Open");
    // Taken from the account before sockets 1 and 2 are opened. The two together cost 50 emeralds,
    // and the check reads the client's purse, so the client must have taken over the new balance.
    const int64_t emeralds = account().info.game_cash;
    for (const int socket : {1, 2}) {
        ui.tap(concat("Equip_jewelry_Popup/OnClick_Jewel_Slot_open(", socket, ")"));
        ui.tap("LockPopupOk");
    }
    EXPECT_EQ(userData().m_Info.game_cash, emeralds - 50);

    const int64_t power = knight()->m_Power;
    // The same button sets and takes out. On the empty socket 2 it opens the list, and the garnet
    // adds 24 power and leaves 3 free; on the filled socket it removes the jewel at once, so the
    // power falls back and 4 are free.
    ui.tap("OnClick_Select_Popup_Open(2)");
    tapKind(Garnet);
    EXPECT_NE(account().piece(piece).sockets[2].jewel, "");
    EXPECT_EQ(shownPower(), grouped(power + 24));
    EXPECT_EQ(freeOf(Garnet), 3);

    ui.tap("OnClick_Select_Popup_Open(2)");
    EXPECT_EQ(shownPower(), grouped(power));
    EXPECT_EQ(freeOf(Garnet), 4);
    // One jewel is left set, in a different socket, so that the comparison after the new login has
    // a set jewel to look at.
    ui.tap("OnClick_Select_Popup_Open(0)");
    tapKind(Garnet);
    ui.tap("Equip_jewelry_Popup/Close");
    expectSameAfterLogin();
}

// The prompt logs its one text query as a warning. Refused answers are logged whole: an opening as any opening answer
// is, a jewel that is set or taken out as a warning.
TEST_F(Jewels, ThePromptLogsItsTextsAndARefusedAnswerIsLoggedWhole) {
    const auto piece = give(200100, Knight);
    giveJewel(piece, Garnet);
    // Leaves the piece with three different sockets: 0 holds a garnet to take out, 1 is open and
    // empty for setting one, and 2 is still locked, so that its prompt can be opened.
    edit([&](devserver::Call& call) { call.account().piece(piece).sockets[1].open = true; });
    grant("400541");
    // Declared before the listener that writes into it: locals are destroyed in reverse order, so
    // the vector outlives the listener.
    std::vector<std::pair<LogLevel, std::string>> lines;
    const LogListener listener{[&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); }};
    // Arms a refusal for one path and returns the line the log should hold for it. The expected
    // line goes through loggableAnswer as well, because the raw body carries an auth value. Call
    // it before the tap that sends the request.
    const auto refuse = [&](const std::string& path, int code) {
        const auto body = concat(R"({"code":)", code, R"(,"message":"no","auth":"secret-auth"})");
        injectFault(path, "replace", {{"body", body}});
        return loggableAnswer(std::string_view(body));
    };
    openScreen();
    tapSlot(Top);

    ui.tap("OnClick_Jewel_Slot_open(2)");
    const auto text = [](int id) { return concat("(", filledQuery(textQuery("string_msg"), id), ")"); };
    // Both currency names, 111 and 110, are in the query along with the prompt and the balance.
    // The comparison is on the whole text, so the order of the four sub-queries counts too.
    const auto promptQuery =
        concat("SELECT ", text(310), ", ", text(111), ", ", text(110), ", ", text(311), " FROM string_ui LIMIT 1");
    EXPECT_EQ(std::ranges::count(lines, std::pair(LogLevel::Warning, promptQuery)), 1)
        << "one query reads the four texts, whichever currency the price is in";
    // Text 310 must not be fetched a second time by a query of its own.
    EXPECT_THAT(lines, Not(Contains(Pair(LogLevel::Warning, filledQuery(textQuery("string_msg"), 310)))));
    const auto opening = refuse("/equip/jewelSlotOpen", 409);
    ui.tap("LockPopupOk");
    EXPECT_THAT(lines, Contains(Pair(LogLevel::Info, opening)));
    EXPECT_FALSE(ui.shows(screen().m_Equip_Popup->m_JewelLockPopup));

    ui.tap("OnClick_Jewelry_Popup_Open");
    const auto takingOut = refuse("/equip/unlockJewel", 410);
    ui.tap("OnClick_Select_Popup_Open(0)");
    EXPECT_THAT(lines, Contains(Pair(LogLevel::Warning, takingOut)));
    const auto setting = refuse("/equip/jewelEquip", 411);
    ui.tap("OnClick_Select_Popup_Open(1)");
    tapKind(Garnet);
    EXPECT_THAT(lines, Contains(Pair(LogLevel::Warning, setting)));
    // The refused jewel must not have reached the server's socket, whatever the client drew in the
    // meantime.
    EXPECT_EQ(account().piece(piece).sockets[1].jewel, "");
}

TEST_F(Jewels, ASpiritsJewelReachesItsCarrier) {
    constexpr int Spirit = 20001;
    grant("20001");
    // Seats the spirit on the first board, which makes its power part of the carrier's. This has
    // to be on the server before the screen opens.
    edit([](devserver::Call& call) { call.account().boards.front().slots[0].spirit = Spirit; });
    giveJewel(give(200100, Spirit), Garnet);
    openScreen();
    // The screen is pointed at the spirit by hand. Both fields must be set before
    // Init_Equipment_Array, which builds the slots for the unit they name.
    screen().m_Current_UnitID = Spirit;
    screen().m_Current_UnitType = UnitType::SPIRIT;
    screen().Init_Equipment_Array();
    const auto card = dataManager().FindSpiritID(Spirit);
    const int64_t cardPower = card->m_Power, carrierPower = knight()->m_Power;

    tapSlot(Top);
    ui.tap("OnClick_Jewelry_Popup_Open");
    ui.tap("OnClick_Select_Popup_Open(0)");
    // The tap on the filled socket took the garnet out, so the spirit loses exactly its 24. The
    // carrier's loss is checked just for its direction, since its size is not 24 by rule.
    EXPECT_EQ(shownPower(), grouped(cardPower - 24));
    EXPECT_LT(knight()->m_Power, carrierPower);
    expectSameAfterLogin();
}

TEST_F(Jewels, FuseInPairs) {
    constexpr int TopGarnet = 400545;
    Equip_jewelry_Fusion_Popup& popup = openFusion("400541 400545x2");
    const auto tryToFuse = [&] {
        ui.tap("CountUp");
        ui.tap("OnClick_Fusion");
    };
    // No kind is chosen yet, so this must send nothing. The same is tried below with too little
    // gold and with a top level jewel, and one request count of 0 covers all three.
    tryToFuse();

    const std::pair<std::string, std::string> garnetFrames{"item_grade_path_d", "item_grade_path_c"};
    const auto frames = [&] {
        return std::pair(popup.m_Current_Jewel_Line->sprite()->name, popup.m_Next_Jewel_Line->sprite()->name);
    };
    tapKind(Garnet);
    EXPECT_EQ(frames(), garnetFrames);
    // Three taps, but five free garnets allow 5 / 2 = 2 pairs, so the count stops at two and the
    // price at 1,000, which is 500 a pair.
    for (int taps = 0; taps < 3; ++taps) ui.tap("CountUp");
    EXPECT_EQ(popup.m_Price->text(), "1,000") << "five free jewels make two pairs";
    // A price no purse can meet forces the offer to buy gold. SetValue has to follow, as the
    // assignment alone changes no label. The offer is cancelled, so no fusion is sent.
    popup.Current_Jewel_FusionPrice = std::numeric_limits<int>::max();
    popup.SetValue();
    ui.tap("OnClick_Fusion");
    ui.tap("Buy_Resource_Popup/onClick_Cancel");

    userData().m_Dic_Jewel.at(TopGarnet)->m_Icon_Grade_Path = "no_such_frame";
    tapKind(TopGarnet);
    EXPECT_EQ(popup.m_Price->text(), "0");
    EXPECT_EQ(popup.m_Next_Level->text(), "");
    EXPECT_EQ(frames(), garnetFrames) << "a missing frame and a missing next level keep the frames shown";
    tryToFuse();
    EXPECT_EQ(requestCount("/equip/jewelConflate"), 0);

    // Choosing the garnet again replaces the forced price. One tap here and one in tryToFuse make
    // two pairs: of five free garnets four go, one stays, and two of the next level arrive. The
    // two entries left are the free one and the one in the socket.
    tapKind(Garnet);
    ui.tap("CountUp");
    tryToFuse();
    EXPECT_EQ(freeOf(Garnet), 1);
    EXPECT_EQ(userData().m_Dic_Jewel.at(Garnet)->m_Dic_Jewel_Info.size(), 2);
    EXPECT_EQ(freeOf(Garnet2), 2);
    EXPECT_EQ(popup.m_Player_Gold->text(), grouped(account().info.game_money));
    EXPECT_EQ(frames(), garnetFrames) << "the reset after a fusion leaves the frames";
}

// The jewel popup's captions, a socket's prompt, a jewel's stat line and the fusion price's currency are each read as
// one row of sub-queries: of a repeated id the first row counts. Of repeated price rows the last counts.
TEST_F(Jewels, ThePopupsTextsTakeTheFirstOfRepeatedRows) {
    giveJewel(give(200100, Knight), Garnet);
    grant("400541x2");
    openFromDetail(Top, "OnClick_Jewelry_Popup_Open");
    using enum RepeatedRow;
    constexpr int GarnetLabel = 280, GarnetStat = 900541;
    // Read before the rows are repeated, when the last row is still the original one. After the
    // insert that same row is the first, which is what the popup has to show.
    const std::string title = uiText(972, Last), menu0 = uiText(976, Last), menu1 = uiText(977, Last),
                      prompt = msgText(310, Last), gold = msgText(111, Last), balance = msgText(311, Last);
    const Equip_jewelry_Popup& popup = *screen().m_Equip_jewelry_Popup;
    const std::string statLine = popup.m_Array_Jewel_Stats.at(0)->text();
    letRowsRepeat({"string_ui", "string_msg", "string_text", "devide_skill", "parameter", "const"});
    editMaster(
        concat("INSERT INTO string_ui (string_ui_id, English) VALUES (972, 'later'), (976, 'later'), "
               "(977, 'later');"
               "INSERT INTO string_msg (string_msg, English) VALUES (310, 'later {0}'), (111, 'later'), "
               "(311, 'later {0}');"
               "INSERT INTO string_text (string_text_id, English) VALUES (",
               GarnetLabel,
               ", 'later {0}');"
               "INSERT INTO devide_skill (devide_skill_id, devide_skill_option_value_1) VALUES (",
               GarnetStat,
               ", 99);"
               "INSERT INTO parameter (parameter_id, refernce_parameter_const_id_2, parameter_value_2) VALUES "
               "(56, 301, 1000000), (58, 301, 777777);"
               "INSERT INTO const (const_id, const) VALUES (301, 'game_cash')"));
    // The popup was already open and had its texts, so both steps are run again by hand to make
    // them read the repeated rows.
    screen().m_Equip_jewelry_Popup->SetText();
    screen().m_Equip_jewelry_Popup->SetJewelSlot();
    EXPECT_EQ(popup.m_Title->text(), title);
    EXPECT_EQ(popup.m_Jewel_Menu_0->text(), menu0);
    EXPECT_EQ(popup.m_Jewel_Menu_1->text(), menu1);
    EXPECT_EQ(popup.m_Array_Jewel_Stats.at(0)->text(), statLine);

    // The second socket is priced in gold.
    ui.tap("Equip_jewelry_Popup/OnClick_Jewel_Slot_open(1)");
    const Equip_Popup& detail = *screen().m_Equip_Popup;
    // Two rules meet in one line: the amount 1000000 comes from the last parameter row, while the
    // currency comes from the first const row of 301 and stays gold although the later row says
    // game_cash.
    EXPECT_EQ(detail.m_JewelLockPopup_Text->text(), formatText(prompt, gold, 1000000));
    EXPECT_EQ(detail.m_Current_Gold->text(), formatText(balance, userData().m_Info.game_money));

    ui.tap("JewelSlotPopupClose");
    ui.tap("OnClick_Jewel_Fusion_Open");
    tapKind(Garnet);
    const Equip_jewelry_Fusion_Popup& fusion = *screen().m_Equip_jewelry_Fusion_Popup;
    EXPECT_EQ(fusion.Current_Jewel_FusionPrice, 777777);
    EXPECT_EQ(fusion.PriceType, 0) << "in gold, as the first const row of 301 says";
}

TEST_F(Jewels, TheBalanceShownIsThatOfThePricesCurrency) {
    constexpr int Garnet3 = 400543;
    const Equip_jewelry_Fusion_Popup& popup = openFusion("400541x2 400542x2 400543x2");
    const std::string gold = grouped(userData().m_Info.game_money), emeralds = grouped(userData().m_Info.game_cash);

    struct Case {
        int kind;
        /// The const row that names the currency of its price; 0 keeps the content's.
        int currencyConst;
        std::string balance;
    };
    // A level 3 garnet makes a level 4 one for emeralds, the lower ones cost gold.
    const Case cases[] = {
        {Garnet3, 0, emeralds},
        {Garnet, 999999, emeralds},
        {Garnet2, 0, gold},
    };
    for (const auto& [kind, currencyConst, balance] : cases) {
        // The price of a fusion is kept in the column of the level it leads to: a level 3 garnet
        // reads parameter_value_4. The edit for the plain garnet touches column 2, so the level 2
        // garnet, which reads column 3, still costs gold.
        const int column = userData().m_Dic_Jewel.at(kind)->m_Level + 1;
        if (currencyConst) {
            // Must come before the jewel is chosen, because choosing it is what reads the price
            // and its currency.
            editMaster(concat("UPDATE parameter SET refernce_parameter_const_id_", column, " = ", currencyConst,
                              " WHERE parameter_id = 58"));
        }
        tapKind(kind);
        ui.runFor(0.1);
        EXPECT_EQ(popup.m_Player_Gold->text(), balance) << kind << " priced in " << currencyConst;
        EXPECT_TRUE(logged(concat("parameter_value_", column, " FROM parameter WHERE parameter_id = 58"))) << kind;
    }
}

struct SkillFusion : EquipmentTest {
    static constexpr int AbyssalArmor = 200900;

    static Equip_Devil_Heaven_Fusion_popup& popup() { return *screen().m_Equip_Devil_Heaven_Fusion_Popup; }
    // Looks the cell up anew at each call, by its place among the cells now on screen. at() throws
    // if fewer are shown.
    Ref<InvenSlotItem> fodder(int position) {
        return ui.findAll("OnClick_EquipSlot").at(position)->get<InvenSlotItem>();
    }
    bool isRed(int position) { return fodder(position)->m_Line->color() == Color{1, 0, 0, 1}; }

    // A member initializer, so the knight wears this piece before the body of any test runs.
    const std::string target = give(AbyssalArmor, Knight);
};

TEST_F(SkillFusion, FeedsStonesAndSparePieces) {
    const auto spare = give(200903);
    giveJewel(target, Garnet);
    giveJewel(spare, Ruby);
    grant("90 91x5");
    openFromDetail(Top, "OnClick_Fusion2_Popup_Open");
    EXPECT_TRUE(logged("필터타입 : 1\n아이템 타입 : 0\n"));
    EXPECT_TRUE(logged("\n0\n0\n1\n1\n")) << "each cell logs whether the stones are done";
    ui.tap("On_Click_Fusion");

    // Four taps on two cells leave two entries: a second tap on the same cell adds nothing here.
    // Taking the first entry out of the list must also clear the red mark on its cell.
    for (const int position : {0, 0, 2, 2}) ui.tap(fodder(position));
    EXPECT_EQ(popup().enrollList.size(), 2);
    EXPECT_EQ(ui.textOf(fodder(0)->node()->findDeep("Count")), "") << "a stone's cell counts nothing";
    EXPECT_TRUE(isRed(0));
    ui.tap("OnClick_ListSlot[0]");
    EXPECT_FALSE(isRed(0));
    // The last cell tapped is hit three times, yet the request carries two stones of 91.
    for (const int position : {0, 1, 1, 1}) ui.tap(fodder(position));
    ui.tap("On_Click_Fusion");

    EXPECT_EQ(requestCount("/equip/devilHeavenSkillUpgrade"), 1);
    EXPECT_EQ(lastRequest("/equip/devilHeavenSkillUpgrade")["heaven_stones"].dump(), "[91,91]");
    EXPECT_EQ(popup().Skill1_Lv->text(), "Lv 3");
    EXPECT_EQ(popup().Skill1_Exp->text(), "10/200");
    EXPECT_EQ(popup().Skill2_Exp->text(), "70/200");
    // The spare piece is used up, but its ruby is not lost with it: it comes back as a free jewel.
    EXPECT_FALSE(userData().m_Dic_Equipment.contains(spare));
    EXPECT_EQ(userData().m_Dic_Jewel.at(Ruby)->freeCount(), 1);
    EXPECT_EQ(ui.findAll("OnClick_EquipSlot").size(), 1);
    expectSameAfterLogin();
}

TEST_F(SkillFusion, TheLastOfRepeatedRowsGivesTheNeedAndTheGrade) {
    openScreen();
    letRowsRepeat({"equipment_fusion", "const"});
    // The copies are appended behind the originals, so half the new row count is the old one: 100
    // rows become 200, and those with a rowid above 100 are changed to 999. The later const row
    // turns the grade into B.
    editMaster(
        "INSERT INTO equipment_fusion SELECT * FROM equipment_fusion;"
        "UPDATE equipment_fusion SET equipment_fusiont_skill_level_up_type_value = 999 "
        "WHERE rowid > (SELECT count(*) / 2 FROM equipment_fusion);"
        "INSERT INTO const (const_id, const) VALUES (504, 'equip_grade_b')");
    tapSlot(Top);
    ui.tap("OnClick_Fusion2_Popup_Open");
    EXPECT_THAT(popup().Skill1_Exp->text(), testing::EndsWith("/999"));
    EXPECT_THAT(popup().Skill2_Exp->text(), testing::EndsWith("/999"));
    EXPECT_EQ(popup().m_EquipItem_Info_Rank->text(), "B");
}

TEST_F(SkillFusion, MarksFollowThePiecesThroughScrolling) {
    const auto first = give(200901);
    grant("200902x39");
    openFromDetail(Top, "OnClick_Fusion2_Popup_Open");
    const auto marked = [&] {
        std::vector<std::string> ids;
        for (const auto& node : ui.findAll("OnClick_EquipSlot")) {
            const auto cell = node->get<InvenSlotItem>();
            if (cell->isSelected) ids.push_back(cell->m_Item_base->server_id);
        }
        return ids;
    };
    ui.tap(fodder(0));
    // Moves the marked piece out of view. The cells now showing other pieces must not carry its
    // mark over, and after Create the mark has to return with the piece, so it cannot live in the
    // cell alone.
    popup().listView->scrollToItem(9);
    ui.settle();
    EXPECT_THAT(marked(), ElementsAre());
    popup().Create();
    ui.settle();
    EXPECT_THAT(marked(), ElementsAre(first));
}

TEST_F(SkillFusion, StopsAtTheAccountLevel) {
    const auto setLevels = [&](int devil, int heaven) {
        edit([&](devserver::Call& call) {
            call.info().user_level = 100;
            call.account().piece(target).devilSkill = {920001, devil, 7};
            call.account().piece(target).heavenSkill.level = heaven;
        });
        openFromDetail(Top, "OnClick_Fusion2_Popup_Open");
        // Offers one stone for each skill, 90 first and then 91. A skill already at the account's
        // level 100 refuses its stone, so with levels 100 and 99 just the 91 is enrolled, and with
        // 100 and 100 none is.
        for (const int position : {0, 1}) ui.tap(fodder(position));
    };
    grant("90 91");
    setLevels(100, 99);
    ASSERT_EQ(popup().enrollList.size(), 1);
    EXPECT_EQ(popup().enrollList[0]->m_ID, 91);
    // The experience of 7 stands without a "/ need" part, and the bar is full although 7 points
    // would hardly fill it.
    EXPECT_EQ(popup().Skill1_Exp->text(), "7") << "there is no level 101";
    EXPECT_EQ(popup().Skill1ExpScroll->fillAmount(), 1);

    setLevels(100, 100);
    EXPECT_TRUE(popup().enrollList.empty());
    EXPECT_EQ(popup().enrollNoticeText->text(), withLineBreaks(uiText(1005, RepeatedRow::Last)));
}

}  // namespace
