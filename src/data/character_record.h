#pragma once

#include <string>
#include <string_view>

#include "data/item.h"

/// The kind texts of the `character` table.
inline constexpr std::string_view CharacterKind = "character_original";
inline constexpr std::string_view SpiritKind = "character_ego";

/// Who a character or spirit is and how it is drawn, as its `character` row says.
struct CharacterCatalogue {
    int m_character_ID = 0;
    int m_character_base_key = 0;         // shared by a character and its spirits
    int m_character_rarity_base_key = 0;  // shared by the rarity steps of one character or spirit
    int m_character_rarity_index = 0;
    int m_character_rarity = 0;  // a const id
    std::string m_Rank;          // "n", "r", "sr", "ssr", "ur" or "lr"
    std::string m_character_name;
    std::string m_character_Nickname;
    std::string m_character_attribute;
    std::string m_character_model_name;
    std::string character_background;
    std::string character_idle_image_id;
    std::string character_activist_image_id_1;
    std::string character_activist_image_id_2;
    float character_home_illustration_position_x = 0;
    float character_home_illustration_position_y = 0;
    float character_home_illustration_scale = 0;
    float character_team_illustration_position_x = 0;
    float character_team_illustration_position_y = 0;
    float character_team_illustration_scale = 0;
    double character_main_illustration_pivot_position_x = 0;
    double character_main_illustration_pivot_position_y = 0;
    double character_skill_1_pivot_position_x = 0;
    double character_skill_1_pivot_position_y = 0;
    double character_skill_2_pivot_position_x = 0;
    double character_skill_2_pivot_position_y = 0;
};

/// The passive skill parts of one owner, by trigger key.
using SituationMap = engine::OrderedMap<std::string, std::vector<SkillPartPtr>>;

/// What characters and spirit cards have in common, so that a screen can show either. The inherited stats are the
/// base stats.
struct CharacterRecord : CharacterCatalogue, Add_Stats {
    virtual ~CharacterRecord() = default;

    int m_Base_Index = 0;  // position in the base list, as of the last lookup by base key
    int m_Level = 1;
    std::string m_character_weapon_type;
    int64_t m_Power = 0;
    int64_t m_Add_Power = 0;

    double m_character_final_strength = 0;
    double m_character_final_hardness = 0;
    double m_character_final_vitality = 0;
    double m_character_final_agility = 0;
    int64_t m_character_final_attack = 0;
    int64_t m_character_final_defense = 0;
    int64_t m_character_final_hp = 0;
    int64_t m_character_final_critical_probablility = 0;
    int64_t m_character_final_critical_attack = 0;
    int64_t m_character_final_critical_probablility_resistance = 0;
    int64_t m_character_final_critical_attack_defense = 0;
    int64_t m_character_final_guard_probablility = 0;
    int64_t m_character_final_guard_piercing = 0;
    int64_t m_character_final_guard_defence = 0;
    int64_t m_character_final_Hit = 0;
    int64_t m_character_final_Evasion = 0;
    int64_t m_character_final_bloodsucking = 0;
    int64_t m_character_hp_recovery = 0;

    int m_character_awaken_level = 0;
    bool is_max_awaken = false;
    std::vector<int> star;
    int starExp = 0;
    int starIndex = 0;

    // Awakening bonuses, in ten-thousandths.
    int add_Percent_attack = 0;
    int add_Percent_defense = 0;
    int add_Percent_hp = 0;
    int add_Percent_critical_probablility = 0;
    int add_Percent_critical_attack = 0;
    int add_Percent_critical_probablility_resistance = 0;
    int add_Percent_attack_hit = 0;
    int add_Percent_attack_evasion = 0;
    int add_Percent_guard_piercing = 0;
    int add_Percent_guard_defence = 0;
    int add_Percent_hp_recovery = 0;
    int add_Percent_bloodsucking = 0;

    EquipmentPtr m_Top, m_Pants, m_Shoes, m_Belt, m_Potion, m_Earring, m_Necklace, m_Bangle, m_Ring, m_Magicbook;
    /// What the worn equipment adds and, after `SUM_Status`, the mounted cards.
    Add_Stats m_Add_Stats;

    std::vector<SkillPtr> m_List_Active_Skill;
    std::vector<SkillPtr> m_List_Passive_Skill;
    /// Never empty; a battle copy shares it with the stored record.
    std::shared_ptr<SituationMap> m_Dic_Situation_Skill = std::make_shared<SituationMap>();

    /// Takes the catalogue fields and the base stats of a template of `m_Dic_Unit_info`.
    void takeTemplate(const CharacterRecord& source);
    /// The parts filed under a trigger key, as a list that stays valid while they fire.
    std::vector<SkillPartPtr> triggerParts(const std::string& key) const;

protected:
    /// Makes this new record the part of a battle copy that characters and cards share.
    void copyForBattle(const CharacterRecord& source);
};

/// The ten equipment slots in slot order: `record.*EquipmentSlots[i]`.
inline constexpr std::array EquipmentSlots{
    &CharacterRecord::m_Top,    &CharacterRecord::m_Pants,    &CharacterRecord::m_Shoes,    &CharacterRecord::m_Belt,
    &CharacterRecord::m_Potion, &CharacterRecord::m_Earring,  &CharacterRecord::m_Necklace, &CharacterRecord::m_Bangle,
    &CharacterRecord::m_Ring,   &CharacterRecord::m_Magicbook};
