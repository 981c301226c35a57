/*
 * Turns an account's holdings into the JSON records that the client reads. A handler changes the
 * account first and then calls answer(), which adds a member for each holding chosen by the bit
 * mask. Records of characters, equipment and jewels also need to know what is worn or socketed, so
 * they share an Index built once for the answer. The public overloads that take only an account
 * build their own Index for a single record.
 */
#include "devserver/records.h"

#include <cmath>
#include <set>

#include "devserver/text.h"

namespace devserver {
namespace {

constexpr int starsPerLevel = 10;
constexpr int awakeningStep = 11;
// Keeps the rounded value within a 32-bit int, however far the growth runs. The promotion is added
// after this cap.
constexpr double maxAttribute = 1e9;

// Each name is both a column of the character's row and a key of the record, so the spelling must
// match the database exactly.
constexpr std::array masterStatNames{"character_base_attack",     "character_base_defense",
                                     "character_base_hp",         "character_critical_probablility",
                                     "character_critical_attack", "character_critical_probablility_resistance",
                                     "character_guard_piercing",  "character_guard_defence"};
/// In the order of the columns of `char_awaken_ability_add_point`.
constexpr std::array bonusNames{"character_base_attack",     "character_base_defense", "character_base_hp",
                                "character_critical_attack", "character_attack_hit",   "character_guard_defence",
                                "character_bloodsucking",    "character_hp_recovery"};

/// Looks server ids up for a whole list of records, which would otherwise take quadratic time.
struct Index {
    // One pass over the account collects everything, after which each record needs only map and
    // set lookups. The views point into the account's own strings, so the Index must not outlive
    // the account or be used after its items change.
    explicit Index(const Account& account) {
        for (const Character& character : account.characters)
            inUse.insert(character.worn.begin(), character.worn.end());
        for (const Jewel& jewel : account.jewels) itemIds[jewel.serverId] = jewel.itemId;
        for (const Equipment& piece : account.equipment) {
            itemIds[piece.serverId] = piece.itemId;
            for (const Socket& socket : piece.sockets) inUse.insert(socket.jewel);
        }
    }

