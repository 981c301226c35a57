/*
 * Resolves an attack in stages: EvasionChk draws whether it misses, Calculation_Damage fills a hit
 * record, Damage applies that record to the victim, and Die_Chk_0 takes a fallen unit off the
 * field. The stages share state through the hit record and through fields of the two units, such
 * as the kill flag and the lists of units hit. Skill triggers run between the steps and may change
 * the units, so the point at which a stat is read decides whether a trigger still counts for the
 * hit.
 */
#include "battle/battle_manager.h"
#include "battle/effects/amounts.h"
#include "battle/presentation.h"
#include "battle/triggers.h"
#include "battle/view/battle_unit.h"
#include "data/master.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"

// Factors are single precision and quotients are whole numbers on purpose: the balance was tuned on these results.

using effects::scaled;

namespace {

// The parameter whose values hold the ceilings and factors of this file; the constants below are
// the numbers of those values.
constexpr int HitParameter = 40;
constexpr int CriticalCeilingValue = 3;
constexpr int EvasionCeilingValue = 7;  // in hundredths of a percent
constexpr int CriticalFactorValues[]{1, 2, 8};

// Callers succeed on a draw at or below the chance. As the range starts at 1, a chance of 0 or
// less fails.
int drawPercent() { return randomRange(1, 101); }

/// In percent. The arithmetic wraps at 32 bits.
int criticalChance(const Unit& attacker, const Unit& defender) {
    // Unsigned arithmetic makes the wrap well defined, and a negative sum survives it: -5 times a
    // factor of 2 comes back as -10 in the final cast.
    auto chance =
        uint32_t(attacker.m_character_final_critical_probablility + toInt(attacker.m_character_final_agility) -
                 defender.m_character_final_critical_probablility_resistance);
    for (const int value : CriticalFactorValues)
        chance *= uint32_t(toInt(parameterValue(HitParameter, value, RepeatedRow::Last)));
    // Level 0 counts as 1 to avoid dividing by zero. The quotient is whole, so an attacker of
    // level 10 against level 20 gets 0 and keeps only the added terms of the last line.
    chance *= uint32_t(divide(attacker.m_Level, defender.m_Level == 0 ? 1 : defender.m_Level));
    return int(chance + uint32_t(attacker.m_Add_critical_probablility - defender.m_Add_criticalDef_probablility));
}

// The multiplier grows in steps towards the ceiling. With a ceiling of 10, an attack of 50 gives
// 10 / (2 + 1), so 3; an attack above 100 makes the inner quotient 0 and gives the full 10. Values
// below 1 leave early, before the division.
int64_t criticalMultiplier(const Unit& attacker) {
    const int ceiling = toInt(parameterValue(HitParameter, CriticalCeilingValue, RepeatedRow::Last));
    const int64_t criticalAttack = attacker.m_character_final_critical_attack;
    Debug::Log("배틀: ", ceiling);
    Debug::Log("배틀: ", criticalAttack);
    if (criticalAttack < 1) return 1;
    // NOLINTNEXTLINE(bugprone-integer-division): the rule takes the whole quotient of 100 by the attack
    return std::max<int64_t>(1, toLong(float(ceiling) / float(100 / criticalAttack + 1)));
}

// Defence 0 leaves the damage as it is and 100 halves it. A negative defence doubles it, however
// far below 0 it lies.
float defenceFactor(int64_t defence) { return defence < 0 ? 2.0f : 100.0f / float(defence + 100); }

// Piercing is taken off the guard first. Guard 100 without piercing gives 0.5; piercing that
// exceeds the guard by 100 or more gives 2. A negative guard uses a whole quotient and never goes
// below 1: without piercing, -50 gives 2 - 2, lifted to 1, and -150 gives 2 + 2, so 4.
float guardFactor(int64_t guardDefence, int64_t piercing) {
    const int64_t divisor = guardDefence - piercing + 100;
    if (guardDefence >= 0) return divisor > 0 ? 100.0f / float(divisor) : 2.0f;
    return divisor == 0 ? 2.0f : float(std::max<int64_t>(1, 2 - 100 / divisor));
}

/// Uses up the one-time raise. Both raises start from the same damage, and add up.
int64_t raisedDamage(Unit& attacker, int64_t damage) {
    const auto raised = [&](int64_t percent, std::string_view logLine) -> int64_t {
        if (percent == 0) return damage;
        Debug::Log(logLine, percent);
        const int64_t amount = scaled(damage, float(percent) / 100.0f + 1.0f);
        // A raise that comes to exactly 0 counts as no raise.
        return amount == 0 ? damage : amount;
    };
    const int64_t lasting = raised(attacker.m_Add_Percent_Attack, "배틀: 증가 퍼센트 : ");
    const int64_t once = raised(std::exchange(attacker.m_Add_Temp_Percent_Attack, 0), "배틀: 1 회성 증가 퍼센트 : ");
    // The damage is in both terms, so it is taken off once: 100 raised by 50 and by 25 percent
    // gives 150 + 125 - 100 = 175. Two reductions can fall below 0, as 50 + 25 - 100 does, hence
    // the floor.
    return std::max<int64_t>(0, lasting + once - damage);
}

/// The shield goes first. HP may fall below 0.
void takeDamage(Unit& unit, int64_t amount) {
    // The amount must not be negative, as clamp needs ordered bounds; both callers see to that. A
    // shield of 30 against 100 takes 30 and leaves 70 for HP, and a negative shield absorbs
    // nothing.
    const int64_t absorbed = std::clamp<int64_t>(unit.m_character_final_Shield, 0, amount);
    unit.m_character_final_Shield -= absorbed;
    unit.m_character_Current_hp -= amount - absorbed;
    showHealth(unit);
}

// How a status on the victim answers a hit: the trigger it fires for the attacker, and whether the
// hit ends it.
struct StatusReaction {
    std::string_view marker;
    Trigger trigger;
    bool breaks;
};
constexpr StatusReaction StatusReactions[]{
    {"Freezing", Trigger::FREEZING, true},  {"Stone", Trigger::NONE, true},
    {"Faint", Trigger::FAINT, false},       {"Imprisonment", Trigger::IMPRISONMENT, false},
    {"Ignition", Trigger::IGNITION, false},
};

// The id up to its first dash, or the whole id without one: "a-1" gives "a". The result points
// into the argument, which must outlive it.
std::string_view partOf(std::string_view effectId) { return effectId.substr(0, effectId.find('-')); }

std::string_view poseName(PoseType pose) {
    // Indexed by the numeric value of the pose, so the names must keep the order of PoseType; a
    // value past the last one throws.
    return std::array<std::string_view, 3>{"NONE", "DEF", "COUNTER"}.at(size_t(pose));
}

}  // namespace

