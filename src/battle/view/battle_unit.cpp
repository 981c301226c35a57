/*
 * Ties a view to its fighter and keeps the counters that decide what it does next: which skill,
 * which skill of each spirit card, and whether the action is a skill or a spirit one. SetUnit()
 * resets the counters and dresses the figure if there is one.
 */
#include "battle/view/battle_unit.h"

#include "battle/view/staging.h"
#include "data/master.h"
#include "data/spirit.h"
#include "engine/core/numbers.h"

namespace {

// With a count of 3 the values run 0, 1, 2, 0; a count of 0 or 1 stays at 0.
int nextInRotation(int current, int count) { return current < count - 1 ? current + 1 : 0; }

}  // namespace

void BattleUnit::Init() { m_Skill_CurrentCnt = m_AttackType_CurrentCnt = m_Spirit_Gauge = 0; }

void BattleUnit::SetUnit(const UnitPtr& unit, std::string_view place) {
    Init();
    m_Unit = unit;
    unit->m_BattleUnit = this;
    unit->m_NoHitCount = 0;
    Create_Location = place;
    m_character_name = unit->m_character_Nickname + " " + unit->m_character_name;
    // Has to follow Init(), which sets the gauge to 0.
    if (unit->m_SpiritBoard) m_Spirit_Gauge = unit->m_SpiritBoard->m_Basic_Spirit_Gauge;
    if (!m_Skeleton) return;
    Debug::LogWarning(node()->name);
    mirrorInWorld(node(), unit->m_Team == Unit::Team::ENEMY);
    dress();
    node()->setLocalScale(parameterValue(StageRow::General, 2, RepeatedRow::First));
}

void BattleUnit::Active_Init() {
    m_Unit->m_Hit_Unit.clear();
    m_Unit->m_Attack_Unit.clear();
    m_Unit->m_Kill_Unit.clear();
    Debug::Log("배틀: 초기화");
}

void BattleUnit::SetSpiritCnt() {
    const auto& board = m_Unit->m_SpiritBoard;
    if (!board) return;
    // One entry more than there are slots, because slots count from 1 and index the arrays
    // directly.
    m_Array_Spirit_Cnt.assign(board->m_SlotCnt + 1, 0);
    m_Array_Spirit_CurrentCnt = m_Array_Spirit_Cnt;
    for (const auto& [slot, card] : board->m_Dic_SpiritCard) {
        m_Array_Spirit_Cnt.at(card->m_SortOrder) = toInt(card->m_List_Active_Skill.size());
    }
}

void BattleUnit::SetSkill_CurrentCnt() {
    m_Skill_CurrentCnt = nextInRotation(m_Skill_CurrentCnt, toInt(m_Unit->m_List_Active_Skill.size()));
}

void BattleUnit::SetSpiritSkill_CurrentCnt(int boardSlot) {
    int& current = m_Array_Spirit_CurrentCnt.at(boardSlot);
    current = nextInRotation(current, m_Array_Spirit_Cnt.at(boardSlot));
}

// A spirit action comes only after a skill action with the gauge at 0, and the next one is a skill
// action again.
void BattleUnit::SetAttackType_CurrentCnt() {
    m_AttackType_CurrentCnt = m_AttackType_CurrentCnt == 0 && m_Spirit_Gauge == 0 ? 1 : 0;
}

// From a basic gauge of 2 the values run 2, 1, 0, 2.
void BattleUnit::SetSpirit_Gauge() {
    if (!m_Unit->m_SpiritBoard) return;
    // Effects can push the board's value below 0, and the spirits act only when the gauge stands at 0.
    m_Spirit_Gauge = m_Spirit_Gauge > 0 ? m_Spirit_Gauge - 1 : std::max(0, m_Unit->m_SpiritBoard->m_Basic_Spirit_Gauge);
}
