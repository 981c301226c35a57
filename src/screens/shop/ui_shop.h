#pragma once

#include "screens/shop/store_window.h"

class MonthlyPackage;
class weeklyPackage;
class SpecialPackage;
class limitPackage;
class VipGrow;
class vipShop;
class vipReward;

/// The package and VIP window. It holds the one list answer from which its seven pages draw.
class UI_Shop : public StoreWindow {
public:
    enum Tab { MonthlyTab = 1, WeeklyTab, SpecialTab, LimitedTab, GrowthTab, VipShopTab, VipRewardTab };

    /// What shows only while that tab is the current one.
    std::vector<Ref<Node>> m_On_menu_1, m_On_menu_2, m_On_menu_3, m_On_menu_4, m_On_menu_5, m_On_menu_6, m_On_menu_7;
    Ref<Text> m_menu_1_Top_text, m_menu_2_Top_text, m_menu_3_Top_text, m_menu_4_Top_text, m_menu_5_Top_text,
        m_menu_6_Top_text, m_menu_7_Top_text;
    Ref<MonthlyPackage> m_MonthlyPackage;
    Ref<weeklyPackage> m_weeklyPackage;
    Ref<SpecialPackage> m_SpecialPackage;
    Ref<limitPackage> m_limitPackage;
    Ref<VipGrow> m_VipGrow;
    Ref<vipShop> m_vipShop;
    Ref<vipReward> m_vipReward;

    /// The last list answer, refused or not.
    ::payshoplis2tRes payshoplis2tRes;
    /// The tab that the next list answer shows. The tab buttons do not change it.
    int TabNumber = MonthlyTab;

    void Create() { Payshoplist2(); }
    void SetText();
    void Open() override { openAnimating("Shop"); }
    /// Redraws the page of that tab from the held answer and shows it.
    void SetData(int Index);
    void Payshoplist2();
    /// Replaces the held answer, and tells whether the server accepted the request.
    bool takeList(const ::payshoplis2tRes& answer);

    // These open the external browser.
    void OnClick_Link_0();
    void OnClick_Link_1();

private:
    void Payshoplist2Res(const ::payshoplis2tRes& answer);
};
