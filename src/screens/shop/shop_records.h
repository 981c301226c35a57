/*
 * Records for the shop's answers, nested as the answers are: a Response whose `data` holds the
 * lists, in many of them beside an `info` block. The offer types build on one another: ShopOffer
 * identifies an offer, StoreOffer adds product ids, and RewardOffer and TimedOffer add a
 * RewardBlock that a reward row can draw. Each struct names its fields a second time in its RECORD
 * or DERIVED_RECORD line, so the two lists have to be kept in step. Numbers start at zero and
 * states at OfferLocked until an answer fills them.
 */
#pragma once

// The answers of the /shop endpoints. A list is optional where a screen tells an absent one from an empty one.

#include <optional>

#include "net/info.h"
#include "net/response.h"

// RewardRow reads the three amounts through pointers to int members, so they have to stay plain
// ints of this struct. An amount of zero or less takes no cell there.
struct RewardBlock {
    struct Consume_item {
        // `value` is the count: an entry with 5 is drawn as "X5".
        int item_id = 0, value = 0;
        RECORD(Consume_item, item_id, value)
    };

    int game_cash = 0, game_money = 0, fame_point = 0;
    std::vector<Consume_item> consume_item;
    RECORD(RewardBlock, game_cash, game_money, fame_point, consume_item)
};

/// Names a row of `charge_shop`.
struct ShopOffer {
    // The lookup in `charge_shop` filters on both numbers together, so they have to be passed on
    // as a pair.
    int shop_group_ID = 0, shop_list_no = 0;
    RECORD(ShopOffer, shop_group_ID, shop_list_no)
};

/// An offer that the platform's store sells.
struct StoreOffer : ShopOffer {
    std::string aos_product_id, ios_product_id;
    DERIVED_RECORD(StoreOffer, ShopOffer, aos_product_id, ios_product_id)
};

/// The values of `status` and `give_reward`.
enum OfferStatus { OfferLocked, OfferReady, OfferClaimed };

// Derives from ShopOffer rather than StoreOffer, so it has no product id to look up a price with.
// `status` is an int and can hold a number outside OfferStatus, which code that branches on it has
// to allow for.
struct RewardOffer : ShopOffer {
    int status = OfferLocked;
    RewardBlock reward;
    DERIVED_RECORD(RewardOffer, ShopOffer, status, reward)
};

// Limited in two ways, by time and by the number of purchases left. Unlike RewardOffer it has no
// `status`, so its state has to be read from these two.
struct TimedOffer : StoreOffer {
    int remain_time = 0;  // seconds
    int remain_purchase_count = 0;
    RewardBlock reward;
    DERIVED_RECORD(TimedOffer, StoreOffer, remain_time, remain_purchase_count, reward)
};

// Single and Sum are two names for one type, so functions cannot be overloaded on them; what tells
// the offers apart is the list they came in.
struct payshoplistRes : Response {
    using Single = RewardOffer;
    using Sum = RewardOffer;

    struct Charge : StoreOffer {
        std::string item_buy_id;
        int pay_amount = 0, bonus_amount = 0;
        DERIVED_RECORD(Charge, StoreOffer, item_buy_id, pay_amount, bonus_amount)
    };
    struct Vip {
        int needEmerald = 0, payEmerald = 0;
        RECORD(Vip, needEmerald, payEmerald)
    };
    struct Bonus {
        // Plain vectors: a list that the answer lacks cannot be told from an empty one here.
        std::vector<Single> single;
        std::vector<Sum> sum;
        RECORD(Bonus, single, sum)
    };
    struct List {
        std::vector<Charge> charge;
        Vip vip;
        Bonus bonus;
        RECORD(List, charge, vip, bonus)
    };
    struct Iap_list {
        // The times stand beside the lists and not in the offers, so one value covers a whole
        // bonus list.
        int single_purchase_bonus_remain_time = 0, sum_purchase_bonus_remain_time = 0;
        List list;
        RECORD(Iap_list, single_purchase_bonus_remain_time, sum_purchase_bonus_remain_time, list)
    };
    struct Data {
        Info info;
        Iap_list iap_list;
        RECORD(Data, info, iap_list)
    };

    Data data;
    DERIVED_RECORD(payshoplistRes, Response, data)
};

// The path to the lists is the same as in payshoplistRes, `data.iap_list.list`, but Iap_list
// carries no times here: the weekly and the timed packages each bring their own.
struct payshoplis2tRes : Response {
    using SpecialPackage = TimedOffer;
    using LimitPackage = TimedOffer;
    using VipShop = RewardOffer;
    using VipReward = RewardOffer;

    struct MonthlyPackage : StoreOffer {
        // The reward is two flat amounts and no RewardBlock, so it has to be copied into one
        // before showReward can draw it. `give_reward` takes the values of OfferStatus.
        int emerald_amount = 0, gold_amount = 0, give_reward = OfferLocked;
        DERIVED_RECORD(MonthlyPackage, StoreOffer, emerald_amount, gold_amount, give_reward)
    };
    struct WeeklyPackage : StoreOffer {
        int give_reward = OfferLocked;
        // TimedOffer::remain_time counts seconds, so the units must be converted before the two
        // are compared or share a countdown: 2 days here are 172800 there.
        int remain_day = 0, remain_sale_time = 0;  // both in days
        RewardBlock reward;
        DERIVED_RECORD(WeeklyPackage, StoreOffer, give_reward, remain_day, remain_sale_time, reward)
    };
    struct VipGrow {
        // Each step has its own `status` and `need_level`, while `purchase` outside it is one flag
        // for all the steps.
        struct Reward : ShopOffer {
            int status = OfferLocked, game_cash = 0, need_level = 0;
            DERIVED_RECORD(Reward, ShopOffer, status, game_cash, need_level)
        };

