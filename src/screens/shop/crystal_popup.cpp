/*
 * Runs the purchase of a crystal at a chosen level and quantity. A request for the crystal's
 * levels starts it; the answer's handler stores the list, selects a level and opens the popup. The
 * selected row sets the price, the price and the player's holdings set the largest quantity, and
 * the texts follow from both. Here min is the quantity chosen, not a lower bound, and max is what
 * the player can afford.
 */
#include "screens/shop/crystal_popup.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master_reads.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/shop/item_shops.h"
#include "ui/item_icons.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"shop",
     "shop_group_ID shop_list_no refernce_item_buy_const_id_1 item_buy_id_1 refernce_item_buy_const_id_2 "
     "item_buy_id_2 item_id item_give_value price sale"},
}};

}  // namespace

REGISTER_COMPONENT(Shop_BuyCrystalPopup, QuantityPicker, Shop_popupUI, ShopObject, ItemFrame, ItemIcon, Resource1Icon,
                   Resource2Icon, ItemName, Ablilty, Count, Resource1Text, Resource2Text, MinMaxCount, LevelList,
                   On_Click_Close_Btn, OnClickMin_Btn, OnClickPurcase_Btn);
REGISTER_COMPONENT(Crystal_Level, Component, Popup_UI, LevelTxt, OnImage, Level, On_Click_Check, On_Click_Close);

namespace {

constexpr int CrystalShopGroup = 3;

/// Empty for a crystal without an effect; nothing when its skill or the skill's text is missing.
std::optional<std::string> effectText(const ItemCatalogue& crystal) {
    if (crystal.refernce_item_link_column_id == 0) return "";
    const auto skill =
        keptRow(masterDb().query("SELECT * FROM devide_skill WHERE devide_skill_id = ?", crystal.item_link_value),
                RepeatedRow::Last);
    if (!skill) return std::nullopt;
    const auto format = referencedText((*skill)["refernce_devide_skill_sid_skill_desc_id"],
                                       (*skill)["devide_skill_sid_skill_desc_id"], RepeatedRow::Last);
    if (!format) return std::nullopt;
    return formatText(*format, (*skill)["devide_skill_option_value_1"].asInt());
}

/// A material without a picture leaves the icon as it is.
void showMaterial(const Ref<Image>& icon, const ItemCatalogue& material) {
    showArt(icon, isCharacterPiece(material) ? Art::CharacterPiece : Art::Item, material.m_Icon_Image);
}

// Writes the balance through the reference as well, because SetMinMax works from the stored amount
// and not from userData.
void showEmeralds(const Ref<Image>& icon, int64_t& owned) {
    showCurrencyIcon(icon, shopPrice::Emeralds);
    owned = userData().m_Info.game_cash;
}

/// A part that the answer's row prices has its picture and owned amount from that row, and shows whatever the master
/// row names. A currency of the master row shows its own picture, or hides with its amount where it has none, so that
/// no picture stays from before.
void showPricePart(const Ref<Image>& icon, bool priced, int constId, int itemId, int64_t& owned) {
    if (priced) return icon->setActive(true);
    if (constId < 1) {
        icon->setActive(itemId >= 1);
        if (itemId >= 1) showMaterial(icon, *dataManager().itemInfo(itemId));
        return;
    }
    if (constId == shopPrice::Emeralds) owned = userData().m_Info.game_cash;
    icon->setActive(showCurrencyIcon(icon, constId));
}

}  // namespace

void Shop_BuyCrystalPopup::sendDetailCrystalList(int List_No) {
    send(this, ApiRequest::GetUrl("/shop/crystalShopDetail", {{"shop_list_no", List_No}}),
         &Shop_BuyCrystalPopup::sendDetailCrystalList_Res);
    // The answer's handler, the master lookup and the purchase all take the number from here.
    m_List_no = List_No;
}

void Shop_BuyCrystalPopup::sendDetailCrystalList_Res(const crystalShopDetailRes& answer) {
    if (answer.data.list.empty()) {
        Debug::LogWarning("Crystal ", m_List_no, " has no levels");
        return Shop_popupUI->Close();
    }
    SetCrystalDetail(answer);
    // An index left from a longer list could lie past the end of this one, and SetDetailIndex
    // falls back to the current index.
    detailIndex = 0;
    for (const auto& button : LevelList) button->setActive(rowOfLevel(button->Level).has_value());
    // Level 1 is preferred; a list with only levels 3 and 4, in that order, opens at 3, the level
    // of its first row.
    SetDetailIndex(rowOfLevel(1) ? 1 : selected().level);
    open_popup();
}

