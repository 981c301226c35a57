/*
 * Raises and lowers a unit's attack, defence, maximum HP and agility. Where a table of rules is
 * enough, the shared `Effect` base does everything; the other effects replace single steps of it.
 * `begin` can refuse the cast, `amountFor` works out the amount, `place` handles the first
 * application and `stack` a repeated one. A placed entry carries its running total in
 * `m_Change_Value`, which grows through `add`. The defence stance goes round this path and keeps
 * its raise on the object in the unit's stance slot.
 */
#include "battle/battle_manager.h"
#include "battle/effects/effect.h"
#include "engine/core/numbers.h"

// Modifiers of attack, defence, HP and agility.

namespace effects {
namespace {

struct Attck_UP : Effect<Attck_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Evasion,
                                  .raises = Attack,
                                  .amount = percent,
                                  .log = "공격력 상승 : ",
                                  .quirks = UntimedPassive | RemovedByTurns | NextHitZero};

    // A buff logs the text from the rules, and a passive logs its own.
    void logPlaced(int64_t amount) const override {
        Debug::Log(category() == Buff ? Rules.log : "배틀: 공격력 증가 : ", amount);
    }
    void stack(PlacedEffect& entry, const Unit& target) override {
        // The base has to stack first, since the line below logs the entry's total. A buff at 100
        // that gains 110 logs 210, not the step of 110.
        Effect::stack(entry, target);
        if (category() == Buff) logPlaced(entry.m_Change_Value);
    }
};
REGISTER_EFFECT(Attck_UP);

struct Attack_DOWN : Effect<Attack_DOWN> {
    static constexpr Traits Rules{
        .categories = Debuff | Passive, .gates = Evasion, .lowers = Attack, .amount = percent};
};
REGISTER_EFFECT(Attack_DOWN);

/// Takes its share from the attack of those whom the target has killed.
struct Attck_UP_135 : Effect<Attck_UP_135> {
    // The table has no `.amount` because `amountFor` below computes it from the kill list.
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Chance,
                                  .raises = Attack,
                                  .log = "공격력 상승 : ",
                                  .quirks = RemovedByTurns | NextHitZero};

    // Sums the final attack of each victim on the target's list, then takes the share. Victims
    // with 300 and 500 at 10% give 80; an empty list gives 0.
    int64_t amountFor(const Unit& target) const override {
        int64_t slain = 0;
        for (const auto& victim : target.m_Kill_Unit) slain += victim->m_character_final_attack;
        return percent(value(), slain);
    }
    void stack(PlacedEffect& entry, const Unit& target) override {
        // The step is worked out from the whole kill list again, so earlier victims count anew. At
        // 10%, one victim of 300 gives 30; if a victim of 500 has joined by the next application,
        // that adds 80 and the total is 110. The log shows the step, not the total.
        const int64_t step = amountFor(target);
        entry.add(step);
        logPlaced(step);
    }
};
REGISTER_EFFECT(Attck_UP_135);

// The share is of the caster's defence and goes to the target's attack. At 20% and a defence of
// 500 the raise is 100, whatever the attack is.
struct Def_per_Attect_UP : Effect<Def_per_Attect_UP> {
    static constexpr Traits Rules{.categories = Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .raises = Attack,
                                  .amount = percent,
                                  .ofCaster = Defence,
                                  .log = "공격력 증가 : ",
                                  .quirks = UntimedPassive | Permanent};
};
REGISTER_EFFECT(Def_per_Attect_UP);

/// Each stack adds the whole raise so far.
struct Attack_level_UP : Effect<Attack_level_UP> {
    static constexpr Traits Rules{
        .categories = Buff | Debuff | Passive, .raises = Attack, .amount = pointsPerLevel, .log = "공격력 증가 : "};

    // The total doubles with each stack: 50 becomes 100, then 200, then 400. Just the first
    // application reads the option's value; later ones depend only on what the entry holds.
    void stack(PlacedEffect& entry, const Unit&) override { entry.add(entry.m_Change_Value); }
};
REGISTER_EFFECT(Attack_level_UP);

/// As a passive it is an `Attack_level_UP`: flat, and doubling.
struct Attack_Percent_level_UP : Effect<Attack_Percent_level_UP> {
    static constexpr Traits Rules{.categories = Buff | Debuff | Passive,
                                  .gates = Chance,
                                  .raises = Attack,
                                  .amount = percentPerLevel,
                                  .log = "공격력 증가 : "};

