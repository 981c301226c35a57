/*
 * Turns the answer to a draw into the cells of a result popup. Each setter picks the result list
 * out of its own kind of answer and says whether buffs count, and the private fill hands the
 * results to the cells in reading order. A cell then chooses its own pictures, count and buff
 * badge. Filling does not show the popup, so a caller fills first and then calls open_popup. The
 * rates popup at the end works in the same two steps with a single text.
 */
#include "screens/gacha/draw_results.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "screens/gacha/offers.h"
#include "ui/item_icons.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(GachaResultCell, Component, Border, Icon, Rank, text, BuffValue, buffObj);
REGISTER_COMPONENT(GachaRewardWeponSlot, GachaResultCell, ImageConst);
REGISTER_COMPONENT(GachaRewardWeponList, Component, List);
REGISTER_COMPONENT(GachaWeponPopup, Component, RandomList, ScrollArea, On_Click_Close);
REGISTER_COMPONENT(RewardItemSlot, GachaResultCell);
REGISTER_COMPONENT(GachaRewardList, Component, List);
REGISTER_COMPONENT(GachaSpiritRewardPopup, Component, RandomList, On_Click_Close);
REGISTER_COMPONENT(GachaRewardInfoPopup, Component, RewardText, OnClick_close_btn);

namespace {

// The currencies that a cell has pictures for.
constexpr int Minerals = 401, DevilCoins = 305;
constexpr float RowGap = 20, AreaPadding = 16;

/// Gives each cell of the rows, in reading order, its result; the cells left over are hidden.
template <class Rows, class Show>
void fillCells(const Rows& rows, const DrawResults& results, Show show) {
    // Runs on across the rows: with five cells to a row, result 5 lands in the first cell of the
    // second row. Results beyond the last cell are not shown.
    size_t index = 0;
    for (const auto& row : rows) {
        for (const auto& cell : row->List) {
            cell->setActive(index < results.size());
            if (index < results.size()) show(*cell, results[index]);
            ++index;
        }
    }
}

}  // namespace

// The type matters for packages 20, 30 and 40 alone: package 20 with type 26 gives true, with type
// 25 false.
bool RankerMarkOn(int itemPackgeType, int ItemType) {
    switch (itemPackgeType) {
        case 100:
        case 110:
        case 120:
        case 130:
        case 140:
        case 200:
        case 500: return true;
        case 20: return ItemType == 20 || ItemType == 26;
        case 30: return ItemType == 35;
        case 40: return ItemType == 40;
        default: return false;
    }
}

void GachaResultCell::showBuff(int buff) {
    // A buff of 1 means none, so draws without buffs pass 1 and the badge stays hidden.
    buffObj->setActive(buff > 1);
    BuffValue->setText(concat(buff));
}

// Cells are filled again by later draws, so an item has to switch off the currency picture that an
// earlier result may have left.
void GachaRewardWeponSlot::SetItemSlot(int id, int const_id, int count, int buff) {
    bool counted = count > 1;
    if (id == 0) {
        showCurrency(const_id);
    } else {
        const ItemPtr item = dataManager().itemInfo(id);
        ImageConst->setActive(false);
        showItemFrame(Border, *item);
        showItemIcon(Icon, *item);
        showClassMark(*item);
        // Equipment shows no count. A currency keeps the plain rule: 30 reads "x30", and 1 shows
        // nothing.
        counted = counted && !gacha::isEquipment(*item);
    }
    text->setActive(counted);
    text->setText(concat("x", count));
    showBuff(buff);
}

void GachaRewardWeponSlot::showCurrency(int constId) {
    const bool drawable = constId == Minerals || constId == DevilCoins;
    // For another currency the check on the left fails, the picture call is skipped and the cell
    // keeps its count alone.
    ImageConst->setActive(drawable && showCurrencyIcon(ImageConst, constId));
    Border->setActive(drawable && showArt(Border, Art::ItemBox, "item_grade_path_r"));
    Icon->setActive(false);
    Rank->setActive(false);
}