// Levels needn't begin at 1 or be consecutive, so the row is searched for: with levels 2, 3 and 5,
// level 5 gives row 2 and level 4 gives nothing.
std::optional<size_t> Shop_BuyCrystalPopup::rowOfLevel(int level) const {
    const auto& rows = DetailList.data.list;
    const auto row = std::ranges::find(rows, level, &crystalShopDetailRes::List::level);
    return row == rows.end() ? std::nullopt : std::optional(size_t(row - rows.begin()));
}

// The order matters: the row gives the price, SetresourceIcon the amounts owned, and SetMinMax the
// maximum, which decides whether the quantity starts at 1 or 0. SetCountText then repeats
// SetMinMax, so that its label shows the new quantity.
void Shop_BuyCrystalPopup::SetDetailIndex(int level) {
    detailIndex = rowOfLevel(level).value_or(detailIndex);
    SetLevel(level);
    setrequireValue();
    SetresourceIcon();
    SetMinMax();
    min = max > 0 ? 1 : 0;
    SetCountText();
}

void Shop_BuyCrystalPopup::SetLevel(int level) {
    for (const auto& button : LevelList) button->SetActive(button->Level == level);
    ChangeLevelValue();
}

void Shop_BuyCrystalPopup::SetCrystalInfoData(int id, int List_no) {
    m_crystal_id = id;
    m_List_no = List_no;
    const ItemPtr crystal = dataManager().itemInfo(id);
    showItemFrame(ItemFrame, *crystal);
    showItemIcon(ItemIcon, *crystal);
    const std::string name = itemName(*crystal, RepeatedRow::Last);
    setText(ItemName, name);
    ItemName->setActive(!name.empty());
    // An empty effect clears the label, while a missing one leaves the label as it was.
    if (const auto effect = effectText(*crystal)) setText(Ablilty, *effect);
}

// One value serves both parts: a row that names a material and a currency with value 30 costs 30
// of each. A part that isn't named costs 0.
void Shop_BuyCrystalPopup::setrequireValue() {
    const auto& row = selected();
    m_resourceType1 = row.need_item_id;
    m_resourceType2const = row.const_id;
    m_resourceFinal1 = row.need_item_id >= 1 ? row.value : 0;
    m_resourceFinal2 = row.const_id >= 1 ? row.value : 0;
    if (row.need_item_id >= 1 || row.const_id >= 1) activeRequireValue = row.value;
}

void Shop_BuyCrystalPopup::SetresourceIcon() {
    if (m_resourceType1 > 0) {
        const ItemPtr material = dataManager().itemInfo(m_resourceType1);
        const UserData& user = userData();
        showMaterial(Resource1Icon, *material);
        // Character pieces are counted in their own map, so the lookup follows the kind of
        // material.
        haveResourcesValue1 = heldCount(
            isCharacterPiece(*material) ? user.m_Dic_character_piece : user.m_Dic_consume_item, m_resourceType1);
    }
    if (m_resourceType2const == shopPrice::Emeralds) showEmeralds(Resource2Icon, haveResourcesValue2);
    SetresourceIconImage();
}

// The answer's row prices the purchase, so a part that it names shows with what it names. The master row decides the
// other parts: one that it names shows (at 0), the rest hide.
void Shop_BuyCrystalPopup::SetresourceIconImage() {
    const auto row = keptRow(masterDb().query("SELECT refernce_item_buy_const_id_1, item_buy_id_1, "
                                              "refernce_item_buy_const_id_2, item_buy_id_2 FROM shop WHERE "
                                              "shop_group_ID = ? AND shop_list_no = ?",
                                              CrystalShopGroup, m_List_no),
                             RepeatedRow::Last);
    // Without a master row every column reads as 0, which hides the parts that the answer doesn't
    // price.
    const auto value = [&](const char* column) { return row ? (*row)[column].asInt() : 0; };
    showPricePart(Resource1Icon, m_resourceType1 >= 1, value("refernce_item_buy_const_id_1"), value("item_buy_id_1"),
                  haveResourcesValue1);
    showPricePart(Resource2Icon, m_resourceType2const >= 1, value("refernce_item_buy_const_id_2"),
                  value("item_buy_id_2"), haveResourcesValue2);
}

