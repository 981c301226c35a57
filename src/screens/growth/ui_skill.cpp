/*
 * Draws the selected wearer's skills on an ordinary or a battle tab and stores swaps of their
 * order. Create rebuilds the view for m_Type, so changing the tab just sets that field and runs it
 * again. Redrawing goes through SkillView, which reaches this class's widgets through rows.
 * Closing refreshes the team screen's middle panel.
 */
#include "screens/growth/ui_skill.h"

#include "battle/skill.h"
#include "data/data_manager.h"
#include "data/master.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"

REGISTER_COMPONENT(UI_Skill, SkillView, m_TeamUI, m_Normal_Skill, m_Battle_Skill, m_Normal_Change, m_Battle_Change,
                   m_Battle_Passive, m_Battle_Active, m_Change_Type_On, OnClick_Change_Type, OnClick_Active_Select,
                   OnClick_Passive_Select, Battle_ActiveSkill_Swap);

void UI_Skill::Create() {
    const auto owner = selectedWearer(*m_TeamUI);
    if (!owner) return;
    for (int tab = 0; tab < std::ssize(m_Change_Type_On); ++tab) m_Change_Type_On[tab]->setActive(tab == m_Type);
    m_Normal_Skill->setActive(m_Type == NormalTab);
    m_Battle_Skill->setActive(m_Type == BattleTab);
    showSkills(*owner);

    // Each swap button lies between two rows.
    const Ref<Node>& swaps = m_Type == BattleTab ? m_Battle_Change : m_Normal_Change;
    // A single active skill has nothing to change places with.
    swaps->setActive(owner->m_List_Active_Skill.size() > 1);
    int higherRow = 1;
    // Counting starts at 1: the first button depends on row 1, the second on row 2.
    for (const Ref<Node>& button : swaps->children()) button->setActive(rows(ActiveSkill).at(higherRow++) != nullptr);
}

void UI_Skill::Close() {
    SkillView::Close();
    m_TeamUI->m_TeamUI_Middle->Set_Data();
    m_TeamUI->m_TeamUI_Middle->Set_Power();
}

void UI_Skill::Change_Type(int Index) {
    m_Type = Index;
    Create();
}

// Only the order numbers change places: 1 and 2 become 2 and 1. The owner's list is then sorted by
// the same field and stored, if the owner is found.
void UI_Skill::Sawp(Skill_PlayBase& A, Skill_PlayBase& B) {
    std::swap(A.*order(), B.*order());
    const int id = m_TeamUI->m_Current_UnitID;
    if (m_TeamUI->m_Current_UnitType == UnitType::ORIGIN) {
        if (const UnitPtr unit = dataManager().FindUnitID(id)) {
            unit->m_List_Active_Skill = sortedSkills(unit->m_List_Active_Skill, order());
        }
    } else if (m_TeamUI->m_Current_UnitType == UnitType::SPIRIT) {
        if (const SpiritCardPtr card = dataManager().FindSpiritID(id)) {
            card->m_List_SpiritSkill_PlayBase = sortedSkills(card->m_List_SpiritSkill_PlayBase, order());
        }
    }
}

// On the battle tab, each kind other than PassiveSkill gets the active rows.
SkillRows& UI_Skill::rows(int kind) const {
    if (m_Type != BattleTab) return SkillView::rows(kind);
    return kind == PassiveSkill ? *m_Battle_Passive : *m_Battle_Active;
}

std::string UI_Skill::asShown(std::string description) const { return withLineBreaks(description); }
