/*
 * Gives the pages typed answers to read, with the same nesting throughout: a `data` member, then a
 * block such as character_gacha, then its fields. View answers describe a page before a draw. The
 * answers to draws, claims and exchanges add an Info, which the character and spirit pages apply
 * to the player's holdings before they redraw. The fields of each struct are listed again in
 * RECORD, so a new field has to be entered in both places.
 */
#pragma once

// The answers of the /gacha endpoints. A `remain_time` or `today_free_gacha` counts seconds from the moment of the
// answer; a free draw is due when the latter is below 1.

#include <memory>

#include "net/info.h"
#include "net/response.h"

/// One drawn reward: an item, or with `item_id` 0 a currency. Only spirit draws send a `buff`.
struct Gacha_response_data {
    int item_id = 0, const_id = 0, value = 0, buff = 0;
    RECORD(Gacha_response_data, item_id, const_id, value, buff)
};
using DrawResults = std::vector<Gacha_response_data>;

// The grades share one flat block and are told apart by prefix. GachaCharUI::activeUI passes the r
// and sr values to the slots of those grades.
struct gacha_Charview_res : Response {
    struct Character_gacha {
        // A remain_time of 86703 reads as 1 day, 0 hours, 5 minutes and 3 seconds. A
        // today_free_gacha of 1 still means a second to wait, and 0 means the draw is due.
        int r_grade_shop_list_no = 0, r_grade_remain_time = 0, r_grade_today_free_gacha = 0,
            r_grade_remain_gacha_confirm_count = 0;
        int sr_grade_shop_list_no = 0, sr_grade_remain_time = 0, sr_grade_today_free_gacha = 0,
            sr_grade_remain_gacha_confirm_count = 0;
        int ssr_grade_shop_list_no = 0, ssr_grade_remain_time = 0, ssr_grade_today_free_gacha = 0,
            ssr_grade_remain_gacha_confirm_count = 0;
        RECORD(Character_gacha, r_grade_shop_list_no, r_grade_remain_time, r_grade_today_free_gacha,
               r_grade_remain_gacha_confirm_count, sr_grade_shop_list_no, sr_grade_remain_time,
               sr_grade_today_free_gacha, sr_grade_remain_gacha_confirm_count, ssr_grade_shop_list_no,
               ssr_grade_remain_time, ssr_grade_today_free_gacha, ssr_grade_remain_gacha_confirm_count)
    };
    struct Data {
        Character_gacha character_gacha;
        RECORD(Data, character_gacha)
    } data;
    DERIVED_RECORD(gacha_Charview_res, Response, data)
};

struct gacha_charProcess_res : Response {
    struct Character_gacha {
        // Read together with make_character_list, which the page ignores unless this is true.
        bool make_character = false;
        DrawResults gacha_response_data;
        std::vector<int> make_character_list;
        // The count after this draw. The page puts it in the slot at once, without waiting for the
        // next view.
        int remain_gacha_confirm_count = 0;
        RECORD(Character_gacha, make_character, gacha_response_data, make_character_list, remain_gacha_confirm_count)
    };
    struct Data {
        Character_gacha character_gacha;
        Info info;
        RECORD(Data, character_gacha, info)
    } data;
    DERIVED_RECORD(gacha_charProcess_res, Response, data)
};

// One entry per banner. The page picks by position, so the arrows follow the order of this list.
struct gacha_spiritview_res : Response {
    struct Spirit_character_gacha {
        // shop_list_no picks the banner's prices, while id goes back as event_id with a draw, so
        // the two are not interchangeable.
        int shop_group_ID = 0, shop_list_no = 0, remain_time = 0, today_free_gacha = 0, remain_gacha_confirm_count = 0;
        /// The banner's event id.
        int id = 0;
        RECORD(Spirit_character_gacha, shop_group_ID, shop_list_no, remain_time, today_free_gacha,
               remain_gacha_confirm_count, id)
    };
    struct Data {
        std::vector<Spirit_character_gacha> spirit_character_gacha;
        RECORD(Data, spirit_character_gacha)
    } data;
    DERIVED_RECORD(gacha_spiritview_res, Response, data)
};

struct gacha_spirit_process_res : Response {
    struct Spirit_character_gacha {
        // Comes without a list of characters, unlike the character draw: the page takes the spirit
        // featured on the banner it shows.
        bool make_character = false;
        DrawResults gacha_response_data;
        int remain_gacha_confirm_count = 0;
        RECORD(Spirit_character_gacha, make_character, gacha_response_data, remain_gacha_confirm_count)
    };
    struct Data {
        Spirit_character_gacha spirit_character_gacha;
        Info info;
        RECORD(Data, spirit_character_gacha, info)
    } data;
    DERIVED_RECORD(gacha_spirit_process_res, Response, data)
};

// Describes a single banner, so there is neither a list nor an event id to send back.
struct gacha_Weponview_res : Response {
    struct Weapon_gacha {
        int shop_list_no = 0, remain_time = 0, today_free_gacha = 0, remain_gacha_confirm_count = 0;
        RECORD(Weapon_gacha, shop_list_no, remain_time, today_free_gacha, remain_gacha_confirm_count)
    };
    struct Data {
        Weapon_gacha weapon_gacha;
        RECORD(Data, weapon_gacha)
    } data;
    DERIVED_RECORD(gacha_Weponview_res, Response, data)
};

