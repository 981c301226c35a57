/*
 * Runs two shop tabs on one grid: `ShopGridTab` cuts a list of offers into lines of slots and lets
 * the derived tab fill each slot. In both tabs an answer goes through the holdings, then
 * `RefreshList`, then `SetListItemTotalCount`. `shopListData` must be replaced before the count is
 * set, because the slots index into it. The normal shop sends a purchase itself and then fetches
 * its stock again, while the crystal shop passes the chosen offer to a popup.
 */
#include "screens/shop/item_shops.h"

#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/shop/shop_slot.h"
#include "ui/countdown.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(ShopGridTab, ShopMiddleUI, listView);
REGISTER_COMPONENT(Shop_NormalShop, ShopGridTab, TimeText, Cash, Money, Devil_Coin, On_Click_RefreshBtn);
REGISTER_COMPONENT(Shop_CrystalShop, ShopGridTab, GoldText, CrystalText);

namespace {

// Has to match the length of `SlotList` in a line. With four slots there, a line's fourth offer
// would show again as the first of the next line.
constexpr int SlotsPerLine = 3;
constexpr Holdings ListHoldings = Holdings::Info | Holdings::Consumables | Holdings::EquipPieces;

}  // namespace

void ShopGridTab::SetListItemTotalCount(int count) {
    // Set before `init`, since `OnUpdate` compares offers with it.
    listCount = std::max(count, 0);
    listView->init(ListView::rowsFor(listCount, SlotsPerLine), this, &ShopGridTab::OnUpdate);
}

Ref<Node> ShopGridTab::OnUpdate(ListView& view, int index) {
    if (index < 0) return {};
    const auto line = view.newItem<ShopUI_ShopSlotList>("ShopSlotList");
    int offer = index * SlotsPerLine;
    for (const auto& slot : line->SlotList) {
        // `fillSlot` reads its row with `at`, which throws past the end, so a slot without an
        // offer must not reach it.
        if (offer < listCount) fillSlot(*slot, size_t(offer));
        slot->setActive(offer++ < listCount);
    }
    return line->node();
}

void Shop_NormalShop::OpenShop() {
    resetStaticTexts(*this, RepeatedRow::Last);
    SetResources();
    sendNormalShopList();
}

void Shop_NormalShop::SetInfoText() { setTexts("string_ui", {{8003, Info}}, RepeatedRow::Last, LineBreaks::SlashN); }

void Shop_NormalShop::SetResources() {
    const ::Info& info = userData().m_Info;
    Cash->setText(toText(info.game_cash));
    Money->setText(toText(info.game_money));
    Devil_Coin->setText(toText(info.game_set_mage_coin));
}

void Shop_NormalShop::sendNormalShopList() {
    send(this, ApiRequest::GetUrl("/shop/normalshoplist"), &Shop_NormalShop::sendNormalShopList_Res,
         {.finished = m_Shop_UI->purchases.hold()});
}

void Shop_NormalShop::sendNormalShopList_Res(const normalshoplistRes& answer) {
    // The stock, the tab and the countdown all come from this answer. `SetFreeTimer` is called
    // here alone; a refresh answer leaves the running countdown as it is.
    applyHoldings(answer, ListHoldings);
    RefreshList(answer);
    m_Shop_UI->ActiveUI(Shop_UI::SHOP);
    SetFreeTimer(answer.data.list.remain_time);
}

void Shop_NormalShop::RefreshList(const normalshoplistRes& list) {
    const auto& stock = list.data.list;
    // The refresh terms are taken before the stock is checked. An answer without `shop_list`
    // therefore still updates them, while the grid keeps its former offers.
    m_Is_Free_Refresh = stock.free_refresh;
    m_Refresh_Value = stock.refreshMoney;
    if (!stock.shop_list) return Debug::LogWarning("The normal shop's answer has no shop_list");
    shopListData = *stock.shop_list;
    SetListItemTotalCount(int(shopListData.size()));
}

void Shop_NormalShop::fillSlot(ShopUI_ShopSlot& slot, size_t offerIndex) const {
    const auto& row = shopListData.at(offerIndex);
    slot.SetSlot(row.item_id, row.item_give_value, row.price_type, row.price, ShopUI_ShopSlot::Plain, row.shop_list_no,
                 row.sale);
    slot.SetSoldOut(row.buy_count);
}

void Shop_NormalShop::SetFormat() {
    // Both texts are read at the first countdown and kept for later ones. `TimeStart` dereferences
    // `m_formats`, so this has to run before it.
    if (!m_formats) m_formats = TimerFormats{uiText(8004, RepeatedRow::First), uiText(5544, RepeatedRow::First)};
}

void Shop_NormalShop::SetFreeTimer(int Time) {
    SetFormat();
    // Stopped before the check, so that two countdowns never write to `TimeText` and a time below
    // 1 also ends the old one.
    m_timer.stop();
    if (Time < 1) return;
    TimeText->setActive(true);
    m_timer = startRoutine(TimeStart(Time));
}

