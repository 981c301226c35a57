// The team panel's selection, slot locks, placements and removal.

#include "app/sounds.h"
#include "engine/widgets/image.h"
#include "screens/team/cards.h"
#include "screens/team/line_up.h"
#include "screens/team/team_ui.h"
#include "screens/team/ui_team.h"
#include "ui/texts.h"

namespace {

// Move takes a member to an empty slot, Swap exchanges two members, Replace puts a newcomer on a
// taken slot. place treats Move and Replace alike, since it looks up the slot's holder itself.
enum class Placement { Move, Swap, Replace };

/// The kinds in the order of the popup types: six by tap, then six by drag, each three PvE before three PvP.
constexpr Placement TapKinds[]{Placement::Move, Placement::Swap, Placement::Replace},
    DragKinds[]{Placement::Replace, Placement::Swap, Placement::Move};
constexpr int KindsByGesture = 6, KindsByTeam = 3;

// A dragged swap in PvP is 6 + 1 * 3 + 1 = 10, a tapped one 0 + 3 + 1 = 4. Both tables hold each
// kind, so the search finds it. kindOf and teamTypeOf undo this sum and must change with it.
constexpr int popupType(bool dragged, int teamType, Placement kind) {
    const auto& kinds = dragged ? DragKinds : TapKinds;
    return (dragged ? KindsByGesture : 0) + teamType * KindsByTeam + int(std::ranges::find(kinds, kind) - kinds);
}

Placement kindOf(int popupType) { return (popupType < KindsByGesture ? TapKinds : DragKinds)[popupType % KindsByTeam]; }

// For 10, 10 % 6 = 4 drops the gesture, and 4 / 3 = 1 is PvP.
int teamTypeOf(int popupType) { return popupType % KindsByGesture / KindsByTeam; }

}  // namespace

void UI_Team::selectSlot(int slot) {
    m_Current_Select_Panel = slot;
    for (const auto& view : m_Array_Unit_Panel) view->m_Select->setActive(view->m_Index == slot);
}

void UI_Team::selectCard(int characterId) {
    m_Current_Select_Origin = characterId;
    for (const auto& [id, card] : m_Dic_Origin_Select) card->m_Select->setActive(id == characterId);
}

// Also has both line-ups sorted, not only the one shown, so calling it does more than clear marks.
void UI_Team::InitSelect() {
    selectSlot(-1);
    selectCard(0);
    for (const int teamType : {LineUp::PvE, LineUp::PvP}) LineUp(teamType).sort();
}

void UI_Team::toggleSlot(int slot) {
    Set_MountIndex();
    // With 3 members, slots 0 to 3 can be selected, the last being the free one. The count is
    // refreshed first because freeSlot() only reads what Set_MountIndex stored.
    if (slot > freeSlot()) return;
    selectSlot(slot == m_Current_Select_Panel ? -1 : slot);
    Debug::LogWarning(m_Current_Select_Panel);
}

void UI_Team::toggleCard(int characterId) { selectCard(characterId == m_Current_Select_Origin ? 0 : characterId); }

// Two are needed so that a removal leaves at least one member.
bool UI_Team::Chk_UnitCnt() const { return LineUp::exists(m_Current_TeamType_Index) && lineUp().size() >= 2; }

// The number of members serves as the next free slot, which holds while they fill the slots from 0
// without a gap. Only the current type's count is refreshed.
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

// The order matters, as both calls cover the free slot: with 3 members the first locks from 3 on
// and the second opens 0 to 3. The other way round, slot 3 would stay locked.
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
    // A newcomer on an empty slot is placed without asking. A taken slot, or a gap below the free
    // slot for a member, needs the popup; a member sent to the free slot or beyond is ignored.
    if (!target->m_Unit && !lineUp().has(*character)) {
        place(character, target->m_Index, m_Current_TeamType_Index, false);
        InitSelect();
    } else if (target->m_Unit || target->m_Index < freeSlot()) {
        askToPlace(false, character, target);
    }
    resetLocks();
}

void UI_Team::dropOn(Unit_Panel& target, const UnitPtr& character) {
    Set_MountIndex();
    const bool isMember = lineUp().has(*character);
    if (isMember && m_Current_TeamType_Index == LineUp::PvE)
        Debug::LogWarning(target.m_Index, ":", lineUp().slotOf(*character));
    // A newcomer dropped on slot 5 of a team that fills slots 0 to 2 lands on slot 3, so no gap
    // arises.
    if (!target.m_Unit && !isMember) {
        // Only a gap in the line-up can leave a member on the free slot.
        const int slot = m_Array_Unit_Panel.at(freeSlot())->m_Unit ? target.m_Index : freeSlot();
        place(character, slot, m_Current_TeamType_Index, false);
    } else if (!target.m_Unit && target.m_Index >= freeSlot()) {
        return;
    } else if (target.m_Unit != character) {
        askToPlace(true, character, &target);
    }
    InitSelect();
}

