/*
 * Shows one equipment slot and picks the popup that a tap on it opens: the change popup for an
 * empty slot, the detail popup for a worn piece. The tap looks the piece up on the selected wearer
 * again and does not rely on the one SetItem drew.
 */
#include "screens/team/team_equipment.h"

#include "data/character_record.h"
#include "data/item.h"
#include "engine/widgets/image.h"
#include "screens/equipment/equip_change_popup.h"
#include "screens/equipment/equip_popup.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/team_ui.h"

REGISTER_COMPONENT(Team_Equipment, Component, m_TeamUI, m_Icon, m_Line, m_Equipment_Type, OnClick_Equipment);

namespace {

constexpr int FirstSlotType = 100;

/// Nothing for a type that names no slot.
EquipmentPtr wornIn(const CharacterRecord& wearer, int slotType) {
    // Type 100 is entry 0 of EquipmentSlots and 102 is entry 2; 99 gives -1 and so no piece.
    const int slot = slotType - FirstSlotType;
    return slot >= 0 && slot < std::ssize(EquipmentSlots) ? wearer.*EquipmentSlots[size_t(slot)] : nullptr;
}

}  // namespace

void Team_Equipment::SetItem(const EquipmentPtr& equipment) {
    m_Equipment = equipment;
    m_Name_ = equipment ? equipment->m_Name : "";
    if (equipment) return showIconAndFrame(m_Icon, m_Line, *equipment);
    // An empty slot hides its icon but keeps a frame.
    m_Icon->setActive(false);
    showGradeFrame(m_Line);
}

void Team_Equipment::OnClick_Equipment() {
    const auto wearer = selectedWearer(*m_TeamUI);
    if (!wearer) return;
    const EquipmentPtr worn = wornIn(*wearer, m_Equipment_Type);
    if (!worn) return m_TeamUI->m_Equip_Change_Popup->openForSlot(m_Equipment_Type, nullptr);
    Equip_Popup& detail = *m_TeamUI->m_Equip_Popup;
    // A spirit card's piece only takes the texts first.
    if (m_TeamUI->m_Current_UnitType == UnitType::SPIRIT)
        detail.SetText();
    else
        detail.Init();
    // Follows the preparation above, so that the popup opens with this piece filled in.
    detail.SetItem(worn);
    detail.Open();
}