    std::set<std::string_view> inUse;  // worn or socketed
    // Holds jewels and equipment together, so worn items and socketed jewels are looked up in the
    // same way. This relies on server ids being unique across both lists.
    std::map<std::string_view, int> itemIds;
};

// Zero stands for "none" in the account, while the client gets null for it.
json::value idOrNull(int id) { return id != 0 ? json::value(id) : json::value(); }

std::array<int, 4> grownAttributes(const Row& row, const Character& character, int accountLevel) {
    std::array<int, 4> attributes{};
    for (size_t i = 0; i < attributes.size(); ++i) {
        // The add point counts in ten-thousandths for each level. With a base of 100 and an add
        // point of 500, growth is 1.05; account level 3 gives 100 * 1.05^2 = 110.25, rounded to
        // 110, and a promotion of 5 makes 115. At level 1 the exponent is 0 and the base stays as
        // it is.
        double growth = 1 + row.real(fmt::format("{}_add_point", attributeNames[i])) / 10000;
        double grown = row.real(attributeNames[i]) * std::pow(growth, accountLevel - 1);
        attributes[i] = int(std::lround(std::min(grown, maxAttribute))) + character.promotion[i];
    }
    return attributes;
}

/// The running totals of the last training step that the character has finished.
json::object awakeningBonuses(const Master& master, const Character& character, int grade) {
    // Without stars, the last finished step is the awakening that closed the level before. Level 3
    // with 0 stars therefore looks up level 2, part 11, while level 3 with 4 stars looks up level
    // 3, part 4.
    bool justAwakened = character.stars == 0;
    auto totals = master.find(
        "select bonus.* from char_ability_add_point_mat join char_awaken_ability_add_point as bonus "
        "on char_awaken_ability_add_point_ID = refernce_char_ability_add_point_mat_add_skill_ID "
        "where refernce_char_ability_add_point_mat_grade_const_ID = ? "
        "and char_ability_add_point_mat_awaken_level = ? and char_ability_add_point_mat_awaken_part = ?",
        {grade, character.awakenLevel - (justAwakened ? 1 : 0), justAwakened ? awakeningStep : character.stars});
    json::object bonuses;
    for (size_t i = 0; i < bonusNames.size(); ++i) {
        // Columns count from 1 and the array from 0. When no step matches, each bonus is still
        // sent, as 0.
        bonuses[bonusNames[i]] = totals ? (*totals)[fmt::format("awaken_ability_add_point_value_{}", i + 1)] : 0;
    }
    return bonuses;
}

json::object wornRecord(const Index& index, const Character& character) {
    json::object slots;
    for (size_t i = 0; i < slotNames.size(); ++i) {
        const std::string& serverId = character.worn[i];
        // An empty slot is sent too, with only "active" set to false, so the client finds a member
        // for each slot name.
        json::object slot{{"active", !serverId.empty()}};
        if (!serverId.empty()) {
            // at() throws when a worn id belongs to no item of the account, which fails the
            // request instead of sending a half-filled slot. The item id is a text here but a
            // number in socketsRecord.
            slot["item_id"] = std::to_string(index.itemIds.at(serverId));
            slot["server_id"] = serverId;
        }
        slots[slotNames[i]] = std::move(slot);
    }
    return slots;
}

json::object characterRecord(const Master& master, const Account& account, const Index& index,
                             const Character& character) {
    Row row = master.character(character.id);
    json::object record{{"character_id", character.id},
                        {"character_awaken_level", character.awakenLevel},
                        {"starIndex", character.stars},
                        {"starExp", character.starExp},
                        {"pve_active", std::ranges::count(account.pveTeam, character.id) > 0},
                        {"pvp_active", std::ranges::count(account.pvpTeam, character.id) > 0}};
    auto attributes = grownAttributes(row, character, account.info.user_level);
    for (size_t i = 0; i < attributes.size(); ++i) record[attributeNames[i]] = attributes[i];
    // These stats are copied from the master row unchanged; only the four attributes above grow
    // with the account level.
    for (const char* name : masterStatNames) record[name] = row[name];

    json::array& stars = record["star"].emplace_array();
    // Always ten entries: 4 stars give four ones followed by six zeros.
    for (int i = 0; i < starsPerLevel; ++i) stars.push_back(i < character.stars ? 1 : 0);
    // The link is kept on the board, which names its wearer, so the character's board has to be
    // searched for. Without one, the client gets an empty text rather than null.
    auto board = std::ranges::find(account.boards, character.id, &Board::wearer);
    record["character_equip_board"] = board != account.boards.end() ? board->serverId : "";
    record["character_equip_item"] = wornRecord(index, character);
    record["awaken_add_stat_percent"] = awakeningBonuses(master, character, row.id("character_rarity"));
    return record;
}

json::object socketsRecord(const Index& index, const Equipment& piece) {
    json::object sockets;
    for (const Socket& socket : piece.sockets) {
        json::object record{{"open", socket.open}, {"equip", nullptr}};
        if (!socket.jewel.empty()) {
            record["equip"] = {{"server_id", socket.jewel}, {"item_id", index.itemIds.at(socket.jewel)}};
        }
        // The size is read before the new record goes in, so the sockets are numbered "1", "2" and
        // so on in the order of the piece.
        std::string number = std::to_string(sockets.size() + 1);
        sockets[number] = std::move(record);
    }
    return sockets;
}

json::object equipmentRecord(const Index& index, const Equipment& piece) {
    json::object record{{"item_id", piece.itemId},
                        {"server_id", piece.serverId},
                        {"level", piece.level},
                        {"active", index.inUse.contains(piece.serverId)},
                        {"alchemyType", piece.alchemy},
                        {"devil_skill_id", piece.devilSkill.id},
                        {"devil_skill_level", piece.devilSkill.level},
                        {"devil_skill_exp", piece.devilSkill.exp},
                        {"heaven_skill_id", piece.heavenSkill.id},
                        {"heaven_skill_level", piece.heavenSkill.level},
                        {"heaven_skill_exp", piece.heavenSkill.exp}};
    // Zeros go in first so that each stat name is present, and the piece's own stats then
    // overwrite them. The other order would wipe the real values.
    for (const char* name : attributeNames) record[name] = 0;
    for (const char* name : combatStatNames) record[name] = 0;
    for (const auto& [name, value] : piece.stats) record[name] = value;
    record["jewelSlot"] = socketsRecord(index, piece);
    return record;
}

json::object jewelRecord(const Index& index, const Jewel& jewel) {
    return {{"item_id", jewel.itemId},
            {"server_id", jewel.serverId},
            {"level", jewel.level},
            {"active", index.inUse.contains(jewel.serverId)}};
}

template <class T, class Describe>
json::array listOf(const std::list<T>& list, Describe describe) {
    json::array records;
    for (const T& element : list) records.push_back(describe(element));
    return records;
}

void addInstances(json::object& data, const Master& master, const Account& account, unsigned holdings) {
    // Building the Index walks all characters, jewels and equipment, so it is skipped when none of
    // the three is asked for.
    if (!(holdings & (with::Characters | with::Equipment | with::Jewels))) return;
    Index index(account);
    if (holdings & with::Characters) {
        data["character"] =
            listOf(account.characters, [&](auto& each) { return characterRecord(master, account, index, each); });
    }
    if (holdings & with::Equipment) {
        data["equipItem"] = listOf(account.equipment, [&](auto& each) { return equipmentRecord(index, each); });
    }
    if (holdings & with::Jewels) {
        data["jewel"] = listOf(account.jewels, [&](auto& each) { return jewelRecord(index, each); });
    }
}

}  // namespace

// Starts from the handler's own data and adds to it; a holding replaces a member of the same name.
// Info | Mail, for example, adds "info" and "post". The account is read at the time of the call,
// so changes made afterwards are missing from the answer.
json::object answer(Call& call, unsigned holdings, json::object data) {
    const Account& account = call.account();
    if (holdings & with::Info) data["info"] = toJson(account.info);
    addInstances(data, call.master, account, holdings);
    if (holdings & with::Boards) data["spiritBoard"] = listOf(account.boards, boardRecord);
    if (holdings & with::Mail) data["post"] = listOf(account.mail, mailRecord);
    if (holdings & with::Consumables) data["consumeItem"] = countsRecord(account.consumables);
    if (holdings & with::EquipPieces) data["equipPiece"] = countsRecord(account.equipPieces);
    if (holdings & with::CharacterPieces) data["characterPiece"] = countsRecord(account.characterPieces);
    if (holdings & with::SpiritPieces) data["spiritPiece"] = countsRecord(account.spiritPieces);
    if (holdings & with::Teams) {
        data["team"] = {{"pve", teamRecord(account.pveTeam)}, {"pvp", teamRecord(account.pvpTeam)}};
    }
    return data;
}

std::array<int, 4> attributesOf(const Master& master, const Character& character, int accountLevel) {
    return grownAttributes(master.character(character.id), character, accountLevel);
}

// Walks the whole account for one record. For a list, share one Index as addInstances does, or the
// time grows with the square of the list. The temporary Index lives until the record is finished,
// which is as long as its views are needed.
json::object characterRecord(const Master& master, const Account& account, const Character& character) {
    return characterRecord(master, account, Index(account), character);
}

json::object equipmentRecord(const Account& account, const Equipment& piece) {
    return equipmentRecord(Index(account), piece);
}

json::object jewelRecord(const Account& account, const Jewel& jewel) { return jewelRecord(Index(account), jewel); }

json::object boardRecord(const Board& board) {
    json::object slots;
    for (size_t i = 0; i < board.slots.size(); ++i) {
        // Board slots are keyed from "1", unlike team slots, which start at "0".
        slots[std::to_string(i + 1)] = {{"open", board.slots[i].open}, {"equip", idOrNull(board.slots[i].spirit)}};
    }
    // Level and experience are constants here, the same for each board. The board is identified by
    // its server id, while "spirit_base_id" is its type.
    return {{"spirit_server_id", board.serverId},
            {"spirit_base_id", board.type},
            {"spirit_base_level", 1},
            {"spirit_base_exp", 0},
            {"active_character", idOrNull(board.wearer)},
            {"slot", std::move(slots)}};
}

json::object mailRecord(const Mail& mail) {
    return {{"post_string_id", mail.postStringId},
            {"post_key", mail.key},
            {"send_date", dateText(mail.sentAt)},
            {"rank", mail.rank}};
}

json::object teamRecord(const std::vector<int>& team) {
    json::object slots;
    // The team {7, 9} becomes {"0": "7", "1": "9"}. An empty team gives an empty object, not null.
    for (size_t i = 0; i < team.size(); ++i) slots[std::to_string(i)] = std::to_string(team[i]);
    return slots;
}

json::object countsRecord(const Counts& counts) {
    json::object record;
    // Nothing is filtered, so an id whose count has fallen to 0 is still sent, as "0", if the map
    // holds it.
    for (auto [id, count] : counts) record[std::to_string(id)] = std::to_string(count);
    return record;
}

json::object rewardRecord(const Master& master, const Goods& goods) {
    std::map<Kind, Counts> won;
    // Goods with the same id are added up: 3 and then 4 of one item are listed as 7. An id that
    // names nothing makes kindOf refuse the whole request.
    for (Good good : goods) won[master.kindOf(good.id)][good.id] += good.count;
    // The reference stays good while the lookups below add kinds to the map, since inserting into
    // a std::map moves no element. Those lookups also create empty counts for kinds that were not
    // won, so their members are sent as empty objects.
    Counts& money = won[Kind::Currency];
    // The client sees one sum for gold and one for emeralds, however the account divides them into
    // free and paid.
    return {{"game_money", money[currency::Gold] + money[currency::FreeGold]},
            {"game_cash", money[currency::Emeralds] + money[currency::FreeEmeralds] + money[currency::PaidEmeralds]},
            {"equip_item", countsRecord(won[Kind::Equipment])},
            {"jewels", countsRecord(won[Kind::Jewel])},
            {"consume_item", countsRecord(won[Kind::Consumable])},
            {"character_piece", countsRecord(won[Kind::CharacterPiece])},
            {"spirit_piece", countsRecord(won[Kind::SpiritPiece])},
            {"equip_piece", countsRecord(won[Kind::EquipPiece])},
            {"magic_stone", json::object()}};
}

}  // namespace devserver
