/*
 * Computes the final stats and the power of units and spirit cards, and the power of equipment and
 * teams. A status pass sums the worn equipment into m_Add_Stats, rebuilds the final values from
 * base and added stats, and then weighs them into power. SUM_Status afterwards adds the stats and
 * power of the cards on a unit's board. That step only adds, so it needs a fresh status pass
 * before it and cards whose own stats are up to date.
 */
#include "data/data_manager.h"
#include "data/master.h"
#include "engine/core/numbers.h"

namespace qel {
namespace {

using Record = CharacterRecord;

/// A stat by its field in a stat block and its final field in a record.
template <class Number>
struct Stat {
    // Applied both to a record and to its m_Add_Stats, which works because a record is itself an
    // Add_Stats.
    Number Add_Stats::* base;
    Number Record::* final;
};

constexpr Stat<double> Strength{&Add_Stats::m_character_base_strength, &Record::m_character_final_strength};
constexpr Stat<double> Hardness{&Add_Stats::m_character_base_hardness, &Record::m_character_final_hardness};
constexpr Stat<double> Vitality{&Add_Stats::m_character_base_vitality, &Record::m_character_final_vitality};
constexpr Stat<double> Agility{&Add_Stats::m_character_base_agility, &Record::m_character_final_agility};

using CombatStat = Stat<int64_t>;
constexpr CombatStat Attack{&Add_Stats::m_character_base_attack, &Record::m_character_final_attack};
constexpr CombatStat Defense{&Add_Stats::m_character_base_defense, &Record::m_character_final_defense};
constexpr CombatStat Hp{&Add_Stats::m_character_base_hp, &Record::m_character_final_hp};
constexpr CombatStat CriticalChance{&Add_Stats::m_character_critical_probablility,
                                    &Record::m_character_final_critical_probablility};
constexpr CombatStat CriticalAttack{&Add_Stats::m_character_critical_attack,
                                    &Record::m_character_final_critical_attack};
constexpr CombatStat CriticalResistance{&Add_Stats::m_character_critical_probablility_resistance,
                                        &Record::m_character_final_critical_probablility_resistance};
constexpr CombatStat CriticalDefense{&Add_Stats::m_character_critical_attack_defense,
                                     &Record::m_character_final_critical_attack_defense};
constexpr CombatStat GuardChance{&Add_Stats::m_character_guard_probablility,
                                 &Record::m_character_final_guard_probablility};
constexpr CombatStat GuardPiercing{&Add_Stats::m_character_guard_piercing, &Record::m_character_final_guard_piercing};
constexpr CombatStat GuardDefense{&Add_Stats::m_character_guard_defence, &Record::m_character_final_guard_defence};
constexpr CombatStat Hit{&Add_Stats::m_character_attack_hit, &Record::m_character_final_Hit};
constexpr CombatStat Evasion{&Add_Stats::m_character_attack_evasion, &Record::m_character_final_Evasion};

constexpr std::array Attributes{Strength, Hardness, Vitality, Agility};

/// Attack, defence and HP grow out of an attribute; their own base values take no part.
constexpr std::array GrownStats{std::pair{Attack, Strength}, std::pair{Defense, Hardness}, std::pair{Hp, Vitality}};

// These are simply base plus added value, with no attribute behind them.
constexpr std::array PlainStats{CriticalChance, CriticalAttack, CriticalResistance, CriticalDefense,
                                GuardChance,    GuardPiercing,  GuardDefense,       Hit,
                                Evasion};

/// A mounted card lends no critical chance or critical attack.
constexpr std::array LentStats{
    Attack, Defense, Hp, CriticalResistance, CriticalDefense, GuardChance, GuardPiercing, GuardDefense, Hit, Evasion};

// Each bonus scales the final value beside it, so a new bonus needs only a new pair here.
constexpr std::pair<int Record::*, int64_t Record::*> PercentBonuses[]{
    {&Record::add_Percent_attack, Attack.final},
    {&Record::add_Percent_defense, Defense.final},
    {&Record::add_Percent_hp, Hp.final},
    {&Record::add_Percent_critical_probablility, CriticalChance.final},
    {&Record::add_Percent_critical_attack, CriticalAttack.final},
    {&Record::add_Percent_critical_probablility_resistance, CriticalResistance.final},
    {&Record::add_Percent_attack_hit, Hit.final},
    {&Record::add_Percent_attack_evasion, Evasion.final},
    {&Record::add_Percent_guard_piercing, GuardPiercing.final},
    {&Record::add_Percent_guard_defence, GuardDefense.final},
    {&Record::add_Percent_bloodsucking, &Record::m_character_final_bloodsucking},
    {&Record::add_Percent_hp_recovery, &Record::m_character_hp_recovery},
};

constexpr int PowerParameter = 52;

/// In the order of the weight columns, which is what counts for equipment.
constexpr std::pair<std::string_view, CombatStat> WeighedStats[]{
    {"power_coefficient_base_attack", Attack},
    {"power_coefficient_base_defense", Defense},
    {"power_coefficient_base_hp", Hp},
    {"power_coefficient_critical_probablility", CriticalChance},
    {"power_coefficient_critical_attack", CriticalAttack},
    {"power_coefficient_critical_probablility_resistance", CriticalResistance},
    {"power_coefficient_critical_attack_defense", CriticalDefense},
    {"power_coefficient_guard_probablility", GuardChance},
    {"power_coefficient_guard_piercing", GuardPiercing},
    {"power_coefficient_guard_defence", GuardDefense},
};

/// Every step rounds to single precision, so 100 with a factor of 1.05 gives 104.
int64_t scaled(int64_t value, float factor) { return engine::toLong(static_cast<float>(value) * factor); }

// The order of the loops matters: grown stats read the final attributes, and the percentages apply
// to finished sums. With strength 50 plus 10 from equipment, and 20 attack from equipment, the
// final attack is 20 + 60 = 80; an attack bonus of 2500 then makes it 80 * 1.25 = 100.
void rebuildFinalStats(Record& record) {
    const Add_Stats& added = record.m_Add_Stats;
    for (auto [base, final] : Attributes) record.*final = record.*base + added.*base;
    for (auto [base, final] : PlainStats) record.*final = record.*base + added.*base;
    for (auto [stat, source] : GrownStats) record.*stat.final = added.*stat.base + engine::toLong(record.*source.final);
    for (auto [bonus, final] : PercentBonuses) {
        // With no bonus the value is left alone, which also spares it the trip through single
        // precision.
        if (record.*bonus != 0) record.*final = scaled(record.*final, static_cast<float>(record.*bonus) / 10000 + 1);
    }
}

// Adds each amount to the final value and to m_Add_Stats alike, so the added share stays in step
// with the total. Calling it twice for one card would lend the stats twice.
void lendStats(const SpiritCard& card, Unit& carrier) {
    const auto lend = [&](const auto& stats) {
        for (auto [base, final] : stats) {
            carrier.*final += card.*final;
            carrier.m_Add_Stats.*base += card.*final;
        }
    };
    // Lent strength does not raise the carrier's attack, which was worked out earlier. The card's
    // own attack, already grown from its strength, is lent separately.
    lend(Attributes);
    lend(LentStats);
    // The card's finished power is added as it is; the weights are not applied again to the
    // carrier.
    carrier.m_Power += card.m_Power;
    carrier.m_Add_Power += card.m_Power;
}

}  // namespace

// The weights from one parameter row, read in two ways: matched by name for characters and cards,
// by column position for equipment.
struct DataManager::PowerWeights {
    struct Term {
        CombatStat stat;
        float weight;
    };

