#pragma once

#include "app/prelude.h"
#include "battle/effects/amounts.h"
#include "battle/skill_active.h"
#include "battle/skill_factory.h"

// The life cycle that all effects but the attacks share. A class states how it differs in its `Traits`, and overrides
// a step only for what those cannot say:
//
//     struct DEF_DOWN : Effect<DEF_DOWN> {
//         static constexpr Traits Rules{.categories = Debuff | Passive, .gates = Evasion, .lowers = Defence, ...};
//     };
//     REGISTER_EFFECT(DEF_DOWN);

namespace effects {

/// An option's category text, as a bit.
enum Category : unsigned {
    Buff = 1 << 0,
    Debuff = 1 << 1,
    Passive = 1 << 2,
    Pose = 1 << 3,
    Offence = 1 << 4,
    Recovery = 1 << 5,
    Counterattack = 1 << 6,
    Defensive = 1 << 7,
    Unnamed = 1 << 8,
    AnyCategory = ~0u,
};

/// What keeps an effect off a target, in the order of the tests. The order decides which random draws are made.
enum Gate : unsigned {
    NeedsTurns = 1 << 0,   // an option of 0 turns does nothing at all
    Evasion = 1 << 1,      // passes over a target that evades
    Chance = 1 << 2,       // drawn before the category is looked at
    ChanceIfNew = 1 << 3,  // drawn last, and only for a target that does not hold the effect yet
};

/// What follows each target.
enum class Pace { AtOnce, Frame, DieCheck, DieCheckIfReached };

/// What a cast does to a target that already holds the effect. With a stack limit of 0, it does nothing.
enum class Repeat { Stacks, Renews, Ignored };

/// Skill data relies on these, odd as some are.
enum Quirk : unsigned {
    Fleeting = 1 << 0,           // placed with 0 turns: a buff goes at the first turn end, unless a repeat renews it
    UntimedPassive = 1 << 1,     // the same, for passives only
    PassivePreStacked = 1 << 2,  // a passive's first application counts against its stack limit
    RemovedByTurns = 1 << 3,     // with 0 turns it is looked for among the passives, so any other stays for good
    HeldByEvasion = 1 << 4,      // not removed while its unit evades; the next turn end tries again
    Permanent = 1 << 5,
    NextHitZero = 1 << 6,  // `Skill_Next` answers 0 in place of the hit's damage
};

using Stat = int64_t Unit::*;
using Shelf = EffectMap Unit::*;

inline constexpr Stat Attack = &Unit::m_character_final_attack;
inline constexpr Stat Defence = &Unit::m_character_final_defense;
inline constexpr Stat MaxHp = &Unit::m_character_final_hp;
inline constexpr Stat CriticalChance = &Unit::m_character_final_critical_probablility;

inline constexpr Shelf Buffs = &Unit::m_Dic_Buff;
inline constexpr Shelf Debuffs = &Unit::m_Dic_DeBuff;
inline constexpr Shelf Passives = &Unit::m_Dic_Passive;

struct Traits {
    unsigned categories = AnyCategory;
    unsigned gates = 0;
    Pace pace = Pace::AtOnce;

    // The rest is for effects that stay on their target.
    Shelf filedIn = nullptr;  // by default, the map of the category
    std::string_view marker{};
    Repeat repeat = Repeat::Stacks;
    Stat raises = nullptr, lowers = nullptr;
    AmountForm amount = nullptr;
    Stat of = nullptr, ofCaster = nullptr;  // the amount's base; by default, the stat that changes
    std::string_view log{};                 // written for a new entry, followed by its amount
    unsigned quirks = 0;
};

/// An effect that takes its targets one by one: gates, category, `accepts`, `apply`.
class TargetedEffect : public Skill_Active {
public:
    int64_t Skill_Next(Calculation_Damage_& Damage_, bool IsPowerUp_) override;

protected:
    using Ptr = std::shared_ptr<TargetedEffect>;

    virtual const Traits& traits() const = 0;
    /// A new object of the class that this effect places.
    virtual Ptr blank() const = 0;
    /// Once a cast; false calls the whole effect off.
    virtual bool begin() { return true; }
    virtual bool accepts(const Unit& /*target*/) const { return true; }
    virtual void apply(const UnitPtr& target) = 0;

    bool has(Gate gate) const { return (traits().gates & gate) != 0; }
    bool has(Quirk quirk) const { return (traits().quirks & quirk) != 0; }
    Category category() const;
    OptionValue value() const { return {devide_skill_option_value}; }
    /// The unit that a placed copy sits on.
    UnitPtr holder() const { return m_Target_Unit.at(0); }

    /// A copy of this template for one unit, not yet placed.
    Ptr copyFor(const UnitPtr& target) const;
    /// Sets a copy as the target's stance, ending the one that it holds. The reply part stays.
    Ptr takeStance(const UnitPtr& target, PoseType type) const;
    bool inOwnStance(const Unit& unit) const;
    static void clearStance(Unit& unit);

private:
    Routine doUsing(Runner runner, bool IsPowerUp_, bool IsSkip_) final;
    bool reach(const UnitPtr& target);
    bool unlessUnusable(const std::function<bool()>& step) const;
};

/// An effect that files a copy of itself on each target. Repeats stack, and removal gives back what was changed.
class PlacedEffect : public TargetedEffect {
public:
    void OnRemove(bool IsArtificial) override;

    /// Changes the holder's stat by one more amount, and keeps count for the removal.
    void add(int64_t amount);
    void renew() { Current_time = devide_skill_condition_abide_time; }
    bool hasRoom() const { return overlap < devide_skill_overlap_type_ID; }

protected:
    void apply(const UnitPtr& target) override;

    // Steps of the template.
    virtual int64_t amountFor(const Unit& target) const;
    virtual void place(const UnitPtr& target);
    virtual void logPlaced(int64_t amount) const;
    virtual void repeat(PlacedEffect& entry, const Unit& target);
    virtual void stack(PlacedEffect& entry, const Unit& target) { entry.add(amountFor(target)); }

    // Steps of a placed copy.
    virtual void change(Unit& unit, int64_t amount) const;
    virtual void undo(Unit& unit, bool /*IsArtificial*/) { change(unit, -m_Change_Value); }

    Shelf home() const;
    PlacedEffect* entryOn(const Unit& unit, Shelf shelf) const;
    /// Files a copy that has changed nothing yet.
    PlacedEffect& file(const UnitPtr& target, Shelf shelf) const;

private:
    Shelf m_removedFrom = nullptr;
};

/// Ties a class to its `Rules`, and to the class of the copies that it places.
template <class Self, class Base = PlacedEffect, class Copy = Self>
class Effect : public Base {
protected:
    const Traits& traits() const override { return Self::Rules; }
    std::shared_ptr<TargetedEffect> blank() const override { return std::make_shared<Copy>(); }
};

}  // namespace effects
