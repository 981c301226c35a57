#pragma once

#include "data/character_record.h"
#include "engine/core/live_count.h"
#include "engine/core/ref.h"

class BattleUnit;
namespace engine {
struct Sprite;
}

namespace qel::Enum {
enum class PoseType { NONE, DEF, COUNTER };
}

/// The effects placed on a unit, by `Skill_ID`.
using EffectMap = engine::OrderedMap<std::string, EffectPtr>;

/// A character. Battles fight with copies made by `Clone` and keep each fighter's state in the copy.
struct Unit : CharacterRecord, std::enable_shared_from_this<Unit> {
    enum class Team { PLAYER, ENEMY };

    /// The battle copy. It shares the skill records, which name the copy as their owner from then on.
    virtual UnitPtr Clone() const;
    /// Readies the record for a new build of its skills.
    virtual void Init();
    virtual void Create() { Init(); }

    /// The kind text; only templates and display records have one.
    std::string m_Type;
    Team m_Team = Team::PLAYER;
    std::shared_ptr<engine::Sprite> m_character_battle_icon_name;
    std::vector<SkillPtr> m_List_Skill;
    SpiritBoardPtr m_SpiritBoard;

    bool m_IsMount = false;         // in the PvE line-up
    bool m_Is_BattleMount = false;  // in the PvP line-up
    int m_Organization_SortOrder = -1;
    int m_Organization_SortOrder_Battle = -1;

    // What effects add during a battle.
    int64_t m_character_final_Shield = 0;
    int64_t m_Add_Guard_Percent = 0;
    int64_t m_Add_Percent_Attack = 0;
    int64_t m_Add_Temp_Percent_Attack = 0;
    int64_t m_Add_Attack_Success = 0;
    int64_t m_Add_criticalDef_probablility = 0;
    int64_t m_Add_critical_probablility = 0;
    int64_t m_Damage_Dropped = 0;

    bool m_IsActive = true;
    int m_Battle_SortOrder = 0;
    int64_t m_character_Current_hp = 0;
    int64_t m_character_Prev_hp = 0;
    int64_t m_Attack_Damage = 0;
    int64_t m_Last_HitDamage = 0;
    UnitLinks m_Hit_Unit;     // who has hit this unit
    UnitLinks m_Attack_Unit;  // whom this unit has hit
    UnitLinks m_Kill_Unit;
    bool m_Is_Kill = false;
    bool m_Is_Hit = false;
    bool m_Is_PerFect_Evasion = false;
    int m_NoHitCount = 0;

    engine::Ref<BattleUnit> m_BattleUnit;
    engine::Ref<BattleUnit> m_Skill_View_Unit;
    int m_Hit_Sort = 0;

    qel::Enum::PoseType m_PoseType = qel::Enum::PoseType::NONE;
    int m_Pose_Turn = 0;
    int m_Pose_Count = 0;
    EffectPtr m_Pose_OptionSkill;
    SkillPartPtr m_Pose_Next_Skill;

    EffectMap m_Dic_Spirit_ActiveDel;
    EffectMap m_Dic_Passive;
    EffectMap m_Dic_Buff;
    EffectMap m_Dic_DeBuff;
    EffectMap m_Dic_Skill_Prev;
    EffectMap m_Dic_Skill_Next;
    EffectMap m_Dic_Skill_End;

    [[no_unique_address]] engine::LiveCount<Unit> m_counted;
};

struct PlayerUnit : Unit {
    void Init() override;
};

struct EnemyUnit : Unit {
    void Init() override;
};