    PowerWeights() {
        // Without the row both lists stay empty, and every power computed from them is 0.
        if (const auto row = parameterRow(PowerParameter, RepeatedRow::Last)) read(*row);
    }

    void read(const engine::Row& row) {
        // Weights are stored in hundredths, so a parameter value of 150 means 1.5.
        const auto weightOf = [&](size_t pair) { return row[fmt::format("parameter_value_{}", pair)].asFloat() / 100; };
        // The size before the push picks the column: the first stat gets parameter_value_1 and the
        // tenth parameter_value_10, whatever names the row holds.
        for (const auto& [name, stat] : WeighedStats) byPosition.push_back({stat, weightOf(byPosition.size() + 1)});
        // The named pairs end at the first missing column or at a reference of 0, so pairs after
        // such a gap are not read. A name that WeighedStats lacks is skipped.
        for (size_t pair = 1;; ++pair) {
            const auto nameColumn = fmt::format("refernce_parameter_const_id_{}", pair);
            if (!row.has(nameColumn) || row[nameColumn].asInt() == 0) break;
            const auto name = constText(row[nameColumn].asInt(), RepeatedRow::Last);
            for (const auto& [statName, stat] : WeighedStats) {
                if (statName == name) byName.push_back({stat, weightOf(pair)});
            }
        }
    }

