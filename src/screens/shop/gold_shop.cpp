/*
 * Sells the day's gold purchases, with the counts taken from the server and the emerald prices
 * from the local table `shop_gold`. Opening the tab, a new level and a finished purchase all lead
 * to `SendGoldShopList`, whose answer sets the count left and then the prices through
 * `SetPurcaseData`. List and purchase requests both put a hold on the window's `purchases`, and a
 * purchase is dropped while anything holds it.
 */
#include "screens/shop/gold_shop.h"

#include <map>
#include <numeric>

#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master_reads.h"
#include "net/api_request.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"shop_gold", "shop_gold_id shop_gold_buy_type_value"},
}};

}  // namespace

REGISTER_COMPONENT(GoldShop, ShopMiddleUI, GoldVlaue, GoldCount, PurcaseMax, PurcaseSingle, CashCount, MyGoldValue,
                   On_ClickBtnSingle, On_ClickBtnMax);

namespace {

/// Each ordinal at the price of its last row; nothing when the table has none of these ordinals.
std::optional<int> priceOfPurchases(int first, int last) {
    // Keyed by ordinal, so that a repeated row replaces a price and isn't added to it: rows (3,
    // 10), (3, 12), (4, 20) give 12 + 20 = 32.
    std::map<int, int> prices;
    for (const Row& row : masterDb().query(
             "SELECT shop_gold_id, shop_gold_buy_type_value FROM shop_gold WHERE shop_gold_id BETWEEN ? AND ?", first,
             last))
        prices[row[0]] = row[1];
    if (prices.empty()) return std::nullopt;
    return std::accumulate(prices.begin(), prices.end(), 0,
                           [](int sum, const auto& price) { return sum + price.second; });
}

}  // namespace

// The amounts show at once from the held data; the tab itself is brought up when the list answer
// arrives.
void GoldShop::OpenShop() {
    resetStaticTexts(*this, RepeatedRow::Last);
    SetResources();
    SendGoldShopList();
}

void GoldShop::SetInfoText() { setTexts("string_ui", {{8010, Info}}, RepeatedRow::Last, LineBreaks::SlashN); }

void GoldShop::SetResources() {
    CashCount->setText(toText(userData().m_Info.game_cash));
    MyGoldValue->setText(toText(userData().m_Info.game_money));
}

// The gold of a purchase grows with the level, which a battle may raise while the tab is shown.
void GoldShop::onUpdate() {
    const int level = userData().m_Info.user_level;
    // An update asks once for each new level. After a rise from 11 to 12 `currentUserLevel` stays
    // 11 until the answer, and `m_askedAtLevel`, already 12, stops the updates in between from
    // asking again.
    if (!isFirstInit && level != currentUserLevel && level != m_askedAtLevel) SendGoldShopList();
}

void GoldShop::SendGoldShopList() {
    m_askedAtLevel = userData().m_Info.user_level;
    send(this, ApiRequest::GetUrl("/shop/goldshoplist"), &GoldShop::SendGoldShopList_Res,
         {.finished = m_Shop_UI->purchases.hold()});
}

void GoldShop::SendGoldShopList_Res(const goldshoplistRes& answer) {
    applyHoldings(answer, Holdings::Info | Holdings::Consumables | Holdings::EquipPieces);
    purcaseCount = answer.data.list.purchase_count;
    GoldVlaue->setText(toText(answer.data.list.gold));
    GoldCount->setText(toText(purcaseCount));
    m_Shop_UI->ActiveUI(Shop_UI::BUYGOLD);
    // Read after the holdings are applied. A level that came with this answer thus doesn't set off
    // another request.
    currentUserLevel = m_askedAtLevel = userData().m_Info.user_level;
    isFirstInit = false;
    SetPurcaseData();
}

void GoldShop::SetPurcaseData() {
    // With 47 of 50 left, three are bought and the next ordinal is 50 - 47 + 1 = 4; the price of
    // all that are left then sums ordinals 4 to 50.
    purcasedCount = today_max_purcaseCount - purcaseCount + 1;
    if (purcaseCount < 1) {
        Cash_count = Cash_count_max = 0;
    } else {
        Cash_count = priceOfPurchases(purcasedCount, purcasedCount).value_or(Cash_count);
        Cash_count_max = priceOfPurchases(purcasedCount, today_max_purcaseCount).value_or(0);
    }
    PurcaseMax->setText(toText(Cash_count_max));
    PurcaseSingle->setText(toText(Cash_count));
}

void GoldShop::On_ClickBtnSingle() {
    if (canPayInShop(shopPrice::Emeralds, Cash_count) && purcaseCount > 0) SendGoldPurcaseMsg(1);
}

// All or nothing: the emeralds must cover the whole sum, and one request carries the full count.
void GoldShop::On_ClickBtnMax() {
    if (userData().m_Info.game_cash >= Cash_count_max && purcaseCount > 0) SendGoldPurcaseMsg(purcaseCount);
}

void GoldShop::SendGoldPurcaseMsg(int count) {
    if (m_Shop_UI->purchases.held()) return;
    send(this, ApiRequest::receivegoldShopPurcharse({{"count", count}}), &GoldShop::SendGoldPurcaseMsg_Res,
         {.finished = m_Shop_UI->purchases.hold()});
}

void GoldShop::SendGoldPurcaseMsg_Res(const Response& answer) {
    applyShopPurchase(answer);
    // `purcaseCount` changes with the list answer, not here, so the list has to be asked for again
    // after a purchase.
    SendGoldShopList();
    SetPurcaseData();
    SetResources();
    sounds().playFx(SFX::SE_Shop);
}
