/*
 * Fills the growth pass, the VIP shop and the VIP rewards from the list answer that `UI_Shop`
 * holds, and sends their purchases and claims. `UI_Shop::SetData` calls a page's `SetText` and
 * then its `SetData`. The list rows rely on that same order, because they load a format into a
 * label and then fill it; a pass step needs the reverse, as its text shows the level that
 * `SetData` stores.
 */
#include "screens/shop/vip_pages.h"

#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/widgets/button.h"
#include "ui/texts.h"

REGISTER_COMPONENT(VipGrow, PackagePage, m_Dec, m_Value, m_Array_VipGrow_Box, m_Content, m_BuyBtn, OnClick_Buy);
REGISTER_COMPONENT(VipGrow_Box, UI_base, m_VipGrow, m_Count_Text, m_Count, m_GetBtn_Text, m_complete_Text,
                   m_NeedLevel_Text, m_lock_lv, m_GetBtn, m_Complete, OnClick_Get);
REGISTER_COMPONENT(vipShop, PackageListPage);
REGISTER_COMPONENT(vipShop_Content, PackageRow, m_vipShop, OnClick_Buy);
REGISTER_COMPONENT(vipReward, PackageListPage);
REGISTER_COMPONENT(vipReward_Content, PackageRow, m_vipReward, OnClick_Get, OnClick_Buy);

namespace {

// The key under which `chargeShopRow` finds the pass's required level and price.
constexpr ShopOffer GrowthPass{8, 1};
constexpr int BoughtLabel = 7055;

// Relies on `OfferLocked` and `OfferClaimed` being the lowest and highest status. Rows that get
// any other value leave their buttons as they were.
bool isKnownStatus(int status) { return status >= OfferLocked && status <= OfferClaimed; }

// The pages read their texts as one row of sub-queries: of a repeated id the first row counts.
void setFirstTexts(std::initializer_list<LabelText> labels) { setTexts("string_ui", labels, RepeatedRow::First); }

}  // namespace

void VipGrow::Init() {
    // `SetData` opens boxes but closes none, so without this the steps of an earlier, longer list
    // would stay visible.
    for (const auto& box : m_Array_VipGrow_Box) box->Close();
}

// The description is a format text, written only once the pass's level fills it. Read as one row of sub-queries, a
// repeated id gives its first row.
void VipGrow::SetText() { useLanguageFont({m_Dec}); }

void VipGrow::SetData() {
    const size_t count = std::min(offers().vipGrow.reward.size(), m_Array_VipGrow_Box.size());
    for (size_t index = 0; index < count; ++index) {
        VipGrow_Box& box = *m_Array_VipGrow_Box[index];
        // `SetData` comes first, because `SetText` writes the `needlevel` it stores.
        box.SetData(int(index));
        box.SetText();
        box.Open();
    }
    fitGridHeight(m_Content, m_Array_VipGrow_Box.at(0)->node(), count);
    showTerms();
}

void VipGrow::showTerms() {
    const auto terms = chargeShopRow(GrowthPass, RepeatedRow::Last);
    // Without the pass's terms the description, the price and the buy button keep their state.
    if (!terms) return;
    const int level = (*terms)["item_buy_type_value_1"], price = (*terms)["item_buy_value"];
    if (const auto description = textToShow("string_ui", 7051, RepeatedRow::First))
        m_Dec->setText(formatText(*description, level));
    // A master without the bought label leaves the price label empty.
    m_Value->setText(offers().vipGrow.purchase ? textToShow("string_ui", BoughtLabel, RepeatedRow::First).value_or("")
                                               : toText(price));
    // Whether an owned pass can be bought again is the server's to decide.
    const Info& info = userData().m_Info;
    // Both conditions must hold, and equality is enough. For level 5 and price 1000, VIP 5 with
    // 1000 can buy, while VIP 6 with 999 cannot.
    m_BuyBtn->setInteractable(info.vip_level >= level && info.game_cash >= price);
}

void VipGrow::OnClick_Buy() {
    playMenuClick();
    Buy();
}

