#pragma once

#include "app/prelude.h"

class DragSpirit;
class Equip_alchemy_Popup;
class Equip_Change_Popup;
class Equip_Devil_Heaven_Fusion_popup;
class Equip_jewelry_Fusion_Popup;
class Equip_jewelry_Popup;
class Equip_jewelry_Select_Popup;
class Equip_Popup;
class Equip_Up_Popup;
class Spirit_Select;
class Team_Equipment;
class TeamUI_Middle;
class UI_SpiritBoard;

/// The character screen. Every popup that opens over it acts on its current selection.
class TeamUI : public Component {
public:
    Ref<Canvas> m_UI_Middle;
    int m_Current_UnitID = 0;
    UnitType m_Current_UnitType = UnitType::ORIGIN;

    Ref<Equip_Popup> m_Equip_Popup;
    Ref<Equip_Change_Popup> m_Equip_Change_Popup;
    Ref<Equip_Up_Popup> m_Equip_Up_Popup;
    Ref<Equip_alchemy_Popup> m_Equip_alchemy_Popup;
    Ref<Equip_jewelry_Popup> m_Equip_jewelry_Popup;
    Ref<Equip_jewelry_Select_Popup> m_Equip_jewelry_Select_Popup;
    Ref<Equip_jewelry_Fusion_Popup> m_Equip_jewelry_Fusion_Popup;
    Ref<Equip_Devil_Heaven_Fusion_popup> m_Equip_Devil_Heaven_Fusion_Popup;
    std::vector<Ref<Team_Equipment>> m_Array_Equipment;
    Ref<TeamUI_Middle> m_TeamUI_Middle;

    Ref<Canvas> m_UI_SpiritBoard;
    Ref<UI_SpiritBoard> m_UI_SpiritBoard_script;
    /// The templates of a card on the board and of a dragged card.
    Ref<Spirit_Select> m_Spirit_Select_s;
    Ref<DragSpirit> m_DragSpirit;

    void TeamUI_Open();
    void TeamUI_Close();
    void Create();
    void Init_Equipment_Array();
    void Init_Oringin_Equipment_Select(int index);
    void Init_Spirit_Equipment_Select(int index);
    void OnClick_SpiritBoard();

private:
    void onCreate() override;
};
