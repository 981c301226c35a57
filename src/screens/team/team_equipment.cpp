#include "screens/team/team_equipment.h"

#include "data/item.h"
#include "engine/widgets/image.h"
#include "screens/equipment/equip_change_popup.h"
#include "screens/equipment/equip_popup.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/team_ui.h"

REGISTER_COMPONENT(Team_Equipment, Component, m_TeamUI, m_Icon, m_Line, m_Vacant, m_Equipment_Type, OnClick_Equipment);

void Team_Equipment::SetItem(const EquipmentPtr& equipment) {
    m_Equipment = equipment;
    m_Name_ = equipment ? equipment->m_Name : "";
    m_Vacant->setActive(!equipment);
    if (equipment) return showIconAndFrame(m_Icon, m_Line, *equipment);
    m_Icon->setActive(false);
    showGradeFrame(m_Line);
}

void Team_Equipment::OnClick_Equipment() {
    if (!m_Equipment) return m_TeamUI->m_Equip_Change_Popup->openForSlot(m_Equipment_Type, nullptr);
    Equip_Popup& detail = *m_TeamUI->m_Equip_Popup;
    // A spirit card's piece only takes the texts first.
    if (m_TeamUI->m_Current_UnitType == UnitType::SPIRIT)
        detail.SetText();
    else
        detail.Init();
    detail.SetItem(m_Equipment);
    detail.Open();
}
