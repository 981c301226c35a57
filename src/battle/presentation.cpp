/*
 * Even without a scene, fighters get a real view node, and a SPIRIT skill's cut-in marks the
 * backdrop as open until closeSpiritBackdrop.
 */
#include "battle/presentation.h"

#include "battle/skill.h"
#include "battle/view/battle_unit.h"

Ref<BattleUnit> BattlePresentation::createView() { return Node::create("BattleUnit")->add<BattleUnit>(); }

void BattlePresentation::openCutIn(const Skill_PlayBase& skill) {
    if (skill.m_User_Type == UnitType::SPIRIT) m_spiritBackdropShown = true;
}
