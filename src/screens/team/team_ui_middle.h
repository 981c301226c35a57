#pragma once

#include "ui/ui_base.h"

class TeamUI;

/// The selection's name, power and three main stats, each with the share that its equipment adds.
class TeamUI_Middle : public Component {
public:
    Ref<TeamUI> m_TeamUI;
    /// What only a character has.
    Ref<Node> m_Origin_Panel;
    Ref<Text> m_NickName, m_char_Name, m_Power_Total, m_Power_Add;
    Ref<Text> m_Atk_Total, m_Atk_Add, m_Def_Total, m_Def_Add, m_Hp_Total, m_Hp_Add;
    Ref<Image> m_Class_Rank;

    void Set_Data();
    void Set_Power();
    void Ogrigin_Open() { m_Origin_Panel->setActive(true); }
    void Ogrigin_Close() { m_Origin_Panel->setActive(false); }
};

/// One row of the status detail.
class Status_Detil : public UI_base {
public:
    int m_TitleID = 0;
    Ref<Text> m_Title_Text, m_Total_Text, m_Add_Text;

    void SetText();
    void SetData(double total, double added);
};
