/*
 * Describes the effects that change critical values, guard, piercing and damage, almost entirely
 * as data. Each effect hands a compile-time table of rules to the shared `Effect` base, which does
 * the work, and a registration line follows each effect. A few tables are copies of another
 * effect's table with one field replaced, so the source has to be declared first and an edit to it
 * reaches its copies. Only the damage raises bring code of their own, because one of their
 * categories bypasses the placing that the rest rely on.
 */
#include "battle/effects/effect.h"

// Modifiers of what goes into a hit: critical values, guard, piercing and the raises of damage.

namespace effects {
namespace {

// A `Stat` is a pointer to a member of `Unit`, applied as `unit.*stat`. That lets one constexpr
// table name the field to change without having a unit at hand.
constexpr Stat CriticalAttack = &Unit::m_character_final_critical_attack;
constexpr Stat GuardDefence = &Unit::m_character_final_guard_defence;
constexpr Stat Piercing = &Unit::m_character_final_guard_piercing;
// A battle reads only the final stats, so these two change nothing in it.
constexpr Stat BaseCriticalChance = &Unit::m_character_critical_probablility;
constexpr Stat BasePiercing = &Unit::m_character_guard_piercing;

/// Another effect's rules, lowering another stat.
constexpr Traits withLowered(Traits rules, Stat stat) {
    // `rules` is a copy, so the source table keeps its own stat. Only `lowers` is replaced: a
    // source that also had `raises` would pass it on, so use this on tables that only lower.
    rules.lowers = stat;
    return rules;
}

/// Another effect's rules, with another form of amount.
constexpr Traits withAmount(Traits rules, AmountForm amount) {
    // Stat, gates, pace, repeat and log text all stay as in the source. Only the way the value
    // turns into an amount differs.
    rules.amount = amount;
    return rules;
}

struct Critical_UP : Effect<Critical_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Evasion,
                                  .raises = BaseCriticalChance,
                                  .amount = percent,
                                  .quirks = Fleeting | HeldByEvasion | NextHitZero};
};
REGISTER_EFFECT(Critical_UP);

/// Only an option with turns lowers the stat, once a target and key, whatever its category. Filed among the buffs with
/// no turns left, the lowering ends at the first turn end.
struct Critical_DOWN : Effect<Critical_DOWN> {
    // This table is also the model for `Critical_Damage_DOWN` and `Piercing_DOWN`. A change of
    // gate, shelf, repeat rule or quirk here changes those two as well.
    static constexpr Traits Rules{.gates = NeedsTurns | Evasion,
                                  .filedIn = Buffs,
                                  .repeat = Repeat::Ignored,
                                  .lowers = BaseCriticalChance,
                                  .amount = percent,
                                  .quirks = Fleeting | NextHitZero};
};
REGISTER_EFFECT(Critical_DOWN);

// Raises `CriticalChance` itself, where `Critical_UP` raises the base field. The amount is flat
// points by level, so it does not depend on how high the chance already is.
struct Critical_140 : Effect<Critical_140> {
    static constexpr Traits Rules{.categories = Passive,
                                  .gates = Chance,
                                  .raises = CriticalChance,
                                  .amount = pointsPerLevel,
                                  .log = "크리티컬 확률 증가 : ",
                                  .quirks = UntimedPassive};
};
REGISTER_EFFECT(Critical_140);

// Counts in points where `Critical_UP` counts in percent. A share of a field that holds 0 would
// add nothing, while points still register.
struct CriticalDef_UP : Effect<CriticalDef_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Chance,
                                  .raises = &Unit::m_Add_criticalDef_probablility,
                                  .amount = points,
                                  .quirks = Fleeting | HeldByEvasion | NextHitZero};
};
REGISTER_EFFECT(CriticalDef_UP);