void UI_Team::MountPopUp_Open(const UnitPtr& character, const Ref<Unit_Panel>& target) {
    m_MountUnit = character;
    m_UnitPanel = target;
    // One row of sub-queries: of a repeated id the first row counts.
    setTexts("string_msg", {{400, m_Text_Content}, {100, m_Text_BtnOk}, {103, m_Text_BtnCancel}}, RepeatedRow::First,
             LineBreaks::SlashN);
    m_MountPopup->setActive(true);
}

void UI_Team::askToPlace(bool dragged, const UnitPtr& character, const Ref<Unit_Panel>& target) {
    const Placement kind = !target->m_Unit            ? Placement::Move
                           : lineUp().has(*character) ? Placement::Swap
                                                      : Placement::Replace;
    // The team type goes into the number because an answer's Create may switch the panel to the
    // other type while the popup is open.
    m_MountPopupType = popupType(dragged, m_Current_TeamType_Index, kind);
    // A tap's placement is kept too: an answer that redraws the panel meanwhile clears the selection.
    MountPopUp_Open(character, target);
    if (m_MountPopupType == popupType(true, LineUp::PvP, Placement::Swap)) Debug::LogWarning("이거");
}

// Carries out what the player confirmed, whatever an answer has changed since the popup opened.
void UI_Team::OnClick_Mount() {
    playMenuClick();
    const int slot = m_UnitPanel->m_Index;
    if (m_MountPopupType == popupType(false, LineUp::PvE, Placement::Swap)) Debug::LogWarning(slot);
    if (m_MountPopupType == popupType(false, LineUp::PvE, Placement::Replace)) Debug::Log(slot);
    if (m_MountPopupType == popupType(false, LineUp::PvP, Placement::Move)) Debug::LogWarning("pvp 장착");
    place(m_MountUnit, slot, teamTypeOf(m_MountPopupType), kindOf(m_MountPopupType) == Placement::Swap);
    InitSelect();
    MountPopUp_Close();
}

void UI_Team::OnClick_MountPopUp_Close() {
    sounds().play_ShowPopup();
    MountPopUp_Close();
}

/// Puts the character on the slot. A swap gives the slot's member the character's slot; otherwise that member leaves,
/// and the character leaves its own slot if it had one.
void UI_Team::place(const UnitPtr& character, int slot, int teamType, bool swaps) {
    if (!LineUp::exists(teamType)) return;
    const LineUp team(teamType);
    // The slot is looked up in the line-up and not in the views, which may be showing the other
    // team type.
    const auto held =
        std::ranges::find(team.members(), slot, [&](const UnitPtr& member) { return team.slotOf(*member); });
    const UnitPtr holder = held == team.members().end() ? nullptr : *held;
    if (holder == character) return;
    const int from = team.slotOf(*character);
    if (swaps) {
        if (!holder || !team.has(*character)) return;  // Two members are no longer there to exchange.
        // If A on slot 1 goes to B's slot 4, B gets 1 here, A is put on 4 below, and the request
        // names 4 and 1.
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
    if (swaps) return TeamSwappve(slot, from, teamType);
    SetTeam(m_Temp_UnitID, m_Temp_Index, teamType);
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

// The view's character is read before Auto_Remove_Sort redraws the views. The server is given the
// slot as it was before the gap closed.
void UI_Team::removeMember(int slot) {
    lineUp().remove(m_Array_Unit_Panel.at(slot)->m_Unit);
    markMembers();
    Auto_Remove_Sort(slot);
    UnLockTeam(slot, m_Current_TeamType_Index);
}

// With members left on 0, 2 and 3 after slot 1 was emptied, 2 becomes 1 and 3 becomes 2. The one
// who leaves must be out of the line-up already, or the next member would land on the same slot.
void UI_Team::Auto_Remove_Sort(int Index) {
    Debug::Log(Index);
    const LineUp team = lineUp();
    for (const UnitPtr& member : team.members())
        if (team.slotOf(*member) > Index) team.setSlot(*member, team.slotOf(*member) - 1);
    showMembers();
    resetLocks();
}