// True means the defender evades. A buff skill leaves before the draw and cannot be evaded.
bool BattleManager::EvasionChk(const UnitPtr& ATk_Unit_, const UnitPtr& DEF_Unit_, std::string_view Skill_Type_) {
    if (Skill_Type_ == "buff_skill") return false;
    const int64_t hit = toLong(ATk_Unit_->m_character_final_strength / 3.0) + ATk_Unit_->m_character_final_Hit;
    const int64_t dodge = DEF_Unit_->m_character_final_Evasion + toLong(DEF_Unit_->m_character_final_agility * 0.5);
    const int64_t lead = dodge - hit;
    Debug::Log("배틀: 피할수 있을까? : ", lead);
    int chance = 0;
    if (lead >= 1) {
        // A stored 3000 is a ceiling of 30. A lead of 100 then gives 30 / 2 = 15, and a larger
        // lead gives the full 30. Without a lead this part stays 0, which also keeps the division
        // from meeting a zero.
        const int ceiling = parameterInt(HitParameter, EvasionCeilingValue, RepeatedRow::Last) / 100;
        // NOLINTNEXTLINE(bugprone-integer-division): the rule takes the whole quotient of 100 by the lead
        chance = toInt(1.0f / float(100 / lead + 1) * float(ceiling));
    }
    Debug::Log("배틀: 회피 확률 : ", chance);
    return drawPercent() <= chance + int(ATk_Unit_->m_Add_Attack_Success);
}

