#include "data/master_schema.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>
#include <set>
#include <string_view>
#include <vector>

#include "battle/skill_factory.h"
#include "engine/core/strings.h"

using namespace engine;

namespace {

/// A table as the client reads it: its columns read as whole numbers, as reals, and as texts, each list separated by
/// spaces. The deploy table's enemy columns, whose number the file decides, are asked for apart.
struct ReadTable {
    std::string_view name, wholes, reals, texts;
};

// clang-format off
constexpr ReadTable ReadTables[] = {
    {"char_ability_add_point_mat",
     "refernce_char_ability_add_point_mat_grade_const_ID char_ability_add_point_mat_awaken_level "
     "char_ability_add_point_mat_awaken_part refernce_char_ability_add_point_mat_add_skill_ID "
     "char_ability_add_point_mat_exp refernce_char_ability_add_point_mat_gold_const_ID "
     "char_ability_add_point_mat_gold char_ability_add_point_mat_material_ID_value_1",
     "",
     ""},
    {"char_awaken_ability_add_point",
     "char_awaken_ability_add_point_ID char_awaken_ability_add_point_group_ID "
     "awaken_ability_add_point_value_1 awaken_ability_add_point_value_2 "
     "awaken_ability_add_point_value_3 awaken_ability_add_point_value_4 "
     "awaken_ability_add_point_value_5 awaken_ability_add_point_value_6 "
     "awaken_ability_add_point_value_7 awaken_ability_add_point_value_8",
     "",
     ""},
    {"character",
     "character_ID character_kind_type character_base_strength character_base_hardness "
     "character_base_vitality character_base_agility character_base_strength_add_point "
     "character_base_hardness_add_point character_base_vitality_add_point "
     "character_base_agility_add_point character_base_attack character_base_defense character_base_hp "
     "character_critical_probablility character_critical_attack "
     "character_critical_probablility_resistance character_guard_piercing character_guard_defence "
     "character_attack_hit character_attack_evasion character_rarity refernce_character_name_id "
     "character_name character_Nickname character_base_key character_rarity_base_key "
     "character_rarity_index character_attribute character_refernce_passive_skill_key_1 "
     "character_refernce_passive_skill_key_2 character_refernce_activist_skill_key_1 "
     "character_refernce_activist_skill_key_2 character_refernce_activist_skill_key_3 "
     "character_refernce_activist_skill_key_4 character_open_passive_skill_level_2 "
     "character_open_activist_skill_level_2 character_open_activist_skill_level_3 "
     "character_open_activist_skill_level_4",
     "character_home_illustration_position_x character_home_illustration_position_y "
     "character_home_illustration_scale character_team_illustration_position_x "
     "character_team_illustration_position_y character_team_illustration_scale "
     "character_main_illustration_pivot_position_x character_main_illustration_pivot_position_y "
     "character_skill_1_pivot_position_x character_skill_1_pivot_position_y "
     "character_skill_2_pivot_position_x character_skill_2_pivot_position_y",
     "character_model_name character_background character_idle_image_id character_activist_image_id_1 "
     "character_activist_image_id_2 character_passive_skill_key_1 character_passive_skill_key_2 "
     "character_activist_skill_key_1 character_activist_skill_key_2 character_activist_skill_key_3 "
     "character_activist_skill_key_4 character_battle_icon_name"},
    {"character_level_up_exp",
     "character_level_up_ID character_level_up_exp",
     "",
     ""},
    {"character_promote",
     "character_promote_lv n_grade_strength_max_value n_grade_hardness_max_value "
     "n_grade_vitality_max_value n_grade_agility_max_value r_grade_strength_max_value "
     "r_grade_hardness_max_value r_grade_vitality_max_value r_grade_agility_max_value "
     "sr_grade_strength_max_value sr_grade_hardness_max_value sr_grade_vitality_max_value "
     "sr_grade_agility_max_value ssr_grade_strength_max_value ssr_grade_hardness_max_value "
     "ssr_grade_vitality_max_value ssr_grade_agility_max_value ur_grade_strength_max_value "
     "ur_grade_hardness_max_value ur_grade_vitality_max_value ur_grade_agility_max_value "
     "lr_grade_strength_max_value lr_grade_hardness_max_value lr_grade_vitality_max_value "
     "lr_grade_agility_max_value",
     "",
     ""},
    {"charge_shop",
     "shop_group_ID shop_list_no item_buy_value item_buy_type_value_1 days",
     "",
     "reward"},
    {"const",
     "const_id",
     "",
     "const"},
    {"devide_skill",
     "devide_skill_id refernce_devide_skill_sid_skill_desc_id devide_skill_sid_skill_desc_id "
     "refernce_devide_skill_sid_skill_name_id devide_skill_sid_skill_name_id "
     "devide_skill_condition_target devide_skill_condition devide_skill_condition_value_1 "
     "devide_skill_condition_value_2 devide_skill_condition_time devide_skill_target_choice_array "
     "devide_skill_target_choice devide_skill_target_selection devide_skill_target_selection_value_1 "
     "devide_skill_target_selection_value_2 devide_skill_target_count refernce_devide_skill_type "
     "devide_skill_option_ID_1 devide_skill_level_up_point_option_value_1 "
     "refernce_devide_skill_changing_status_1 devide_skill_overlap_type_ID_1 "
     "devide_skill_option_probability_1 devide_skill_condition_abide_time_1 devide_skill_chain_value_1 "
     "refernce_devide_skill_option_category_1 devide_skill_option_ID_2 "
     "refernce_devide_skill_changing_status_2 devide_skill_overlap_type_ID_2 "
     "devide_skill_option_probability_2 devide_skill_condition_abide_time_2 devide_skill_chain_value_2 "
     "refernce_devide_skill_option_category_2 devide_skill_option_ID_3 "
     "refernce_devide_skill_changing_status_3 devide_skill_overlap_type_ID_3 "
     "devide_skill_option_probability_3 devide_skill_condition_abide_time_3 devide_skill_chain_value_3 "
     "refernce_devide_skill_option_category_3 devide_skill_option_ID_4 "
     "refernce_devide_skill_changing_status_4 devide_skill_overlap_type_ID_4 "
     "devide_skill_option_probability_4 devide_skill_condition_abide_time_4 devide_skill_chain_value_4 "
     "refernce_devide_skill_option_category_4 devide_skill_option_ID_5 "
     "refernce_devide_skill_changing_status_5 devide_skill_overlap_type_ID_5 "
     "devide_skill_option_probability_5 devide_skill_condition_abide_time_5 devide_skill_chain_value_5 "
     "refernce_devide_skill_option_category_5",
     "",
     "refernce_devide_skill_sid_skill_desc_id_value_1 devide_skill_icon "
     "refernce_devide_skill_sid_skill_desc_id_value_2 refernce_devide_skill_sid_skill_desc_id_value_3 "
     "refernce_devide_skill_sid_skill_desc_id_value_4 refernce_devide_skill_sid_skill_desc_id_value_5 "
     "devide_skill_option_value_1 devide_skill_option_value_2 devide_skill_option_value_3 "
     "devide_skill_option_value_4 devide_skill_option_value_5"},
    {"enemy_deploy",
     "enemy_deploy_id",
     "",
     ""},
    {"equipment",
     "equipment_id equipment_group_id refernce_equipment_grade_const_ID "
     "refernce_equipment_type_const_ID refernce_equipment_strengthen_material equipment_level "
     "refernce_equipment_tribe_type_columm_ID refernce_equipment_tribe_type_const_ID "
     "equipment_tribe_type refernce_equipment_slot_type_const_ID "
     "refernce_equipment_strengthen_point_column_ID_1 equipment_strengthen_point_ID "
     "equipment_set_skill refernce_equipment_set_skill_column_ID character_base_strength "
     "character_base_hardness character_base_vitality character_base_agility character_base_attack "
     "character_base_defense character_base_hp character_critical_probablility "
     "character_critical_probablility_resistance character_guard_piercing character_guard_defence "
     "character_attack_hit character_attack_evasion devil_skill_id heaven_skill_id",
     "",
     ""},
    {"equipment_devil_shop",
     "equipment_devil_shop_ID refernce_devil_shop_slot_open_type_const_ID devil_shop_slot_open_value",
     "",
     ""},
    {"equipment_fusion",
     "equipment_fusiont_group_id equipment_fusiont_level equipment_fusiont_skill_level_up_type_value",
     "",
     ""},
    {"equipment_set",
     "equipment_set equipment_set_skill_min_value equipment_set_sid_item_name_ID equipment_set_skill_1",
     "",
     ""},
    {"equipment_strengthen_material",
     "equipment_strengthen_equipment_material_Lv equipment_material_money_ID equipment_material_ID_1 "
     "equipment_material_ID_2 equipment_material_ID_3 equipment_material_ID_4 equipment_material_ID_5 "
     "equipment_material_ID_6 equipment_material_ID_7 equipment_material_ID_8 equipment_material_ID_9 "
     "equipment_material_ID_10 equipment_material_ID_value_1 equipment_material_ID_value_2 "
     "equipment_material_ID_value_3 equipment_material_ID_value_4 equipment_material_ID_value_5 "
     "equipment_material_ID_value_6 equipment_material_ID_value_7 equipment_material_ID_value_8 "
     "equipment_material_ID_value_9 equipment_material_ID_value_10",
     "",
     ""},
    {"equipment_strengthen_point",
     "refernce_equipment_strengthen_type_group_ID equipment_strengthen_level "
     "equipment_strengthen_grade_d_up_point equipment_strengthen_grade_c_up_point "
     "equipment_strengthen_grade_b_up_point equipment_strengthen_grade_a_up_point "
     "equipment_strengthen_grade_s_up_point equipment_strengthen_grade_r_up_point "
     "equipment_strengthen_grade_sr_up_point equipment_strengthen_grade_ssr_up_point",
     "",
     ""},
    {"gacha_shop",
     "shop_group_ID shop_list_no item_id_1 refernce_item_buy_const_id_1 item_buy_value_1 "
     "refernce_item_buy_button_value_id_1 refernce_item_buy_column_id_1 item_buy_id_1 "
     "refernce_item_buy_const_id_2 item_buy_value_2 refernce_item_buy_button_value_id_2 item_buy_id_2 "
     "item_sell_value_1",
     "",
     ""},
    {"index_column",
     "table_index_id",
     "",
     "_index_name table_index_column_name"},
    {"item",
     "item_id refernce_item_title_name item_title_name refernce_item_second_name item_second_name "
     "item_type_package_id item_type_id item_type_sub_value_2 item_type_sub_value_3 "
     "refernce_item_link_column_id refernce_item_link_const_id item_link_value "
     "refernce_item_cast_reward_id item_cast_reward_value item_cast_reward_refernce_group_id "
     "item_devildom_equip_group_id refernce_devildom_equip_item_buy_type item_devildom_equip_buy_value "
     "refernce_item_sell_type item_sell_value refernce_item_set_disassemble_type_column_ID "
     "refernce_item_set_disassemble_type_const_ID item_set_disassemble_ID item_set_disassemble_value "
     "refernce_item_spirit_disassemble_type_column_ID refernce_item_spirit_disassemble_type_const_ID "
     "item_spirit_disassemble_ID item_spirit_disassemble_value refernce_heaven_equip_item_buy_type_1 "
     "item_heaven_equip_buy_value_1 refernce_heaven_equip_item_buy_type_2 "
     "item_heaven_equip_buy_value_2 item_equipment_set_piece_value refernce_item_text item_text",
     "",
     "item_type_sub_value_1 item_icon_image item_icon_grade_path"},
    {"league_shop",
     "list_no item_id price",
     "",
     ""},
    {"main_mission",
     "mission_group_ID mission_group_index mission_index_key refernce_mission_reward_column_id_1 "
     "refernce_mission_reward_const_id_1 mission_reward_id_1 mission_reward_value_1 "
     "mission_reach_value refernce_mission_title_text mission_title_text refernce_mission_sub_text "
     "mission_sub_text refernce_mission_reward_const_id_2 mission_reward_id_2 mission_reward_value_2 "
     "refernce_mission_reward_const_id_3 mission_reward_id_3 mission_reward_value_3",
     "",
     ""},
    {"parameter",
     "parameter_id refernce_parameter_column_id_1 refernce_parameter_column_id_2 "
     "refernce_parameter_column_id_3 refernce_parameter_column_id_4 refernce_parameter_column_id_5 "
     "refernce_parameter_column_id_6 refernce_parameter_column_id_7 refernce_parameter_column_id_8 "
     "refernce_parameter_column_id_9 refernce_parameter_column_id_10 refernce_parameter_column_id_11 "
     "refernce_parameter_column_id_12 refernce_parameter_column_id_13 refernce_parameter_column_id_14 "
     "refernce_parameter_column_id_15 "
     "refernce_parameter_const_id_1 refernce_parameter_const_id_2 refernce_parameter_const_id_3 "
     "refernce_parameter_const_id_4 refernce_parameter_const_id_5 refernce_parameter_const_id_6 "
     "refernce_parameter_const_id_7 refernce_parameter_const_id_8 refernce_parameter_const_id_9 "
     "refernce_parameter_const_id_10 refernce_parameter_const_id_11 refernce_parameter_const_id_12 "
     "refernce_parameter_const_id_13 refernce_parameter_const_id_14 refernce_parameter_const_id_15",
     "parameter_value_1 parameter_value_2 parameter_value_3 parameter_value_4 parameter_value_5 "
     "parameter_value_6 parameter_value_7 parameter_value_8 parameter_value_9 parameter_value_10 "
     "parameter_value_11 parameter_value_12 parameter_value_13 parameter_value_14 parameter_value_15",
     ""},
    {"post_string",
     "post_string_id refernce_post_string_title_id post_string_title_id "
     "refernce_post_string_summary_id post_string_summary_id refernce_post_string_content_id "
     "post_string_content_id",
     "",
     ""},
    {"reward",
     "reward_id reward_item_value_1 refernce_reward_single_id_1",
     "",
     ""},
    {"shop",
     "shop_group_ID shop_list_no refernce_item_buy_const_id_1 item_buy_id_1 "
     "refernce_item_buy_const_id_2 item_buy_id_2 item_id item_give_value price sale",
     "",
     ""},
    {"shop_gold",
     "shop_gold_id shop_gold_buy_type_value",
     "",
     ""},
    {"spirit_base",
     "spirit_base_id spirit_summon_slot_value spirit_base_total_slot_value "
     "refernce_spirit_base_grade_const_ID spirit_string refernce_spirit_base_slot_1_type_ID "
     "Slot_PosIndex_1 spirit_base_slot_1_condition_slot refernce_spirit_base_slot_2_type_ID "
     "Slot_PosIndex_2 spirit_base_slot_2_condition_slot refernce_spirit_base_slot_3_type_ID "
     "Slot_PosIndex_3 spirit_base_slot_3_condition_slot refernce_spirit_base_slot_4_type_ID "
     "Slot_PosIndex_4 spirit_base_slot_4_condition_slot refernce_spirit_base_slot_5_type_ID "
     "Slot_PosIndex_5 spirit_base_slot_5_condition_slot refernce_spirit_base_slot_6_type_ID "
     "Slot_PosIndex_6 spirit_base_slot_6_condition_slot refernce_spirit_base_slot_7_type_ID "
     "Slot_PosIndex_7 spirit_base_slot_7_condition_slot refernce_spirit_base_slot_8_type_ID "
     "Slot_PosIndex_8 spirit_base_slot_8_condition_slot",
     "",
     ""},
    {"stage",
     "stage_id stage_normal_add_attack_percent stage_normal_add_defence_percent "
     "stage_normal_add_hp_percent stage_normal_add_critical_on_percent "
     "stage_normal_add_critical_attack_percent stage_boss_add_attack_percent "
     "stage_boss_add_defence_percent stage_boss_add_hp_percent stage_boss_add_critical_on_percent "
     "stage_boss_add_critical_attack_percent refernce_deploy_enemy_normal_start_id "
     "stage_deploy_enemy_normal_start_id refernce_stage_deploy_enemy_normal_end_id "
     "stage_deploy_enemy_normal_end_id refernce_deploy_enemy_boss_id stage_deploy_enemy_boss_id "
     "stage_title_string",
     "",
     "stage_select_image"},
    {"string_msg",
     "string_msg",
     "",
     "Kor Japanese English Chinese"},
    {"string_shop",
     "string_shop_id",
     "",
     "Kor Japanese English Chinese"},
    {"string_skill",
     "string_skill_id",
     "",
     "Kor Japanese English Chinese"},
    {"string_text",
     "string_text_id",
     "",
     "Kor Japanese English Chinese"},
    // Ids of texts may be numbers or texts.
    {"string_ui",
     "",
     "",
     "string_ui_id Kor Japanese English Chinese"},
    {"vip_system",
     "type_no list_no string_id",
     "",
     "VIP0 VIP1 VIP2 VIP3 VIP4 VIP5 VIP6 VIP7 VIP8 VIP9 VIP10 VIP11 VIP12"},
};
// clang-format on

std::vector<std::string_view> namesIn(std::string_view list) {
    std::vector<std::string_view> names;
    for (const auto part : std::views::split(list, ' ')) {
        if (!part.empty()) names.emplace_back(part.begin(), part.end());
    }
    return names;
}

std::optional<std::string> missingColumn(Database& database, const ReadTable& table) {
    std::set<std::string> present;
    for (const auto& column : database.column<std::string>("select name from pragma_table_info(?)", table.name)) {
        present.insert(toLower(column));
    }
    for (const std::string_view list : {table.wholes, table.reals, table.texts}) {
        for (const std::string_view column : namesIn(list)) {
            if (!present.contains(toLower(column))) {
                return fmt::format("the table {} has no column {}", table.name, column);
            }
        }
    }
    return std::nullopt;
}

/// The number columns' texts, read as the client reads them: a text that is no number fails.
std::optional<std::string> textThatIsNoNumber(Database& database, const ReadTable& table) {
    const size_t wholes = namesIn(table.wholes).size();
    std::vector<std::string> columns, texts;
    for (const std::string_view list : {table.wholes, table.reals}) {
        // A skill table's id column is named after the table, which the file names.
        for (const std::string_view column : namesIn(list)) columns.push_back(sqlName(column));
    }
    if (columns.empty()) return std::nullopt;
    for (const auto& column : columns) texts.push_back(fmt::format("typeof({}) in ('text', 'blob')", column));
    const std::string query =
        fmt::format("select {} from {} where {}", join(columns, ", "), sqlName(table.name), join(texts, " or "));
    for (const Row& row : database.query(query)) {
        for (size_t i = 0; i < columns.size(); ++i) {
            try {
                i < wholes ? void(row[i].asLong()) : void(row[i].asDouble());
            } catch (const DatabaseError&) {
                return fmt::format("the column {} of the table {} holds \"{}\", where a number belongs", columns[i],
                                   table.name, row[i].asString());
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> unreadableTable(Database& database, const ReadTable& table) {
    if (!database.hasTable(table.name)) return fmt::format("the table {} is missing", table.name);
    if (auto missing = missingColumn(database, table)) return missing;
    return textThatIsNoNumber(database, table);
}

/// The deploy table has as many enemies as it has enemy columns, and a battle reads the level and the reference of
/// each of them.
std::optional<std::string> unreadableDeployments(Database& database) {
    std::string columns;
    for (int position = 1; database.hasColumn("enemy_deploy", fmt::format("enemy_deploy_enemy_id_{}", position));
         ++position) {
        columns += fmt::format(" enemy_add_level_{0} refernce_enemy_deploy_enemy_column_id_{0}", position);
    }
    return unreadableTable(database, {"enemy_deploy", columns, "", ""});
}

/// The skill of a character's slot is read from each table that its reference names through `index_column`, as
/// `devide_skill` is, and by that table's own id column too; its key lists part ids.
std::optional<std::string> unreadableSkillSlot(Database& database, std::string_view kind, int slot,
                                               std::set<std::string>& tablesRead) {
    const ReadTable& parts = *std::ranges::find(ReadTables, "devide_skill", &ReadTable::name);
    const std::string reference = fmt::format("character_refernce_{}_skill_key_{}", kind, slot),
                      key = fmt::format("character_{}_skill_key_{}", kind, slot);
    for (const Row& row : database.query(fmt::format("select distinct {}, {} from character", reference, key))) {
        if (row[0].asInt() == 0 || row[1].asString() == "0") continue;
        const auto tables =
            database.column<std::string>("select _index_name from index_column where table_index_id = ?", row[0]);
        // A key is read once for each table that its reference names, and not at all where it names none.
        try {
            if (!tables.empty()) SkillFactory::partIds(row[1].asString());
        } catch (const DatabaseError&) {
            return fmt::format("the column {} of the table character holds \"{}\", where a skill key belongs", key,
                               row[1].asString());
        }
        for (const auto& table : tables) {
            if (!tablesRead.insert(table).second) continue;
            const std::string wholes = fmt::format("{} {}_id", parts.wholes, table);
            if (auto fault = unreadableTable(database, {table, wholes, parts.reals, parts.texts})) return fault;
        }
    }
    return std::nullopt;
}

std::optional<std::string> unreadableSkills(Database& database) {
    std::set<std::string> tablesRead;
    for (const auto& [kind, slots] : {std::pair("passive", 2), std::pair("activist", 4)}) {
        for (int slot = 1; slot <= slots; ++slot) {
            if (auto fault = unreadableSkillSlot(database, kind, slot, tablesRead)) return fault;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> unreadableInMaster(Database& database) {
    for (const ReadTable& table : ReadTables) {
        if (auto fault = unreadableTable(database, table)) return fault;
    }
    if (auto fault = unreadableDeployments(database)) return fault;
    return unreadableSkills(database);
}
