#pragma once

#include "app/prelude.h"

class TeamUI;

/// The selection's name, power and three main stats.
class TeamUI_Middle : public Component {
public:
    Ref<TeamUI> m_TeamUI;
    Ref<Text> m_char_Name, m_Power_Total, m_Atk_Total, m_Def_Total, m_Hp_Total;

    void Set_Data();
    void Set_Power();
};
