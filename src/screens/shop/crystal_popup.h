#pragma once

#include "screens/shop/shop_records.h"
#include "ui/quantity_picker.h"

class Crystal_Level;
class Normal_Shop_PopupUI;

/// Where the player chooses a crystal's level and count. Its price has a material (1) and a currency (2) part.
class Shop_BuyCrystalPopup : public QuantityPicker {
public:
    Ref<Normal_Shop_PopupUI> Shop_popupUI;
    Ref<Node> ShopObject;
    Ref<Image> ItemFrame, ItemIcon, Resource1Icon, Resource2Icon;
    Ref<Text> ItemName, Ablilty, Count, Resource1Text, Resource2Text, MinMaxCount;
    /// From level 1 up.
    std::vector<Ref<Crystal_Level>> LevelList;

    /// The answer opens the popup.
    void sendDetailCrystalList(int List_No);
    void SetCrystalDetail(const crystalShopDetailRes& Data) { DetailList = Data; }
    /// Selects a level, and sets the count back to 1, or to 0 when not even one can be paid.
    void SetDetailIndex(int level);
    void SetCrystalInfoData(int id, int List_no);
    void SetCountText() override;

    void Close() override;
    void On_Click_Close_Btn() { close_popup(); }
    /// Unlike the other pickers' button, it chooses 0.
    void OnClickMin_Btn();
    void OnClickPurcase_Btn();

private:
    void sendDetailCrystalList_Res(const crystalShopDetailRes& answer);
    void SendCrystalPurcaseMsg(int item_id, int count, int list_no);
    void SendCrystalPurcaseMsg_Res(const Response& answer);
    void open_popup();
    void close_popup();

    const crystalShopDetailRes::List& selected() const { return DetailList.data.list.at(detailIndex); }
    std::optional<size_t> rowOfLevel(int level) const;
    void SetLevel(int level);
    void ChangeLevelValue() { SetCrystalInfoData(selected().item_id, m_List_no); }
    void setrequireValue();
    void SetresourceIcon();
    void SetresourceIconImage();
    void SetMinMax();
    void Setresource();
    void SetBuyCount();

    crystalShopDetailRes DetailList;
    size_t detailIndex = 0;
    int m_List_no = 0, m_crystal_id = 0, purcase_item_id = 0;
    /// Of each part: what it is paid in, its unit price (0 without that part) and the player's amount.
    int m_resourceType1 = 0, m_resourceType2const = 0;
    int m_resourceFinal1 = 0, m_resourceFinal2 = 0;
    int64_t haveResourcesValue1 = 0, haveResourcesValue2 = 0;
    /// The unit price that decides `max`.
    int activeRequireValue = 0;
    /// The emeralds that the purchase needs.
    int64_t requireValue = 0;
};

class Crystal_Level : public Component {
public:
    Ref<Shop_BuyCrystalPopup> Popup_UI;
    Ref<Text> LevelTxt;
    Ref<Node> OnImage;
    int Level = 0;

    void On_Click_Check() { Popup_UI->SetDetailIndex(Level); }
    /// Shows or hides the selection mark.
    void SetActive(bool input) { OnImage->setActive(input); }
    void On_Click_Close() { Close_Popup(); }
    void Close_Popup() { setActive(false); }

private:
    void onCreate() override;
};
