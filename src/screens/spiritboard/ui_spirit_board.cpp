/*
 * Runs the board screen for one character, from the view of a board to the opening of its slots.
 * `Open` takes the character from the team screen, and `ViewSpiritBoard` either shows a note that
 * no board is worn or builds panel, slots, cells and change popup in that order. `m_SpiritBoard`
 * is the board on show, which may differ from the one worn, so `showsOwnBoard` guards editing.
 * Mount mode swaps the change popup for the card list, and `Back` leaves it before it leaves the
 * screen.
 */
#include "screens/spiritboard/ui_spirit_board.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/core/numbers.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/home/game_main_ui.h"
#include "screens/spiritboard/board_change_popup.h"
#include "screens/spiritboard/board_records.h"
#include "screens/spiritboard/spirit_board_panel.h"
#include "screens/spiritboard/spirit_slot.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(UI_SpiritBoard, UI_base, m_UI_SpiritBoard_Obj, PF_SpiritBoard_Panel, m_Panel_Holder, m_TeamUI,
                   SpiritListView, m_Empty_Note, m_SpiritBorad_Grid, m_Null_Board, m_Title_text, m_Board_Change_text,
                   m_Up_Using_Dec, m_Battle_Info_Dec, m_Null_Board_Text, m_UnLockPopup1, m_UnLockPopup2, m_Text_Content,
                   m_Text_Count, m_Text_Content2, m_MountMode, m_Type_On, m_SortValue_On, m_Orderby_On, m_Mount_On,
                   m_Sort, m_BoardChangePopup, Change_Sort_Inedx, Change_Orderby, Slot_Mount, Slot_UnMount,
                   OnClick_Back, OnClick_ChangePopup_Open, Onclick_SpiritMount_Open, OnClick_Sort_Open,
                   OnClick_Sort_Close, OnClick_Sort, OnClick_Change_ItemType, OnClick_Change_Filter_Mount,
                   OnClick_Slot_UnLock, OnClick_UnLockPopup1_Close, OnClick_UnLockPopup2_Close);

namespace {

// The rows under this group hold, by slot number, both the currency's ID and the price.
constexpr int SlotPrices = 54;
// Any other currency ID is shown as emeralds and compared with `game_cash`.
constexpr int Gold = 301;
/// In the player's language.
constexpr int EmeraldName = 110, GoldName = 111;

}  // namespace

void UI_SpiritBoard::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setTexts("string_ui",
             {{840, m_Up_Using_Dec},
              {841, m_Board_Change_text},
              {844, m_Battle_Info_Dec},
              {845, m_Title_text},
              {1114, m_Null_Board_Text}},
             RepeatedRow::First);
    setTexts("string_msg", {{312, m_Text_Content2}}, RepeatedRow::First);
    // This text and the next are patterns; `UnLockPopup1_Open` fills them in, so `SetText` has to
    // run before it.
    m_UnLockPopupString = msgText(310, RepeatedRow::First);
    m_UnLockPopupCountString = msgText(311, RepeatedRow::First);
}

// Also called on an open screen, by the panel after a mount or unmount, so each step must bear
// repeating.
void UI_SpiritBoard::Open() {
    if (m_TeamUI->m_Current_UnitType != UnitType::ORIGIN) return;
    // Set before anything is drawn, since the steps below find the character by this ID.
    m_Current_UnitID = m_TeamUI->m_Current_UnitID;
    UI_base::Open();
    m_SpiritBorad_Grid->Init();
    ViewSpiritBoard();
    // Follows the view so that its redraw of the locks meets the new slots, not those of the board
    // shown before.
    SpiritMount_Close();
    m_UI_SpiritBoard_Obj->setActive(true);
    homeUI().TutoOpen("spirit");
}

void UI_SpiritBoard::Close() {
    // The panel itself remains without its slots until `createPanel` replaces it at the next view.
    Spirit_Slot_Destory();
    UI_base::Close();
    m_UI_SpiritBoard_Obj->setActive(false);
}

// From mount mode this goes back one step, to the change popup. Otherwise it refreshes the team
// screen's data and power, then closes.
void UI_SpiritBoard::Back() {
    if (m_IsMountMode) {
        SpiritMount_Close();
        ChangePopup_Open();
        return;
    }
    m_TeamUI->m_TeamUI_Middle->Set_Data();
    m_TeamUI->m_TeamUI_Middle->Set_Power();
    Close();
}

