#include "battle/skill_factory.h"

#include "battle/skill.h"
#include "battle/skill_active.h"
#include "data/data_manager.h"
#include "data/master.h"
#include "data/master_reads.h"
#include "engine/core/strings.h"

namespace {

// The options' details of every part, which a downloaded master must hold to be used (data/master_reads.h); the
// parts themselves are read of the tables that the skill slots name (`PartTable`).
const MasterReads ReadsHere{{
    {"devide_skill",
     "devide_skill_id devide_skill_option_ID_1 refernce_devide_skill_changing_status_1 devide_skill_overlap_type_ID_1 "
     "devide_skill_option_probability_1 devide_skill_condition_abide_time_1 devide_skill_chain_value_1 "
     "refernce_devide_skill_option_category_1 devide_skill_option_ID_2 refernce_devide_skill_changing_status_2 "
     "devide_skill_overlap_type_ID_2 devide_skill_option_probability_2 devide_skill_condition_abide_time_2 "
     "devide_skill_chain_value_2 refernce_devide_skill_option_category_2 devide_skill_option_ID_3 "
     "refernce_devide_skill_changing_status_3 devide_skill_overlap_type_ID_3 devide_skill_option_probability_3 "
     "devide_skill_condition_abide_time_3 devide_skill_chain_value_3 refernce_devide_skill_option_category_3 "
     "devide_skill_option_ID_4 refernce_devide_skill_changing_status_4 devide_skill_overlap_type_ID_4 "
     "devide_skill_option_probability_4 devide_skill_condition_abide_time_4 devide_skill_chain_value_4 "
     "refernce_devide_skill_option_category_4 devide_skill_option_ID_5 refernce_devide_skill_changing_status_5 "
     "devide_skill_overlap_type_ID_5 devide_skill_option_probability_5 devide_skill_condition_abide_time_5 "
     "devide_skill_chain_value_5 refernce_devide_skill_option_category_5",
     "",
     "devide_skill_option_value_1 devide_skill_option_value_2 devide_skill_option_value_3 devide_skill_option_value_4 "
     "devide_skill_option_value_5"},
}};

}  // namespace

using namespace engine;

