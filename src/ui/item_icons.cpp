/*
 * Finds pictures for items, currencies and rewards by name in the art registries, and fills item
 * cells with them. showRewards deals rewards out to cells, showReward chooses between item and
 * currency, and showItem or showCurrency then draws the cell. Both of these begin with clear, so a
 * reused cell shows nothing of its earlier content.
 */
#include "ui/item_icons.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "engine/core/strings.h"
#include "engine/widgets/image.h"
#include "ui/texts.h"

namespace {

constexpr int CharacterPieceType = 20, SpiritCardPieceType = 26;
constexpr const char* PlainFrame = "item_grade_path_none";

bool showOrHide(const Ref<Image>& image, Art table, const std::string& name) {
    const bool found = showArt(image, table, name);
    image->setActive(found);
    return found;
}

// 310, 311 and 313 are how rewards name emeralds and gold.
const char* currencyIconName(int constId) {
    switch (constId) {
        case 207: return "daily_quest_point";
        case 301:
        case 313: return "game_money";
        case 302:
        case 310:
        case 311: return "game_cash";
        case 303: return "item_cast_point";
        case 305: return "devil_coin_icon";
        case 306: return "icon_gacha_trade_coupon";
        case 401: return "icon_mineral";
        case 410: return "ui_icon_fame";
        case 411: return "ui_icon_vs_point";
        default: return "";
    }
}

template <class Part>
Ref<Part> partOf(const Ref<Node>& cell, std::string_view name) {
    // The cell must have a child of this name, because the result of find is used at once.
    return cell->find(name)->get<Part>();
}

void showCount(const Ref<Node>& cell, int64_t count) {
    // The text is written even for 0, which is how clear wipes an earlier count.
    partOf<Text>(cell, "Count")->setText(count ? grouped(count) : "");
}

}  // namespace

bool isCharacterPiece(const ItemCatalogue& item) {
    return item.m_Item_type_id == CharacterPieceType || item.m_Item_type_id == SpiritCardPieceType;
}

bool showItemIcon(const Ref<Image>& image, const ItemCatalogue& item) {
    return showOrHide(image, isCharacterPiece(item) ? Art::CharacterPiece : Art::Item, item.m_Icon_Image);
}

bool showItemFrame(const Ref<Image>& image, const ItemCatalogue& item) {
    return showOrHide(image, Art::ItemBox, item.m_Icon_Grade_Path);
}

bool showGradeMark(const Ref<Image>& image, const ItemCatalogue& item) {
    // The grade's suffix is put in capitals to complete the name: a suffix "a" leads to
    // "ui_team_classicon_mini_A".
    return showOrHide(image, Art::ClassMini, "ui_team_classicon_mini_" + toUpper(gradeSuffix(item.m_Icon_Grade_Path)));
}

bool showCurrencyIcon(const Ref<Image>& image, int constId) {
    return showArt(image, Art::Item, currencyIconName(constId));
}

// Knows fewer ids than currencyIconName. The reward ids 310, 311 and 313 have icons but yield 0
// here, so ask for a balance by 301 or 302.
int64_t heldCurrency(int constId) {
    const Info& info = userData().m_Info;
    switch (constId) {
        case 301: return info.game_money;
        case 302: return info.game_cash;
        case 303: return info.item_cast_point;
        case 305: return info.game_set_mage_coin;
        case 306: return info.gacha_point;
        case 410: return info.fame_point;
        case 411: return info.mage_fight_point;
        default: return 0;
    }
}

void itemCell::clear(const Ref<Node>& cell) {
    showArt(partOf<Image>(cell, "Frame"), Art::ItemBox, PlainFrame);
    cell->find("Icon")->setActive(false);
    cell->find("Rank")->setActive(false);
    showCount(cell, 0);
}

void itemCell::showItem(const Ref<Node>& cell, const ItemCatalogue& item, int64_t count) {
    clear(cell);
    showArt(partOf<Image>(cell, "Frame"), Art::ItemBox, item.m_Icon_Grade_Path);
    showItemIcon(partOf<Image>(cell, "Icon"), item);
    // For other items the mark stays hidden, as clear left it.
    if (isCharacterPiece(item)) showGradeMark(partOf<Image>(cell, "Rank"), item);
    showCount(cell, count);
}

void itemCell::showCurrency(const Ref<Node>& cell, int constId, int64_t count) {
    clear(cell);
    // Goes through showOrHide, not showCurrencyIcon, because clear has just hidden the icon and it
    // must be switched on again.
    showOrHide(partOf<Image>(cell, "Icon"), Art::Item, currencyIconName(constId));
    showCount(cell, count);
}

void itemCell::showReward(const Ref<Node>& cell, const Reward& reward) {
    if (reward.itemId > 0) {
        // An item id wins even if a const id is set too. It must be known to the data manager,
        // since the result is dereferenced unchecked.
        showItem(cell, *dataManager().itemInfo(reward.itemId), reward.amount);
    } else {
        showCurrency(cell, reward.constId, reward.amount);
    }
}

void itemCell::showRewards(const std::vector<Ref<Node>>& cells, const std::vector<Reward>& rewards) {
    // Counts the cells filled so far, which is not the index of the reward: a reward without ids
    // takes up no cell. With four cells and three rewards, the second of them blank, cells 0 and 1
    // are filled and cells 2 and 3 hidden.
    size_t used = 0;
    for (const Reward& reward : rewards) {
        if (used < cells.size() && (reward.itemId > 0 || reward.constId > 0)) showReward(cells[used++], reward);
    }
    for (size_t index = 0; index < cells.size(); ++index) cells[index]->setActive(index < used);
}
