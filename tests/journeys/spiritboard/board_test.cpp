/*
 * Plays the spirit board screen by taps and drags: mounting cards in slots, opening slots for a
 * price, and changing the board that a character wears. The account is shaped on the server before
 * the login, and `open()` or `arrange()` then leads to the screen. Most tests compare two sides,
 * the cards and boards stored by the server and the attack that the client works out for itself. A
 * new login serves as a cross-check, since the client then builds its totals afresh.
 */
#include "app/game_global.h"
#include "devserver/goods.h"
#include "engine/widgets/text.h"
#include "screens/spiritboard/board_change_popup.h"
#include "screens/spiritboard/spirit_select.h"
#include "screens/spiritboard/spirit_slot.h"
#include "screens/spiritboard/ui_spirit_board.h"
#include "screens/team/team_scene.h"
#include "screens/team/team_ui.h"
#include "tests/support/game/game_fixture.h"
#include "tests/support/game/veteran.h"
#include "ui/texts.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// The knight with two cards, the mage with one, and the spare three-slot board of a new account.
class Board : public GameTest {
protected:
    static constexpr int Knight = 1001, Mage = 1002, Leo = 20001, Ember = 20002, Bastion = 20005;

    // Runs ahead of the login. A character is added only if the account lacks it, and the first
    // slot of every board is emptied, so that a test which mounts no card itself starts from the
    // bare attack.
    Board() {
        edit([](devserver::Call& call) {
            for (const int id : {Mage, Leo, Ember, Bastion}) {
                if (!call.account().owns(id)) devserver::addCharacter(call, id);
            }
            for (auto& board : call.account().boards) board.slots.at(0).spirit = 0;
            // High enough that the battles behind the screen bring no level-up.
            call.info().user_level = 50;
        });
        grant("301x50000");
    }

    // Changes the server's account behind the client's back. The client learns of it at a login,
    // so the tests edit before they call `open()`.
    void edit(const std::function<void(devserver::Call&)>& change) { server.edit(change, userId); }
    // Replaces all slots of the board that the character wears, so the character must wear one.
    // `{true}` is an open, empty slot and `{true, Leo}` an open slot holding Leo.
    void setSlots(int wearer, std::vector<devserver::BoardSlot> slots) {
        edit([&](devserver::Call& call) {
            std::ranges::find(call.account().boards, wearer, &devserver::Board::wearer)->slots = slots;
        });
    }
    // The account is kept in a local so that the board found in it still exists when it is copied
    // out.
    devserver::Board stored(int wearer) const {
        const auto held = account();
        return *std::ranges::find(held.boards, wearer, &devserver::Board::wearer);
    }
    // One entry per slot, in slot order, with 0 for an empty slot. {Leo, 0} means that the first
    // of two slots holds Leo.
    std::vector<int> storedCards(int wearer = Knight) const {
        std::vector<int> cards;
        for (const auto& slot : stored(wearer).slots) cards.push_back(slot.spirit);
        return cards;
    }

    void open() {
        logIn();
        ui.tap("OnClick_PlayTeam");
        ui.waitUntil("the character screen", [this] { return ui.canTap("OnClick_SpiritBoard_Open"); });
        ui.tap("OnClick_SpiritBoard_Open");
    }
    // Tapping an open slot of the worn board switches the screen to mount mode, where the list of
    // cards is.
    void arrange() {
        open();
        ui.tap(slot(1));
    }

    static UI_SpiritBoard& screen() { return *gameGlobal().TeamScene->m_TeamUI->m_UI_SpiritBoard_script; }
    // Slots count from 1 here but from 0 in the server's list: `slot(2)` is `slots.at(1)`.
    static Ref<Spirit_Slot> slot(int number) { return screen().slotView(number); }
    static Ref<Spirit_Select> listed(int id) { return screen().m_Dic_Spirit_Select.at(id); }
    // The client's own total, worked out without asking the server. It shows whether a change of
    // cards was counted.
    static int64_t attack(int id = Knight) { return dataManager().FindUnitID(id)->m_character_final_attack; }
    std::vector<int> listedIds() {
        std::vector<int> ids;
        for (const auto& node : ui.findAll("Spirit_Group/Spirit_Select")) {
            ids.push_back(node->get<Spirit_Select>()->m_SpiritCard->m_character_ID);
        }
        return ids;
    }
    /// The slot's price popup in each language, as the board button redraws its texts.
    void expectPriceNamed(int number, const std::map<Language, std::string>& names) {
        // Needs the price popup closed at the start and closes it after each language. The
        // language is changed in the options alone, so `SetText()` has to redraw the screen, and
        // afterwards the chosen language is put back for the steps that follow.
        for (const auto& [language, name] : names) {
            userData().option.language.lanInGame = language;
            screen().SetText();
            ui.tap(slot(number));
            EXPECT_THAT(ui.textOf("SlotPrice"), HasSubstr(name));
            ui.check(concat("the price of slot ", number, " in ", name));
            ui.tap("OnClick_UnLockPopup1_Close");
        }
        userData().option.language.lanInGame = support::chosenLanguage();
        screen().SetText();
    }
    void expectSameTotalsAfterLogin() {
        // Taken before the login replaces the client's data. Equal totals afterwards mean that the
        // changes counted step by step agree with a count from scratch.
        const std::pair before{attack(), attack(Mage)};
        logIn();
        EXPECT_EQ(std::pair(attack(), attack(Mage)), before);
    }
};

