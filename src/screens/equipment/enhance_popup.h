#pragma once

#include "data/fwd.h"
#include "engine/core/ordered_map.h"
#include "ui/ui_base.h"

class Popup_Base;
class TeamUI;
struct equip_upgradeRes;

/// What some levels of enhancement cost.
struct Item_Material {
    int64_t m_Game_money = 0;
    /// Item id to count.
    OrderedMap<int, int> m_Material;

    void Create() { m_Material.clear(); }
    void SetItem_Material(int Type, int Count) { m_Material[Type] += Count; }
};

/// Raises a piece by one level or by ten, with a preview of either.
class Equip_Up_Popup : public UI_base {
public:
    using Labels = std::vector<Ref<Text>>;

    Ref<Text> m_Title_Text, m_Power_Text, m_Level_Text, m_Preview_Up_0_Text, m_Preview_Up_1_Text, m_Up_0_Text,
        m_Up_1_Text, m_Material_Title_Text, m_Property_Text;
    Ref<Text> m_Equip_Name, m_Power, m_Level, m_Next_Power, m_Next_Level, m_Property, m_Price_0, m_Price_1;
    Labels m_Base_Stats_Text, m_Base_Stats, m_Next_Base_Stats, m_Material_Count;
    std::vector<Ref<Node>> m_Base_Stats_Obj, m_Base_Box_Obj;
    /// The cost of one level, and of ten.
    std::array<Item_Material, 2> item_Material;
    std::vector<Ref<Image>> m_Material_Icon, m_Material_Line;
    EquipmentPtr m_Equipment;
    Ref<Image> m_Equip_Img, m_Equip_Line;
    /// Off from a request until its answer, or after a lost one until the next opening: so not the close button.
    std::vector<Ref<Button>> m_Array_Btn;
    /// 0 previews one level, any other value ten.
    int m_Up_Index = 0;
    Ref<TeamUI> m_TeamUI;
    Ref<Popup_Base> m_Popup_Base;

    void Init();
    void SetText();
    void SetItem(const EquipmentPtr& equipment);
    /// Reads the stat lines, so it follows `SetItem`.
    void SetNextStats(int Index);
    void SetPreViewMaterial();
    void Open() override;
    void OnClick_Close() override;

    void Preview_Up(int Index) { SetNextStats(Index); }
    void OnClick_Preview_Up(int Index) { SetNextStats(Index); }
    void OnClick_Up_0() { Up_0(); }
    void OnClick_Up_1() { Up_1(); }
    void Up_0() { enhance(item_Material[0], 1); }
    void Up_1() { enhance(item_Material[1], ManyLevels); }
    void Btn_Enabled();
    void Btn_Disabled();

private:
    static constexpr int ManyLevels = 10;

    void onUpdate() override { showGold(); }
    void showGold();
    void showMaterial(size_t slot, int itemId, int needed);
    void enhance(const Item_Material& cost, int levels);
    void Equip_upgradeReq(int Count);
    void Equip_upgradeRes(const equip_upgradeRes& answer);
};
