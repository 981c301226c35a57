#include "battle/battle_manager.h"
#include "battle/effects/amounts.h"
#include "battle/skill_factory.h"
#include "data/master.h"
#include "engine/core/numbers.h"

using effects::scaled;

namespace {

constexpr int SkillTypeParameter = 3;
constexpr int PowerUpValue = 4;

float share(float tenThousandths) { return tenThousandths / 10000.0f; }
float powerUpShare() {
    return share(float(toInt(parameterValue(SkillTypeParameter, PowerUpValue, RepeatedRow::Last))));
}

/// A critical hit can trigger another attack on the same target in the middle of the calculation, and that one empties
/// the map. So each attack runs only the hooks that are not in force, and keeps its own list of them.
std::vector<EffectPtr> applyBeforeHooks(const Unit& target, int option) {
    std::vector<EffectPtr> applied;
    for (const auto& [key, hook] : target.m_Dic_Skill_Prev) {
        if (std::exchange(hook->inForce, true)) continue;
        hook->Skill_Prev(option);
        applied.push_back(hook);
    }
    return applied;
}

void undoBeforeHooks(const std::vector<EffectPtr>& applied) {
    for (const auto& hook : applied) {
        hook->OnRemove(false);
        hook->inForce = false;
    }
}

/// The hit sequence. An attack is never placed on a unit: the template itself strikes.
///
/// The hit is dealt from the calculation's record. `damage`, which the option value and the target's next-hit hooks
/// shape, goes only to the target's end-of-hit hooks.
class Attack : public Skill_Active {
protected:
    struct Strike {
        Runner runner;
        bool powerUp, skip;
        int option;
        UnitPtr attacker, target;
        HitPtr hit = std::make_shared<Calculation_Damage_>();

        float factor() const { return share(float(option)) + 1.0f; }
        bool hooked() const { return !target->m_Dic_Skill_Next.empty(); }

        RoutineHandle calculate(std::optional<int64_t> base = {}) const {
            auto calculation =
                battleManager().Calculation_Damage(attacker, target, skip, runner, hit, base ? 1 : 0, base.value_or(0));
            return startStep(runner, std::move(calculation), skip);
        }
    };

    virtual Routine calculate(Strike strike) = 0;
    virtual int64_t unhookedDamage(const Strike& strike) const { return strike.hit->m_Damage; }
    virtual bool needsStandingCaster() const { return true; }
    virtual bool endsHooksAfterHit() const { return true; }

private:
    Routine doUsing(Runner runner, bool IsPowerUp_, bool IsSkip_) override {
        if (needsStandingCaster() && !m_Unit->m_IsActive) co_return;
        const auto option = tryParseInt(devide_skill_option_value);
        if (!option) {
            Debug::LogWarning("Skill ", Skill_ID, ": \"", devide_skill_option_value, "\" is not a whole number");
            co_return;
        }
        for (const auto& target : toUnits(m_Target_Unit)) {
            if (!target->m_Is_PerFect_Evasion) co_await run({runner, IsPowerUp_, IsSkip_, *option, m_Unit, target});
        }
        co_await nextFrame();
    }

    Routine run(Strike strike) {
        Unit& target = *strike.target;
        const auto applied = applyBeforeHooks(target, strike.option);
        co_await calculate(strike);
        strike.hit->m_SkillID = Skill_ID;
        undoBeforeHooks(applied);

        if (!strike.hooked()) damage = unhookedDamage(strike);
        for (const auto& [key, hook] : target.m_Dic_Skill_Next) damage = hook->Skill_Next(*strike.hit, strike.powerUp);
        const auto hit =
            startStep(strike.runner, battleManager().Damage(strike.attacker, strike.target, strike.hit), strike.skip);
        if (endsHooksAfterHit()) co_await hit;
        for (const auto& [key, hook] : target.m_Dic_Skill_End) hook->Skill_End(damage);
        for (auto* hooks : {&target.m_Dic_Skill_Prev, &target.m_Dic_Skill_Next, &target.m_Dic_Skill_End}) {
            hooks->clear();
        }

        co_await hit;  // Trigger skills may hold the damage back, and the die check must see it.
        co_await startStep(strike.runner, dieCheck(target), strike.skip);
    }
};

/// The basic attack.
class Normal_Attck : public Attack {
public:
    int64_t Skill_Next(Calculation_Damage_&, bool) override { return 0; }

private:
    Routine calculate(Strike strike) override { co_await strike.calculate(); }
    int64_t unhookedDamage(const Strike& strike) const override {
        return scaled(strike.hit->m_Damage, strike.factor());
    }
    bool endsHooksAfterHit() const override { return false; }
};

/// Strikes with the caster's attack raised by the option value.
class Add_Attack : public Attack {
public:
    int64_t Skill_Next(Calculation_Damage_&, bool) override { return 0; }

private:
    Routine calculate(Strike strike) override {
        int64_t& attack = strike.attacker->m_character_final_attack;
        m_Change_Value = scaled(attack, strike.factor()) - attack;
        if (strike.powerUp) m_Change_Value += toInt((powerUpShare() + 1.0f) * float(attack));
        const int64_t raise = strike.hooked() ? 0 : m_Change_Value;
        attack += raise;
        co_await strike.calculate();
        attack -= raise;
    }
};

/// The reply of a counter stance: it returns the damage last taken, raised by the option value.
class Attack_155 : public Attack {
    Routine calculate(Strike strike) override {
        const int64_t base = scaled(strike.attacker->m_Last_HitDamage, strike.factor());
        m_Change_Value = strike.powerUp ? toInt(powerUpShare() * float(base)) : 0;
        co_await strike.calculate(strike.hooked() ? base : base + m_Change_Value);
    }
    bool needsStandingCaster() const override { return false; }
};

/// The empty effect: it draws its chance for each target and does nothing with the result.
class Base_skill : public Skill_Active {
    Routine doUsing(Runner, bool, bool) override {
        for (size_t i = 0; i < m_Target_Unit.size(); ++i) passesChance();
        co_await nextFrame();
    }
};

}  // namespace

REGISTER_EFFECT(Normal_Attck);
REGISTER_EFFECT(Add_Attack);
REGISTER_EFFECT(Attack_155);
REGISTER_EFFECT(Base_skill);