void Shop_BuyCrystalPopup::SetCountText() {
    SetMinMax();
    Setresource();
    SetBuyCount();
}

// A material alone decides the maximum; emeralds beside it are tested only when the player buys.
void Shop_BuyCrystalPopup::SetMinMax() {
    if (m_resourceType1 > 0 || m_resourceType2const > 0) {
        const int64_t owned = m_resourceType1 > 0 ? haveResourcesValue1 : haveResourcesValue2;
        // Whole units only: 95 owned at a price of 30 gives 3. The cap applies before the
        // narrowing to int, and a price of 0 gives 0 instead of a division by zero.
        max = activeRequireValue > 0 ? int(std::min<int64_t>(owned / activeRequireValue, INT_MAX)) : 0;
    }
    MinMaxCount->setText(concat(min, "/", max));
}

void Shop_BuyCrystalPopup::Setresource() {
    // When not even one can be bought, the price of one shows in red: 20 owned at 30 shows 30.
    // Otherwise the total for the chosen quantity shows in white, so 2 at 30 shows 60.
    const int64_t units = max < 1 ? 1 : min;
    const Color color = max < 1 ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};
    Resource1Text->setText(toText(units * m_resourceFinal1));
    Resource2Text->setText(toText(units * m_resourceFinal2));
    Resource1Text->setColor(color);
    Resource2Text->setColor(color);
    // Left alone when the row has no currency part; OnClickPurcase_Btn reads it only when there is
    // one.
    if (m_resourceFinal2 >= 1) requireValue = units * m_resourceFinal2;
}

void Shop_BuyCrystalPopup::SetBuyCount() {
    Count->setText(concat("x", min));
    Count->setActive(min >= 1);
}

void Shop_BuyCrystalPopup::OnClickMin_Btn() {
    // Goes down to 0, though an affordable level opens at 1; SetBuyCount then hides the count.
    min = 0;
    SetCountText();
}

void Shop_BuyCrystalPopup::OnClickPurcase_Btn() {
    if (m_resourceFinal2 > 0 && !canPayInShop(shopPrice::Emeralds, requireValue)) return;
    SendCrystalPurcaseMsg(m_crystal_id, min, m_List_no);
}

void Shop_BuyCrystalPopup::SendCrystalPurcaseMsg(int item_id, int count, int list_no) {
    ClaimHold& purchases = Shop_popupUI->m_ShopUI->purchases;
    // The hold belongs to the shop screen and not to this popup. While it is held, a second tap
    // sends nothing.
    if (purchases.held()) return;
    send(this, ApiRequest::receivecrystalPurchase({{"shop_list_no", list_no}, {"item_id", item_id}, {"count", count}}),
         &Shop_BuyCrystalPopup::SendCrystalPurcaseMsg_Res, {.finished = purchases.hold()});
    // Kept for the answer's handler, which opens the popup of the item received.
    purcase_item_id = item_id;
}

void Shop_BuyCrystalPopup::SendCrystalPurcaseMsg_Res(const Response& answer) {
    applyHoldings(answer, Holdings::Jewels);
    const auto tab = Shop_popupUI->m_ShopUI->shopTapList.at(Shop_UI::BUYCRYSTAL)->get<Shop_CrystalShop>();
    tab->sendPurcase_Crystal_Res(answer);
    sounds().playFx(SFX::SE_Shop);
    // Closing comes before the item popup because both go through Shop_popupUI. The list is then
    // asked for again, so that the tab can show the state after the purchase.
    close_popup();
    Shop_popupUI->Open_Item_Get_popup(purcase_item_id);
    tab->sendCrystalShopList();
}

void Shop_BuyCrystalPopup::open_popup() {
    ShopObject->setActive(true);
    resetStaticTexts(*this, RepeatedRow::Last);
    Open();
}

void Shop_BuyCrystalPopup::close_popup() { Shop_popupUI->Close(); }

void Shop_BuyCrystalPopup::Close() {
    QuantityPicker::Close();
    ShopObject->setActive(false);
}

void Crystal_Level::onCreate() { LevelTxt->setText(concat("Lv.", Level)); }
