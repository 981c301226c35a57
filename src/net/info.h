/*
 * Holds the player's profile, currencies and counters as plain records that are filled from the
 * server's JSON answers. The account part is a base record and the full one derives from it, so
 * one `info` member of an answer fills both. There is no logic here: the RECORD lists tie the
 * fields to the mapping, and screens read the held copy, as the league shop does for its points.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/record.h"

// One entry of `profile_picture_icon_list`. An entry may be present with `open` false, so test the
// flag and not mere presence in the list.
struct Profile_picture_icon {
    int id = 0;
    bool open = false;
    RECORD(Profile_picture_icon, id, open)
};

// The base half of Info. Info names it in its DERIVED_RECORD, so a field added here goes into the
// list below and not into the one of Info as well.
struct InfoAccount {
    std::string user_id;
    std::string open_id;
    int platform = 0;
    int login_datetime = 0;
    bool today_first_login = false;
    int user_level = 0;
    int64_t user_exp = 0;
    int active_profile_icon = 0;
    int active_stage = 0;
    int max_stage = 0;
    int vip_level = 0;
    std::string nickname;
    int fame_point = 0;
    std::string guild;
    bool tutorial = false;
    std::vector<Profile_picture_icon> profile_picture_icon_list;
    RECORD(InfoAccount, user_id, open_id, platform, login_datetime, today_first_login, user_level, user_exp,
           active_profile_icon, active_stage, max_stage, vip_level, nickname, fame_point, guild, tutorial,
           profile_picture_icon_list)
};

/// The player's profile, currencies and counters. An accepted answer that carries one replaces the held one whole.
struct Info : InfoAccount {
    int first_money = 0;
    int second_money = 0;
    int first_cash = 0;      // bought emeralds
    int second_cash = 0;     // free emeralds
    int game_cash = 0;       // emeralds
    int64_t game_money = 0;  // gold
    int first_boss_ticket = 0;
    int second_boss_ticket = 0;
    int fast_battle_chance = 0;
    int fast_battle_purchase_count = 0;
    int fast_battle_use_count = 0;
    int boss_chance = 0;
    int boss_reset_time = 0;
    int boss_purchase_count = 0;
    int boss_use_count = 0;
    std::vector<int> boss_clear;
    int bag_length = 0;
    int bag_upgrade_count = 0;
    int item_cast_point = 0;  // the currency of the devil equipment shop
    // The three slots a, b and c repeat the same trio: this flag, a free count and a purchase
    // count. A change to one slot's fields has to be made for the other two, and in the list
    // below.
    bool devil_shop_slot_a = false;
    bool devil_shop_slot_b = false;
    bool devil_shop_slot_c = false;
    int devil_shop_open_a_free_count = 0;
    int devil_shop_open_b_free_count = 0;
    int devil_shop_open_c_free_count = 0;
    int devil_shop_open_a_purchase_count = 0;
    int devil_shop_open_b_purchase_count = 0;
    int devil_shop_open_c_purchase_count = 0;
    int gacha_point = 0;
    int fight_league_chance = 0;
    int64_t fight_league_reset_time = 0;
    int fight_league_use_count = 0;
    // The league shop compares this with a 64-bit total price, so neither side is narrowed.
    int64_t mage_fight_point = 0;  // league points
    int game_set_mage_coin = 0;    // devil coins
    // A field that is declared but left out of this list is not mapped and keeps its default.
    DERIVED_RECORD(Info, InfoAccount, first_money, second_money, first_cash, second_cash, game_cash, game_money,
                   first_boss_ticket, second_boss_ticket, fast_battle_chance, fast_battle_purchase_count,
                   fast_battle_use_count, boss_chance, boss_reset_time, boss_purchase_count, boss_use_count, boss_clear,
                   bag_length, bag_upgrade_count, item_cast_point, devil_shop_slot_a, devil_shop_slot_b,
                   devil_shop_slot_c, devil_shop_open_a_free_count, devil_shop_open_b_free_count,
                   devil_shop_open_c_free_count, devil_shop_open_a_purchase_count, devil_shop_open_b_purchase_count,
                   devil_shop_open_c_purchase_count, gacha_point, fight_league_chance, fight_league_reset_time,
                   fight_league_use_count, mage_fight_point, game_set_mage_coin)
};