struct gacha_WeponProcess_res : Response {
    struct Weapon_gacha {
        DrawResults gacha_response_data;
        int remain_gacha_confirm_count = 0;
        RECORD(Weapon_gacha, gacha_response_data, remain_gacha_confirm_count)
    };
    struct Data {
        Weapon_gacha weapon_gacha;
        Info info;
        RECORD(Data, weapon_gacha, info)
    } data;
    DERIVED_RECORD(gacha_WeponProcess_res, Response, data)
};

struct gacha_setEquipView_res : Response {
    struct Set_equip_gacha {
        // Three offers lie side by side, and the suffix ties the fields of one offer together: _2
        // has its own period and its own free draw.
        int shop_list_no_1 = 0, remain_time_1 = 0, today_free_gacha_1 = 0;
        int shop_list_no_2 = 0, remain_time_2 = 0, today_free_gacha_2 = 0;
        int shop_list_no_3 = 0, remain_time_3 = 0, today_free_gacha_3 = 0;
        RECORD(Set_equip_gacha, shop_list_no_1, remain_time_1, today_free_gacha_1, shop_list_no_2, remain_time_2,
               today_free_gacha_2, shop_list_no_3, remain_time_3, today_free_gacha_3)
    };
    struct Data {
        Set_equip_gacha set_equip_gacha;
        RECORD(Data, set_equip_gacha)
    } data;
    DERIVED_RECORD(gacha_setEquipView_res, Response, data)
};

struct gacha_setEquipProcess_res : Response {
    struct Set_equip_gacha {
        DrawResults gacha_response_data;
        RECORD(Set_equip_gacha, gacha_response_data)
    };
    struct Data {
        Set_equip_gacha set_equip_gacha;
        Info info;
        RECORD(Data, set_equip_gacha, info)
    } data;
    DERIVED_RECORD(gacha_setEquipProcess_res, Response, data)
};

/// `need_money` is the next price in the view, and the price just paid in the answer to a claim.
struct Richness {
    // The next price after a claim has to come from a new view, since a claim's answer gives what
    // was paid.
    int shop_list_no = 0, money_type = 0, need_money = 0, remain_time = 0;
    RECORD(Richness, shop_list_no, money_type, need_money, remain_time)
};

struct gacha_richnessview_res : Response {
    struct Data {
        Richness richness;
        RECORD(Data, richness)
    } data;
    DERIVED_RECORD(gacha_richnessview_res, Response, data)
};

struct gacha_rechnessProcess_res : Response {
    struct Data {
        Richness richness;
        Info info;
        RECORD(Data, richness, info)
    } data;
    DERIVED_RECORD(gacha_rechnessProcess_res, Response, data)
};

/// An entry of the exchange or the trade shop; `value` is the number of purchases left.
struct GachaOffer {
    // A value of 0 means that nothing more can be bought from this entry.
    int shop_list_no = 0, item_id = 0, value = 0;
    RECORD(GachaOffer, shop_list_no, item_id, value)
};

struct gacha_exchangeList_res : Response {
    struct Exchange_list {
        std::vector<GachaOffer> shop;
        RECORD(Exchange_list, shop)
    };
    struct Data {
        Exchange_list exchange_list;
        RECORD(Data, exchange_list)
    } data;
    DERIVED_RECORD(gacha_exchangeList_res, Response, data)
};

// An exchange can create several characters, so they come as a list beside the flag, as in the
// character draw.
struct gacha_exchange_process_res : Response {
    struct Exchange_result {
        int new_item = 0, new_item_value = 0;
        bool make_character = false;
        std::vector<int> make_character_list;
        RECORD(Exchange_result, new_item, make_character, new_item_value, make_character_list)
    };
    struct Data {
        Exchange_result exchange_result;
        Info info;
        RECORD(Data, exchange_result, info)
    } data;
    DERIVED_RECORD(gacha_exchange_process_res, Response, data)
};

struct gacha_ShopList_res : Response {
    struct Sale_list {
        // Unlike the exchange list, the trade shop has a period of its own.
        int remain_time = 0;
        std::vector<GachaOffer> shop;
        RECORD(Sale_list, remain_time, shop)
    };
    struct Data {
        // Null until an answer fills it, unlike the blocks held by value elsewhere, so check it
        // before reading the shop.
        std::shared_ptr<Sale_list> sale_list;
        RECORD(Data, sale_list)
    } data;
    DERIVED_RECORD(gacha_ShopList_res, Response, data)
};

// Has no Info, unlike the exchange's answer; it tells just the item gained and its value.
struct gacha_purchaseGachaShop_res : Response {
    struct Purcharse_result {
        int new_item = 0, new_item_value = 0;
        RECORD(Purcharse_result, new_item, new_item_value)
    };
    struct Data {
        Purcharse_result purcharse_result;
        RECORD(Data, purcharse_result)
    } data;
    DERIVED_RECORD(gacha_purchaseGachaShop_res, Response, data)
};
