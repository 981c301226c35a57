/*
 * Builds the skills of units, enemies and spirit cards from the master's character table. For each
 * slot, a reference number leads to one or more part tables, and SkillFactory makes one skill for
 * each table from the slot's key. The skills are appended to the owner's full list and to its
 * passive or active list, after which the passive parts are grouped by trigger. Since nothing is
 * cleared first, building twice on one record would double its skills.
 */
#include "battle/skill.h"
#include "battle/skill_factory.h"
#include "data/data_manager.h"
#include "data/master.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/core/strings.h"

namespace {

// Gives partIds the shape that readKey expects; a result, if there is one, is dropped.
void readSkillKey(std::string_view key) { SkillFactory::partIds(key); }

// Both names are columns of the same character row, so they must carry the same slot number.
constexpr MasterReference slotReference(std::string_view reference, std::string_view key) {
    return {.table = "character",
            .column = reference,
            .target = SkillFactory::PartTable,
            .then = &SkillFactory::NameReference,
            .keyColumn = key,
            .readKey = readSkillKey};
}

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{
    {
        {"character",
         "character_ID character_refernce_passive_skill_key_1 character_refernce_passive_skill_key_2 "
         "character_refernce_activist_skill_key_1 character_refernce_activist_skill_key_2 "
         "character_refernce_activist_skill_key_3 character_refernce_activist_skill_key_4",
         "",
         "character_passive_skill_key_1 character_passive_skill_key_2 character_activist_skill_key_1 "
         "character_activist_skill_key_2 character_activist_skill_key_3 character_activist_skill_key_4"},
    },
    {
        // Each slot names the tables of its skill's parts, read as every skill is; its key lists the part ids.
        slotReference("character_refernce_passive_skill_key_1", "character_passive_skill_key_1"),
        slotReference("character_refernce_passive_skill_key_2", "character_passive_skill_key_2"),
        slotReference("character_refernce_activist_skill_key_1", "character_activist_skill_key_1"),
        slotReference("character_refernce_activist_skill_key_2", "character_activist_skill_key_2"),
        slotReference("character_refernce_activist_skill_key_3", "character_activist_skill_key_3"),
        slotReference("character_refernce_activist_skill_key_4", "character_activist_skill_key_4"),
    }};

}  // namespace

using namespace engine;

namespace qel {
namespace {

/// A character or else a spirit card, while its skills are built.
struct SkillOwner {
    // One of the two pointers has to be set, because record() and allSkills() fall back to the
    // card without a test. If both are set, the unit is used.
    UnitPtr unit;
    SpiritCardPtr card;
    bool withEffects = true;
    /// An enemy's creation logs its passive query and every skill key.
    bool logged = false;

