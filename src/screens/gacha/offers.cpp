/*
 * Reads an offer's price from `gacha_shop`, works out how many purchases the player can pay for,
 * and fills the list rows and quantity popups that show it. A derived popup sets its purchase
 * limit and then calls showOffer, which loads the price, fills the labels and ends in
 * SetCountText. There the largest count comes from price, balance and limit together. Holdings are
 * read from the shared user data at each call, so a balance is as fresh as the last change applied
 * to it.
 */
#include "screens/gacha/offers.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "data/master_reads.h"
#include "engine/widgets/image.h"
#include "screens/gacha/draw_page.h"
#include "ui/countdown.h"
#include "ui/item_icons.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"gacha_shop",
     "shop_group_ID shop_list_no refernce_item_buy_const_id_1 item_buy_value_1 refernce_item_buy_column_id_1 "
     "item_buy_id_1 item_buy_id_2 item_sell_value_1"},
}};

}  // namespace

REGISTER_COMPONENT(GachaOfferRow, Component, Border, Icon, ResIcon, Name, onBtn, offBtn);
REGISTER_COMPONENT(GachaOfferPopup, QuantityPicker, ItemName, ItemSubName, ItemInfoText, Money, MinMax, HaveText,
                   Border, Icon, ResIcon, OnClickClose_Btn);

namespace {

// Presence decides, not the amount: an entry of 0 in an earlier map ends the search, so the order
// of `maps` matters. No value means that none of them has the id, which callers may treat
// differently from a count of 0.
std::optional<int64_t> firstHeld(int itemId, std::initializer_list<const CountMap*> maps) {
    for (const CountMap* counts : maps) {
        if (counts->contains(concat(itemId))) return heldCount(*counts, itemId);
    }
    return std::nullopt;
}

// Character pieces are left out because they do not count as payment; heldItems adds them for
// display.
std::optional<int64_t> heldAsPayment(int itemId) {
    const UserData& user = userData();
    return firstHeld(itemId, {&user.m_Dic_consume_item, &user.m_Dic_equip_piece, &user.m_Dic_spirit_piece});
}

bool isPayable(int currency) { return currency == gacha::Emeralds || currency == gacha::GachaPoints; }

void showNamedPicture(const Ref<Image>& image, Art table, const std::string& name, const std::string& complaint) {
    if (name.empty()) {
        image->setActive(false);
        Debug::LogWarning(complaint);
    } else if (showArt(image, table, name)) {
        image->setActive(true);
    }
}

void showUnlessEmpty(const Ref<Text>& label, const std::string& text) {
    setText(label, text);
    label->setActive(!text.empty());
}

/// The label keeps its visibility; a name that is not found empties it, so that no earlier offer's name stays.
void keepShown(const Ref<Text>& label, const std::string& text) { setText(label, text); }

/// A name of `string_text`; empty when the item has none or the row is missing.
std::string plainName(const std::string& id) {
    // An id of "0" means no name, just like an empty one, and skips the query.
    return id.empty() || id == "0" ? "" : findText("string_text", id, RepeatedRow::First).value_or("");
}

}  // namespace

// Integer division accepts the package ids 100 to 199: 140 / 100 is 1, while 200 / 100 is 2.
bool gacha::isEquipment(const Item_base& item) { return item.m_Item_type_package_id / 100 == 1; }

// The item row is read first, even for an equipment, because its package id tells which table to
// use. The id must therefore be in the item table.
ItemPtr gacha::displayRecord(int itemId) {
    const ItemPtr item = dataManager().itemInfo(itemId);
    return isEquipment(*item) ? dataManager().equipmentInfo(itemId) : item;
}

void gacha::showNamedPictures(const Ref<Image>& frame, const Ref<Image>& icon, const Item_base& item) {
    showNamedPicture(frame, Art::ItemBox, item.m_Icon_Grade_Path, concat("No_Grade_Path, ID : ", item.m_ID));
    showNamedPicture(icon, Art::Item, item.m_Icon_Image, concat("No m_Icon_Image, ID : ", item.m_ID));
}

std::optional<int64_t> gacha::heldItems(int itemId) {
    const auto held = heldAsPayment(itemId);
    return held ? held : firstHeld(itemId, {&userData().m_Dic_character_piece});
}

// The countdown changes the owner's `remainTime` through a reference, so it must not outlive that
// variable. The label and the format are held by the lambda itself.
Routine gacha::countDownToReset(int& remainTime, std::string format, Ref<Text> label) {
    return countDownLogged(remainTime, [label, format = std::move(format)](int64_t left) {
        const TimeParts parts(left);
        setText(label, formatText(format, parts.days, parts.hours));
    });
}

