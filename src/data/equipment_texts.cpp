#include "data/data_manager.h"
#include "data/master.h"
#include "engine/core/strings.h"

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

/// `kind` is "name" or "desc".
std::string skillText(int id, int level, std::string_view kind) {
    if (id == 0) return {};
    const auto skill = masterDb().first("SELECT * FROM devide_skill WHERE devide_skill_id = ?", id);
    const auto column = fmt::format("devide_skill_sid_skill_{}_id", kind);
    const auto texts = skill ? findIndexColumn((*skill)["refernce_" + column]) : std::nullopt;
    const auto format = texts ? findText(texts->table, (*skill)[column], "string_skill_id") : std::nullopt;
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

std::string DataManager::Get_Set_Item_SkillName(int nameID) { return masterText("string_skill", nameID); }

void DataManager::Get_Set_Item_Info(int itemid, std::vector<std::string>& result, int level) {
    const auto piece = masterDb().first("SELECT * FROM equipment WHERE equipment_id = ?", itemid);
    const int set = piece ? (*piece)["equipment_set_skill"].asInt() : 0;
    if (set < 1) return;
    const auto sets = findIndexColumn((*piece)["refernce_equipment_set_skill_column_ID"]);
    if (!sets) return logWarning("the set table of equipment {} is unknown", itemid);

    const auto tiers =
        masterDb().query(fmt::format("SELECT * FROM {} WHERE equipment_set = ? ORDER BY equipment_set_skill_min_value",
                                     sqlName(sets->table)),
                         set);
    if (!tiers.empty()) result.push_back(Get_Set_Item_SkillName(tiers.front()["equipment_set_sid_item_name_ID"]));
    for (const Row& tier : tiers) {
        result.push_back(fmt::format("{} Set {}", tier["equipment_set_skill_min_value"].asInt(),
                                     GetgItemEquipSkillInfo(tier["equipment_set_skill_1"], level)));
    }
}

}  // namespace qel
