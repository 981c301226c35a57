/*
 * Builds the game's character records (player units, enemies and spirit cards) from the
 * `character` table of the master. Nearly all of them take the same path: `characterRows` fetches
 * the rows joined with their kind, and `readCharacter` copies a row into a record, then resolves
 * its rank and its names through further lookups. `Extras` holds what differs between the
 * builders. The `DataManager` methods put this to use for the unit cache, for single units and
 * cards, for filing a list of characters and for display. Level growth works on the attributes a
 * unit already holds and reads just the growth columns.
 */
#include "data/data_manager.h"
#include "data/master.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/core/strings.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{
    {
        {"character",
         "character_ID character_base_key character_rarity_base_key character_rarity_index character_kind_type "
         "character_base_strength character_base_hardness character_base_vitality "
         "character_base_agility character_base_attack character_base_defense character_base_hp "
         "character_critical_probablility character_critical_attack character_critical_probablility_resistance "
         "character_guard_piercing character_guard_defence character_attack_hit character_attack_evasion "
         "character_rarity refernce_character_name_id character_name character_Nickname character_attribute "
         "character_base_strength_add_point character_base_hardness_add_point character_base_vitality_add_point "
         "character_base_agility_add_point",
         "character_home_illustration_position_x character_home_illustration_position_y "
         "character_home_illustration_scale character_team_illustration_position_x "
         "character_team_illustration_position_y character_team_illustration_scale "
         "character_main_illustration_pivot_position_x character_main_illustration_pivot_position_y "
         "character_skill_1_pivot_position_x character_skill_1_pivot_position_y character_skill_2_pivot_position_x "
         "character_skill_2_pivot_position_y",
         "character_model_name character_background character_idle_image_id character_activist_image_id_1 "
         "character_activist_image_id_2"},
    },
    {
        // A name and a nickname: the texts of each row that the reference names in a text table, by `string_text_id`.
        {.table = "character",
         .column = "refernce_character_name_id",
         .target = {"{}", "", "", "string_text_id language"},
         .textsOnly = true},
    }};

}  // namespace

using namespace engine;

