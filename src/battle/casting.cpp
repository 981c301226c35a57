/*
 * Carries out one use of a skill. `Skill_Using` wraps it in a `Cast` and runs either a single
 * part, with its effects only, or the full skill part by part: find targets, let triggers react,
 * settle evasion, open the cut-in, run the effects, close the cut-in and bring the figures back.
 * Counter replies and reactions use the single way. When skipping, the pauses are left out and
 * effects are started without being waited for.
 */
#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "battle/triggers.h"
#include "battle/view/battle_unit.h"
#include "data/master.h"

namespace {

/// Value 1 is the pause before a cut-in, in hundredths of a second.
constexpr int CutInParameter = 4;

// The pace of a full cast, in seconds. The cut-ins' animations are drawn to fit.
constexpr double SummonsSeconds = 1.7;
constexpr double WindUpSeconds = 0.8, SpiritWindUpSeconds = 0.6;
constexpr double LingerSeconds = 0.5, SpiritLingerSeconds = 1.0;
constexpr double CloseSeconds = 0.26;

bool onStage(const Unit& unit) { return unit.m_BattleUnit && unit.m_BattleUnit->onStage(); }

void showView(const Unit& unit, bool shown) {
    if (unit.m_BattleUnit) unit.m_BattleUnit->setActive(shown);
}

void showIfStanding(const Unit& unit) {
    // `openViews` hides the caster and the targets; one that fell meanwhile stays hidden.
    if (unit.m_character_Current_hp > 0) showView(unit, true);
}

/// Marks a part as being cast, however the cast ends.
class RunningCast {
public:
    // A counter and not a flag, so overlapping casts of one part keep it marked until the last of
    // them ends.
    explicit RunningCast(SkillPartPtr part) : m_part(std::move(part)) { ++m_part->runningCasts; }
    ~RunningCast() { --m_part->runningCasts; }
    // A copy would count down twice for one count up.
    RunningCast(const RunningCast&) = delete;
    RunningCast& operator=(const RunningCast&) = delete;

private:
    SkillPartPtr m_part;
};

/// One use of a skill.
struct Cast {
    // The coroutines below hold just a pointer to this object, which lives in the frame of
    // `Skill_Using`, so they must be awaited there and not left running. The shared pointer keeps
    // the skill itself alive meanwhile.
    SkillPtr skill;
    UnitPtr caster;
    Runner runner;
    bool skip;
    UnitList players, enemies;

    bool bySpirit() const { return skill->m_User_Type == UnitType::SPIRIT; }
    bool isAttack() const { return skill->type() == "attack_skill"; }
    static BattlePresentation& stage() { return battleManager().presentation(); }

    Routine pause(double seconds) const {
        if (!skip) co_await waitSeconds(seconds);
    }

    /// The caster's debuffs in their order: the first limit that stops this skill ends the walk.
    bool blocked() const {
        for (const auto& [key, effect] : caster->m_Dic_DeBuff) {
            if (effect->Skill_Option_Id == "AttackSkill_Limit") {
                Debug::Log("이거 안나옴? : ", skill->type());
                if (isAttack()) return true;
            } else if (effect->Skill_Option_Id == "PoseSkill_Limit" && skill->type() == "pose_skill") {
                return true;
            }
        }
        return false;
    }

    UnitList findTargets(const Devide_skill& part) const {
        auto targets = skill->TarGetFind(part.m_UsingOrderSort);
        skill->m_PrevTarget_List_Unit = toLinks(targets);
        return targets;
    }

    /// The first part looks for a trap on the first target, the second part on the second, and so on.
    bool trapped(size_t position, const UnitList& targets) const {
        return isAttack() && position < targets.size() && hasMarker(targets[position]->m_Dic_Buff, "Trap");
    }

    Routine single(int index) const {
        const auto part = skill->m_List_Devide_skill.at(index);
        const RunningCast running(part);
        const auto targets = findTargets(*part);
        if (!targets.empty()) co_await runEffects(part, targets);
    }

    Routine full(bool withReactions) const {
        // A copy, so that the loop and its references survive a change of the skill's list during
        // a wait.
        const auto parts = skill->m_List_Devide_skill;
        for (size_t position = 0; position < parts.size(); ++position) {
            const auto& part = parts[position];
            Debug::LogWarning(part->devide_skill_id);
            // A part that follows a pose is not cast now but stored on the caster, and the cast
            // ends. Of parts A, B and C, with A a pose, A runs, B is stored and C is not reached.
            if (position > 0 && parts[position - 1]->devide_skill_type == "pose_skill") {
                caster->m_Pose_Next_Skill = part;
                co_return;
            }
            const auto targets = findTargets(*part);
            Debug::Log("배틀:스킬명 : ", skill->m_Name);
            if (trapped(position, targets)) continue;
            if (!targets.empty()) {
                if (withReactions) co_await react();
                for (const auto& target : targets) co_await settleEvasion(target);
                if (position == 0) co_await openViews(targets);
                co_await runEffects(part, targets);
                if (onStage(*targets.front())) co_await closeViews();
            }
            showIfStanding(*caster);
            for (const auto& target : targets) showIfStanding(*target);
        }
        co_await nextFrame();
    }

