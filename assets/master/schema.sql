-- The master database. Every column but the keys has a default, so a row file names only the columns it fills.
-- Column names are shared with the game server and keep their spelling.

-- One row per grade, awakening level and step: parts 1 to 10 are the stars, 11 is the awakening.
CREATE TABLE char_ability_add_point_mat (
  refernce_char_ability_add_point_mat_grade_const_ID INTEGER NOT NULL,
  char_ability_add_point_mat_awaken_level INTEGER NOT NULL,
  char_ability_add_point_mat_awaken_part INTEGER NOT NULL,
  refernce_char_ability_add_point_mat_add_skill_ID INTEGER NOT NULL DEFAULT 0,
  char_ability_add_point_mat_exp INTEGER NOT NULL DEFAULT 0,
  refernce_char_ability_add_point_mat_gold_const_ID INTEGER NOT NULL DEFAULT 0,
  char_ability_add_point_mat_gold INTEGER NOT NULL DEFAULT 0,
  char_ability_add_point_mat_material_ID_value_1 INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (refernce_char_ability_add_point_mat_grade_const_ID,
               char_ability_add_point_mat_awaken_level,
               char_ability_add_point_mat_awaken_part)
);

-- Running totals in ten-thousandths: attack, defence, HP, critical attack, hit, guard defence, life steal, recovery.
CREATE TABLE char_awaken_ability_add_point (
  char_awaken_ability_add_point_ID INTEGER NOT NULL,
  char_awaken_ability_add_point_group_ID INTEGER NOT NULL DEFAULT 0,
  awaken_ability_add_point_value_1 INTEGER NOT NULL DEFAULT 0,
  awaken_ability_add_point_value_2 INTEGER NOT NULL DEFAULT 0,
  awaken_ability_add_point_value_3 INTEGER NOT NULL DEFAULT 0,
  awaken_ability_add_point_value_4 INTEGER NOT NULL DEFAULT 0,
  awaken_ability_add_point_value_5 INTEGER NOT NULL DEFAULT 0,
  awaken_ability_add_point_value_6 INTEGER NOT NULL DEFAULT 0,
  awaken_ability_add_point_value_7 INTEGER NOT NULL DEFAULT 0,
  awaken_ability_add_point_value_8 INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (char_awaken_ability_add_point_ID)
);

-- Characters lie below 20000, spirits from 20001 to 29999, enemies above 30000. The *_add_point growth is in
-- ten-thousandths a level. A skill key lists devide_skill ids joined by "/"; "0" is an empty slot.
CREATE TABLE character (
  character_ID INTEGER NOT NULL,
  character_kind_type INTEGER NOT NULL DEFAULT 100,
  character_base_strength INTEGER NOT NULL DEFAULT 0,
  character_base_hardness INTEGER NOT NULL DEFAULT 0,
  character_base_vitality INTEGER NOT NULL DEFAULT 0,
  character_base_agility INTEGER NOT NULL DEFAULT 0,
  character_base_strength_add_point INTEGER NOT NULL DEFAULT 0,
  character_base_hardness_add_point INTEGER NOT NULL DEFAULT 0,
  character_base_vitality_add_point INTEGER NOT NULL DEFAULT 0,
  character_base_agility_add_point INTEGER NOT NULL DEFAULT 0,
  character_base_attack INTEGER NOT NULL DEFAULT 0,
  character_base_defense INTEGER NOT NULL DEFAULT 0,
  character_base_hp INTEGER NOT NULL DEFAULT 0,
  character_critical_probablility INTEGER NOT NULL DEFAULT 0,
  character_critical_attack INTEGER NOT NULL DEFAULT 0,
  character_critical_probablility_resistance INTEGER NOT NULL DEFAULT 0,
  character_guard_piercing INTEGER NOT NULL DEFAULT 0,
  character_guard_defence INTEGER NOT NULL DEFAULT 0,
  character_attack_hit INTEGER NOT NULL DEFAULT 0,
  character_attack_evasion INTEGER NOT NULL DEFAULT 0,
  character_rarity INTEGER NOT NULL DEFAULT 200,
  refernce_character_name_id INTEGER NOT NULL DEFAULT 1902,
  character_name INTEGER NOT NULL DEFAULT 0,
  character_Nickname INTEGER NOT NULL DEFAULT 0,
  character_model_name TEXT NOT NULL DEFAULT '',
  character_background TEXT NOT NULL DEFAULT '',
  character_idle_image_id TEXT NOT NULL DEFAULT '',
  character_activist_image_id_1 TEXT NOT NULL DEFAULT '',
  character_activist_image_id_2 TEXT NOT NULL DEFAULT '',
  character_base_key INTEGER NOT NULL DEFAULT 0,
  character_rarity_base_key INTEGER NOT NULL DEFAULT 0,
  character_rarity_index INTEGER NOT NULL DEFAULT 0,
  character_attribute INTEGER NOT NULL DEFAULT 0,
  character_home_illustration_position_x REAL NOT NULL DEFAULT 0,
  character_home_illustration_position_y REAL NOT NULL DEFAULT 0,
  character_home_illustration_scale REAL NOT NULL DEFAULT 1,
  character_team_illustration_position_x REAL NOT NULL DEFAULT 0,
  character_team_illustration_position_y REAL NOT NULL DEFAULT 0,
  character_team_illustration_scale REAL NOT NULL DEFAULT 1,
  character_main_illustration_pivot_position_x REAL NOT NULL DEFAULT 0,
  character_main_illustration_pivot_position_y REAL NOT NULL DEFAULT 0,
  character_skill_1_pivot_position_x REAL NOT NULL DEFAULT 0,
  character_skill_1_pivot_position_y REAL NOT NULL DEFAULT 0,
  character_skill_2_pivot_position_x REAL NOT NULL DEFAULT 0,
  character_skill_2_pivot_position_y REAL NOT NULL DEFAULT 0,
  character_refernce_passive_skill_key_1 INTEGER NOT NULL DEFAULT 1200,
  character_passive_skill_key_1 TEXT NOT NULL DEFAULT '0',
  character_refernce_passive_skill_key_2 INTEGER NOT NULL DEFAULT 1200,
  character_passive_skill_key_2 TEXT NOT NULL DEFAULT '0',
  character_refernce_activist_skill_key_1 INTEGER NOT NULL DEFAULT 1200,
  character_activist_skill_key_1 TEXT NOT NULL DEFAULT '0',
  character_refernce_activist_skill_key_2 INTEGER NOT NULL DEFAULT 1200,
  character_activist_skill_key_2 TEXT NOT NULL DEFAULT '0',
  character_refernce_activist_skill_key_3 INTEGER NOT NULL DEFAULT 1200,
  character_activist_skill_key_3 TEXT NOT NULL DEFAULT '0',
  character_refernce_activist_skill_key_4 INTEGER NOT NULL DEFAULT 1200,
  character_activist_skill_key_4 TEXT NOT NULL DEFAULT '0',
  character_battle_icon_name TEXT NOT NULL DEFAULT '',
  character_open_passive_skill_level_2 INTEGER NOT NULL DEFAULT 0,
  character_open_activist_skill_level_2 INTEGER NOT NULL DEFAULT 0,
  character_open_activist_skill_level_3 INTEGER NOT NULL DEFAULT 0,
  character_open_activist_skill_level_4 INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (character_ID)
);

