/*
 * Filters, sorts and lists the user's spirit cards, and puts them into, between and out of the
 * slots of a board. Inven_Create counts the matching cards and has the list draw its rows through
 * OnUpdate_spirit, which works out the same sequence again for each row. A card change runs from
 * Slot_Mount through placeCard, or from Slot_UnMount through emptySlot, and ends in
 * finishCardChange. The board's map key, the card's m_SortOrder and the slot that holds its cell
 * must agree after each change, because the next one finds its way from one to the other.
 */
#include "data/data_manager.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/spiritboard/board_lists.h"
#include "screens/spiritboard/board_records.h"
#include "screens/spiritboard/spirit_select.h"
#include "screens/spiritboard/spirit_slot.h"
#include "screens/spiritboard/ui_spirit_board.h"
#include "screens/team/team_ui.h"

namespace {

constexpr int FirstStatKey = 3;
// The order is the mapping: sort index 3 picks the first entry, 4 the second and 12 the last. An
// entry put in the middle shifts the index of those behind it.
constexpr std::array StatKeys{&SpiritCard::m_character_base_attack,
                              &SpiritCard::m_character_base_defense,
                              &SpiritCard::m_character_base_hp,
                              &SpiritCard::m_character_critical_probablility,
                              &SpiritCard::m_character_critical_attack,
                              &SpiritCard::m_character_critical_probablility_resistance,
                              &SpiritCard::m_character_critical_attack_defense,
                              &SpiritCard::m_character_guard_probablility,
                              &SpiritCard::m_character_guard_piercing,
                              &SpiritCard::m_character_guard_defence};

/// The wearer of the card's board loses the card's stats.
void leaveBoard(const SpiritCard& card) {
    const SpiritBoardPtr board = card.m_SpiritBoard;
    // A card that was taken off keeps its old m_SpiritBoard, so the mount flag decides whether
    // there is a board to leave.
    if (!card.m_IsMount || !board) return;
    board->m_Dic_SpiritCard.erase(card.m_SortOrder);
    // Comes after the erase and is for the board's wearer, who need not be the selected character.
    dataManager().Recalc_Unit(dataManager().FindUnitID(board->m_MountUnit_ID));
}

}  // namespace

UI_SpiritBoard::Cards UI_SpiritBoard::m_Linq_SpiritCard() const {
    const int baseKey = dataManager().FindUnitID(m_TeamUI->m_Current_UnitID)->m_character_base_key;
    Cards cards = userData().m_List_BaseSpirit;
    std::erase_if(cards, [&](const SpiritCardPtr& card) {
        // With m_Filter_Mount at 1 the bracket is false, so mounted cards are dropped; at 0 it is
        // true and the unmounted ones go. Only the local copy shrinks.
        return card->m_character_base_key != baseKey || card->m_IsMount != (m_Filter_Mount == 0);
    });
    return SortList(cards);
}

UI_SpiritBoard::Cards UI_SpiritBoard::SortList(const Cards& cards) const {
    if (m_Sorting_Index == 0) return orderedBy(cards, &SpiritCard::m_character_rarity, m_OrderBy_Type);
    const int stat = m_Sorting_Index - FirstStatKey;
    // Index 5 gives stat 2, the base hp. Indexes 1 and 2 give -2 and -1, which name no stat, so
    // the cards keep the order they came in; the same goes for indexes above 12.
    return stat >= 0 && stat < std::ssize(StatKeys) ? orderedBy(cards, StatKeys[stat], m_OrderBy_Type) : cards;
}

void UI_SpiritBoard::Inven_Create() {
    m_Dic_Spirit_Select.clear();
    // The exchange lets init run on the first call only; later calls just set a new count.
    if (std::exchange(mIs_FirstActive, false)) SpiritListView->init(0, this, &UI_SpiritBoard::OnUpdate_spirit);
    SetListItemTotalCount(int(m_Linq_SpiritCard().size()));
}

void UI_SpiritBoard::SetListItemTotalCount(int count) {
    mListItemTotalCount = std::max(count, 0);
    m_Empty_Note->setActive(mListItemTotalCount == 0);
    SpiritListView->setItemCount(ListView::rowsFor(count, mItemCountPerRow));
}

