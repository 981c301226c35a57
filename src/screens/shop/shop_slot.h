#pragma once

#include "screens/shop/shop_ui.h"

/// One offer of the normal or the crystal shop.
class ShopUI_ShopSlot : public Component {
public:
    /// The normal shop passes `Plain`; only such a slot can sell out.
    enum PriceMode { Plain = 0, InItem = 11, InCurrency = 12 };

    Ref<Image> ItemFrame, ItemIcon, resourceIcon, SoldOut;
    Ref<Text> saleText, ItemCount, ResourceCount, ItemName;
    Ref<Node> saleObject;
    Ref<ShopMiddleUI> middleShop;

    /// `price_type` is a currency's const id or an item id; `sale` is a percentage.
    void SetSlot(int item_id, int item_give_value, int price_type, int pirce_value, int mode, int list_value, int sale);
    /// `buyCount` is the purchases left, or empty without a limit.
    void SetSoldOut(const std::string& buyCount);
    void OnClick_PurcaseButton();
    void SendPurcaseData() { middleShop->SendPurcaseByList(m_list_value, 0); }

private:
    void showGoods();
    void SetResourceValue();
    void Setsale();

    int m_item_id = 0, m_item_give_value_id = 0, price_type_id = 0, price_value = 0, saleValue = 0, m_list_value = 0;
    int m_mode = Plain;
    bool m_Sold_Out = false;
    /// The layout's picture, for a price type that has no icon.
    SpritePtr m_unknownPriceIcon;
};

/// One line of a shop's grid.
class ShopUI_ShopSlotList : public Component {
public:
    std::vector<Ref<ShopUI_ShopSlot>> SlotList;
};