    // A passive is filed as an `Attack_level_UP` object, so the entry behaves as that class from
    // then on. The cast itself still runs on this class, which is why `amountFor` and `stack` test
    // the category again. Keep the three in step.
    Ptr blank() const override { return category() == Passive ? std::make_shared<Attack_level_UP>() : Effect::blank(); }
    // The flat form takes no share of a stat, so a base of 0 is passed.
    int64_t amountFor(const Unit& target) const override {
        return category() == Passive ? pointsPerLevel(value(), 0) : Effect::amountFor(target);
    }
    void stack(PlacedEffect& entry, const Unit& target) override {
        entry.add(category() == Passive ? entry.m_Change_Value : amountFor(target));
    }
};
REGISTER_EFFECT(Attack_Percent_level_UP);

/// The value is "least opponents/opponents a step/share a step".
struct Attack_157 : Effect<Attack_157> {
    static constexpr Traits Rules{.categories = Passive,
                                  .pace = Pace::DieCheck,
                                  .repeat = Repeat::Ignored,
                                  .raises = Attack,
                                  .log = "공격력 증가 : ",
                                  .quirks = Permanent};

    bool begin() override {
        const auto other = m_Unit->m_Team == Unit::Team::PLAYER ? Unit::Team::ENEMY : Unit::Team::PLAYER;
        // Counts the living units on the side opposite the caster, once for the cast. Each target
        // then gets its share from the same count. With fewer than the least number, `begin`
        // returns false and the cast goes no further.
        m_opponents = toInt(battleManager().side(other).liveSlots.size());
        return m_opponents >= value().piece(0).whole();
    }
    int64_t amountFor(const Unit& target) const override {
        // The whole-number division comes first, so that only full steps count. With "3/2/500" and
        // 5 opponents, 5 / 2 gives 2 steps and a share of 1000. Multiplying first would give 1250.
        const int share = m_opponents / value().piece(1).divisor() * value().piece(2).whole();
        // The share is in ten-thousandths: 1000 is 10%, so an attack of 2000 rises by 200. The
        // division must be in float, as whole numbers would turn a share below 10000 into 0.
        return scaled(target.*Attack, float(share) / 10000.0f);
    }

private:
    int m_opponents = 0;  // as the cast began
};
REGISTER_EFFECT(Attack_157);

/// As a pose it is the defence stance, which sits in the unit's stance slot and in no map.
struct DEF_UP : Effect<DEF_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive | Pose,
                                  .gates = Evasion,
                                  .pace = Pace::Frame,
                                  .raises = Defence,
                                  .amount = percent,
                                  .log = "방어력 증가 : ",
                                  .quirks = PassivePreStacked | NextHitZero};

    void apply(const UnitPtr& target) override {
        if (category() != Pose) return Effect::apply(target);
        // A unit already in this stance keeps it as it is, so repeated casts do not pile up
        // defence.
        if (inOwnStance(*target)) return;
        // Read before the stance is taken, so that a bad value fails while the unit is still
        // unchanged.
        const float share = value().share();
        Debug::Log("방어자세!!");
        // The cast is unchecked and relies on `takeStance` returning a `DEF_UP` for this effect.
        const auto stance = std::static_pointer_cast<DEF_UP>(takeStance(target, PoseType::DEF));
        // The raise is recorded on the stance object, not on the effect being cast, because that
        // object's `OnRemove` has to take it back. A defence of 800 with a share of 0.25 gains
        // 200.
        stance->add(scaled(target->m_character_final_defense, share));
    }

    void OnRemove(bool IsArtificial) override {
        if (category() != Pose) return Effect::OnRemove(IsArtificial);
        Unit& unit = *holder();
        if (!inOwnStance(unit)) return;
        Debug::Log("방어자세 해제!!");
        // The defence is taken back first, while the slot still holds this stance; `clearStance`
        // then gives the slot up.
        undo(unit, IsArtificial);
        clearStance(unit);
    }
};
REGISTER_EFFECT(DEF_UP);

// Gives defence as a share of maximum HP: 5% of 10000 HP adds 500. `of` names the stat that the
// share is taken from, while `raises` names the one that changes.
struct DEF_UP_129 : Effect<DEF_UP_129> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Evasion,
                                  .pace = Pace::Frame,
                                  .raises = Defence,
                                  .amount = percent,
                                  .of = MaxHp,
                                  .log = "방어력 증가 : ",
                                  .quirks = PassivePreStacked | NextHitZero};
};
REGISTER_EFFECT(DEF_UP_129);

