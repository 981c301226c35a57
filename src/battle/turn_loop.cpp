/*
 * Runs a battle as one coroutine, from its first turn to the request for the result. In each turn
 * `BattleEvent` queues the field, fires the start triggers, lets each queued figure act through
 * `takeTurn`, then runs effects down and examines units that went unhit. `GameOver_Chk` follows
 * each action and the end of the turn; once `endBattle` has set `m_IsGameOver`, the loop returns.
 * Flags and counters on the units, such as `m_Is_Hit` and `m_NoHitCount`, carry over between turns
 * until their step clears them.
 */
#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "battle/triggers.h"
#include "battle/view/battle_unit.h"

// A step of one unit may kill others, so the walks here go over a snapshot and pass over those who have fallen.

namespace {

using Team = Unit::Team;

constexpr Team BothTeams[]{Team::PLAYER, Team::ENEMY};

Team opposite(Team team) { return team == Team::PLAYER ? Team::ENEMY : Team::PLAYER; }

std::string noHitKey(Trigger who) { return SituationKey(who, Trigger::TURN_END, Trigger::NO_HIT); }

// The counter moves only while a stance is held; a stance with 1 turn left ends here.
void countDownStance(Unit& unit) {
    const auto stance = unit.m_Pose_OptionSkill;
    if (stance && --unit.m_Pose_Turn <= 0) stance->OnRemove(false);
}

void countDownBuffs(Unit& unit) {
    // Keys are gathered first, as removing entries inside the loop would upset the walk over the
    // map. A buff with 2 turns left drops to 1 at this turn end and expires at the next.
    std::vector<std::string> expired;
    for (const auto& [key, buff] : unit.m_Dic_Buff) {
        if (--buff->Current_time < 1) expired.push_back(key);
    }
    removeEffects(unit.m_Dic_Buff, expired, false);
}

}  // namespace

Routine BattleManager::BattleEvent() {
    while (m_IsStart) {
        beginTurn();
        // With a limit of 30, turn 30 is still played, and the start of turn 31 ends the battle as
        // a loss.
        if (m_Turn > m_TurnOverNumber) {
            Debug::LogWarning("턴초과 : ", m_Turn);
            TurnOver();
            co_return;
        }
        co_await step(Turn_Start_Now());
        while (!m_List_Battle.empty()) {
            const auto actor = m_List_Battle.front();
            m_List_Battle.pop_front();
            co_await takeTurn(actor);
            if (!m_Is_Skip) co_await waitSeconds(0);
            GameOver_Chk();
            if (m_IsGameOver) co_return;
        }

        Debug::Log("배틀: ", m_Turn, " 턴 종료");
        co_await step(Buff_DeBuff_Chk());
        co_await step(NoHit_Chk());
        // Raised ahead of the check, so a battle decided by turn-end effects ends with the next
        // turn's number already set.
        ++m_Turn;
        GameOver_Chk();
        if (m_IsGameOver) co_return;
        co_await nextFrame();
    }
}

// Slot by slot, the player first. The fallen keep their place: it is where a reinforcement enters.
void BattleManager::beginTurn() {
    m_List_Battle.clear();
    for (int slot = 0; slot < FieldSlots; ++slot) {
        for (const Team team : BothTeams) {
            const auto& view = side(team).field.at(slot);
            if (!view) continue;
            m_List_Battle.push_back(view);
            auto& live = side(team).liveSlots;
            // Live slots carry over from earlier turns, so a slot is added only when it is
            // missing.
            if (view->m_Unit->m_IsActive && std::ranges::find(live, slot) == live.end()) live.push_back(slot);
        }
    }
    Debug::Log("배틀: ", m_Turn, " 턴 시작");
}

Routine BattleManager::takeTurn(Ref<BattleUnit> actor) {
    actor->Active_Init();
    if (!actor->m_Unit->m_IsActive) {
        // The copy is const, but its members are references: the pop and the push below change the
        // manager's own lists.
        const Side own = side(actor->m_Team);
        if (own.queue.empty()) co_return;
        // Read before the fallen figure's widget is destroyed. The reinforcement takes over this
        // slot and acts at once, in the turn of the one it replaces.
        const int slot = actor->m_Unit->m_Battle_SortOrder;
        presentation().destroyWidget(*actor);
        actor = own.queue.front();
        own.queue.pop_front();
        own.liveSlots.push_back(slot);
        place(actor, slot);
    }
    m_Current_Actor = actor;
    co_await step(attackEvent(actor));
}

Routine BattleManager::Turn_Start_Now() {
    for (const Team team : BothTeams) {
        for (const auto& unit : Get_LiveUnit(team)) {
            if (!unit->m_IsActive) continue;
            // Recorded ahead of the triggers, so it holds the health from before anything they do.
            unit->m_character_Prev_hp = unit->m_character_Current_hp;
            co_await runTriggers(unit->triggerParts(SituationKey(Trigger::MY, Trigger::TURN_START, Trigger::NOW)));
            // Tested after the start triggers, so a kill flagged by them is answered here too,
            // along with one left from the turn before. Clearing the flag keeps the same kill from
            // being answered again next turn.
            if (!unit->m_Is_Kill) continue;
            co_await runTriggers(unit->triggerParts(ownEventKey(Trigger::MY_ATTACK_DIE, Trigger::NEXT_TURN_START)));
            unit->m_Is_Kill = false;
        }
    }
    co_await nextFrame();
}

