/*
 * Fills the charge screen's three tabs from one answer of the shop server. `Create` writes the
 * captions and sends the request; `PayshoplistRes` keeps the answer in `_payshoplistRes`, then
 * fills the product boxes, the VIP progress and the two countdowns, and selects the tab that
 * `TabNumber` names. Code that wants another tab therefore sets `TabNumber` before it calls
 * `Create`. A bonus row claims through the screen, whose `BonusRes` calls `Create` again after a
 * success, so the lists are drawn from fresh server data.
 */
#include "screens/shop/ui_charge.h"

#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "screens/home/game_main_ui.h"
#include "screens/shop/ui_shop.h"
#include "ui/countdown.h"
#include "ui/fixed_rows.h"
#include "ui/resolution.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"
#include "ui/web_page.h"

REGISTER_COMPONENT(UI_Charge, StoreWindow, m_Canvas, m_On_Charge_Obj, m_On_VIP_Obj, m_On_Bonus_Obj, m_On_SingleBuy,
                   m_On_SumBuy, m_Charge_Text, m_On_Charge_Text, m_VIP_Text, m_On_VIP_Text, m_Bonus_Text,
                   m_On_Bonus_Text, m_Charge_dec, m_Charge_Content, m_Array_ChargeBox, m_VIP_dec, m_VIP_dec2,
                   m_Current_VIP, m_Next_VIP, m_VIP_Btn_Text, m_VIP_level, m_VIP_Info_Text, m_MAX_Bar, m_Current_Bar,
                   m_SingleBuy, m_On_SingleBuy_Text, m_SumBuy, m_On_SumBuy_Text, m_Time_text, m_Single_Time, m_Sum_Time,
                   m_Day_ChargeTotal_text, m_Day_ChargeTotal, listView, m_Webview_Back, CharGe, VIP, Bonus, NextVipInfo,
                   PrevVipInfo, OnClick_VipShopOpen, SingleBuy, SumBuy, OnClick_Link_0, OnClick_Link_1,
                   OnClick_WebviewBack);
REGISTER_COMPONENT(ChargeBox, Component, m_UI_Charge, m_EventText, m_BonusText, m_GetCount, m_Bonus, m_Price,
                   m_BonusObj);
REGISTER_COMPONENT(BonusItem, RewardRow, m_UI_Charge, OnClick_Charge, OnClick_Get, OnClick_Buy);

void UI_Charge::SetCamera() { useUiCamera(m_Canvas); }

void UI_Charge::Create() {
    SetText();
    Payshoplist();
}

void UI_Charge::Open() {
    isOpen = true;
    openAnimating("Charge");
}

void UI_Charge::OnClick_Close() {
    isOpen = false;
    StoreWindow::OnClick_Close();
}

void UI_Charge::PopupOpen(int Type) {
    isOpen = true;
    StoreWindow::PopupOpen(Type);
}

void UI_Charge::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    // The captions are read as one row of sub-queries: of a repeated id the first row counts.
    constexpr auto First = RepeatedRow::First;
    setTexts("string_ui", {{6200, m_Title_Text}, {6200, m_Charge_Text}, {6200, m_On_Charge_Text}}, First);
    setTexts("string_ui", {{6201, m_VIP_Text}, {6201, m_On_VIP_Text}, {6202, m_Bonus_Text}, {6202, m_On_Bonus_Text}},
             First);
    // The progress line is a format text; it keeps its last filled line until an answer fills it again.
    setTexts("string_ui", {{6208, m_VIP_Btn_Text}, {6204, m_Charge_dec}, {6204, m_VIP_dec2}}, First);
    setTexts("string_ui", {{6210, m_SingleBuy}, {6210, m_On_SingleBuy_Text}, {6211, m_SumBuy}}, First);
    setTexts("string_ui", {{6211, m_On_SumBuy_Text}, {6212, m_Time_text}, {6221, m_Day_ChargeTotal_text}}, First);
    // No text is written to these labels here, just their font. The VIP lines are filled from the
    // player's level and the answer, and the two times by the countdowns.
    useLanguageFont({m_VIP_dec, m_VIP_Info_Text, m_VIP_level, m_Single_Time, m_Sum_Time, m_Day_ChargeTotal});
    // The countdowns read these formats each time they write. `Create` calls `SetText` before it
    // sends the request, so the formats are loaded when the answer starts the countdowns.
    m_period = PeriodFormats::load();
}

void UI_Charge::Payshoplist() {
    // The hold goes along with the request. As long as `claims` is held, `BonusItem::Get` returns
    // without sending anything.
    sendForAnyCode(this, ApiRequest::GetUrl("/shop/payshoplist"), &UI_Charge::PayshoplistRes, claims.hold());
}