namespace {

constexpr int OptionColumns = 5;
/// The details of an option are always read here, whichever table holds the part.
constexpr std::string_view OptionTable = "devide_skill";

std::vector<Row> partRows(std::string_view table, int id) {
    return masterDb().query(fmt::format("SELECT * FROM {0} WHERE {0}_id = ?", sqlName(table)), id);
}

void readPart(const Row& row, Devide_skill& part) {
    READ_COLUMN(row, part, refernce_devide_skill_sid_skill_name_id);
    READ_COLUMN(row, part, devide_skill_sid_skill_name_id);
    READ_COLUMN(row, part, refernce_devide_skill_sid_skill_desc_id);
    READ_COLUMN(row, part, devide_skill_sid_skill_desc_id);
    READ_COLUMN(row, part, devide_skill_icon);
    READ_COLUMN(row, part, devide_skill_condition_target);
    READ_COLUMN(row, part, devide_skill_condition);
    READ_COLUMN(row, part, devide_skill_condition_value_1);
    READ_COLUMN(row, part, devide_skill_condition_value_2);
    READ_COLUMN(row, part, devide_skill_condition_time);
    READ_COLUMN(row, part, devide_skill_target_choice_array);
    READ_COLUMN(row, part, devide_skill_target_choice);
    READ_COLUMN(row, part, devide_skill_target_selection);
    READ_COLUMN(row, part, devide_skill_target_selection_value_1);
    READ_COLUMN(row, part, devide_skill_target_selection_value_2);
    READ_COLUMN(row, part, devide_skill_target_count);
    READ_COLUMN(row, part, refernce_devide_skill_sid_skill_desc_id_value_1);
    READ_COLUMN(row, part, refernce_devide_skill_sid_skill_desc_id_value_2);
    READ_COLUMN(row, part, refernce_devide_skill_sid_skill_desc_id_value_3);
    READ_COLUMN(row, part, refernce_devide_skill_sid_skill_desc_id_value_4);
    READ_COLUMN(row, part, refernce_devide_skill_sid_skill_desc_id_value_5);
    READ_COLUMN(row, part, refernce_devide_skill_type);
    if (row["refernce_devide_skill_sid_skill_desc_id_value_1"].isNull()) {
        part.refernce_devide_skill_sid_skill_desc_id_value_1 = "0";
    }
    // A row whose type reference is 0, or names no `const` row, leaves the type that an earlier row of the same id
    // gave. Each `const` row sets it in turn, so the last counts.
    if (part.refernce_devide_skill_type != 0) {
        part.devide_skill_type =
            findConstText(part.refernce_devide_skill_type, RepeatedRow::Last).value_or(part.devide_skill_type);
    }
    part.m_NeedTurn = part.devide_skill_condition_time;
}

void readOption(const Row& row, int option, Skill_Active& effect) {
    const auto cell = [&](std::string_view name) { return row[fmt::format("{}_{}", name, option)]; };
    effect.devide_skill_option_ID = cell("devide_skill_option_ID");
    effect.refernce_devide_skill_changing_status = cell("refernce_devide_skill_changing_status");
    effect.devide_skill_overlap_type_ID = cell("devide_skill_overlap_type_ID");
    effect.devide_skill_option_probability = cell("devide_skill_option_probability");
    effect.devide_skill_condition_abide_time = cell("devide_skill_condition_abide_time");
    effect.devide_skill_chain_value = cell("devide_skill_chain_value");
    effect.devide_skill_option_value = cell("devide_skill_option_value");
    // Each `const` row of the category sets it in turn; a reference without a row keeps the one before.
    if (const int category = cell("refernce_devide_skill_option_category")) {
        effect.devide_skill_option_category =
            findConstText(category, RepeatedRow::Last).value_or(effect.devide_skill_option_category);
    }
}

/// The options of a repeated part come from its last row. Each row of the part in the option table fills an effect's
/// details in turn, so the last gives them and a row without a category reference keeps the category of an earlier one.
void addEffects(Devide_skill& part, const std::vector<Row>& rows, std::string_view table) {
    const Row& options = rows.back();
    const auto details = table == OptionTable ? rows : partRows(OptionTable, part.devide_skill_id);
    for (int option = 1; option <= OptionColumns; ++option) {
        const int optionId = options[fmt::format("devide_skill_option_ID_{}", option)];
        if (optionId == 0) break;
        const auto effect = SkillFactory::createEffect(optionId);
        if (!effect) continue;
        effect->Skill_ID = fmt::format("{}-{}", part.devide_skill_id, part.m_List_Skill_Active.size());
        for (const Row& row : details) readOption(row, option, *effect);
        part.m_List_Skill_Active.push_back(effect);
    }
}

/// The name's text id is that of the part's first stored row; the `index_column` rows of every row's reference are
/// read in turn, and each that points at a text table with the text names the skill anew.
std::string nameOf(std::string_view table, int partId) {
    std::string name;
    for (const auto& [texts, ids] :
         referencedTextIds(table, "devide_skill_id", partId, "refernce_devide_skill_sid_skill_name_id",
                           {"devide_skill_sid_skill_name_id"})) {
        if (texts.isText()) name = findText(texts.table, ids[0], RepeatedRow::Last).value_or(name);
    }
    return name;
}

SkillPtr buildSkill(const std::string& table, const std::string& key, bool withEffects) {
    auto skill = std::make_shared<Skill_PlayBase>();
    skill->m_ID = key;
    skill->m_Level = 1;
    auto& parts = skill->m_List_Devide_skill;
    for (const int id : SkillFactory::partIds(key)) {
        auto part = std::make_shared<Devide_skill>();
        part->m_Skill_PlayBase = skill;
        part->m_UsingOrderSort = static_cast<int>(parts.size());
        part->devide_skill_id = id;
        const auto rows = partRows(table, id);
        for (const Row& row : rows) readPart(row, *part);
        if (withEffects && !rows.empty()) addEffects(*part, rows, table);
        parts.push_back(std::move(part));
    }
    skill->m_Name = nameOf(table, parts.front()->devide_skill_id);
    return skill;
}

void addMissingEffects(const Skill_PlayBase& skill, std::string_view table) {
    for (const auto& part : skill.m_List_Devide_skill) {
        if (!part->m_List_Skill_Active.empty()) continue;
        const auto rows = partRows(table, part->devide_skill_id);
        if (!rows.empty()) addEffects(*part, rows, table);
    }
}

void setOwner(Skill_PlayBase& skill, const UnitPtr& unit, const SpiritCardPtr& card) {
    if (unit) {
        skill.m_Unit = unit;
        skill.m_Character_Id = unit->m_character_ID;
    } else if (card) {
        skill.m_User_Type = qel::Enum::UnitType::SPIRIT;
        skill.m_SpiritCard = card;
        skill.m_Character_Id = card->m_character_ID;
    }
}

}  // namespace

std::vector<int> SkillFactory::partIds(std::string_view key) {
    std::vector<int> ids;
    for (const auto& piece : split(key, '/')) {
        const auto id = tryParseInt(piece);
        if (!id) throw DatabaseError(fmt::format("\"{}\" is not a skill key", key));
        ids.push_back(*id);
    }
    return ids;
}

SkillPtr SkillFactory::Create(int Index_, bool allData_, const std::string& table_, const std::string& Key_,
                              const UnitPtr& Unit_, const SpiritCardPtr& SpiritCard_) {
    if (const auto held = dataManager().FindSkill_PlayBaseID(Key_, Unit_, SpiritCard_)) {
        if (allData_) addMissingEffects(*held, table_);
        return held;
    }
    const auto skill = buildSkill(table_, Key_, allData_);
    skill->m_Skill_Index = Index_;
    setOwner(*skill, Unit_, SpiritCard_);
    return skill;
}
