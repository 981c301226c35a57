// The gold, normal and crystal shops.

#include "devserver/api.h"
#include "devserver/vip.h"

namespace devserver {
namespace {

constexpr int normalGroup = 1, crystalGroup = 3;
constexpr int shopParameter = 3100;
// The number of a gold purchase within the day is also its shop_gold_id, so ids 1 to 50 are what
// buyGold() can ask for.
constexpr int goldPurchasesADay = 50, mostJewelsAtOnce = 9999;
// What the answers of this shop carry. Jewels are not among them; buyCrystals() adds those itself.
constexpr unsigned holdings = with::Info | with::Consumables | with::EquipPieces | with::SpiritPieces;

/// What the player has done in the shops today.
struct ShopDay {
    static constexpr auto key = "shop_day";
    int goldPurchases = 0;
    int refreshes = 0;
    std::map<int, int> stock;  // list number to the times it was bought; empty until first looked at
};
// A new member must be named here too, or code that goes through the description passes over it.
BOOST_DESCRIBE_STRUCT(ShopDay, (), (goldPurchases, refreshes, stock))

ShopDay& today(Call& call) { return call.account().state<ShopDay>(); }

// One parameter holds the tuning of these shops: 1 is the basic gold, 2 the gold for each player
// level, 3 the number of offers in stock and 4 the price of a refresh.
int64_t tuning(Call& call, int n) { return int64_t(call.master.parameter(shopParameter, n)); }

int64_t ownBenefit(Call& call, VipBenefit benefit) {
    // A VIP level without the benefit counts as 0, so callers can add or compare without a special
    // case.
    return vipBenefit(call.master, benefit, call.info().vip_level).value_or(0);
}

Row offerRow(Call& call, int group, int number) {
    return call.master.row("select * from shop where shop_group_ID = ? and shop_list_no = ?", {group, number});
}

std::vector<Row> offerRows(Call& call, int group) {
    return call.master.rows("select * from shop where shop_group_ID = ? order by shop_list_no", {group});
}

int64_t goldPerPurchase(Call& call) {
    int64_t gold = tuning(call, 1) + tuning(call, 2) * call.info().user_level;
    // With 1000 basic gold, 50 a level, level 20 and a bonus of 15, this is 2000 * 115 / 100 =
    // 2300. Multiplying comes first, since 115 / 100 alone would be cut to 1.
    return gold * (100 + ownBenefit(call, VipBenefit::GoldBonusPercent)) / 100;
}

json::object listGold(Call& call) {
    json::object list{{"gold", goldPerPurchase(call)},
                      {"purchase_count", goldPurchasesADay - today(call).goldPurchases}};
    return answer(call, holdings, {{"list", list}});
}

json::object buyGold(Call& call) {
    int count = call.number("count", 1, goldPurchasesADay);
    // Each purchase of the day has its own price. After 3 purchases a count of 2 gives first 4 and
    // last 5, so rows 4 and 5 are summed; a refusal would name 50 - 4 + 1 = 47 as left.
    int first = today(call).goldPurchases + 1, last = first + count - 1;
    require(last <= goldPurchasesADay, "Only {} gold purchases are left today", goldPurchasesADay - first + 1);
    Row sum = call.master.row(
        "select sum(shop_gold_buy_type_value) as price from shop_gold where shop_gold_id between ? and ?",
        {first, last});
    charge(call, {currency::Emeralds, sum["price"]});
    grant(call, {currency::Gold, goldPerPurchase(call) * count});
    today(call).goldPurchases = last;
    return answer(call, holdings);
}

// Draws the stock when it is first needed and then returns the same one until it is cleared. The
// reference leads into the account's own record, so buyFromStock() can count through it.
std::map<int, int>& stockOf(Call& call) {
    std::map<int, int>& stock = today(call).stock;
    if (!stock.empty()) return stock;
    std::vector<Row> pool = offerRows(call, normalGroup);
    // A drawn offer leaves the pool, so none comes up twice, and a pool smaller than the wanted
    // stock is simply used up.
    while (!pool.empty() && std::ssize(stock) < tuning(call, 3)) {
        auto drawn = pool.begin() + call.roll(0, std::ssize(pool) - 1);
        // The number must be read before the erase, which makes the iterator invalid.
        stock[drawn->id("shop_list_no")] = 0;
        pool.erase(drawn);
    }
    return stock;
}

Good salePrice(const Row& offer) {
    // `sale` is the percentage taken off: a price of 200 with a sale of 25 costs 150.
    return {offer.id("refernce_item_buy_const_id_1"), offer["price"] * (100 - offer["sale"]) / 100};
}

// With two free refreshes, the counts 0 and 1 pass and the third refresh of the day is paid for.
bool refreshIsFree(Call& call) { return today(call).refreshes < ownBenefit(call, VipBenefit::FreeRefreshes); }

json::object listStock(Call& call) {
    json::array offers;
    for (auto [number, bought] : stockOf(call)) {
        Row offer = offerRow(call, normalGroup, number);
        Good price = salePrice(offer);
        // `buy_count` is a text with the purchases left; it is empty for an offer whose buy_limit
        // is 0, which has no limit.
        offers.push_back({{"item_id", offer["item_id"]},
                          {"shop_list_no", number},
                          {"item_give_value", offer["item_give_value"]},
                          {"price_type", price.id},
                          {"price", price.count},
                          {"buy_count", offer["buy_limit"] ? std::to_string(offer["buy_limit"] - bought) : ""},
                          {"sale", offer["sale"]}});
    }
    json::object list{{"remain_time", call.secondsToNextDay()},
                      {"free_refresh", refreshIsFree(call)},
                      {"refreshMoney", tuning(call, 4)},
                      {"shop_list", offers}};
    return answer(call, holdings, {{"list", list}});
}

json::object refreshStock(Call& call) {
    // This has to be asked before the count goes up, or the last free refresh would be charged.
    if (!refreshIsFree(call)) charge(call, {currency::Emeralds, tuning(call, 4)});
    ++today(call).refreshes;
    // An empty stock makes listStock() draw a new one. The purchase counts go with the old stock,
    // so an offer drawn again starts at 0.
    today(call).stock.clear();
    return listStock(call);
}

json::object buyFromStock(Call& call) {
    int number = call.number("shop_list_no");
    // This must come before the count below, because the map's [] would add a missing number to
    // the stock.
    require(stockOf(call).contains(number), "Offer {} is not in stock", number);
    Row offer = offerRow(call, normalGroup, number);
    int bought = ++stockOf(call)[number];
    // `bought` already includes this purchase: a limit of 3 lets the third through and refuses the
    // fourth.
    require(offer["buy_limit"] == 0 || bought <= offer["buy_limit"], "Offer {} is sold out", number);
    charge(call, salePrice(offer));
    grant(call, {offer.id("item_id"), offer["item_give_value"]});
    return answer(call, holdings);
}

// `const_id` and `need_item_id` name two separate payments of `value` each; buyCrystals() skips
// one that is not above 0.
struct CrystalLevel {
    int item_id, level, const_id, need_item_id;
    int64_t value;
};
BOOST_DESCRIBE_STRUCT(CrystalLevel, (), (item_id, level, const_id, need_item_id, value))

/// Two jewels fuse into one of the next level, so each level costs twice the one before.
std::vector<CrystalLevel> levelsOf(Call& call, const Row& offer) {
    std::vector<CrystalLevel> levels;
    int64_t price = offer["price"];
    // Each jewel's row names the next level's item, and 0 ends the chain, so the table must not
    // lead back to an earlier jewel. An offer at 100 gives levels at 100, 200, 400 and so on.
    for (int id = offer.id("item_id"); id != 0; price *= 2) {
        Row jewel = call.master.item(id);
        levels.push_back({id, jewel.id("item_type_sub_value_1"), offer.id("refernce_item_buy_const_id_2"),
                          offer.id("item_buy_id_1"), price});
        id = jewel.id("item_type_sub_value_2");
    }
    return levels;
}

json::object listCrystals(Call& call) {
    json::array offers;
    for (const Row& offer : offerRows(call, crystalGroup)) {
        offers.push_back({{"item_id", offer["item_id"]},
                          {"shop_list_no", offer["shop_list_no"]},
                          {"item_give_value", offer["item_give_value"]},
                          {"const_id", offer["refernce_item_buy_const_id_2"]},
                          {"need_item_id", offer["item_buy_id_1"]},
                          {"value", offer["price"]}});
    }
    return answer(call, holdings, {{"list", offers}});
}

json::object listLevels(Call& call) {
    return {{"list", toJson(levelsOf(call, offerRow(call, crystalGroup, call.number("shop_list_no"))))}};
}

json::object buyCrystals(Call& call) {
    Row offer = offerRow(call, crystalGroup, call.number("shop_list_no"));
    std::vector<CrystalLevel> levels = levelsOf(call, offer);
    // The price comes from the offer's own chain and not from the client, and an item outside that
    // chain is refused.
    auto chosen = std::ranges::find(levels, call.number("item_id"), &CrystalLevel::item_id);
    require(chosen != levels.end(), "The offer has no item {}", call.number("item_id"));
    int count = call.number("count", 1, mostJewelsAtOnce);
    // Both payments are taken in full. Three jewels of the third level, at 400 each, cost 1200 of
    // the needed item and 1200 of the currency.
    for (int payment : {chosen->need_item_id, chosen->const_id}) {
        if (payment > 0) charge(call, {payment, chosen->value * count});
    }
    grant(call, {chosen->item_id, offer["item_give_value"] * count});
    return answer(call, holdings | with::Jewels);
}

// The new-day hook at the end replaces the whole ShopDay, so purchases and refreshes start at 0
// and the stock is drawn afresh when next needed.
const Routes routes{
    get("/shop/goldshoplist", {}, listGold),
    post("/shop/goldShopPurcharse", {{"count", Int}}, buyGold),
    get("/shop/normalshoplist", {}, listStock),
    post("/shop/normalShopRefresh", {}, refreshStock),
    post("/shop/normalShopPurchase", {{"shop_list_no", Int}}, buyFromStock),
    get("/shop/crystalshoplist", {}, listCrystals),
    get("/shop/crystalShopDetail", {{"shop_list_no", Int}}, listLevels),
    post("/shop/crystalPurchase", {{"shop_list_no", Int}, {"item_id", Int}, {"count", Int}}, buyCrystals),
    onNewDay([](Call& call) { today(call) = {}; }),
};

}  // namespace
}  // namespace devserver
