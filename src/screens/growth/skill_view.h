#pragma once

#include "data/fwd.h"
#include "ui/ui_base.h"

struct CharacterRecord;
struct Devide_skill;
struct Skill_PlayBase;
class Popup_Base;

using SkillOrder = int Skill_PlayBase::*;
/// Skills of equal order keep their places.
std::vector<SkillPtr> sortedSkills(std::vector<SkillPtr> skills, SkillOrder order);
/// Runs something that reads the skill tables. A failure is logged and gives false.
bool readingSkillTables(const Action& action);

/// One kind of skill on one tab: a row with an icon for each.
class SkillRows : public Component {
public:
    std::vector<Ref<Node>> m_Rows, m_Marks;
    std::vector<Ref<Image>> m_Icons;
    /// By row.
    std::vector<SkillPtr> m_Skills;

    void show(std::vector<SkillPtr> skills);
    /// Empty for a row that is not shown.
    SkillPtr at(int row) const;
    /// Frames this row alone; -1 frames none.
    void mark(int row) const;
};

/// The body of the skill screen and of the gacha's spirit skill view: rows of skills, and the selected one's text.
class SkillView : public UI_base {
public:
    static constexpr int NormalTab = 0, BattleTab = 1;
    static constexpr int ActiveSkill = 0, PassiveSkill = 1;

    Ref<Popup_Base> m_Skill_Popup;
    Ref<SkillRows> m_Normal_Passive, m_Normal_Active;
    Ref<Text> m_Text_Skill_Name, m_Text_Current_Dec;
    int m_Type = NormalTab;
    int m_Select_Skill_Index = 0, m_Select_Skill_Type = ActiveSkill;

    virtual void Create() = 0;
    /// Exchanges two skills' order on the shown tab.
    virtual void Sawp(Skill_PlayBase& A, Skill_PlayBase& B) = 0;
    void Open() override;
    void Close() override;
    void SetText();
    void Active_Select(int Index) { select(ActiveSkill, Index); }
    void Passive_Select(int Index) { select(PassiveSkill, Index); }
    void Normal_ActiveSkill_Swap(int Index) { swapRows(*m_Normal_Active, Index); }

    /// The values that a part's description quotes, in the order of its placeholders. Throws when one cannot be read.
    static std::vector<std::string> skill_dec(const Devide_skill& part);
    /// The description with its values; nothing when the part has no text. Throws when a placeholder has no value.
    static std::optional<std::string> describe(const Devide_skill& part);

protected:
    /// Those of the shown tab.
    virtual SkillRows& rows(int kind) const;
    virtual std::string asShown(std::string description) const { return description; }
    SkillOrder order() const;
    void showSkills(const CharacterRecord& owner);
    void swapRows(const SkillRows& active, int lowerRow);

private:
    void select(int kind, int row);
};
