#pragma once

#include "screens/growth/skill_view.h"

class TeamUI;

/// The selection's skills, in their order for ordinary battles and for the league. Swaps stay in the client.
class UI_Skill : public SkillView {
public:
    Ref<TeamUI> m_TeamUI;
    Ref<Node> m_Normal_Skill, m_Battle_Skill, m_Normal_Change, m_Battle_Change;
    Ref<SkillRows> m_Battle_Passive, m_Battle_Active;
    std::vector<Ref<Node>> m_Change_Type_On;

    void Create() override;
    void Close() override;
    void Sawp(Skill_PlayBase& A, Skill_PlayBase& B) override;
    void Change_Type(int Index);
    void OnClick_Change_Type(int Index) { Change_Type(Index); }
    void OnClick_Active_Select(int Index) { Active_Select(Index); }
    void OnClick_Passive_Select(int Index) { Passive_Select(Index); }
    void Battle_ActiveSkill_Swap(int Index) { swapRows(*m_Battle_Active, Index); }

private:
    SkillRows& rows(int kind) const override;
    std::string asShown(std::string description) const override;
};
