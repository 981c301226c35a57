#include "data/data_manager.h"
#include "data/master.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/core/strings.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"devide_skill", "devide_skill_level_up_point_option_value_1", "", "devide_skill_option_value_1"},
    {"equipment", "refernce_equipment_set_skill_column_ID"},
    {"equipment_set",
     "equipment_set equipment_set_skill_min_value equipment_set_sid_item_name_ID equipment_set_skill_1"},
}};

}  // namespace

using namespace engine;

namespace qel {
namespace {

/// The selector of a skill text says how its value is shown: "a/b" only when a part exceeds 10, and then in hundredths;
/// "reference\1" as stored; anything else in hundredths.
std::optional<int> shownValue(const Row& skill, int level) {
    const auto stored = static_cast<float>(skill["devide_skill_option_value_1"].asInt());
    const auto growth = static_cast<float>(skill["devide_skill_level_up_point_option_value_1"].asInt());
    const float factor = growth / 10000 * static_cast<float>(level) + 1;
    const std::string selector = skill["refernce_devide_skill_sid_skill_desc_id_value_1"];

    if (const auto parts = split(selector, '/'); parts.size() > 1) {
        const auto isLarge = [](const std::string& part) { return tryParseInt(part).value_or(0) > 10; };
        if (std::ranges::none_of(parts, isLarge)) return std::nullopt;
    } else if (const auto flags = split(selector, '\\'); flags.size() > 1 && flags[1] == "1") {
        return toInt(factor * stored);
    }
    return toInt(factor * (stored / 100));
}

/// The format of a skill's title (`kind` "name") or sentence ("desc").
std::optional<std::string> skillFormat(const Row& skill, std::string_view kind) {
    constexpr std::string_view IdColumn = "string_skill_id";
    const auto column = fmt::format("devide_skill_sid_skill_{}_id", kind);
    const Cell& reference = skill["refernce_" + column];
    const auto texts = findIndexColumn(reference, RepeatedRow::First);
    if (!texts) return std::nullopt;
    if (kind == "name") {
        logQuery(LogLevel::Warning, IndexColumnQuery, reference);
        logQuery(LogLevel::Warning, textQuery(texts->table, IdColumn), skill[column]);
    }
    return findText(texts->table, skill[column], RepeatedRow::First, IdColumn);
}

std::string skillText(int id, int level, std::string_view kind) {
    if (id == 0) return {};
    constexpr std::string_view Query = "SELECT * FROM devide_skill WHERE devide_skill_id = ?";
    logQuery(LogLevel::Warning, Query, id);
    const auto skill = masterDb().first(Query, id);
    const auto format = skill ? skillFormat(*skill, kind) : std::nullopt;
    if (!format) {
        logWarning("skill {} has no {} text", id, kind);
        return {};
    }
    const auto value = shownValue(*skill, level != 0 ? level : userData().m_Info.user_level);
    return value ? formatText(*format, *value) : "";
}

}  // namespace

std::string DataManager::GetgItemEquipSkillInfo(int id, int level) { return skillText(id, level, "desc"); }

std::string DataManager::GetgItemEquipSkillTitle(int id, int level) { return skillText(id, level, "name"); }

std::string DataManager::Get_Set_Item_SkillName(int nameID) {
    return masterText("string_skill", nameID, RepeatedRow::First);
}

void DataManager::Get_Set_Item_Info(int itemid, std::vector<std::string>& result, int level) {
    const auto piece = masterDb().first("SELECT * FROM equipment WHERE equipment_id = ?", itemid);
    const int set = piece ? (*piece)["equipment_set_skill"].asInt() : 0;
    if (set < 1) return;
    const auto sets = findIndexColumn((*piece)["refernce_equipment_set_skill_column_ID"], RepeatedRow::First);
    if (!sets) return logWarning("the set table of equipment {} is unknown", itemid);

    const auto query = fmt::format(
        "SELECT equipment_set_skill_min_value, equipment_set_sid_item_name_ID, "
        "equipment_set_skill_1 FROM {} WHERE equipment_set = ? "
        "ORDER BY equipment_set_skill_min_value",
        sqlName(sets->table));
    logQuery(LogLevel::Warning, query, set);
    // Screens read the set's name first and its tiers after it. A tier whose name text is empty leaves the name to
    // the next one, which takes the same place.
    std::optional<size_t> name;
    for (const Row& tier : masterDb().query(query, set)) {
        if (!name) {
            name = result.size();
            result.emplace_back();
        }
        if (result[*name].empty()) result[*name] = Get_Set_Item_SkillName(tier["equipment_set_sid_item_name_ID"]);
        result.push_back(fmt::format("{} Set {}", tier["equipment_set_skill_min_value"].asInt(),
                                     GetgItemEquipSkillInfo(tier["equipment_set_skill_1"], level)));
    }
}

}  // namespace qel
