/*
 * Supplies the shared pieces of a skill cast: trigger keys, the starting of sub-steps, the search
 * and removal of placed effects, and the defaults of the effect base class. Using runs a
 * subclass's doUsing, and SetData clones a template for placing. Both Using and holding own a
 * reference to their effect, since it can be taken off its unit while a routine is suspended.
 */
#include "battle/skill.h"

#include "battle/situation.h"
#include "battle/skill_active.h"
#include "engine/core/random.h"

// There is no separator, yet the listed values stay distinct because only the last position goes
// above 9: MY, TURN_ING, ATTACK_SUCCESS and FREEZING are 1, 4, 3 and 10, hence "14310".
std::string SituationKey(Trigger who, Trigger when, Trigger event, Trigger extra) {
    return fmt::format("{}{}{}{}", fmt::underlying(who), fmt::underlying(when), fmt::underlying(event),
                       fmt::underlying(extra));
}

std::string Devide_skill::triggerKey() const {
    return SituationKey(Trigger{devide_skill_condition_target}, Trigger{devide_skill_condition},
                        Trigger{devide_skill_condition_value_1}, Trigger{devide_skill_condition_value_2});
}

void Skill_PlayBase::setCaster(const UnitPtr& caster) {
    m_Unit = caster;
    m_PrevTarget_List_Unit.clear();
}

std::string_view Skill_PlayBase::type() const {
    return m_List_Devide_skill.empty() ? std::string_view() : m_List_Devide_skill.front()->devide_skill_type;
}

// The step is started either way; with `skip` the caller gets an empty handle and the step runs on
// by itself.
engine::RoutineHandle startStep(const Runner& runner, engine::Routine step, bool skip) {
    const auto started = runner->startRoutine(std::move(step));
    return skip ? engine::RoutineHandle() : started;
}

bool hasMarker(const EffectMap& effects, std::string_view marker) {
    return std::ranges::any_of(effects, [&](const auto& entry) { return entry.second->Skill_Option_Id == marker; });
}

void removeEffects(const EffectMap& effects, const std::vector<std::string>& keys, bool IsArtificial) {
    // Walks the keys and not the map, since OnRemove may erase entries; a key whose effect is
    // already gone is passed over.
    for (const auto& key : keys) {
        if (const auto effect = effects.get(key)) effect->OnRemove(IsArtificial);
    }
}

// The parameter lives in the coroutine frame, which keeps the effect alive until `routine` has
// finished.
engine::Routine holding([[maybe_unused]] EffectPtr effect, engine::Routine routine) { co_await routine; }

// The die-check callback is not copied: a clone that uses dieCheck must be given one first, as
// calling an empty std::function throws.
void Skill_Active::SetData(const Skill_Active& Skill_Active_) {
    m_Target_Unit.clear();
    m_Unit = Skill_Active_.m_Unit;
    devide_skill_option_ID = Skill_Active_.devide_skill_option_ID;
    refernce_devide_skill_changing_status = Skill_Active_.refernce_devide_skill_changing_status;
    devide_skill_changing_status = Skill_Active_.devide_skill_changing_status;
    devide_skill_overlap_type_ID = Skill_Active_.devide_skill_overlap_type_ID;
    devide_skill_option_probability = Skill_Active_.devide_skill_option_probability;
    devide_skill_condition_abide_time = Skill_Active_.devide_skill_condition_abide_time;
    devide_skill_chain_value = Skill_Active_.devide_skill_chain_value;
    devide_skill_option_value = Skill_Active_.devide_skill_option_value;
    devide_skill_option_category = Skill_Active_.devide_skill_option_category;
    m_Change_Value = Skill_Active_.m_Change_Value;
}

engine::Routine Skill_Active::Using(Runner runner, bool IsPowerUp_, bool IsSkip_) {
    const auto keepAlive = shared_from_this();
    co_await runner->startRoutine(doUsing(runner, IsPowerUp_, IsSkip_));
}

int64_t Skill_Active::Skill_Next(Calculation_Damage_& Damage_, bool) { return Damage_.m_Damage; }

engine::Routine Skill_Active::Skill_Attack_Add(Runner, UnitPtr, int64_t, bool) { co_await engine::nextFrame(); }

engine::Routine Skill_Active::Active(Runner, bool) { co_await engine::nextFrame(); }

// In whole numbers, so that a probability of exactly n percent passes a draw of n.
bool Skill_Active::passesChance() const { return devide_skill_option_probability >= 100 * engine::randomRange(1, 101); }

engine::Routine Skill_Active::dieCheck(const Unit& target) const {
    return m_CallBack_DieChk(m_Unit, target.m_Team, target.m_Battle_SortOrder);
}