// Without a row the defaults stay, so `listed` is what tells a missing offer from a free one.
OfferPrice::OfferPrice(int group, int listNo, RepeatedRow keep) {
    const auto row =
        keptRow(masterDb().query(
                    "SELECT refernce_item_buy_const_id_1, refernce_item_buy_column_id_1, item_buy_id_1, "
                    "item_buy_value_1, item_sell_value_1 FROM gacha_shop WHERE shop_group_ID = ? AND shop_list_no = ?",
                    group, listNo),
                keep);
    if (!row) return;
    listed = true;
    currency = (*row)["refernce_item_buy_const_id_1"];
    itemTable = (*row)["refernce_item_buy_column_id_1"];
    itemId = (*row)["item_buy_id_1"];
    value = (*row)["item_buy_value_1"];
    amount = (*row)["item_sell_value_1"];
}

// The table id counts only when no currency is named: currency 0 with table 1150 is an item,
// currency 0 with table 1200 is not.
bool OfferPrice::isItem() const { return currency < 1 && itemTable >= 1100 && itemTable <= 1199; }

int64_t OfferPrice::balance() const {
    if (currency < 1) return heldAsPayment(itemId).value_or(0);
    return isPayable(currency) ? heldCurrency(currency) : 0;
}

// A balance of 2500 at a price of 300 affords 8; a limit of 5 cuts that to 5, and a negative limit
// leaves 8. A price below 1 is handled before the division, which it would break: a free offer
// gives its whole limit, or 1 when there is none. The minimum is taken in 64 bits, so that a large
// balance is capped before it is narrowed to int.
int OfferPrice::largestCount(int limit) const {
    if (!listed) return 0;
    if (value < 1) return limit < 0 ? 1 : limit;
    const int64_t affordable = currency < 1 && !isItem() ? 0 : balance() / value;
    return int(std::min<int64_t>(affordable, limit < 0 ? std::numeric_limits<int>::max() : limit));
}

void OfferPrice::showIcon(const Ref<Image>& image) const {
    // The picture is looked up before the visibility is set, so the image shows only after a
    // successful lookup.
    image->setActive(isItem() ? showArt(image, Art::Item, gacha::displayRecord(itemId)->m_Icon_Image)
                              : isPayable(currency) && showCurrencyIcon(image, currency));
}

void GachaOfferRow::UpdateBtn(bool input) {
    onBtn->setActive(input);
    offBtn->setActive(!input);
}

ItemPtr GachaOfferRow::showItem(int id) {
    resetStaticTexts(*this, RepeatedRow::Last);
    m_id = id;
    const ItemPtr item = gacha::displayRecord(id);
    showItemFrame(Border, *item);
    showItemIcon(Icon, *item);
    setText(Name, itemName(*item, RepeatedRow::Last));
    return item;
}

// The order matters: `maxPurcaseCount` must be set before the call, and `m_id` and `m_price`
// before the two virtual calls at the end, which read them.
void GachaOfferPopup::showOffer(int id, int group, int listNo, OfferNames names) {
    m_id = id;
    m_group_ID = group;
    m_list_id = listNo;
    m_price = OfferPrice(group, listNo, RepeatedRow::First);
    resetStaticTexts(*this, RepeatedRow::Last);
    const ItemPtr item = gacha::displayRecord(id);
    showItemFrame(Border, *item);
    showItemIcon(Icon, *item);
    if (names == OfferNames::ShownWhenFound) {
        showUnlessEmpty(ItemName, itemName(*item, RepeatedRow::First));
        showUnlessEmpty(ItemSubName, itemSecondName(*item, RepeatedRow::First));
    } else if (gacha::isEquipment(*item)) {
        // Both names are in the table of the item's title.
        showUnlessEmpty(ItemName, referencedText(item->m_ref_Name, item->m_Name, RepeatedRow::Last).value_or(""));
        showUnlessEmpty(ItemSubName,
                        referencedText(item->m_ref_Name, item->m_Second_Name, RepeatedRow::Last).value_or(""));
    } else {
        keepShown(ItemName, plainName(item->m_Name));
        keepShown(ItemSubName, plainName(item->m_Second_Name));
    }
    showUnlessEmpty(ItemInfoText, itemDescription(*item, RepeatedRow::First));
    min = 0;
    SetTextListNum();
    SetCountText();
}

// The limit is worked out anew at each call, from the present balance. HaveText counts the item on
// offer, not what pays for it.
void GachaOfferPopup::SetCountText() {
    max = m_price.largestCount(maxPurcaseCount);
    setText(HaveText, m_Dic_Format.fill(432, gacha::heldItems(m_id).value_or(0)));
    MinMax->setText(concat(min, "/", max));
    // The product is widened first, since a count of 100000 at a price of 50000 makes 5000000000,
    // too much for an int.
    setText(Money, totalText(int64_t(min) * m_price.value));
}
