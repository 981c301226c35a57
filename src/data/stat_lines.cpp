/*
 * Fills the stat lines of an equipment panel from one piece. Three methods pass their labels and
 * nodes to showLines, each with its own table of stats: combat values, attributes, or none for
 * sets. The label, value and line lists run in parallel, so entry n of each belongs to the same
 * line.
 */
#include "data/data_manager.h"
#include "data/query_log.h"
#include "ui/fixed_rows.h"
#include "ui/texts.h"

namespace qel {
namespace {

using Labels = DataManager::Labels;
using Nodes = DataManager::Nodes;

// Pairs a text id in string_ui with the stat it labels. The number type differs because combat
// stats are whole numbers and attributes are doubles.
template <class Number>
struct StatLine {
    const char* labelId;
    Number Add_Stats::* stat;
};

constexpr StatLine<int64_t> CombatLines[]{
    {"711", &Add_Stats::m_character_base_attack},     {"712", &Add_Stats::m_character_base_defense},
    {"713", &Add_Stats::m_character_base_hp},         {"820", &Add_Stats::m_character_critical_probablility},
    {"821", &Add_Stats::m_character_critical_attack}, {"822", &Add_Stats::m_character_critical_probablility_resistance},
    {"825", &Add_Stats::m_character_guard_piercing},  {"826", &Add_Stats::m_character_guard_defence},
    {"1505_a", &Add_Stats::m_character_attack_hit},   {"1506_a", &Add_Stats::m_character_attack_evasion},
};

constexpr StatLine<double> AttributeLines[]{
    {"804", &Add_Stats::m_character_base_strength},
    {"808", &Add_Stats::m_character_base_hardness},
    {"812", &Add_Stats::m_character_base_vitality},
    {"816", &Add_Stats::m_character_base_agility},
};

/// The stats that are not 0 fill the lines from the top; the boxes show only when there is one. The labels are read as
/// one row of sub-queries, so a repeated text id gives its first row.
void showLines(const auto& stats, const EquipmentPtr& piece, const Labels& names, const Labels& values,
               const Nodes& lines, const Nodes& boxes) {
    // Hiding comes first, so lines from an earlier piece never remain. Without a piece the method
    // ends here and leaves the boxes as they were.
    setAllActive(lines, false);
    if (!piece) return;
    size_t used = 0;
    for (const auto& [labelId, stat] : stats) {
        const auto value = (*piece->m_Equipment_Stats).*stat;
        if (value == 0) continue;
        logQuery(LogLevel::Info, textQuery("string_ui"), labelId);
        setText(names.at(used), masterText("string_ui", labelId, RepeatedRow::First));
        values.at(used)->setText(grouped(value));
        // Moves on only after a line is filled, so at the end used is the number of lines shown.
        lines.at(used++)->setActive(true);
    }
    setAllActive(boxes, used > 0);
}

}  // namespace

void DataManager::Equip_Base_Stats(const EquipmentPtr& Equipment_, const Labels& Base_Text, const Labels& Base_stats,
                                   const Nodes& Base_stats_Obj, const Nodes& Base_Box_Obj) {
    showLines(CombatLines, Equipment_, Base_Text, Base_stats, Base_stats_Obj, Base_Box_Obj);
}

void DataManager::Equip_Add_Stats(const EquipmentPtr& Equipment_, const Labels& Add_Text, const Labels& Add_stats,
                                  const Nodes& Add_stats_Obj, const Nodes& Base_Box_Obj) {
    showLines(AttributeLines, Equipment_, Add_Text, Add_stats, Add_stats_Obj, Base_Box_Obj);
}

// With an empty stat table this hides the lines and, if there is a piece, the boxes as well.
void DataManager::Equip_Set_Stats(const EquipmentPtr& equipment, const Labels& Set_Text, const Labels& Set_stats,
                                  const Nodes& Set_stats_Obj, const Nodes& Set_Box_Obj) {
    // A set adds no stat lines: its bonuses are the texts of Get_Set_Item_Info.
    showLines(std::span<const StatLine<int64_t>>(), equipment, Set_Text, Set_stats, Set_stats_Obj, Set_Box_Obj);
}

}  // namespace qel
