/*
 * Draws a reward in either the character-piece frame or the normal one, and passes the answer to a
 * claim on to the player's holdings. Derived slots store the reward with setReward, then choose
 * how it looks with showItem or showCurrencyFrame.
 */
#include "screens/home/reward_slot.h"

#include "app/art_registries.h"
#include "data/holdings.h"
#include "data/item.h"
#include "engine/widgets/image.h"
#include "ui/item_icons.h"
#include "ui/texts.h"

REGISTER_COMPONENT(RewardSlotBase, Component, CharacterObj, NormalObj, ItemCount, normalItemIcon, CharacterItemIcon);

namespace {

constexpr const char* PlainFrame = "item_grade_path_none";

}  // namespace

void applyClaim(const Response& answer) {
    applyHoldings(answer, Holdings::Info | Holdings::Consumables | Holdings::EquipPieces | Holdings::SpiritPieces);
}

void RewardSlotBase::chooseFrame(bool character) const {
    CharacterObj->setActive(character);
    NormalObj->setActive(!character);
}

// Draws only the amount; the frame and icon keep their earlier state until one of the show methods
// runs.
void RewardSlotBase::setReward(int itemId, int constId, int amount) {
    m_Item_id = itemId;
    m_const_id = constId;
    m_value = amount;
    ItemCount->setText(toText(amount));
}

// One flag selects the frame, its background and the icon, so all three belong to the same layout.
bool RewardSlotBase::showItem(const ItemCatalogue& item) const {
    const bool piece = isCharacterPiece(item);
    piece ? ChangeCharacter() : ChangeNormal();
    showArt((piece ? CharacterObj : NormalObj)->get<Image>(), Art::ItemBox, item.m_Icon_Grade_Path, PlainFrame);
    return showItemIcon(piece ? CharacterItemIcon : normalItemIcon, item);
}

void RewardSlotBase::showCurrencyFrame() const {
    ChangeNormal();
    showArt(NormalObj->get<Image>(), Art::ItemBox, PlainFrame);
}
