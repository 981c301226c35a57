/*
 * Shows the offers that gacha points and other currencies buy, and carries out a purchase. SetData
 * keeps the answer and reads the formats, and OpenPopup then builds the rows from them, so it has
 * to come second. A row's button fills the one confirmation popup that the rows share, which sends
 * the purchase back through the list popup. The answer updates the holdings and then either hands
 * on to the character page or closes the list and presents the character that was made.
 */
#include "screens/gacha/exchange.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/query_log.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/gacha/gacha.h"
#include "screens/gacha/gacha_char_ui.h"
#include "ui/item_icons.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(GachaBuyItemInfoPopup, GachaOfferPopup, m_GachaExchangePopup, OnClickPurcase_Btn);
REGISTER_COMPONENT(GachaExchangeSlot, GachaOfferRow, HasCnt, restCount, BuyText, On_Click_Buy_Btn);
REGISTER_COMPONENT(GachaExchangePopup, Component, Money, Point, Timer, InfoPopup, m_CharUI, listView, OnClickCloseBtn);

namespace {

// Rows and confirmation popup price an offer by this group and its list number, so both must use
// the same one.
constexpr int ShopGroup = 5;
// The list's answer has no time of its own.
constexpr int CountdownSeconds = 50000;

constexpr int PointsFormat = 1604, CountdownFormat = 5518, PurchasesLeftFormat = 5519, PiecesFormat = 5520;

// Here gacha points are written with their unit, in place of an icon.
std::string priceText(const OfferPrice& price, int64_t amount, FormatTexts& formats) {
    return price.currency == gacha::GachaPoints ? formats.fill(PointsFormat, amount) : concat(amount);
}

void showPriceIcon(const OfferPrice& price, const Ref<Image>& icon) {
    price.showIcon(icon);
    // Comes after showIcon, so that hiding the icon has the last word; the unit in the text takes
    // its place.
    if (price.currency == gacha::GachaPoints) icon->setActive(false);
}

// The link value is read as a character for character pieces only; 0 tells the callers that there
// is none.
int characterOf(const Item_base& item) { return isCharacterPiece(item) ? item.item_link_value : 0; }

/// What a row looks its item's pictures and name up by.
void logLookups(const Item_base& item) {
    Debug::LogWarning(item.m_Icon_Grade_Path);
    Debug::LogWarning(item.m_Icon_Image);
    logReferencedText(LogLevel::Warning, item.m_ref_Name, item.m_Name, RepeatedRow::Last);
}

}  // namespace

void GachaBuyItemInfoPopup::setdata(int id, int group, int listNo, int limit) {
    if (limit != gacha::NoLimit) maxPurcaseCount = limit;
    // Read before the offer is shown, so that totalText has its format whenever the base popup
    // asks for a total.
    m_Dic_PointFormat.read({PointsFormat});
    showOffer(id, group, listNo, OfferNames::KeptUnlessEquipment);
}

void GachaBuyItemInfoPopup::SetTextListNum() { showPriceIcon(m_price, ResIcon); }

std::string GachaBuyItemInfoPopup::totalText(int64_t total) const {
    return priceText(m_price, total, m_Dic_PointFormat);
}

// Sends the base popup's values as they stand at the press, with min as the count. The popup stays
// open until the answer closes it.
void GachaBuyItemInfoPopup::OnClickPurcase_Btn() { m_GachaExchangePopup->SendGachaExchangeMessage(m_id, min); }

void GachaExchangeSlot::SetItemSlot(int id, int count, int listNo) {
    m_Dic_Format.read({PurchasesLeftFormat, PiecesFormat, PointsFormat});
    // Count and list number are set before SetTextListNum, which looks up the price and decides on
    // the button by them.
    m_count = count;
    m_List_id = listNo;
    const ItemPtr item = showItem(id);
    logLookups(*item);
    charID = characterOf(*item);
    // The pieces that make the character. The 0 of other items also keeps UpdateCount from ever
    // calling them complete.
    maxPieceCount = isCharacterPiece(*item) ? item->m_Item_type_sub_value_1 : 0;
    HasCnt->setActive(isCharacterPiece(*item));
    SetTextListNum();
    // Has to follow SetTextListNum, as it may switch off a button that was just switched on.
    UpdateCount();
}

void GachaExchangeSlot::SetTextListNum() {
    const OfferPrice price(ShopGroup, m_List_id, RepeatedRow::Last);
    showPriceIcon(price, ResIcon);
    // Enough for one purchase will do: with a price of 300, a balance of 300 enables the button
    // and 299 does not, nor does a count of 0.
    UpdateBtn(m_count > 0 && price.balance() >= price.value);
    setText(BuyText, priceText(price, price.value, m_Dic_Format));
    setText(restCount, m_Dic_Format.fill(PurchasesLeftFormat, m_count));
}

