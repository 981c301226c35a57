#pragma once

#include "screens/equipment/jewel_list.h"

class TeamUI;
struct Jewel_Slot_Base;

/// One socket. The lock cover carries the button that opens it.
class jewel_Obj : public Component {
public:
    Ref<Image> m_Line, m_Icon;
    Ref<Node> m_Lock;
    Ref<Button> m_SlotEquip;

    void Create() {}
    void Select(int /*index*/) {}
    /// Only the grade frame.
    void SetItem(const ItemPtr& jewel);
    /// The lock, the button and the icon.
    void showSocket(const Jewel_Slot_Base& socket);
    /// These and the grade frame.
    void showFramedSocket(const Jewel_Slot_Base& socket);
};

/// The four sockets of one piece.
class Equip_jewelry_Popup : public UI_base {
public:
    Ref<TeamUI> m_TeamUI;
    Ref<Image> m_Icon, m_Line;
    Ref<Text> m_Equip_Name, m_Title, m_Jewel_Menu_0, m_Jewel_Menu_1;
    EquipmentPtr m_Equipment;
    std::vector<Ref<Node>> m_Array_Slot;
    std::vector<Ref<Text>> m_Array_Jewel_Name, m_Array_Jewel_Stats;
    std::vector<Ref<jewel_Obj>> m_jewel_Obj;

    void Create() {}
    void SetItem(const EquipmentPtr& equipment);
    void SetText();
    void SetJewelSlot();
    /// Takes the answer of setting a jewel or of taking one out, and redraws all that depends on it.
    void applyJewelMove(const jewelEquipRes& answer);

    void OnClick_Select_Popup_Open(int index) { Select_Popup_Open(index); }
    void OnClick_Jewel_Slot_open(int index) { Jewel_Slot_open(index); }
    void OnClick_Jewel_Fusion_Open() { Jewel_Fusion_Open(); }

private:
    void Select_Popup_Open(int index);
    void Jewel_Slot_open(int index);
    void Jewel_Fusion_Open();
    void unlockJewelRes(const jewelEquipRes& answer);
};

/// Picks the jewel for an empty socket.
class Equip_jewelry_Select_Popup : public JewelListPopup {
public:
    Ref<TeamUI> m_TeamUI;
    int m_Current_Slot_Index = 0;

    void SetText() {}

private:
    Row takeRow(ListView& list) override;
};
