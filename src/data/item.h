#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/fwd.h"
#include "engine/core/ordered_map.h"

/// The sixteen stats: a character's own, what an item adds, or the sum of what a character wears.
struct Add_Stats {
    double m_character_base_strength = 0;
    double m_character_base_hardness = 0;
    double m_character_base_vitality = 0;
    double m_character_base_agility = 0;
    int64_t m_character_base_attack = 0;
    int64_t m_character_base_defense = 0;
    int64_t m_character_base_hp = 0;
    int64_t m_character_critical_probablility = 0;
    int64_t m_character_critical_attack = 0;
    int64_t m_character_critical_probablility_resistance = 0;
    int64_t m_character_critical_attack_defense = 0;
    int64_t m_character_guard_probablility = 0;
    int64_t m_character_guard_piercing = 0;
    int64_t m_character_guard_defence = 0;
    int64_t m_character_attack_hit = 0;
    int64_t m_character_attack_evasion = 0;

    void add(const Add_Stats& other);
    bool operator==(const Add_Stats&) const = default;
};

/// What the `item` table says of a kind of item. Names and texts are text ids in decimal (see data/master.h).
struct ItemCatalogue {
    int m_ID = 0;
    std::string m_ref_Name;
    std::string m_Name;
    std::string m_ref_Second_Name;
    std::string m_Second_Name;
    std::string m_Icon_Image;
    std::string m_Icon_Grade_Path;
    int m_Item_type_package_id = 0;
    int m_Item_type_id = 0;
    int m_Item_type_sub_value_1 = 0;
    int m_Item_type_sub_value_2 = 0;
    int m_Item_type_sub_value_3 = 0;
    int refernce_item_link_column_id = 0;
    int refernce_item_link_const_id = 0;
    int item_link_value = 0;
    int refernce_item_cast_reward_id = 0;
    int item_cast_reward_value = 0;
    int item_cast_reward_refernce_group_id = 0;
    int item_devildom_equip_group_id = 0;
    int refernce_devildom_equip_item_buy_type = 0;
    int item_devildom_equip_buy_value = 0;
    int refernce_heaven_equip_item_buy_type_1 = 0;
    int item_heaven_equip_buy_value_1 = 0;
    int refernce_heaven_equip_item_buy_type_2 = 0;
    int item_heaven_equip_buy_value_2 = 0;
    int refernce_item_sell_type = 0;
    int item_sell_value = 0;
};

/// An owned item or a display record. The description and disassembly fields are only filled in display records.
struct Item_base : ItemCatalogue {
    virtual ~Item_base() = default;

    int m_Index = 0;
    std::string server_id;
    std::string m_ref_Text;
    std::string m_Text;
    int m_Level = 1;
    std::string m_Rank;
    int m_Item_bag_big_category_ID = 0;
    int m_Item_bag_middle_category_ID = 0;
    int item_text = 0;
    int refernce_item_set_disassemble_type_column_ID = 0;
    int refernce_item_set_disassemble_type_const_ID = 0;
    int item_set_disassemble_ID = 0;
    int item_set_disassemble_value = 0;
    int refernce_item_spirit_disassemble_type_column_ID = 0;
    int refernce_item_spirit_disassemble_type_const_ID = 0;
    int item_spirit_disassemble_ID = 0;
    int item_spirit_disassemble_value = 0;
    int item_equipment_set_piece_value = 0;
    int64_t m_Count = 0;
    bool m_IsMount = false;
    std::shared_ptr<Add_Stats> m_Equipment_Stats = std::make_shared<Add_Stats>();
};

/// All the jewels of one kind that the player holds. Its stat block is the stat of one jewel.
struct jewel_Group : Item_base {
    int m_Key = 0;
    /// By server id: whether that jewel sits in a socket.
    engine::OrderedMap<std::string, bool> m_Dic_Jewel_Info;

    int freeCount() const;
};

struct Jewel_Slot_Base {
    int m_Index = 0;
    bool mIs_Open = false;
    JewelGroupPtr m_Jewel;
};

/// What the `equipment` table says of a kind of equipment, as decimal texts.
struct EquipmentCatalogue {
    std::string equipment_group_id;
    std::string refernce_equipment_grade_const_ID;
    std::string refernce_equipment_type_const_ID;
    std::string refernce_equipment_strengthen_material;
    std::string equipment_level;
    std::string refernce_equipment_tribe_type_columm_ID;
    std::string refernce_equipment_tribe_type_const_ID;
    std::string equipment_tribe_type;
    std::string refernce_equipment_slot_type_const_ID;
    std::string refernce_equipment_strengthen_point_column_ID_1;
    std::string equipment_strengthen_point_ID;
    /// The `const` text of the equipment type, such as "normal_equip".
    std::string m_Type;
};

struct Equipment : Item_base, EquipmentCatalogue {
    static constexpr int SocketCount = 4;

    Equipment() = default;
    /// The piece that a battle copy wears: the names of `source` and its very stat block, nothing else.
    explicit Equipment(const Equipment* source);

    std::string equipment_group_parts;
    std::string refernce_equipment_character_column_ID_1, refernce_equipment_point_min_1,
        refernce_equipment_point_max_1;
    std::string refernce_equipment_character_column_ID_2, refernce_equipment_point_min_2,
        refernce_equipment_point_max_2;
    std::string equipment_refernce_skill_1, equipment_skill_1, refernce_equipment_string_1, equipment_skill_string_1;
    std::string equipment_refernce_skill_2, equipment_skill_2, refernce_equipment_string_2, equipment_skill_string_2;
    std::string equipment_refernce_skill_3, equipment_skill_3, refernce_equipment_string_3, equipment_skill_string_3;
    std::string equipment_refernce_skill_4, equipment_skill_4, refernce_equipment_string_4, equipment_skill_string_4;
    std::string equipment_refernce_skill_5, equipment_skill_5, refernce_equipment_string_5, equipment_skill_string_5;
    bool m_alchemyType = false;
    int devil_skill_id = 0;
    int devil_skill_level = 0;
    int devil_skill_exp = 0;
    int heaven_skill_id = 0;
    int heaven_skill_level = 0;
    int heaven_skill_exp = 0;
    int equipment_set_skill = 0;
    /// Closed and empty until an answer says otherwise.
    std::array<Jewel_Slot_Base, SocketCount> m_Jewel_Slot{{{0}, {1}, {2}, {3}}};
    std::vector<SkillPtr> m_List_Skill;
};

/// One row of a reward table.
struct RewardItem {
    std::string refernce_reward_column_id;
    std::string refernce_reward_const_id;
    std::string refernce_reward_single_id;
    std::string refernce_reward_group_id;
    int reward_item_value = 0;
    int reward_item_percent = 0;
};