-- Experience that takes an account from this level to the next.
CREATE TABLE character_level_up_exp (
  character_level_up_ID INTEGER NOT NULL,
  character_level_up_exp INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (character_level_up_ID)
);

-- Promotion caps by account level and grade.
CREATE TABLE character_promote (
  character_promote_lv INTEGER NOT NULL,
  n_grade_strength_max_value INTEGER NOT NULL DEFAULT 0,
  n_grade_hardness_max_value INTEGER NOT NULL DEFAULT 0,
  n_grade_vitality_max_value INTEGER NOT NULL DEFAULT 0,
  n_grade_agility_max_value INTEGER NOT NULL DEFAULT 0,
  r_grade_strength_max_value INTEGER NOT NULL DEFAULT 0,
  r_grade_hardness_max_value INTEGER NOT NULL DEFAULT 0,
  r_grade_vitality_max_value INTEGER NOT NULL DEFAULT 0,
  r_grade_agility_max_value INTEGER NOT NULL DEFAULT 0,
  sr_grade_strength_max_value INTEGER NOT NULL DEFAULT 0,
  sr_grade_hardness_max_value INTEGER NOT NULL DEFAULT 0,
  sr_grade_vitality_max_value INTEGER NOT NULL DEFAULT 0,
  sr_grade_agility_max_value INTEGER NOT NULL DEFAULT 0,
  ssr_grade_strength_max_value INTEGER NOT NULL DEFAULT 0,
  ssr_grade_hardness_max_value INTEGER NOT NULL DEFAULT 0,
  ssr_grade_vitality_max_value INTEGER NOT NULL DEFAULT 0,
  ssr_grade_agility_max_value INTEGER NOT NULL DEFAULT 0,
  ur_grade_strength_max_value INTEGER NOT NULL DEFAULT 0,
  ur_grade_hardness_max_value INTEGER NOT NULL DEFAULT 0,
  ur_grade_vitality_max_value INTEGER NOT NULL DEFAULT 0,
  ur_grade_agility_max_value INTEGER NOT NULL DEFAULT 0,
  lr_grade_strength_max_value INTEGER NOT NULL DEFAULT 0,
  lr_grade_hardness_max_value INTEGER NOT NULL DEFAULT 0,
  lr_grade_vitality_max_value INTEGER NOT NULL DEFAULT 0,
  lr_grade_agility_max_value INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (character_promote_lv)
);

-- Top-up products, purchase bonuses and packages; group 8 is the VIP growth pass. The server gives `goods`
-- (written as in welcome_mail) on purchase; the paid emeralds among them, 310, count towards the VIP level.
-- `reward` is what a claim gives, `days` how long a daily package runs, `buy_limit` the purchases a week (0: any).
CREATE TABLE charge_shop (
  shop_group_ID INTEGER NOT NULL,
  shop_list_no INTEGER NOT NULL,
  item_buy_value INTEGER NOT NULL DEFAULT 0,
  item_buy_type_value_1 INTEGER NOT NULL DEFAULT 0,
  goods TEXT NOT NULL DEFAULT '',
  product_id TEXT NOT NULL DEFAULT '',
  reward TEXT NOT NULL DEFAULT '',
  days INTEGER NOT NULL DEFAULT 0,
  buy_limit INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (shop_group_ID, shop_list_no)
);

-- Symbolic names that other tables refer to by id.
CREATE TABLE const (
  const_id INTEGER NOT NULL,
  const TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (const_id)
);

