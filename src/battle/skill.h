#pragma once

#include <string>

#include "app/enums.h"
#include "data/fwd.h"

/// One part of a skill: a `devide_skill` row with its targeting rule, its trigger and its effect templates.
struct Devide_skill {
    /// The key under which the part is filed in its owner's trigger map.
    std::string triggerKey() const;

    Link<Skill_PlayBase> m_Skill_PlayBase;
    int m_UsingOrderSort = 0;  // position in the skill
    int m_NeedTurn = 0;        // occurrences of the trigger to let pass; runs on from battle to battle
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
};

/// A skill of a character, spirit card or enemy. The stored owner and its battle copies share the one record.
struct Skill_PlayBase : std::enable_shared_from_this<Skill_PlayBase> {
    /// Hands the skill to a battle copy, forgetting the targets of earlier battles.
    void setCaster(const UnitPtr& caster);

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
};
