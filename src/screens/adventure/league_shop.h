#pragma once

#include "data/fwd.h"
#include "screens/adventure/league_records.h"
#include "ui/ui_base.h"

class pvp_ShopItem;
class PvpMode;
class Shop_Buy_Popup;

/// The arena's shop, which takes league points.
class pvp_Shop : public UI_base {
public:
    Ref<PvpMode> m_PvpMode;
    Ref<Shop_Buy_Popup> m_Shop_Buy_Popup;
    std::vector<Ref<pvp_ShopItem>> m_pvp_ShopItem;
    Ref<Text> vp_point;

    void Create() {}
    void SetText() {}
    void SetData();
    void Open() override;
    void fightleague_shopRes(const ::fightleague_shopRes& answer);
    void showPoints();
};

class pvp_ShopItem : public UI_base {
public:
    Ref<pvp_Shop> m_pvp_Shop;
    Ref<Image> m_ItemBg, m_Icon, m_Price_Icon;
    Ref<Text> m_ItemName, m_Price;
    /// Its `m_Count` is the offer's `buy_count`.
    ItemPtr item_Base;
    int price = 0;

    void SetData(const fightleague_shopRes::List& offer);
    void SetText();
    void Buy_open();
};

/// The count changes the shown total and the button, but is not sent: a press buys once. It survives reopening.
class Shop_Buy_Popup : public UI_base {
public:
    Ref<Image> m_Line, m_Icon;
    Ref<Text> m_ItemName, m_SubName, m_Dec, m_Count, m_BuyCount, m_price;
    Ref<Button> m_BuyBtn;
    int m_Current_Buy_Count = 0;
    ItemPtr m_Item_base;
    int price = 0;
    int64_t Total_Price = 0;

    void Init();
    void SetItem(const ItemPtr& item, int unitPrice);
    void SetPrice();
    void SetCountText();
    void ChkBuy();

    void CountUp() { choose(int64_t(m_Current_Buy_Count) + 1); }
    void CountDown() { choose(m_Current_Buy_Count - 1); }
    void CountMin() { choose(1); }
    void CountMax();

    void Buy();
    void fightleaguePurchaseRes(const fightleaguePurchase& answer);

private:
    void choose(int64_t count);
};