-- One part of a skill with up to five effects; an option id of 0 ends them. Values and chances are in ten-thousandths.
CREATE TABLE devide_skill (
  devide_skill_id INTEGER NOT NULL,
  refernce_devide_skill_sid_skill_desc_id INTEGER NOT NULL DEFAULT 1903,
  devide_skill_sid_skill_desc_id INTEGER NOT NULL DEFAULT 0,
  refernce_devide_skill_sid_skill_desc_id_value_1 TEXT NOT NULL DEFAULT '0',
  refernce_devide_skill_sid_skill_name_id INTEGER NOT NULL DEFAULT 1903,
  devide_skill_sid_skill_name_id INTEGER NOT NULL DEFAULT 0,
  devide_skill_icon TEXT NOT NULL DEFAULT '',
  devide_skill_condition_target INTEGER NOT NULL DEFAULT 0,
  devide_skill_condition INTEGER NOT NULL DEFAULT 0,
  devide_skill_condition_value_1 INTEGER NOT NULL DEFAULT 0,
  devide_skill_condition_value_2 INTEGER NOT NULL DEFAULT 0,
  devide_skill_condition_time INTEGER NOT NULL DEFAULT 0,
  devide_skill_target_choice_array INTEGER NOT NULL DEFAULT 0,
  devide_skill_target_choice INTEGER NOT NULL DEFAULT 0,
  devide_skill_target_selection INTEGER NOT NULL DEFAULT 0,
  devide_skill_target_selection_value_1 INTEGER NOT NULL DEFAULT 0,
  devide_skill_target_selection_value_2 INTEGER NOT NULL DEFAULT 0,
  devide_skill_target_count INTEGER NOT NULL DEFAULT 0,
  refernce_devide_skill_type INTEGER NOT NULL DEFAULT 0,
  refernce_devide_skill_sid_skill_desc_id_value_2 TEXT NOT NULL DEFAULT '0',
  refernce_devide_skill_sid_skill_desc_id_value_3 TEXT NOT NULL DEFAULT '0',
  refernce_devide_skill_sid_skill_desc_id_value_4 TEXT NOT NULL DEFAULT '0',
  refernce_devide_skill_sid_skill_desc_id_value_5 TEXT NOT NULL DEFAULT '0',
  devide_skill_option_ID_1 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_value_1 TEXT NOT NULL DEFAULT '0',
  devide_skill_level_up_point_option_value_1 INTEGER NOT NULL DEFAULT 0,
  refernce_devide_skill_changing_status_1 INTEGER NOT NULL DEFAULT 0,
  devide_skill_overlap_type_ID_1 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_probability_1 INTEGER NOT NULL DEFAULT 0,
  devide_skill_condition_abide_time_1 INTEGER NOT NULL DEFAULT 0,
  devide_skill_chain_value_1 INTEGER NOT NULL DEFAULT 0,
  refernce_devide_skill_option_category_1 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_ID_2 INTEGER NOT NULL DEFAULT 0,
  refernce_devide_skill_changing_status_2 INTEGER NOT NULL DEFAULT 0,
  devide_skill_overlap_type_ID_2 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_probability_2 INTEGER NOT NULL DEFAULT 0,
  devide_skill_condition_abide_time_2 INTEGER NOT NULL DEFAULT 0,
  devide_skill_chain_value_2 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_value_2 TEXT NOT NULL DEFAULT '0',
  refernce_devide_skill_option_category_2 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_ID_3 INTEGER NOT NULL DEFAULT 0,
  refernce_devide_skill_changing_status_3 INTEGER NOT NULL DEFAULT 0,
  devide_skill_overlap_type_ID_3 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_probability_3 INTEGER NOT NULL DEFAULT 0,
  devide_skill_condition_abide_time_3 INTEGER NOT NULL DEFAULT 0,
  devide_skill_chain_value_3 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_value_3 TEXT NOT NULL DEFAULT '0',
  refernce_devide_skill_option_category_3 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_ID_4 INTEGER NOT NULL DEFAULT 0,
  refernce_devide_skill_changing_status_4 INTEGER NOT NULL DEFAULT 0,
  devide_skill_overlap_type_ID_4 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_probability_4 INTEGER NOT NULL DEFAULT 0,
  devide_skill_condition_abide_time_4 INTEGER NOT NULL DEFAULT 0,
  devide_skill_chain_value_4 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_value_4 TEXT NOT NULL DEFAULT '0',
  refernce_devide_skill_option_category_4 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_ID_5 INTEGER NOT NULL DEFAULT 0,
  refernce_devide_skill_changing_status_5 INTEGER NOT NULL DEFAULT 0,
  devide_skill_overlap_type_ID_5 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_probability_5 INTEGER NOT NULL DEFAULT 0,
  devide_skill_condition_abide_time_5 INTEGER NOT NULL DEFAULT 0,
  devide_skill_chain_value_5 INTEGER NOT NULL DEFAULT 0,
  devide_skill_option_value_5 TEXT NOT NULL DEFAULT '0',
  refernce_devide_skill_option_category_5 INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (devide_skill_id)
);

