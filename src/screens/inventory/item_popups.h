#pragma once

#include "data/master.h"
#include "net/records.h"
#include "screens/inventory/equipment_sheet.h"

class jewel_Obj;

struct equipsellRes : Response {
    struct Money {
        int money = 0, cash = 0;
        RECORD(Money, money, cash)
    };
    struct Data {
        Info info;
        Money addMoney;
        RECORD(Data, info, addMoney)
    };
    Data data;
    DERIVED_RECORD(equipsellRes, Response, data)
};

/// The answers to taking a piece of equipment, or set pieces, apart. Only the latter pays devil coins.
struct equipDisassembleRes : Response {
    struct Data {
        Info info;
        int add_devil_coin = 0;
        RECORD(Data, info, add_devil_coin)
    };
    Data data;
    DERIVED_RECORD(equipDisassembleRes, Response, data)
};
using equipPieceDisassembleRes = equipDisassembleRes;

struct equipMergeRes : Response {
    struct Data {
        Info info;
        EquipItem_server mergeItem;
        std::vector<EquipItem_server> equipItem;
        RECORD(Data, info, mergeItem, equipItem)
    };
    Data data;
    DERIVED_RECORD(equipMergeRes, Response, data)
};

/// A piece of equipment in the bag: set pieces are taken apart, all others sold.
class InvenItem_popup : public EquipmentSheet {
public:
    Ref<Text> m_Text_Title, m_Text_Rank, m_Text_Name, m_Text_Level, m_Text_Power, m_Base_Add_stats_Text,
        m_Equipjewel_Title_Text, m_InvenEquip_Sale_Text, m_Rank, m_Equip_Name;
    std::vector<Ref<jewel_Obj>> m_jewel_Obj;
    Ref<Node> m_SaleBtn, m_DissolutionBtn;
    EquipmentPtr m_Equipment;
    std::vector<std::string> equip_server_ids;

    /// Runs before every `SetItem`.
    void SetText();
    void SetItem(const EquipmentPtr& piece);
    void SetJewelSlot();
    void Sale();
    void Dissolution();
    void Close() override;

private:
    void partWith(const std::vector<std::string>& serverIds, const Response& answer);
};

/// What the popups of stackable items share.
class StackPopup : public UI_base {
public:
    Ref<InvenUI> m_InvenUI;
    Ref<Image> m_Icon, m_Line;
    Ref<Text> m_ItemName, m_SubName, m_Dec;
    ItemPtr m_Item_base;
};

/// A consumable, a kind of jewel or a set piece.
class Inven_Popup : public StackPopup {
public:
    Ref<Text> m_Current_Count_Text;
    /// Group 2 is jewel fusion, and group 4 merge and disassembly. The others are never shown.
    Ref<Node> m_Btn_Obj, m_Btn_Obj1, m_Btn_Obj2, m_Btn_Obj3, m_Btn_Obj4;
    Ref<Text> m_Btn_Text, m_Btn_Text1, m_Btn_Text2, m_Btn_Text4_0, m_Btn_Text4_1;
    std::pair<int, JewelGroupPtr> _Item_base2;
    int needEquipPeice = 0;

    void SetItem(const ItemPtr& item);
    void Change_object(int package);
    void OnClick_SelectJewel();
    void SelectJewel();
    void OnClick_Set_Fusion();
    void Set_Fusion();
    void equipMergeRes(const ::equipMergeRes& answer);
    void OnClick_Set_Dissolution();
    void Set_Dissolution();
    /// Fills the sale popup. Nothing opens that: the server buys no stackable items.
    void Sale();
    void Close() override;

private:
    void describeJewel(const jewel_Group& kind);
    void describeStack(const Item_base& item);
};

/// Chooses between none and all of a stack.
class StackPicker : public StackPopup {
public:
    Ref<Text> m_Count, m_SaleCount;
    int m_Current_Sale_Count = 0;

    void Init();
    virtual void SetItem(const ItemPtr& item);
    void SetCountText();
    void CountUp() { choose(m_Current_Sale_Count + 1); }
    void CountDown() { choose(m_Current_Sale_Count - 1); }
    void CountMin() { choose(0); }
    void CountMax() { choose(INT_MAX); }

protected:
    /// What `m_Count` shows.
    virtual int64_t figure() const = 0;

private:
    void choose(int count);
};

class InvenItemSale_popup : public StackPicker {
    int64_t figure() const override;
};

/// Takes set pieces apart for devil coins.
class InvenItemSetPiece_popup : public StackPicker {
public:
    Ref<Text> m_Current_Count_Text, m_Btn_Text;

    void SetText();
    void SetItem(const ItemPtr& item) override;
    void OnClick_Dissolution();
    void Dissolution();
    void equipPieceDisassembleRes(const ::equipPieceDisassembleRes& answer);

private:
    int64_t figure() const override;
};