void GachaExchangeSlot::UpdateCount() {
    const bool complete = maxPieceCount > 0 && isBaseUnit(charID);
    if (complete) UpdateBtn(false);
    // For a character the player already has, the row shows a full set: of 50 pieces it reads 50
    // held, even if 12 are. Without a record of the item the player holds 0.
    const int64_t held = complete ? maxPieceCount : gacha::heldItems(m_id).value_or(0);
    setText(HasCnt, m_Dic_Format.fill(PiecesFormat, held, maxPieceCount));
}

void GachaExchangeSlot::On_Click_Buy_Btn() {
    BuyPopup->setdata(m_id, ShopGroup, m_List_id, m_count);
    BuyPopup->openPopup();
}

void GachaExchangePopup::SetData(const gacha_exchangeList_res& answer) {
    // Kept as a copy because OnUpdate reads the offers from it when the list asks for a row, after
    // the answer itself is gone.
    shopData = answer;
    // Each new list starts the countdown over, whatever was left of the last.
    remainTime = CountdownSeconds;
    m_Dic_Format.read({CountdownFormat, PointsFormat});
}

void GachaExchangePopup::OpenPopup() {
    resetStaticTexts(*this, RepeatedRow::Last);
    SetResource();
    listView->init(int(shopData.data.exchange_list.shop.size()), this, &GachaExchangePopup::OnUpdate);
    Open_popup();
    Settimer(remainTime);
}

void GachaExchangePopup::SetResource() {
    setText(Point, m_Dic_Format.fill(PointsFormat, userData().m_Info.gacha_point));
    Money->setText(concat(heldCount(userData().m_Dic_consume_item, gacha::TradeToken)));
}

void GachaExchangePopup::Settimer(int seconds) {
    remainTime = seconds;
    // Stopped first, or reopening would leave two routines writing to the same text.
    m_timer.stop();
    m_timer = startRoutine(gacha::countDownToReset(remainTime, m_Dic_Format[CountdownFormat], Timer));
}

Ref<Node> GachaExchangePopup::OnUpdate(ListView& list, int index) {
    const GachaOffer& offer = shopData.data.exchange_list.shop.at(size_t(index));
    const auto row = list.newItem<GachaExchangeSlot>("ExchangeSlot");
    row->SetItemSlot(offer.item_id, offer.value, offer.shop_list_no);
    // Nothing in filling the row needs the popup; it must be there by the time the button is
    // pressed.
    row->BuyPopup = InfoPopup;
    return row->node();
}

void GachaExchangePopup::SendGachaExchangeMessage(int itemId, int count) {
    // Noted now, because the answer's handler decides by it whether there is a character to
    // present.
    targetCharID = characterOf(*dataManager().itemInfo(itemId));
    send(this, ApiRequest::Gacha_Exchange_Process({{"item_id", itemId}, {"count", count}}),
         &GachaExchangePopup::SendGachaExchangeMessage_res);
}

void GachaExchangePopup::SendGachaExchangeMessage_res(const gacha_exchange_process_res& answer) {
    Debug::LogWarning("Exchange Complete");
    // Precedes the two redraws below, which show the new balances.
    applyHoldings(answer, Holdings::Info | Holdings::Consumables | Holdings::Pieces);
    InfoPopup->ClosePopup();
    SetResource();
    m_CharUI->setresources();

    const auto& result = answer.data.exchange_result;
    // Without a new character the list stays open and the character page takes over.
    if (!result.make_character) return m_CharUI->SendExchangeMsg();
    close_popup();
    if (result.make_character_list.empty()) return Debug::LogWarning("Get Char Error");
    // Characters and boards are filed before presenting, since presentCharacter refuses an id that
    // the player does not own.
    addCreatedCharacters(answer, result.make_character_list);
    AddSpiritBoard(answer);
    // Of several new characters the first is presented, and only after buying character pieces.
    if (targetCharID != 0) m_CharUI->m_gachaUI->presentCharacter(result.make_character_list.front());
}

void GachaExchangePopup::sendExchangeMessage(int itemId) {
    send(this, ApiRequest::Gacha_Exchange_Process({{"item_id", itemId}}), &GachaExchangePopup::sendExchangeMessage_res);
}

void GachaExchangePopup::sendExchangeMessage_res(const gacha_exchange_process_res& answer) {
    applyHoldings(answer, Holdings::Info | Holdings::Consumables);
    InfoPopup->ClosePopup();
}