-- Enemy line-ups; an enemy id of 0 ends one, so position 13 stays empty.
CREATE TABLE enemy_deploy (
  enemy_deploy_id INTEGER NOT NULL,
  refernce_enemy_deploy_enemy_column_id_1 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_1 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_1 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_2 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_2 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_2 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_3 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_3 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_3 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_4 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_4 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_4 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_5 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_5 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_5 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_6 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_6 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_6 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_7 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_7 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_7 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_8 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_8 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_8 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_9 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_9 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_9 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_10 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_10 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_10 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_11 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_11 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_11 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_12 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_12 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_12 INTEGER NOT NULL DEFAULT 0,
  refernce_enemy_deploy_enemy_column_id_13 INTEGER NOT NULL DEFAULT 1000,
  enemy_deploy_enemy_id_13 INTEGER NOT NULL DEFAULT 0,
  enemy_add_level_13 INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (enemy_deploy_id)
);

-- Every piece also has an item row of the same id. The stat columns and the two skills are what the server gives
-- a new piece.
CREATE TABLE equipment (
  equipment_id INTEGER NOT NULL,
  equipment_group_id INTEGER NOT NULL DEFAULT 0,
  refernce_equipment_grade_const_ID INTEGER NOT NULL DEFAULT 0,
  refernce_equipment_type_const_ID INTEGER NOT NULL DEFAULT 0,
  refernce_equipment_strengthen_material INTEGER NOT NULL DEFAULT 0,
  equipment_level INTEGER NOT NULL DEFAULT 1,
  refernce_equipment_tribe_type_columm_ID INTEGER NOT NULL DEFAULT 0,
  refernce_equipment_tribe_type_const_ID INTEGER NOT NULL DEFAULT 0,
  equipment_tribe_type INTEGER NOT NULL DEFAULT 0,
  refernce_equipment_slot_type_const_ID INTEGER NOT NULL DEFAULT 0,
  refernce_equipment_strengthen_point_column_ID_1 INTEGER NOT NULL DEFAULT 1401,
  equipment_strengthen_point_ID INTEGER NOT NULL DEFAULT 1,
  equipment_set_skill INTEGER NOT NULL DEFAULT 0,
  refernce_equipment_set_skill_column_ID INTEGER NOT NULL DEFAULT 1400,
  character_base_strength INTEGER NOT NULL DEFAULT 0,
  character_base_hardness INTEGER NOT NULL DEFAULT 0,
  character_base_vitality INTEGER NOT NULL DEFAULT 0,
  character_base_agility INTEGER NOT NULL DEFAULT 0,
  character_base_attack INTEGER NOT NULL DEFAULT 0,
  character_base_defense INTEGER NOT NULL DEFAULT 0,
  character_base_hp INTEGER NOT NULL DEFAULT 0,
  character_critical_probablility INTEGER NOT NULL DEFAULT 0,
  character_critical_probablility_resistance INTEGER NOT NULL DEFAULT 0,
  character_guard_piercing INTEGER NOT NULL DEFAULT 0,
  character_guard_defence INTEGER NOT NULL DEFAULT 0,
  character_attack_hit INTEGER NOT NULL DEFAULT 0,
  character_attack_evasion INTEGER NOT NULL DEFAULT 0,
  devil_skill_id INTEGER NOT NULL DEFAULT 0,
  heaven_skill_id INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (equipment_id)
);

-- How each of the three devil shop slots is opened.
CREATE TABLE equipment_devil_shop (
  equipment_devil_shop_ID INTEGER NOT NULL,
  refernce_devil_shop_slot_open_type_const_ID INTEGER NOT NULL DEFAULT 0,
  devil_shop_slot_open_value INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (equipment_devil_shop_ID)
);

-- Experience for each level of the devil (group 1) and heaven (group 2) skills.
CREATE TABLE equipment_fusion (
  equipment_fusiont_group_id INTEGER NOT NULL,
  equipment_fusiont_level INTEGER NOT NULL,
  equipment_fusiont_skill_level_up_type_value INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (equipment_fusiont_group_id, equipment_fusiont_level)
);

-- One row per bonus tier of a set.
CREATE TABLE equipment_set (
  equipment_set INTEGER NOT NULL,
  equipment_set_skill_min_value INTEGER NOT NULL,
  refernce_equipment_set_sid_item_name_column_ID INTEGER NOT NULL DEFAULT 1903,
  equipment_set_sid_item_name_ID INTEGER NOT NULL DEFAULT 0,
  refernce_equipment_set_skill_1_column_ID_1 INTEGER NOT NULL DEFAULT 1200,
  equipment_set_skill_1 INTEGER NOT NULL DEFAULT 0,
  refernce_equipment_set_string_1 INTEGER NOT NULL DEFAULT 1903,
  equipment_set_skill_string_1 INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (equipment_set, equipment_set_skill_min_value)
);

-- The price of reaching an enhancement level.
CREATE TABLE equipment_strengthen_material (
  equipment_strengthen_equipment_material_Lv INTEGER NOT NULL,
  equipment_material_money_ID INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_1 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_2 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_3 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_4 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_5 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_6 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_7 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_8 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_9 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_10 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_1 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_2 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_3 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_4 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_5 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_6 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_7 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_8 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_9 INTEGER NOT NULL DEFAULT 0,
  equipment_material_ID_value_10 INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (equipment_strengthen_equipment_material_Lv)
);