// The share is taken from the caster's critical chance, not from the resistance being lowered.
// With a 10% value and a caster's chance of 3000, the target loses 300 resistance, whether it had
// 500 or 5000.
struct Critical_Resistance_DOWN : Effect<Critical_Resistance_DOWN> {
    static constexpr Traits Rules{.categories = Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .lowers = &Unit::m_character_final_critical_probablility_resistance,
                                  .amount = percent,
                                  .ofCaster = CriticalChance,
                                  .log = "크리티컬 저항 감소 : ",
                                  .quirks = UntimedPassive | NextHitZero};
};
REGISTER_EFFECT(Critical_Resistance_DOWN);

struct Critical_Damage_UP : Effect<Critical_Damage_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Chance,
                                  .raises = CriticalAttack,
                                  .amount = percent,
                                  .quirks = PassivePreStacked | RemovedByTurns};
};
REGISTER_EFFECT(Critical_Damage_UP);

struct Critical_Damage_DOWN : Effect<Critical_Damage_DOWN> {
    // Everything but the stat comes from `Critical_DOWN`: it needs turns, sits among the buffs and
    // ignores repeats. The stat here is a final one, so unlike its model this lowering does count
    // in battle.
    static constexpr Traits Rules = withLowered(Critical_DOWN::Rules, CriticalAttack);
};
REGISTER_EFFECT(Critical_Damage_DOWN);

struct Critical_Damage_Percent_level_UP : Effect<Critical_Damage_Percent_level_UP> {
    // `Debuff` is an accepted category, yet the stat still rises. The direction comes from
    // `raises` or `lowers`, not from the category of the option.
    static constexpr Traits Rules{.categories = Buff | Debuff | Passive,
                                  .raises = CriticalAttack,
                                  .amount = percentPerLevel,
                                  .log = "치명타 방어력 증가 : ",
                                  .quirks = HeldByEvasion};
};
REGISTER_EFFECT(Critical_Damage_Percent_level_UP);

struct Critical_def_level_UP : Effect<Critical_def_level_UP> {
    static constexpr Traits Rules{.categories = Buff | Debuff | Passive,
                                  .raises = &Unit::m_character_final_critical_attack_defense,
                                  .amount = pointsPerLevel,
                                  .log = "치명타 방어력 증가 : ",
                                  .quirks = HeldByEvasion};
};
REGISTER_EFFECT(Critical_def_level_UP);

struct Guard_Defence_UP : Effect<Guard_Defence_UP> {
    static constexpr Traits Rules{.categories = Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .raises = GuardDefence,
                                  .amount = percent,
                                  .log = "가드 방어력 증가 : ",
                                  .quirks = NextHitZero};
};
REGISTER_EFFECT(Guard_Defence_UP);

// The counterpart of `Guard_Defence_UP` on the same field, which also accepts options in the
// debuff category. Both work by percent, so equal values need not cancel out when they are taken
// from different bases.
struct Guard_Defence_Percent_DOWN : Effect<Guard_Defence_Percent_DOWN> {
    static constexpr Traits Rules{.categories = Debuff | Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .lowers = GuardDefence,
                                  .amount = percent,
                                  .log = "가드 방어력 감소 : ",
                                  .quirks = NextHitZero};
};
REGISTER_EFFECT(Guard_Defence_Percent_DOWN);

// Works on the final guard chance, by percent. `Guard_Percent_level_UP` feeds the separate field
// `m_Add_Guard_Percent` by points, so neither of the two enters the other's sum here.
struct Guard_probablility_UP : Effect<Guard_probablility_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Chance,
                                  .raises = &Unit::m_character_final_guard_probablility,
                                  .amount = percent,
                                  .log = "가드 확률 증가 : ",
                                  .quirks = NextHitZero};
};
REGISTER_EFFECT(Guard_probablility_UP);

struct Guard_Percent_level_UP : Effect<Guard_Percent_level_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .raises = &Unit::m_Add_Guard_Percent,
                                  .amount = firstPointsPerLevel,
                                  .log = "가드 확률 상승 : "};
};
REGISTER_EFFECT(Guard_Percent_level_UP);

