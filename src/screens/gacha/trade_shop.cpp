/*
 * Runs the trade shop from the tabs to the purchase. A tab asks the server for its group's list,
 * and the answer replaces the stored list, restarts the reset countdown and rebuilds the rows from
 * that stored copy. A row opens the shared quantity popup, which passes the chosen count back to
 * the page to send. A purchase answer updates the holdings first, then closes the popup and asks
 * for the shown group again, so that rows and tabs reflect the new state.
 */
#include "screens/gacha/trade_shop.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/gacha/draw_page.h"
#include "screens/gacha/draw_results.h"
#include "screens/gacha/gacha.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

REGISTER_COMPONENT(GachaBuyItemVelmoraInfoPopup, GachaOfferPopup, m_VelmoraUI, OnClickMin_Btn, OnClickPurcase_Btn);
REGISTER_COMPONENT(GachaVelmoraShopBtn, Component, m_VelmoraShopUI, Group_Value, Item_id, Border, Icon, Name, Count,
                   OnClickBtn);
REGISTER_COMPONENT(GachaVelmoraTradeSlot, GachaOfferRow, Count, BuyValue, HaveCount, RemainCount, Rank,
                   on_Click_Purcase);
REGISTER_COMPONENT(GachaVelmoraShopUI, Component, m_gachaUI, m_buyPopup, ListResetTimer, BtnList, listView,
                   BtnShopList);

namespace {

// The page opens on group 7. Offers of group 8 have no purchase limit, so their remaining count is
// neither shown nor checked.
constexpr int FirstGroup = 7, UnlimitedGroup = 8;
constexpr int BoardPieceType = 32, SetPiecePackage = 200, OwnedOncePackage = 140;
constexpr int ResetFormat = 5518, PurchasesLeftFormat = 5519, PiecesFormat = 5520;

/// Nothing for what is no piece.
std::optional<int> piecesNeeded(const Item_base& item) {
    // Equipment is ruled out first, whatever its type id. The piece count then comes from a
    // different field for set pieces than for character and board pieces.
    if (gacha::isEquipment(item)) return std::nullopt;
    if (isCharacterPiece(item) || item.m_Item_type_id == BoardPieceType) return item.m_Item_type_sub_value_1;
    if (item.m_Item_type_package_id == SetPiecePackage) return item.item_equipment_set_piece_value;
    return std::nullopt;
}

bool holdsBoard(int type) {
    return std::ranges::any_of(userData().m_List_TotalSpiritBoard,
                               [type](const auto& board) { return board->m_ID == type; });
}

// The map is keyed by server id, so finding an item id takes a walk through the values.
bool holdsEquipment(int itemId) {
    for (const auto& [serverId, piece] : userData().m_Dic_Equipment) {
        if (piece->m_ID == itemId) return true;
    }
    return false;
}

}  // namespace

void GachaBuyItemVelmoraInfoPopup::setdata(int id, int group_ID, int List_ID, int maxCount) {
    // The limit has to be in place before showOffer, which ends by working out the largest count
    // from it.
    maxPurcaseCount = maxCount > 0 ? maxCount : gacha::NoLimit;
    showOffer(id, group_ID, List_ID);
}

void GachaBuyItemVelmoraInfoPopup::OnClickMin_Btn() {
    min = 0;
    SetCountText();
}

// The popup stays open after sending; the page closes it when the purchase answer arrives.
void GachaBuyItemVelmoraInfoPopup::OnClickPurcase_Btn() { m_VelmoraUI->SendPurcaseMessage(m_group_ID, m_list_id, min); }

void GachaVelmoraShopBtn::SetItemSlot() {
    const ItemPtr item = dataManager().itemInfo(Item_id);
    gacha::showNamedPictures(Border, Icon, *item);
    // A missing name leaves the label's present text.
    if (const auto name = findText("string_text", item->m_Name, RepeatedRow::Last)) setText(Name, *name);
    SetItemCount();
}

void GachaVelmoraShopBtn::SetItemCount() {
    Count->setText(concat("x", heldCount(userData().m_Dic_consume_item, Item_id)));
}

// The selected group does not change here but when the answer arrives, so a dropped or empty
// request leaves page and list in step.
void GachaVelmoraShopBtn::OnClickBtn() { m_VelmoraShopUI->sendVelmoraShopList(Group_Value); }

// The formats, the ids and the package type must be set before the three fill steps at the end,
// which read them from the members.
void GachaVelmoraTradeSlot::SetItemSlot(int id, int list_no, int value, int group_id) {
    m_Dic_Format.read({PurchasesLeftFormat, PiecesFormat});
    m_group_id = group_id;
    m_list_no = list_no;
    m_value = value;
    const ItemPtr item = showItem(id);
    m_Item_Package_Type = item->m_Item_type_package_id;
    Rank->setActive(RankerMarkOn(m_Item_Package_Type, item->m_Item_type_id) && showGradeMark(Rank, *item));
    SetTextListNum();
    updatePurcaseButton();
    UpdateCount(*item);
}

bool GachaVelmoraTradeSlot::isLimited() const { return m_group_id != UnlimitedGroup; }