-- What reaching an enhancement level adds to each stat of a piece.
CREATE TABLE equipment_strengthen_point (
  refernce_equipment_strengthen_type_group_ID INTEGER NOT NULL,
  equipment_strengthen_level INTEGER NOT NULL,
  equipment_strengthen_grade_d_up_point INTEGER NOT NULL DEFAULT 0,
  equipment_strengthen_grade_c_up_point INTEGER NOT NULL DEFAULT 0,
  equipment_strengthen_grade_b_up_point INTEGER NOT NULL DEFAULT 0,
  equipment_strengthen_grade_a_up_point INTEGER NOT NULL DEFAULT 0,
  equipment_strengthen_grade_s_up_point INTEGER NOT NULL DEFAULT 0,
  equipment_strengthen_grade_r_up_point INTEGER NOT NULL DEFAULT 0,
  equipment_strengthen_grade_sr_up_point INTEGER NOT NULL DEFAULT 0,
  equipment_strengthen_grade_ssr_up_point INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (refernce_equipment_strengthen_type_group_ID, equipment_strengthen_level)
);

-- Banners and offers of the draw screens.
CREATE TABLE gacha_shop (
  shop_group_ID INTEGER NOT NULL,
  shop_list_no INTEGER NOT NULL,
  item_id_1 INTEGER NOT NULL DEFAULT 0,
  refernce_item_buy_const_id_1 INTEGER NOT NULL DEFAULT 0,
  item_buy_value_1 INTEGER NOT NULL DEFAULT 0,
  refernce_item_buy_button_value_id_1 INTEGER NOT NULL DEFAULT 0,
  refernce_item_buy_column_id_1 INTEGER NOT NULL DEFAULT 0,
  item_buy_id_1 INTEGER NOT NULL DEFAULT 0,
  refernce_item_buy_const_id_2 INTEGER NOT NULL DEFAULT 0,
  item_buy_value_2 INTEGER NOT NULL DEFAULT 0,
  refernce_item_buy_button_value_id_2 INTEGER NOT NULL DEFAULT 0,
  item_buy_id_2 INTEGER NOT NULL DEFAULT 0,
  item_sell_value_1 INTEGER NOT NULL DEFAULT 0,
  offer_item_id INTEGER NOT NULL DEFAULT 0,  -- these two are the server's
  purchase_limit INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (shop_group_ID, shop_list_no)
);

-- The server's. A prize of 0 percent is the guaranteed result; the good 0 is the banner's featured piece.
CREATE TABLE gacha_prize (
  shop_group_ID INTEGER NOT NULL,
  prize_no INTEGER NOT NULL,
  percent INTEGER NOT NULL DEFAULT 0,
  amount INTEGER NOT NULL DEFAULT 1,
  goods TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (shop_group_ID, prize_no)
);

-- The server's: the emeralds that a claim of the richness tree costs and gives.
CREATE TABLE gacha_tree (
  level INTEGER NOT NULL,
  price INTEGER NOT NULL DEFAULT 0,
  least INTEGER NOT NULL DEFAULT 0,
  most INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (level)
);

-- A refernce_* column holds one of these ids to say in which table its neighbour is looked up.
CREATE TABLE index_column (
  table_index_id INTEGER NOT NULL,
  _index_name TEXT NOT NULL DEFAULT '',
  table_index_column_name TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (table_index_id)
);

-- Package: 20 character and spirit pieces, 30 consumables and board pieces, 50 jewels, 100 to 140 equipment,
-- 200 set pieces. Ids lie below 200 or above 100000, so that one number names a currency, a character or an item.
CREATE TABLE item (
  item_id INTEGER NOT NULL,
  refernce_item_title_name INTEGER NOT NULL DEFAULT 1902,
  item_title_name INTEGER NOT NULL DEFAULT 0,
  refernce_item_second_name INTEGER NOT NULL DEFAULT 1902,
  item_second_name INTEGER NOT NULL DEFAULT 0,
  item_type_package_id INTEGER NOT NULL DEFAULT 0,
  item_type_id INTEGER NOT NULL DEFAULT 0,
  item_type_sub_value_1 TEXT NOT NULL DEFAULT '0',
  item_type_sub_value_2 INTEGER NOT NULL DEFAULT 0,
  item_type_sub_value_3 INTEGER NOT NULL DEFAULT 0,
  refernce_item_link_column_id INTEGER NOT NULL DEFAULT 0,
  refernce_item_link_const_id INTEGER NOT NULL DEFAULT 0,
  item_link_value INTEGER NOT NULL DEFAULT 0,
  refernce_item_cast_reward_id INTEGER NOT NULL DEFAULT 0,
  item_cast_reward_value INTEGER NOT NULL DEFAULT 0,
  item_cast_reward_refernce_group_id INTEGER NOT NULL DEFAULT 0,
  item_devildom_equip_group_id INTEGER NOT NULL DEFAULT 0,
  refernce_devildom_equip_item_buy_type INTEGER NOT NULL DEFAULT 0,
  item_devildom_equip_buy_value INTEGER NOT NULL DEFAULT 0,
  refernce_item_sell_type INTEGER NOT NULL DEFAULT 0,
  item_sell_value INTEGER NOT NULL DEFAULT 0,
  item_icon_image TEXT NOT NULL DEFAULT '',
  item_icon_grade_path TEXT NOT NULL DEFAULT '',
  refernce_item_set_disassemble_type_column_ID INTEGER NOT NULL DEFAULT 0,
  refernce_item_set_disassemble_type_const_ID INTEGER NOT NULL DEFAULT 0,
  item_set_disassemble_ID INTEGER NOT NULL DEFAULT 0,
  item_set_disassemble_value INTEGER NOT NULL DEFAULT 0,
  refernce_item_spirit_disassemble_type_column_ID INTEGER NOT NULL DEFAULT 0,
  refernce_item_spirit_disassemble_type_const_ID INTEGER NOT NULL DEFAULT 0,
  item_spirit_disassemble_ID INTEGER NOT NULL DEFAULT 0,
  item_spirit_disassemble_value INTEGER NOT NULL DEFAULT 0,
  refernce_heaven_equip_item_buy_type_1 INTEGER NOT NULL DEFAULT 0,
  item_heaven_equip_buy_value_1 INTEGER NOT NULL DEFAULT 0,
  refernce_heaven_equip_item_buy_type_2 INTEGER NOT NULL DEFAULT 0,
  item_heaven_equip_buy_value_2 INTEGER NOT NULL DEFAULT 0,
  item_equipment_set_piece_value INTEGER NOT NULL DEFAULT 0,
  refernce_item_text INTEGER NOT NULL DEFAULT 1902,
  item_text INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (item_id)
);

