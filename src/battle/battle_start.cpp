/*
 * Carries the idle loop from one battle to the next: countdown, enemy creation, clean-up of the
 * old battle, cloning and placing of the fighters, then the turns. `BattleStart` runs these stages
 * in order, and `setUpSides` raises `m_IsStart` once both sides are arranged. A league match is
 * set up later, by `fightleague_useticketStart`, while `BattleStart` polls that flag. `m_attempt`
 * ties this together: a new start or a failure counts it up, and a waiting start that remembers an
 * older number gives up. Exceptions caught in `orRetry` lead to a new start after a pause.
 */
#include "battle/battle_manager.h"
#include "battle/presentation.h"
#include "battle/skill.h"
#include "battle/view/battle_unit.h"
#include "data/data_manager.h"
#include "data/master.h"
#include "engine/core/numbers.h"

namespace {

constexpr int TurnLimitParameter = 41;
constexpr double SetUpPollSeconds = 0.1;

// Each name completes a column name: `attack` for a boss reads `stage_boss_add_attack_percent`.
constexpr std::pair<std::string_view, int64_t CharacterRecord::*> StageBonuses[]{
    {"attack", &Unit::m_character_final_attack},
    {"defence", &Unit::m_character_final_defense},
    {"hp", &Unit::m_character_final_hp},
    {"critical_on", &Unit::m_character_final_critical_probablility},
    {"critical_attack", &Unit::m_character_final_critical_attack},
};

/// The columns are in ten-thousandths, of which only whole percents count.
void addStageBonus(Unit& enemy, int stage, std::string_view kind) {
    for (const Row& row : masterDb().query("SELECT * FROM stage WHERE stage_id = ?", stage)) {
        for (const auto& [name, stat] : StageBonuses) {
            // The integer division drops the fraction: 2550 becomes 25, and an attack of 200 then
            // becomes 250.
            const int percent = row[fmt::format("stage_{}_add_{}_percent", kind, name)].asInt() / 100;
            enemy.*stat = toLong((float(percent) / 100.0f + 1.0f) * float(enemy.*stat));
        }
    }
}

void orderRotation(Unit& fighter, int Skill_PlayBase::* position) {
    std::multimap<int, SkillPtr> ordered;  // keeps equals in their order
    for (const auto& skill : fighter.m_List_Active_Skill) ordered.emplace((*skill).*position, skill);
    fighter.m_List_Active_Skill.clear();
    for (const auto& entry : ordered) fighter.m_List_Active_Skill.push_back(entry.second);
}

}  // namespace

Routine BattleManager::Init_() {
    for (const Side& each : {side(Team::PLAYER), side(Team::ENEMY)}) {
        each.field = {};
        each.queue.clear();
        each.liveSlots.clear();
        each.fallen.clear();
    }
    m_List_Situation.clear();
    // Without the row, the previous limit stays in force.
    if (parameterRow(TurnLimitParameter, RepeatedRow::Last))
        m_TurnOverNumber = toInt(parameterValue(TurnLimitParameter, 1, RepeatedRow::Last));
    co_await nextFrame();
}

Routine BattleManager::BattleStart() {
    const unsigned attempt = ++m_attempt;
    m_retry.stop();
    guard("battle information", [this] { presentation().refreshBattleInfo(); });
    m_IsStart = false;
    co_await startRoutine(Battle_NextTime());
    co_await startRoutine(orRetry(BattleInit()));
    // This is the way of a league match, whose set-up waits for the ticket answer. After a failure
    // `m_attempt` has already moved, and there is nothing to wait for.
    if (!m_IsStart && attempt == m_attempt) co_await startRoutine(WaitForSeconds());
    // If this start was number 4 and a failure made the count 5, the turns must not begin here:
    // the retry starts its own battle.
    if (attempt != m_attempt) co_return;
    if (m_BattleType == BattleType::BOSS) {
        requestBossStart();
    } else {
        startRoutine(orRetry(BattleEvent()));
    }
}

Routine BattleManager::Battle_NextTime() {
    presentation().openCountdown();
    while (userData().m_next_start_sec >= 1) {
        // Counting from 3 shows 3, 2 and 1, one real second each.
        presentation().showCountdown(userData().m_next_start_sec--);
        co_await waitRealSeconds(1);
    }
    presentation().closeCountdown();
    userData().m_next_start_sec = 0;
}

Routine BattleManager::WaitForSeconds() {
    const unsigned attempt = m_attempt;
    while (!m_IsStart && attempt == m_attempt) co_await waitRealSeconds(SetUpPollSeconds);
    Debug::LogWarning(m_IsStart);
}

Routine BattleManager::BattleInit() {
    m_IsGameOver = false;
    Debug::LogWarning("진입");
    if (m_IsPvp) {
        requestLeagueTicket();
        co_return;
    }
    Debug::LogWarning("여기진입 한건가");
    m_Turn = 1;
    m_List_PlayerUnit = userData().m_List_PlayerUnit;
    if (!m_IsBoss && !m_Is_Skip) Debug::LogWarning("노스킵이지");
    const unsigned attempt = m_attempt;
    co_await step(orRetry(m_IsBoss ? EnemyBossUnitCreate() : EnemyUnitCreate()));
    // `orRetry` does not pass the exception on, so a changed `m_attempt` is how a failed enemy
    // creation shows here.
    if (attempt == m_attempt) co_await setUpSides();
}