TEST_F(Board, SortsFiltersAndMountsByTap) {
    arrange();
    const int64_t bare = attack();
    EXPECT_THAT(listedIds(), ElementsAre(Bastion, Leo));
    ui.tap("m_MountMode/OnClick_Sort_Open");
    // Picking a direction does not sort yet; the list is rearranged by the sort button after it.
    ui.tap("Change_Orderby(1)");
    ui.tap("OnClick_Sort");
    EXPECT_THAT(listedIds(), ElementsAre(Leo, Bastion));

    ui.tap(slot(1));
    // No card is chosen at this point, so the mount button must not send a request.
    ui.tap("Slot_Mount");
    EXPECT_EQ(requestCount("/spiritboard/equip-slot"), 0);
    ui.tap(listed(Leo));
    ui.tap("Slot_Mount");
    EXPECT_THAT(storedCards(), ElementsAre(Leo, 0));
    EXPECT_THAT(listedIds(), ElementsAre(Bastion));
    EXPECT_GT(attack(), bare);
    ui.tap("OnClick_Change_Filter_Mount");
    EXPECT_THAT(listedIds(), ElementsAre(Leo));

    ui.tap(slot(1));
    ui.tap("Slot_UnMount");
    EXPECT_THAT(storedCards(), ElementsAre(0, 0));
    EXPECT_EQ(attack(), bare);
}

TEST_F(Board, DragsSwapsAndDragsOff) {
    setSlots(Knight, {{true}, {true}});
    arrange();
    // The two cards go through these states, slot 1 first: {0, Leo}, then {Leo, 0}, then {Leo,
    // Bastion}, then {Bastion, Leo}.
    ui.drag(listed(Leo), slot(2));
    ui.drag(slot(2)->m_Spirit_Select, slot(1));
    EXPECT_THAT(storedCards(), ElementsAre(Leo, 0));
    ui.drag(listed(Bastion), slot(2));
    ui.drag(slot(1)->m_Spirit_Select, slot(2));
    EXPECT_EQ(requestCount("/spiritboard/equip-slot"), 4);
    // The swap takes a single request, the fourth. It names the slot that the drag started from
    // and the card that was in the target, and the server moves the other card itself.
    EXPECT_EQ(lastRequest("/spiritboard/equip-slot")["slot_number"].asInt(), 1);
    EXPECT_EQ(lastRequest("/spiritboard/equip-slot")["set_id"].asInt(), Bastion);
    EXPECT_THAT(storedCards(), ElementsAre(Bastion, Leo));

    // The bar is no slot, so a card dropped there comes off the board.
    ui.drag(slot(1)->m_Spirit_Select, "UI_SpiritBoard/Bar");
    EXPECT_THAT(storedCards(), ElementsAre(0, Leo));
    EXPECT_FALSE(ui.shows("DragSpirit"));
    // The first tap leaves mount mode and the second closes the screen.
    ui.tap("UI_SpiritBoard/OnClick_Back");
    ui.tap("UI_SpiritBoard/OnClick_Back");
    EXPECT_FALSE(ui.shows("UI_SpiritBoard"));
    EXPECT_TRUE(ui.showsText(grouped(attack())));
    expectSameTotalsAfterLogin();
}