// Only fills the hit record; HP changes later, in Damage. Type 1 starts from the damage passed in,
// other types from the attacker's attack.
Routine BattleManager::Calculation_Damage(UnitPtr ATk_Unit_, UnitPtr DEF_Unit_, bool IsSkip, Runner runner,
                                          HitPtr calculation_Damage, int Calculation_Type, int64_t Damage_) {
    int64_t damage = Calculation_Type == 1 ? Damage_ : ATk_Unit_->m_character_final_attack;
    Debug::Log("배틀: 계산전 데미지 :", damage);
    if (drawPercent() <= criticalChance(*ATk_Unit_, *DEF_Unit_)) {
        calculation_Damage->m_Is_Critical = true;
        damage *= criticalMultiplier(*ATk_Unit_);
        // The starting damage is already fixed here, so a change of attack made by a critical
        // trigger comes too late for this hit.
        co_await startStep(runner, Critical_Hit(ATk_Unit_, DEF_Unit_), IsSkip);
    }
    // Defence and guard apply one after the other, with a whole number in between: 200 against
    // defence 100 becomes 100, and guard 100 without piercing then makes it 50.
    damage = scaled(damage, defenceFactor(DEF_Unit_->m_character_final_defense));
    Debug::Log("배틀: 가드 계산전 : ", damage);
    damage = scaled(
        damage, guardFactor(DEF_Unit_->m_character_final_guard_defence, ATk_Unit_->m_character_final_guard_piercing));
    Debug::Log("배틀: 가드 계산후 : ", damage);
    calculation_Damage->m_Damage = damage;
    co_await nextFrame();
}

// Asks for the attacker's parts alone, whereas Hit_Prev includes the cards.
Routine BattleManager::Critical_Hit(UnitPtr Attacker_, UnitPtr) {
    co_await runTriggers(Attacker_->triggerParts(ownEventKey(Trigger::ATTACK_SUCCESS, Trigger::CRITICAL)));
    co_await nextFrame();
}

Routine BattleManager::Hit_Prev(UnitPtr, UnitPtr Unit_) {
    co_await runTriggers(triggerPartsWithCards(*Unit_, ownEventKey(Trigger::HIT_PREV)));
    co_await nextFrame();
}

Routine BattleManager::Damage(UnitPtr Attacker_, UnitPtr Unit_, HitPtr Damage_) {
    // Perfect evasion skips the HIT triggers as well as the damage. A hit of 0 still fires them,
    // but breaks no status and provokes no counter, since both happen in applyHit.
    if (Unit_->m_Is_PerFect_Evasion) {
        Debug::Log("배틀: ", Unit_->m_character_name, " 이(가) 회피");
    } else {
        if (Damage_->m_Damage > 0) co_await applyHit(Attacker_, Unit_, *Damage_);
        showHp(*Unit_);
        co_await runTriggers(triggerPartsWithCards(*Unit_, ownEventKey(Trigger::HIT)));
    }
    co_await nextFrame();
}

// Takes the hit by value, so the record stays the same across the waits.
Routine BattleManager::applyHit(UnitPtr attacker, UnitPtr victim, Calculation_Damage_ hit) {
    co_await reactToStatuses(attacker, victim, hit.m_SkillID);
    Debug::Log(attacker->m_character_name);
    Debug::Log(victim->m_character_name);
    attacker->m_Attack_Unit.emplace_back(victim);
    victim->m_Hit_Unit.emplace_back(attacker);
    Debug::Log("배틀: 때린놈 : ", victim->m_Hit_Unit.front()->m_character_model_name);
    // These triggers run before the raises are read below, so a raise they give the attacker
    // already counts for this hit.
    co_await runTriggers(triggerPartsWithCards(*attacker, ownEventKey(Trigger::ATTACK_SUCCESS)));

    const int64_t damage = raisedDamage(*attacker, hit.m_Damage);
    takeDamage(*victim, damage);
    presentation().showHit(*victim, damage);
    Debug::Log("배틀: ", attacker->m_character_name, " 이(가) ", victim->m_character_name, " 에게 ", damage,
               " 의 피해를 입혔다.");
    Debug::Log("배틀: ", poseName(victim->m_PoseType));
    // The counter is only queued here, and it gets the raised damage, including what the shield
    // absorbed.
    if (victim->m_PoseType == PoseType::COUNTER) queueCounter(victim, damage);
    victim->m_Is_Hit = true;
    victim->m_NoHitCount = 0;
    for (const auto& [key, debuff] : victim->m_Dic_DeBuff) {
        co_await step(holding(debuff, debuff->Skill_Attack_Add(this, attacker, damage, m_Is_Skip)));
    }
}