Routine BattleManager::fightleague_useticketStart() {
    m_BattleType = BattleType::BATTLE;
    m_Turn = 1;
    m_IsVictory = m_IsPvp = false;
    m_List_EnemyUnit = m_List_pvpUnit;
    m_match_id = m_match_id_temp;
    Debug::Log(m_List_EnemyUnit.size());
    m_List_PlayerUnit = userData().m_List_Battle_PlayUnit;
    co_await setUpSides();
    Debug::LogWarning(m_IsStart);
}

Routine BattleManager::setUpSides() {
    // `PoolAllDestory` finds the old widgets through the fields that `Init_` empties, so it goes
    // first.
    co_await step(PoolAllDestory());
    co_await step(Init_());
    UnitBattleInit();
    UnitArrangement();
    presentation().clearSkillTypes();
    // Raised last, since `WaitForSeconds` lets the turns begin once it sees this.
    m_IsStart = true;
}

Routine BattleManager::PoolAllDestory() {
    for (const Field& field : {m_Array_PlayerUnit, m_Array_EnemyUnit}) {
        for (const auto& view : field) {
            if (view) presentation().destroyWidget(*view);
        }
    }
    // Filled by `enlist`, so it also holds views that never got a slot.
    for (const auto& view : std::exchange(m_Destroy_BattleUnit, {})) {
        if (view) view->node()->destroy();
    }
    co_await nextFrame();
}

int BattleManager::lineUpSlot(const Unit& unit) const {
    return m_BattleType == BattleType::BATTLE ? unit.m_Organization_SortOrder_Battle : unit.m_Organization_SortOrder;
}

void BattleManager::UnitBattleInit() {
    const bool league = m_BattleType == BattleType::BATTLE;
    for (const auto& unit : m_List_PlayerUnit) {
        Debug::Log(unit->m_Organization_SortOrder);
        if (lineUpSlot(*unit) == -1) continue;
        const auto fighter = unit->Clone();
        orderRotation(*fighter,
                      league ? &Skill_PlayBase::m_Skill_Battle_SortOrder : &Skill_PlayBase::m_Skill_Normal_SortOrder);
        enlist(fighter, Team::PLAYER);
    }
    for (const auto& unit : m_List_EnemyUnit) {
        Debug::Log("스킬몇개? :", unit->m_List_Skill.size());
        const auto fighter = unit->Clone();
        // Comes before `enlist`, which fills the current HP from the final HP: a later bonus would
        // leave the fighter below its maximum.
        if (!league) addStageBonus(*fighter, m_Stage, m_BattleType == BattleType::BOSS ? "boss" : "normal");
        enlist(fighter, Team::ENEMY);
    }
}

void BattleManager::enlist(const UnitPtr& fighter, Team team) {
    fighter->m_Team = team;
    fighter->m_character_Current_hp = fighter->m_character_final_hp;
    const auto view = presentation().createView();
    m_Destroy_BattleUnit.push_back(view);
    view->SetUnit(fighter, BattleUnit::StagePlace);
    view->m_Team = team;
    presentation().showFigure(*view, false);
    view->SetSpiritCnt();
    side(team).queue.push_back(view);
}

void BattleManager::UnitArrangement() {
    Debug::Log("배틀: 총병력 : ", m_Queue_PlayerUnit.size());
    arrange(side(Team::PLAYER));
    arrange(side(Team::ENEMY));
}

// A line-up has twelve slots; one of the first six fighters that stands beyond the field takes its lowest free slot.
void BattleManager::arrange(Side own) {
    Views fromBehind;
    for (int taken = 0; taken < FieldSlots && !own.queue.empty(); ++taken) {
        const auto view = own.queue.front();
        own.queue.pop_front();
        const int slot = lineUpSlot(*view->m_Unit);
        if (slot < 0 || slot >= FieldSlots) {
            // Set aside until the others have their own slots: with line-up slots 0, 7 and 2, the
            // first and third are placed, and then the fighter from 7 goes to slot 1.
            fromBehind.push_back(view);
        } else if (!own.field.at(slot)) {
            place(view, slot);
        }
    }
    for (const auto& view : fromBehind) {
        // A free slot is certain, because at most six fighters were taken from the queue.
        place(view, toInt(std::ranges::find(own.field, Ref<BattleUnit>()) - own.field.begin()));
    }
}

void BattleManager::place(const Ref<BattleUnit>& view, int slot) {
    side(view->m_Team).field.at(slot) = view;
    view->m_Unit->m_IsActive = true;
    view->m_Unit->m_Battle_SortOrder = slot;
    view->setActive(true);
    presentation().showFigure(*view, true);
    presentation().placeView(*view, view->m_Team, slot);
}

Routine BattleManager::orRetry(Routine routine) {
    try {
        co_await routine;
    } catch (const std::exception& error) {
        logCaught("battle", error);
        // Forgets the chosen deployment, so that the next set-up is not tied to the one in use
        // when this failed.
        m_Enemy_deploy_ID = 0;
        retryLater();
    }
}

void BattleManager::retryLater() {
    ++m_attempt;
    m_IsStart = false;
    // Several failures in a row still lead to one restart, timed from the last of them.
    m_retry.stop();
    m_retry = startRoutine([this]() -> Routine {
        co_await waitRealSeconds(RetrySeconds);
        // `BattleStart` stops `m_retry`, the very routine that runs here, so it is started on its
        // own and not awaited.
        startRoutine(BattleStart());
    });
}