Ref<Node> UI_SpiritBoard::OnUpdate_spirit(ListView& list, int row) {
    if (row < 0 || row >= mListItemTotalCount) return {};
    const Cards cards = m_Linq_SpiritCard();
    const auto group = list.newItem<Spirit_Group>("Spirit_Group");
    // With 6 per row and 13 cards, row 2 starts at position 12: its first cell shows the last card
    // and the rest are hidden.
    size_t position = size_t(row) * mItemCountPerRow;
    for (const auto& cell : group->m_List_Spirit_Select) {
        // A drop can shorten the sequence without rebuilding the list.
        const bool used = position < std::min(cards.size(), size_t(mListItemTotalCount));
        cell->setActive(used);
        if (used) {
            fillCell(*cell, cards[position]);
            cell->m_SelectType = Spirit_Select::SelectType::TOP;
            // Spirit_Select_Init reaches the drawn cells through this map to switch their
            // highlights off.
            m_Dic_Spirit_Select[cards[position]->m_character_ID] = cell;
        }
        ++position;
    }
    return group->node();
}

void UI_SpiritBoard::fillCell(Spirit_Select& cell, const SpiritCardPtr& card) {
    cell.SetData(card);
    cell.m_TeamUI = m_TeamUI;
    cell.m_Canvas = m_TeamUI->m_UI_SpiritBoard;
    cell.m_Select->setActive(false);
}

// The slot must have been emptied first, because destroying an old cell is left to takeOff.
void UI_SpiritBoard::createCell(const SpiritCardPtr& card, Spirit_Slot& slot) {
    const auto cell = instantiate(m_TeamUI->m_Spirit_Select_s, slot.node());
    fillCell(*cell, card);
    cell->m_SelectType = Spirit_Select::SelectType::BOTTOM;
    slot.hold(cell);
}

void UI_SpiritBoard::Init_Sort() {
    m_SortValue_On.at(m_Sorting_Index)->setActive(true);
    m_Orderby_On.at(m_OrderBy_Type)->setActive(true);
}

void UI_SpiritBoard::Sort_Open() {
    Init_Sort();
    m_Sort->setActive(true);
}

void UI_SpiritBoard::OnClick_Sort() {
    Inven_Create();
    Sort_Close();
}

// Changes the choice without rebuilding the list; OnClick_Sort does that.
void UI_SpiritBoard::Change_Sort_Inedx(int index) { chooseTab(m_SortValue_On, m_Sorting_Index, index); }

void UI_SpiritBoard::Change_Orderby(int index) { chooseTab(m_Orderby_On, m_OrderBy_Type, index); }

void UI_SpiritBoard::Change_ItemType(int index) { chooseTab(m_Type_On, m_ItemType, index); }

void UI_SpiritBoard::Change_Filter_Mount() {
    m_Filter_Mount = 1 - m_Filter_Mount;
    m_Mount_On->setActive(m_Filter_Mount == 0);
    Inven_Create();
}

void UI_SpiritBoard::Spirit_Select_Init() {
    // Has to precede the reset below, which forgets the number of the marked slot.
    if (const auto slot = slotView(m_Current_Select_Slot_Index)) slot->m_Select->setActive(false);
    for (const auto& [id, cell] : m_Dic_Spirit_Select) cell->m_Select->setActive(false);
    m_Current_Select_Slot_Index = m_Current_Select_Spirit_Index = -1;
}

void UI_SpiritBoard::Slot_Mount() {
    const auto slot = slotView(m_Current_Select_Slot_Index);
    const auto card = dataManager().FindSpiritID(m_Current_Select_Spirit_Index);
    // Unless both a slot and a card are found, nothing happens and the selections stay.
    if (!slot || !card) return;
    // A slot that takes no cards, or has this one already, skips the rebuild, but the selections
    // are cleared all the same.
    if (slot->takesCards() && placeCard(card, *slot)) Inven_Create();
    finishCardChange();
}

void UI_SpiritBoard::Slot_UnMount() {
    Debug::Log("selected slot: ", m_Current_Select_Slot_Index);
    emptySlot(m_Current_Select_Slot_Index);
}

