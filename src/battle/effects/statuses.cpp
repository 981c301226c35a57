/*
 * Defines effects that leave an entry on a unit or, in one case, set a flag: debuffs that hold or
 * hamper it, a trap, evasion, debuff resistance and raised recovery. A type states its behaviour
 * as constants in Rules for the shared Effect base, and overrides a method only where constants
 * are not enough. Control sits between the two for statuses that displace one another. The hit
 * step in hits.cpp compares markers as plain text, so a marker changed here must change there too.
 */
#include "battle/effects/effect.h"
#include "engine/core/numbers.h"

// Effects that work through their marker, which casting and the hit step look for. None keeps a unit from taking its
// turn.

namespace effects {
namespace {

/// Takes the place of the like statuses of other skills.
class Control : public PlacedEffect {
protected:
    // Tells whether an entry with this marker must go before the new one is placed. The overrides
    // accept their own marker as well, so the same status from another skill is displaced too.
    virtual bool replaces(std::string_view marker) const = 0;

    void place(const UnitPtr& target) override {
        for (const auto& [key, debuff] : target->m_Dic_DeBuff) {
            // The old entries go before the base class places the new one, whose own marker would
            // also pass this test if it were already there.
            if (replaces(debuff->Skill_Option_Id)) debuff->OnRemove(true);
        }
        PlacedEffect::place(target);
    }
};

// Displaces only other Faint entries, so a unit can be in Faint and in Freezing or Stone at once.
struct Faint : Effect<Faint, Control> {
    static constexpr Traits Rules{.categories = Debuff,
                                  .gates = Evasion | ChanceIfNew,
                                  .pace = Pace::DieCheck,
                                  .marker = "Faint",
                                  .repeat = Repeat::Ignored};

    bool replaces(std::string_view marker) const override { return marker == "Faint"; }
};
REGISTER_EFFECT(Faint);

struct Freezing : Effect<Freezing, Control> {
    static constexpr Traits Rules{.categories = Debuff,
                                  .gates = Evasion | ChanceIfNew,
                                  .pace = Pace::DieCheck,
                                  .marker = "Freezing",
                                  .repeat = Repeat::Ignored};

    // Freezing and Stone exclude each other, and both types must name both markers for that to
    // work in either order. A unit with Faint and Stone that is now frozen loses Stone and keeps
    // Faint.
    bool replaces(std::string_view marker) const override { return marker == "Freezing" || marker == "Stone"; }
};
REGISTER_EFFECT(Freezing);

// Keeps the default pace, unlike Faint and Freezing, which ask for DieCheck.
struct Stone : Effect<Stone, Control> {
    static constexpr Traits Rules{
        .categories = Debuff, .gates = Evasion | ChanceIfNew, .marker = "Stone", .repeat = Repeat::Ignored};

    bool replaces(std::string_view marker) const override { return marker == "Freezing" || marker == "Stone"; }
};
REGISTER_EFFECT(Stone);

struct Imprisonment : Effect<Imprisonment> {
    static constexpr Traits Rules{.categories = Debuff,
                                  .marker = "Imprisonment",
                                  .lowers = Attack,
                                  .amount = percent,
                                  .quirks = HeldByEvasion | NextHitZero};
};
REGISTER_EFFECT(Imprisonment);

struct Dark : Effect<Dark> {
    static constexpr Traits Rules{.categories = Debuff,
                                  .gates = Chance,
                                  .marker = "Dark",
                                  .lowers = &Unit::m_Add_Attack_Success,
                                  .amount = points,
                                  .quirks = HeldByEvasion | NextHitZero};
};
REGISTER_EFFECT(Dark);

struct AttackSkill_Limit : Effect<AttackSkill_Limit> {
    static constexpr Traits Rules{.categories = Debuff,
                                  .gates = Evasion,
                                  .pace = Pace::DieCheck,
                                  .marker = "AttackSkill_Limit",
                                  .repeat = Repeat::Ignored,
                                  .quirks = NextHitZero};
};
REGISTER_EFFECT(AttackSkill_Limit);

struct PoseSkill_Limit : Effect<PoseSkill_Limit> {
    static constexpr Traits Rules{.categories = Debuff,
                                  .gates = Evasion,
                                  .marker = "PoseSkill_Limit",
                                  .repeat = Repeat::Ignored,
                                  .quirks = NextHitZero};
};
REGISTER_EFFECT(PoseSkill_Limit);

// Has no category and no marker in its Rules, so filedIn names the buff dictionary outright.
struct Taunt : Effect<Taunt> {
    static constexpr Traits Rules{.gates = NeedsTurns | Evasion, .filedIn = Buffs, .repeat = Repeat::Ignored};
};
REGISTER_EFFECT(Taunt);

/// A unit holds one trap at most.
struct Trap : Effect<Trap> {
    static constexpr Traits Rules{
        .categories = Buff, .gates = Chance, .marker = "Trap", .quirks = HeldByEvasion | NextHitZero};