void UI_Charge::PayshoplistRes(const payshoplistRes& answer) {
    logAnswer(answer);
    // Stored before the check, so a refused answer replaces the held one too. It must also come
    // before the tab is selected, because `Bonus` reads its rows from here.
    _payshoplistRes = answer;
    if (!answer.accepted()) return;

    const auto& offers = answer.data.iap_list;
    showProducts(offers.list.charge);
    showVipProgress(offers.list.vip);
    if (TabNumber == ChargeTab) CharGe();
    if (TabNumber == VipTab) VIP();
    if (TabNumber == BonusTab) Bonus();
    // The running countdown is stopped before its handle is replaced. Otherwise a second answer,
    // such as the one after a bonus claim, could leave two countdowns writing to the same label.
    co_SingleBuy_Time.stop();
    co_SingleBuy_Time = startRoutine(StartSingleBuy_Time(offers.single_purchase_bonus_remain_time));
    co_SumBuy_Time.stop();
    co_SumBuy_Time = startRoutine(StartSumBuy_Time(offers.sum_purchase_bonus_remain_time));
}

void UI_Charge::showProducts(const std::vector<payshoplistRes::Charge>& products) {
    // All boxes are hidden first, so boxes left from a longer list disappear. With 8 boxes, 6
    // products show 6 and leave 2 hidden; of 10 products the last 2 are not shown.
    for (const auto& box : m_Array_ChargeBox) box->setActive(false);
    const size_t count = std::min(products.size(), m_Array_ChargeBox.size());
    for (size_t index = 0; index < count; ++index) {
        ChargeBox& box = *m_Array_ChargeBox[index];
        // Must run before `SetData`, which takes the bonus label's current text as its format.
        // After an earlier answer that label holds a finished line, so the format has to be loaded
        // again.
        box.SetText();
        box.SetData(products[index]);
        box.setActive(true);
    }
    // The first box gives the cell size, so the array must hold at least one box even when the
    // answer lists no product.
    fitGridHeight(m_Charge_Content, m_Array_ChargeBox.at(0)->node(), count);
}

void UI_Charge::selectTab(const std::vector<Ref<Node>>& shown) {
    for (const auto* tab : {&m_On_Charge_Obj, &m_On_VIP_Obj, &m_On_Bonus_Obj}) {
        // Lists are compared by address, so the chosen tab is not switched off on the way. It is
        // switched on last, so a node that stands in two lists ends up visible.
        if (tab != &shown) setAllActive(*tab, false);
    }
    setAllActive(shown, true);
}

void UI_Charge::VIP() {
    selectTab(m_On_VIP_Obj);
    // Starts at the player's own level, which also resets where `NextVipInfo` and `PrevVipInfo` go
    // on from.
    SetVipInfo(userData().m_Info.vip_level);
}

void UI_Charge::OnClick_VipShopOpen() {
    playMenuClick();
    VipShopOpen();
}

void UI_Charge::VipShopOpen() {
    UI_Shop& packages = *homeUI().m_UI_Shop;
    // Set before `Create`, because the shop's list answer opens whichever tab this names.
    packages.TabNumber = UI_Shop::VipShopTab;
    packages.Create();
    packages.SetText();
    packages.Open();
    isOpen = false;
    Close();
}

void UI_Charge::Bonus() {
    selectTab(m_On_Bonus_Obj);
    // `BonusItem::Get` records the claimed kind in `m_Bonus_Type`, so after a claim the player
    // returns to the same list. For a value that is neither kind, both lists stay as they were.
    if (m_Bonus_Type == Cumulative) SumBuy();
    if (m_Bonus_Type == SinglePurchase) SingleBuy();
}

void UI_Charge::SingleBuy() {
    setAllActive(m_On_SumBuy, false);
    setAllActive(m_On_SingleBuy, true);
    SingleBuyData();
}

void UI_Charge::SumBuy() {
    setAllActive(m_On_SingleBuy, false);
    setAllActive(m_On_SumBuy, true);
    SumBuyData();
}

const std::vector<RewardOffer>& UI_Charge::bonuses() const {
    const auto& bonus = _payshoplistRes.data.iap_list.list.bonus;
    // Any value other than `SinglePurchase` gives the cumulative list. The reference points into
    // the held answer, whose content the next answer replaces, so callers ask again instead of
    // keeping it.
    return Current_Tab == SinglePurchase ? bonus.single : bonus.sum;
}

void UI_Charge::showBonuses(BonusKind kind) {
    // Set first: `bonuses()` chooses by it, both for the count below and later for each row in
    // `OnUpdate`.
    Current_Tab = kind;
    listView->init(int(bonuses().size()), this, &UI_Charge::OnUpdate);
}

