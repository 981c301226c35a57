#pragma once

// A small item catalogue for prototypes. The game's own shops are in screens/shop.

#include <optional>
#include <string>
#include <string_view>

enum class ItemKind { None = -1, Whip, Continue, Package1 };
enum class PayType { None = -1, Coin, Money };

struct ShopItem {
    std::string name;
    ItemKind itemNo = ItemKind::None;
    /// -1 when it is not sold for coins.
    int coinPrice = -1;
    int moneyPrice = 0;

    bool operator==(const ShopItem&) const = default;
};

struct ItemUsingState {
    bool whip_On = false, continue_On = false;

    void resetAll() { *this = {}; }
};

/// The catalogue is read-only, so saving does nothing.
struct ShopData {
    static constexpr const char* saveFileName = "item_list_0";
    static constexpr const char* saveFilePathName = "data/item_list_0";

    static std::optional<ShopItem> getItem(ItemKind it_);
    static void setItem(std::string name_, ItemKind it_, int cp_, int mp_);
    static void resetDefault();
    static void load() { resetDefault(); }
    static void save() {}
    /// Always reads the built-in text `saveFilePathName`. Kinds that it does not list stay as they are.
    static void loadFromJson(std::string_view filenameWithoutPath_ = saveFileName);
    static void saveToJson(std::string_view /*filenameWithoutPath_*/ = saveFileName) {}
};
