#pragma once

// The three VIP pages of `UI_Shop`.

#include "screens/shop/package_page.h"

class VipGrow_Box;

/// The growth pass, whose steps give emeralds as the VIP level rises.
class VipGrow : public PackagePage {
public:
    Ref<Text> m_Dec, m_Value;
    std::vector<Ref<VipGrow_Box>> m_Array_VipGrow_Box;
    Ref<Node> m_Content;
    Ref<Button> m_BuyBtn;

    VipGrow() : PackagePage(UI_Shop::GrowthTab) {}

    void Init();
    void SetText() override;
    void SetData() override;
    void OnClick_Buy();
    void Buy();

private:
    void showTerms();
    void buyVipGrowRes(const receiveMonthlyPackageRes& answer);
};

/// One step of the pass.
class VipGrow_Box : public UI_base {
public:
    Ref<VipGrow> m_VipGrow;
    Ref<Text> m_Count_Text, m_Count, m_GetBtn_Text, m_complete_Text, m_NeedLevel_Text, m_lock_lv;
    Ref<Button> m_GetBtn;
    /// Covers a step that is locked or claimed.
    Ref<Node> m_Complete;
    int needlevel = 0, shop_group_ID = 0, shop_list_no = 0;

    void SetData(int Index);
    /// After `SetData`, whose level it shows.
    void SetText();
    void OnClick_Get();
    void Get();
};

/// One offer for each VIP level.
class vipShop : public PackageListPage {
public:
    vipShop() : PackageListPage(UI_Shop::VipShopTab) {}

    void SetData() override;

private:
    std::optional<int> rowCount() const override { return lengthOf(offers().vipShop); }
};

class vipShop_Content : public PackageRow {
public:
    Ref<vipShop> m_vipShop;

    /// Also loads the title's format, which `SetData` fills.
    void SetText() override;
    void SetData(int Index) override;
    void OnClick_Buy();
    void Buy();
};

/// One gift for each VIP level.
class vipReward : public PackageListPage {
public:
    vipReward() : PackageListPage(UI_Shop::VipRewardTab) {}

    void SetText() override { setLoggedText(m_Dec_Text, 7071, "string_ui", RepeatedRow::First); }

private:
    std::optional<int> rowCount() const override { return lengthOf(offers().vipReward); }
};

/// It has two buttons: the claim, which is disabled while the reward is locked, and "claimed".
class vipReward_Content : public PackageRow {
public:
    Ref<vipReward> m_vipReward;

    void SetText() override;
    void SetData(int Index) override;
    void OnClick_Get();
    void Get();
    /// Only sounds.
    void OnClick_Buy();
};
