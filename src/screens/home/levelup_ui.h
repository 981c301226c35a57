#pragma once

#include "ui/ui_base.h"

/// The account level-up popup: the level and the PvE team's sums, before and after.
class LevelupUI : public UI_base {
public:
    Ref<Text> m_Prev_Level, m_Current_Level;
    Ref<Text> m_Prev_Power, m_Prev_Atk, m_Prev_Def, m_Prev_Hp, m_Prev_Strength, m_Prev_Hardness, m_Prev_Vitality,
        m_Prev_Agility;
    Ref<Text> m_Current_Power, m_Current_Atk, m_Current_Def, m_Current_Hp, m_Current_Strength, m_Current_Hardness,
        m_Current_Vitality, m_Current_Agility;
    Ref<Text> m_CharInfo_Text, m_Power_Text, m_Atk_Text, m_Def_Text, m_Hp_Text, m_Strength_Text, m_Hardness_Text,
        m_Vitality_Text, m_Agility_Text;

    int64_t Prev_Power = 0, Prev_Atk = 0, Prev_Def = 0, Prev_Hp = 0;
    double Prev_Strength = 0, Prev_Hardness = 0, Prev_Vitality = 0, Prev_Agility = 0;
    int64_t Current_Power = 0, Current_Atk = 0, Current_Def = 0, Current_Hp = 0;
    double Current_Strength = 0, Current_Hardness = 0, Current_Vitality = 0, Current_Agility = 0;

    /// A reward's handler calls this while the characters still have the stats of the old level...
    void beginLevelUp(int levelBefore);
    /// ...and this after their rebuild. It shows the popup, without the sound of `Open`.
    void endLevelUp();

    void SetText();
    void SetPrevData();
    void SetCurrentData();
    void Open() override;
};