    std::vector<Term> byName;      // characters and cards
    std::vector<Term> byPosition;  // equipment
};

// Built on first use and then kept, so the master must be ready by the first power calculation. A
// result without weights is kept as well.
const DataManager::PowerWeights& DataManager::powerWeights() {
    if (!m_powerWeights) m_powerWeights = std::make_shared<PowerWeights>();
    return *m_powerWeights;
}

// Adds one piece to a running sum and returns that same sum. The changes are made on a copy, so
// the piece keeps its own hit and evasion for display.
Add_Stats& DataManager::Equip_Add_Stats(const Equipment& Equipment_, Add_Stats& Add_Stats_) {
    // Panels show a piece's hit and evasion, but its wearer does not get them.
    Add_Stats worn = *Equipment_.m_Equipment_Stats;
    worn.m_character_attack_hit = worn.m_character_attack_evasion = 0;
    Add_Stats_.add(worn);
    return Add_Stats_;
}

// Sums the worn pieces of the unit or, if there is none, of the card. With neither, the result is
// a default block; empty slots are skipped.
Add_Stats DataManager::Calculation_Add_Stats(const UnitPtr& Unit_, const SpiritCardPtr& SpiritCard_) {
    const Record* wearer = Unit_ ? static_cast<const Record*>(Unit_.get()) : SpiritCard_.get();
    Add_Stats sum;
    if (!wearer) return sum;
    for (auto slot : EquipmentSlots) {
        if (const auto& piece = wearer->*slot) Equip_Add_Stats(*piece, sum);
    }
    return sum;
}

// Assigns m_Add_Stats anew, which removes what cards had lent. Power comes last because it reads
// both the final and the added stats.
void DataManager::SetUnit_Origin_Final_Status(const UnitPtr& Unit_) {
    Unit_->m_Add_Stats = Calculation_Add_Stats(Unit_, nullptr);
    rebuildFinalStats(*Unit_);
    Unit_->m_character_final_Shield = 0;
    Set_Origin_Power(Unit_);
}

// The same steps for a card, without the shield. Its wearer's stats are not updated here.
void DataManager::SetUnit_Spirit_Final_Status(const SpiritCardPtr& SpiritCard_) {
    SpiritCard_->m_Add_Stats = Calculation_Add_Stats(nullptr, SpiritCard_);
    rebuildFinalStats(*SpiritCard_);
    Set_Spirit_Power(SpiritCard_);
}

// Expects the unit to come straight from SetUnit_Origin_Final_Status; a second call without that
// would count the cards twice. A unit without a board is left as it is.
void DataManager::SUM_Status(const UnitPtr& Unit_) {
    if (!Unit_ || !Unit_->m_SpiritBoard) return;
    for (const auto& [slot, card] : Unit_->m_SpiritBoard->m_Dic_SpiritCard) {
        if (card) lendStats(*card, *Unit_);
    }
}

// Rebuilding must come before lending, because it would wipe out the lent share. A null unit
// passes through both calls without effect.
void DataManager::Recalc_Unit(const UnitPtr& unit) {
    Unit_SetData(unit);
    SUM_Status(unit);
}

// The card goes first, since its wearer takes over the card's new final values. If nobody wears
// the board, the lookup finds no unit and the wearer's step does nothing.
void DataManager::Recalc_Unit(const SpiritCardPtr& card) {
    SpiritCard_SetData(card);
    if (card && card->m_IsMount) Recalc_Unit(FindUnitID(card->m_MountUnit_ID));
}

// The id may belong to a unit or a card; the lookup that fails gives null, which is ignored.
void DataManager::Recalc_Unit(int characterId) {
    Recalc_Unit(FindUnitID(characterId));
    Recalc_Unit(FindSpiritID(characterId));
}

// m_Power weighs the final stats, while m_Add_Power weighs the added ones, to which no percentage
// bonus has been applied. With weights of 1.5 for attack and 0.5 for defence, 100 attack and 80
// defence give 150 + 40 = 190.
void DataManager::setPower(CharacterRecord& record) {
    const auto& terms = powerWeights().byName;
    record.m_Power = record.m_Add_Power = 0;
    for (auto [stat, weight] : terms) {
        // Each term becomes a whole number before it is added, so fractions of different stats do
        // not build up.
        record.m_Power += scaled(record.*stat.final, weight);
        record.m_Add_Power += scaled(record.m_Add_Stats.*stat.base, weight);
    }
}

void DataManager::Set_Origin_Power(const UnitPtr& Unit_) { setPower(*Unit_); }

void DataManager::Set_Spirit_Power(const SpiritCardPtr& SpiritCard_) { setPower(*SpiritCard_); }

// Uses the piece's raw stats and the weights by position. Hit and evasion have no weight and add
// nothing. The piece must not be null.
int64_t DataManager::Get_Equip_Power(const EquipmentPtr& Equipment_) {
    const Add_Stats& stats = *Equipment_->m_Equipment_Stats;
    int64_t power = 0;
    for (auto [stat, weight] : powerWeights().byPosition) power += scaled(stats.*stat.base, weight);
    return power;
}

// Adds up the stored power of the line-up, so shares lent by cards count only if SUM_Status ran
// after the last rebuild. Types other than NORMAL and BATTLE give 0, as does an empty line-up.
int64_t DataManager::Get_Team_Power(Enum::BattleType Type_) const {
    if (Type_ != Enum::BattleType::NORMAL && Type_ != Enum::BattleType::BATTLE) return 0;
    const auto& lineUp =
        Type_ == Enum::BattleType::NORMAL ? m_UserDt->m_List_PlayerUnit : m_UserDt->m_List_Battle_PlayUnit;
    int64_t power = 0;
    for (const auto& unit : lineUp) power += unit->m_Power;
    return power;
}

}  // namespace qel