TEST_F(Board, AMountedSpiritCastsInBattle) {
    // Out of its depth, so that a battle lasts until the spirit acts.
    support::makeVeteran(server, userId, 20);
    // The constructor emptied the slots before the veteran was made, so they are emptied again
    // here. A card mounted by the veteran setup would otherwise stand in the way of Leo.
    edit([](devserver::Call& call) {
        for (auto& board : call.account().boards) board.slots.at(0).spirit = 0;
    });
    arrange();
    ui.drag(listed(Leo), slot(1));
    ui.tap("OnClick_PlayBattle");
    ui.waitFor("SpiritSkill_Bg", 400);
}

TEST_F(Board, StaysClosedWhileASpiritIsSelected) {
    open();
    ui.tap("UI_SpiritBoard/OnClick_Back");
    const TeamUI& team = *screen().m_TeamUI;
    ui.tap(team.m_Dic_Spirit_Obj.at(Bastion));
    EXPECT_EQ(team.m_Current_UnitID, Bastion);
    EXPECT_TRUE(team.m_Dic_Spirit_Obj.at(Bastion)->m_Select->activeSelf());
    // Opened by a direct call while a spirit is the selection. Boards belong to heroes, so the
    // call must leave the screen closed.
    screen().Open();
    EXPECT_FALSE(ui.shows("UI_SpiritBoard"));
}

TEST_F(Board, OpensSlotsInOrderAndPays) {
    edit([](devserver::Call& call) { devserver::addBoard(call, 5); });
    open();
    ui.tap("Spirit_Board_Select[1]");
    ui.tap("SpiritBoard_Panel/Mount");
    ui.tap(slot(1));
    // Slot 4 is not next in turn and answers with the second popup, which offers no purchase. Slot
    // 2 gets the price popup below.
    ui.tap(slot(4));
    ui.tap("OnClick_UnLockPopup2_Close");
    ui.drag(listed(Leo), slot(2));
    EXPECT_EQ(requestCount("/spiritboard/equip-slot"), 0);

    expectPriceNamed(
        2, {{Language::KO, "골드"}, {Language::JP, "ゴールド"}, {Language::EN, "Gold"}, {Language::CH, "金币"}});
    ui.tap(slot(2));
    EXPECT_THAT(ui.textOf("SlotPrice"), HasSubstr("3,000"));
    injectFault("/spiritboard/open", "refuse");
    ui.allow("/spiritboard/open");
    ui.tap("OnClick_Slot_UnLock");
    EXPECT_FALSE(slot(2)->isOpen());
    // Read after the refused attempt, so the drop in gold belongs to the purchase that succeeds.
    const int64_t gold = userData().m_Info.game_money;
    ui.tap("OnClick_Slot_UnLock");
    EXPECT_TRUE(stored(Knight).slots.at(1).open);
    EXPECT_FALSE(slot(2)->m_Lock->activeSelf());
    EXPECT_LT(userData().m_Info.game_money, gold);
    // With slot 2 open, slot 4 now gets the price popup that it was denied before, and its price
    // is in emeralds.
    expectPriceNamed(4, {{Language::KO, "에메랄드"},
                         {Language::JP, "エメラルド"},
                         {Language::EN, "Emeralds"},
                         {Language::CH, "绿宝石"}});
}

TEST_F(Board, ACardTakenFromAnotherBoardLeavesItsWearer) {
    setSlots(Mage, {{true, Leo}, {}});
    arrange();
    const int64_t lent = attack(Mage);
    ui.tap("OnClick_Change_Filter_Mount");
    ui.drag(listed(Leo), slot(1));
    // The server takes the card off the mage's board as part of the knight's request. The client
    // must lower the mage's total as well, or Leo would count twice until the next login.
    EXPECT_THAT(storedCards(Mage), ElementsAre(0, 0));
    EXPECT_LT(attack(Mage), lent);
    expectSameTotalsAfterLogin();
}

TEST_F(Board, ASkillSlotTakesNoCardAndSelectionsEndWithTheirBoard) {
    arrange();
    // Changed on the client's slot alone. Neither the button nor a drop may then send a request
    // for it.
    slot(1)->m_Spirit_Slot_Base->m_Type = Spirit_Slot_Base::SkillSlot;
    ui.tap(slot(1));
    ui.tap(listed(Leo));
    ui.tap("Slot_Mount");
    ui.drag(listed(Leo), slot(1));
    EXPECT_EQ(requestCount("/spiritboard/equip-slot"), 0);

    ui.tap(slot(1));
    ui.tap(listed(Leo));
    ui.tap("UI_SpiritBoard/OnClick_Back");
    // The knight does not wear this board. Changing to it clears the chosen slot and card to -1,
    // and a tap on its slot must not start mount mode.
    ui.tap("Spirit_Board_Select[1]");
    EXPECT_EQ(screen().m_Current_Select_Slot_Index, -1);
    EXPECT_EQ(screen().m_Current_Select_Spirit_Index, -1);
    ui.tap(slot(1));
    EXPECT_FALSE(screen().m_IsMountMode);
}