namespace qel {
namespace {

/// The `character` columns of the four attributes; each has a twin ending in "_add_point".
constexpr std::pair<std::string_view, double Add_Stats::*> Attributes[]{
    {"character_base_strength", &Add_Stats::m_character_base_strength},
    {"character_base_hardness", &Add_Stats::m_character_base_hardness},
    {"character_base_vitality", &Add_Stats::m_character_base_vitality},
    {"character_base_agility", &Add_Stats::m_character_base_agility},
};

/// What `readCharacter` reads of a row.
constexpr std::string_view CharacterColumns =
    "character_ID character_base_key character_rarity_base_key character_rarity_index character_attribute "
    "character_base_strength character_base_hardness character_base_vitality character_base_agility "
    "character_base_attack character_base_defense character_base_hp character_critical_probablility "
    "character_critical_attack character_critical_probablility_resistance character_guard_piercing "
    "character_guard_defence character_attack_hit character_attack_evasion character_model_name character_background "
    "character_idle_image_id character_activist_image_id_1 character_activist_image_id_2 "
    "character_home_illustration_position_x character_home_illustration_position_y character_home_illustration_scale "
    "character_team_illustration_position_x character_team_illustration_position_y character_team_illustration_scale "
    "character_main_illustration_pivot_position_x character_main_illustration_pivot_position_y "
    "character_skill_1_pivot_position_x character_skill_1_pivot_position_y character_skill_2_pivot_position_x "
    "character_skill_2_pivot_position_y character_rarity character_name character_Nickname refernce_character_name_id";

/// Rows with the kind text as their column "const". Only a table that answers to the name `character` will do.
std::vector<Row> characterRows(const std::vector<int>& ids, std::string_view table = "character") {
    // Built once, on the first call. Each column gets the prefix "character.", as in
    // "character.character_ID", so that no name can clash with one of `const` in the join.
    static const std::string selected = [] {
        std::vector<std::string> columns;
        for (const std::string& column : engine::split(CharacterColumns, ' ')) columns.push_back("character." + column);
        return engine::join(columns, ", ");
    }();
    // The inner join drops a character whose kind has no row in `const`. The query sets no order
    // and gives a row once even if its id is listed twice, so callers must match rows by
    // `character_ID` and not by position.
    return masterDb().query(fmt::format("SELECT {}, const.const FROM {} JOIN const ON "
                                        "character.character_kind_type = const.const_id WHERE character_ID IN (?)",
                                        selected, sqlName(table)),
                            ids);
}

// Needs no column but `character_rarity`, so it also works on the short rows of
// `plainCharacterRows`.
void readRank(const Row& row, CharacterRecord& record) {
    record.m_character_rarity = row["character_rarity"];
    const auto rarity = constText(record.m_character_rarity, RepeatedRow::Last);
    // Without a text for the rarity, the record keeps the rank it had.
    if (!rarity.empty()) record.m_Rank = gradeSuffix(rarity);
}

/// Where a row's name and nickname text ids and their references come from: most builders read them in one query by
/// the id, so the ids are those of the id's first `character` row and the references those of all its rows; a spirit
/// card reads each row's own.
enum class NameSource { FirstRowOfId, OwnRow };

// Both branches give the ids in the order name, nickname; `readNames` picks them by position.
std::vector<ReferencedTextIds> nameTargets(const Row& row, NameSource source) {
    if (source == NameSource::FirstRowOfId) {
        // Looks the id up again instead of using the row at hand, so that all rows of one id get
        // the same names.
        return referencedTextIds("character", "character_ID", row["character_ID"], "refernce_character_name_id",
                                 {"character_name", "character_Nickname"});
    }
    std::vector<ReferencedTextIds> targets;
    // One reference can name several columns, and each becomes a target with the same two ids.
    for (IndexColumn& texts : indexColumns(row["refernce_character_name_id"])) {
        targets.push_back({std::move(texts), {row["character_name"], row["character_Nickname"]}});
    }
    return targets;
}

/// Every target is read in turn: one that points at a text table gives each name that it has a text for, and any
/// other changes nothing. A name without a text keeps the text id of its own row.
void readNames(const Row& row, CharacterRecord& record, NameSource source, bool logged) {
    constexpr std::string_view IdColumn = "string_text_id";
    // The ids as text are the fallback: a name id of 1203 shows as "1203" until a target has a
    // text for it.
    record.m_character_name = std::to_string(row["character_name"].asInt());
    record.m_character_Nickname = std::to_string(row["character_Nickname"].asInt());
    for (const auto& [texts, ids] : nameTargets(row, source)) {
        if (!texts.isText()) continue;
        const auto text = [&](const Cell& id) { return findText(texts.table, id, RepeatedRow::Last, IdColumn); };
        // A later target wins over an earlier one, but only with a text of its own: if the first
        // table gives "A" and the second has nothing, "A" stays.
        record.m_character_name = text(ids[0]).value_or(record.m_character_name);
        if (logged) {
            // The log gets the nickname's lookup written out as a query; the lookup itself is the
            // `findText` call below.
            writeLog(LogLevel::Warning, fmt::format("SELECT {} FROM {} where {} = {}", languageColumn(), texts.table,
                                                    IdColumn, ids[1].asString()));
        }
        record.m_character_Nickname = text(ids[1]).value_or(record.m_character_Nickname);
    }
}

// The four attributes are left out here, because only some builders want them; `readCharacter`
// reads those from the `Attributes` table.
void readCombatStats(const Row& row, CharacterRecord& record) {
    record.m_character_base_attack = row["character_base_attack"];
    record.m_character_base_defense = row["character_base_defense"];
    record.m_character_base_hp = row["character_base_hp"];
    record.m_character_critical_probablility = row["character_critical_probablility"];
    record.m_character_critical_attack = row["character_critical_attack"];
    record.m_character_critical_probablility_resistance = row["character_critical_probablility_resistance"];
    record.m_character_guard_piercing = row["character_guard_piercing"];
    record.m_character_guard_defence = row["character_guard_defence"];
    record.m_character_attack_hit = row["character_attack_hit"];
    record.m_character_attack_evasion = row["character_attack_evasion"];
}

void readArt(const Row& row, CharacterRecord& record) {
    record.m_character_model_name = row["character_model_name"];
    READ_COLUMN(row, record, character_background);
    READ_COLUMN(row, record, character_idle_image_id);
    READ_COLUMN(row, record, character_activist_image_id_1);
    READ_COLUMN(row, record, character_activist_image_id_2);
    READ_COLUMN(row, record, character_home_illustration_position_x);
    READ_COLUMN(row, record, character_home_illustration_position_y);
    READ_COLUMN(row, record, character_home_illustration_scale);
    READ_COLUMN(row, record, character_team_illustration_position_x);
    READ_COLUMN(row, record, character_team_illustration_position_y);
    READ_COLUMN(row, record, character_team_illustration_scale);
    // The pivots are held as doubles but read in single precision.
    READ_COLUMN(row, record, character_main_illustration_pivot_position_x).asFloat();
    READ_COLUMN(row, record, character_main_illustration_pivot_position_y).asFloat();
    READ_COLUMN(row, record, character_skill_1_pivot_position_x).asFloat();
    READ_COLUMN(row, record, character_skill_1_pivot_position_y).asFloat();
    READ_COLUMN(row, record, character_skill_2_pivot_position_x).asFloat();
    READ_COLUMN(row, record, character_skill_2_pivot_position_y).asFloat();
}

/// What only some builders do.
struct Extras {
    // When off, the record's `m_character_attribute` stays as it was.
    bool race = true;
    // At most 4, the length of `Attributes`. With 0 the record's attributes are left alone, not
    // cleared.
    size_t attributes = 0;  // how many, from strength on
    bool logsNickname = false;
    NameSource names = NameSource::FirstRowOfId;
};

// Writes over the record in place, so a caller that loops over several rows of one id ends up with
// the last one. Whatever `extras` leaves out keeps its earlier value.
void readCharacter(const Row& row, CharacterRecord& record, Extras extras = {}) {
    record.m_character_ID = row["character_ID"];
    record.m_character_base_key = row["character_base_key"];
    record.m_character_rarity_base_key = row["character_rarity_base_key"];
    record.m_character_rarity_index = row["character_rarity_index"];
    if (extras.race) record.m_character_attribute = std::to_string(row["character_attribute"].asInt());
    // The order of `Attributes` matters here: a count of 3 takes strength, hardness and vitality,
    // and leaves agility out.
    for (const auto& [column, stat] : std::span(Attributes).first(extras.attributes)) {
        record.*stat = static_cast<double>(row[column].asLong());
    }
    readCombatStats(row, record);
    readArt(row, record);
    readRank(row, record);
    readNames(row, record, extras.names, extras.logsNickname);
}

// The row must come from `characterRows`, which adds the column "const" that a `Unit` takes as its
// type. `Create()` is not called on the record, unlike in `Unit_Create` and `SpiritCard_Create`.
template <class Record>
std::shared_ptr<Record> makeRecord(const Row& row, Extras extras = {}) {
    auto record = std::make_shared<Record>();
    readCharacter(row, *record, extras);
    if constexpr (std::derived_from<Record, Unit>) record->m_Type = row["const"];
    return record;
}

/// Display records show no agility.
template <class Record>
std::shared_ptr<Record> displayRecord(int id) {
    const auto rows = characterRows({id});
    // Null for an unknown id, and also for one whose kind is missing from `const`. Of several
    // rows, the first counts.
    return rows.empty() ? nullptr : makeRecord<Record>(rows.front(), {.attributes = 3});
}

/// Every row of the id, also those of a kind that has no `const` row.
std::vector<Row> plainCharacterRows(int id) {
    return masterDb().query(
        "SELECT character_rarity, character_base_strength_add_point, character_base_hardness_add_point, "
        "character_base_vitality_add_point, character_base_agility_add_point FROM character WHERE character_ID = ?",
        id);
}

}  // namespace

// Fills the cache for the ids that it lacks and leaves existing entries untouched: with 5 cached,
// a call for 5 and 7 queries 7 alone. An id that yields no row is not remembered, so the next call
// asks for it again.
void DataManager::Set_UnitBaseData(const std::vector<int>& temp) {
    std::vector<int> missing = temp;
    std::erase_if(missing, [&](int id) { return m_Dic_Unit_info.contains(id); });
    if (missing.empty()) return;
    for (const Row& row : characterRows(missing)) {
        const auto unit = makeRecord<PlayerUnit>(row);
        // Filed under the id read from the row, as the rows need not come in the order of the
        // request.
        m_Dic_Unit_info[unit->m_character_ID] = unit;
    }
}

// Reads no attributes, so the unit keeps the ones it has. The closing status call runs even when
// no row was found.
void DataManager::SetUnit_Status(const UnitPtr& Unit_) {
    for (const Row& row : characterRows({Unit_->m_character_ID})) readCharacter(row, *Unit_);
    SetUnit_Origin_Final_Status(Unit_);
}

void DataManager::SetUnit_Status(const UnitPtr& Unit_, const std::string& Table_) {
    for (const Row& row : characterRows({Unit_->m_character_ID}, Table_)) {
        // Unlike the overload without a table, this one loads all four attributes, the base values
        // that `UnitLevelup` grows.
        readCharacter(row, *Unit_, {.attributes = 4, .logsNickname = true});
    }
    SetUnit_Origin_Final_Status(Unit_);
}

// Any team other than `PLAYER` gets an `EnemyUnit`. The id has to be set before the reads, since
// they all look the unit up by it.
UnitPtr DataManager::Unit_Create(Unit::Team Team_, int ID_, bool IsTotal_) {
    const UnitPtr unit =
        Team_ == Unit::Team::PLAYER ? UnitPtr(std::make_shared<PlayerUnit>()) : std::make_shared<EnemyUnit>();
    unit->Create();
    unit->m_character_ID = ID_;
    // A character of an unknown kind still gets its rank.
    for (const Row& row : plainCharacterRows(ID_)) readRank(row, *unit);
    SetUnit_Status(unit);
    Unit_SetSkillData(unit, IsTotal_);
    return unit;
}

// The rows come back in the database's order, so the map pairs each one with its character again.
// If an id is listed twice, the later character is used; a character without a joined row is not
// filed.
void DataManager::fileCharacterRows(const std::vector<Character>& characters) {
    std::vector<int> ids;
    std::map<int, Character> byId;
    for (const auto& character : characters) {
        ids.push_back(character.character_id);
        byId[character.character_id] = character;
    }
    if (ids.empty()) return;
    for (const Row& row : characterRows(ids)) {
        const auto record = makeRecord<PlayerUnit>(row);
        fileCharacter(*record, byId[record->m_character_ID]);
    }
}

SpiritCardPtr DataManager::SpiritCard_Create(int ID_) {
    const auto card = std::make_shared<SpiritCard>();
    card->Create();
    // Set before `SetSpiritCard`, which queries by this id.
    card->m_character_ID = ID_;
    SetSpiritCard(card);
    return card;
}

void DataManager::SetSpiritCard(const SpiritCardPtr& SpiritCard_) {
    for (const Row& row : characterRows({SpiritCard_->m_character_ID})) {
        // Leaves the card's `m_character_attribute` alone and takes the name ids from the row
        // itself, not from the first row of the id.
        readCharacter(row, *SpiritCard_, {.race = false, .names = NameSource::OwnRow});
    }
    // Here the skill data goes in before the final status, while `Unit_Create` sets it after the
    // status.
    SpiritCard_SetSkillData(SpiritCard_);
    SetUnit_Spirit_Final_Status(SpiritCard_);
}

// Makes a new record on each call and does not touch `m_Dic_Unit_info`, so changing the result
// leaves the cached unit as it is. The result can be null.
PlayerUnitPtr DataManager::GetUnitInfo(int ID, bool) { return displayRecord<PlayerUnit>(ID); }

SpiritCardPtr DataManager::GetSpiritInfo(int ID) { return displayRecord<SpiritCard>(ID); }

// Grows the attributes the unit holds now, so they must be fresh base values: a second call would
// grow the grown values once more. Level 1 returns before anything is changed or recomputed.
void DataManager::UnitLevelup(const UnitPtr& Unit_) {
    if (Unit_->m_Level == 1) return;
    // Fetched once for all four attributes; the query has to select the "_add_point" twin of each
    // entry in `Attributes`.
    const auto rows = plainCharacterRows(Unit_->m_character_ID);
    for (const auto& [column, stat] : Attributes) {
        double& value = (*Unit_).*stat;
        // The balance counts on one pass for every level, the first included, and each row of the id grows it.
        for (int level = 1; level <= Unit_->m_Level; ++level) {
            for (const Row& row : rows) {
                // The growth is in ten-thousandths, so 500 means 5 %. The cast comes before the
                // division, as dividing whole numbers would turn 500 into 0.
                const float growth = static_cast<float>(row[fmt::format("{}_add_point", column)].asInt()) / 10000;
                // Growth compounds: at level 2, with one row and 500 points, 1000 becomes 1050 and
                // then about 1102.5. The product is in single precision while the sum is kept as a
                // double; computing it all in doubles could shift the results slightly.
                value += growth * static_cast<float>(value);
            }
        }
    }
    logInfo("{}", Unit_->m_character_base_strength);
    // Comes after the loops, so that the status is set from the grown attributes.
    SetUnit_Origin_Final_Status(Unit_);
}

}  // namespace qel
