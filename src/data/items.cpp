/*
 * Turns rows of the master database and records from the server into the item objects that the
 * game holds. Kinds not yet known are read from the master and kept by item id in caches on
 * DataManager. Jewels and equipment are then filed under the player: the catalogue part is copied
 * from the cache, and the stats come from the server or from the jewel's skill part. Equipment
 * links to the held jewel groups and adds their stats, so jewels have to be filed before the
 * pieces that carry them. Display records are read afresh on request and enter no cache.
 */
#include <fmt/ranges.h>

#include "data/data_manager.h"
#include "data/master.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/core/strings.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"equipment",
     "equipment_id equipment_group_id refernce_equipment_grade_const_ID refernce_equipment_type_const_ID "
     "refernce_equipment_strengthen_material equipment_level refernce_equipment_tribe_type_columm_ID "
     "refernce_equipment_tribe_type_const_ID equipment_tribe_type refernce_equipment_slot_type_const_ID "
     "refernce_equipment_strengthen_point_column_ID_1 equipment_strengthen_point_ID equipment_set_skill "
     "character_base_strength character_base_hardness character_base_vitality character_base_agility "
     "character_base_attack character_base_defense character_base_hp character_critical_probablility "
     "character_critical_probablility_resistance character_guard_piercing character_guard_defence "
     "character_attack_hit character_attack_evasion devil_skill_id heaven_skill_id"},
    {"item",
     "item_id refernce_item_title_name item_title_name refernce_item_second_name item_second_name "
     "item_type_package_id item_type_id item_type_sub_value_1 item_type_sub_value_2 item_type_sub_value_3 "
     "refernce_item_link_column_id refernce_item_link_const_id item_link_value refernce_item_cast_reward_id "
     "item_cast_reward_value item_cast_reward_refernce_group_id item_devildom_equip_group_id "
     "refernce_devildom_equip_item_buy_type item_devildom_equip_buy_value refernce_item_sell_type item_sell_value "
     "refernce_item_set_disassemble_type_column_ID refernce_item_set_disassemble_type_const_ID "
     "item_set_disassemble_ID item_set_disassemble_value refernce_item_spirit_disassemble_type_column_ID "
     "refernce_item_spirit_disassemble_type_const_ID item_spirit_disassemble_ID item_spirit_disassemble_value "
     "refernce_heaven_equip_item_buy_type_1 item_heaven_equip_buy_value_1 refernce_heaven_equip_item_buy_type_2 "
     "item_heaven_equip_buy_value_2 item_equipment_set_piece_value refernce_item_text item_text",
     "", "item_icon_image item_icon_grade_path"},
    // A jewel's amount: the first option value of the skill part that its item links to (types 50 to 62 are jewels).
    {"devide_skill", "devide_skill_id devide_skill_option_value_1", "", "",
     "devide_skill_id in (select item_link_value from item where item_type_id between 50 and 62)"},
}};

}  // namespace

using namespace engine;

