/*
 * Turns the server's character and board entries into the units, spirit cards and boards that the
 * user data holds, and sets the line-ups. Set_Character passes entries through AddCharData to
 * fileCharacter, which refreshes an owned record or builds a new one and files it in two lists:
 * all records, and the best step for each base key. Set_SpiritBoard builds boards and marks the
 * cards on them; attachSpiritBoards then links boards to wearers and cards to boards. So equipment
 * must be held before the characters that wear it are filed, and cards before the boards that
 * carry them.
 */
#include "data/data_manager.h"
#include "data/master.h"
#include "data/master_reads.h"
#include "data/query_log.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"spirit_base",
     "spirit_base_id spirit_summon_slot_value spirit_base_total_slot_value refernce_spirit_base_grade_const_ID "
     "spirit_string refernce_spirit_base_slot_1_type_ID Slot_PosIndex_1 spirit_base_slot_1_condition_slot "
     "refernce_spirit_base_slot_2_type_ID Slot_PosIndex_2 spirit_base_slot_2_condition_slot "
     "refernce_spirit_base_slot_3_type_ID Slot_PosIndex_3 spirit_base_slot_3_condition_slot "
     "refernce_spirit_base_slot_4_type_ID Slot_PosIndex_4 spirit_base_slot_4_condition_slot "
     "refernce_spirit_base_slot_5_type_ID Slot_PosIndex_5 spirit_base_slot_5_condition_slot "
     "refernce_spirit_base_slot_6_type_ID Slot_PosIndex_6 spirit_base_slot_6_condition_slot "
     "refernce_spirit_base_slot_7_type_ID Slot_PosIndex_7 spirit_base_slot_7_condition_slot "
     "refernce_spirit_base_slot_8_type_ID Slot_PosIndex_8 spirit_base_slot_8_condition_slot"},
}};

}  // namespace

using namespace engine;

namespace qel {
namespace {

constexpr int BoardBigCategory = 2001;
constexpr int BoardMiddleCategory = 2020;

// Linear search in list order. A miss gives a null pointer, so each result needs a test before
// use.
template <class Pointer>
Pointer findById(const std::vector<Pointer>& list, int id) {
    const auto found =
        std::find_if(list.begin(), list.end(), [id](const auto& each) { return each->m_character_ID == id; });
    return found == list.end() ? nullptr : *found;
}

template <class Pointer>
Pointer findByBaseKey(const std::vector<Pointer>& list, int key) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->m_character_rarity_base_key != key) continue;
        // A lookup also stamps the record with its current position, which addToRoster needs to
        // replace the entry in place. The stamp is only as fresh as the last lookup that found the
        // record.
        list[i]->m_Base_Index = static_cast<int>(i);
        return list[i];
    }
    return nullptr;
}

// Files a record in the full list and keeps one record per base key in bestSteps, the one with the
// highest rarity index. With index 2 held for a key, a record of index 3 takes its place, while
// index 1 or another 2 goes into the full list only.
template <class Pointer>
void addToRoster(const Pointer& record, std::vector<Pointer>& all, std::vector<Pointer>& bestSteps) {
    all.push_back(record);
    const auto held = findByBaseKey(bestSteps, record->m_character_rarity_base_key);
    if (!held) {
        bestSteps.push_back(record);
    } else if (held->m_character_rarity_index < record->m_character_rarity_index) {
        // The held record's index was written by the lookup just above, so it is valid here.
        // Replacing in place keeps the order of the other keys.
        bestSteps.at(held->m_Base_Index) = record;
    }
}

// Id 0 counts as no data: creation stops at once, while a refresh skips the growth values and only
// recomputes the final stats.
bool isGiven(const Character& character) { return character.character_id != 0; }