Routine BattleManager::Buff_DeBuff_Chk() {
    for (const Team team : BothTeams) {
        for (const auto& unit : Get_LiveUnit(team)) {
            if (!unit->m_IsActive) continue;
            countDownStance(*unit);
            countDownBuffs(*unit);
            co_await tickDebuffs(unit);
        }
    }
    co_await nextFrame();
}

// A debuff of n turns acts at n turn ends and goes at the next, one later than a buff.
Routine BattleManager::tickDebuffs(UnitPtr unit) {
    std::vector<std::string> expired;
    for (const auto& [key, debuff] : unit->m_Dic_DeBuff) {
        // From 2 the count goes to 1 and then 0, acting both times; at the third turn end it
        // reaches -1 and the debuff goes without acting.
        if (--debuff->Current_time < 0) {
            expired.push_back(key);
        } else {
            co_await step(holding(debuff, debuff->Active(this, m_Is_Skip)));
        }
    }
    removeEffects(unit->m_Dic_DeBuff, expired, false);
}

Routine BattleManager::NoHit_Chk() {
    for (const Team team : BothTeams) {
        for (const auto& unit : Get_LiveUnit(team)) {
            if (!unit->m_IsActive) continue;
            // A player unit is judged by whether it was hit, an enemy by its counter. Players come
            // first, and examining them can raise the enemies' counters through the ENEMY parts,
            // so swapping the teams would change the outcome.
            if (team == Team::PLAYER ? unit->m_Is_Hit : unit->m_NoHitCount < 1) {
                unit->m_Is_Hit = false;
                unit->m_NoHitCount = 0;
            } else {
                co_await examineNoHit(team, unit);
            }
        }
    }
    co_await nextFrame();
}

// The last argument of `runNoHitParts` makes parts wait for a counter of at least 1. Card parts
// wait in both passes, the unit's own and the opponents' parts only in the player pass, and
// allies' parts never, so those can fire at a counter of 0.
Routine BattleManager::examineNoHit(Team team, UnitPtr unit) {
    const bool playerPass = team == Team::PLAYER;
    co_await runNoHitParts(unit->triggerParts(noHitKey(Trigger::MY)), unit, playerPass);
    co_await runNoHitParts(cardTriggerParts(*unit, noHitKey(Trigger::MY)), unit, true);
    for (const auto& ally : Get_LiveUnit(team)) {
        if (ally == unit || !ally->m_IsActive) continue;
        co_await runNoHitParts(ally->triggerParts(noHitKey(Trigger::COWORKER)), ally, false);
    }
    for (const auto& opponent : Get_LiveUnit(opposite(team))) {
        if (!opponent->m_IsActive) continue;
        co_await runNoHitParts(opponent->triggerParts(noHitKey(Trigger::ENEMY)), opponent, playerPass);
    }
}

// Here `m_NeedTurn` is a period, and the owner's counter rises for each part that does not fire.
Routine BattleManager::runNoHitParts(std::vector<SkillPartPtr> parts, UnitPtr owner, bool needsCount) {
    for (const auto& part : parts) {
        // A period of 0 becomes 1, as the remainder below would otherwise divide by zero.
        const int period = part->m_NeedTurn == 0 ? 1 : part->m_NeedTurn;
        // With a period of 3 and `needsCount`, a lone part starting from 0 raises the counter on
        // three examinations and fires on the fourth, at 3. Without `needsCount` it fires at 0
        // already.
        if ((needsCount && owner->m_NoHitCount < 1) || owner->m_NoHitCount % period != 0) {
            ++owner->m_NoHitCount;
            continue;
        }
        co_await step(castPart(*part));
        part->m_NeedTurn = part->devide_skill_condition_time;
    }
}

// Queued enemies do not hold off a win; queued players hold off a loss.
void BattleManager::GameOver_Chk() {
    // Players are tested first, so if both sides are wiped out with no player queued, it is a
    // loss. With no live player but one queued, neither branch ends the battle, even when no enemy
    // is left.
    if (!m_List_LivePlayerUnit_Index.empty()) {
        if (m_List_LiveEnemyUnit_Index.empty()) endBattle(true);
    } else if (m_Queue_PlayerUnit.empty()) {
        Debug::Log("배틀: 패배");
        endBattle(false);
    }
}

void BattleManager::TurnOver() { endBattle(false); }

void BattleManager::endBattle(bool won) {
    if (won && m_BattleType == BattleType::BOSS) Debug::Log("배틀: 보스 스테이지 : ", m_Stage);
    // Set before the result is requested; `BattleEvent` reads it straight after `GameOver_Chk` to
    // stop.
    m_IsGameOver = true;
    m_IsVictory = m_Is_Win = won;
    requestResult();
}
