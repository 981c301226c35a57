// The top-up screen and the package window: every offer is a row of `charge_shop`.

#include "devserver/api.h"
#include "devserver/vip.h"

namespace devserver {
namespace {

// The values are the shop_group_ID numbers of the table and are also stored with each claim. A new
// group inserted in the middle would renumber those after it and break both links.
enum Group {
    Products = 1,  // item_buy_type_value_1 marks an event product
    SingleBonuses,
    SumBonuses,  // of both kinds, item_buy_value is the emeralds to buy
    Monthly,
    Weekly,
    Special,
    Limited,
    GrowthPass,  // from here on, item_buy_type_value_1 is the VIP level needed
    GrowthSteps,
    VipShop,
    VipRewards,
};
// Sent to the client as 0, 1 and 2, so the order is part of the answers.
enum Status { Locked, Ready, Claimed };

constexpr int64_t secondsPerWeek = 7 * secondsPerDay;

/// What was claimed, or bought for emeralds. Purchases for real money are the account's own list.
struct Claims {
    static constexpr auto key = "shop_claims";
    // Entries are only added here. Whether one still counts is decided by comparing its time, so
    // nothing has to be reset when a day or a week turns.
    std::vector<Purchase> taken;
};
BOOST_DESCRIBE_STRUCT(Claims, (), (taken))

int64_t weekStart(const Call& call) { return call.now / secondsPerWeek * secondsPerWeek; }
// The division in weekStart rounds down to a whole week, so this ranges from 1 second to a full
// week; exactly on the turn it is the full week, not 0.
int64_t secondsToNextWeek(const Call& call) { return weekStart(call) + secondsPerWeek - call.now; }

Group groupOf(const Row& offer) { return Group(offer.id("shop_group_ID")); }

Row offerRow(Call& call, int group, int number) {
    return call.master.row("select * from charge_shop where shop_group_ID = ? and shop_list_no = ?", {group, number});
}

// An offer is identified by group and list number together, the same pair that offerRow looks up.
bool isOf(const Purchase& purchase, const Row& offer) {
    return purchase.group == groupOf(offer) && purchase.number == offer["shop_list_no"];
}

// The given time itself is included, and a time of 0 counts the whole list.
int64_t countSince(const std::vector<Purchase>& list, const Row& offer, int64_t time) {
    return std::ranges::count_if(list, [&](const Purchase& each) { return isOf(each, offer) && each.time >= time; });
}

int64_t claimsSince(Call& call, const Row& offer, int64_t time) {
    return countSince(call.account().state<Claims>().taken, offer, time);
}

// The weekly limit covers emerald purchases and real-money purchases together: with a limit of 3
// and one of each this week, 1 is left. The result can fall below 0, which checkStorePurchase
// relies on.
int64_t purchasesLeft(Call& call, const Row& offer) {
    return offer["buy_limit"] - claimsSince(call, offer, weekStart(call)) -
           countSince(call.account().purchases, offer, weekStart(call));
}

/// Today included. Buying a package that still runs extends it.
int64_t daysLeft(Call& call, const Row& offer) {
    int64_t end = 0;
    for (const Purchase& purchase : call.account().purchases) {
        // A purchase adds its days to the running end or, after a gap, to its own day. With 30
        // days, buying on day 100 ends at 130, and buying again on day 120 moves the end to 160;
        // on day 159 one day is left, on day 160 none. This needs the purchases in order of time.
        if (isOf(purchase, offer)) end = std::max(end, dayOf(purchase.time)) + offer["days"];
    }
    return std::max<int64_t>(end - dayOf(call.now), 0);
}

// Only products bought since the week began count. Purchases of 100 and 250 paid emeralds make 250
// for a single bonus and 350 for a sum bonus, so a threshold of 300 is met only for the sum.
bool earnedBonus(Call& call, const Row& bonus) {
    int64_t largest = 0, sum = 0;
    for (const Purchase& purchase : call.account().purchases) {
        if (purchase.group != Products || purchase.time < weekStart(call)) continue;
        largest = std::max(largest, purchase.paidEmeralds);
        sum += purchase.paidEmeralds;
    }
    return (groupOf(bonus) == SingleBonuses ? largest : sum) >= bonus["item_buy_value"];
}

// The pass is bought for emeralds through take(), so it is found among the claims; the time 0
// makes it last for good.
bool ownsPass(Call& call) { return claimsSince(call, offerRow(call, GrowthPass, 1), 0) > 0; }

Status statusOf(Call& call, const Row& offer) {
    // A claim since the given time outweighs the condition, so an offer stays Claimed even if it
    // is no longer earned. The time sets how often it can be taken: the start of the week for
    // weekly, the start of today for daily, 0 for once per account.
    auto once = [&](bool earned, int64_t since) {
        return claimsSince(call, offer, since) > 0 ? Claimed : earned ? Ready : Locked;
    };
    // The column holds a VIP level only from GrowthPass on, so the result is used just for those
    // groups.
    bool hasLevel = call.info().vip_level >= offer["item_buy_type_value_1"];
    switch (groupOf(offer)) {
        case SingleBonuses:
        case SumBonuses: return once(earnedBonus(call, offer), weekStart(call));
        // A running package yields one reward per day, and a day on which it is not collected is
        // not made up later.
        case Monthly:
        case Weekly: return once(daysLeft(call, offer) > 0, dayOf(call.now) * secondsPerDay);
        // Judged by the count left rather than by a single claim, so it stays Ready after the
        // first purchase until the limit is reached.
        case Limited: return purchasesLeft(call, offer) > 0 ? Ready : Claimed;
        case GrowthSteps: return once(hasLevel && ownsPass(call), 0);
        default: return once(hasLevel, 0);
    }
}

// Adds up the goods whose id is listed and ignores the rest; without a match the amount is 0.
int64_t amountIn(const Row& offer, std::string_view column, std::initializer_list<int> ids) {
    int64_t amount = 0;
    for (const Good& good : parseGoods(offer.text(column))) {
        if (std::ranges::count(ids, good.id) > 0) amount += good.count;
    }
    return amount;
}

// Treats the three emerald ids as one sum: 50 paid and 100 free emeralds give 150.
int64_t emeraldsIn(const Row& offer, std::string_view column) {
    return amountIn(offer, column, {currency::Emeralds, currency::PaidEmeralds, currency::FreeEmeralds});
}

// Emeralds, gold and fame go into fixed members, while goods that are no currency are listed one
// by one under consume_item.
json::object rewardBlock(Call& call, const Row& offer, std::string_view column = "reward") {
    json::array items;
    for (const Good& good : parseGoods(offer.text(column))) {
        if (call.master.kindOf(good.id) != Kind::Currency)
            items.push_back({{"item_id", good.id}, {"value", good.count}});
    }
    return {{"game_cash", emeraldsIn(offer, column)},
            {"game_money", amountIn(offer, column, {currency::Gold})},
            {"fame_point", amountIn(offer, column, {currency::Fame})},
            {"consume_item", items}};
}

/// The members that `details` gives for each offer of a group, with those that name the offer.
json::array listOf(Call& call, Group group, json::object (*details)(Call&, const Row&)) {
    json::array list;
    for (const Row& offer :
         call.master.rows("select * from charge_shop where shop_group_ID = ? order by shop_list_no", {int(group)})) {
        // The group and list number are written after the details, so they win over members of the
        // same name. The client sends the list number back to claim the offer.
        json::object record = details(call, offer);
        record["shop_group_ID"] = int(group);
        record["shop_list_no"] = offer["shop_list_no"];
        // Only offers with a store product carry the two product keys, both with the same id.
        if (const std::string& product = offer.text("product_id"); !product.empty()) {
            for (const char* key : {"aos_product_id", "ios_product_id"}) record[key] = product;
        }
        list.push_back(std::move(record));
    }
    return list;
}

json::object productDetails(Call&, const Row& offer) {
    // An event product is told apart by the suffix: a non-zero item_buy_type_value_1 appends
    // "_bonus" to the product id.
    return {{"item_buy_id", offer.text("product_id") + (offer["item_buy_type_value_1"] ? "_bonus" : "")},
            {"pay_amount", amountIn(offer, "goods", {currency::PaidEmeralds})},
            {"bonus_amount", amountIn(offer, "goods", {currency::FreeEmeralds})}};
}

json::object rewardDetails(Call& call, const Row& offer) {
    return {{"status", int(statusOf(call, offer))}, {"reward", rewardBlock(call, offer)}};
}

json::object monthlyDetails(Call& call, const Row& offer) {
    return {{"emerald_amount", emeraldsIn(offer, "reward")},
            {"gold_amount", amountIn(offer, "reward", {currency::Gold})},
            {"give_reward", int(statusOf(call, offer))}};
}

json::object weeklyDetails(Call& call, const Row& offer) {
    // The sale time is rounded up to whole days, so one hour before the week turns it still shows
    // 1 and not 0.
    return {{"give_reward", int(statusOf(call, offer))},
            {"remain_day", daysLeft(call, offer)},
            {"remain_sale_time", (secondsToNextWeek(call) + secondsPerDay - 1) / secondsPerDay},
            {"reward", rewardBlock(call, offer)}};
}

json::object timedDetails(Call& call, const Row& offer) {
    // Limited offers show the column that take() grants. Special ones show "goods", the column
    // that checkStorePurchase demands of anything sold for real money.
    return {{"remain_time", secondsToNextWeek(call)},
            {"remain_purchase_count", purchasesLeft(call, offer)},
            {"reward", rewardBlock(call, offer, groupOf(offer) == Special ? "goods" : "reward")}};
}

json::object stepDetails(Call& call, const Row& offer) {
    return {{"status", int(statusOf(call, offer))},
            {"game_cash", emeraldsIn(offer, "reward")},
            {"need_level", offer["item_buy_type_value_1"]}};
}

json::object listTopUp(Call& call) {
    // At the highest level the minimum keeps the lookup at that level instead of asking for one
    // beyond it; a level without a threshold is sent as 0.
    int64_t nextLevel = vipThreshold(call.master, std::min(call.info().vip_level + 1, highestVipLevel)).value_or(0);
    json::object vip{{"needEmerald", nextLevel}, {"payEmerald", call.account().paidEmeralds()}};
    json::object bonus{{"single", listOf(call, SingleBonuses, rewardDetails)},
                       {"sum", listOf(call, SumBonuses, rewardDetails)}};
    json::object list{{"charge", listOf(call, Products, productDetails)}, {"vip", vip}, {"bonus", bonus}};
    // Both kinds of bonus are counted from the same week start, so they share one remaining time.
    json::object offers{{"single_purchase_bonus_remain_time", secondsToNextWeek(call)},
                        {"sum_purchase_bonus_remain_time", secondsToNextWeek(call)},
                        {"list", list}};
    return answer(call, with::Info, {{"iap_list", offers}});
}

json::object listPackages(Call& call) {
    json::object growth{{"purchase", ownsPass(call)}, {"reward", listOf(call, GrowthSteps, stepDetails)}};
    json::object list{{"monthlyPackage", listOf(call, Monthly, monthlyDetails)},
                      {"weeklyPackage", listOf(call, Weekly, weeklyDetails)},
                      {"specialPackage", listOf(call, Special, timedDetails)},
                      {"limitPackage", listOf(call, Limited, timedDetails)},
                      {"vipGrow", growth},
                      {"vipShop", listOf(call, VipShop, rewardDetails)},
                      {"vipReward", listOf(call, VipRewards, rewardDetails)}};
    return answer(call, with::Info, {{"iap_list", json::object{{"list", list}}}});
}

// The common path of every claim and emerald purchase: find the offer, check its status, charge,
// grant, record. The status check enforces levels, limits and repeats for all groups, so a new
// group needs its rule in statusOf.
json::object take(Call& call, Group group, int number) {
    Row offer = offerRow(call, group, number);
    Status status = statusOf(call, offer);
    require(status != Locked, "The offer is still locked");
    require(status != Claimed, "The offer has been taken already");
    // Only in these three groups is item_buy_value a price. For a sum bonus the same column is the
    // emeralds to buy, and charging it would make the player pay for the reward.
    int64_t price = group == Limited || group == GrowthPass || group == VipShop ? offer["item_buy_value"] : 0;
    // Charged before the grant, so emeralds in the reward cannot help to pay for it.
    if (price > 0) charge(call, {currency::Emeralds, price});
    grantAll(call, parseGoods(offer.text("reward")));
    // This entry is what statusOf counts next time; without it the offer could be taken again and
    // again.
    call.account().state<Claims>().taken.push_back({group, number, price, 0, call.now});

    json::object result{{"game_cash", emeraldsIn(offer, "reward")},
                        {"game_money", amountIn(offer, "reward", {currency::Gold})},
                        {"vip_level", call.info().vip_level}};
    return answer(call, with::Info | with::Consumables | with::EquipPieces | with::CharacterPieces,
                  {{"pay_result", result}});
}

// The path fixes the group, so a request chooses only the number within it. The group is captured
// by value because the handler outlives this call.
Declaration taking(std::string path, Group group) {
    return post(std::move(path), {{"shop_list_no", Int}},
                [group](Call& call) { return take(call, group, call.number("shop_list_no")); });
}

/// Refusing here undoes the operator's purchase.
void checkStorePurchase(Call& call, std::string_view event, int64_t) {
    if (event != "purchase") return;
    // The purchase to check is already the last in the list, so the counts below include it.
    const Purchase& purchase = call.account().purchases.back();
    Row offer = offerRow(call, purchase.group, purchase.number);
    require(!offer.text("goods").empty(), "The store does not sell this offer");
    // A limit of 0 means no limit. With a limit of 2, the second purchase leaves 0 and passes, and
    // the third leaves -1 and is refused.
    require(offer["buy_limit"] == 0 || purchasesLeft(call, offer) >= 0, "The offer is sold out for this week");
}

// The growth pass has its own handler with the number 1 fixed, matching the row that ownsPass
// looks for. The last entry is no page but hooks the purchase check into the events.
const Routes routes{
    get("/shop/payshoplist", {}, listTopUp),
    taking("/shop/giveSingleBonus", SingleBonuses),
    taking("/shop/giveSumBonus", SumBonuses),
    get("/shop/payshoplist2", {}, listPackages),
    taking("/shop/receiveMonthlyPackage", Monthly),
    taking("/shop/receiveWeeklyPackage", Weekly),
    taking("/shop/buyLimitPackage", Limited),
    post("/shop/buyVipGrow", {}, [](Call& call) { return take(call, GrowthPass, 1); }),
    taking("/shop/recieveVipGrow", GrowthSteps),
    taking("/shop/buyVipShop", VipShop),
    taking("/shop/receiveVipReward", VipRewards),
    onEvent(checkStorePurchase),
};

}  // namespace
}  // namespace devserver