        bool purchase = false;
        std::vector<Reward> reward;
        RECORD(VipGrow, purchase, reward)
    };
    struct List {
        // This list and `vipGrow` can be read directly. The optional ones must be tested first, as
        // dereferencing an empty optional is undefined behaviour.
        std::vector<MonthlyPackage> monthlyPackage;
        std::optional<std::vector<WeeklyPackage>> weeklyPackage;
        std::optional<std::vector<SpecialPackage>> specialPackage;
        std::optional<std::vector<LimitPackage>> limitPackage;
        VipGrow vipGrow;
        std::optional<std::vector<VipShop>> vipShop;
        std::optional<std::vector<VipReward>> vipReward;
        RECORD(List, monthlyPackage, weeklyPackage, specialPackage, limitPackage, vipGrow, vipShop, vipReward)
    };
    struct Iap_list {
        List list;
        RECORD(Iap_list, list)
    };
    struct Data {
        Info info;
        Iap_list iap_list;
        RECORD(Data, info, iap_list)
    };

    Data data;
    DERIVED_RECORD(payshoplis2tRes, Response, data)
};

/// The answer of a bonus claim.
struct inAppShopPurchaseRes : Response {
    struct Pay_result {
        // The answers of the package window bring no `vip_level`, so the 0 found there says
        // nothing about the player's level.
        int game_cash = 0, game_money = 0, vip_level = 0;
        RECORD(Pay_result, game_cash, game_money, vip_level)
    };
    struct Data {
        Info info;
        Pay_result pay_result;
        RECORD(Data, info, pay_result)
    };

    Data data;
    DERIVED_RECORD(inAppShopPurchaseRes, Response, data)
};

/// The answer of every claim and purchase of the package window; its `pay_result` has no VIP level.
using receiveMonthlyPackageRes = inAppShopPurchaseRes;

struct goldshoplistRes : Response {
    struct List {
        // One object and not a row of a list, although other answers use the same type name for
        // their rows.
        int gold = 0, purchase_count = 0;
        RECORD(List, gold, purchase_count)
    };
    struct Data {
        List list;
        RECORD(Data, list)
    };

    Data data;
    DERIVED_RECORD(goldshoplistRes, Response, data)
};

/// Also the answer of a refresh.
struct normalshoplistRes : Response {
    // One row of the shop; the list itself is `shop_list` below.
    struct Shop_List {
        int item_id = 0, shop_list_no = 0, item_give_value = 0, price_type = 0, price = 0, sale = 0;
        // A string keeps "0" and empty apart: SetSoldOut takes "0" as sold out and empty as still
        // for sale.
        std::string buy_count;  // purchases left; empty without a limit
        RECORD(Shop_List, item_id, shop_list_no, item_give_value, price_type, price, buy_count, sale)
    };
    struct List {
        int remain_time = 0, refreshMoney = 0;
        bool free_refresh = false;
        std::optional<std::vector<Shop_List>> shop_list;
        RECORD(List, remain_time, free_refresh, refreshMoney, shop_list)
    };
    struct Data {
        List list;
        Info info;
        RECORD(Data, list, info)
    };

    Data data;
    DERIVED_RECORD(normalshoplistRes, Response, data)
};

/// A refresh answer without its price and `info`. The normal shop needs both, and so reads `normalshoplistRes`.
struct normalShopRefreshRes : Response {
    // `buy_count` is an int here, so "no limit" has no value of its own and cannot be told from 0,
    // as it can in normalshoplistRes.
    struct Shop_List {
        int item_id = 0, shop_list_no = 0, item_give_value = 0, price_type = 0, price = 0, buy_count = 0, sale = 0;
        RECORD(Shop_List, item_id, shop_list_no, item_give_value, price_type, price, buy_count, sale)
    };
    struct List {
        int remain_time = 0;
        bool free_refresh = false;
        std::vector<Shop_List> shop_list;
        RECORD(List, remain_time, free_refresh, shop_list)
    };
    struct Data {
        List list;
        RECORD(Data, list)
    };

    Data data;
    DERIVED_RECORD(normalShopRefreshRes, Response, data)
};

struct crystalshoplistRes : Response {
    // One row of the shop. The rows hang directly on `data`, without the wrapping object that the
    // normal shop's answer has.
    struct List {
        int item_id = 0, shop_list_no = 0, item_give_value = 0, const_id = 0, need_item_id = 0, value = 0;
        RECORD(List, item_id, shop_list_no, item_give_value, const_id, need_item_id, value)
    };
    struct Data {
        std::optional<std::vector<List>> list;
        Info info;
        RECORD(Data, list, info)
    };

    Data data;
    DERIVED_RECORD(crystalshoplistRes, Response, data)
};

struct crystalShopDetailRes : Response {
    struct List {
        int item_id = 0, level = 0, const_id = 0, need_item_id = 0;
        // With a value of 5, one piece costs 5 of `const_id` and also 5 of `need_item_id`.
        int value = 0;  // the unit price, in each of the two parts that the row names
        RECORD(List, item_id, level, const_id, need_item_id, value)
    };
    struct Data {
        std::vector<List> list;
        RECORD(Data, list)
    };

    Data data;
    DERIVED_RECORD(crystalShopDetailRes, Response, data)
};