-- Server only. The daily reward of the league's ranks down to `lowest_rank`.
CREATE TABLE league_reward (
  lowest_rank INTEGER NOT NULL,
  goods TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (lowest_rank)
);

-- Server only. The league's computer opponents; the id is the starting rank, `team` the heroes in slot order.
CREATE TABLE league_rival (
  rival_id INTEGER NOT NULL,
  nickname TEXT NOT NULL DEFAULT '',
  level INTEGER NOT NULL DEFAULT 1,
  team TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (rival_id)
);

-- Server only. What one of an item costs in league points.
CREATE TABLE league_shop (
  list_no INTEGER NOT NULL,
  item_id INTEGER NOT NULL DEFAULT 0,
  price INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (list_no)
);

-- Quests and their point milestones.
CREATE TABLE main_mission (
  mission_group_ID INTEGER NOT NULL,
  mission_group_index INTEGER NOT NULL DEFAULT 0,
  mission_index_key INTEGER NOT NULL DEFAULT 0,
  refernce_mission_reward_column_id_1 INTEGER NOT NULL DEFAULT 0,
  refernce_mission_reward_const_id_1 INTEGER NOT NULL DEFAULT 0,
  mission_reward_id_1 INTEGER NOT NULL DEFAULT 0,
  mission_reward_value_1 INTEGER NOT NULL DEFAULT 0,
  mission_reach_value INTEGER NOT NULL DEFAULT 0,
  refernce_mission_title_text INTEGER NOT NULL DEFAULT 1900,
  mission_title_text INTEGER NOT NULL DEFAULT 0,
  refernce_mission_sub_text INTEGER NOT NULL DEFAULT 1900,
  mission_sub_text INTEGER NOT NULL DEFAULT 0,
  refernce_mission_reward_column_id_2 INTEGER NOT NULL DEFAULT 0,
  refernce_mission_reward_const_id_2 INTEGER NOT NULL DEFAULT 0,
  mission_reward_id_2 INTEGER NOT NULL DEFAULT 0,
  mission_reward_value_2 INTEGER NOT NULL DEFAULT 0,
  refernce_mission_reward_column_id_3 INTEGER NOT NULL DEFAULT 0,
  refernce_mission_reward_const_id_3 INTEGER NOT NULL DEFAULT 0,
  mission_reward_id_3 INTEGER NOT NULL DEFAULT 0,
  mission_reward_value_3 INTEGER NOT NULL DEFAULT 0,
  -- Read by the server only: the requests, parted by blanks, that count towards a quest.
  counted_events TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (mission_group_ID, mission_group_index, mission_index_key)
);

-- Read by the server only: what each day of the quest campaign gives, an item or a currency.
CREATE TABLE campaign_reward (
  day INTEGER NOT NULL,
  good INTEGER NOT NULL,
  count INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (day)
);

-- Read by the server only.
CREATE TABLE help_topic (
  topic INTEGER NOT NULL,
  message TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (topic)
);

-- Tuning values; the meaning of each column depends on the row.
CREATE TABLE parameter (
  parameter_id INTEGER NOT NULL,
  refernce_parameter_column_id_1 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_1 INTEGER NOT NULL DEFAULT 0,
  parameter_value_1 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_2 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_2 INTEGER NOT NULL DEFAULT 0,
  parameter_value_2 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_3 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_3 INTEGER NOT NULL DEFAULT 0,
  parameter_value_3 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_4 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_4 INTEGER NOT NULL DEFAULT 0,
  parameter_value_4 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_5 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_5 INTEGER NOT NULL DEFAULT 0,
  parameter_value_5 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_6 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_6 INTEGER NOT NULL DEFAULT 0,
  parameter_value_6 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_7 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_7 INTEGER NOT NULL DEFAULT 0,
  parameter_value_7 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_8 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_8 INTEGER NOT NULL DEFAULT 0,
  parameter_value_8 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_9 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_9 INTEGER NOT NULL DEFAULT 0,
  parameter_value_9 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_10 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_10 INTEGER NOT NULL DEFAULT 0,
  parameter_value_10 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_11 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_11 INTEGER NOT NULL DEFAULT 0,
  parameter_value_11 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_12 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_12 INTEGER NOT NULL DEFAULT 0,
  parameter_value_12 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_13 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_13 INTEGER NOT NULL DEFAULT 0,
  parameter_value_13 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_14 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_14 INTEGER NOT NULL DEFAULT 0,
  parameter_value_14 NUMERIC NOT NULL DEFAULT 0,
  refernce_parameter_column_id_15 INTEGER NOT NULL DEFAULT 0,
  refernce_parameter_const_id_15 INTEGER NOT NULL DEFAULT 0,
  parameter_value_15 NUMERIC NOT NULL DEFAULT 0,
  PRIMARY KEY (parameter_id)
);

