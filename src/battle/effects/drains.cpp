#include "battle/effects/effect.h"

// Effects that move a stat: from the target to the caster, or between attack and defence.

namespace effects {
namespace {

/// The target's loss is a debuff and the caster's gain a buff under the same key. Each is undone by itself, the gain a
/// turn earlier.
class Drain : public PlacedEffect {
protected:
    static constexpr Traits rules(Stat stat, std::string_view log) {
        return {.categories = Debuff,
                .gates = Evasion | Chance,
                .lowers = stat,
                .amount = percent,
                .log = log,
                .quirks = HeldByEvasion};
    }

    virtual std::string_view gainLog() const = 0;
    /// What a repeat gives the caster, once it has taken `taken` from the target.
    virtual int64_t repeatedGain(int64_t taken, const Unit& target) const = 0;

    bool begin() override {
        Debug::Log("공격확률 : ", devide_skill_option_probability);
        return true;
    }

    void place(const UnitPtr& target) override {
        const int64_t amount = amountFor(*target);
        PlacedEffect::place(target);
        renewedGain().add(amount);
        Debug::Log(gainLog(), amount);
    }

    void repeat(PlacedEffect& entry, const Unit& target) override {
        if (entry.devide_skill_overlap_type_ID == 0) return;
        const int64_t takenBefore = entry.m_Change_Value;
        PlacedEffect::repeat(entry, target);
        PlacedEffect& gain = renewedGain();
        if (!gain.hasRoom()) return;
        gain.add(repeatedGain(entry.m_Change_Value - takenBefore, target));
        ++gain.overlap;
    }

    void change(Unit& unit, int64_t amount) const override {
        PlacedEffect::change(unit, category() == Buff ? -amount : amount);
    }

private:
    /// The caster's one entry for all targets; a new one when it holds none.
    PlacedEffect& renewedGain() const {
        auto* held = entryOn(*m_Unit, Buffs);
        PlacedEffect& gain = held ? *held : file(m_Unit, Buffs);
        gain.devide_skill_option_category = "buff_skill";
        gain.renew();
        return gain;
    }
};

struct Attack_Drain : Effect<Attack_Drain, Drain> {
    static constexpr Traits Rules = rules(Attack, "공격력 감소 : ");

    std::string_view gainLog() const override { return "공격력 증가 : "; }
    int64_t repeatedGain(int64_t taken, const Unit&) const override { return taken; }
};
REGISTER_EFFECT(Attack_Drain);

struct Def_Drain : Effect<Def_Drain, Drain> {
    static constexpr Traits Rules = rules(Defence, "방어력 감소 : ");

    std::string_view gainLog() const override { return "방어력 증가 : "; }
    int64_t repeatedGain(int64_t, const Unit& target) const override { return amountFor(target); }
};
REGISTER_EFFECT(Def_Drain);

/// Swaps attack and defence, once however often it is repeated.
struct Atk_Def_Change : Effect<Atk_Def_Change> {
    static constexpr Traits Rules{.categories = Debuff, .gates = Chance};

    void place(const UnitPtr& target) override {
        PlacedEffect& entry = file(target, Debuffs);
        entry.m_Change_Value = target->m_character_final_defense;
        entry.m_Change_Value2 = target->m_character_final_attack;
        std::swap(target->m_character_final_attack, target->m_character_final_defense);
    }

    // By difference, so that what other effects have changed meanwhile is still there for them to give back.
    void undo(Unit& unit, bool) override {
        unit.*Attack += m_Change_Value2 - m_Change_Value;
        unit.*Defence += m_Change_Value - m_Change_Value2;
    }
};
REGISTER_EFFECT(Atk_Def_Change);

}  // namespace
}  // namespace effects
