#pragma once

#include "screens/shop/shop_records.h"
#include "screens/shop/shop_ui.h"

/// Sells gold for emeralds. Each purchase of the day has its own price, in the table `shop_gold`.
class GoldShop : public ShopMiddleUI {
public:
    Ref<Text> GoldVlaue, GoldCount, PurcaseMax, PurcaseSingle, CashCount, MyGoldValue;

    void OpenShop() override;
    void SetInfoText() override;
    void On_ClickBtnSingle();
    /// Buys all that are left today.
    void On_ClickBtnMax();

private:
    static constexpr int today_max_purcaseCount = 50;

    void onUpdate() override;
    void SendGoldShopList();
    void SendGoldShopList_Res(const goldshoplistRes& answer);
    void SetPurcaseData();
    void SendGoldPurcaseMsg(int count);
    void SendGoldPurcaseMsg_Res(const Response& answer);
    void SetResources();

    /// The purchases left today, and the next one's ordinal, from 1.
    int purcaseCount = 0, purcasedCount = 0;
    /// The price of the next purchase, and of all that are left.
    int Cash_count = 0, Cash_count_max = 0;
    /// The player's level at the last list answer, and at the last list request.
    int currentUserLevel = 0, m_askedAtLevel = 0;
    bool isFirstInit = true;
};
