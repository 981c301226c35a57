/*
 * Declares what the server's answers carry about the player's holdings: characters, equipment,
 * items, spirit boards, posts and battle results, gathered in the login answer. Each answer
 * derives from Response, whose envelope is mapped together with the payload, and `readAnswer` then
 * keeps the whole tree. Two things are not covered by the mapping and are read from that tree:
 * jewel sockets, through the functions at the end, and the slots of spirit boards. The heaviest
 * mappings are instantiated once elsewhere.
 */
#pragma once

#include <optional>

#include "net/info.h"
#include "net/response.h"

/// An owned character or spirit card.
struct Character {
    // An item as worn by a character, with the values it brings. `item_id` is text here but a
    // number in EquipItem_server, so the two need a conversion before they are compared.
    struct Equip {
        std::string item_id;
        std::string server_id;
        bool active = false;
        int character_critical_probablility_resistance = 0;
        int character_guard_piercing = 0;
        int character_guard_defence = 0;
        int character_critical_probablility = 0;
        int character_base_defense = 0;
        int character_base_attack = 0;
        int character_base_hp = 0;
        RECORD(Equip, item_id, server_id, active, character_critical_probablility_resistance, character_guard_piercing,
               character_guard_defence, character_critical_probablility, character_base_defense, character_base_attack,
               character_base_hp)
    };

    // One member for each of the ten places an item can be worn. The member names are what the
    // mapping goes by, so renaming one breaks the tie to the answer.
    struct Character_equip_item {
        Equip top, pants, shoes, belt, potion, earring, necklace, bangle, ring, magic_book;
        RECORD(Character_equip_item, top, pants, shoes, belt, potion, earring, necklace, bangle, ring, magic_book)
    };

    /// Awakening bonuses, in ten-thousandths.
    struct Stat_Percent {
        // Divide by 10000 for a factor or by 100 for a percentage: 250 means 0.025, which is 2.5
        // percent.
        int character_base_attack = 0;
        int character_base_defense = 0;
        int character_base_hp = 0;
        int character_critical_probablility = 0;
        int character_critical_attack = 0;
        int character_critical_probablility_resistance = 0;
        int character_attack_hit = 0;
        int character_attack_evasion = 0;
        int character_guard_piercing = 0;
        int character_guard_defence = 0;
        int character_bloodsucking = 0;
        int character_hp_recovery = 0;
        RECORD(Stat_Percent, character_base_attack, character_base_defense, character_base_hp,
               character_critical_probablility, character_critical_attack, character_critical_probablility_resistance,
               character_attack_hit, character_attack_evasion, character_guard_piercing, character_guard_defence,
               character_bloodsucking, character_hp_recovery)
    };

    int character_id = 0;
    int character_base_strength = 0;
    int character_base_hardness = 0;
    int character_base_vitality = 0;
    int character_base_agility = 0;
    // From here to `character_guard_defence` the combat values are 64-bit, while those of Equip
    // and Stat_Percent are int. Do sums and percentage products in 64 bits: 300000 times 10000 is
    // already beyond an int.
    int64_t character_base_attack = 0;
    int64_t character_base_defense = 0;
    int64_t character_base_hp = 0;
    int64_t character_critical_probablility = 0;
    int64_t character_critical_attack = 0;
    int64_t character_critical_probablility_resistance = 0;
    int64_t character_critical_attack_defense = 0;
    int64_t character_guard_probablility = 0;
    int64_t character_guard_piercing = 0;
    int64_t character_guard_defence = 0;
    int character_awaken_level = 0;
    std::string character_equip_board;
    Character_equip_item character_equip_item;
    bool pve_active = false;
    bool pvp_active = false;
    std::vector<int> star;
    int starExp = 0;
    int starIndex = 0;
    Stat_Percent awaken_add_stat_percent;
    RECORD(Character, character_id, character_base_strength, character_base_hardness, character_base_vitality,
           character_base_agility, character_base_attack, character_base_defense, character_base_hp,
           character_critical_probablility, character_critical_attack, character_critical_probablility_resistance,
           character_critical_attack_defense, character_guard_probablility, character_guard_piercing,
           character_guard_defence, character_awaken_level, character_equip_board, character_equip_item, pve_active,
           pvp_active, star, starExp, starIndex, awaken_add_stat_percent)
};