    Routine react() const {
        return fireTriggers(triggerPartsWithCards(*caster, ownEventKey(Trigger::ACTIVE)), [this](const auto& part) {
            // Cast as a single part, which does not call `react` itself, so reactions do not chain
            // from here.
            auto reaction = part->m_Skill_PlayBase->Skill_Using(runner, false, true, part->m_UsingOrderSort, true, skip,
                                                                players, enemies);
            return startStep(runner, std::move(reaction), skip);
        });
    }

    Routine settleEvasion(UnitPtr target) const {
        bool& evades = target->m_Is_PerFect_Evasion;
        // Cleared so that the outcome of an earlier hit does not carry over; a value set during
        // `Hit_Prev` counts.
        evades = false;
        co_await startStep(runner, battleManager().Hit_Prev(caster, target), skip);
        // `EvasionChk` is asked only when neither the flag nor a marker has already decided.
        evades = evades || hasMarker(target->m_Dic_Buff, "PerFect_Evasion") ||
                 battleManager().EvasionChk(caster, target, skill->type());
    }

    Routine openViews(UnitList targets) const {
        // A parameter value of 50 gives 0.5 seconds; with the spirit backdrop already up there is
        // no pause.
        if (!stage().spiritBackdropShown())
            co_await pause(parameterValue(CutInParameter, 1, RepeatedRow::Last) * 0.01f);
        if (caster->m_BattleUnit) Debug::LogWarning(caster->m_BattleUnit->node()->name);
        showView(*caster, false);
        if (onStage(*caster)) stage().prepareCutIn(*skill, targets);
        for (const auto& target : targets) {
            showView(*target, false);
            if (onStage(*target) && target != caster) stage().addToHitView(target);
        }
        if (onStage(*targets.front())) {
            // Read before `openCutIn`, so it tells the state this cast found. With the backdrop
            // already up, the long summons pause is left out.
            const bool summons = bySpirit() && !stage().spiritBackdropShown();
            stage().openCutIn(*skill);
            if (summons) co_await pause(SummonsSeconds);
            stage().playCutIn(*skill);
        }
        co_await pause(bySpirit() ? SpiritWindUpSeconds : WindUpSeconds);
    }

    /// From the last option to the first.
    Routine runEffects(SkillPartPtr part, UnitList targets) const {
        // The copy keeps the iterators valid if the part's list changes during a wait.
        const auto effects = part->m_List_Skill_Active;
        for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
            (*effect)->m_Target_Unit = toLinks(targets);
            (*effect)->m_Unit = caster;
            (*effect)->SetCallBack_DieChk(Skill_Active::battleDieCheck);
            co_await startStep(runner, (*effect)->Using(runner, false, skip), skip);
        }
    }

    Routine closeViews() const {
        if (!skip) {
            co_await pause(bySpirit() ? SpiritLingerSeconds : LingerSeconds);
            stage().closeCutIn(*skill);
            if (!bySpirit()) co_await pause(CloseSeconds);
            stage().destroyCutIn(*skill);
        }
        // Outside the check, because `openViews` does not look at `skip` before it fills the hit
        // view.
        stage().closeHitView();
    }
};

}  // namespace

Routine Skill_PlayBase::Skill_Using(Runner runner, bool /*IsPowerUp_*/, bool Is_Single_, int UsingOrder,
                                    bool Is_In_Code, bool Is_Skip, UnitList PlayUnit_, UnitList EnemyUnit_) {
    m_List_PlayUnit = toLinks(PlayUnit_);
    m_List_EnemyUnit = toLinks(EnemyUnit_);
    const Cast cast{shared_from_this(), m_Unit, runner, Is_Skip, PlayUnit_, EnemyUnit_};
    // A missing caster must be ruled out first, as `blocked` reads its debuffs. The limits hold
    // for single casts too, so a counter reply or a reaction can also be stopped.
    if (!cast.caster || cast.blocked()) {
        co_await nextFrame();
    } else if (Is_Single_) {
        co_await cast.single(UsingOrder);
        co_await nextFrame();
    } else {
        // Reactions need a skill whose user is ORIGIN and a call without `Is_In_Code`, so a
        // spirit's skill sets off none.
        co_await cast.full(!Is_In_Code && m_User_Type == UnitType::ORIGIN);
    }
}

Routine Skill_Active::battleDieCheck(UnitPtr Attacker_, Unit::Team team_, int Index_) {
    // The manager is looked up when the check runs, so an effect need not hold it.
    return battleManager().Die_Chk_0(std::move(Attacker_), team_, Index_);
}
