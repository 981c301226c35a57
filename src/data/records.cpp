/*
 * Adds up stats and makes the copies of characters, units, spirit cards and spirit boards that a
 * battle works on. Unit::Clone copies the character part through copyForBattle, then the unit's
 * own fields, and last the spirit board, whose cards are cloned in turn and whose skills get the
 * new unit as caster. The Init methods empty a unit's skills and effects and set its team.
 */
#include "battle/skill.h"
#include "data/spirit.h"
#include "data/unit.h"
#include "engine/core/log.h"

// Adds field by field into this object, so a new stat has to be added here to count in the sums.
void Add_Stats::add(const Add_Stats& other) {
    m_character_base_strength += other.m_character_base_strength;
    m_character_base_hardness += other.m_character_base_hardness;
    m_character_base_vitality += other.m_character_base_vitality;
    m_character_base_agility += other.m_character_base_agility;
    m_character_base_attack += other.m_character_base_attack;
    m_character_base_defense += other.m_character_base_defense;
    m_character_base_hp += other.m_character_base_hp;
    m_character_critical_probablility += other.m_character_critical_probablility;
    m_character_critical_attack += other.m_character_critical_attack;
    m_character_critical_probablility_resistance += other.m_character_critical_probablility_resistance;
    m_character_critical_attack_defense += other.m_character_critical_attack_defense;
    m_character_guard_probablility += other.m_character_guard_probablility;
    m_character_guard_piercing += other.m_character_guard_piercing;
    m_character_guard_defence += other.m_character_guard_defence;
    m_character_attack_hit += other.m_character_attack_hit;
    m_character_attack_evasion += other.m_character_attack_evasion;
}

// A key with an empty value is a free socket: one filled entry and two empty ones give 2.
int jewel_Group::freeCount() const {
    int count = 0;
    for (const auto& [serverId, socketed] : m_Dic_Jewel_Info) count += socketed ? 0 : 1;
    return count;
}

// A null source leaves the default values. Fields not listed here keep their defaults in the copy
// as well.
Equipment::Equipment(const Equipment* source) {
    if (!source) return;
    m_Index = source->m_Index;
    m_ID = source->m_ID;
    m_Name = source->m_Name;
    m_Second_Name = source->m_Second_Name;
    m_Text = source->m_Text;
    m_Equipment_Stats = source->m_Equipment_Stats;
}

// Assigning through references to the two base classes replaces only those parts of the record;
// its other fields keep their values.
void CharacterRecord::takeTemplate(const CharacterRecord& source) {
    static_cast<CharacterCatalogue&>(*this) = source;
    static_cast<Add_Stats&>(*this) = source;
}

std::vector<SkillPartPtr> CharacterRecord::triggerParts(const std::string& key) const {
    return m_Dic_Situation_Skill->get(key);
}

void CharacterRecord::copyForBattle(const CharacterRecord& source) {
    *this = source;
    // The assignment above copied the equipment pointers, so each filled slot now gets an
    // Equipment of its own. Empty slots stay empty.
    for (auto slot : EquipmentSlots) {
        if (source.*slot) this->*slot = std::make_shared<Equipment>((source.*slot).get());
    }

    // What a battle copy goes without.
    m_Base_Index = m_character_rarity_base_key = m_character_rarity_index = m_character_awaken_level = 0;
    // These resets must follow the assignment from `source`, which would overwrite them.
    m_Rank.clear();
    character_background.clear();
    character_home_illustration_position_x = character_home_illustration_position_y = 0;
    character_team_illustration_position_x = character_team_illustration_position_y = 0;
    character_home_illustration_scale = character_team_illustration_scale = 0;
    m_character_attack_hit = m_character_attack_evasion = 0;
    m_character_final_bloodsucking = m_character_hp_recovery = 0;
    add_Percent_bloodsucking = add_Percent_hp_recovery = 0;
}