bool UI_SpiritBoard::placeCard(const SpiritCardPtr& card, Spirit_Slot& slot) {
    // A card of this same board only changes slots and keeps its cell; one mounted elsewhere must
    // first leave its board.
    if (card->m_IsMount && card->m_SpiritBoard == m_SpiritBoard) {
        if (card->m_SortOrder == slot.number()) return false;
        moveCard(card, slot);
        return true;
    }
    leaveBoard(*card);
    // The previous card is found by slot number, so its flags have to be cleared before the entry
    // is overwritten.
    takeOff(slot);
    m_SpiritBoard->m_Dic_SpiritCard[slot.number()] = card;
    card->m_SpiritBoard = m_SpiritBoard;
    card->m_SortOrder = slot.number();
    card->m_MountUnit_ID = m_Current_UnitID;
    card->m_IsMount = true;
    createCell(card, slot);
    Equip_Slot(card->m_character_ID, slot.number());
    return true;
}

void UI_SpiritBoard::moveCard(const SpiritCardPtr& card, Spirit_Slot& slot) {
    auto& cards = m_SpiritBoard->m_Dic_SpiritCard;
    // The origin must be looked up before m_SortOrder is overwritten below.
    Spirit_Slot& origin = *slotView(card->m_SortOrder);
    const auto cell = origin.m_Spirit_Select;
    origin.hold(slot.m_Spirit_Select);
    slot.hold(cell);
    card->m_SortOrder = slot.number();

    // Take a move from slot 2 to slot 5. If 5 is occupied, its card gets order 2 and is the one
    // named in the request; if 5 is empty, entry 2 is erased and the moved card is sent with 5.
    if (const SpiritCardPtr displaced = cards.get(slot.number())) {
        Spirit_Slot::DataSwap(cards, origin.number(), slot.number());
        displaced->m_SortOrder = origin.number();
        // The server swaps too, so one request covers both cards.
        Equip_Slot(displaced->m_character_ID, origin.number());
    } else {
        cards.erase(origin.number());
        cards[slot.number()] = card;
        Equip_Slot(card->m_character_ID, slot.number());
    }
}

// Changes local data and views only. The request is up to the caller: emptySlot sends one for the
// removal, placeCard just the one that mounts the new card.
void UI_SpiritBoard::takeOff(Spirit_Slot& slot) {
    if (const SpiritCardPtr card = m_SpiritBoard->m_Dic_SpiritCard.get(slot.number())) {
        m_SpiritBoard->m_Dic_SpiritCard.erase(slot.number());
        card->m_IsMount = false;
        card->m_MountUnit_ID = 0;
    }
    if (slot.m_Spirit_Select) slot.m_Spirit_Select->node()->destroy();
    slot.hold({});
}

void UI_SpiritBoard::emptySlot(int slotNumber) {
    if (const auto slot = slotView(slotNumber)) {
        // Tested before takeOff, which clears m_Spirit_Select. A slot without a cell sends
        // nothing. Despite its name, this is the request for taking a card off.
        if (slot->m_Spirit_Select) Unlock_slot(m_SpiritBoard->m_Server_id, slotNumber);
        takeOff(*slot);
        Inven_Create();
    }
    finishCardChange();
}

void UI_SpiritBoard::finishCardChange() {
    Spirit_Select_Init();
    // Covers the selected character; a wearer who lost a card to this board was recalculated in
    // leaveBoard.
    dataManager().Recalc_Unit(dataManager().FindUnitID(m_TeamUI->m_Current_UnitID));
}

void UI_SpiritBoard::Equip_Slot(int cardId, int slotNumber) {
    const JsonObject keys{
        {"spirit_server_id", m_SpiritBoard->m_Server_id}, {"slot_number", slotNumber}, {"set_id", cardId}};
    send(this, ApiRequest::Spiritboard_equip_slot(keys), &UI_SpiritBoard::Equip_SlotRes);
}

void UI_SpiritBoard::Unlock_slot(const std::string& boardServerId, int slotNumber) {
    send(this, ApiRequest::Spiritboard_unlock_slot({{"spirit_server_id", boardServerId}, {"slot_number", slotNumber}}),
         &UI_SpiritBoard::Unlock_slotRes);
}

void UI_SpiritBoard::Equip_SlotRes(const SpiritBoard_equip_slotRes& answer) {
    Debug::Log(answer.code, " ", answer.message);
}

void UI_SpiritBoard::Unlock_slotRes(const SpiritBoard_UnLock_slotRes& answer) { Debug::Log(answer.message); }