// What the hitting part has itself put on the victim survives its hits.
Routine BattleManager::reactToStatuses(UnitPtr attacker, UnitPtr victim, std::string skillId) {
    if (victim->m_Dic_DeBuff.empty()) co_return;
    Debug::LogWarning(victim->m_Dic_DeBuff.size());
    // Keys are collected and removed after the loop, because erasing during it would disturb the
    // iteration. A status that breaks is therefore still in place while its trigger runs.
    std::vector<std::string> broken;
    for (const auto& [key, debuff] : victim->m_Dic_DeBuff) {
        Debug::Log(debuff->Skill_Option_Id);
        Debug::Log(debuff->Skill_ID);
        const auto reaction = std::ranges::find(StatusReactions, debuff->Skill_Option_Id, &StatusReaction::marker);
        // With ids "a-1" and "a-2" both parts are "a", so the status neither breaks nor fires its
        // trigger.
        if (reaction == std::end(StatusReactions) || partOf(debuff->Skill_ID) == partOf(skillId)) continue;
        if (reaction->breaks) broken.push_back(key);
        if (reaction->trigger == Trigger::NONE) continue;
        co_await runTriggers(triggerPartsWithCards(*attacker, ownEventKey(Trigger::ATTACK_SUCCESS, reaction->trigger)));
    }
    removeEffects(victim->m_Dic_DeBuff, broken, true);
}

void BattleManager::queueCounter(const UnitPtr& victim, int64_t damage) {
    Debug::Log("배틀: 반격스킬 발동");
    victim->m_Last_HitDamage = damage;
    // The skill is queued before the stance can end, so the counter of the last charge is still
    // carried out.
    m_List_Situation.push_back({victim, victim->m_Pose_Next_Skill});
    const auto stance = victim->m_Pose_OptionSkill;
    // The count drops even without a stance. From 2 it falls to 1 and the stance stays; from 1 it
    // falls to 0 and the stance ends.
    if (--victim->m_Pose_Count <= 0 && stance) stance->OnRemove(false);
}

void BattleManager::showHp(const Unit& unit) {
    // A unit without a view has nothing to update.
    if (unit.m_BattleUnit) presentation().showHp(*unit.m_BattleUnit);
}

// Damage from outside the hit steps: no defence, raise, status or trigger applies, but the shield
// still absorbs. A negative amount becomes 0, as takeDamage requires.
Routine BattleManager::Other_Damage(UnitPtr, UnitPtr Unit_, int64_t Damage_) {
    takeDamage(*Unit_, std::max<int64_t>(0, Damage_));
    co_await nextFrame();
}

Routine BattleManager::Die_Chk_0(UnitPtr Attacker_, Team _Team, int _Index) {
    const auto view = side(_Team).field.at(_Index);
    // The view stays in its slot after a death, so m_IsActive keeps the same unit from being taken
    // out twice.
    if (view && view->m_Unit->m_IsActive && view->m_Unit->m_character_Current_hp <= 0)
        takeOut(Attacker_, _Team, _Index);
    // Depends on the attacker's flag, not on this slot, and the flag is not reset here.
    if (Attacker_->m_Is_Kill) {
        co_await fireTriggers(Attacker_->triggerParts(ownEventKey(Trigger::MY_ATTACK_DIE)), [this](const auto& part) {
            Debug::Log("배틀: ", part->m_Skill_PlayBase->m_Name);
            return step(castPart(*part));
        });
    }
    co_await nextFrame();
}

// The view keeps its slot until a reinforcement takes it.
void BattleManager::takeOut(const UnitPtr& attacker, Team team, int slot) {
    // Side refers to the battle's own lists, so the changes made through this constant copy reach
    // them.
    const Side losers = side(team);
    const auto view = losers.field.at(slot);
    // A unit that brings itself down gets no kill and fires no kill trigger.
    if (attacker != view->m_Unit) {
        attacker->m_Is_Kill = true;
        attacker->m_Kill_Unit.emplace_back(view->m_Unit);
    }
    view->m_Unit->m_IsActive = false;
    presentation().showFigure(*view, false);
    view->setActive(false);
    view->node()->setLocalPosition({});
    losers.fallen.push_back(view);
    std::erase(losers.liveSlots, slot);
}