    // A target that already has this effect's own entry accepts it again; otherwise a buff with
    // the Trap marker from elsewhere turns the new one away.
    bool accepts(const Unit& target) const override {
        return entryOn(target, Buffs) || !hasMarker(target.m_Dic_Buff, Rules.marker);
    }
};
REGISTER_EFFECT(Trap);

/// As part of an attack it evades the cast at hand; as a buff, every cast while it lasts.
struct Perfect_Evasion : Effect<Perfect_Evasion> {
    // The marker is spelled with a capital F, unlike the type's name, and lookups must use that
    // spelling. Rules names no Chance gate because apply draws the chance itself.
    static constexpr Traits Rules{
        .categories = Offence | Buff | Passive, .marker = "PerFect_Evasion", .repeat = Repeat::Renews};

    void apply(const UnitPtr& target) override {
        if (category() == Buff) Debug::Log("회피스킬 발동확률 : ", devide_skill_option_probability / 100);
        if (!passesChance()) return;
        // The two uses part here. As Offence no entry is placed: the flag alone makes
        // BattleManager::Damage skip the hit. Otherwise the base class places the entry. A failed
        // draw has already returned, leaving the target unchanged.
        if (category() != Offence) return Effect::apply(target);
        target->m_Is_PerFect_Evasion = true;
    }
    void logPlaced(int64_t) const override { Debug::Log("절대 회피 버프"); }
};
REGISTER_EFFECT(Perfect_Evasion);

struct Debuff_resistance : Effect<Debuff_resistance> {
    static constexpr Traits Rules{.categories = Buff | Passive, .gates = Chance, .marker = "Debuff_resistance"};
};
REGISTER_EFFECT(Debuff_resistance);

struct Resilience_Up : Effect<Resilience_Up> {
    static constexpr Traits Rules{.categories = Buff | Debuff | Passive,
                                  .marker = "Resilience",
                                  .log = "회복량 % 증가 : ",
                                  .quirks = HeldByEvasion};

    // The division is between whole numbers and drops the rest: a value of 125000 gives 12, and
    // one below 10000 gives 0.
    int64_t amountFor(const Unit&) const override { return toLong(value().real()) / 10000; }
};
REGISTER_EFFECT(Resilience_Up);

// Shares its marker with Resilience_Up, so a search for "Resilience" finds entries of both types.
struct Resilience_level_UP : Effect<Resilience_level_UP> {
    static constexpr Traits Rules{.categories = Buff | Debuff | Passive,
                                  .marker = "Resilience",
                                  .amount = firstPointsPerLevel,
                                  .log = "회복량 % 증가 : ",
                                  .quirks = HeldByEvasion};

    // Adds to the entry a condition that the base class does not store. The text can be written
    // only after Effect::place, which must have left an entry in the home dictionary, because the
    // result of entryOn is used directly.
    void place(const UnitPtr& target) override {
        const auto condition = value().piece(1).text;
        Effect::place(target);
        entryOn(*target, home())->Skill_Acter_condition = condition;
    }
};
REGISTER_EFFECT(Resilience_level_UP);

}  // namespace
}  // namespace effects
