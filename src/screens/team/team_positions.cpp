/*
 * Keeps three things in step: the player's PvE list, the card held by a team position and the slot
 * number of a member. The initial seating and the drop of a newcomer go through `seat`, which
 * reuses the position's card; a character already in the line-up changes places with the target
 * instead. A position's m_Index is both its entry in the list and the slot it gives.
 */
#include "screens/team/team_positions.h"

#include "data/data_manager.h"
#include "screens/team/cards.h"
#include "screens/team/line_up.h"
#include "screens/team/team_ui.h"

REGISTER_COMPONENT(Origin_DropZone, Component, m_TeamUI, m_Index);

void TeamUI::InitPlayUnit() {
    m_List_Origin_Select.clear();
    const UnitList& members = userData().m_List_PlayerUnit;
    for (size_t index = 0; index < std::min(members.size(), PlayUnitPos.size()); ++index)
        if (members[index]->m_Organization_SortOrder != -1) PlayUnitPos[index]->seat(members[index]);
}

void Origin_DropZone::onDrop(const PointerEvent& finger) {
    Debug::Log("OnDrop to", m_Index);
    const Ref<Origin_Select> card = finger.dragged ? finger.dragged->get<Origin_Select>() : Ref<Origin_Select>();
    UnitList& members = userData().m_List_PlayerUnit;
    if (!card || !card->m_Unit || m_Index >= std::ssize(members)) return;
    const UnitPtr dropped = card->m_Unit;
    if (dropped->m_IsMount) return exchangeWith(dropped->m_Organization_SortOrder);
    // The member leaving must lose its slot before its entry is overwritten, as the list no longer
    // leads to it afterwards.
    LineUp(LineUp::PvE).setSlot(*members[m_Index], -1);
    members[m_Index] = dropped;
    seat(dropped);
}

void Origin_DropZone::seat(const UnitPtr& character) {
    if (!m_Origin_Select) {
        holdCard(instantiate(m_TeamUI->m_Origin_Select_Bottom, node()));
        m_Origin_Select->m_TeamUI = m_TeamUI;
        m_Origin_Select->m_SelectType = Origin_Select::SelectType::BOTTOM;
    }
    auto& cards = m_TeamUI->m_List_Origin_Select;
    if (std::ranges::find(cards, m_Origin_Select) == cards.end()) cards.push_back(m_Origin_Select);
    m_Origin_Select->SetData(character);
    LineUp(LineUp::PvE).setSlot(*character, m_Index);
}

void Origin_DropZone::vacate() {
    UnitList& members = userData().m_List_PlayerUnit;
    if (!m_Origin_Select || m_Index >= std::ssize(members)) return;
    LineUp(LineUp::PvE).setSlot(*members[m_Index], -1);
    members[m_Index] = std::make_shared<PlayerUnit>();
    std::erase(m_TeamUI->m_List_Origin_Select, m_Origin_Select);
    // The list and the field give the card up before its node is destroyed, so the next `seat`
    // makes a new one.
    std::exchange(m_Origin_Select, {})->node()->destroy();
}

void Origin_DropZone::exchangeWith(int other) {
    UnitList& members = userData().m_List_PlayerUnit;
    const auto& positions = m_TeamUI->PlayUnitPos;
    if (other == m_Index || other < 0 || other >= std::min(std::ssize(members), std::ssize(positions))) return;
    const Ref<Origin_Select> arriving = positions[other]->m_Origin_Select;
    if (!arriving) return;
    std::swap(members[m_Index], members[other]);
    members[m_Index]->m_Organization_SortOrder = m_Index;
    // Dropping slot 3's card on slot 0 swaps entries 0 and 3. Whoever goes to 3 gets order 3 if
    // slot 0 had a card, otherwise -1.
    members[other]->m_Organization_SortOrder = m_Origin_Select ? other : -1;
    // Must precede holdCard(arriving), which overwrites the card passed here.
    positions[other]->holdCard(m_Origin_Select);
    holdCard(arriving);
}

void Origin_DropZone::holdCard(const Ref<Origin_Select>& card) {
    m_Origin_Select = card;
    if (!card) return;
    card->node()->setParent(node());
    card->node()->setLocalPosition({});
}