// The result is a plain Unit even when the source is a PlayerUnit or an EnemyUnit; its side is
// carried by m_Team. copyForBattle knows only the character part, so a new field of Unit reaches
// the copy only if it is added here.
UnitPtr Unit::Clone() const {
    auto copy = std::make_shared<Unit>();
    copy->copyForBattle(*this);
    copy->m_Team = m_Team;
    copy->m_IsActive = m_IsActive;
    copy->m_Organization_SortOrder = m_Organization_SortOrder;
    copy->m_Organization_SortOrder_Battle = m_Organization_SortOrder_Battle;
    copy->m_Battle_SortOrder = m_Battle_SortOrder;
    copy->m_character_final_Shield = m_character_final_Shield;
    copy->m_Add_Guard_Percent = m_Add_Guard_Percent;
    copy->m_Add_Percent_Attack = m_Add_Percent_Attack;
    copy->m_Add_Temp_Percent_Attack = m_Add_Temp_Percent_Attack;
    copy->m_Add_Attack_Success = m_Add_Attack_Success;
    copy->m_Damage_Dropped = m_Damage_Dropped;
    copy->m_Dic_Passive = m_Dic_Passive;
    copy->m_Dic_Buff = m_Dic_Buff;
    copy->m_Dic_DeBuff = m_Dic_DeBuff;
    // The new unit must already be held by its shared pointer, as the board's skills receive that
    // pointer as their caster. A unit without a board skips this.
    if (m_SpiritBoard) copy->m_SpiritBoard = SpiritBoard::copyFor(*m_SpiritBoard, copy);

    if (!m_List_Skill.empty()) engine::logWarning("이거 실행안되나");
    copy->m_List_Skill = m_List_Skill;
    // The lists hold pointers to the same skills, so after this loop the copy is the caster of
    // those skills.
    for (const auto& skill : m_List_Skill) skill->setCaster(copy);
    return copy;
}

void Unit::Init() {
    m_List_Skill.clear();
    for (auto* effects :
         {&m_Dic_Buff, &m_Dic_DeBuff, &m_Dic_Passive, &m_Dic_Skill_Prev, &m_Dic_Skill_Next, &m_Dic_Skill_End}) {
        effects->clear();
    }
    // This map is reached through a pointer, which must be set before Init is called.
    m_Dic_Situation_Skill->clear();
    // A board that is already there is kept with its cards; only a missing one is created.
    if (!m_SpiritBoard) m_SpiritBoard = std::make_shared<SpiritBoard>();
}

void PlayerUnit::Init() {
    Unit::Init();
    m_Team = Team::PLAYER;
}

void EnemyUnit::Init() {
    Unit::Init();
    m_Team = Team::ENEMY;
}

// The card is not yet tied to a board: copyFor sets its board, its sort order and the caster of
// its skills.
SpiritCardPtr SpiritCard::Clone() const {
    auto copy = std::make_shared<SpiritCard>();
    copy->copyForBattle(*this);
    // Cleared after copyForBattle, which leaves these two as they are in the source.
    copy->m_character_final_Hit = copy->m_character_final_Evasion = 0;
    copy->m_List_SpiritSkill_PlayBase = m_List_SpiritSkill_PlayBase;
    return copy;
}

SpiritBoardPtr SpiritBoard::copyFor(const SpiritBoard& source, const UnitPtr& owner) {
    auto board = std::make_shared<SpiritBoard>();
    board->m_SlotCnt = source.m_SlotCnt;
    board->m_Type = source.m_Type;
    board->m_Rank = source.m_Rank;
    board->m_Level = source.m_Level;
    board->m_IsMount = source.m_IsMount;
    board->m_MountUnit_ID = source.m_MountUnit_ID;
    board->m_Spirit_Gauge = source.m_Spirit_Gauge;
    board->m_Basic_Spirit_Gauge = source.m_Basic_Spirit_Gauge;
    // Empty slots are left out, and the others keep their numbers: cards in slots 1 and 3 with an
    // empty slot 2 give a board with the keys 1 and 3.
    for (const auto& [slot, stored] : source.m_Dic_SpiritCard) {
        if (!stored) continue;
        auto card = stored->Clone();
        card->m_SpiritBoard = board;
        // The order comes from the slot's key, whatever the stored card held.
        card->m_SortOrder = slot;
        for (const auto& skill : card->m_List_SpiritSkill_PlayBase) skill->setCaster(owner);
        // Moved last, as the pointer is empty afterwards and the lines above still need it.
        board->m_Dic_SpiritCard[slot] = std::move(card);
    }
    return board;
}