// Overwrites the growth values but no final stat, so each caller runs a final status pass
// afterwards.
void takeGrowth(CharacterRecord& record, const Character& character) {
    record.m_character_ID = character.character_id;
    record.m_character_base_strength = character.character_base_strength;
    record.m_character_base_hardness = character.character_base_hardness;
    record.m_character_base_vitality = character.character_base_vitality;
    record.m_character_base_agility = character.character_base_agility;
    record.m_character_awaken_level = character.character_awaken_level;
    record.star = character.star;
    record.starExp = character.starExp;
    record.starIndex = character.starIndex;

    // These bonuses are in ten-thousandths, since rebuildFinalStats divides them by 10000: a value
    // of 2500 raises the stat by a quarter.
    const auto& bonus = character.awaken_add_stat_percent;
    record.add_Percent_attack = bonus.character_base_attack;
    record.add_Percent_defense = bonus.character_base_defense;
    record.add_Percent_hp = bonus.character_base_hp;
    record.add_Percent_critical_probablility = bonus.character_critical_probablility;
    record.add_Percent_critical_attack = bonus.character_critical_attack;
    record.add_Percent_critical_probablility_resistance = bonus.character_critical_probablility_resistance;
    record.add_Percent_attack_hit = bonus.character_attack_hit;
    record.add_Percent_attack_evasion = bonus.character_attack_evasion;
    record.add_Percent_guard_piercing = bonus.character_guard_piercing;
    record.add_Percent_guard_defence = bonus.character_guard_defence;
    record.add_Percent_bloodsucking = bonus.character_bloodsucking;
    record.add_Percent_hp_recovery = bonus.character_hp_recovery;
}

void takeWornEquipment(CharacterRecord& record, const Character::Character_equip_item& worn) {
    // The order must match EquipmentSlots, because entry n is written to the member that
    // EquipmentSlots[n] names. Moving an entry here alone would put pieces into the wrong slots.
    const std::array entries{&worn.top,     &worn.pants,    &worn.shoes,  &worn.belt, &worn.potion,
                             &worn.earring, &worn.necklace, &worn.bangle, &worn.ring, &worn.magic_book};
    for (size_t slot = 0; slot < entries.size(); ++slot) {
        const std::string& serverId = entries[slot]->server_id;
        if (serverId.empty()) continue;
        // The result is stored even when it is null, so a piece that is not held leaves the slot
        // empty and Calculation_Add_Stats passes over it.
        const auto& piece = record.*EquipmentSlots[slot] = userData().m_Dic_Equipment.get(serverId);
        if (!piece) logWarning("character {} wears equipment {}, which is not held", record.m_character_ID, serverId);
    }
}

/// A board's own row, as the log shows it: its gauge, its slot count, its grade and its name.
std::string boardQuery() {
    // Each of the four question marks takes the same board id. buildBoard reads the columns by
    // position, 0 to 3, so a change of order here has to be made there too.
    return "select ( select spirit_summon_slot_value from spirit_base where spirit_base_id = ? ),( select "
           "spirit_base_total_slot_value from spirit_base where spirit_base_id = ? ), (select "
           "refernce_spirit_base_grade_const_ID from spirit_base where spirit_base_id = ?), (select spirit_string "
           "from spirit_base where spirit_base_id = ?) from spirit_base limit 1";
}

/// A slot's own query, as the log shows it: its type, place and condition, and the text of its type.
std::string slotQuery(int number) {
    // Column names cannot be bound as parameters, so the slot number is formatted in: 3 gives
    // Slot_PosIndex_3 and its neighbours. Only the board id is bound, twice. ReadsHere declares
    // these columns for slots 1 to 8.
    return fmt::format(
        "SELECT refernce_spirit_base_slot_{0}_type_ID, Slot_PosIndex_{0} ,spirit_base_slot_{0}_condition_slot, "
        "(select const from const WHERE const_id IN (SELECT refernce_spirit_base_slot_{0}_type_ID from spirit_base "
        "where spirit_base_id = ?)) FROM spirit_base where spirit_base_id = ?",
        number);
}

// Joins the server's state of a slot with the master's description of it. Without a master row the
// slot still comes back with its number, open flag and card id, but its type stays empty, so
// markMountedSpirits skips it.
SpiritSlotPtr buildSlot(int number, int boardType, const Json& state) {
    auto slot = std::make_shared<Spirit_Slot_Base>();
    slot->m_Index = number;
    slot->m_IsLock = state["open"].asBool();
    slot->m_character_ID = state["equip"].asInt();
    const std::string query = slotQuery(number);
    logQuery(LogLevel::Info, query, boardType);
    const auto row = masterDb().first(query, boardType, boardType);
    if (!row) return slot;
    // Column 0, the id of the type, is not read; the type's text in column 3 is what later gets
    // compared with CardSlot.
    slot->m_Pos_Index = (*row)[1];
    slot->m_Type = (*row)[3].asString();
    // A condition of 0 leaves the list empty, so the slot waits for no other. Otherwise the list
    // holds exactly one slot number.
    if (const int condition = (*row)[2]) slot->m_List_ConditionSlot = {condition};
    return slot;
}

