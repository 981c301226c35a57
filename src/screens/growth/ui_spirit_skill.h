#pragma once

#include "screens/growth/skill_view.h"

class GachaSpiritUI;

/// The skills of the spirit that the gacha features, whether or not the player owns it.
class UI_Spirit_Skill : public SkillView {
public:
    Ref<GachaSpiritUI> m_SpiritUI;

    void Create() override;
    /// Shows no effect, as each rebuild makes a new display card.
    void Sawp(Skill_PlayBase& A, Skill_PlayBase& B) override;
    void OnClick_Active_Select(int Index);
    void OnClick_Passive_Select(int Index);

private:
    /// The shown skills refer to it weakly.
    SpiritCardPtr m_card;
};