TEST_F(Board, ThePanelMountsAndUnmountsCountingEachCardOnce) {
    setSlots(Knight, {{true, Leo}, {}});
    setSlots(Mage, {{true, Ember}, {}});
    open();
    const int64_t knight = attack(), mage = attack(Mage);
    EXPECT_FALSE(ui.shows("SpiritBoard_Panel/UnMount"));
    EXPECT_FALSE(ui.shows("OnClick_UnMount"));
    ui.tap("Spirit_Board_Select[1]");
    // The other board has no card, so Leo's share leaves the knight's attack. Unmounting brings
    // back the first board with Leo still in it, and the exact totals show that no card was added
    // twice or taken from the mage.
    ui.tap("SpiritBoard_Panel/Mount");
    EXPECT_EQ(stored(Knight).type, 2);
    EXPECT_LT(attack(), knight);
    ui.tap("SpiritBoard_Panel/UnMount");
    EXPECT_THAT(storedCards(), ElementsAre(Leo, 0));
    EXPECT_EQ(attack(), knight);
    EXPECT_EQ(attack(Mage), mage);
}

TEST_F(Board, AnAnswerWithoutCharactersOrAWornBoardLeavesNoStaleStats) {
    setSlots(Knight, {{true, Leo}, {}});
    setSlots(Mage, {{true, Ember}, {}});
    open();
    const int64_t knight = attack(), mage = attack(Mage);
    ui.tap("Spirit_Board_Select[1]");
    injectFault("/spiritboard/equip-character", "replace", {{"body", R"({"code":400,"auth":"sesame"})"}});
    ui.allow("/spiritboard/equip-character");
    ui.tap("SpiritBoard_Panel/Mount");
    EXPECT_FALSE(logged("sesame"));

    // This answer lists the knight's board by its server id but names no wearer. The client must
    // treat the board as taken off: no board is shown and Leo's share is gone, while the mage,
    // whom the answer does not mention, keeps her total.
    const std::string unworn = R"({"code":200,"data":{"spiritBoard":[{"spirit_base_id":1,"spirit_server_id":")" +
                               stored(Knight).serverId + R"(","slot":{"1":{"open":true,"equip":20001}}}]}})";
    injectFault("/spiritboard/equip-character", "replace", {{"body", unworn}});
    ui.tap("SpiritBoard_Panel/Mount");
    EXPECT_TRUE(ui.shows("m_Null_Board"));
    EXPECT_LT(attack(), knight);
    EXPECT_EQ(attack(Mage), mage);
}

TEST_F(Board, ThePopupSortsItsBoardsBehindTheBasicOne) {
    edit([](devserver::Call& call) {
        for (const int type : {5, 3, 4}) devserver::addBoard(call, type);
    });
    // Each type is one character long, so the joined text gives the order of the boards at a
    // glance.
    const auto types = [] {
        std::string listed;
        for (const auto& board : screen().m_BoardChangePopup->m_TotalSpiritBoard) listed += board->m_Type;
        return listed;
    };
    open();
    // Type 1 stays in front whatever the sorting: the rest run 5432 at first and 2345 once the
    // direction is changed.
    EXPECT_EQ(types(), "15432");
    ui.tap("Spirit_Board_Select[2]");
    EXPECT_EQ(ui.textOf(screen().m_BoardChangePopup->m_Text_Rank_vlaue), "ssr") << "the rank as the board holds it";
    ui.tap("BoardChangePopup/OnClick_Sort_Open");
    ui.tap("Change_Orderby(1)");
    EXPECT_EQ(types(), "15432");
    ui.tap("OnClick_Sort");
    EXPECT_EQ(types(), "12345");

    ui.tap("BoardChangePopup/OnClick_Sort_Open");
    ui.tap("Change_Sort_Inedx(1)");
    ui.tap("OnClick_Sort");
    // Behind type 1 comes the spare board, 2, and then 5, 3 and 4, the order in which they were
    // added above.
    EXPECT_EQ(types(), "12534");
}

