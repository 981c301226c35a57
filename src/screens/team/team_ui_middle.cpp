/*
 * Fills the panel with the selection's names, rank picture, main stats and power, and the rows of
 * the status detail. Set_Data and Set_Power look the selection up themselves, so they are called
 * after it has changed; with none, the earlier texts stay.
 */
#include "screens/team/team_ui_middle.h"

#include "app/art_registries.h"
#include "data/character_record.h"
#include "engine/widgets/image.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/team_ui.h"
#include "ui/texts.h"

REGISTER_COMPONENT(TeamUI_Middle, Component, m_TeamUI, m_Origin_Panel, m_NickName, m_char_Name, m_Power_Total,
                   m_Power_Add, m_Atk_Total, m_Atk_Add, m_Def_Total, m_Def_Add, m_Hp_Total, m_Hp_Add, m_Class_Rank);
REGISTER_COMPONENT(Status_Detil, UI_base, m_TitleID, m_Title_Text, m_Total_Text, m_Add_Text);

void TeamUI_Middle::Set_Data() {
    const auto shown = selectedWearer(*m_TeamUI);
    if (!shown) return;
    setText(m_NickName, shown->m_character_Nickname);
    setText(m_char_Name, shown->m_character_name);
    m_Atk_Total->setText(grouped(shown->m_character_final_attack));
    m_Def_Total->setText(grouped(shown->m_character_final_defense));
    m_Hp_Total->setText(grouped(shown->m_character_final_hp));
    m_Atk_Add->setText(grouped(shown->m_Add_Stats.m_character_base_attack));
    m_Def_Add->setText(grouped(shown->m_Add_Stats.m_character_base_defense));
    m_Hp_Add->setText(grouped(shown->m_Add_Stats.m_character_base_hp));
    // The rank is the end of the picture's name: a rank of "A" asks for "Class_Rank_A".
    showArt(m_Class_Rank, Art::Game, "Class_Rank_" + shown->m_Rank);
}

// Set_Data leaves these two texts alone, so a change of selection needs both calls.
void TeamUI_Middle::Set_Power() {
    const auto shown = selectedWearer(*m_TeamUI);
    if (!shown) return;
    m_Power_Total->setText(grouped(shown->m_Power));
    m_Power_Add->setText(grouped(shown->m_Add_Power));
}

void Status_Detil::SetText() {
    setTexts("string_ui", {{m_TitleID, m_Title_Text}}, RepeatedRow::Last);
    useLanguageFont({m_Total_Text, m_Add_Text});
}

void Status_Detil::SetData(double total, double added) {
    // The pattern asks for whole numbers in groups of three, so 1234567 reads 1,234,567 and zero
    // is shown as 0.
    m_Total_Text->setText(formatText("{0:#,##0}", total));
    m_Add_Text->setText(formatText("{0:#,##0}", added));
}
