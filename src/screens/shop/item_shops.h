#pragma once

// The currency shop's two tabs that sell items.

#include "screens/shop/shop_records.h"
#include "screens/shop/shop_ui.h"

namespace engine {
class ListView;
}
class ShopUI_ShopSlot;

/// A tab with a grid of three slots to a line.
class ShopGridTab : public ShopMiddleUI {
public:
    Ref<ListView> listView;

protected:
    /// Shows that many offers, from the top.
    void SetListItemTotalCount(int count);
    virtual void fillSlot(ShopUI_ShopSlot& slot, size_t offerIndex) const = 0;

private:
    Ref<Node> OnUpdate(ListView& view, int index);

    int listCount = 0;
};

/// A stock that the server draws for the player and replaces on each refresh.
class Shop_NormalShop : public ShopGridTab {
public:
    Ref<Text> TimeText, Cash, Money, Devil_Coin;

    void OpenShop() override;
    void SetInfoText() override;
    void SendPurcaseByList(int List_no, int Level) override;
    void On_Click_RefreshBtn();
    void sendRefreshList();

private:
    struct TimerFormats {
        std::string prefix, clock;
    };

    void sendNormalShopList();
    void sendNormalShopList_Res(const normalshoplistRes& answer);
    void sendRefreshList_Res(const normalshoplistRes& answer);
    void sendPurcase_Normal_Res(const Response& answer);
    void RefreshList(const normalshoplistRes& list);
    void fillSlot(ShopUI_ShopSlot& slot, size_t offerIndex) const override;
    void SetResources();
    void SetFreeTimer(int Time);
    void SetFormat();
    Routine TimeStart(int seconds);

    std::vector<normalshoplistRes::Shop_List> shopListData;
    std::optional<TimerFormats> m_formats;
    RoutineHandle m_timer;
    int purcaseItemId = 0;
    bool m_Is_Free_Refresh = false;
    int m_Refresh_Value = 0;
};

/// Lists the jewels. They are bought in `Shop_BuyCrystalPopup`.
class Shop_CrystalShop : public ShopGridTab {
public:
    /// The player's emeralds, in spite of its name, and crystal dust.
    Ref<Text> GoldText, CrystalText;

    void OpenShop() override;
    void SetInfoText() override;
    void SendPurcaseByList(int List_no, int Level) override;
    void sendCrystalShopList();
    void sendPurcase_Crystal_Res(const Response& answer);
    void SetResources();

private:
    void sendCrystalShopList_Res(const crystalshoplistRes& answer);
    void RefreshList(const crystalshoplistRes& list);
    void fillSlot(ShopUI_ShopSlot& slot, size_t offerIndex) const override;

    std::vector<crystalshoplistRes::List> shopListData;
};
