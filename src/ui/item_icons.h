#pragma once

// Pictures of items, currencies and rewards, from the home screen's registries.

#include "app/prelude.h"

struct ItemCatalogue;

/// A piece of a character or of a spirit card. Its picture is in a table of its own.
bool isCharacterPiece(const ItemCatalogue& item);

// Each shows the image when the registry has the picture, hides it when not, and tells which.
bool showItemIcon(const Ref<Image>& image, const ItemCatalogue& item);
/// The box of the item's grade, which lies under the icon.
bool showItemFrame(const Ref<Image>& image, const ItemCatalogue& item);
/// The letters of the item's grade.
bool showGradeMark(const Ref<Image>& image, const ItemCatalogue& item);

/// By const id (301 gold, 302 emeralds...). For any other id the image stays as it is: false.
bool showCurrencyIcon(const Ref<Image>& image, int constId);
/// The player's balance by const id; 0 for a currency that `Info` does not carry.
int64_t heldCurrency(int constId);

/// An entry of a quest, mail or package: an item when it has an id, else a currency.
struct Reward {
    int itemId = 0;
    int constId = 0;
    int64_t amount = 0;
};

/// Fills the shared piece <ItemCell>, bound as a plain node. A count of 0 is not shown.
namespace itemCell {

void showItem(const Ref<Node>& cell, const ItemCatalogue& item, int64_t count = 0);
void showCurrency(const Ref<Node>& cell, int constId, int64_t count = 0);
void showReward(const Ref<Node>& cell, const Reward& reward);
/// An empty box.
void clear(const Ref<Node>& cell);
/// One cell for each reward that names something, as far as the cells go; the other cells are hidden.
void showRewards(const std::vector<Ref<Node>>& cells, const std::vector<Reward>& rewards);

}  // namespace itemCell