Routine Shop_NormalShop::TimeStart(int seconds) {
    return countDown(seconds, [this](int64_t left) {
        setText(TimeText, m_formats->prefix + timeOfDayText(m_formats->clock, left));
    });
}

// A free refresh is sent straight away. Otherwise the popup shows the price first, and nothing is
// sent from here.
void Shop_NormalShop::On_Click_RefreshBtn() {
    if (m_Is_Free_Refresh) return sendRefreshList();
    shopPopups().Open_Refresh_popup(m_Refresh_Value);
}

void Shop_NormalShop::sendRefreshList() {
    if (m_Shop_UI->purchases.held()) return;
    send(this, ApiRequest::receivenormalShopRefresh(), &Shop_NormalShop::sendRefreshList_Res,
         {.finished = m_Shop_UI->purchases.hold()});
}

void Shop_NormalShop::sendRefreshList_Res(const normalshoplistRes& answer) {
    applyHoldings(answer, ListHoldings);
    RefreshList(answer);
    // Reached after a free refresh too, where this tab opened no popup.
    shopPopups().Close();
    SetResources();
}

void Shop_NormalShop::SendPurcaseByList(int List_no, int) {
    if (m_Shop_UI->purchases.held()) return;
    send(this, ApiRequest::receivenormalShopPurchase({{"shop_list_no", List_no}}),
         &Shop_NormalShop::sendPurcase_Normal_Res, {.finished = m_Shop_UI->purchases.hold()});
    // `List_no` is the server's number for the row, not an index, hence the search. The item's id
    // is kept because the handler of the purchase answer needs it for its popup.
    const auto row = std::ranges::find(shopListData, List_no, &normalshoplistRes::Shop_List::shop_list_no);
    if (row != shopListData.end()) purcaseItemId = row->item_id;
}

// The holdings must be applied before `SetResources` reads them. The stock is fetched again at the
// end, since a slot's sold-out state follows the `buy_count` in the list.
void Shop_NormalShop::sendPurcase_Normal_Res(const Response& answer) {
    applyShopPurchase(answer);
    SetResources();
    shopPopups().Open_Item_Get_popup(purcaseItemId);
    sounds().playFx(SFX::SE_Shop);
    sendNormalShopList();
}

void Shop_CrystalShop::OpenShop() {
    SetResources();
    sendCrystalShopList();
}

void Shop_CrystalShop::SetInfoText() { setTexts("string_ui", {{8100, Info}}, RepeatedRow::Last, LineBreaks::SlashN); }

void Shop_CrystalShop::SetResources() {
    GoldText->setText(toText(userData().m_Info.game_cash));
    // Crystal dust is counted among the consumable items, unlike the emeralds, which are a field
    // of `m_Info`.
    CrystalText->setText(toText(heldCount(userData().m_Dic_consume_item, shopPrice::CrystalDust)));
}

void Shop_CrystalShop::sendCrystalShopList() {
    send(this, ApiRequest::GetUrl("/shop/crystalshoplist"), &Shop_CrystalShop::sendCrystalShopList_Res,
         {.finished = m_Shop_UI->purchases.hold()});
}

void Shop_CrystalShop::sendCrystalShopList_Res(const crystalshoplistRes& answer) {
    applyHoldings(answer, ListHoldings | Holdings::SpiritPieces);
    RefreshList(answer);
    m_Shop_UI->ActiveUI(Shop_UI::BUYCRYSTAL);
}

void Shop_CrystalShop::RefreshList(const crystalshoplistRes& list) {
    // Without a list the old offers stay in the grid, and the caller still brings up the tab.
    if (!list.data.list) return Debug::LogWarning("The crystal shop's answer has no list");
    shopListData = *list.data.list;
    SetListItemTotalCount(int(shopListData.size()));
}

// A row that names both a currency and a material is listed at its price in the currency.
void Shop_CrystalShop::fillSlot(ShopUI_ShopSlot& slot, size_t offerIndex) const {
    using enum ShopUI_ShopSlot::PriceMode;
    const auto& row = shopListData.at(offerIndex);
    // The order of the tests decides: `const_id` 2 with `need_item_id` 5 gives (2, InCurrency), 0
    // with 5 gives (5, InItem), and 0 with 0 gives (0, Plain). The amount is `row.value` in all
    // three cases.
    const auto [priceId, mode] = row.const_id > 0       ? std::pair(row.const_id, InCurrency)
                                 : row.need_item_id > 0 ? std::pair(row.need_item_id, InItem)
                                                        : std::pair(0, Plain);
    slot.SetSlot(row.item_id, row.item_give_value, priceId, row.value, mode, row.shop_list_no, 0);
}

void Shop_CrystalShop::SendPurcaseByList(int List_no, int) { shopPopups().Open_BuyCrystalPopup(List_no); }

// Unlike the normal shop's handler, this one neither fetches the list again nor opens a popup.
void Shop_CrystalShop::sendPurcase_Crystal_Res(const Response& answer) {
    applyShopPurchase(answer);
    SetResources();
}
