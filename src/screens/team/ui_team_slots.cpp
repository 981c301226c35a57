// The team panel's selection, slot locks, placements and removal.

#include "app/sounds.h"
#include "engine/widgets/image.h"
#include "screens/team/cards.h"
#include "screens/team/line_up.h"
#include "screens/team/team_ui.h"
#include "screens/team/ui_team.h"
#include "ui/texts.h"

void UI_Team::selectSlot(int slot) {
    m_Current_Select_Panel = slot;
    for (const auto& view : m_Array_Unit_Panel) view->m_Select->setActive(view->m_Index == slot);
}

void UI_Team::selectCard(int characterId) {
    m_Current_Select_Origin = characterId;
    for (const auto& [id, card] : m_Dic_Origin_Select) card->m_Select->setActive(id == characterId);
}

void UI_Team::InitSelect() {
    selectSlot(-1);
    selectCard(0);
    for (const int teamType : {LineUp::PvE, LineUp::PvP}) LineUp(teamType).sort();
}

void UI_Team::toggleSlot(int slot) {
    Set_MountIndex();
    if (slot > freeSlot()) return;
    selectSlot(slot == m_Current_Select_Panel ? -1 : slot);
    Debug::LogWarning(m_Current_Select_Panel);
}

void UI_Team::toggleCard(int characterId) { selectCard(characterId == m_Current_Select_Origin ? 0 : characterId); }

bool UI_Team::Chk_UnitCnt() const { return LineUp::exists(m_Current_TeamType_Index) && lineUp().size() >= 2; }

void UI_Team::Set_MountIndex() {
    if (m_Current_TeamType_Index == LineUp::PvE) m_Current_MountIndex = lineUp().size();
    if (m_Current_TeamType_Index == LineUp::PvP) m_Current_Battle_MountIndex = lineUp().size();
}

void UI_Team::UnitPanel_Lock_Open() {
    for (const auto& view : m_Array_Unit_Panel)
        if (view->m_Index >= freeSlot()) view->m_Lock->setActive(true);
}

void UI_Team::UnitPanel_Lock_Close() {
    for (const auto& view : m_Array_Unit_Panel)
        if (view->m_Index <= freeSlot()) view->m_Lock->setActive(false);
}

void UI_Team::resetLocks() {
    Set_MountIndex();
    UnitPanel_Lock_Open();
    UnitPanel_Lock_Close();
}

void UI_Team::lockSlotsFor(const Unit& character) {
    resetLocks();
    if (lineUp().has(character)) UnitPanel_Lock_Open();
}

Ref<DragUnit> UI_Team::beginDrag(const UnitPtr& character) {
    InitSelect();
    m_ghost = instantiate(m_TeamUI->m_DragUnit, m_Drag_transform);
    m_ghost->m_Unit = character;
    m_ghost->SetData();
    lockSlotsFor(*character);
    return m_ghost;
}

void UI_Team::endDrag() {
    if (m_ghost) std::exchange(m_ghost, {})->node()->destroy();
    resetLocks();
}

void UI_Team::Unit_Mount() {
    const UnitPtr character = dataManager().FindUnitID(m_Current_Select_Origin);
    if (!character || m_Current_Select_Panel < 0) return;
    const Ref<Unit_Panel> target = m_Array_Unit_Panel.at(m_Current_Select_Panel);
    Set_MountIndex();
    if (!target->m_Unit && !lineUp().has(*character)) {
        place(character, target->m_Index);
        InitSelect();
    } else if (target->m_Unit || target->m_Index < freeSlot()) {
        MountPopUp_Open(character, target);
    }
    resetLocks();
}

void UI_Team::dropOn(Unit_Panel& target, const UnitPtr& character) {
    Set_MountIndex();
    const bool isMember = lineUp().has(*character);
    if (isMember) Debug::LogWarning(target.m_Index, ":", lineUp().slotOf(*character));
    if (!target.m_Unit && !isMember) {
        // Only a gap in the line-up can leave a member on the free slot.
        place(character, m_Array_Unit_Panel.at(freeSlot())->m_Unit ? target.m_Index : freeSlot());
    } else if (!target.m_Unit && target.m_Index >= freeSlot()) {
        return;
    } else if (target.m_Unit != character) {
        MountPopUp_Open(character, &target);
    }
    InitSelect();
}

void UI_Team::MountPopUp_Open(const UnitPtr& character, const Ref<Unit_Panel>& target) {
    m_MountUnit = character;
    m_UnitPanel = target;
    setTexts("string_msg", {{400, m_Text_Content}, {100, m_Text_BtnOk}, {103, m_Text_BtnCancel}}, LineBreaks::SlashN);
    m_MountPopup->setActive(true);
}

void UI_Team::OnClick_Mount() {
    playMenuClick();
    place(m_MountUnit, m_UnitPanel->m_Index);
    InitSelect();
    MountPopUp_Close();
}

void UI_Team::OnClick_MountPopUp_Close() {
    sounds().play_ShowPopup();
    MountPopUp_Close();
}

/// Adds, replaces, swaps or moves, by who holds the slot and whether the character is a member.
void UI_Team::place(const UnitPtr& character, int slot) {
    const UnitPtr holder = m_Array_Unit_Panel.at(slot)->m_Unit;
    if (holder == character || !LineUp::exists(m_Current_TeamType_Index)) return;
    const LineUp team = lineUp();
    const int from = team.slotOf(*character);
    const bool swaps = holder && team.has(*character);
    if (swaps) {
        team.setSlot(*holder, from);
    } else if (holder) {
        team.remove(holder);
    }
    team.remove(character);
    team.add(character, slot);
    showMembers();
    markMembers();
    resetLocks();
    m_Temp_Index = slot;
    m_Temp_UnitID = character->m_character_ID;
    if (swaps) return TeamSwappve(slot, from, m_Current_TeamType_Index);
    SetTeam(m_Temp_UnitID, m_Temp_Index, m_Current_TeamType_Index);
}

void UI_Team::OnClick_UnMount() {
    playMenuClick();
    UnMount();
    resetLocks();
}

void UI_Team::UnMount() {
    if (m_Current_Select_Panel < 0 || !Chk_UnitCnt()) return;
    const UnitPtr member = m_Array_Unit_Panel.at(m_Current_Select_Panel)->m_Unit;
    if (!member || !m_Dic_Origin_Select.contains(member->m_character_ID)) return;
    removeMember(m_Current_Select_Panel);
    InitSelect();
}

void UI_Team::removeMember(int slot) {
    lineUp().remove(m_Array_Unit_Panel.at(slot)->m_Unit);
    markMembers();
    Auto_Remove_Sort(slot);
    UnLockTeam(slot, m_Current_TeamType_Index);
}

void UI_Team::Auto_Remove_Sort(int Index) {
    Debug::Log(Index);
    const LineUp team = lineUp();
    for (const UnitPtr& member : team.members())
        if (team.slotOf(*member) > Index) team.setSlot(*member, team.slotOf(*member) - 1);
    showMembers();
    resetLocks();
}