void GachaVelmoraTradeSlot::SetTextListNum() {
    // The price is read again at each fill, since a row keeps none between fills.
    const OfferPrice price(m_group_id, m_list_no, RepeatedRow::Last);
    price.showIcon(ResIcon);
    // An item other than an equipment is named, by its plain `string_text` name, in place of being pictured.
    std::string resName;
    // The icon is still active here only if its picture was found. A consumable paid at 30 then
    // reads as its name followed by " : 30"; for an equipment or a currency the icon stays and the
    // text is just " : 30".
    if (price.isItem() && ResIcon->activeSelf()) {
        const ItemPtr payment = gacha::displayRecord(price.itemId);
        ResIcon->setActive(gacha::isEquipment(*payment));
        if (!gacha::isEquipment(*payment)) resName = nameText(payment->m_Name, RepeatedRow::Last);
    }
    setText(BuyValue, concat(resName, " : ", price.value));
    Count->setActive(price.amount > 1);
    Count->setText(concat("x", price.amount));

    const bool soldOut = isLimited() && m_value < 1;
    // Package 140 lies in the equipment range, so ownership is looked up among the equipment by
    // item id.
    const bool ownedAlready = m_Item_Package_Type == OwnedOncePackage && holdsEquipment(m_id);
    // The buy button needs all three: purchases left, not already owned where one is the most, and
    // a balance that covers one purchase.
    UpdateBtn(!soldOut && !ownedAlready && price.balance() >= price.value);
}

void GachaVelmoraTradeSlot::updatePurcaseButton() {
    RemainCount->setActive(isLimited());
    setText(RemainCount, m_Dic_Format.fill(PurchasesLeftFormat, m_value));
}

void GachaVelmoraTradeSlot::UpdateCount(const Item_base& item) {
    const std::optional<int> needed = piecesNeeded(item);
    maxPieceCount = needed.value_or(0);
    HaveCount->setActive(needed.has_value());
    const bool boardIsMade = item.m_Item_type_id == BoardPieceType && holdsBoard(item.item_link_value);
    // A made board counts as complete when its pieces have no entry: with 30 needed, the label
    // gets 30 of 30 instead of 0 of 30. An existing entry takes precedence, even at 0.
    const int64_t held = gacha::heldItems(m_id).value_or(boardIsMade ? maxPieceCount : 0);
    setText(HaveCount, m_Dic_Format.fill(PiecesFormat, held, maxPieceCount));
}

void GachaVelmoraTradeSlot::on_Click_Purcase() {
    buyPopup->setdata(m_id, m_group_id, m_list_no, isLimited() ? m_value : gacha::NoLimit);
    buyPopup->openPopup();
}

void GachaVelmoraShopUI::activeUI() {
    // The exchange reads the flag and clears it in one step, so the full fill with pictures and
    // names runs once.
    const bool firstOpening = std::exchange(isFirstSetBtn, false);
    for (const auto& tab : BtnList) firstOpening ? tab->SetItemSlot() : tab->SetItemCount();
    m_gachaUI->SetActiveMidMenu(GachaUI::EQUIP_SHOP);
    sendVelmoraShopList(FirstGroup);
}

void GachaVelmoraShopUI::sendVelmoraShopList(int listNum) {
    // Tests and raises the flag together; `finished` lowers it. The group travels in the callback
    // because the answer handler needs to know which list was asked for.
    if (std::exchange(VelmoraShopViewFlag, true)) return;
    constexpr const char* Path = "/gacha/gachaShopList";
    send<gacha_ShopList_res>(
        this, ApiRequest::GetUrl(Path, {{"shop_group_ID", listNum}}).showingSpinner(),
        [this, listNum](const gacha_ShopList_res& answer) { sendVelmoraShopList_Res(answer, listNum); },
        {.finished = [this] { VelmoraShopViewFlag = false; }});
    Debug::LogWarning(Path, " shop_group_ID=", listNum);
}

// An answer without a list changes nothing on the page. Otherwise the group and the stored copy
// must be set before the list view is started, as OnUpdate reads both when it builds a row.
void GachaVelmoraShopUI::sendVelmoraShopList_Res(const gacha_ShopList_res& answer, int group) {
    const auto& list = answer.data.sale_list;
    if (!list) return Debug::LogWarning("Velmora Shop List Empty");
    selectGroupNum = group;
    ShopListData = answer;
    refreshTabs();
    Settimer(list->remain_time);
    listView->init(int(list->shop.size()), this, &GachaVelmoraShopUI::OnUpdate);
}

void GachaVelmoraShopUI::refreshTabs() {
    for (const auto& tab : BtnList) tab->SetItemCount();
}

void GachaVelmoraShopUI::Settimer(int Time) {
    remainTime = Time;
    // The former countdown must end first, or two would lower the same `remainTime`.
    m_timer.stop();
    m_timer = startRoutine(gacha::countDownToReset(remainTime, m_Dic_Format[ResetFormat], ListResetTimer));
}

Ref<Node> GachaVelmoraShopUI::OnUpdate(ListView& list, int index) {
    const GachaOffer& offer = ShopListData.data.sale_list->shop.at(size_t(index));
    const auto row = list.newItem<GachaVelmoraTradeSlot>("TradeSlot");
    row->SetItemSlot(offer.item_id, offer.shop_list_no, offer.value, selectGroupNum);
    row->buyPopup = m_buyPopup;
    return row->node();
}

void GachaVelmoraShopUI::SendPurcaseMessage(int groupNum, int Listno, int count) {
    send(this,
         ApiRequest::Purcase_Gacha_Shop({{"shop_group_ID", groupNum}, {"shop_list_no", Listno}, {"count", count}}),
         &GachaVelmoraShopUI::SendPurcaseMessage_Res);
}

// Holdings come first, because the tab counts and the rows' buy buttons are worked out from them.
// The tabs are refreshed at once, without waiting for the new list.
void GachaVelmoraShopUI::SendPurcaseMessage_Res(const gacha_purchaseGachaShop_res& answer) {
    AddSpiritBoard(answer);
    applyHoldings(answer, Holdings::NewEquipment | Holdings::Info | Holdings::Consumables | Holdings::Pieces);
    m_buyPopup->ClosePopup();
    sendVelmoraShopList(selectGroupNum);
    refreshTabs();
}
