#pragma once

#include "data/fwd.h"
#include "ui/ui_base.h"

class InvenUI;

/// "Lv. 3"
std::string levelCaption(const Equipment& piece);

/// The picture and the three stat blocks of one piece, as the inventory's popups and pages show them.
class EquipmentSheet : public UI_base {
public:
    using Nodes = std::vector<Ref<Node>>;
    using Labels = std::vector<Ref<Text>>;

    Ref<InvenUI> m_InvenUI;
    Ref<Image> m_Icon, m_Line;
    Ref<Text> m_Level, m_Power, m_Base_Text;
    // Each block: its rows, the boxes around them, and each row's name and value.
    Nodes m_Equip_Base_stats_Obj, m_Equip_Base_Box_Obj, m_Equip_Add_stats_Obj, m_Equip_Add_Box_Obj,
        m_Equip_Set_stats_Obj, m_Equip_Set_Box_Obj;
    Labels m_Equip_Base_Text, m_Equip_Base_stats, m_Equip_Add_Text, m_Equip_Add_stats, m_Equip_Set_Text,
        m_Equip_Set_stats;

protected:
    /// Without a piece, every row is hidden.
    void showStats(const EquipmentPtr& piece);
};

/// A sheet with the piece's offering value. The offering's picker and the devil shop's detail are such.
class OfferingSheet : public EquipmentSheet {
public:
    Ref<Image> m_Rank;
    Ref<Node> m_ItemName_Obj;
    Ref<Text> m_ItemName, m_Point, m_Level_Text, m_Power_Text, m_Point_Text, m_Select_Text, m_Add_Text;

    /// Shows no piece.
    void Init();
    virtual void SetText();
    virtual void SetItem(const EquipmentPtr& piece);

    /// From the offering's selection to the working copy, and back.
    void SelectEquipCopy();
    void SelectEquipCopy_2();
    void OnClick_Select_Complete();
    void Select_Complete();
    void Close() override;

protected:
    virtual const char* emptyBox() const { return "item_grade_path_none"; }
};
