#pragma once

#include "data/fwd.h"
#include "ui/ui_base.h"

namespace engine {
class ListView;
}
class InvenUI;
class Popup_Base;
class TeamUI;
struct DevilHeavenSkillUpRes;

/// A cell of the fodder list or of the enrolled row. The colour of its line marks its state.
class InvenSlotItem : public Component {
public:
    using action = Action;

    std::string m_Name_;
    Ref<Image> m_Icon, m_Line;
    ItemPtr m_Item_base;
    Ref<InvenUI> m_InvenUI;
    Ref<TeamUI> m_TeamUI;
    action mAction;
    bool isSelected = false;

    void Init() {}
    void SetItem(const ItemPtr& item);
    void Setnormal();
    void SetSelected();
    void SetInvalid();
    void SetAction(action onTap) { mAction = std::move(onTap); }

    void OnClick_EquipSlot();
    void OnClick_ListSlot();
    /// For a cell in the bag.
    void OnClick_Item();
    void OnClickButton();
};

class InvenSlotGroup : public Component {
public:
    std::vector<Ref<InvenSlotItem>> m_List_InvenItem;

    void Init() {}
};

/// Feeds stones and spare pieces to the devil and the heaven skill of a piece.
class Equip_Devil_Heaven_Fusion_popup : public UI_base {
public:
    static constexpr int mItemCountPerRow = 4;
    static constexpr int maxEquipCount = 4;

    Ref<Popup_Base> m_Popup_Base, m_Sorting_popup;
    Ref<TeamUI> m_TeamUI;
    Ref<ListView> listView;
    int mListItemTotalCount = 0;
    /// Only logged.
    int m_Equipment_Type = 0;
    bool mIs_FirstActive = true;

    // The sort and filter controls move their marks, and change nothing in the list.
    int m_Sorting_Index = 0, m_OrderBy_Type = 0, m_Filter_Index = 1, m_FilterType_Index = 0;
    std::vector<Ref<Node>> m_Sorting_On, m_Sorting_On2, m_Filter_On, m_FilterType_On;
    std::vector<int> Temp_Type;

    EquipmentPtr m_Equipment;
    Ref<Node> m_No_Item_Panel, m_EquipItem_Info_Panel;
    Ref<Text> m_No_Item_Text, m_EquipItem_Info_Name, m_EquipItem_Info_Power, m_EquipItem_Info_Rank,
        m_EquipItem_Info_Level;
    Ref<Image> m_EquipItem_Info_Icon, m_EquipItem_Info_Line;
    /// Skill 1 is the devil skill, 2 the heaven skill.
    Ref<Text> Skill1_Name, Skill1_Lv, Skill1_Exp, Skill2_Name, Skill2_Lv, Skill2_Exp;
    Ref<Image> Skill1ExpScroll, Skill2ExpScroll;
    Ref<Text> Title, ItemRank, ItemName, ItemLevel, SettingCount, Fusion, Sort, Equip, All;

    Ref<InvenSlotGroup> EnrollMent;
    Ref<Text> enrollCount, enrollNoticeText;
    /// In the order picked; a stone is in it once for each pick. All counts and cell states follow from it.
    std::vector<ItemPtr> enrollList;
    std::string enrollFormat;
    /// The fodder: display records of the stones with their held counts, and the spare pieces.
    std::vector<ItemPtr> _List_consume_item;
    std::vector<EquipmentPtr> equip_item_base;

    void Open() override;
    void Close() override;
    void SetText();
    void Create();
    void SetItemInfo(const EquipmentPtr& equipment);
    void SetListItemTotalCount(int count);
    void SendEquipLoot(const InvenSlotItem& cell);
    void ReleaseEquipLoot(const InvenSlotItem& cell);
    void ClearEnrollList();
    void On_Click_Fusion();
    /// Whether both skills are at the account level.
    bool ismaxLevel() const;
    bool EquipChk(int slotType);
    void setpopupString() {}

    void Sorting(int index);
    void Sorting2(int index);
    void Filter(int index);
    void FilterType(int index);
    void Sorting_Open();
    void Sorting_Close();
    void OnClick_SetSorting();

private:
    void initItemList();
    Ref<Node> OnUpdate(ListView& list, int row);
    void showState(InvenSlotItem& cell) const;
    int timesEnrolled(const Item_base& item) const;
    int equipCount() const { return int(enrollList.size()); }
    bool accepts(const Item_base& item) const;
    void SettingEnrollList(std::string_view counterFormat);
    void SetSkillString(const Equipment& equipment);
    void Setscroll(int skill);
    void SetNoticeText(bool visible, bool atCap);
    void sendFusionMessage();
    void sendFusionMessage_Res(const DevilHeavenSkillUpRes& answer);
    void RemoveEquipData();
};