// A board type that the master lacks still gives a board: the server id, level, experience and
// slots are filled, while gauge, slot count, name and rank keep their defaults.
SpiritBoardPtr buildBoard(const Json& entry) {
    const auto record = fromJson<spiritBoard_server>(entry);
    auto board = std::make_shared<SpiritBoard>();
    board->m_ID = record.spirit_base_id;
    board->m_Type = std::to_string(record.spirit_base_id);
    board->m_Server_id = record.spirit_server_id;
    board->m_Level = record.spirit_base_level;
    board->m_Exp = record.spirit_base_exp;
    // Worn whenever a wearer is named, 0 included; no character has that id, so such a board stays on none.
    if (const Json wearer = entry["active_character"]) {
        board->m_MountUnit_ID = wearer.asInt();
        board->m_IsMount = true;
    }
    board->m_Item_bag_big_category_ID = BoardBigCategory;
    board->m_Item_bag_middle_category_ID = BoardMiddleCategory;

    const std::string query = boardQuery();
    logQuery(LogLevel::Warning, concat("쿼리 : ", query), record.spirit_base_id);
    const auto row = masterDb().first(query, record.spirit_base_id, record.spirit_base_id, record.spirit_base_id,
                                      record.spirit_base_id);
    // Each column is a sub-select over one row of the table, so a type without a row of its own reads as nulls.
    if (row && !(*row)[1].isNull()) {
        board->m_Basic_Spirit_Gauge = (*row)[0];
        board->m_SlotCnt = (*row)[1];
        board->m_ref_Name = (*row)[3];
        // The grade column holds a const id, so its text is fetched first and the rank is taken
        // from that text.
        board->m_Rank = gradeSuffix(constText((*row)[2], RepeatedRow::First));
    } else {
        logWarning("spirit board type {} is not in the master database", record.spirit_base_id);
    }
    const Json slots = entry["slot"];
    logInfo("{}", slots.size() + 1);
    // Slots are keyed by their number as text, starting at "1", and the size serves as the highest
    // number, so the keys must run without gaps. Three slots are read as "1", "2" and "3" and land
    // at entries 0 to 2.
    for (int number = 1; std::cmp_less_equal(number, slots.size()); ++number) {
        board->m_Array_Spirit_Slot_Base.push_back(
            buildSlot(number, record.spirit_base_id, slots[std::to_string(number)]));
    }
    return board;
}

// Copies the board's wearer and the slot number onto each card that sits on the board. A card
// counts as mounted even when nobody wears the board; its m_MountUnit_ID is then 0.
void markMountedSpirits(const SpiritBoardPtr& board) {
    for (const auto& slot : board->m_Array_Spirit_Slot_Base) {
        if (slot->m_Type != Spirit_Slot_Base::CardSlot || slot->m_character_ID == 0) continue;
        // The card is looked up among the owned ones, so it must have been filed before the board.
        // An id without a card is passed over.
        const auto card = dataManager().FindSpiritID(slot->m_character_ID);
        if (!card) continue;
        card->m_IsMount = true;
        card->m_MountUnit_ID = board->m_MountUnit_ID;
        // attachSpiritBoards later uses this slot number as the card's key on the board.
        card->m_SortOrder = slot->m_Index;
        card->m_SpiritBoard = board;
    }
}

}  // namespace

UnitPtr DataManager::FindUnitID(int ID_) const { return findById(m_UserDt->m_List_TotalUnit, ID_); }

SpiritCardPtr DataManager::FindSpiritID(int ID_) const { return findById(m_UserDt->m_List_TotalSpirit, ID_); }

// Unlike FindUnitID, this writes m_Base_Index on the record it finds, its position in
// m_List_BaseUnit.
UnitPtr DataManager::FindUnitBaseKey(int rarityBaseKey) {
    return findByBaseKey(m_UserDt->m_List_BaseUnit, rarityBaseKey);
}

