#pragma once

#include "app/prelude.h"
#include "data/unit.h"

class BattleUnitInfo;

/// A fighter's view. It owns the battle copy and the counters that rotate its skills. Without a scene it is a bare
/// component with no figure and no widget.
class BattleUnit : public Component {
public:
    /// The place of the views that the battle makes.
    static constexpr std::string_view StagePlace = "BATTLE";

    bool onStage() const { return Create_Location == StagePlace; }

    void Init();
    void SetUnit(const UnitPtr& unit, std::string_view place);
    /// Empties the lists of who hit whom, as the unit's action begins.
    void Active_Init();

    void SetSpiritCnt();
    void SetSkill_CurrentCnt();
    void SetSpiritSkill_CurrentCnt(int boardSlot);
    void SetAttackType_CurrentCnt();
    void SetSpirit_Gauge();

    UnitPtr m_Unit;
    Ref<BattleUnitInfo> m_BattleUnitInfo;
    Unit::Team m_Team = Unit::Team::PLAYER;
    std::string Create_Location;
    std::string m_character_name;

    // By board slot, which counts from 1: how many active skills the card has, and which is next.
    std::vector<int> m_Array_Spirit_Cnt, m_Array_Spirit_CurrentCnt;
    int m_Skill_CurrentCnt = 0;
    int m_AttackType_CurrentCnt = 0;  // 0 is a skill action, 1 a spirit action
    int m_Spirit_Gauge = 0;           // skill actions left before the spirits act
};
