#pragma once

#include "screens/equipment/jewel_list.h"

struct jewelConflateRes;

/// Turns pairs of free jewels into jewels of the next level. The character screen and the bag each have one.
class Equip_jewelry_Fusion_Popup : public JewelListPopup {
public:
    Ref<Image> m_Current_Jewel_Line, m_Current_Jewel_Icon, m_Next_Jewel_Line, m_Next_Jewel_Icon;
    Ref<Text> m_Jewel_Name, m_Current_Level, m_Next_Level, m_Player_Gold, m_Price, m_Stats, m_Level_Text, m_Count;
    std::vector<Ref<Text>> m_Current_Stats, m_Next_Stats;
    std::vector<Ref<Node>> m_Current_StatsObj;
    std::vector<Ref<Image>> m_Currency_Icons;

    /// Jewels used, and fusions chosen.
    int NeedCount = 0, FusionCount = 0;
    int64_t NeedPrice = 0;
    int Current_Jewel_FusionPrice = 0;
    /// 0 gold, 1 emeralds.
    int PriceType = 0;
    /// The chosen kind, by its item id.
    std::pair<int, JewelGroupPtr> _List_Item_base;

    void Init();
    void Create() override;
    void Select_Jewel(int itemId, const JewelGroupPtr& kind);
    void SetValue();
    void CountUp();
    void CountDown();
    void CountMAX() {}
    void OnClick_Fusion() { Fusion(); }
    void Fusion();
    void Close() override;

private:
    void onUpdate() override;
    Row takeRow(ListView& list) override;
    void clearNextLevel();
    void showNextLevel(const jewel_Group& kind);
    void readPrice(int level);
    bool canFuse() const;
    int currency() const;
    void jewelConflateRes(const ::jewelConflateRes& answer);
};