SpiritCardPtr DataManager::FindSpiritBasekey(int rarityBaseKey) {
    return findByBaseKey(m_UserDt->m_List_BaseSpirit, rarityBaseKey);
}

// The order matters: growth sets the id that the skill queries use, and the status pass sums the
// equipment, which must be in place by then.
void DataManager::Unit_CreateData(const UnitPtr& Unit_, const Character& Character_) {
    if (!isGiven(Character_)) return;
    takeGrowth(*Unit_, Character_);
    // takeGrowth sets neither of these, yet rebuildFinalStats counts both. Starting at 0, a unit
    // gets them only from equipment and mounted cards.
    Unit_->m_character_critical_attack_defense = Unit_->m_character_guard_probablility = 0;
    takeWornEquipment(*Unit_, Character_.character_equip_item);
    SetUnit_Origin_Final_Status(Unit_);
    Unit_SetSkillData(Unit_);
}

// Follows the same order as for a unit, but leaves alone the two values that Unit_CreateData sets
// to 0.
void DataManager::SpiritCard_CreateData(const SpiritCardPtr& SpiritCard_, const Character& Character_) {
    if (!isGiven(Character_)) return;
    takeGrowth(*SpiritCard_, Character_);
    takeWornEquipment(*SpiritCard_, Character_.character_equip_item);
    SetUnit_Spirit_Final_Status(SpiritCard_);
    SpiritCard_SetSkillData(SpiritCard_);
}

// Refreshes a unit without touching its equipment slots or skills. The status pass drops what
// mounted cards had lent, so SUM_Status must run again afterwards, as Recalc_Unit does. Null is
// accepted because callers may pass on a failed lookup.
void DataManager::Unit_SetData(const UnitPtr& Unit_, const Character& Character_) {
    if (!Unit_) return;
    if (isGiven(Character_)) takeGrowth(*Unit_, Character_);
    SetUnit_Origin_Final_Status(Unit_);
}

// Refreshes the card alone. A wearer keeps the amounts lent earlier until it is recalculated too.
void DataManager::SpiritCard_SetData(const SpiritCardPtr& SpiritCard_, const Character& Character_) {
    if (!SpiritCard_) return;
    if (isGiven(Character_)) takeGrowth(*SpiritCard_, Character_);
    SetUnit_Spirit_Final_Status(SpiritCard_);
}

// The base data is requested before the lookup. An id that m_Dic_Unit_info still lacks is ignored,
// with no record made.
void DataManager::AddCharData(int ID, const Character& _character) {
    Set_UnitBaseData({ID});
    if (m_Dic_Unit_info.contains(ID)) fileCharacter(*m_Dic_Unit_info.at(ID), _character);
}

// The kind in the base data decides whether the character becomes a unit or a card; other kinds
// are ignored. An id that is already owned is refreshed, so a repeated entry never adds a second
// record.
void DataManager::fileCharacter(const Unit& base, const Character& _character) {
    const int ID = base.m_character_ID;
    if (base.m_Type == CharacterKind) {
        if (const auto owned = FindUnitID(ID)) return Unit_SetData(owned, _character);
        if (!isGiven(_character)) return;
        const UnitPtr unit = std::make_shared<PlayerUnit>();
        unit->takeTemplate(base);
        Unit_CreateData(unit, _character);
        // Filed last, so the unit enters both lists with its stats and skills already built.
        addToRoster(unit, m_UserDt->m_List_TotalUnit, m_UserDt->m_List_BaseUnit);
    } else if (base.m_Type == SpiritKind) {
        if (const auto owned = FindSpiritID(ID)) return SpiritCard_SetData(owned, _character);
        if (!isGiven(_character)) return;
        const auto card = std::make_shared<SpiritCard>();
        card->takeTemplate(base);
        SpiritCard_CreateData(card, _character);
        addToRoster(card, m_UserDt->m_List_TotalSpirit, m_UserDt->m_List_BaseSpirit);
    }
}

void DataManager::Set_Character(const std::vector<Character>& characters) {
    std::vector<int> ids;
    for (const auto& character : characters) ids.push_back(character.character_id);
    // Asks for the base data of the whole list in one call, before the entries are filed one by
    // one.
    Set_UnitBaseData(ids);
    for (const auto& character : characters) AddCharData(character.character_id, character);
}

