#pragma once

#include <map>

#include "app/prelude.h"
#include "data/unit.h"

class BattleUI;
class BattleUnit;

/// One icon of a skill-type bar. It fills as its side uses skills of that type.
class SkillTypeObj : public Component {
public:
    Ref<Image> m_Icon, m_IconBg;
    int m_Index = 0;
    int m_Cnt = 0;
    std::string m_Type;

    /// Shows the pictures of `m_Type`, where there are any.
    void SetData();
    /// Stands on that place of a bar whose places are its siblings, or waits hidden when the bar is too short.
    void moveTo(const std::vector<Ref<Node>>& places, int index);
};
using SkillTypeIcons = std::map<std::string, Ref<SkillTypeObj>>;

struct SkillTypeCnt {
    int m_Index = 0;
    int m_Cnt = 0;
    std::string m_Type;
};

/// The HUD's card of the fighter in one field slot. It keeps no numbers of its own.
class BattleUnitInfo : public Component {
public:
    Ref<Image> m_Icon, m_HpBar, m_HpBar_Bg;
    Ref<Text> m_Spirit_GaugeCnt, m_CurrentHp;
    Ref<Node> m_SkillType;
    std::vector<Ref<Node>> m_SkillType_Pos;
    Ref<BattleUI> m_BattleUI;

    Unit::Team m_Team = Unit::Team::PLAYER;
    int m_Index = 0;
    SkillTypeIcons m_Dic_SkillType;

    void Init();
    void SetData(const Unit& unit);
    void SetCurrentHp();
    void SetSpirit_GaugeCnt();

    // The card's own skill-type icons.
    void CreateSkillTypeObj(const std::string& Type, int Index);
    void SkillTypeSorting(const std::string& Type, int Index);
    void SetSkillTypeCnt(const std::string& Type, int Cnt);

private:
    const BattleUnit& view() const;
};