void UI_SpiritBoard::ViewSpiritBoard() {
    m_SpiritBoard = dataManager().FindUnitID(m_Current_UnitID)->m_SpiritBoard;
    // A character without a board may hold an empty record instead of null, as
    // `SpiritBoard_Panel::applyAnswer` leaves it, so the wearer's ID is tested too.
    if (m_SpiritBoard && m_SpiritBoard->m_MountUnit_ID != 0) return ViewSpiritBoard_2(m_SpiritBoard);
    Debug::LogWarning("character ", m_Current_UnitID, " wears no spirit board");
    if (m_SpiritBoard_Panel) m_SpiritBoard_Panel->setActive(false);
    m_Null_Board->setActive(true);
    // It may still be open, with the boards of the character shown before.
    m_BoardChangePopup->setActive(false);
}

// The order is fixed: the slots are found inside the new panel, and the popup looks for
// `m_SpiritBoard` among the player's boards.
void UI_SpiritBoard::ViewSpiritBoard_2(const SpiritBoardPtr& board) {
    m_SpiritBoard = board;
    Spirit_Select_Init();
    createPanel();
    createSlots();
    ChangePopup_Open();
}

void UI_SpiritBoard::createPanel() {
    if (m_SpiritBoard_Panel) m_SpiritBoard_Panel->node()->destroy();
    // Types count from 1, so the basic board, type "1", takes the first layout, at index 0. Every
    // type needs its own entry in the list.
    m_SpiritBoard_Panel = instantiate(PF_SpiritBoard_Panel.at(parseInt(m_SpiritBoard->m_Type) - 1), m_Panel_Holder);
    m_SpiritBoard_Panel->m_UI_SpiritBoard = this;
    m_SpiritBoard_Panel->SetData(m_SpiritBoard);
    m_SpiritBoard_Panel->setActive(true);
    m_Null_Board->setActive(false);
    // Comes after `SetData` and the link to this screen, because the choice of buttons reads both.
    m_SpiritBoard_Panel->Mount_Open();
}

void UI_SpiritBoard::createSlots() {
    Debug::Log("spirit board slots: ", m_SpiritBoard->m_SlotCnt);
    // The old views belonged to the panel that has just been destroyed.
    m_List_Spirit_Slot.clear();
    Spirit_Slot_Pos& holder = *m_SpiritBoard_Panel->m_Spirit_Slot_Pos;
    holder.Create();
    size_t position = 0;
    for (const auto& record : m_SpiritBoard->m_Array_Spirit_Slot_Base) {
        // Records and views are paired by position, so the layout needs at least as many slots as
        // the board has records. The map is keyed by the record's own number instead.
        const auto& view = holder.m_array_Spirit_Slot.at(position++);
        // A tapped or dropped-on slot finds the screen through its record.
        record->m_UI_SpiritBoard = this;
        view->m_Spirit_Slot_Base = record;
        m_List_Spirit_Slot[record->m_Index] = view;
    }
    // Needs the finished map, as each card is placed by the slot number in its `m_SortOrder`.
    for (const auto& card : m_SpiritBoard->m_Dic_SpiritCard.values()) createCell(card, *slotView(card->m_SortOrder));
    redrawLocks();
}

void UI_SpiritBoard::redrawLocks() {
    for (const auto& [number, view] : m_List_Spirit_Slot) view->Create();
}

void UI_SpiritBoard::Spirit_Slot_Destory() {
    // The map is emptied first, so `slotView` can't hand out a view that is being destroyed.
    for (const auto& [number, view] : std::exchange(m_List_Spirit_Slot, {})) view->node()->destroy();
}

// An unknown number, such as the -1 of an empty selection, gives an empty reference, which callers
// test.
Ref<Spirit_Slot> UI_SpiritBoard::slotView(int number) const {
    const auto found = m_List_Spirit_Slot.find(number);
    return found == m_List_Spirit_Slot.end() ? Ref<Spirit_Slot>() : found->second;
}