struct Guard_Piercing_UP : Effect<Guard_Piercing_UP> {
    static constexpr Traits Rules{.categories = Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .raises = Piercing,
                                  .amount = flatPerLevel,
                                  .log = "가드 관통력 상승 : ",
                                  .quirks = Permanent};
};
REGISTER_EFFECT(Guard_Piercing_UP);

// Shares its stat and log text with `Guard_Piercing_UP`, but takes another form of amount, accepts
// buffs and is not `Permanent`. The log line alone does not tell which of them ran.
struct Guard_Piercing_level_UP : Effect<Guard_Piercing_level_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .raises = Piercing,
                                  .amount = firstPercent,
                                  .log = "가드 관통력 상승 : "};
};
REGISTER_EFFECT(Guard_Piercing_level_UP);

struct Guard_Piercing_Percent_level_UP : Effect<Guard_Piercing_Percent_level_UP> {
    static constexpr Traits Rules = withAmount(Guard_Piercing_level_UP::Rules, firstPercentPerLevel);
};
REGISTER_EFFECT(Guard_Piercing_Percent_level_UP);

struct Piercing_UP : Effect<Piercing_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Evasion,
                                  .repeat = Repeat::Ignored,
                                  .raises = BasePiercing,
                                  .amount = percent,
                                  .quirks = Fleeting | HeldByEvasion | NextHitZero};
};
REGISTER_EFFECT(Piercing_UP);

/// Also stands in for the option ids that have no class of their own.
struct Piercing_DOWN : Effect<Piercing_DOWN> {
    // Since this class also serves ids without a class, the rules of `Critical_DOWN` decide how
    // those options behave too. Such an option without turns lowers nothing.
    static constexpr Traits Rules = withLowered(Critical_DOWN::Rules, BasePiercing);
};
REGISTER_EFFECT(Piercing_DOWN);

// Protects its holder although it raises a stat: the log text describes the field as the cut in
// damage taken.
struct Damage_Dropped : Effect<Damage_Dropped> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Chance,
                                  .raises = &Unit::m_Damage_Dropped,
                                  .amount = wholeShares,
                                  .log = "피격 대미지 감소 효과 % : ",
                                  .quirks = NextHitZero};
};
REGISTER_EFFECT(Damage_Dropped);

/// As part of an attack it raises only the target's next hit, and places nothing.
class DamageRaise : public PlacedEffect {
protected:
    // Static and constexpr, so that each derived effect can build its own `Rules` from it at
    // compile time. The form of amount is the sole difference between them.
    static constexpr Traits rules(AmountForm amount) {
        return {.categories = Offence | Buff | Passive,
                .raises = &Unit::m_Add_Percent_Attack,
                .amount = amount,
                .log = "데미지 증가 퍼센트 : ",
                .quirks = HeldByEvasion};
    }

    bool begin() override {
        Debug::Log("여기는 들어왔나 ? : ", devide_skill_option_category);
        return true;
    }

    void apply(const UnitPtr& target) override {
        // `category()` is the single category of this option, while `Rules.categories` is the set
        // of those allowed. Buffs and passives take the normal path, which files an entry and
        // raises `m_Add_Percent_Attack`.
        if (category() != Offence) return PlacedEffect::apply(target);
        const int64_t amount = amountFor(*target);
        Debug::Log("몇퍼센트:", amount);
        // Adds to a different field from the one in the rules, and keeps no record of the amount
        // in this effect, so there is nothing here to take back later. Casts that come before the
        // hit add up: 10 and then 15 leave 25.
        target->m_Add_Temp_Percent_Attack += amount;
    }
};

struct Damage_Percent_UP : Effect<Damage_Percent_UP, DamageRaise> {
    static constexpr Traits Rules = rules(firstPoints);
};
REGISTER_EFFECT(Damage_Percent_UP);

struct Damage_Percent_level_UP : Effect<Damage_Percent_level_UP, DamageRaise> {
    static constexpr Traits Rules = rules(firstPointsPerLevel);
};
REGISTER_EFFECT(Damage_Percent_level_UP);

}  // namespace
}  // namespace effects
