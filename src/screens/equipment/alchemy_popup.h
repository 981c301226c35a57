#pragma once

#include "data/fwd.h"
#include "ui/ui_base.h"

class TeamUI;
struct equip_alchemyRes;

/// The locked attributes in the order in which they are sent: a new lock takes the place that was freed last.
class AttributeLocks {
public:
    std::vector<int> list() const;
    bool contains(int attribute) const { return std::ranges::count(m_places, attribute) > 0; }
    int size() const { return int(m_places.size() - m_freed.size()); }
    void add(int attribute);
    void remove(int attribute);

private:
    std::vector<std::optional<int>> m_places;
    std::vector<size_t> m_freed;
};

/// Rerolls the four attributes of a piece: for gold, or for emeralds with up to two of them locked.
class Equip_alchemy_Popup : public UI_base {
public:
    static constexpr int MAX_COUNT = 2;

    Ref<TeamUI> m_TeamUI;
    Ref<Text> m_Title_Text, m_strength_Text, m_hardness_Text, m_vitality_Text, m_agility_Text, m_Noraml_Text,
        m_Rare_Text, m_Dec_Text, m_Upgrade_Text, m_Property_Text, m_Equip_Name, m_Property, m_Price_0;
    Ref<Image> m_Line, m_Item;
    Ref<Text> m_Current_strength, m_Current_hardness, m_Current_vitality, m_Current_agility;
    Ref<Text> m_Change_strength, m_Change_hardness, m_Change_vitality, m_Change_agility;
    /// By attribute: strength, hardness, vitality, agility.
    std::vector<Ref<Node>> m_Array_Lock;
    /// What shows during a normal roll only, and during a rare one.
    std::vector<Ref<Node>> m_Gold_Icon, m_Cash_Icon;
    std::vector<Ref<Button>> m_Array_Btn;
    EquipmentPtr m_Equipment;
    AttributeLocks m_Dic_Select;
    int goldPrice = 0, EmeraldPrice = 0;
    /// 0 normal, 1 rare.
    int m_alchemy_Type = 0;

    void SetText();
    void Create();
    void SetItem(const EquipmentPtr& equipment);
    void Select(int index);
    void Noraml_Btn();
    void Rare_Btn();
    void OnClick_Summit();
    void Summit();
    void SetProperty();
    void Btn_Enabled();
    void Btn_Disabled();

private:
    using Column = std::array<Ref<Text>, 4>;

    void onUpdate() override;
    int currency() const;
    Column beforeColumn() const;
    Column afterColumn() const;
    void alchemyRes(const equip_alchemyRes& answer);
};
