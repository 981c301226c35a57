/*
 * Declares the detail popup of a piece and the state that its handlers share between a tap and the
 * server's answer.
 */
#pragma once

#include "data/fwd.h"
#include "ui/ui_base.h"

class jewel_Obj;
class Popup_Base;
class TeamUI;
struct jewelSlotOpenRes;
struct loginRes;

/// The detail of a worn piece, from which the other equipment popups open. It also owns the prompt that opens a socket.
class Equip_Popup : public UI_base {
public:
    Ref<Popup_Base> m_Popup_Base;
    Ref<TeamUI> m_TeamUI;
    Ref<Image> m_Icon, m_Line;
    // The piece on display, set by `SetItem`. The handlers use it without a null check, so
    // `SetItem` must come before any of them.
    EquipmentPtr m_Equipment;
    Ref<Text> m_Text_Title, m_Text_Rank, m_Text_Name, m_Text_Level, m_Text_Power;
    Ref<Text> m_Rank, m_Equip_Name, m_Level, m_Power;
    Ref<Text> m_Tab_Upgrade_Text, m_Tab_Alchemy_Text, m_Tab_Jewel_Text, m_Tab_fusion_Text, m_Tab_SetUpgrade_Text;
    std::vector<Ref<Node>> m_Equip_Base_stats_Obj, m_Equip_Base_Box_Obj, m_Equip_Add_stats_Obj, m_Equip_Add_Box_Obj;
    std::vector<Ref<Text>> m_Equip_Base_Text, m_Equip_Base_stats, m_Equip_Add_Text, m_Equip_Add_stats;
    Ref<Text> m_Base_Text, m_Base_Add_stats_Text;
    std::vector<Ref<jewel_Obj>> m_jewel_Obj;
    Ref<Text> m_Equipjewel_Title_Text, m_UnMount, m_Mount;
    Ref<Node> m_alchemyObj;

    Ref<Node> m_JewelLockPopup;
    Ref<Text> m_JewelLockPopup_Text, m_Current_Gold;
    // What `LockPopupOk` runs once the funds suffice. It is kept after the prompt closes, until
    // the next prompt replaces it.
    Action m_LockOkEvent;
    /// From 0; the server counts sockets from 1.
    int m_Select_Slot = 0;
    // `buyType` says which of the two prices applies to the current prompt; the other may be left
    // from an earlier one.
    int goldValue = 0, cashValue = 0, buyType = 0;

    void Init();
    void SetText();
    void SetItem(const EquipmentPtr& equipment);
    void SetJewelSlot();
    /// `Init` and `SetItem`, for a piece that has changed. Like `SetItem`, it recomputes the wearer.
    void showAgain(const EquipmentPtr& equipment);
    // Also dismisses the enhancement, jewel and jewel fusion popups, which can lie over this one.
    void Close() override;
    void OnClick_Open() override;

    void OnClick_ChangeItem_Open() { ChangeItem_Open(); }
    void OnClick_DisMount() { DisMount(); }
    void OnClick_Equip_Up_Popup_Open() { Equip_Up_Popup_Open(); }
    void OnClick_Equip_alchemy_Popup_Open() { Equip_alchemy_Popup_Open(); }
    void OnClick_Fusion2_Popup_Open() { Fusion2_Popup_Open(); }
    void OnClick_Jewelry_Popup_Open() { Jewelry_Popup_Open(); }

    void OnClick_Jewel_Slot_open(int index);
    // Reads `m_Select_Slot` for the price, so the slot must be chosen before the call.
    void JewelLockPopupOpen(Action ok);
    void LockPopupOk();
    void JewelSlotPopupClose();

private:
    void ChangeItem_Open();
    void DisMount();
    void unlockItemRes(const loginRes& answer);
    void Equip_Up_Popup_Open();
    void Equip_alchemy_Popup_Open();
    void Fusion2_Popup_Open();
    void Jewelry_Popup_Open();
    void Jewel_Slot_open();
    void jewelSlotOpenRes(const ::jewelSlotOpenRes& answer);
};
