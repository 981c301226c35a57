/*
 * Puts the piece selected in the change popup on the character or spirit card that the team screen
 * shows. A click sends either a plain equip request or a succession request, which names the old
 * and the new piece. Both answers end in `wearAndRedraw`, which moves the pieces in the local
 * data, recomputes the wearer and closes the popup. The worn pieces are not touched before an
 * answer arrives, and the handlers then read the selection from the popup, not from the request.
 */
#include "data/data_manager.h"
#include "net/api_request.h"
#include "screens/equipment/answers.h"
#include "screens/equipment/equip_change_popup.h"
#include "screens/equipment/equip_popup.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/team_ui.h"
#include "ui/buy_resource_popup.h"

REGISTER_COMPONENT(Equip_No_item, UI_base, m_Equip_Change_Popup, m_Auto_Succession, OnClick_Equip, Auto_Succession);

void Equip_No_item::OnClick_Equip() {
    // The succession request has to name an old piece, so without one even the toggle leads to a
    // plain equip.
    if (m_Auto_Succession && m_Equip_Change_Popup->m_Equipment) {
        Equip_Succession();
    } else {
        Equip();
    }
}

bool Equip_No_item::mayEquip() const {
    constexpr int LevelTooLowNotice = 700;
    if (m_Equip_Change_Popup->m_SelectItem_Key.empty()) return false;
    // Equal is enough: for a piece of level 30 a user of level 30 passes, and one of level 29 gets
    // the notice.
    if (userData().m_Info.user_level >= m_Equip_Change_Popup->SelectedEquipmentLevel) return true;
    Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(LevelTooLowNotice);
    return false;
}

void Equip_No_item::Equip() {
    if (!mayEquip()) return;
    const Equip_Change_Popup& popup = *m_Equip_Change_Popup;
    Debug::Log(popup.m_SelectItem_Key);
    // The id goes out as a list of one, unlike in the succession request, which sends plain ids.
    send(this,
         ApiRequest::character_equipitem({{"equip_server_id", toJson(std::vector{popup.m_SelectItem_Key})},
                                          {"character_id", popup.m_TeamUI->m_Current_UnitID}}),
         &Equip_No_item::EquipitemRes);
}

void Equip_No_item::Equip_Succession() {
    if (!mayEquip()) return;
    const Equip_Change_Popup& popup = *m_Equip_Change_Popup;
    Debug::Log("기존 장비 키 : ", popup.m_Equipment->server_id);
    Debug::Log("기존 장비 키2 : ", popup.m_SelectItem_Key);
    send(this,
         ApiRequest::equip_equipSuccession({{"equip_server_id", popup.m_Equipment->server_id},
                                            {"equip_server_id2", popup.m_SelectItem_Key},
                                            {"character_id", popup.m_TeamUI->m_Current_UnitID}}),
         &Equip_No_item::EquipSuccessionRes);
}

void Equip_No_item::EquipitemRes(const equipitemRes& answer) {
    Debug::Log(answer.message);
    wearAndRedraw();
    // Left on the replaced piece, the detail would unequip and fuse the wrong one.
    const Ref<Equip_Popup> detail = m_Equip_Change_Popup->m_TeamUI->m_Equip_Popup;
    if (detail->activeInHierarchy()) {
        // The change popup is already closed here, so its selected key has to outlive `Close`.
        detail->showAgain(userData().m_Dic_Equipment.at(m_Equip_Change_Popup->m_SelectItem_Key));
    }
}

void Equip_No_item::EquipSuccessionRes(const ::EquipSuccessionRes& answer) {
    Debug::Log(answer.message);
    // Without the two pieces there is nothing to wear, and wearing would move them here only.
    if (answer.data.afterEquipItem.server_id.empty() || answer.data.beforeEquipItem.server_id.empty()) {
        return Debug::LogWarning(ApiRequest::API_PATH_EQUIP_EQUIPSUCCESSION, ": the answer names no pieces");
    }
    // Stored before wearing, because `wearSelection` and the detail below look the pieces up in
    // `m_Dic_Equipment` and must find what this answer brought.
    dataManager().Set_Equipment({withSockets(answer, "afterEquipItem"), withSockets(answer, "beforeEquipItem")});
    wearAndRedraw();
    const Ref<Equip_Popup> detail = m_Equip_Change_Popup->m_TeamUI->m_Equip_Popup;
    detail->showAgain(userData().m_Dic_Equipment.at(answer.data.afterEquipItem.server_id));
    detail->Open();
}

void Equip_No_item::wearAndRedraw() {
    const TeamUI& screen = *m_Equip_Change_Popup->m_TeamUI;
    if (screen.m_Current_UnitType == UnitType::ORIGIN) {
        Origin_Equip();
    } else {
        Spirit_Equip();
    }
    // Follows the move, since the recalculation has to see the new piece. It also runs when
    // `wearSelection` found nothing to wear.
    refreshWearer(screen);
    m_Equip_Change_Popup->Close();
}

void Equip_No_item::Origin_Equip() {
    if (const auto slot = wearSelection()) m_Equip_Change_Popup->m_TeamUI->Init_Oringin_Equipment_Select(*slot);
}

void Equip_No_item::Spirit_Equip() {
    if (const auto slot = wearSelection()) m_Equip_Change_Popup->m_TeamUI->Init_Spirit_Equipment_Select(*slot);
}

std::optional<int> Equip_No_item::wearSelection() {
    Equip_Change_Popup& popup = *m_Equip_Change_Popup;
    const auto wearer = selectedWearer(*popup.m_TeamUI);
    const auto slot = equipmentSlotOf(popup.m_Equipment_Type);
    // All three are checked before the first change, so a result without a slot means that no
    // record was touched.
    if (popup.m_SelectItem_Key.empty() || !wearer || !slot) return std::nullopt;

    const EquipmentPtr chosen = userData().m_Dic_Equipment.at(popup.m_SelectItem_Key);
    // A reference to the wearer's own slot: the assignment below changes the record itself, not a
    // copy.
    EquipmentPtr& worn = (*wearer).*EquipmentSlots.at(*slot);
    // The old piece is reached only through the slot, so its flag is cleared before the slot is
    // overwritten. If the chosen piece is the worn one, the flag is cleared and set again and ends
    // up true.
    if (worn) worn->m_IsMount = false;
    worn = chosen;
    worn->m_IsMount = true;
    popup.highlightSelection(false);
    return slot;
}