// Leaves each unit with its own stats and equipment; shares of mounted cards are not added back
// here.
void DataManager::SetUnitLevelUP() {
    for (const auto& unit : m_UserDt->m_List_TotalUnit) SetUnit_Origin_Final_Status(unit);
}

// Rebuilds one line-up from an object that maps slot numbers to character ids. BATTLE has its own
// list and its own pair of fields on the unit, and all other types share the normal set, so a unit
// can stand in both. For {"0": 11, "3": 12}, unit 11 gets slot 0, unit 12 gets slot 3, and the
// rest get -1.
void DataManager::setLineUp(Enum::BattleType type, const Json& slots, bool logged) {
    const bool isLeague = type == Enum::BattleType::BATTLE;
    const auto isMember = isLeague ? &Unit::m_Is_BattleMount : &Unit::m_IsMount;
    const auto slotOf = isLeague ? &Unit::m_Organization_SortOrder_Battle : &Unit::m_Organization_SortOrder;
    UnitList& lineUp = isLeague ? m_UserDt->m_List_Battle_PlayUnit : m_UserDt->m_List_PlayerUnit;

    std::map<int, int> slotById;
    for (const auto& [key, id] : slots.members()) {
        constexpr int SlotCount = 12;
        // A key that is not a number becomes -1, so the range check drops it together with slots
        // from 12 up.
        const int slot = tryParseInt(key).value_or(-1);
        if (slot < 0 || slot >= SlotCount) continue;
        // Keyed by id, so a character listed in two slots keeps the one read last. Ids that are
        // not owned have no effect below.
        slotById[id.asInt()] = slot;
        if (logged && FindUnitID(id.asInt())) {
            Debug::LogWarning("편성 ID : ", id.asInt());
            Debug::LogWarning("편성 Index : ", slot);
        }
    }
    lineUp.clear();
    // Goes over all units rather than just the listed ones, so that those which left the line-up
    // lose their flag and slot.
    for (const auto& unit : m_UserDt->m_List_TotalUnit) {
        const bool listed = slotById.contains(unit->m_character_ID);
        (*unit).*isMember = listed;
        (*unit).*slotOf = listed ? slotById.at(unit->m_character_ID) : -1;
        if (listed) lineUp.push_back(unit);
    }
    // The units were collected in roster order, so they still have to be put in slot order.
    std::ranges::sort(lineUp, {}, slotOf);
}

// Builds each entry and files it as the mode asks: ReplaceHeld swaps only boards already held,
// AddNew adds only those not held, and any other mode appends without a check. The result lists
// just the boards that were filed.
std::vector<SpiritBoardPtr> DataManager::Set_SpiritBoard(const Json& entries, BoardFiling filing) {
    auto& held = m_UserDt->m_List_TotalSpiritBoard;
    std::vector<SpiritBoardPtr> filed;
    for (const Json& entry : entries.items()) {
        const auto board = buildBoard(entry);
        // The server id tells boards apart; m_ID is the board type.
        const auto isSame = [&](const auto& other) { return other->m_Server_id == board->m_Server_id; };
        if (filing == BoardFiling::ReplaceHeld) {
            if (std::ranges::none_of(held, isSame)) continue;
            // The position in the list stays, but the new board starts with an empty
            // m_Dic_SpiritCard, which attachSpiritBoards fills.
            std::ranges::replace_if(held, isSame, board);
        } else {
            if (filing == BoardFiling::AddNew && std::ranges::any_of(held, isSame)) continue;
            held.push_back(board);
        }
        markMountedSpirits(board);
        filed.push_back(board);
    }
    return filed;
}

// Needs units, cards and boards to be filed, and the cards marked by markMountedSpirits. A board
// whose wearer is not owned is left unattached.
void DataManager::attachSpiritBoards() {
    for (const auto& board : m_UserDt->m_List_TotalSpiritBoard) {
        if (!board->m_IsMount) continue;
        if (const auto wearer = FindUnitID(board->m_MountUnit_ID)) wearer->m_SpiritBoard = board;
    }
    for (const auto& card : m_UserDt->m_List_TotalSpirit) {
        if (card->m_IsMount && card->m_SpiritBoard) card->m_SpiritBoard->m_Dic_SpiritCard[card->m_SortOrder] = card;
    }
}

}  // namespace qel
