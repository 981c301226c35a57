#pragma once

#include "screens/shop/reward_row.h"
#include "screens/shop/store_window.h"
#include "ui/countdown.h"

namespace engine {
class ListView;
class WebView;
}  // namespace engine
class ChargeBox;

/// The top-up screen: emerald products, the VIP level with its benefits, and the purchase bonuses.
class UI_Charge : public StoreWindow {
public:
    enum Tab { ChargeTab, VipTab, BonusTab };
    /// Whole-number kinds, as the lists number them; a kind that no list holds is a value too.
    enum BonusKind : int { SinglePurchase, Cumulative };

    /// One benefit of a VIP level.
    struct VipInfo {
        std::string Dec, Value;
    };

    Ref<Canvas> m_Canvas;
    /// What shows only while that tab, or that bonus list, is selected.
    std::vector<Ref<Node>> m_On_Charge_Obj, m_On_VIP_Obj, m_On_Bonus_Obj, m_On_SingleBuy, m_On_SumBuy;
    Ref<Text> m_Charge_Text, m_On_Charge_Text, m_VIP_Text, m_On_VIP_Text, m_Bonus_Text, m_On_Bonus_Text;

    Ref<Text> m_Charge_dec;
    Ref<Node> m_Charge_Content;
    std::vector<Ref<ChargeBox>> m_Array_ChargeBox;

    Ref<Text> m_VIP_dec, m_VIP_dec2, m_Current_VIP, m_Next_VIP, m_VIP_Btn_Text, m_VIP_level, m_VIP_Info_Text;
    Ref<Image> m_MAX_Bar, m_Current_Bar;

    Ref<Text> m_SingleBuy, m_On_SingleBuy_Text, m_SumBuy, m_On_SumBuy_Text;
    Ref<Text> m_Time_text, m_Single_Time, m_Sum_Time, m_Day_ChargeTotal_text, m_Day_ChargeTotal;
    Ref<ListView> listView;

    Ref<Node> m_Webview_Back;
    Ref<WebView> m_Webview;

    /// The tab that the next answer selects. The tab buttons do not change it.
    int TabNumber = ChargeTab;
    /// The bonus list of the last claim, and the one on show.
    int m_Bonus_Type = SinglePurchase, Current_Tab = SinglePurchase;
    int m_Current_vipInfoLevel = 0;
    /// Holds back the offline reward's popup.
    bool isOpen = false;
    /// The last answer, refused or not.
    payshoplistRes _payshoplistRes;

    void SetCamera();
    void Create();
    void Open() override;
    void OnClick_Close() override;
    void PopupOpen(int Type) override;
    void SetText();
    void Payshoplist();

    void CharGe() { selectTab(m_On_Charge_Obj); }
    void VIP();
    void Bonus();

    void SetVipInfo(int Viplevel_);
    void NextVipInfo();
    void PrevVipInfo();
    void OnClick_VipShopOpen();
    void VipShopOpen();

    void SingleBuy();
    void SumBuy();
    void SingleBuyData() { showBonuses(SinglePurchase); }
    void SumBuyData() { showBonuses(Cumulative); }
    void BonusRes(const inAppShopPurchaseRes& answer);

    void OnClick_Link_0() { openPolicy(0); }
    void OnClick_Link_1() { openPolicy(1); }
    void OnClick_WebviewBack() { WebviewBack(); }
    void WebviewBack();

private:
    void PayshoplistRes(const payshoplistRes& answer);
    void showProducts(const std::vector<payshoplistRes::Charge>& products);
    void showVipProgress(const payshoplistRes::Vip& vip);
    void selectTab(const std::vector<Ref<Node>>& shown);
    const std::vector<RewardOffer>& bonuses() const;
    void showBonuses(BonusKind kind);
    Ref<Node> OnUpdate(ListView& view, int index);
    Routine StartSingleBuy_Time(int time_);
    Routine StartSumBuy_Time(int time_);
    void openPolicy(int index);

    PeriodFormats m_period;
    RoutineHandle co_SingleBuy_Time, co_SumBuy_Time;
};

/// One emerald product.
class ChargeBox : public Component {
public:
    Ref<UI_Charge> m_UI_Charge;
    Ref<Text> m_EventText, m_BonusText, m_GetCount, m_Bonus, m_Price;
    Ref<Node> m_BonusObj;

    std::string m_aos, m_ios;
    int shop_list_no = 0, shop_group_ID = 0;

    void SetText();
    /// After `SetText`, which loads the bonus line's format.
    void SetData(const payshoplistRes::Charge& product);
};

/// One purchase bonus.
class BonusItem : public RewardRow {
public:
    Ref<UI_Charge> m_UI_Charge;
    UI_Charge::BonusKind m_BonusType = UI_Charge::SinglePurchase;

    void SetData(UI_Charge::BonusKind kind, const RewardOffer& bonus);
    void OnClick_Charge();
    void Charge();
    void OnClick_Get();
    void Get();
    /// Only sounds.
    void OnClick_Buy();

private:
    int shop_list_no = 0;
};