-- The title, summary and body of each kind of mail.
CREATE TABLE post_string (
  post_string_id INTEGER NOT NULL,
  refernce_post_string_title_id INTEGER NOT NULL DEFAULT 1902,
  post_string_title_id INTEGER NOT NULL DEFAULT 0,
  refernce_post_string_summary_id INTEGER NOT NULL DEFAULT 1902,
  post_string_summary_id INTEGER NOT NULL DEFAULT 0,
  refernce_post_string_content_id INTEGER NOT NULL DEFAULT 1902,
  post_string_content_id INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (post_string_id)
);

-- Offering values and the featured piece of a banner.
CREATE TABLE reward (
  reward_id INTEGER NOT NULL,
  reward_item_value_1 INTEGER NOT NULL DEFAULT 0,
  refernce_reward_single_id_1 INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (reward_id)
);

-- Offers of the normal shop and, in group 3, the crystal shop. The columns from `item_id` on are the server's:
-- `price` is before the `sale` percentage, or that of a crystal's first level; a `buy_limit` of 0 is no limit.
CREATE TABLE shop (
  shop_group_ID INTEGER NOT NULL,
  shop_list_no INTEGER NOT NULL,
  refernce_item_buy_const_id_1 INTEGER NOT NULL DEFAULT 0,
  item_buy_id_1 INTEGER NOT NULL DEFAULT 0,
  refernce_item_buy_const_id_2 INTEGER NOT NULL DEFAULT 0,
  item_buy_id_2 INTEGER NOT NULL DEFAULT 0,
  item_id INTEGER NOT NULL DEFAULT 0,
  item_give_value INTEGER NOT NULL DEFAULT 1,
  price INTEGER NOT NULL DEFAULT 0,
  sale INTEGER NOT NULL DEFAULT 0,
  buy_limit INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (shop_group_ID, shop_list_no)
);

-- The emerald price of the day's n-th gold purchase.
CREATE TABLE shop_gold (
  shop_gold_id INTEGER NOT NULL,
  shop_gold_buy_type_value INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (shop_gold_id)
);

-- Spirit board types; type 1 is the board that every character starts with.
CREATE TABLE spirit_base (
  spirit_base_id INTEGER NOT NULL,
  spirit_summon_slot_value INTEGER NOT NULL DEFAULT 0,
  spirit_base_total_slot_value INTEGER NOT NULL DEFAULT 0,
  refernce_spirit_base_grade_const_ID INTEGER NOT NULL DEFAULT 0,
  spirit_string INTEGER NOT NULL DEFAULT 0,
  refernce_spirit_base_slot_1_type_ID INTEGER NOT NULL DEFAULT 0,
  Slot_PosIndex_1 INTEGER NOT NULL DEFAULT 0,
  spirit_base_slot_1_condition_slot INTEGER NOT NULL DEFAULT 0,
  refernce_spirit_base_slot_2_type_ID INTEGER NOT NULL DEFAULT 0,
  Slot_PosIndex_2 INTEGER NOT NULL DEFAULT 0,
  spirit_base_slot_2_condition_slot INTEGER NOT NULL DEFAULT 0,
  refernce_spirit_base_slot_3_type_ID INTEGER NOT NULL DEFAULT 0,
  Slot_PosIndex_3 INTEGER NOT NULL DEFAULT 0,
  spirit_base_slot_3_condition_slot INTEGER NOT NULL DEFAULT 0,
  refernce_spirit_base_slot_4_type_ID INTEGER NOT NULL DEFAULT 0,
  Slot_PosIndex_4 INTEGER NOT NULL DEFAULT 0,
  spirit_base_slot_4_condition_slot INTEGER NOT NULL DEFAULT 0,
  refernce_spirit_base_slot_5_type_ID INTEGER NOT NULL DEFAULT 0,
  Slot_PosIndex_5 INTEGER NOT NULL DEFAULT 0,
  spirit_base_slot_5_condition_slot INTEGER NOT NULL DEFAULT 0,
  refernce_spirit_base_slot_6_type_ID INTEGER NOT NULL DEFAULT 0,
  Slot_PosIndex_6 INTEGER NOT NULL DEFAULT 0,
  spirit_base_slot_6_condition_slot INTEGER NOT NULL DEFAULT 0,
  refernce_spirit_base_slot_7_type_ID INTEGER NOT NULL DEFAULT 0,
  Slot_PosIndex_7 INTEGER NOT NULL DEFAULT 0,
  spirit_base_slot_7_condition_slot INTEGER NOT NULL DEFAULT 0,
  refernce_spirit_base_slot_8_type_ID INTEGER NOT NULL DEFAULT 0,
  Slot_PosIndex_8 INTEGER NOT NULL DEFAULT 0,
  spirit_base_slot_8_condition_slot INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (spirit_base_id)
);

