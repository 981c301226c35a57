/*
 * Draws character cards and team slots, and turns taps and drags on them into calls on the team
 * panel or the character screen. Origin_Select holds the character, and the tap and drag
 * components read it from there, so its SetData has to run before they are used. During a drag,
 * UI_Team supplies the DragUnit that follows the finger and takes it back in endDrag. A card
 * dropped on a slot arrives in that slot's onDrop, while a member dragged off its slot is dealt
 * with by the slot's own onEndDrag.
 */
#include "screens/team/cards.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "screens/team/team_positions.h"
#include "screens/team/team_ui.h"
#include "screens/team/ui_team.h"
#include "ui/member_slot.h"
#include "ui/texts.h"

REGISTER_COMPONENT(Origin_Select, Component, m_Icon, m_Rank, m_Mount, m_Select, m_Notice, m_Line, m_Mount_Text,
                   OnClick_Select);
// Code that uses one of these must allow for its absence, as SetData does with m_Mount_Text.
OPTIONAL_FIELDS(Origin_Select, m_Rank, m_Mount, m_Notice, m_Line, m_Mount_Text);
REGISTER_COMPONENT(Origin_Click_Power, Component, m_Origin_Select, OnClick_CurrentID_Change);
REGISTER_COMPONENT(Origin_Click_Team, Component, m_Origin_Select, OnClick_Select);
REGISTER_COMPONENT(DragUnit, Component, m_Icon);
REGISTER_COMPONENT(Origin_Drag, Component, m_Origin_Select);
REGISTER_COMPONENT(Unit_Panel, Component, m_UI_Team, m_Index, m_NumBer, m_Power, m_Icon, m_Select, m_Lock, m_Rank,
                   OnClick_Select);

// The unit must not be null. Id, name, attack and hp are copies, so a later change to the
// character shows here only after another call.
void Origin_Select::SetData(const UnitPtr& unit) {
    m_Unit = unit;
    m_character_ID = unit->m_character_ID;
    m_character_name = unit->m_character_Nickname + " " + unit->m_character_name;
    m_character_base_attack = unit->m_character_base_attack;
    m_character_base_hp = unit->m_character_base_hp;
    showCardFace(*unit, m_Icon, m_Rank);
    if (m_Mount_Text) setText(m_Mount_Text, uiText(859, RepeatedRow::Last));
}

void Origin_Select::OnClick_Select() {
    Debug::LogWarning("기존 ID : ", m_UI_Team->m_Current_Select_Origin);
    Debug::LogWarning("변경 ID : ", m_character_ID);
    playMenuClick();
    m_UI_Team->toggleCard(m_character_ID);
}

void Origin_Click_Power::CurrentID_Change() { m_Origin_Select->m_TeamUI->select(m_Origin_Select->m_Unit); }

void Origin_Click_Team::Select() {
    const Unit& character = *m_Origin_Select->m_Unit;
    UI_Team& panel = *m_Origin_Select->m_UI_Team;
    Debug::LogWarning("왜 안바뀜 : ", character.m_character_name);
    panel.lockSlotsFor(character);
    panel.toggleCard(character.m_character_ID);
}

void DragUnit::SetData() { showArt(m_Icon, Art::Game, "power_" + m_Unit->m_character_model_name); }

// The finger's point is converted to the parent's space because a local position is relative to
// the parent.
void DragUnit::follow(const PointerEvent& finger) {
    node()->setLocalPosition({finger.localPoint(*node()->parent()), 0});
}

void Origin_Drag::onBeginDrag(const PointerEvent& finger) {
    m_DragUnit = m_Origin_Select->m_UI_Team->beginDrag(m_Origin_Select->m_Unit);
    // Places the picture under the finger at once instead of at the first movement.
    onDrag(finger);
}

void Origin_Drag::onDrag(const PointerEvent& finger) {
    if (m_DragUnit) m_DragUnit->follow(finger);
}

// Only ends the drag; putting the character into a slot is the work of Unit_Panel::onDrop.
void Origin_Drag::onEndDrag(const PointerEvent&) { m_Origin_Select->m_UI_Team->endDrag(); }

bool Origin_Drag::Chk_UnitCnt() const {
    const auto hasSlot = [](const UnitPtr& entry) { return entry->m_Organization_SortOrder != -1; };
    // Slot fields of 0, 3 and -1 count as two, so one member may go. With a single member left
    // this is false and UnMount does nothing.
    return std::ranges::count_if(userData().m_List_PlayerUnit, hasSlot) > 1;
}

void Origin_Drag::UnMount(int Index) {
    if (Chk_UnitCnt()) m_Origin_Select->m_TeamUI->PlayUnitPos.at(Index)->vacate();
}

void Unit_Panel::Init() { show(nullptr); }

void Unit_Panel::SetData() {
    m_Unit_Name = m_Unit ? m_Unit->m_character_name : "";
    // An empty slot passes a null pointer here, which is how Init clears the view.
    showMember(m_Unit.get(), m_Icon, m_Rank, m_Power);
}

void Unit_Panel::show(UnitPtr member) {
    m_Unit = std::move(member);
    SetData();
}

void Unit_Panel::OnClick_Select() {
    playMenuClick();
    Select();
}

// Toggles the slot without the click sound that OnClick_Select adds.
void Unit_Panel::Select() { m_UI_Team->toggleSlot(m_Index); }

void Unit_Panel::onBeginDrag(const PointerEvent& finger) {
    m_DragUnit = m_UI_Team->beginDrag(m_Unit);
    onDrag(finger);
}

void Unit_Panel::onDrag(const PointerEvent& finger) {
    if (m_DragUnit) m_DragUnit->follow(finger);
}

void Unit_Panel::onEndDrag(const PointerEvent& finger) {
    // Released over no node at all, the member stays in its slot.
    if (m_Unit && finger.over) dragOut(*finger.over);
    m_UI_Team->endDrag();
}

void Unit_Panel::dragOut(const Node& over) {
    // A node inside a slot panel counts as that slot, so releasing there removes nobody.
    if (over.getInParent<Unit_Panel>()) return Debug::LogWarning("교체 넣어줘야되나");
    if (!m_UI_Team->Chk_UnitCnt()) return Debug::LogWarning("더 빼면 안된다.");
    Debug::LogWarning("장착해제");
    m_UI_Team->removeMember(m_Index);
}

void Unit_Panel::onDrop(const PointerEvent& finger) {
    const Ref<Origin_Drag> card = finger.dragged ? finger.dragged->get<Origin_Drag>() : Ref<Origin_Drag>();
    // Anything dragged that is not a character card, such as another slot's member, just resets
    // the selection.
    if (!card || !card->m_Origin_Select->m_Unit) return m_UI_Team->InitSelect();
    m_UI_Team->dropOn(*this, card->m_Origin_Select->m_Unit);
}
