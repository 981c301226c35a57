#pragma once

#include <string>

#include "app/enums.h"
#include "battle/skill_active.h"

/// One part of a skill: a `devide_skill` row with its targeting rule, its trigger and its effect templates.
struct Devide_skill {
    /// The key under which the part is filed in its owner's trigger map.
    std::string triggerKey() const;

    Link<Skill_PlayBase> m_Skill_PlayBase;
    int m_UsingOrderSort = 0;  // position in the skill
    int m_NeedTurn = 0;        // occurrences of the trigger to let pass; runs on from battle to battle
    int runningCasts = 0;      // single casts under way; such a part does not answer its own trigger
    std::vector<EffectPtr> m_List_Skill_Active;

    int devide_skill_id = 0;
    int refernce_devide_skill_sid_skill_name_id = 0;
    int devide_skill_sid_skill_name_id = 0;
    int refernce_devide_skill_sid_skill_desc_id = 0;
    int devide_skill_sid_skill_desc_id = 0;
    std::string devide_skill_icon;
    int refernce_devide_skill_type = 0;
    std::string devide_skill_type;
    int devide_skill_condition_target = 0;
    int devide_skill_condition = 0;
    int devide_skill_condition_value_1 = 0;
    int devide_skill_condition_value_2 = 0;
    int devide_skill_condition_time = 0;
    int devide_skill_target_choice_array = 0;
    int devide_skill_target_choice = 0;
    int devide_skill_target_selection = 0;
    int devide_skill_target_selection_value_1 = 0;
    int devide_skill_target_selection_value_2 = 0;
    int devide_skill_target_count = 0;
    std::string refernce_devide_skill_sid_skill_desc_id_value_1;
    std::string refernce_devide_skill_sid_skill_desc_id_value_2;
    std::string refernce_devide_skill_sid_skill_desc_id_value_3;
    std::string refernce_devide_skill_sid_skill_desc_id_value_4;
    std::string refernce_devide_skill_sid_skill_desc_id_value_5;

    [[no_unique_address]] engine::LiveCount<Devide_skill> m_counted;
};

/// A skill of a character, spirit card or enemy. The stored owner and its battle copies share the one record.
struct Skill_PlayBase : std::enable_shared_from_this<Skill_PlayBase> {
    /// Hands the skill to a battle copy, forgetting the targets of earlier battles.
    void setCaster(const UnitPtr& caster);
    /// The type of the first part, such as "attack_skill".
    std::string_view type() const;

    /// A single cast runs the part `UsingOrder` and shows nothing. A full cast runs every part, with the owner's
    /// reactions (unless `Is_In_Code`), the targets' evasion and the cut-in. No cast is ever powered up.
    engine::Routine Skill_Using(Runner runner, bool IsPowerUp_, bool Is_Single_, int UsingOrder, bool Is_In_Code,
                                bool Is_Skip, UnitList PlayUnit_, UnitList EnemyUnit_);

    // Targeting, among the two sides of the current cast: pool, then filter, then selection rule.
    UnitList TarGetFind(int Index_) const;
    UnitList Target_choice_array_Get(int ArrayIndex_, Unit::Team Team_) const;
    UnitList Target_choice_Get(UnitList List_Unit_, int choiceIndex_, Unit::Team _Team) const;
    static UnitList Target_selection_Get(UnitList List_Unit_, int SelectionIndex_, int Value_, int Value_2);
    static UnitList RemoveTarget(UnitList List_Unit_, const UnitList& Target_List_Unit_);

    Link<Unit> m_Unit;  // the caster; for a spirit's skill, the battle copy of the carrier
    Link<SpiritCard> m_SpiritCard;
    qel::Enum::UnitType m_User_Type = qel::Enum::UnitType::ORIGIN;
    std::string m_ID;  // the ids of the parts, joined by "/"
    std::string m_Name;
    int m_Level = 0;
    int m_Character_Id = 0;
    int m_Skill_Index = 0;  // the slot number, from 1
    int m_Skill_Normal_SortOrder = 0;
    int m_Skill_Battle_SortOrder = 0;
    std::vector<SkillPartPtr> m_List_Devide_skill;

    UnitLinks m_PrevTarget_List_Unit;
    UnitLinks m_List_PlayUnit;
    UnitLinks m_List_EnemyUnit;

    [[no_unique_address]] engine::LiveCount<Skill_PlayBase> m_counted;
};