namespace qel {
namespace {

// The single mark takes a whole list of ids, so one query reads a batch.
constexpr std::string_view ItemQuery = "SELECT * FROM item WHERE item_id IN (?)";
// The inner join yields a row only for ids present in both tables. Such a row carries the columns
// of both, so the readers for plain items work on it too.
constexpr std::string_view EquipmentQuery =
    "SELECT * FROM equipment JOIN item ON equipment_id = item_id WHERE equipment_id IN (?)";

/// Jewel types are numbered from this one on: the four attributes, then nine combat stats.
constexpr int FirstJewelType = 50;
// The position in this list is the jewel type minus 50, so the order must follow the master's
// numbering. The attributes need a list of their own because they are doubles and the combat stats
// are integers, which makes the member pointers different types.
constexpr std::array JewelAttributes{&Add_Stats::m_character_base_strength, &Add_Stats::m_character_base_hardness,
                                     &Add_Stats::m_character_base_vitality, &Add_Stats::m_character_base_agility};
// Continues the numbering at type 54. The order is that of the jewel types, not that of the fields
// in Add_Stats.
constexpr std::array JewelCombatStats{&Add_Stats::m_character_base_attack,
                                      &Add_Stats::m_character_base_defense,
                                      &Add_Stats::m_character_base_hp,
                                      &Add_Stats::m_character_critical_probablility,
                                      &Add_Stats::m_character_critical_probablility_resistance,
                                      &Add_Stats::m_character_attack_hit,
                                      &Add_Stats::m_character_attack_evasion,
                                      &Add_Stats::m_character_guard_piercing,
                                      &Add_Stats::m_character_guard_defence};
// Types 50 to 62 make 13 stats, the same range that the `devide_skill` condition in ReadsHere
// names. A stat added to either list has to be matched there.
static_assert(FirstJewelType == 50 && JewelAttributes.size() + JewelCombatStats.size() == 13,
              "the master's declared jewel types");

int numberOrFail(const Cell& cell) { return cell; }
// Text that does not parse as a whole number counts as 0, so an odd sub value does not keep a
// display record from being filled.
int numberOrZero(const Cell& cell) { return tryParseInt(cell.asString()).value_or(0); }

// Names stay unresolved here: each is a pair of a table reference and a text id, which itemName
// and itemSecondName in data/master.cpp turn into text.
void readNamesAndIcons(const Row& row, Item_base& item) {
    item.m_ID = row["item_id"];
    item.m_ref_Name = row["refernce_item_title_name"];
    item.m_Name = row["item_title_name"];
    item.m_ref_Second_Name = row["refernce_item_second_name"];
    item.m_Second_Name = row["item_second_name"];
    item.m_Icon_Image = row["item_icon_image"];
    item.m_Icon_Grade_Path = row["item_icon_grade_path"];
}

// Reads only columns of the `item` table, so it takes rows of ItemQuery and of EquipmentQuery
// alike. The caller picks the conversion of the three sub values alone; the other columns use the
// cell's own conversion. Text and description columns are left to the callers.
void readItem(const Row& row, Item_base& item, int (*subValue)(const Cell&) = numberOrFail) {
    readNamesAndIcons(row, item);
    item.m_Item_type_package_id = row["item_type_package_id"];
    item.m_Item_type_id = row["item_type_id"];
    item.m_Item_type_sub_value_1 = subValue(row["item_type_sub_value_1"]);
    item.m_Item_type_sub_value_2 = subValue(row["item_type_sub_value_2"]);
    item.m_Item_type_sub_value_3 = subValue(row["item_type_sub_value_3"]);
    READ_COLUMN(row, item, refernce_item_link_column_id);
    READ_COLUMN(row, item, refernce_item_link_const_id);
    READ_COLUMN(row, item, item_link_value);
    READ_COLUMN(row, item, refernce_item_cast_reward_id);
    READ_COLUMN(row, item, item_cast_reward_value);
    READ_COLUMN(row, item, item_cast_reward_refernce_group_id);
    READ_COLUMN(row, item, item_devildom_equip_group_id);
    READ_COLUMN(row, item, refernce_devildom_equip_item_buy_type);
    READ_COLUMN(row, item, item_devildom_equip_buy_value);
    READ_COLUMN(row, item, refernce_item_sell_type);
    READ_COLUMN(row, item, item_sell_value);
    READ_COLUMN(row, item, refernce_item_set_disassemble_type_column_ID);
    READ_COLUMN(row, item, refernce_item_set_disassemble_type_const_ID);
    READ_COLUMN(row, item, item_set_disassemble_ID);
    READ_COLUMN(row, item, item_set_disassemble_value);
    READ_COLUMN(row, item, refernce_item_spirit_disassemble_type_column_ID);
    READ_COLUMN(row, item, refernce_item_spirit_disassemble_type_const_ID);
    READ_COLUMN(row, item, item_spirit_disassemble_ID);
    READ_COLUMN(row, item, item_spirit_disassemble_value);
    READ_COLUMN(row, item, refernce_heaven_equip_item_buy_type_1);
    READ_COLUMN(row, item, item_heaven_equip_buy_value_1);
    READ_COLUMN(row, item, refernce_heaven_equip_item_buy_type_2);
    READ_COLUMN(row, item, item_heaven_equip_buy_value_2);
}

void readEquipmentKind(const Row& row, Equipment& piece) {
    READ_COLUMN(row, piece, equipment_group_id);
    READ_COLUMN(row, piece, refernce_equipment_grade_const_ID);
    READ_COLUMN(row, piece, refernce_equipment_type_const_ID);
    READ_COLUMN(row, piece, refernce_equipment_strengthen_material);
    READ_COLUMN(row, piece, equipment_level);
    READ_COLUMN(row, piece, refernce_equipment_tribe_type_columm_ID);
    READ_COLUMN(row, piece, refernce_equipment_tribe_type_const_ID);
    READ_COLUMN(row, piece, equipment_tribe_type);
    READ_COLUMN(row, piece, refernce_equipment_slot_type_const_ID);
    READ_COLUMN(row, piece, refernce_equipment_strengthen_point_column_ID_1);
    READ_COLUMN(row, piece, equipment_strengthen_point_ID);
    // This column comes from the joined `const` table, so the row has to be one of the kind query
    // in cacheEquipment; EquipmentQuery does not join that table.
    piece.m_Type = row["const"];
}

void readDisplayDetails(const Row& row, Item_base& item) {
    readItem(row, item, numberOrZero);
    item.m_ref_Text = row["refernce_item_text"];
    item.m_Text = row["item_text"];
    // The set skill is a column of `equipment`, which only the equipment query delivers, so the
    // real type of the record decides which columns are read.
    if (auto* piece = dynamic_cast<Equipment*>(&item)) {
        READ_COLUMN(row, *piece, refernce_equipment_type_const_ID);
        READ_COLUMN(row, *piece, equipment_level);
        READ_COLUMN(row, *piece, equipment_set_skill);
    } else {
        READ_COLUMN(row, item, item_equipment_set_piece_value);
    }
}

/// Empty unless every piece of the text is a whole number.
std::vector<int> parseIds(std::string_view text) {
    std::vector<int> ids;
    for (const auto& piece : split(text, ',')) {
        const auto id = tryParseInt(piece);
        // One bad piece discards the ids already parsed: "12,7" gives 12 and 7, while "12,x" gives
        // an empty list and not just 12.
        if (!id) return {};
        ids.push_back(*id);
    }
    return ids;
}

/// The item ids of the records that are no key of `known`, each once.
// In list order, an id that occurs twice listed twice.
std::vector<int> unknownIds(const auto& records, const auto& known) {
    std::vector<int> ids;
    for (const auto& record : records) {
        if (!known.contains(record.item_id)) ids.push_back(record.item_id);
    }
    return ids;
}

// Builds the group from the cached master record and the level of the first jewel filed for it.
// Later jewels of the same kind only add their server id to the group.
JewelGroupPtr makeJewelGroup(const Item_base& master, int level) {
    auto group = std::make_shared<jewel_Group>();
    // Copies the catalogue slice alone. Assigning the whole Item_base would also copy the pointer
    // to the stat block, and the stats written below would then land in the cached master record.
    static_cast<ItemCatalogue&>(*group) = master;
    group->m_Key = master.m_ID;
    group->m_Level = level;

    // The item's link value is the id of the skill part that holds the amount. A missing row or a
    // null value makes the jewel worth 0.
    const int amount = keptValue<int>(RepeatedRow::Last,
                                      "SELECT devide_skill_option_value_1 FROM devide_skill WHERE devide_skill_id = ?",
                                      master.item_link_value)
                           .value_or(0);
    // Unsigned, so that a type below the first lies beyond both lists.
    const auto type = static_cast<size_t>(master.m_Item_type_id - FirstJewelType);
    Add_Stats& stats = *group->m_Equipment_Stats;
    // Type 50 gives 0 and sets strength. Type 54 gives 4, beyond the attributes, and sets attack
    // as entry 4 - 4 = 0 of the second list; type 62 gives 12 and sets guard defence as entry 8.
    // With a type outside 50 to 62 the stats stay at zero.
    if (type < JewelAttributes.size()) {
        stats.*JewelAttributes[type] = amount;
    } else if (type < JewelAttributes.size() + JewelCombatStats.size()) {
        stats.*JewelCombatStats[type - JewelAttributes.size()] = amount;
    }
    return group;
}

// Sockets are matched by position in the record, not by an index that it carries. Sockets beyond
// the end of the sent list keep what they held.
void fillSockets(Equipment& piece, const EquipItem_server& record) {
    int index = 0;
    for (const auto& sent : record.m_JewelSlot) {
        // The assignment replaces the whole slot, which also drops the jewel of an earlier answer.
        // A record with more than four sockets makes at() throw std::out_of_range.
        auto& socket = piece.m_Jewel_Slot.at(index) = {index, sent.open};
        ++index;
        if (sent.equip_server_id.empty()) continue;
        // The socket shares the group of that kind, not a copy, and the lookup sees only jewels
        // held at this moment. An unknown jewel leaves the socket empty and adds no stats.
        socket.m_Jewel = userData().m_Dic_Jewel.get(sent.item_id);
        if (!socket.m_Jewel)
            logWarning("equipment {} holds jewel {}, which is not held", piece.server_id, sent.item_id);
    }
}

// Carries over 13 of the 16 stats. Critical attack, critical attack defense and guard probability
// are not set here and stay 0. The casts spell out the integer to double conversion, which a
// braced initialiser does not accept implicitly.
Add_Stats serverStats(const EquipItem_server& record) {
    return {
        .m_character_base_strength = static_cast<double>(record.character_base_strength),
        .m_character_base_hardness = static_cast<double>(record.character_base_hardness),
        .m_character_base_vitality = static_cast<double>(record.character_base_vitality),
        .m_character_base_agility = static_cast<double>(record.character_base_agility),
        .m_character_base_attack = record.character_base_attack,
        .m_character_base_defense = record.character_base_defense,
        .m_character_base_hp = record.character_base_hp,
        .m_character_critical_probablility = record.character_critical_probablility,
        .m_character_critical_probablility_resistance = record.character_critical_probablility_resistance,
        .m_character_guard_piercing = record.character_guard_piercing,
        .m_character_guard_defence = record.character_guard_defence,
        .m_character_attack_hit = record.character_attack_hit,
        .m_character_attack_evasion = record.character_attack_evasion,
    };
}

}  // namespace

void DataManager::cacheItems(const std::vector<int>& ids) {
    if (ids.empty()) return;
    for (const Row& row : masterDb().query(ItemQuery, ids)) {
        const auto item = std::make_shared<Item_base>();
        readItem(row, *item);
        // A new record replaces the cached one under the same id; whoever still holds the old
        // pointer keeps the old record.
        m_Dic_Item_base_Info[item->m_ID] = item;
    }
}

// Only makes sure that the kinds of these items are cached; nothing is filed under the player.
void DataManager::Set_Item(const std::vector<Item_server>& items, std::string_view) {
    cacheItems(unknownIds(items, m_Dic_Item_base_Info));
}

// Adds jewels and updates their socket flags. Jewels that the list leaves out stay, since nothing
// is removed here.
void DataManager::Set_Jewel(const std::vector<Item_server>& jewels) {
    auto& groups = m_UserDt->m_Dic_Jewel;
    cacheItems(unknownIds(jewels, groups));
    for (const auto& jewel : jewels) {
        // A record without a server id names no jewel: an answer that lacks it.
        if (jewel.server_id.empty()) continue;
        // The group is made at the first jewel of its kind. The master record may still be missing
        // after the query above, and at() would then throw, so that case is logged and skipped.
        if (!groups.contains(jewel.item_id)) {
            if (!m_Dic_Item_base_Info.contains(jewel.item_id)) {
                logWarning("jewel {} is not in the master database", jewel.item_id);
                continue;
            }
            groups.set(jewel.item_id, makeJewelGroup(*m_Dic_Item_base_Info.at(jewel.item_id), jewel.level));
        }
        // Setting by server id means that a jewel sent again only changes its flag and is not
        // counted twice.
        groups.at(jewel.item_id)->m_Dic_Jewel_Info.set(jewel.server_id, jewel.active);
    }
}

// Fills the equipment cache in two queries: the first builds the records from `equipment` and
// `item`, the second adds the kind. A piece whose type has no `const` row is still cached, with
// the kind texts left empty.
void DataManager::cacheEquipment(const std::vector<int>& ids) {
    if (ids.empty()) return;
    logInfo("sq: 1902 : '{}'", fmt::join(ids, "','"));
    std::map<int, EquipmentPtr> batch;
    for (const Row& row : masterDb().query(EquipmentQuery, ids)) {
        const auto master = std::make_shared<Equipment>();
        readItem(row, *master);
        READ_COLUMN(row, *master, item_text);
        batch[master->m_ID] = master;
    }
    logInfo("sq: 1996");
    logInfo("sq: 2009: ");
    constexpr std::string_view KindQuery =
        "SELECT * FROM equipment JOIN const ON refernce_equipment_type_const_ID = const_id WHERE equipment_id IN (?)";
    for (const Row& row : masterDb().query(KindQuery, ids)) {
        // This query does not join `item`, so it can return a piece that the first one left out;
        // such a row is passed over.
        if (const auto master = batch.find(row["equipment_id"]); master != batch.end()) {
            readEquipmentKind(row, *master->second);
        }
    }
    logInfo("sq: 2044");
    // Merging comes last, so an exception in either query leaves the cache as it was. Merge keeps
    // an entry that already exists under the same id.
    m_Dic_Equipment_Info.merge(batch);
}

void DataManager::fileEquipment(const EquipItem_server& record) {
    if (record.server_id.empty() || !m_Dic_Equipment_Info.contains(record.item_id)) {
        return logWarning("equipment {} \"{}\" is unknown and was skipped", record.item_id, record.server_id);
    }
    // A piece already held is updated in place, so pointers to it elsewhere see the new values.
    // The check above has to come first, because this access creates an empty entry for a new
    // server id.
    auto& piece = m_UserDt->m_Dic_Equipment[record.server_id];
    if (!piece) {
        const Equipment& master = *m_Dic_Equipment_Info.at(record.item_id);
        piece = std::make_shared<Equipment>();
        // As with jewel groups, only the catalogue slices are copied, so that the piece keeps a
        // stat block of its own instead of sharing the master's.
        static_cast<ItemCatalogue&>(*piece) = master;
        static_cast<EquipmentCatalogue&>(*piece) = master;
        piece->server_id = record.server_id;
    }
    // Sockets come first, because the stats below add up the jewels found in them.
    fillSockets(*piece, record);
    Set_Equipment_Stats(piece, record);
}

void DataManager::Set_Equipment(const std::vector<EquipItem_server>& List_Equipment_) {
    // The bag shows pieces in filing order: first those of kinds seen before, then the others.
    std::vector<const EquipItem_server*> ofNewKinds;
    for (const auto& record : List_Equipment_) {
        // A record without a server id names no piece: an answer that lacks it.
        if (record.server_id.empty()) continue;
        // The cache is filled only after this loop, so the test tells kinds known before the call
        // from new ones. Filling it earlier would send every record down the first branch and
        // change the order of the bag.
        if (m_Dic_Equipment_Info.contains(record.item_id)) {
            fileEquipment(record);
        } else {
            ofNewKinds.push_back(&record);
        }
    }
    // One query for all new kinds. Those that the master lacks stay unknown, and fileEquipment
    // then logs and skips their pieces.
    cacheEquipment(unknownIds(List_Equipment_, m_Dic_Equipment_Info));
    for (const auto* record : ofNewKinds) {
        // A server id already in the bag is left alone here, so when it occurs twice among the new
        // kinds the first record counts. In the loop above, a repeated one updates the piece
        // again.
        if (!m_UserDt->m_Dic_Equipment.contains(record->server_id)) fileEquipment(*record);
    }
}

// Writes into the existing stat block instead of replacing it, so a battle copy that shares the
// block sees the change. It starts from the server's numbers each time, so jewels do not pile up
// over repeated calls: a sent attack of 100 with a jewel of 20 gives 120 on every call. The
// sockets must be filled beforehand.
void DataManager::Set_Equipment_Stats(const EquipmentPtr& Equipment_, const EquipItem_server& EquipItem_server_) {
    Equipment& piece = *Equipment_;
    const EquipItem_server& record = EquipItem_server_;
    *piece.m_Equipment_Stats = serverStats(record);
    for (const auto& socket : piece.m_Jewel_Slot) {
        if (socket.m_Jewel) piece.m_Equipment_Stats->add(*socket.m_Jewel->m_Equipment_Stats);
    }
    piece.m_Level = record.level;
    piece.m_IsMount = record.active;
    piece.m_alchemyType = record.alchemyType;
    piece.devil_skill_id = record.devil_skill_id;
    piece.devil_skill_level = record.devil_skill_level;
    piece.devil_skill_exp = record.devil_skill_exp;
    piece.heaven_skill_id = record.heaven_skill_id;
    piece.heaven_skill_level = record.heaven_skill_level;
    piece.heaven_skill_exp = record.heaven_skill_exp;
}

void DataManager::Equip_Remove(const std::string& serverid) { m_UserDt->m_Dic_Equipment.erase(serverid); }

// Key_ is one id or a list separated by commas. The result is never null: without a matching row
// it is a record with default fields, so m_ID is 0.
ItemPtr DataManager::Get_ItemInfo(const std::string& Key_, bool AllData_, bool Equip) {
    const ItemPtr item = Equip ? std::make_shared<Equipment>() : std::make_shared<Item_base>();
    const auto query = Equip ? EquipmentQuery : ItemQuery;
    const auto ids = parseIds(Key_);
    // The log shows the ids in place of the mark, such as "IN (12,7)".
    logQuery(LogLevel::Info, query, fmt::to_string(fmt::join(ids, ",")));
    // The rows all fill the same record, so with several ids the last row returned is what
    // remains.
    for (const Row& row : masterDb().query(query, ids)) {
        READ_COLUMN(row, *item, item_text);
        if (AllData_) {
            readDisplayDetails(row, *item);
        } else {
            readNamesAndIcons(row, *item);
        }
    }
    return item;
}

EquipmentPtr DataManager::equipmentInfo(int id) {
    // The static cast relies on the last argument: with it set, Get_ItemInfo creates an Equipment
    // even when no row is found.
    return std::static_pointer_cast<Equipment>(Get_ItemInfo(std::to_string(id), true, true));
}

}  // namespace qel
