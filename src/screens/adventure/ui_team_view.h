#pragma once

#include "data/fwd.h"
#include "ui/ui_base.h"

struct Vs_list;

/// One slot of the team view.
class UI_TeamView_UnitPanel : public Component {
public:
    Ref<Text> m_NumBer, m_Power;
    Ref<Image> m_Icon, m_Rank;
    UnitPtr m_Unit;

    void Init();
    void SetData();
};

/// A league opponent's line-up, on two pages of six slots.
class UI_TeamView : public UI_base {
public:
    /// By slot.
    std::vector<Ref<UI_TeamView_UnitPanel>> m_Array_Unit_Panel;
    /// By page.
    std::vector<Ref<Node>> m_Team_Panel;
    int m_Current_Team_Index = 0;
    Ref<Text> m_Title, m_Team;
    Ref<Canvas> m_Canvas;
    std::shared_ptr<UnitList> m_List_EnemyUnit;

    void SetCamera();
    void Init();
    void SetData(std::shared_ptr<UnitList> lineUp, const Vs_list& opponent);
    void Init_Team_Page();
    void Prev() { turnTo(0); }
    void Next() { turnTo(1); }

private:
    void turnTo(int page);
};
