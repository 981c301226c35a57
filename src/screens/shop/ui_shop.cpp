/*
 * Runs the package window, whose seven tabs draw from one held list answer. `Create` sends the
 * request, `takeList` stores the answer, and `Payshoplist2Res` passes `TabNumber` to `SetData`,
 * which fills that tab's page and switches the visible objects. A caller that wants a certain tab
 * sets `TabNumber` before the answer arrives.
 */
#include "screens/shop/ui_shop.h"

#include "data/holdings.h"
#include "data/query_log.h"
#include "engine/platform/services.h"
#include "screens/shop/packages.h"
#include "screens/shop/vip_pages.h"
#include "ui/fixed_rows.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(UI_Shop, StoreWindow, m_On_menu_1, m_On_menu_2, m_On_menu_3, m_On_menu_4, m_On_menu_5, m_On_menu_6,
                   m_On_menu_7, m_menu_1_Top_text, m_menu_2_Top_text, m_menu_3_Top_text, m_menu_4_Top_text,
                   m_menu_5_Top_text, m_menu_6_Top_text, m_menu_7_Top_text, m_MonthlyPackage, m_weeklyPackage,
                   m_SpecialPackage, m_limitPackage, m_VipGrow, m_vipShop, m_vipReward, SetData, OnClick_Link_0,
                   OnClick_Link_1);

void UI_Shop::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    // Paired with `titles` by position, so both arrays need the same order and length.
    constexpr std::array TitleIds{7000, 7010, 7030, 7040, 7050, 7060, 7070};
    const std::array titles{m_menu_1_Top_text, m_menu_2_Top_text, m_menu_3_Top_text, m_menu_4_Top_text,
                            m_menu_5_Top_text, m_menu_6_Top_text, m_menu_7_Top_text};
    writeLog(LogLevel::Warning, textsRowQuery("string_ui", TitleIds));
    // Read as one row of sub-queries: of a repeated id the first row counts.
    for (size_t tab = 0; tab < titles.size(); ++tab) {
        setTexts("string_ui", {{TitleIds.at(tab), titles.at(tab)}}, RepeatedRow::First);
    }
    useLanguageFont({m_Title_Text});
}

void UI_Shop::SetData(int Index) {
    // The order must follow `Tab`, which starts at 1: `VipShopTab` is 6 and picks entry 5,
    // `m_vipShop`.
    const std::pair<PackagePage&, std::vector<Ref<Node>>&> tabs[]{
        {*m_MonthlyPackage, m_On_menu_1}, {*m_weeklyPackage, m_On_menu_2}, {*m_SpecialPackage, m_On_menu_3},
        {*m_limitPackage, m_On_menu_4},   {*m_VipGrow, m_On_menu_5},       {*m_vipShop, m_On_menu_6},
        {*m_vipReward, m_On_menu_7}};
    // An index outside 1 to 7 leaves the window as it is and keeps the array access below within
    // bounds.
    if (Index < MonthlyTab || Index > VipRewardTab) return;

    const auto& [page, shown] = tabs[Index - MonthlyTab];
    // The growth page opens as many step boxes as the answer has steps, so boxes left from before
    // are closed first.
    if (Index == GrowthTab) m_VipGrow->Init();
    page.SetText();
    page.SetData();
    for (const auto& [other, objects] : tabs) {
        if (&other != &page) setAllActive(objects, false);
    }
    setAllActive(shown, true);
}

void UI_Shop::Payshoplist2() {
    sendForAnyCode(this, ApiRequest::GetUrl("/shop/payshoplist2"), &UI_Shop::Payshoplist2Res, claims.hold());
}

bool UI_Shop::takeList(const ::payshoplis2tRes& answer) {
    // Replaced even by a refused answer, while the player's holdings change just for an accepted
    // one.
    payshoplis2tRes = answer;
    if (answer.accepted()) {
        applyHoldings(answer, Holdings::Info);
    } else {
        logAnswer(answer);
    }
    return answer.accepted();
}

void UI_Shop::Payshoplist2Res(const ::payshoplis2tRes& answer) {
    // After a refusal the pages are not redrawn.
    if (takeList(answer)) SetData(TabNumber);
}

void UI_Shop::OnClick_Link_0() { openAddress(policyPage(0)); }

void UI_Shop::OnClick_Link_1() { openAddress(policyPage(1)); }
