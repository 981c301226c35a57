/*
 * Handles taps and card drops on a board's slots, and collects the grid's positions. The first tap
 * on the character's own board enters mount mode; after that a tap selects an open slot or offers
 * to open a shut one. Drops are passed to the screen, which moves the card and finishes the
 * change.
 */
#include "screens/spiritboard/spirit_slot.h"

#include "screens/spiritboard/board_change_popup.h"
#include "screens/spiritboard/spirit_select.h"
#include "screens/spiritboard/ui_spirit_board.h"

REGISTER_COMPONENT(Spirit_Slot, Component, m_Select, m_Lock, Select);
REGISTER_COMPONENT(Spirit_Slot_Pos, Component);
REGISTER_COMPONENT(SpiritBorad_Grid, Component);

// `m_IsLock` is true for an open slot, despite its name, so the lock shows when it is false.
void Spirit_Slot::Create() { m_Lock->setActive(!isOpen()); }

void Spirit_Slot::Select() {
    UI_SpiritBoard& screen = *m_Spirit_Slot_Base->m_UI_SpiritBoard;
    if (!screen.showsOwnBoard()) return;
    if (!screen.m_IsMountMode) {
        screen.SpiritMount_Open();
        screen.m_BoardChangePopup->Close();
    } else if (isOpen()) {
        toggleSelection(screen);
    } else {
        offerOpening(screen);
    }
}

// Works as a switch: with slot 3 selected, a tap on 3 gives -1, and a tap on 5 moves the mark
// there.
void Spirit_Slot::toggleSelection(UI_SpiritBoard& screen) {
    int& selected = screen.m_Current_Select_Slot_Index;
    if (const auto previous = screen.slotView(selected)) previous->m_Select->setActive(false);
    selected = selected == number() ? -1 : number();
    m_Select->setActive(selected != -1);
}

// Condition numbers count from 1. If slots 2 and 3 are required and 3 is still shut, the second
// popup appears and no slot is chosen for opening.
void Spirit_Slot::offerOpening(UI_SpiritBoard& screen) const {
    for (const int condition : m_Spirit_Slot_Base->m_List_ConditionSlot) {
        if (!screen.m_SpiritBoard->m_Array_Spirit_Slot_Base.at(condition - 1)->m_IsLock) {
            return screen.UnLockPopup2_Open();
        }
    }
    // `Slot_UnLock` sends this number later, when the player confirms.
    screen.m_Select_Slot_Index = number();
    screen.UnLockPopup1_Open(number());
}

void Spirit_Slot::onDrop(const PointerEvent& event) {
    const Ref<UI_SpiritBoard> screen = m_Spirit_Slot_Base->m_UI_SpiritBoard;
    const auto cell = event.dragged ? event.dragged->get<Spirit_Select>() : Ref<Spirit_Select>();
    if (!screen || !screen->m_IsMountMode || !cell || !takesCards()) return;
    // A shut slot refuses a card unless it already holds a cell.
    if (!m_Spirit_Select && !isOpen()) return;

    const SpiritCardPtr card = cell->m_SpiritCard;
    // Read before `placeCard` so that the test below judges the card as it was when dropped. A
    // card moved between slots needs no new list.
    const bool wasMounted = card->m_IsMount;
    // Before the list is rebuilt, which may hide the dragged cell.
    cell->Destroy_DragSpirit();
    screen->placeCard(card, *this);
    if (!wasMounted) screen->Inven_Create();
    screen->finishCardChange();
}

// Trades the cards and leaves the keys: {1: A, 3: B} becomes {1: B, 3: A}. Both keys must be
// present, and the cards' own `m_SortOrder` is not touched.
void Spirit_Slot::DataSwap(OrderedMap<int, SpiritCardPtr>& cards, int key1, int key2) {
    std::swap(cards.at(key1), cards.at(key2));
}

void Spirit_Slot::hold(const Ref<Spirit_Select>& cell) {
    m_Spirit_Select = cell;
    if (!cell) return;
    cell->node()->setParent(node());
    cell->node()->setAsFirstSibling();
    cell->setActive(true);
}

void SpiritBorad_Grid::Init() {
    // A second pass would add the holder again and, with the positions now hidden, miss those
    // below it.
    if (!m_Pos.empty()) return;
    gather(node());
    // Starts at 1 because entry 0 is the holder, which must stay visible.
    for (size_t i = 1; i < m_Pos.size(); ++i) m_Pos[i]->setActive(false);
}

// Goes depth first and skips a hidden child together with all below it.
void SpiritBorad_Grid::gather(const Ref<Node>& position) {
    m_Pos.push_back(position);
    for (const auto& child : position->children()) {
        if (child->activeSelf()) gather(child);
    }
}
