/*
 * Holds what the store windows share: the result popup, the opening animation, and helpers for
 * prices, offer rows, logged texts and layout. A window derives from StoreWindow and reports a
 * claim through PopupOpen, while the free functions keep no state of their own. Only the product
 * prices are held, in a table read from a file.
 */
#include "screens/shop/store_window.h"

#include "data/holdings.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "ui/countdown.h"
#include "ui/popup.h"
#include "ui/texts.h"
#include "ui/web_page.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"charge_shop", "shop_group_ID shop_list_no item_buy_value item_buy_type_value_1 days", "", "reward"},
}};

}  // namespace

REGISTER_COMPONENT(StoreWindow, UI_base, m_Title_Text, m_Popup, m_BuyComplete, m_BuyFail, m_BuyComplete_Ok,
                   m_BuyComplete_Dec, m_BuyFail_Ok, m_BuyFail_Dec, OnClick_PopupClose);

namespace {

struct ProductPrices {
    ProductPrices() {
        const std::string file = setting("product_prices");
        // No setting is a normal case and leaves the table empty without an error. A file that
        // cannot be read is parsed as empty text and so ends in the log below.
        if (file.empty()) return;
        table = Json::tryParse(readFile(file).value_or(""));
        if (!table.isObject()) logError("{}: the product prices must be a readable JSON object", file);
    }

    Json table;
};

}  // namespace

void StoreWindow::PopupOpen(int Type) {
    m_Popup->setActive(true);
    // NoPanel (2) passes this test and matches neither panel, so both are hidden. With 3 the
    // panels keep their state, but the popup itself is already showing.
    if (Type < Succeeded || Type > NoPanel) return;
    m_BuyComplete->setActive(Type == Succeeded);
    m_BuyFail->setActive(Type == Failed);
}

void StoreWindow::openAnimating(std::string childName) {
    setActive(true);
    tweenTargetName = std::move(childName);
    // Searched for once and then reused. A window without such a child still opens, just without
    // the animation.
    if (!tweenTarget) tweenTarget = gameApi::ui::find_TargetChild_byName(node(), tweenTargetName);
    if (tweenTarget) gameApi::ui::play_popup_showing_seq(true, tweenTarget);
}

void applyStoreClaim(const Response& answer) {
    applyHoldings(answer, Holdings::Info | Holdings::Consumables | Holdings::EquipPieces | Holdings::CharacterPieces);
}

std::string productPrice(const std::string& productId) { return service<ProductPrices>().table[productId].asString(); }

std::string policyPage(int index) {
    constexpr int FirstArticle = 84;
    // Index 0 gives article 84 and index 1 gives 85, unless the setting "policy_page_0" or
    // "policy_page_1" names another address.
    return setting(concat("policy_page_", index), policyAddress(FirstArticle + index));
}

std::optional<Row> chargeShopRow(const ShopOffer& offer, RepeatedRow keep) {
    // Callers read the row by position: cell 0 is `item_buy_value`, cell 1
    // `item_buy_type_value_1`.
    return keptRow(masterDb().query("SELECT item_buy_value, item_buy_type_value_1 FROM charge_shop WHERE "
                                    "shop_group_ID = ? AND shop_list_no = ?",
                                    offer.shop_group_ID, offer.shop_list_no),
                   keep);
}

void setLoggedText(const Ref<Text>& label, const Cell& id, std::string_view table, RepeatedRow keep) {
    logQuery(LogLevel::Warning, textQuery(table), id);
    setTexts(table, {{id, label}}, keep);
}

void showOnly(const std::vector<Ref<Node>>& nodes, int index) {
    // Negative values must be ruled out here, as the cast to size_t below would turn them into
    // huge ones.
    if (index < 0 || index >= std::ssize(nodes)) return;
    for (size_t each = 0; each < nodes.size(); ++each) nodes[each]->setActive(each == size_t(index));
}

void fitGridHeight(const Ref<Node>& content, const Ref<Node>& box, size_t count) {
    constexpr float RowGap = 19.5f;
    const float height = box->size().y;
    // NOLINTNEXTLINE(bugprone-integer-division): whole rows of three; a row left part-full adds only its height
    content->setHeight((height + RowGap) * float(count / 3) + (count % 3 != 0 ? height : 0));
}
