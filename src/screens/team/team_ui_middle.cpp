#include "screens/team/team_ui_middle.h"

#include "data/character_record.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/team_ui.h"
#include "ui/texts.h"

REGISTER_COMPONENT(TeamUI_Middle, Component, m_TeamUI, m_char_Name, m_Power_Total, m_Atk_Total, m_Def_Total,
                   m_Hp_Total);

void TeamUI_Middle::Set_Data() {
    const auto shown = selectedWearer(*m_TeamUI);
    if (!shown) return;
    setText(m_char_Name, shown->m_character_name);
    m_Atk_Total->setText(grouped(shown->m_character_final_attack));
    m_Def_Total->setText(grouped(shown->m_character_final_defense));
    m_Hp_Total->setText(grouped(shown->m_character_final_hp));
}

void TeamUI_Middle::Set_Power() {
    if (const auto shown = selectedWearer(*m_TeamUI)) m_Power_Total->setText(grouped(shown->m_Power));
}
