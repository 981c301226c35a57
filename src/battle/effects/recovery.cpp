#include "battle/battle_manager.h"
#include "battle/effects/effect.h"

// Heals, shields and cures.

namespace effects {
namespace {

struct Infection : Effect<Infection> {
    static constexpr Traits Rules{.categories = Debuff,
                                  .gates = Evasion | ChanceIfNew,
                                  .pace = Pace::DieCheck,
                                  .marker = "Infection",
                                  .repeat = Repeat::Ignored};
};
REGISTER_EFFECT(Infection);

/// True when the maximum cut the heal short.
bool restore(Unit& unit, int64_t amount) {
    const int64_t healed = unit.m_character_Current_hp + amount;
    unit.m_character_Current_hp = std::min(healed, unit.*MaxHp);
    showHealth(unit);
    return healed > unit.*MaxHp;
}

/// A heal that an infection keeps off.
class Heal : public TargetedEffect {
    bool accepts(const Unit& target) const override { return !hasMarker(target.m_Dic_DeBuff, Infection::Rules.marker); }
};

/// A share of the caster's attack.
struct HP_Heal : Effect<HP_Heal, Heal> {
    static constexpr Traits Rules{.gates = Evasion, .pace = Pace::DieCheckIfReached};

    void apply(const UnitPtr& target) override {
        const int64_t amount = percent(value(), m_Unit->m_character_final_attack);
        if (restore(*target, amount)) Debug::Log(target->m_character_name, "의 체력 회복 : ", amount);
    }
};
REGISTER_EFFECT(HP_Heal);

/// A share of the HP that the target lacks.
struct HP_Heal_62 : Effect<HP_Heal_62, Heal> {
    static constexpr Traits Rules{.categories = Passive, .pace = Pace::DieCheckIfReached, .quirks = NextHitZero};

    bool begin() override {
        Debug::LogWarning(devide_skill_option_category);
        return true;
    }
    void apply(const UnitPtr& target) override {
        restore(*target, percent(value(), target->m_character_final_hp - target->m_character_Current_hp));
        Debug::Log("감소된 생명력 회복 : ", m_Unit->m_character_name, " 가 ", target->m_character_name,
                   " 를 회복했습니다.");
    }
};
REGISTER_EFFECT(HP_Heal_62);

/// A share of the caster's `m_Attack_Damage`, which no battle step fills.
struct Vampire : Effect<Vampire, Heal> {
    static constexpr Traits Rules{.categories = Offence, .gates = Evasion, .pace = Pace::DieCheck};

    void apply(const UnitPtr& target) override {
        const int64_t amount = percent(value(), m_Unit->m_Attack_Damage);
        restore(*target, amount);
        Debug::Log("흡혈! 체력회복 : ", amount);
    }
};
REGISTER_EFFECT(Vampire);

/// A heal that neither evasion nor an infection keeps off.
class SureHeal : public TargetedEffect {
public:
    static constexpr Traits Rules{.categories = Recovery, .gates = Chance};

protected:
    virtual int64_t base(const Unit& target) const = 0;

    void apply(const UnitPtr& target) override {
        m_Change_Value = percent(value(), base(*target));
        restore(*target, m_Change_Value);
        Debug::Log("생명력 회복: ", m_Change_Value);
    }
};

/// A share of the HP lost since the turn began.
struct HP_Heal_133 : Effect<HP_Heal_133, SureHeal> {
    int64_t base(const Unit& target) const override {
        return target.m_character_Prev_hp - target.m_character_Current_hp;
    }
    bool accepts(const Unit& target) const override { return base(target) >= 1; }
};
REGISTER_EFFECT(HP_Heal_133);

struct HP_Heal_145 : Effect<HP_Heal_145, SureHeal> {
    int64_t base(const Unit& target) const override { return target.*MaxHp; }
};
REGISTER_EFFECT(HP_Heal_145);

/// All shields of a unit feed one pool, and the end of any of them empties it.
struct Shield : Effect<Shield> {
    static constexpr Traits Rules{
        .gates = Evasion, .filedIn = Buffs, .repeat = Repeat::Ignored, .quirks = RemovedByTurns | NextHitZero};

    void place(const UnitPtr& target) override {
        m_Change_Value = percent(value(), m_Unit->m_character_final_attack);
        file(target, Buffs);
        target->m_character_final_Shield += m_Change_Value;
    }
    void undo(Unit& unit, bool) override { unit.m_character_final_Shield = 0; }
};
REGISTER_EFFECT(Shield);

/// The value is the number of tries, each at the oldest buff: one that will not go uses them all up.
struct Buff_Cure : Effect<Buff_Cure, TargetedEffect> {
    static constexpr Traits Rules{.gates = Evasion | Chance};

    bool begin() override {
        Debug::Log("버프 해제 시도");
        return true;
    }
    void apply(const UnitPtr& target) override {
        const EffectMap& buffs = target->m_Dic_Buff;
        for (int tries = value().whole(); tries > 0 && !buffs.empty(); --tries) buffs.begin()->second->OnRemove(true);
    }
};
REGISTER_EFFECT(Buff_Cure);

void cure(Skill_Active& debuff, const Unit& caster, const Unit& target, std::string_view log) {
    debuff.OnRemove(true);
    Debug::Log(caster.m_character_name, "이(가)", target.m_character_name, log);
}

struct Debuff_Cure : Effect<Debuff_Cure, TargetedEffect> {
    static constexpr Traits Rules{};

    void apply(const UnitPtr& target) override {
        for (const auto& [key, debuff] : target->m_Dic_DeBuff)
            cure(*debuff, *m_Unit, *target, "의 디버프를 모두 해제 하였다.");
    }
};
REGISTER_EFFECT(Debuff_Cure);

struct Ignition_Cure : Effect<Ignition_Cure, TargetedEffect> {
    static constexpr Traits Rules{.gates = Chance};

    void apply(const UnitPtr& target) override {
        for (const auto& [key, debuff] : target->m_Dic_DeBuff) {
            if (debuff->Skill_Option_Id == "Ignition") cure(*debuff, *m_Unit, *target, "의 점화를 해제 하였다.");
        }
    }
};
REGISTER_EFFECT(Ignition_Cure);

}  // namespace
}  // namespace effects
