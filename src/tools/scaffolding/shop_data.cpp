/*
 * Keeps a catalogue of items in one map shared through a service, keyed by kind. Loading passes
 * each entry to `setItem`, and a source that cannot be used ends in the default items with a
 * logged reason.
 */
#include "tools/scaffolding/shop_data.h"

#include "app/prelude.h"
#include "engine/assets/bundle.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"

namespace {

std::map<ItemKind, ShopItem>& itemDict() { return service<std::map<ItemKind, ShopItem>>(); }

// Reason 1 is a missing asset, 2 an empty text, 3 an `item_list` that is not an array.
void fallBack(int reason) {
    Debug::LogWarning("ShopData loadFromJson failed - ", reason, " - reset to default");
    ShopData::resetDefault();
}

}  // namespace

std::optional<ShopItem> ShopData::getItem(ItemKind it_) {
    const auto found = itemDict().find(it_);
    return found == itemDict().end() ? std::nullopt : std::optional(found->second);
}

void ShopData::setItem(std::string name_, ItemKind it_, int cp_, int mp_) {
    // A kind that is already listed is overwritten, so of two entries with the same number the
    // later one wins.
    itemDict()[it_] = {std::move(name_), it_, cp_, mp_};
}

void ShopData::resetDefault() {
    setItem("WHIP", ItemKind::Whip, 10, 100);
    setItem("CONTINUE", ItemKind::Continue, 20, 100);
    setItem("PKG1", ItemKind::Package1, -1, 200);
}

void ShopData::loadFromJson(std::string_view) {
    const auto resource = builtinAsset<TextAsset>(saveFilePathName);
    if (!resource) return fallBack(1);
    if (resource->text.empty()) return fallBack(2);
    const Json list = Json::tryParse(resource->text)["item_list"];
    if (!list.isArray()) return fallBack(3);
    for (const Json& item : list.items())
        setItem(item["name"].asString(), ItemKind(item["no"].asInt()), item["coin_price"].asInt(-1),
                item["real_price"].asInt());
}
