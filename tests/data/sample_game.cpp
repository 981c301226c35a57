/*
 * Builds the game data that the tests share, in two stages. The constructor fills the master
 * tables, and logIn then applies a login answer whose ids point at those rows. Answers are written
 * as the bare data part in JSON; answerOf wraps and parses them, and applyHoldings puts the result
 * into the user data. As logIn is a separate call, a test can change the tables before it or do
 * without a player.
 */
#include "tests/data/sample_game.h"

SampleGame::SampleGame() {
    setPowerWeights({150, 100, 10, 200, 50, 100, 100, 100, 33, 100});
    insert("character", {{"character_ID", Hero},
                         {"character_rarity", 203},
                         {"character_rarity_base_key", 1},
                         {"character_rarity_index", 1},
                         {"character_name", 11},
                         {"character_Nickname", 12},
                         {"character_attribute", 101},
                         {"character_base_strength", 100},
                         {"character_base_agility", 8},
                         {"character_base_strength_add_point", 1000},
                         {"character_base_attack", 9999},
                         {"character_critical_probablility", 10},
                         {"character_critical_attack", 200},
                         {"character_critical_probablility_resistance", 10},
                         {"character_attack_hit", 7},
                         {"character_skill_1_pivot_position_x", 0.1}});
    // Only two columns are given, so whatever loads this character must cope with the others being
    // unset.
    insert("character", {{"character_ID", Friend}, {"character_rarity_base_key", 2}});
    insert("character", {{"character_ID", Spirit},
                         {"character_kind_type", 101},
                         {"character_attribute", 102},
                         {"character_critical_probablility", 300}});
    // Text 11 is the name that Hero's row refers to. No text is added here for the nickname, 12.
    insert("string_text", {{"string_text_id", 11}, {"English", "Aren"}, {"Japanese", "アレン"}});

    // Sword has an item row and an equipment row under the same id, and both are needed to
    // describe it. Ruby is an item only, and its link value 900 leads to the skill row below.
    insert("item", {{"item_id", Sword}, {"item_title_name", 21}, {"item_sell_value", 40}, {"item_text", 22}});
    insert("equipment", {{"equipment_id", Sword}, {"refernce_equipment_type_const_ID", 520}, {"equipment_level", 3}});
    insert("item", {{"item_id", Ruby}, {"item_type_id", 50}, {"item_link_value", 900}});
    insert("devide_skill", {{"devide_skill_id", 900}, {"devide_skill_option_value_1", "10"}});

    // This is the board that the login answer names with spirit_base_id 2. Its slot 2 is the one
    // that holds the spirit there.
    insert("spirit_base", {{"spirit_base_id", 2},
                           {"spirit_summon_slot_value", 4},
                           {"spirit_base_total_slot_value", 2},
                           {"refernce_spirit_base_grade_const_ID", 202},
                           {"spirit_string", 31},
                           {"refernce_spirit_base_slot_1_type_ID", 801},
                           {"refernce_spirit_base_slot_2_type_ID", 800},
                           {"Slot_PosIndex_2", 5},
                           {"spirit_base_slot_2_condition_slot", 1}});
}

loginRes SampleGame::answerOf(std::string_view data) {
    // Doubled braces stand for single ones in the format string, and the lone pair takes the data.
    // Passing {"info": null} gives {"code": 200, "data": {"info": null}}.
    return parseAnswer<loginRes>(fmt::format(R"({{"code": 200, "data": {}}})", data));
}

void SampleGame::logIn() {
    // The parts refer to each other by id: Hero wears e1 as its top, e1 holds the jewel j1 in slot
    // 1, and board b1 belongs to Hero and carries the spirit 20001 in slot 2. The spirit is listed
    // among the characters like any unit. Edge cases are mixed in: a piece count given as text, a
    // ring with an empty server id, a jewel that sits in no slot, and a team place for 777, which
    // is not among the characters.
    const auto answer = answerOf(R"({
        "info": {"user_id": "player-123456", "user_level": 10, "game_money": 5000000000},
        "battle_notice": {"next_start_sec": 7},
        "consumeItem": {"60": 3}, "equipPiece": {}, "characterPiece": {"101001": "12"},
        "jewel": [{"item_id": 6001, "server_id": "j1", "level": 2, "active": true},
                  {"item_id": 6001, "server_id": "j2", "level": 9}],
        "equipItem": [{"item_id": 5001, "server_id": "e1", "level": 4, "active": true, "character_base_attack": 10,
                       "character_base_hp": 300, "character_attack_hit": 50,
                       "character_critical_probablility_resistance": 5,
                       "jewelSlot": {"1": {"open": true, "equip": {"server_id": "j1", "item_id": 6001}},
                                     "2": {"open": true, "equip": null}, "3": {"open": false}, "4": {"open": false}}}],
        "character": [{"character_id": 1001, "character_base_strength": 80, "character_base_hardness": 50,
                       "character_base_vitality": 1000, "awaken_add_stat_percent": {"character_base_attack": 500},
                       "character_equip_item": {"top": {"server_id": "e1"}, "ring": {"server_id": ""}}},
                      {"character_id": 1002, "character_base_strength": 10},
                      {"character_id": 20001, "character_base_strength": 40, "character_base_hardness": 20,
                       "character_base_vitality": 205}],
        "team": {"pve": {"2": 1001, "0": 1002, "5": 777}, "pvp": {"0": 1001}},
        "spiritBoard": [{"spirit_server_id": "b1", "spirit_base_id": 2, "spirit_base_level": 3,
                         "active_character": 1001,
                         "slot": {"1": {"open": false, "equip": null}, "2": {"open": true, "equip": 20001}}}]})");
    // Takes in every holding the answer carries; tests that follow up with a smaller answer choose
    // their own flags.
    applyHoldings(answer, Holdings::All);
}

// Members not named here keep their defaults, so a test sees the effect of strength alone.
Character SampleGame::grown(int id, int strength) { return {.character_id = id, .character_base_strength = strength}; }

void SampleGame::addText(std::string_view table, const JsonValue& id, std::string_view english) {
    // The id column is the table name plus "_id", such as string_ui_id, except in string_msg,
    // where it has the table's own name. Only the English column is filled. The id may be a number
    // or text such as "1505_a".
    insert(table, {{table == "string_msg" ? "string_msg" : fmt::format("{}_id", table), id}, {"English", english}});
}
