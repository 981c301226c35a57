/*
 * Draws one shop offer and hands a tap on it to the tab that holds the slot. SetSlot stores the
 * offer's numbers and then draws goods, price and sale from those members. SetSoldOut has to
 * follow it, because it reads the mode stored there.
 */
#include "screens/shop/shop_slot.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

REGISTER_COMPONENT(ShopUI_ShopSlot, Component, ItemFrame, ItemIcon, resourceIcon, SoldOut, saleText, ItemCount,
                   ResourceCount, ItemName, saleObject, middleShop, OnClick_PurcaseButton);
REGISTER_COMPONENT(ShopUI_ShopSlotList, Component, SlotList);

void ShopUI_ShopSlot::SetSlot(int item_id, int item_give_value, int price_type, int pirce_value, int mode,
                              int list_value, int sale) {
    m_item_id = item_id;
    m_item_give_value_id = item_give_value;
    price_type_id = price_type;
    price_value = pirce_value;
    m_mode = mode;
    m_list_value = list_value;
    saleValue = sale;
    showGoods();
    SetResourceValue();
    Setsale();
}

void ShopUI_ShopSlot::showGoods() {
    const ItemPtr item = dataManager().itemInfo(m_item_id);
    // Type ids 100 to 199, both included, count as equipment, whose frame and icon come from the
    // equipment record instead.
    const bool isEquipment = item->m_Item_type_package_id >= 100 && item->m_Item_type_package_id <= 199;
    const ItemPtr shown = isEquipment ? dataManager().equipmentInfo(m_item_id) : item;
    showItemFrame(ItemFrame, *shown);
    showItemIcon(ItemIcon, *shown);

    const auto name = referencedText(item->m_ref_Name, shown->m_Name, RepeatedRow::Last);
    // Hidden when no name is found, so a reused slot does not keep the name of its previous offer.
    ItemName->setActive(name.has_value());
    if (name) setText(ItemName, *name);
    ItemCount->setActive(m_item_give_value_id >= 2);
    ItemCount->setText(toText(m_item_give_value_id));
}

void ShopUI_ShopSlot::SetResourceValue() {
    using namespace shopPrice;
    // Saved on the first call, before a price icon can replace it. Each call then starts from this
    // picture, so a reused slot with an unknown price type does not show the last offer's icon.
    if (!m_unknownPriceIcon) m_unknownPriceIcon = resourceIcon->sprite();
    resourceIcon->setSprite(m_unknownPriceIcon);
    switch (price_type_id) {
        case CrystalDust: showArt(resourceIcon, Art::Item, dataManager().itemInfo(CrystalDust)->m_Icon_Image); break;
        case Gold:
        case Emeralds:
        case DevilCoins:
        case GachaPoints: showCurrencyIcon(resourceIcon, price_type_id); break;
        default: break;
    }
    ResourceCount->setText(toText(price_value));
}

void ShopUI_ShopSlot::Setsale() {
    saleObject->setActive(saleValue >= 1);
    if (saleValue >= 1) saleText->setText(concat(saleValue, "%"));
}

void ShopUI_ShopSlot::SetSoldOut(const std::string& buyCount) {
    // Text without a number gives no value, which does not equal 0, so an offer without a limit
    // stays for sale.
    m_Sold_Out = m_mode <= Plain && tryParseInt(buyCount) == 0;
    if (m_mode <= Plain) SoldOut->setActive(m_Sold_Out);
}

void ShopUI_ShopSlot::OnClick_PurcaseButton() {
    playMenuClick();
    // Sold out first: a row that cannot be bought asks for no currency.
    if (m_Sold_Out) return Debug::LogWarning("Sold Out");
    // Other currencies and the other tabs are not checked here; their taps go straight to the tab.
    const bool checked = middleShop->m_Shop_UI->CurrentMenu == Shop_UI::SHOP &&
                         (price_type_id == shopPrice::DevilCoins || price_type_id == shopPrice::Emeralds);
    if (checked && !canPayInShop(price_type_id, price_value)) return;
    SendPurcaseData();
}