TEST_F(Board, ThePopupChangesTheBoardOfThisCharacterOnly) {
    // The account's first board is the mage's.
    edit([](devserver::Call& call) { call.account().boards.reverse(); });
    open();
    ui.tap("Spirit_Board_Select[1]");
    // With the mage's board first in the list, code that took the first board instead of the
    // knight's own would change hers, and the check of her `m_MountUnit_ID` would fail.
    ui.tap("OnClick_Mount");
    EXPECT_EQ(stored(Knight).type, 2);
    EXPECT_EQ(dataManager().FindUnitID(Mage)->m_SpiritBoard->m_MountUnit_ID, Mage);
    ui.tap("OnClick_ChangePopup_Open");
    ui.tap("OnClick_UnMount");
    EXPECT_TRUE(ui.shows("m_Null_Board"));
    EXPECT_EQ(stored(Knight).type, 1);

    ui.tap("OnClick_ChangePopup_Open");
    ui.tap("Spirit_Board_Select[0]");
    ui.tap("SpiritBoard_Panel/Mount");
    EXPECT_TRUE(screen().showsOwnBoard());
}

TEST_F(Board, ARefusedChangeOfBoardLeavesTheWornBoardAndSaysSo) {
    edit([](devserver::Call& call) { call.account().boards.reverse(); });
    open();
    ui.tap("Spirit_Board_Select[1]");
    ui.tap("OnClick_Mount");
    const int64_t knight = attack();
    // What must hold after a refusal: board "2" is still worn, the attack is unchanged and the
    // popup shows message 313. The popup is closed at the end, as the next step taps the screen
    // beneath it.
    const auto expectWorn = [&](const std::string& change) {
        EXPECT_EQ(dataManager().FindUnitID(Knight)->m_SpiritBoard->m_Type, "2") << change;
        EXPECT_FALSE(ui.shows("m_Null_Board")) << change;
        EXPECT_EQ(attack(), knight) << change;
        EXPECT_THAT(ui.textOf("Buy_Resource_Popup"), HasSubstr(msgText(313, RepeatedRow::Last))) << change;
        ui.check(change);
        ui.tap("Buy_Resource_Popup/onClick_OK");
    };
    // Both paths are set to refuse only after the first mount has gone through, so the knight
    // wears board 2 when the refused unmount and the refused mount follow.
    for (const char* path : {"/spiritboard/unlock-board", "/spiritboard/equip-character"}) {
        injectFault(path, "refuse");
        ui.allow(path);
    }
    ui.tap("OnClick_ChangePopup_Open");
    ui.tap("OnClick_UnMount");
    expectWorn("a refused unmount");
    ui.tap("OnClick_ChangePopup_Open");
    ui.tap("Spirit_Board_Select[0]");
    ui.tap("OnClick_Mount");
    expectWorn("a refused mount");
    EXPECT_EQ(stored(Knight).type, 2);
    expectSameTotalsAfterLogin();
}

// The worn mark is the one text of its step: of a repeated id the first row shows, in each language.
TEST_F(Board, TheWornMarkTakesTheFirstOfRepeatedRows) {
    arrange();
    ui.tap(slot(1));
    ui.tap(listed(Leo));
    ui.tap("Slot_Mount");
    const Language other = support::chosenLanguage() == Language::JP ? Language::EN : Language::JP;
    std::map<Language, std::string> first;
    for (const Language language : {support::chosenLanguage(), other}) {
        userData().option.language.lanInGame = language;
        // Each mark is read under its own language while the id still has one row.
        first[language] = uiText(859, RepeatedRow::First);
    }
    repeatTexts("string_ui", {859});

    for (const auto& [language, mark] : first) {
        userData().option.language.lanInGame = language;
        // The filter is tapped twice: first to list the mounted cards, where Leo's mark is read,
        // then to return to the free ones before leaving mount mode.
        ui.tap("OnClick_Change_Filter_Mount");
        EXPECT_EQ(listed(Leo)->m_Text_Mount->text(), mark);
        ui.tap("OnClick_Change_Filter_Mount");
        ui.tap("UI_SpiritBoard/OnClick_Back");
        int worn = 0;
        for (const auto& node : ui.findAll("Spirit_Board_Select")) {
            const Spirit_Board_Select& cell = *node->get<Spirit_Board_Select>();
            if (!cell.m_SpiritBoard || !cell.m_SpiritBoard->m_IsMount) continue;
            ++worn;
            EXPECT_EQ(cell.m_Mount_Text->text(), mark);
        }
        // The loop skips cells without a worn board, so at least one has to be counted or the mark
        // was not checked at all.
        EXPECT_GT(worn, 0);
        ui.tap(slot(1));
    }
}

}  // namespace
