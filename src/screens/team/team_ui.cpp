#include "screens/team/team_ui.h"

#include "data/data_manager.h"
#include "engine/widgets/canvas.h"
#include "screens/equipment/alchemy_popup.h"
#include "screens/equipment/enhance_popup.h"
#include "screens/equipment/equip_change_popup.h"
#include "screens/equipment/equip_popup.h"
#include "screens/equipment/jewel_fusion_popup.h"
#include "screens/equipment/jewel_popup.h"
#include "screens/equipment/skill_fusion_popup.h"
#include "screens/spiritboard/board_change_popup.h"
#include "screens/spiritboard/spirit_select.h"
#include "screens/spiritboard/ui_spirit_board.h"
#include "screens/team/team_equipment.h"
#include "screens/team/team_ui_middle.h"
#include "ui/resolution.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(TeamUI, Component, m_UI_Middle, m_Equip_Popup, m_Equip_Change_Popup, m_Equip_Up_Popup,
                   m_Equip_alchemy_Popup, m_Equip_jewelry_Popup, m_Equip_jewelry_Select_Popup,
                   m_Equip_jewelry_Fusion_Popup, m_Equip_Devil_Heaven_Fusion_Popup, m_Array_Equipment, m_TeamUI_Middle,
                   m_UI_SpiritBoard, m_UI_SpiritBoard_script, m_Spirit_Select_s, m_DragSpirit, OnClick_SpiritBoard);

void TeamUI::onCreate() { useUiCamera(m_UI_Middle); }

void TeamUI::TeamUI_Open() {
    m_UI_Middle->setActive(true);
    resetStaticTexts(*m_TeamUI_Middle);
}

void TeamUI::TeamUI_Close() {
    m_UI_Middle->setActive(false);
    m_Equip_Popup->Close();
    if (m_UI_SpiritBoard->node()->activeSelf()) {
        m_UI_SpiritBoard_script->m_BoardChangePopup->Close();
        m_UI_SpiritBoard_script->Close();
    }
}

void TeamUI::OnClick_SpiritBoard() {
    m_UI_SpiritBoard_script->SetText();
    m_UI_SpiritBoard_script->Open();
}

void TeamUI::Create() {
    m_Current_UnitID = userData().m_List_TotalUnit.at(0)->m_character_ID;
    m_Current_UnitType = UnitType::ORIGIN;
    Init_Equipment_Array();
    m_TeamUI_Middle->Set_Data();
    m_TeamUI_Middle->Set_Power();
}

void TeamUI::Init_Equipment_Array() {
    for (int index = 0; index < std::ssize(m_Array_Equipment); ++index) {
        if (m_Current_UnitType == UnitType::ORIGIN) {
            Init_Oringin_Equipment_Select(index);
        } else {
            Init_Spirit_Equipment_Select(index);
        }
    }
}

void TeamUI::Init_Oringin_Equipment_Select(int index) {
    const UnitPtr unit = dataManager().FindUnitID(m_Current_UnitID);
    if (unit) m_Array_Equipment.at(index)->SetItem((*unit).*EquipmentSlots.at(index));
}

void TeamUI::Init_Spirit_Equipment_Select(int index) {
    const SpiritCardPtr card = dataManager().FindSpiritID(m_Current_UnitID);
    if (card) m_Array_Equipment.at(index)->SetItem((*card).*EquipmentSlots.at(index));
}
