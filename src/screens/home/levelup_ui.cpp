#include "screens/home/levelup_ui.h"

#include "app/sounds.h"
#include "data/data_manager.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(LevelupUI, UI_base, m_Prev_Level, m_Current_Level, m_Prev_Power, m_Prev_Atk, m_Prev_Def, m_Prev_Hp,
                   m_Prev_Strength, m_Prev_Hardness, m_Prev_Vitality, m_Prev_Agility, m_Current_Power, m_Current_Atk,
                   m_Current_Def, m_Current_Hp, m_Current_Strength, m_Current_Hardness, m_Current_Vitality,
                   m_Current_Agility, m_CharInfo_Text, m_Power_Text, m_Atk_Text, m_Def_Text, m_Hp_Text, m_Strength_Text,
                   m_Hardness_Text, m_Vitality_Text, m_Agility_Text);

namespace {

std::string levelText(int level) { return formatText("Lv. {0}", level); }

/// Sums a stat over the PvE team and shows the sum.
template <class Value>
Value showSum(const Ref<Text>& label, Value CharacterRecord::* stat) {
    Value sum = 0;
    for (const UnitPtr& member : userData().m_List_PlayerUnit) sum += *member.*stat;
    label->setText(grouped(sum));
    return sum;
}

}  // namespace

void LevelupUI::beginLevelUp(int levelBefore) {
    m_Prev_Level->setText(levelText(levelBefore));
    SetText();
    SetPrevData();
}

void LevelupUI::endLevelUp() {
    SetCurrentData();
    setActive(true);
}

void LevelupUI::SetText() {
    resetStaticTexts(*this);
    setTexts("string_ui", {{1612, m_CharInfo_Text}, {710, m_Power_Text}});
    setTexts("string_ui", {{711, m_Atk_Text}, {712, m_Def_Text}, {713, m_Hp_Text}});
    setTexts("string_ui",
             {{804, m_Strength_Text}, {808, m_Hardness_Text}, {812, m_Vitality_Text}, {816, m_Agility_Text}});
}

void LevelupUI::SetPrevData() {
    Prev_Power = showSum(m_Prev_Power, &Unit::m_Power);
    Prev_Atk = showSum(m_Prev_Atk, &Unit::m_character_final_attack);
    Prev_Def = showSum(m_Prev_Def, &Unit::m_character_final_defense);
    Prev_Hp = showSum(m_Prev_Hp, &Unit::m_character_final_hp);
    Prev_Strength = showSum(m_Prev_Strength, &Unit::m_character_final_strength);
    Prev_Hardness = showSum(m_Prev_Hardness, &Unit::m_character_final_hardness);
    Prev_Vitality = showSum(m_Prev_Vitality, &Unit::m_character_final_vitality);
    Prev_Agility = showSum(m_Prev_Agility, &Unit::m_character_final_agility);
}

void LevelupUI::SetCurrentData() {
    m_Current_Level->setText(levelText(userData().m_Info.user_level));
    Current_Power = showSum(m_Current_Power, &Unit::m_Power);
    Current_Atk = showSum(m_Current_Atk, &Unit::m_character_final_attack);
    Current_Def = showSum(m_Current_Def, &Unit::m_character_final_defense);
    Current_Hp = showSum(m_Current_Hp, &Unit::m_character_final_hp);
    Current_Strength = showSum(m_Current_Strength, &Unit::m_character_final_strength);
    Current_Hardness = showSum(m_Current_Hardness, &Unit::m_character_final_hardness);
    Current_Vitality = showSum(m_Current_Vitality, &Unit::m_character_final_vitality);
    Current_Agility = showSum(m_Current_Agility, &Unit::m_character_final_agility);
}

void LevelupUI::Open() {
    UI_base::Open();
    sounds().playFx(SFX::SE_Character_Lvup);
}