void VipGrow::Buy() {
    // The hold belongs to the window, so a request under way from another page that uses it blocks
    // this purchase too.
    if (m_UI_Shop->claims.held()) return;
    sendForAnyCode(this, ApiRequest::buyVipGrow(), &VipGrow::buyVipGrowRes, m_UI_Shop->claims.hold());
}

void VipGrow::buyVipGrowRes(const receiveMonthlyPackageRes& answer) {
    logAnswer(answer);
    applyAnswer(answer);
}

void VipGrow_Box::SetData(int Index) {
    const auto& step = m_VipGrow->offers().vipGrow.reward.at(size_t(Index));
    shop_group_ID = step.shop_group_ID;
    shop_list_no = step.shop_list_no;
    needlevel = step.need_level;
    m_Count_Text->setText(concat("X", step.game_cash));
    m_Count->setText(toText(step.game_cash));
    // An unknown status still updates the keys and amounts above, but neither the cover nor the
    // button.
    if (!isKnownStatus(step.status)) return;

    // A ready step shows its claim button without the cover. A locked step that needs level 3
    // shows the cover with "Lv 3", and a claimed one shows the cover with the claimed text.
    m_Complete->setActive(step.status != OfferReady);
    m_GetBtn->setActive(step.status == OfferReady);
    if (step.status == OfferReady) return;
    if (step.status == OfferLocked) m_NeedLevel_Text->setText(concat("Lv ", needlevel));
    m_NeedLevel_Text->setActive(step.status == OfferLocked);
    m_complete_Text->setActive(step.status == OfferClaimed);
}

void VipGrow_Box::SetText() {
    setText(m_lock_lv, formatText(masterText("string_ui", 7052, RepeatedRow::First), needlevel));
    setFirstTexts({{7054, m_GetBtn_Text}, {7053, m_complete_Text}});
}

void VipGrow_Box::OnClick_Get() {
    playMenuClick();
    Get();
}

void VipGrow_Box::Get() { m_VipGrow->claim(ApiRequest::recieveVipGrow({{"shop_list_no", shop_list_no}})); }

void vipShop::SetData() {
    // Logged just when the answer holds the list at all; an absent list is different from one with
    // no offers.
    if (const auto count = rowCount()) Debug::LogWarning("vip 상점 :", *count);
    PackageListPage::SetData();
}

void vipShop_Content::SetText() {
    PackageRow::SetText();
    setFirstTexts({{7051, m_Dec}});
}

void vipShop_Content::SetData(int Index) {
    // Both `value()` and `at()` throw, so a row may be filled only while the held answer has this
    // list and an offer at that index.
    const RewardOffer& offer = m_vipShop->offers().vipShop.value().at(size_t(Index));
    showOffer(offer, offer.reward);
    // The label's own text is the format, so `SetText` must run before each fill. Rows count from
    // 0 and levels from 1: row 0 shows level 1.
    m_Dec->setText(formatText(m_Dec->text(), Index + 1));
    showOnly(Btn, offer.status);
}

void vipShop_Content::OnClick_Buy() {
    playMenuClick();
    Buy();
}

void vipShop_Content::Buy() { m_vipShop->claim(ApiRequest::buyVipShop(claimKeys())); }

void vipReward_Content::SetText() {
    setButtonTexts({7054, 7053});
    setFirstTexts({{7072, m_Dec}});
}

void vipReward_Content::SetData(int Index) {
    const RewardOffer& offer = m_vipReward->offers().vipReward.value().at(size_t(Index));
    showOffer(offer, offer.reward);
    m_Dec->setText(formatText(m_Dec->text(), Index + 1));
    if (!isKnownStatus(offer.status)) return;
    // Locked and ready share button 0, and the next line tells them apart. Locked shows it
    // disabled, ready shows it enabled, and claimed shows button 1 instead.
    showOnly(Btn, offer.status == OfferClaimed ? 1 : 0);
    Btn.at(0)->get<Button>()->setInteractable(offer.status == OfferReady);
}

void vipReward_Content::OnClick_Get() {
    playMenuClick();
    Get();
}

void vipReward_Content::Get() { m_vipReward->claim(ApiRequest::receiveVipReward(claimKeys())); }

void vipReward_Content::OnClick_Buy() { playMenuClick(); }
