/*
 * Shows the skills of the spirit that SpitieID names, on a card that Create fetches and fills with
 * skill data before drawing. Swapping exchanges two order numbers, and may also re-sort the
 * player's own card. Taps play a menu sound before selecting.
 */
#include "screens/growth/ui_spirit_skill.h"

#include "app/game_global.h"
#include "app/sounds.h"
#include "battle/skill.h"
#include "data/data_manager.h"
#include "screens/gacha/gacha_spirit_ui.h"
#include "screens/team/team_scene.h"
#include "screens/team/team_ui.h"

REGISTER_COMPONENT(UI_Spirit_Skill, SkillView, m_SpiritUI, OnClick_Active_Select, OnClick_Passive_Select);

void UI_Spirit_Skill::Create() {
    m_card = dataManager().GetSpiritInfo(m_SpiritUI->SpitieID);
    if (!m_card) return;
    dataManager().SpiritCard_SetSkillData(m_card);
    showSkills(*m_card);
}

void UI_Spirit_Skill::Sawp(Skill_PlayBase& A, Skill_PlayBase& B) {
    std::swap(A.*order(), B.*order());
    const auto& teamScene = gameGlobal().TeamScene;
    // The owned card is re-sorted only while a team screen exists with a spirit selected;
    // otherwise just the two given skills change.
    if (!teamScene || teamScene->m_TeamUI->m_Current_UnitType != UnitType::SPIRIT) return;
    if (const SpiritCardPtr owned = dataManager().FindSpiritID(m_SpiritUI->SpitieID)) {
        owned->m_List_SpiritSkill_PlayBase = sortedSkills(owned->m_List_SpiritSkill_PlayBase, order());
    }
}

void UI_Spirit_Skill::OnClick_Active_Select(int Index) {
    sounds().playFx(SFX::SE_Button_Menu);
    Active_Select(Index);
}

void UI_Spirit_Skill::OnClick_Passive_Select(int Index) {
    sounds().playFx(SFX::SE_Button_Menu);
    Passive_Select(Index);
}