// A piece of equipment the player owns. Mapping it with `fromJson` alone leaves `m_JewelSlot`
// empty; go through `readEquipment` when the sockets matter.
struct EquipItem_server {
    // It has no RECORD of its own, since Read_JewelSlot sets its fields one by one.
    struct JewelSlot {
        // Independent of the jewel: an open socket may well be empty, so look at `equip_server_id`
        // to see whether it is filled.
        bool open = false;
        std::string equip_server_id;  // empty when the socket is
        // Set together with `equip_server_id` or not at all, so 0 goes with an empty id.
        int item_id = 0;
    };

    int item_id = 0;
    int level = 0;
    std::string server_id;
    int character_critical_probablility_resistance = 0;
    int character_guard_piercing = 0;
    int character_guard_defence = 0;
    int character_critical_probablility = 0;
    int character_base_defense = 0;
    int character_base_attack = 0;
    int character_base_hp = 0;
    int character_base_strength = 0;
    int character_base_hardness = 0;
    int character_base_vitality = 0;
    int character_base_agility = 0;
    int character_attack_evasion = 0;
    int character_attack_hit = 0;
    bool active = false;
    bool alchemyType = false;
    int devil_skill_id = 0;
    int heaven_skill_id = 0;
    int devil_skill_level = 0;
    int heaven_skill_level = 0;
    int heaven_skill_exp = 0;
    int devil_skill_exp = 0;
    std::vector<JewelSlot> m_JewelSlot;  // filled by Read_JewelSlot only; empty leaves the held sockets
    // `m_JewelSlot` is missing from this list because the answer holds the sockets as an object
    // with the keys "1" to "4", with the jewel nested inside, which does not match the vector.
    RECORD(EquipItem_server, item_id, level, server_id, character_critical_probablility_resistance,
           character_guard_piercing, character_guard_defence, character_critical_probablility, character_base_defense,
           character_base_attack, character_base_hp, character_base_strength, character_base_hardness,
           character_base_vitality, character_base_agility, character_attack_evasion, character_attack_hit, active,
           alchemyType, devil_skill_id, heaven_skill_id, devil_skill_level, heaven_skill_level, heaven_skill_exp,
           devil_skill_exp)
};

/// A stackable item or a jewel; `active` is set while a jewel sits in a socket.
struct Item_server {
    int item_id = 0;
    std::string server_id;
    int level = 0;
    bool active = false;
    RECORD(Item_server, item_id, server_id, level, active)
};

/// A spirit board. Its slots are read from the answer's tree.
struct spiritBoard_server {
    // The id the spiritboard endpoints take to name a board. It is text, unlike the numeric
    // `spirit_base_id`.
    std::string spirit_server_id;
    int spirit_base_id = 0;
    int spirit_base_level = 0;
    int spirit_base_exp = 0;
    std::string active_character;
    RECORD(spiritBoard_server, spirit_server_id, spirit_base_id, spirit_base_level, spirit_base_exp, active_character)
};

// An entry of the player's post. `post_key` is the value that the receive endpoints expect back;
// `post_string_id` is a separate number and cannot stand in for it.
struct Post {
    int post_string_id = 0;
    std::string post_key;
    std::string send_date;
    int rank = 0;
    RECORD(Post, post_string_id, post_key, send_date, rank)
};

