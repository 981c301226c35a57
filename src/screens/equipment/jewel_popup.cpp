/*
 * Shows the sockets of one piece of equipment and moves jewels in and out of them. A click on a
 * filled socket asks the server to take the jewel out; a click on an empty one opens the picker,
 * whose cell sends the request to set one. Both answers meet in `applyJewelMove`, which updates
 * the stores and then redraws the sockets and the detail popup. `SetItem` has to come first,
 * because the other steps read the piece it keeps.
 */
#include "screens/equipment/jewel_popup.h"

#include "data/data_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/answer_log.h"
#include "screens/equipment/answers.h"
#include "screens/equipment/equip_popup.h"
#include "screens/equipment/equipment_views.h"
#include "screens/equipment/jewel_fusion_popup.h"
#include "screens/team/team_ui.h"
#include "ui/item_icons.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(jewel_Obj, Component, m_Line, m_Icon, m_Lock, m_SlotEquip);
REGISTER_COMPONENT(Equip_jewelry_Popup, UI_base, m_TeamUI, m_Icon, m_Line, m_Equip_Name, m_Title, m_Jewel_Menu_0,
                   m_Jewel_Menu_1, m_Array_Slot, m_Array_Jewel_Name, m_Array_Jewel_Stats, m_jewel_Obj,
                   OnClick_Select_Popup_Open, OnClick_Jewel_Slot_open, OnClick_Jewel_Fusion_Open);
REGISTER_COMPONENT(Equip_jewelry_Select_Popup, JewelListPopup, m_TeamUI);

void jewel_Obj::SetItem(const ItemPtr& jewel) { showGradeFrame(m_Line, jewel->m_Icon_Grade_Path); }

void jewel_Obj::showSocket(const Jewel_Slot_Base& socket) {
    m_Lock->setActive(!socket.mIs_Open);
    m_SlotEquip->setInteractable(socket.mIs_Open);
    // Hidden first, so that a locked or empty socket does not keep the icon of the piece shown
    // before.
    m_Icon->setActive(false);
    if (socket.mIs_Open && socket.m_Jewel) showItemIcon(m_Icon, *socket.m_Jewel);
}

void jewel_Obj::showFramedSocket(const Jewel_Slot_Base& socket) {
    showSocket(socket);
    // A jewel lends its grade to the frame only in an open socket; in all other cases the frame is
    // drawn without a grade path.
    socket.mIs_Open&& socket.m_Jewel ? SetItem(socket.m_Jewel) : showGradeFrame(m_Line);
}

void Equip_jewelry_Popup::SetItem(const EquipmentPtr& equipment) {
    // Set before the last call, since `SetJewelSlot` takes the piece from this field.
    m_Equipment = equipment;
    showName(m_Equip_Name, *equipment, RepeatedRow::Last);
    showIconAndFrame(m_Icon, m_Line, *equipment);
    SetJewelSlot();
}

void Equip_jewelry_Popup::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    // One row of sub-queries: of a repeated id the first row counts.
    setTexts("string_ui", {{972, m_Title}, {976, m_Jewel_Menu_0}, {977, m_Jewel_Menu_1}}, RepeatedRow::First);
}

void Equip_jewelry_Popup::SetJewelSlot() {
    // Runs over the socket views, so the piece's sockets and the three arrays of rows and texts
    // need an entry for each view.
    for (size_t index = 0; index < m_jewel_Obj.size(); ++index) {
        const Jewel_Slot_Base& socket = m_Equipment->m_Jewel_Slot.at(index);
        Debug::Log("재갱신 아이디 : ", m_Equipment->server_id);
        if (socket.mIs_Open) Debug::Log("열렸음");
        m_jewel_Obj[index]->showSocket(socket);
        const bool filled = socket.mIs_Open && socket.m_Jewel;
        m_Array_Slot.at(index)->setActive(filled);
        // A hidden row keeps its old texts; they are set anew before it can be seen with another
        // jewel.
        if (!filled) continue;
        showName(m_Array_Jewel_Name.at(index), *socket.m_Jewel, RepeatedRow::Last);
        setText(m_Array_Jewel_Stats.at(index), jewelStatLine(*socket.m_Jewel));
    }
}

void Equip_jewelry_Popup::Select_Popup_Open(int index) {
    // The socket itself decides between taking out and setting, so one button serves both. As in
    // the picker, index 0 is slot 1 for the server.
    if (m_Equipment->m_Jewel_Slot.at(index).m_Jewel) {
        return send(
            this,
            ApiRequest::equip_unlockJewel({{"equip_server_id", m_Equipment->server_id}, {"slotNumber", index + 1}}),
            &Equip_jewelry_Popup::unlockJewelRes, {.refused = logAnswer});
    }
    Equip_jewelry_Select_Popup& picker = *m_TeamUI->m_Equip_jewelry_Select_Popup;
    // Set before the picker opens, because its cells build the slot number of their request from
    // it.
    picker.m_Current_Slot_Index = index;
    picker.Create();
    picker.Open();
}

void Equip_jewelry_Popup::unlockJewelRes(const jewelEquipRes& answer) {
    // Only taking a jewel out also stores it as an item; setting one goes straight to the shared
    // steps.
    dataManager().Set_Item({answer.data.updateJewelItem}, "jewel");
    applyJewelMove(answer);
}

void Equip_jewelry_Popup::applyJewelMove(const jewelEquipRes& answer) {
    Debug::LogWarning("정상 처리");
    // Both stores are updated before the redraw, which reads the sockets from the local data.
    dataManager().Set_Jewel({answer.data.updateJewelItem});
    dataManager().Set_Equipment({withSockets(answer, "updateEquipItem")});
    // Draws from the pointer kept since `SetItem` without looking the piece up again, so it relies
    // on `Set_Equipment` updating that same object.
    SetJewelSlot();
    m_TeamUI->m_Equip_Popup->showAgain(m_Equipment);
}

void Equip_jewelry_Popup::Jewel_Slot_open(int index) {
    Debug::Log("눌러지나");
    // Opening a socket is left to the detail popup, which gets the same index, counted from 0.
    m_TeamUI->m_Equip_Popup->OnClick_Jewel_Slot_open(index);
}

void Equip_jewelry_Popup::Jewel_Fusion_Open() {
    Equip_jewelry_Fusion_Popup& popup = *m_TeamUI->m_Equip_jewelry_Fusion_Popup;
    // Clears the selection of the last visit before the list is built and shown.
    popup.Init();
    popup.Create();
    popup.Open();
}

JewelListPopup::Row Equip_jewelry_Select_Popup::takeRow(ListView& list) {
    const auto group = list.newItem<jewel_item_Group>("jewel_item_Group");
    group->m_Equip_jewelry_Select_Popup = this;
    // `jewel_item::Select` reaches the picker through this link, and from there the piece and the
    // socket.
    for (const auto& cell : group->m_List_jewel_item) cell->m_Jewel_item_Group = group;
    return {group->node(), group->m_List_jewel_item};
}
