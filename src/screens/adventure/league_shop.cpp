/*
 * Runs the arena's shop: a list of offers, and a popup in which the player picks a count and buys.
 * The list is requested on SetData and its rows are filled when the answer arrives; a row hands
 * its item and unit price to the popup. In the popup each change of count goes through `choose`,
 * which refreshes price, count and button together. An accepted purchase updates the player's
 * holdings first, then the points on show.
 */
#include "screens/adventure/league_shop.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master_reads.h"
#include "engine/core/numbers.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "net/answer_log.h"
#include "screens/adventure/adventure.h"
#include "screens/adventure/pvp_mode.h"
#include "screens/equipment/equipment_views.h"
#include "screens/home/game_main_ui.h"
#include "ui/fixed_rows.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"league_shop", "list_no item_id price"},
}};

}  // namespace

REGISTER_COMPONENT(pvp_Shop, UI_base, m_PvpMode, m_Shop_Buy_Popup, m_pvp_ShopItem, vp_point);
REGISTER_COMPONENT(pvp_ShopItem, UI_base, m_pvp_Shop, m_ItemBg, m_Icon, m_Price_Icon, m_ItemName, m_Price, Buy_open);
REGISTER_COMPONENT(Shop_Buy_Popup, UI_base, m_Line, m_Icon, m_ItemName, m_SubName, m_Dec, m_Count, m_BuyCount, m_price,
                   m_BuyBtn, CountUp, CountDown, CountMin, CountMax, Buy);

namespace {

// Row of `string_msg` whose text is a format that takes the number already held.
constexpr int HeldCountLine = 432;

}  // namespace

void pvp_Shop::SetData() {
    showPoints();
    // Hides the rows until the answer comes, so offers from an earlier visit are not shown
    // meanwhile.
    setAllActive(m_pvp_ShopItem, false);
    send(this, ApiRequest::GetUrl("/fightleague/shop"), &pvp_Shop::fightleague_shopRes, {.refused = logAnswer});
}

void pvp_Shop::showPoints() { vp_point->setText(toText(userData().m_Info.mage_fight_point)); }

void pvp_Shop::Open() {
    setAllActive(m_PvpMode->m_Array_Shop, true);
    UI_base::Open();
}

// The leading `::` is needed: inside the class this name means the method and hides the answer
// type.
void pvp_Shop::fightleague_shopRes(const ::fightleague_shopRes& answer) {
    fillRows(m_pvp_ShopItem, answer.data.list, [](pvp_ShopItem& row, const auto& offer) {
        row.SetData(offer);
        row.SetText();
    });
}

void pvp_ShopItem::SetData(const fightleague_shopRes::List& offer) {
    item_Base = dataManager().Get_ItemInfo(toText(offer.item_id), false, false);
    // Keeps the offer's count in the item itself, where CountMax reads it later.
    item_Base->m_Count = offer.buy_count;
    showItemIcon(m_Icon, *item_Base);
    showGradeFrame(m_ItemBg, item_Base->m_Icon_Grade_Path);
    price = offer.price;
    m_Price->setText(grouped(price));
}

void pvp_ShopItem::SetText() { setText(m_ItemName, nameText(item_Base->m_Name, RepeatedRow::Last)); }

void pvp_ShopItem::Buy_open() {
    // The popup is filled before it opens; its SetItem also sets the price that every later count
    // is multiplied by.
    m_pvp_Shop->m_Shop_Buy_Popup->SetItem(item_Base, price);
    m_pvp_Shop->m_Shop_Buy_Popup->Open();
}

void Shop_Buy_Popup::Init() {
    m_Current_Buy_Count = 0;
    m_Item_base = nullptr;
}

void Shop_Buy_Popup::SetItem(const ItemPtr& item, int unitPrice) {
    price = unitPrice;
    m_Item_base = item;
    Debug::LogWarning(item->m_Icon_Image);
    showItemIcon(m_Icon, *item);
    showItemFrame(m_Line, *item);
    if (const auto name = findText("string_text", item->m_Name, RepeatedRow::Last)) {
        setText(m_ItemName, *name);
        m_SubName->setActive(false);
    }
    // Both read together as one row of sub-queries: of a repeated id the first row counts.
    const auto held = heldCount(userData().m_Dic_consume_item, item->m_ID);
    setText(m_Count, formatText(masterText("string_msg", HeldCountLine, RepeatedRow::First), held));
    setText(m_Dec, withLineBreaks(masterText("string_text", item->item_text, RepeatedRow::First)));
    // Runs last because it needs the new `price`. After Init the count is 0, which `choose` raises
    // to 1.
    choose(m_Current_Buy_Count);
}

// The order matters. SetPrice may raise the count and computes the total; the count text and the
// button then rely on those results. With a price of 250, `choose(0)` ends with count 1 and total
// 250.
void Shop_Buy_Popup::choose(int64_t count) {
    m_Current_Buy_Count = toInt(count);
    SetPrice();
    SetCountText();
    ChkBuy();
}

void Shop_Buy_Popup::CountMax() { choose(m_Item_base->m_Count); }

void Shop_Buy_Popup::SetPrice() {
    m_Current_Buy_Count = std::max(m_Current_Buy_Count, 1);
    // Widened before multiplying: 50000 pieces at 50000 make 2500000000, which does not fit an
    // int.
    Total_Price = int64_t(m_Current_Buy_Count) * price;
    m_price->setText(grouped(Total_Price));
}

void Shop_Buy_Popup::SetCountText() {
    if (m_Item_base) m_BuyCount->setText(toText(m_Current_Buy_Count));
}

// Equal is enough: with 500 points a total of 500 can be bought, and 501 disables the button.
void Shop_Buy_Popup::ChkBuy() { m_BuyBtn->setInteractable(userData().m_Info.mage_fight_point >= Total_Price); }

void Shop_Buy_Popup::Buy() {
    send(this, ApiRequest::fightleaguePurchase({{"item_id", m_Item_base->m_ID}}),
         &Shop_Buy_Popup::fightleaguePurchaseRes, {.refused = logAnswer});
}

void Shop_Buy_Popup::fightleaguePurchaseRes(const fightleaguePurchase& answer) {
    // Must come before `showPoints`, which reads the held Info and would otherwise show the
    // balance from before the purchase.
    applyHoldings(answer, Holdings::Info | Holdings::Consumables | Holdings::EquipPieces | Holdings::SpiritPieces);
    homeUI().m_Adventure->m_PvpMode->m_pvp_Shop->showPoints();
    Close();
}
