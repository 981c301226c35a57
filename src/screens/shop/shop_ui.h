#pragma once

// The currency shop: its window, top bar and popups. The tabs are in gold_shop.h and item_shops.h.

#include "net/claim_hold.h"
#include "ui/timed_notice.h"
#include "ui/ui_base.h"

struct Response;
class Shop_BuyCrystalPopup;
class Shop_UI;
class Normal_Shop_PopupUI;

/// The const ids and the item in which the shop's prices are given.
namespace shopPrice {
constexpr int Gold = 301, Emeralds = 302, DevilCoins = 305, GachaPoints = 306, CrystalDust = 92;
}

/// A tab of the window.
class ShopMiddleUI : public Component {
public:
    Ref<Shop_UI> m_Shop_UI;
    Ref<Text> Info;

    /// A slot was tapped.
    virtual void SendPurcaseByList(int /*List_no*/, int /*Level*/) {}
    /// Just before the tab is shown.
    virtual void SetInfoText() {}
    /// Asks for the tab's list, whose answer shows the tab.
    virtual void OpenShop() {}
    virtual void CloseShop() {}
};

class Shop_UI : public UI_base {
public:
    enum shopMode { BUYGOLD, SHOP, BUYCRYSTAL, NONE };

    Ref<Canvas> MainCanvas;
    /// The tabs and the marks on their buttons, by `shopMode`.
    std::vector<Ref<ShopMiddleUI>> shopTapList;
    std::vector<Ref<Node>> Active;
    shopMode CurrentMenu = NONE;
    /// Held from a purchase until its tab has been drawn again from the answer that follows it.
    ClaimHold purchases;

    void Open() override { openOn(SHOP); }
    void Open_GoldShop() { openOn(BUYGOLD); }
    /// The tab on show stays until the new one's list has come.
    void SetMode(shopMode mode) { shopTapList.at(mode)->OpenShop(); }
    void ActiveUI(shopMode mode);

    void On_Click_GoldBtn() { SetMode(BUYGOLD); }
    void On_Click_ShopBtn() { SetMode(SHOP); }
    void On_Click_CrystalBtn() { SetMode(BUYCRYSTAL); }
    /// The window is left by its top bar, and its texts have no formats: these do nothing.
    void On_Click_BackBtn() {}
    void setformat() {}

private:
    void openOn(shopMode mode);
};

class Shop_UI_Top : public UI_base {
public:
    void Open() override;
    void On_Click_BtnClose();
};

/// Tells that a currency has run out.
class Shop_InvenFailPopup : public Component {
public:
    Ref<Normal_Shop_PopupUI> Popup_Base;
    Ref<Text> Info;
    int Const = 0;

    void open_popup(int constValue);
    void SetText();
    void Close_popup();
    /// The notice leads nowhere, so its layout has no OK button.
    void On_Click_OKBtn() {}
    void On_Click_Cancle_Btn() { Close_popup(); }
};

/// Names the item that was just bought.
class Shop_Item_Get_Popup : public Component {
public:
    Ref<Text> Info;

    void Open_popup(int Item_ID);
    void SetData(int Item_ID);
    void Close_popup() { setActive(false); }
};

/// Confirms a paid refresh of the normal shop.
class Shop_RefreshPopup : public Component {
public:
    Ref<Normal_Shop_PopupUI> m_popupUI;
    Ref<Text> MainMsg, subMsg;

    /// `data` is the price in emeralds.
    void SetRefreshInfo(int data);
    void Open_Popup();
    void Close_Popup();
    /// The popup stays until the answer closes it.
    void On_OK_Btn();
    void On_Click_Close() { Close_Popup(); }

private:
    struct Formats {
        std::string question, balance;
    };

    void SetFormat();

    std::optional<Formats> m_formats;
    int m_value = 0;
};

/// Carries the popups. It has no backdrop of its own, so it stops no taps while it stays open without one.
class Normal_Shop_PopupUI : public UI_base {
public:
    Ref<Shop_InvenFailPopup> m_InvenFailPopup;
    Ref<Shop_BuyCrystalPopup> m_BuyCrystalPopup;
    Ref<Shop_Item_Get_Popup> m_Item_Get_popup;
    Ref<Shop_RefreshPopup> m_RefreshPopup;
    /// Empty until first opened.
    Ref<Shop_UI> m_ShopUI;

    void Open() override;
    void Close() override;

    void Open_InvenFailPopup(int constValue);
    /// The popup shows when the crystal's levels have come.
    void Open_BuyCrystalPopup(int List_no);
    /// For one second.
    void Open_Item_Get_popup(int Item_ID);
    void Open_Refresh_popup(int value);

private:
    TimedNotice m_itemNotice;
};

Normal_Shop_PopupUI& shopPopups();
/// Whether the player can pay. When not, a prompt opens whose OK leaves the currency shop for where more is sold.
bool canPayInShop(int constId, int64_t price);
/// Takes what a purchase changes into the player's state and the top bar.
void applyShopPurchase(const Response& answer);