-- Enemy bonuses are in ten-thousandths.
CREATE TABLE stage (
  stage_id INTEGER NOT NULL,
  stage_normal_add_attack_percent INTEGER NOT NULL DEFAULT 0,
  stage_normal_add_defence_percent INTEGER NOT NULL DEFAULT 0,
  stage_normal_add_hp_percent INTEGER NOT NULL DEFAULT 0,
  stage_normal_add_critical_on_percent INTEGER NOT NULL DEFAULT 0,
  stage_normal_add_critical_attack_percent INTEGER NOT NULL DEFAULT 0,
  stage_boss_add_attack_percent INTEGER NOT NULL DEFAULT 0,
  stage_boss_add_defence_percent INTEGER NOT NULL DEFAULT 0,
  stage_boss_add_hp_percent INTEGER NOT NULL DEFAULT 0,
  stage_boss_add_critical_on_percent INTEGER NOT NULL DEFAULT 0,
  stage_boss_add_critical_attack_percent INTEGER NOT NULL DEFAULT 0,
  refernce_deploy_enemy_normal_start_id INTEGER NOT NULL DEFAULT 1300,
  stage_deploy_enemy_normal_start_id INTEGER NOT NULL DEFAULT 0,
  refernce_stage_deploy_enemy_normal_end_id INTEGER NOT NULL DEFAULT 1300,
  stage_deploy_enemy_normal_end_id INTEGER NOT NULL DEFAULT 0,
  refernce_deploy_enemy_boss_id INTEGER NOT NULL DEFAULT 1300,
  stage_deploy_enemy_boss_id INTEGER NOT NULL DEFAULT 0,
  stage_title_string INTEGER NOT NULL DEFAULT 0,
  stage_select_image TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (stage_id)
);

-- Server only. The pay of a story win; `equipment` lists what may drop, with weights for counts.
CREATE TABLE stage_reward (
  stage_id INTEGER NOT NULL,
  gold INTEGER NOT NULL DEFAULT 0,
  experience INTEGER NOT NULL DEFAULT 0,
  drop_percent INTEGER NOT NULL DEFAULT 0,
  equipment TEXT NOT NULL DEFAULT '',
  boss_goods TEXT NOT NULL DEFAULT '',
  first_clear TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (stage_id)
);

-- Messages. Unlike the other text tables, its key column has no _id suffix.
CREATE TABLE string_msg (
  string_msg INTEGER NOT NULL,
  Kor TEXT NOT NULL DEFAULT '',
  Japanese TEXT NOT NULL DEFAULT '',
  English TEXT NOT NULL DEFAULT '',
  Chinese TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (string_msg)
);

-- Draw rate texts.
CREATE TABLE string_shop (
  string_shop_id INTEGER NOT NULL,
  Kor TEXT NOT NULL DEFAULT '',
  Japanese TEXT NOT NULL DEFAULT '',
  English TEXT NOT NULL DEFAULT '',
  Chinese TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (string_shop_id)
);

-- Skill names and descriptions.
CREATE TABLE string_skill (
  string_skill_id INTEGER NOT NULL,
  Kor TEXT NOT NULL DEFAULT '',
  Japanese TEXT NOT NULL DEFAULT '',
  English TEXT NOT NULL DEFAULT '',
  Chinese TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (string_skill_id)
);

-- Names and descriptions of characters, items and boards, and mail texts.
CREATE TABLE string_text (
  string_text_id INTEGER NOT NULL,
  Kor TEXT NOT NULL DEFAULT '',
  Japanese TEXT NOT NULL DEFAULT '',
  English TEXT NOT NULL DEFAULT '',
  Chinese TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (string_text_id)
);

-- Labels. Most ids are numbers, a few are texts such as "880_a".
CREATE TABLE string_ui (
  string_ui_id NUMERIC NOT NULL,
  Kor TEXT NOT NULL DEFAULT '',
  Japanese TEXT NOT NULL DEFAULT '',
  English TEXT NOT NULL DEFAULT '',
  Chinese TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (string_ui_id)
);

-- The version of this database.
CREATE TABLE ver_log (
  ver_log INTEGER NOT NULL,
  PRIMARY KEY (ver_log)
);

-- Type 1 rows hold a benefit for each level (benefit 1 the thresholds); type 2 rows list the benefits shown.
CREATE TABLE vip_system (
  type_no INTEGER NOT NULL,
  list_no INTEGER NOT NULL,
  string_id INTEGER NOT NULL DEFAULT 0,
  VIP0 TEXT NOT NULL DEFAULT '',
  VIP1 TEXT NOT NULL DEFAULT '',
  VIP2 TEXT NOT NULL DEFAULT '',
  VIP3 TEXT NOT NULL DEFAULT '',
  VIP4 TEXT NOT NULL DEFAULT '',
  VIP5 TEXT NOT NULL DEFAULT '',
  VIP6 TEXT NOT NULL DEFAULT '',
  VIP7 TEXT NOT NULL DEFAULT '',
  VIP8 TEXT NOT NULL DEFAULT '',
  VIP9 TEXT NOT NULL DEFAULT '',
  VIP10 TEXT NOT NULL DEFAULT '',
  VIP11 TEXT NOT NULL DEFAULT '',
  VIP12 TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (type_no, list_no)
);

-- Read by the server only: the mail of a new account. Goods are written "301x5000 80x20" (id, "x", count).
CREATE TABLE welcome_mail (
  post_string_id INTEGER NOT NULL,
  goods TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (post_string_id)
);

-- Read by the server only: what a new account holds beside its character. It is for goods that mail cannot bring.
CREATE TABLE starting_goods (
  id INTEGER NOT NULL,
  count INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (id)
);
