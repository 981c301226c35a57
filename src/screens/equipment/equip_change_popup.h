#pragma once

#include <map>

#include "data/fwd.h"
#include "ui/ui_base.h"

namespace engine {
class ListView;
}
class Equip_Change_Popup;
class Popup_Base;
class TeamUI;
struct equipitemRes;
struct EquipSuccessionRes;

/// A cell of the change list.
class Equip_Item : public Component {
public:
    std::string m_Name_;
    Ref<Image> m_Icon, m_Line, m_Select;
    EquipmentPtr m_Equip;
    Ref<Text> m_Name_Text, m_Mount_Text;
    Ref<TeamUI> m_TeamUI;
    Ref<Node> m_Mount;

    void Init();
    void SetText();
    void SetItem(const EquipmentPtr& equipment);
    void SelectItem();
    void OnClick_SelectItem();
    void SelectItemFusion() {}
    void OnClick__Select_Item_Fusion();

protected:
    void onDisable() override { Init(); }
};

class EquipItemGroup : public Component {
public:
    std::vector<Ref<Equip_Item>> m_List_Equip_Item;

    void Init();
};

/// The equip button of the change popup, with its two requests.
class Equip_No_item : public UI_base {
public:
    Ref<Equip_Change_Popup> m_Equip_Change_Popup;
    bool m_Auto_Succession = true;

    void OnClick_Equip();
    void Equip();
    void Equip_Succession();
    void Auto_Succession() { m_Auto_Succession = !m_Auto_Succession; }

private:
    bool mayEquip() const;
    void EquipitemRes(const equipitemRes& answer);
    void EquipSuccessionRes(const ::EquipSuccessionRes& answer);
    void Origin_Equip();
    void Spirit_Equip();
    /// Puts the chosen piece on the selection, and gives its slot.
    std::optional<int> wearSelection();
    void wearAndRedraw();
};

/// Only marks its node.
class Equip_Change_item : public Component {};

/// Lists the pieces that fit one slot, and compares the chosen one with the worn one.
class Equip_Change_Popup : public UI_base {
public:
    using Nodes = std::vector<Ref<Node>>;
    using Labels = std::vector<Ref<Text>>;

    Ref<Popup_Base> m_Popup_Base, m_Sorting_popup;
    Ref<TeamUI> m_TeamUI;
    int mListItemTotalCount = 0;
    /// 100 + the slot.
    int m_Equipment_Type = 0;
    Ref<ListView> listView;
    bool mIs_FirstActive = true;
    Ref<Equip_No_item> m_No_Item;
    Ref<Equip_Change_item> m_Change_Item;
    Ref<Node> m_Equip_Inven;
    /// The server id of the chosen piece; empty for none.
    std::string m_SelectItem_Key;
    /// The cell that last drew each piece, by server id.
    std::map<std::string, Ref<Equip_Item>> m_Dic_Equip_Item;

    /// 0 grade, 3 attack, 4 defence, 5 HP; any other key keeps the order.
    int m_Sorting_Index = 0;
    /// 0 descending, 1 ascending.
    int m_OrderBy_Type = 0;
    /// 0 lists worn pieces only.
    int m_Filter_Index = 1;
    /// 1 lists normal pieces only.
    int m_FilterType_Index = 0;
    Nodes m_Sorting_On, m_Sorting_On2, m_Filter_On, m_FilterType_On;

    Ref<Node> m_No_Item_Panel, m_EquipItem_Info_Panel, m_EquipItem_Dec_Obj, Equip_autoOn;
    Ref<Text> m_No_Item_Text;
    std::vector<EquipmentPtr> m_Linq_Item_Base;
    /// The worn piece; empty for a bare slot.
    EquipmentPtr m_Equipment;
    /// The account level that the chosen piece asks for.
    int SelectedEquipmentLevel = 0;
    std::vector<int> Temp_Type;

    Ref<Image> m_EquipItem_Info_Icon, m_EquipItem_Info_Line, m_ChangeItem_Info_Icon, m_ChangeItem_Info_Line;
    Ref<Text> m_EquipItem_Info_Name, m_EquipItem_Info_Power, m_EquipItem_Info_Power_Text, m_EquipItem_Info_Rank,
        m_EquipItem_Info_Level, m_Base_Text, m_Add_stats_Text, m_Set_stats_Text;
    Nodes m_EquipItem_Base_stats_Obj, m_EquipItem_Base_Box_Obj, m_EquipItem_Add_stats_Obj, m_EquipItem_Add_Box_Obj,
        m_EquipItem_Set_stats_Obj, m_EquipItem_Set_Box_Obj;
    Labels m_EquipItem_Base_Text, m_EquipItem_Base_stats, m_EquipItem_Add_Text, m_EquipItem_Add_stats,
        m_EquipItem_Set_Text, m_EquipItem_Set_stats;
    Ref<Text> m_ChangeItem_Info_Name, m_ChangeItem_Info_Power, m_ChangeItem_Info_Power_Text, m_ChangeItem_Info_Rank,
        m_ChangeItem_Info_Level, m_ChangeItemBase_Text, m_ChangeItemAdd_stats_Text, m_ChangeItemSet_stats_Text;
    Nodes m_ChangeItem_Base_stats_Obj, m_ChangeItem_Base_Box_Obj, m_ChangeItem_Add_stats_Obj, m_ChangeItem_Add_Box_Obj,
        m_ChangeItem_Set_stats_Obj, m_ChangeItem_Set_Box_Obj;
    Labels m_ChangeItem_Base_Text, m_ChangeItem_Base_stats, m_ChangeItem_Add_Text, m_ChangeItem_Add_stats,
        m_ChangeItem_Set_Text, m_ChangeItem_Set_stats;
    Ref<Text> m_Text_Mount, m_Text_Select, m_Text_Close, m_Text_Sort, m_Text_FilterMount, m_Text_FilterAll,
        m_Text_FilterType_All, m_Text_FilterType_Normal, m_Text_FilterType_SetA, m_Text_FilterType_SetB,
        m_Text_FilterType_SetC, m_Text_AutoUp, m_Text_Up, m_Text_Mount2, m_Text_Title, m_Equip_Auto_Text;

    /// Opens for the slot of an item type, in which `worn` (or nothing) sits; not when no free piece fits it.
    void openForSlot(int itemType, const EquipmentPtr& worn);
    /// Whether a free piece fits the slot of this type. `Open` lists the slot that was asked about last.
    bool EquipChk(int type);
    bool tributeChk(const Equipment& equipment) const;
    void Open() override;
    void Close() override;
    void SetText();
    void Create();
    void SetListItemTotalCount(int count);
    std::vector<EquipmentPtr> SortList(std::vector<EquipmentPtr> items) const;
    void SetItemInfo(const EquipmentPtr& worn);
    void SetChangeItemInfo();
    /// Chooses a piece by its server id, and moves the highlight.
    void select(const std::string& serverId);
    void highlightSelection(bool shown);

    void SetEquipment_Type(int type) { m_Equipment_Type = type; }
    void Sorting_Open();
    void Sorting_Close();
    void Sorting(int index);
    void Sorting2(int index);
    void OnClick_SetSorting();
    void Filter(int index);
    void FilterType(int index);
    void OnClick_Auto_Succession();

private:
    Ref<Node> OnUpdate(ListView& list, int row);
    bool isListed(const Equipment& piece) const;
};
