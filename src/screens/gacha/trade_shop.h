#pragma once

// The trade shop page, with its tabs, rows and quantity popup.

#include "screens/gacha/gacha_records.h"
#include "screens/gacha/offers.h"

namespace engine {
class ListView;
}
class GachaUI;
class GachaVelmoraShopUI;

class GachaBuyItemVelmoraInfoPopup : public GachaOfferPopup {
public:
    Ref<GachaVelmoraShopUI> m_VelmoraUI;

    /// A `maxCount` below 1 sets no limit.
    void setdata(int id, int group_ID, int List_ID, int maxCount);
    /// Chooses 0, unlike the other quantity popups.
    void OnClickMin_Btn();
    void OnClickPurcase_Btn();
};

/// The tab of a shop group, which shows the item that mostly pays there.
class GachaVelmoraShopBtn : public Component {
public:
    Ref<GachaVelmoraShopUI> m_VelmoraShopUI;
    int Group_Value = 0, Item_id = 0;
    Ref<Image> Border, Icon;
    Ref<Text> Name, Count;

    void SetItemSlot();
    void SetItemCount();
    void OnClickBtn();
};

class GachaVelmoraTradeSlot : public GachaOfferRow {
public:
    Ref<Text> Count, BuyValue, HaveCount, RemainCount;
    Ref<Image> Rank;
    Ref<GachaBuyItemVelmoraInfoPopup> buyPopup;

    int m_group_id = 0, m_list_no = 0;
    /// Purchases left.
    int m_value = 0;
    int m_Item_Package_Type = 0;

    void SetItemSlot(int id, int list_no, int value, int group_id);
    void on_Click_Purcase();

private:
    bool isLimited() const;
    void SetTextListNum();
    void updatePurcaseButton();
    void UpdateCount(const Item_base& item);
};

class GachaVelmoraShopUI : public Component {
public:
    Ref<GachaUI> m_gachaUI;
    Ref<GachaBuyItemVelmoraInfoPopup> m_buyPopup;
    Ref<Text> ListResetTimer;
    std::vector<Ref<GachaVelmoraShopBtn>> BtnList;
    Ref<ListView> listView;

    gacha_ShopList_res ShopListData;
    /// The group of the list that is shown, not of one that is only asked for.
    int selectGroupNum = 0;
    /// Seconds until the shown list resets, lowered as its countdown runs.
    int remainTime = 0;
    /// The countdown's format, read as one row at the first opening and kept; of a repeated id the first row counts.
    FormatTexts m_Dic_Format{RepeatedRow::First};
    /// A list request is under way; others are dropped meanwhile.
    bool VelmoraShopViewFlag = false;
    /// The tabs are filled at the first opening only; later openings refresh their counts.
    bool isFirstSetBtn = true;

    void activeUI();
    void sendVelmoraShopList(int listNum);
    void BtnShopList(int Shop_Group_Number) { sendVelmoraShopList(Shop_Group_Number); }
    void Settimer(int Time);
    void SendPurcaseMessage(int groupNum, int Listno, int count);

private:
    void sendVelmoraShopList_Res(const gacha_ShopList_res& answer, int group);
    void SendPurcaseMessage_Res(const gacha_purchaseGachaShop_res& answer);
    void refreshTabs();
    Ref<Node> OnUpdate(ListView& list, int index);

    RoutineHandle m_timer;
};