// An equipment is marked when the rule says no, and its mark is named without the underscore and the capitals.
void GachaRewardWeponSlot::showClassMark(const Item_base& item) {
    const bool marked = RankerMarkOn(item.m_Item_type_package_id, item.m_Item_type_id);
    if (gacha::isEquipment(item)) {
        const std::string name = "ui_team_classicon_mini" + gradeSuffix(item.m_Icon_Grade_Path);
        Rank->setActive(!marked && showArt(Rank, Art::ClassMini, name));
    } else {
        Rank->setActive(marked && showGradeMark(Rank, item));
    }
}

void GachaWeponPopup::setDataOrigin(const gacha_charProcess_res& answer) {
    fill(answer.data.character_gacha.gacha_response_data, false);
}

void GachaWeponPopup::setDataSpirit(const gacha_spirit_process_res& answer) {
    fill(answer.data.spirit_character_gacha.gacha_response_data, true);
}

void GachaWeponPopup::setdata(const gacha_WeponProcess_res& answer) {
    fill(answer.data.weapon_gacha.gacha_response_data, false);
}

void GachaWeponPopup::setDatasetWeapon(const gacha_setEquipProcess_res& answer) {
    fill(answer.data.set_equip_gacha.gacha_response_data, false);
}

void GachaWeponPopup::fill(const DrawResults& results, bool withBuffs) {
    // Sets up the third row before the cells are filled, because fillCells switches cells and
    // never rows.
    ChangeScroolState(results.size());
    fillCells(RandomList, results, [&](GachaRewardWeponSlot& cell, const Gacha_response_data& result) {
        // The buff of a result is read for spirit draws only; the other answers show none,
        // whatever the field holds.
        const int buff = withBuffs ? result.buff : 1;
        cell.SetItemSlot(result.item_id, result.const_id, result.value, buff);
        Debug::Log("item ", result.item_id, " x", result.value, ", const ", result.const_id, ", buff ", buff);
    });
}

void GachaWeponPopup::ChangeScroolState(size_t results) {
    // Ten results still fit two rows; the eleventh brings in the third. The list must hold at
    // least three rows, since at(2) throws otherwise.
    const bool needsThirdRow = results > 2 * mItemCountPerRow;
    RandomList.at(2)->setActive(needsThirdRow);
    // The first row stands for all of them. With a height of 100, two rows give 120 * 2 + 16 = 256
    // and three give 376; the gap is counted after the last row too.
    const float rowHeight = RandomList.at(0)->node()->size().y;
    ScrollArea->setHeight((rowHeight + RowGap) * (needsThirdRow ? 3 : 2) + AreaPadding);
}

void GachaWeponPopup::open_popup() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setActive(true);
}

// Unlike the newer cell, this one has no currency case for an id of 0, and it writes a count of 1
// as "x1".
void RewardItemSlot::SetItemSlot(int id, int count, int buff) {
    const ItemPtr item = gacha::displayRecord(id);
    text->setActive(!gacha::isEquipment(*item));
    text->setText(concat("x", count));
    gacha::showNamedPictures(Border, Icon, *item);
    if (showArt(Rank, Art::ClassMini, "ui_team_classicon_mini" + item->m_Rank)) Rank->setActive(true);
    showBuff(buff);
}

void GachaSpiritRewardPopup::setdata(const gacha_spirit_process_res& answer) {
    fill(answer.data.spirit_character_gacha.gacha_response_data, true);
}

void GachaSpiritRewardPopup::setOriginData(const gacha_charProcess_res& answer) {
    fill(answer.data.character_gacha.gacha_response_data, false);
}

void GachaSpiritRewardPopup::fill(const DrawResults& results, bool withBuffs) {
    // Nothing is resized here: the rows stay as they are and just their cells are switched.
    fillCells(RandomList, results, [&](RewardItemSlot& cell, const Gacha_response_data& result) {
        cell.SetItemSlot(result.item_id, result.value, withBuffs ? result.buff : 1);
    });
}

void GachaSpiritRewardPopup::open_popup() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setActive(true);
}

// Writes the text without showing the popup; popup_open does that.
void GachaRewardInfoPopup::SetString(int stringID) {
    setTexts("string_shop", {{stringID, RewardText}}, RepeatedRow::Last, LineBreaks::BackslashN);
}

void GachaRewardInfoPopup::popup_open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setActive(true);
}

// The button's way out, with a sound. Close_Popup alone closes silently.
void GachaRewardInfoPopup::OnClick_close_btn() {
    playMenuClick();
    Close_Popup();
}