bool UI_SpiritBoard::showsOwnBoard() const {
    const SpiritBoardPtr own = dataManager().FindUnitID(m_Current_UnitID)->m_SpiritBoard;
    // Server IDs are compared, so two records of the same board still match. A wearer's ID of 0
    // marks an empty record, which never counts as a board.
    return m_SpiritBoard && own && own->m_MountUnit_ID != 0 && own->m_Server_id == m_SpiritBoard->m_Server_id;
}

void UI_SpiritBoard::ChangePopup_Open() {
    BoardChangePopup& popup = *m_BoardChangePopup;
    popup.Open();
    // Both start at -1, so an index left from an earlier opening can't survive when the search
    // finds nothing.
    popup.m_Current_Board_Index = popup.m_Select_Board_Index = -1;
    const auto& boards = userData().m_List_TotalSpiritBoard;
    for (int index = 0; index < std::ssize(boards); ++index) {
        // The worn board is tested first. If the worn board at index 3 is also the one on show,
        // the result is 3 and -1; if the one on show is at 5, it is 3 and 5.
        if (boards[index]->m_MountUnit_ID == m_Current_UnitID) {
            popup.m_Current_Board_Index = index;
        } else if (boards[index] == m_SpiritBoard) {
            popup.m_Select_Board_Index = index;
        }
    }
    popup.Set_Current_BoardData();
    popup.Set_Select_BoardData();
    popup.Inven_Create();
}

void UI_SpiritBoard::SpiritMount_Open() {
    // A board shown only as a preview can't be edited, and a second call does nothing.
    if (m_IsMountMode || !showsOwnBoard()) return;
    m_MountMode->setActive(true);
    m_IsMountMode = true;
    m_SpiritBoard_Panel->Mount_Close();
    redrawLocks();
    Inven_Create();
}

void UI_SpiritBoard::SpiritMount_Close() {
    m_MountMode->setActive(false);
    m_IsMountMode = false;
    // `m_SpiritBoard` may be null here, when `Open` has found no board.
    if (m_SpiritBoard && m_SpiritBoard->m_MountUnit_ID == m_Current_UnitID) redrawLocks();
}

// The number serves only the price and currency shown. The request takes its slot from
// `m_Select_Slot_Index`, which the tapped slot sets beforehand.
void UI_SpiritBoard::UnLockPopup1_Open(int slotNumber) {
    // An ID of 301 gives text 111 and the player's `game_money`; any other gives text 110 and
    // `game_cash`.
    const bool inGold = parameterConstId(SlotPrices, slotNumber, RepeatedRow::First) == Gold;
    const std::string currency = msgText(inGold ? GoldName : EmeraldName, RepeatedRow::First);
    const Info& info = userData().m_Info;
    setText(m_Text_Content,
            formatText(m_UnLockPopupString, currency, parameterInt(SlotPrices, slotNumber, RepeatedRow::First)));
    setText(m_Text_Count, formatText(m_UnLockPopupCountString, inGold ? info.game_money : info.game_cash));
    m_UnLockPopup1->setActive(true);
}

// Nothing changes on the client until the answer arrives.
void UI_SpiritBoard::Slot_UnLock() {
    const JsonObject keys{{"spirit_server_id", m_SpiritBoard->m_Server_id}, {"slot_number", m_Select_Slot_Index}};
    send(this, ApiRequest::Spiritboard_open(keys), &UI_SpiritBoard::SpiritBoard_openRes);
}

// The leading `::` is needed because the method's name hides the record's inside the class.
void UI_SpiritBoard::SpiritBoard_openRes(const ::SpiritBoard_openRes& answer) {
    Debug::Log(answer.code, " ", answer.message);
    applyHoldings(answer, Holdings::Info);
    auto& slots = m_SpiritBoard->m_Array_Spirit_Slot_Base;
    // Slots count from 1, so slot 3 is entry 2. A number of 0 or one beyond the board changes no
    // slot and is only logged, yet the popup closes all the same.
    if (const int slot = answer.data.openSlot.slot; slot >= 1 && size_t(slot) <= slots.size()) {
        // True means open here, which is how `Spirit_Slot::isOpen` reads the flag.
        slots[size_t(slot - 1)]->m_IsLock = answer.data.openSlot.open;
    } else {
        Debug::LogWarning(ApiRequest::API_PATH_SPIRITBOARD_OPEN, ": the answer names no slot of the board");
    }
    redrawLocks();
    m_UnLockPopup1->setActive(false);
}
