/*
 * Runs the currency shop's window, its top bar and its popups. Opening the window or tapping a tab
 * button only asks that tab for its list; ActiveUI makes the switch once the list is there. Popups
 * are opened through Normal_Shop_PopupUI, whose Open must run first because it finds the shop
 * window that the refresh popup uses later. Purchases pass canPayInShop before they are sent and
 * applyShopPurchase after they are answered.
 */
#include "screens/shop/shop_ui.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/widgets/canvas.h"
#include "screens/home/game_main_ui.h"
#include "screens/shop/crystal_popup.h"
#include "screens/shop/item_shops.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(ShopMiddleUI, Component, m_Shop_UI, Info);
REGISTER_COMPONENT(Shop_UI, UI_base, MainCanvas, shopTapList, Active, On_Click_GoldBtn, On_Click_ShopBtn,
                   On_Click_CrystalBtn, On_Click_BackBtn);
REGISTER_COMPONENT(Shop_UI_Top, UI_base, On_Click_BtnClose);
REGISTER_COMPONENT(Shop_InvenFailPopup, Component, Popup_Base, Info, On_Click_OKBtn, On_Click_Cancle_Btn);
REGISTER_COMPONENT(Shop_Item_Get_Popup, Component, Info);
REGISTER_COMPONENT(Shop_RefreshPopup, Component, m_popupUI, MainMsg, subMsg, On_OK_Btn, On_Click_Close);
REGISTER_COMPONENT(Normal_Shop_PopupUI, UI_base, m_InvenFailPopup, m_BuyCrystalPopup, m_Item_Get_popup, m_RefreshPopup);

Normal_Shop_PopupUI& shopPopups() { return *homeUI().m_Normal_ShopPopup_UI; }

bool canPayInShop(int constId, int64_t price) {
    return Buy_Resource_Popup::Check_Const_ResourcePopup(constId, price, [] { homeUI().Close_Normal_Shop(); });
}

void applyShopPurchase(const Response& answer) {
    // Takes spirit pieces, where applyStoreClaim takes character pieces.
    applyHoldings(answer, Holdings::Info | Holdings::Consumables | Holdings::EquipPieces | Holdings::SpiritPieces);
}

void Shop_UI::openOn(shopMode mode) {
    MainCanvas->setActive(true);
    resetStaticTexts(*this, RepeatedRow::Last);
    SetMode(mode);
    setActive(true);
}

void Shop_UI::ActiveUI(shopMode mode) {
    // NONE is no index into the two lists, so before the first tab is shown there is nothing to
    // hide.
    if (CurrentMenu != NONE) {
        shopTapList.at(CurrentMenu)->setActive(false);
        Active.at(CurrentMenu)->setActive(false);
    }
    // Runs while the tab is still hidden, so its texts are in place when it appears.
    shopTapList.at(mode)->SetInfoText();
    shopTapList.at(mode)->setActive(true);
    Active.at(mode)->setActive(true);
    CurrentMenu = mode;
}

void Shop_UI_Top::Open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    UI_base::Open();
}

void Shop_UI_Top::On_Click_BtnClose() { homeUI().Close_Normal_Shop(); }

void Shop_InvenFailPopup::open_popup(int constValue) {
    resetStaticTexts(*this, RepeatedRow::Last);
    Const = constValue;
    SetText();
    setActive(true);
}

void Shop_InvenFailPopup::SetText() {
    // Without a row for the id the name is empty and the message is still shown.
    const std::string name =
        findText("string_msg", Const == shopPrice::Emeralds ? 110 : 0, RepeatedRow::Last).value_or("");
    setText(Info, withLineBreaks(msgFormat(200, RepeatedRow::Last, name)));
}

void Shop_InvenFailPopup::Close_popup() { Popup_Base->Close(); }

void Shop_Item_Get_Popup::Open_popup(int Item_ID) {
    SetData(Item_ID);
    setActive(true);
}

void Shop_Item_Get_Popup::SetData(int Item_ID) {
    // Where a language puts a space before the message, its text begins with one; the others get the blank here.
    const std::string message = masterText("string_msg", 502, RepeatedRow::First);
    setText(Info, concat(itemName(*dataManager().itemInfo(Item_ID), RepeatedRow::Last),
                         message.starts_with(' ') ? "" : " ", message));
}

void Shop_RefreshPopup::SetFormat() {
    // The two formats are read on first use and kept; each call of SetRefreshInfo only fills in
    // new numbers.
    if (!m_formats)
        m_formats = Formats{withLineBreaks(msgText(510, RepeatedRow::First)), msgText(432, RepeatedRow::First)};
}

void Shop_RefreshPopup::SetRefreshInfo(int data) {
    SetFormat();
    // Kept for On_OK_Btn, so the price checked there is the one the player was shown.
    m_value = data;
    setText(MainMsg, formatText(m_formats->question, msgText(110, RepeatedRow::Last), data));
    setText(subMsg, formatText(m_formats->balance, userData().m_Info.game_cash));
}

void Shop_RefreshPopup::Open_Popup() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setActive(true);
}

void Shop_RefreshPopup::Close_Popup() { m_popupUI->Close(); }

void Shop_RefreshPopup::On_OK_Btn() {
    // When the player cannot pay, the prompt is already open at this point and no request goes
    // out.
    if (!canPayInShop(shopPrice::Emeralds, m_value)) return;
    // The tab at SHOP must carry a Shop_NormalShop component, as the request is sent through it.
    m_popupUI->m_ShopUI->shopTapList.at(Shop_UI::SHOP)->get<Shop_NormalShop>()->sendRefreshList();
}

void Normal_Shop_PopupUI::Open() {
    UI_base::Open();
    // Looked up on the first opening and then kept. Shop_RefreshPopup::On_OK_Btn dereferences it,
    // so that popup must not be shown without passing through here.
    if (!m_ShopUI) m_ShopUI = homeUI().m_Normal_Shop_UI;
}

void Normal_Shop_PopupUI::Close() {
    UI_base::Close();
    // Each popup is hidden along with the host; otherwise the next Open would bring back an old
    // one beside the one asked for.
    m_InvenFailPopup->setActive(false);
    m_BuyCrystalPopup->Close();
    m_RefreshPopup->setActive(false);
    // The routine that would have hidden it has just stopped with the host.
    m_Item_Get_popup->Close_popup();
}

void Normal_Shop_PopupUI::Open_InvenFailPopup(int constValue) {
    Open();
    m_InvenFailPopup->open_popup(constValue);
}

void Normal_Shop_PopupUI::Open_BuyCrystalPopup(int List_no) {
    Open();
    m_BuyCrystalPopup->sendDetailCrystalList(List_no);
}

void Normal_Shop_PopupUI::Open_Item_Get_popup(int Item_ID) {
    // The notice's timer runs on this host, so the host must be open before the timer starts.
    Open();
    m_Item_Get_popup->Open_popup(Item_ID);
    m_itemNotice.show(*this, m_Item_Get_popup->node(), 1);
}

void Normal_Shop_PopupUI::Open_Refresh_popup(int value) {
    Open();
    // The price is filled in before the popup appears, so the one from an earlier refresh is not
    // seen.
    m_RefreshPopup->SetRefreshInfo(value);
    m_RefreshPopup->Open_Popup();
}