/// What battles have earned, those fought while the player was away included.
struct AddReward {
    bool isFullBag = false;
    bool isLevelup = false;
    bool isPost1 = false;
    bool isPost2 = false;
    bool isPost3 = false;
    bool isPost4 = false;
    // Money and experience are 64-bit like their counterparts in Info, so they can be added there
    // without narrowing.
    int64_t game_money = 0;
    int game_cash = 0;
    int64_t add_exp = 0;
    int win = 0;
    int lose = 0;
    int dropCount = 0;
    int avg_play_time = 0;
    RECORD(AddReward, isFullBag, isLevelup, isPost1, isPost2, isPost3, isPost4, game_money, game_cash, add_exp, win,
           lose, dropCount, avg_play_time)
};

// Figures about the running battles, sent with the login answer. The two rates are fractions in a
// float, and the rest are whole numbers.
struct Battle_notice {
    float rate = 0;
    int64_t add_exp = 0;
    int64_t hour_to_exp = 0;
    int next_levelup_time = 0;
    float equip_rate = 0;
    int battle_count = 0;
    int avg_play_time = 0;
    int next_start_sec = 0;
    RECORD(Battle_notice, rate, add_exp, hour_to_exp, next_levelup_time, equip_rate, battle_count, avg_play_time,
           next_start_sec)
};

/// The whole player state. Many endpoints answer with a part of it.
struct loginRes : Response {
    // The payload under the answer's `data` member. A default value here does not prove that the
    // server sent it, since a partial answer leaves the other fields untouched; check the tree
    // where that difference matters.
    struct Data {
        Info info;
        std::vector<Character> character;
        int64_t battleStart = 0;
        int64_t server_time_stamp = 0;
        // Mapped by the plain record mapping, so the sockets of these entries are empty. To get
        // them, pass the same part of `tree` to `readEquipmentList`.
        std::vector<EquipItem_server> equipItem;
        std::vector<Item_server> jewel;
        // Optional, so that an answer without a reward can be told from a reward whose values are
        // all zero.
        std::optional<AddReward> add_reward;
        std::vector<spiritBoard_server> spiritBoard;
        Battle_notice battle_notice;
        std::vector<Post> post;
        RECORD(Data, info, character, battleStart, server_time_stamp, equipItem, jewel, add_reward, spiritBoard,
               battle_notice, post)
    };

    Data data;
    DERIVED_RECORD(loginRes, Response, data)
};

// Answer of the Apple sign-in. `status` belongs to the payload and is separate from the envelope's
// `code`, which is what `accepted` tests.
struct authAppleRes : Response {
    struct Data {
        int platform = 0;
        int status = 0;
        RECORD(Data, platform, status)
    };

    Data data;
    DERIVED_RECORD(authAppleRes, Response, data)
};

// Here the list sits beside the envelope's own fields, not inside a `data` member as in the
// answers above.
struct TableListRes : Response {
    std::vector<std::string> result;
    DERIVED_RECORD(TableListRes, Response, result)
};

/// A world-chat message; `message` is its text.
struct ChatRes : Response {
    std::string connection_id;
    std::string sender_id;
    std::string receive_id;
    int icon = 0;
    int send_time = 0;
    std::string nickname;
    DERIVED_RECORD(ChatRes, Response, connection_id, sender_id, receive_id, icon, send_time, nickname)
};

/// Gives the record its four sockets from the "jewelSlot" member of the same equipment.
void Read_JewelSlot(EquipItem_server& equipment, const engine::Json& jewelSlot);

/// One equipment entry of an answer's tree, with its sockets when it has a "jewelSlot" member.
EquipItem_server readEquipment(const engine::Json& entry);
// Keeps the order of the answer and yields one record for each entry; no entries give an empty
// list.
std::vector<EquipItem_server> readEquipmentList(const engine::Json& entries);

// Mapped once, in records.cpp: nearly every screen reads these.
extern template void engine::readJson(const engine::Json&, Info&);
// These keep other sources from instantiating the mappings themselves. Add or remove a line
// together with its partner in records.cpp.
extern template void engine::readJson(const engine::Json&, Character&);
extern template void engine::readJson(const engine::Json&, EquipItem_server&);
extern template void engine::readJson(const engine::Json&, loginRes&);
