#include "battle/effects/effect.h"

// Hooks that act on the next attack that reaches their unit (see attacks.cpp), and the counter stance.

namespace effects {
namespace {

/// A hook replaces the one of its key. It never leaves its map by itself: the attack empties the map.
class Hook : public TargetedEffect {
protected:
    void apply(const UnitPtr& target) override {
        raise();  // A bad value must fail here, not in the middle of a hit.
        ((*target).*traits().filedIn).set(Skill_ID, copyFor(target));
        if (!traits().log.empty()) Debug::Log(traits().log);
    }

    virtual float raise() const { return value().share(); }

    /// The hit's damage, raised when the hook's condition is met.
    int64_t raisedIf(bool met, std::string_view log, const Calculation_Damage_& hit) const {
        if (!met) return hit.m_Damage;
        Debug::Log(log);
        return scaled(hit.m_Damage, raise() + 1.0f);
    }

    static int64_t logged(int64_t result) {
        Debug::Log("대미지 : ", result);
        return result;
    }
};

constexpr Shelf BeforeHit = &Unit::m_Dic_Skill_Prev;
constexpr Shelf NextHit = &Unit::m_Dic_Skill_Next;

/// The value is "HP percent/share": against a target at or below that HP, the caster's attack is raised for the hit.
struct Attack_156 : Effect<Attack_156, Hook> {
    static constexpr Traits Rules{.gates = Evasion, .filedIn = BeforeHit};

    bool accepts(const Unit& target) const override {
        if (target.*MaxHp <= 0) throw UnusableData("the target has no maximum HP");
        return target.m_character_Current_hp * 100 / (target.*MaxHp) <= value().piece(0).whole();
    }
    float raise() const override { return value().piece(1).share(); }

    void Skill_Prev(int) override {
        Debug::Log("스킬 아이디 : ", Skill_ID);
        m_Change_Value = scaled(m_Unit->m_character_final_attack, raise());
        m_Unit->m_character_final_attack += m_Change_Value;
    }
    void OnRemove(bool) override { m_Unit->m_character_final_attack -= m_Change_Value; }
};
REGISTER_EFFECT(Attack_156);

/// Clears the base guard defence for the hit; the final one stays.
struct Shred_Attack : Effect<Shred_Attack, Hook> {
    static constexpr Traits Rules{.gates = Evasion, .filedIn = BeforeHit, .quirks = NextHitZero};

    float raise() const override { return 0; }
    void Skill_Prev(int) override { m_Change_Value = std::exchange(holder()->m_character_guard_defence, 0); }
    void OnRemove(bool) override { holder()->m_character_guard_defence += m_Change_Value; }
};
REGISTER_EFFECT(Shred_Attack);

struct Rupture_Attack : Effect<Rupture_Attack, Hook> {
    static constexpr Traits Rules{.gates = Evasion, .filedIn = NextHit, .log = "파열예약"};

    int64_t Skill_Next(Calculation_Damage_& Damage_, bool) override {
        Debug::Log("파열공격시도");
        return logged(raisedIf(!holder()->m_Dic_Buff.empty(), "파열!!", Damage_));
    }
};
REGISTER_EFFECT(Rupture_Attack);

struct Weak_Attack : Effect<Weak_Attack, Hook> {
    static constexpr Traits Rules{.gates = Evasion, .filedIn = NextHit};

    int64_t Skill_Next(Calculation_Damage_& Damage_, bool) override {
        return raisedIf(!holder()->m_Dic_DeBuff.empty(), "약점!!", Damage_);
    }
};
REGISTER_EFFECT(Weak_Attack);

struct Counter_Attack : Effect<Counter_Attack, Hook> {
    static constexpr Traits Rules{
        .categories = Offence, .gates = Evasion, .pace = Pace::DieCheck, .filedIn = NextHit, .log = "카운터 공격 예약"};

    int64_t Skill_Next(Calculation_Damage_& Damage_, bool) override {
        return logged(raisedIf(holder()->m_PoseType != PoseType::NONE, "카운터 !!", Damage_));
    }
};
REGISTER_EFFECT(Counter_Attack);

/// Its cast plants nothing, so no battle reaches the other two operations.
struct Wedge : Effect<Wedge, Hook, Rupture_Attack> {
    static constexpr Traits Rules{.pace = Pace::DieCheck, .filedIn = NextHit};

    void apply(const UnitPtr&) override {}
    int64_t Skill_Next(Calculation_Damage_& Damage_, bool) override {
        return raisedIf(Damage_.m_Is_Critical, "쐐기", Damage_);
    }
    void OnRemove(bool) override {
        if (category() != Offence) return;
        for (const auto& target : toUnits(m_Target_Unit)) Hook::apply(target);
    }
};
REGISTER_EFFECT(Wedge);

/// The value is the number of replies. The hit step queues them and counts them off.
struct Counter : Effect<Counter, TargetedEffect> {
    static constexpr Traits Rules{.categories = Pose};

    bool begin() override {
        Debug::Log("스킬: 이게 실행이 안될리가 없자나");
        Debug::Log("스킬: ", devide_skill_option_category);
        return true;
    }

    void apply(const UnitPtr& target) override {
        Debug::Log("스킬: 이거들어오나");
        if (inOwnStance(*target)) return;
        target->m_Pose_Count = value().whole();
        Debug::Log("스킬: 반격 자세!!");
        takeStance(target, PoseType::COUNTER);
    }

    void OnRemove(bool) override {
        if (category() != Pose || !inOwnStance(*holder())) return;
        Debug::Log("반격 자세 해제!!");
        Skill_ID.clear();
        clearStance(*holder());
    }
};
REGISTER_EFFECT(Counter);

}  // namespace
}  // namespace effects