// Matches the buff and passive side of `DEF_UP`, but is gated by chance instead of evasion, and
// has no stance.
struct DEF_UP_131 : Effect<DEF_UP_131> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Chance,
                                  .pace = Pace::Frame,
                                  .raises = Defence,
                                  .amount = percent,
                                  .log = "방어력 증가 : ",
                                  .quirks = PassivePreStacked | NextHitZero};
};
REGISTER_EFFECT(DEF_UP_131);

// The share comes from attack and the raise goes to defence, so a later change of attack does not
// by itself alter an amount already placed.
struct DEF_UP_146 : Effect<DEF_UP_146> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Chance,
                                  .pace = Pace::Frame,
                                  .raises = Defence,
                                  .amount = percent,
                                  .of = Attack,
                                  .log = "방어력 증가 : ",
                                  .quirks = PassivePreStacked | NextHitZero};
};
REGISTER_EFFECT(DEF_UP_146);

struct DEF_DOWN : Effect<DEF_DOWN> {
    static constexpr Traits Rules{.categories = Debuff | Passive,
                                  .gates = Evasion,
                                  .lowers = Defence,
                                  .amount = percent,
                                  .quirks = UntimedPassive | RemovedByTurns};
};
REGISTER_EFFECT(DEF_DOWN);

struct Def_level_UP : Effect<Def_level_UP> {
    static constexpr Traits Rules{.categories = Buff | Passive,
                                  .gates = Chance,
                                  .raises = Defence,
                                  .amount = pointsPerLevel,
                                  .log = "방어력 증가 : "};
};
REGISTER_EFFECT(Def_level_UP);

// Lowers defence even when the option is filed as a buff. The amount is flat, so a cut of 50 and a
// raise of 50 from `Def_level_UP` cancel out in either order.
struct Def_level_DOWN : Effect<Def_level_DOWN> {
    static constexpr Traits Rules{.categories = Buff | Debuff | Passive,
                                  .gates = Chance,
                                  .lowers = Defence,
                                  .amount = pointsPerLevel,
                                  .log = "방어력 감소 : "};
};
REGISTER_EFFECT(Def_level_DOWN);

/// Only the first application raises the current HP too.
struct HP_UP : Effect<HP_UP> {
    static constexpr Traits Rules{.categories = Passive,
                                  .gates = Chance,
                                  .raises = MaxHp,
                                  .amount = percent,
                                  .log = "생명력 증가 : ",
                                  .quirks = UntimedPassive | NextHitZero};

    void place(const UnitPtr& target) override {
        // Must come before `Effect::place`, which raises the maximum that the percentage is taken
        // from. With a maximum of 1000 and 10%, both values rise by 100; worked out afterwards,
        // the current HP would gain 110.
        target->m_character_Current_hp += amountFor(*target);
        Effect::place(target);
    }
};
REGISTER_EFFECT(HP_UP);

// Repeats are ignored, so a second cast does not cut the already lowered maximum again.
struct HP_DOWN : Effect<HP_DOWN> {
    static constexpr Traits Rules{.categories = Debuff | Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .repeat = Repeat::Ignored,
                                  .lowers = MaxHp,
                                  .amount = percent,
                                  .quirks = UntimedPassive};
};
REGISTER_EFFECT(HP_DOWN);

// Unlike `HP_UP` it has no `place` of its own, so it adds nothing to the current HP: the unit
// gains room to be healed, not health.
struct HP_level_UP : Effect<HP_level_UP> {
    static constexpr Traits Rules{.categories = Passive,
                                  .gates = Chance,
                                  .raises = MaxHp,
                                  .amount = pointsPerLevel,
                                  .log = "생명력 증가 : ",
                                  .quirks = UntimedPassive | NextHitZero};
};
REGISTER_EFFECT(HP_level_UP);

struct Agility_UP : Effect<Agility_UP> {
    static constexpr Traits Rules{.categories = Passive,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .amount = flatPerLevel,
                                  .log = "민첩 상승 : ",
                                  .quirks = Permanent | NextHitZero};

    // The rules name no stat, so this override does the writing, and converts the amount to
    // floating point for the agility field.
    void change(Unit& unit, int64_t amount) const override { unit.m_character_final_agility += double(amount); }
    // The amount of a stack passes through 32 bits, so it has to stay within 2147483647 to arrive
    // unchanged.
    void stack(PlacedEffect& entry, const Unit& target) override { entry.add(int32_t(amountFor(target))); }
};
REGISTER_EFFECT(Agility_UP);

}  // namespace
}  // namespace effects
