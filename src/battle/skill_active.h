#pragma once

#include <functional>
#include <string>

#include "data/unit.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

/// The result of one hit, passed from the damage calculation to the hit step.
struct Calculation_Damage_ {
    int64_t m_Damage = 0;
    bool m_Is_Critical = false;
    bool m_Is_Evasion = false;
    std::string m_SkillID;
};
/// Shared, because a hit may still be applied after the attack that made it has moved on.
using HitPtr = std::shared_ptr<Calculation_Damage_>;

/// The component on which a battle step starts its sub-steps; in battle, the manager.
using Runner = engine::Ref<engine::Component>;

/// Runs a step up to its first wait. Awaiting the result waits for the rest, unless `skip` is set.
engine::RoutineHandle startStep(const Runner& runner, engine::Routine step, bool skip);

/// Whether an effect in the map has this status marker.
bool hasMarker(const EffectMap& effects, std::string_view marker);

/// Calls `OnRemove` of the effects under those of the keys that are still in the map.
void removeEffects(const EffectMap& effects, const std::vector<std::string>& keys, bool IsArtificial);
/// Runs a routine of a placed effect, which may be taken off its unit meanwhile.
engine::Routine holding(EffectPtr effect, engine::Routine routine);

enum class Status_UsingType { TARGER, CASTER };

enum class Status {
    ATTACK,
    DEFENSE,
    HP,
    CRITICAL_PROBABLILITY,
    CRITICAL_ATTACK,
    CRITICAL_PROBABLILITY_RESISTANCE,
    PIERCING,
    SHIELD,
    ACCURACY,
    EVASION,
    GUARD_DEFENCE,
};

/// The base of every skill effect. A skill part holds one template for each of its options; when the part is cast,
/// the template acts on its targets or places copies of itself in their effect maps.
///
/// A placed copy is owned by the map that holds it, so it keeps `shared_from_this()` while it removes itself.
class Skill_Active : public std::enable_shared_from_this<Skill_Active> {
public:
    using Runner = ::Runner;
    /// The die check of the unit in battle slot `Index_` of side `team_`; `Attacker_` is credited with a kill.
    using CallBack_DieChk = std::function<engine::Routine(UnitPtr Attacker_, Unit::Team team_, int Index_)>;

    virtual ~Skill_Active() = default;

    /// Makes this new effect a clone of a template. The placing effect sets the id, marker, time and target itself.
    void SetData(const Skill_Active& Skill_Active_);
    void SetCallBack_DieChk(CallBack_DieChk CallBack_) { m_CallBack_DieChk = std::move(CallBack_); }
    /// The callback that every running effect carries: the battle manager's `Die_Chk_0`.
    static engine::Routine battleDieCheck(UnitPtr Attacker_, Unit::Team team_, int Index_);
    /// Runs `doUsing` to its end.
    engine::Routine Using(Runner runner, bool IsPowerUp_, bool IsSkip_);

    // Unless an effect overrides them the hooks below do nothing, which takes the two routines one frame.
    virtual void Create(const UnitPtr& /*Unit_*/) {}
    /// Takes a placed copy off its unit. `IsArtificial` is false when it ran out of turns.
    virtual void OnRemove(bool /*IsArtificial*/) {}
    virtual void Skill_Prev(int /*Value_*/) {}
    /// Returns the hit's new damage.
    virtual int64_t Skill_Next(Calculation_Damage_& Damage_, bool IsPowerUp_);
    virtual void Skill_End(int64_t /*Damage_*/) {}
    /// Runs on each debuff of a unit that takes a hit.
    virtual engine::Routine Skill_Attack_Add(Runner runner, UnitPtr Attacker_, int64_t Damage_, bool IsSkip_);
    /// Runs on each debuff of a unit at the end of its turn.
    virtual engine::Routine Active(Runner runner, bool IsSkip_);

    UnitLinks m_Target_Unit;  // the part's targets on a template; the one unit it sits on, on a placed copy
    Link<Unit> m_Unit;        // the caster
    CallBack_DieChk m_CallBack_DieChk;
    std::string Skill_ID;         // "<part id>-<position>", the key in the effect maps
    std::string Skill_Option_Id;  // the status marker of a placed copy
    std::string Name;

    int devide_skill_option_ID = 0;
    int refernce_devide_skill_changing_status = 0;
    int devide_skill_changing_status = 0;
    int devide_skill_overlap_type_ID = 0;       // stacking limit; with 0 a repeat does nothing
    int devide_skill_option_probability = 0;    // 10000 is certain
    int devide_skill_condition_abide_time = 0;  // turns
    int devide_skill_chain_value = 0;
    std::string devide_skill_option_value;
    std::string devide_skill_option_category;
    std::string Skill_Acter_condition;

    int64_t damage = 0;
    int overlap = 0;
    int Current_time = 0;
    int Temp_Value = 0;
    int64_t m_Change_Value = 0;  // given back on removal
    int64_t m_Change_Value2 = 0;
    bool m_Is_Attack_Add = false;
    bool inForce = false;  // a before-hook, from `Skill_Prev` until it is undone
    Status_UsingType m_Status_UsingType = Status_UsingType::TARGER;
    Status m_Using_Status_skill = Status::ATTACK;
    [[no_unique_address]] engine::LiveCount<Skill_Active> m_counted;

protected:
    /// Applies the effect to each unit of `m_Target_Unit`.
    virtual engine::Routine doUsing(Runner runner, bool IsPowerUp_, bool IsSkip_) = 0;

    /// Draws from 1 to 100 against the option's probability.
    bool passesChance() const;
    /// The die check of `target`, crediting the caster: `co_await startStep(runner, dieCheck(*target), IsSkip_)`.
    engine::Routine dieCheck(const Unit& target) const;
};