Ref<Node> UI_Charge::OnUpdate(ListView& view, int index) {
    // An index outside the list gives an empty node. `std::ssize` is signed, so a negative index
    // is not turned into a huge one by the comparison.
    if (index < 0 || index >= std::ssize(bonuses())) return {};
    const Ref<BonusItem> row = view.newItem<BonusItem>("BonusItem");
    row->Init();
    row->SetText();
    row->SetData(BonusKind(Current_Tab), bonuses()[size_t(index)]);
    row->SetText();
    return row->node();
}

void UI_Charge::BonusRes(const inAppShopPurchaseRes& answer) {
    Debug::LogWarning("보너스 획득");
    logAnswer(answer);
    // A refusal shows just the popup: the lists stay as they are and nothing is requested again.
    if (!answer.accepted()) return PopupOpen(Failed);
    applyStoreClaim(answer);
    // Makes the answer to the request that `Create` sends select the bonus tab again.
    TabNumber = BonusTab;
    Create();
    PopupOpen(Succeeded);
}

Routine UI_Charge::StartSingleBuy_Time(int time_) {
    Debug::LogWarning("남은 시간? : ", time_);
    return countDown(time_, [this](int64_t left) { m_Single_Time->setText(m_period.text(left)); });
}

Routine UI_Charge::StartSumBuy_Time(int time_) {
    return countDown(time_, [this](int64_t left) { m_Sum_Time->setText(m_period.text(left)); });
}

void UI_Charge::openPolicy(int index) {
    m_Webview = createWebPage();
    m_Webview->load(policyPage(index));
    m_Webview->setVisible(true);
    m_Webview_Back->setActive(true);
}

void UI_Charge::WebviewBack() {
    // The back button's handler may run before any page was opened, and then there is nothing to
    // destroy.
    if (m_Webview) m_Webview->node()->destroy();
    m_Webview_Back->setActive(false);
}

void ChargeBox::SetText() { setTexts("string_ui", {{6205, m_EventText}, {6206, m_BonusText}}, RepeatedRow::First); }

void ChargeBox::SetData(const payshoplistRes::Charge& product) {
    m_aos = product.aos_product_id;
    m_ios = product.ios_product_id;
    shop_list_no = product.shop_list_no;
    shop_group_ID = product.shop_group_ID;
    m_GetCount->setText(toText(product.pay_amount));
    m_Price->setText(productPrice(m_aos));
    m_BonusText->setText(formatText(m_BonusText->text(), product.bonus_amount));
    // The word may stand anywhere in the id, in lower case: "gem_bonus_1" shows the mark,
    // "gem_Bonus_1" does not.
    m_BonusObj->setActive(product.item_buy_id.find("bonus") != std::string::npos);
    m_BonusText->setActive(true);
}

void BonusItem::SetData(UI_Charge::BonusKind kind, const RewardOffer& bonus) {
    m_BonusType = kind;
    shop_list_no = bonus.shop_list_no;
    // The status serves as the index of the one button that stays visible.
    showOnly(Btn, bonus.status);
    const auto terms = chargeShopRow(bonus, RepeatedRow::Last);
    // Without a master row for the offer the condition counts as 0, and the description is still
    // written with that 0.
    const int condition = terms ? (*terms)["item_buy_value"].asInt() : 0;
    if (const auto format = findText("string_ui", kind == UI_Charge::SinglePurchase ? 6223 : 6217, RepeatedRow::Last))
        m_Dec->setText(formatText(*format, condition));
    showReward(bonus.reward);
}

void BonusItem::OnClick_Charge() {
    playMenuClick();
    Charge();
}

void BonusItem::Charge() {
    // The tab does not change at once. The screen switches when the answer to this new request
    // arrives.
    m_UI_Charge->TabNumber = UI_Charge::ChargeTab;
    m_UI_Charge->Create();
}

void BonusItem::OnClick_Get() {
    playMenuClick();
    Get();
}

void BonusItem::Get() {
    // While another request holds `claims`, a tap does nothing beyond its click sound.
    if (m_UI_Charge->claims.held()) return;
    m_UI_Charge->m_Bonus_Type = m_BonusType;
    const auto claim = [&](auto request) {
        // The answer goes to the screen and not to this row, since the list fills its rows anew
        // once the claim has reloaded them.
        sendForAnyCode(m_UI_Charge.get(), request({{"shop_list_no", shop_list_no}}), &UI_Charge::BonusRes,
                       m_UI_Charge->claims.hold());
    };
    // A kind of bonus that no list holds claims nothing.
    switch (m_BonusType) {
        case UI_Charge::SinglePurchase: return claim(ApiRequest::giveSingleBonus);
        case UI_Charge::Cumulative: return claim(ApiRequest::giveSumBonus);
    }
}

void BonusItem::OnClick_Buy() { playMenuClick(); }