    CharacterRecord& record() const { return unit ? static_cast<CharacterRecord&>(*unit) : *card; }
    std::vector<SkillPtr>& allSkills() const { return unit ? unit->m_List_Skill : card->m_List_SpiritSkill_PlayBase; }
};

struct SlotKind {
    /// Followed by the slot number: the `index_column` reference of the skill's table, and the skill's key.
    std::string_view reference, key;
    int count;
    // The record's list that this kind fills. fillSlots also compares it to tell passive slots
    // from active ones.
    std::vector<SkillPtr> CharacterRecord::* list;
};
constexpr SlotKind PassiveSlots{"character_refernce_passive_skill_key_", "character_passive_skill_key_", 2,
                                &CharacterRecord::m_List_Passive_Skill};
constexpr SlotKind ActiveSlots{"character_refernce_activist_skill_key_", "character_activist_skill_key_", 4,
                               &CharacterRecord::m_List_Active_Skill};

std::string referenceColumn(const SlotKind& kind, int slot) { return concat(kind.reference, slot); }
std::string keyColumn(const SlotKind& kind, int slot) { return concat(kind.key, slot); }

/// The reference and key columns of each slot in turn.
std::string slotColumns(const SlotKind& kind) {
    // For the passive kind this gives four columns: reference 1, key 1, reference 2, key 2.
    // fillSlot reads them back by name, so both sides build the names with the same two helpers.
    std::vector<std::string> columns;
    for (int slot = 1; slot <= kind.count; ++slot) {
        columns.push_back(referenceColumn(kind, slot));
        columns.push_back(keyColumn(kind, slot));
    }
    return join(columns, ", ");
}

void fillSlot(const SkillOwner& owner, const Row& row, const SlotKind& kind, int slot) {
    const int reference = row[referenceColumn(kind, slot)];
    const std::string key = row[keyColumn(kind, slot)];
    // Either value alone marks the slot as empty: a reference of 0 or a key with the text "0".
    if (reference == 0 || key == "0") return;
    if (owner.logged) logInfo("배틀: {}", key);
    auto& list = owner.record().*kind.list;
    // One reference can name several tables, and each gives its own skill with the same slot and
    // key.
    for (const auto& table :
         masterDb().column<std::string>("SELECT _index_name FROM index_column WHERE table_index_id = ?", reference)) {
        const auto skill = SkillFactory::Create(slot, owner.withEffects, table, key, owner.unit, owner.card);
        // The size before the push is the skill's place in its own list. If slot 1 yields two
        // passives they get 0 and 1, and slot 2 goes on with 2; active skills count from 0 again.
        skill->m_Skill_Normal_SortOrder = skill->m_Skill_Battle_SortOrder = static_cast<int>(list.size());
        owner.allSkills().push_back(skill);
        list.push_back(skill);
    }
}

void fillSlots(const SkillOwner& owner, const SlotKind& kind, std::string_view idColumn = "character_ID") {
    // The id column is a name, so it goes into the text through sqlName, while the id itself is
    // bound.
    const auto query = fmt::format("SELECT {} FROM character WHERE {} = ?", slotColumns(kind), sqlName(idColumn));
    if (owner.logged && kind.list == PassiveSlots.list) logQuery(LogLevel::Info, query, owner.record().m_character_ID);
    for (const Row& row : masterDb().query(query, owner.record().m_character_ID)) {
        for (int slot = 1; slot <= kind.count; ++slot) fillSlot(owner, row, kind, slot);
    }
}

// The passive id column affects the passive query only; active skills are always found by
// character_ID.
void fillSkills(const SkillOwner& owner, std::string_view passiveIdColumn = "character_ID") {
    fillSlots(owner, PassiveSlots, passiveIdColumn);
    fillSlots(owner, ActiveSlots);
    SituationMap& triggers = *owner.record().m_Dic_Situation_Skill;
    // Runs after both fills and covers passive skills only. Parts with the same trigger key stay
    // in the order of their skills.
    for (const auto& skill : owner.record().m_List_Passive_Skill) {
        for (const auto& part : skill->m_List_Devide_skill) triggers[part->triggerKey()].push_back(part);
    }
}

}  // namespace

void DataManager::Unit_SetSkillData(const UnitPtr& Unit_, bool withEffects) {
    fillSkills({.unit = Unit_, .withEffects = withEffects});
}

// Differs from a unit's build in its logging and in letting the caller choose which column the
// enemy's id is matched against for passives.
void DataManager::Enemy_SetSkillData(const UnitPtr& enemy, std::string_view passiveIdColumn) {
    fillSkills({.unit = enemy, .logged = true}, passiveIdColumn);
}

void DataManager::SpiritCard_SetSkillData(const SpiritCardPtr& SpiritCard_) { fillSkills({.card = SpiritCard_}); }

// Searches the full list, so passive and active skills are both found. The unit takes precedence
// over the card, and null comes back when neither is given or no id matches.
SkillPtr DataManager::FindSkill_PlayBaseID(const std::string& ID_, const UnitPtr& Unit_,
                                           const SpiritCardPtr& SpiritCard_) const {
    if (!Unit_ && !SpiritCard_) return nullptr;
    for (const auto& skill : SkillOwner{Unit_, SpiritCard_}.allSkills()) {
        if (skill->m_ID == ID_) return skill;
    }
    return nullptr;
}

}  // namespace qel
