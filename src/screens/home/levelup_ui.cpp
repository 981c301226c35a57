/*
 * Shows what a level-up changed by summing the team's stats twice, before and after the characters
 * are rebuilt. beginLevelUp fills the Prev column and endLevelUp the Current column, both through
 * showSums, which reads the live units in userData(). The old stats survive only as these sums, so
 * the two calls must stand on either side of the rebuild.
 */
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
    // The sum is made in the stat's own type. Two members with 100 and 250 give 350; an empty team
    // gives 0.
    Value sum = 0;
    for (const UnitPtr& member : userData().m_List_PlayerUnit) sum += *member.*stat;
    label->setText(grouped(sum));
    return sum;
}

/// A label, and the field that keeps the sum it shows.
template <class Value>
struct Sum {
    // Both members are references, so a Sum must not outlive the call it is made for.
    const Ref<Text>& label;
    Value& kept;

    // Stat is deduced apart from Value, so a stat of another number type is converted when its sum
    // is stored.
    template <class Stat>
    void show(Stat CharacterRecord::* stat) const {
        kept = showSum(label, stat);
    }
};

/// Shows one column of the popup, row by row.
void showSums(Sum<int64_t> power, Sum<int64_t> attack, Sum<int64_t> defence, Sum<int64_t> hp, Sum<double> strength,
              Sum<double> hardness, Sum<double> vitality, Sum<double> agility) {
    // A pointer to an inherited member has the type of the declaring class, so &Unit::m_Power fits
    // show. A stat declared in Unit itself would not compile here.
    power.show(&Unit::m_Power);
    attack.show(&Unit::m_character_final_attack);
    defence.show(&Unit::m_character_final_defense);
    hp.show(&Unit::m_character_final_hp);
    strength.show(&Unit::m_character_final_strength);
    hardness.show(&Unit::m_character_final_hardness);
    vitality.show(&Unit::m_character_final_vitality);
    agility.show(&Unit::m_character_final_agility);
}

}  // namespace

// The old level comes as an argument, since userData() may already hold the new one. A levelBefore
// of 11 reads "Lv. 11".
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
    resetStaticTexts(*this, RepeatedRow::Last);
    // One row of sub-queries: of a repeated id the first row counts.
    setTexts("string_ui",
             {{1612, m_CharInfo_Text},
              {710, m_Power_Text},
              {711, m_Atk_Text},
              {712, m_Def_Text},
              {713, m_Hp_Text},
              {804, m_Strength_Text},
              {808, m_Hardness_Text},
              {812, m_Vitality_Text},
              {816, m_Agility_Text}},
             RepeatedRow::First);
}

// Reads the same live team as SetCurrentData; just the moment of the call makes these the old
// values.
void LevelupUI::SetPrevData() {
    showSums({m_Prev_Power, Prev_Power}, {m_Prev_Atk, Prev_Atk}, {m_Prev_Def, Prev_Def}, {m_Prev_Hp, Prev_Hp},
             {m_Prev_Strength, Prev_Strength}, {m_Prev_Hardness, Prev_Hardness}, {m_Prev_Vitality, Prev_Vitality},
             {m_Prev_Agility, Prev_Agility});
}

void LevelupUI::SetCurrentData() {
    m_Current_Level->setText(levelText(userData().m_Info.user_level));
    // The pairs are matched by position. The first four share one type, so swapping two of them
    // would compile and show a sum under the wrong heading.
    showSums({m_Current_Power, Current_Power}, {m_Current_Atk, Current_Atk}, {m_Current_Def, Current_Def},
             {m_Current_Hp, Current_Hp}, {m_Current_Strength, Current_Strength}, {m_Current_Hardness, Current_Hardness},
             {m_Current_Vitality, Current_Vitality}, {m_Current_Agility, Current_Agility});
}

void LevelupUI::Open() {
    UI_base::Open();
    sounds().playFx(SFX::SE_Character_Lvup);
}
