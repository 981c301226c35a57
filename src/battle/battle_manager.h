#pragma once

#include <array>
#include <deque>

#include "app/singleton.h"
#include "battle/situation.h"
#include "battle/skill_active.h"
#include "engine/core/json.h"

class ApiRequest;
class Battle_InGame;
class BattlePresentation;
class BattleUI;
class BattleUnit;

/// The idle battle: countdown, set-up, turns and result request, one battle after another. It needs no scene; all
/// that is shown goes through `presentation()`.
class BattleManager : public Singleton<BattleManager> {
public:
    static constexpr int FieldSlots = 6;
    /// In real seconds, between a failed request or set-up and the next battle.
    static constexpr double RetrySeconds = 5;

    using Team = Unit::Team;
    using Views = std::vector<Ref<BattleUnit>>;
    using Field = std::array<Ref<BattleUnit>, FieldSlots>;
    using AttackEvent_handler = Routine (BattleManager::*)(Ref<BattleUnit>);

    /// One side's share of the fields below.
    struct Side {
        Field& field;
        std::deque<Ref<BattleUnit>>& queue;
        std::vector<int>& liveSlots;
        Views& fallen;
    };

    BattleManager();

    void Init() override {}

    BattlePresentation& presentation() const { return *m_presentation; }
    void setPresentation(std::shared_ptr<BattlePresentation> presentation) { m_presentation = std::move(presentation); }

    Side side(Team team);
    /// A snapshot, in the order of the side's live slots.
    UnitList Get_LiveUnit(Team team);

    // From one battle to the next (battle_start.cpp).
    Routine Init_();
    Routine BattleStart();
    Routine Battle_NextTime();
    Routine BattleInit();
    Routine WaitForSeconds();
    Routine fightleague_useticketStart();
    Routine PoolAllDestory();
    void UnitBattleInit();
    void UnitArrangement();

    // Enemies (enemy_line_up.cpp). These throw when the master database lacks the stage or its table.
    Routine EnemyUnitCreate();
    Routine EnemyBossUnitCreate();
    /// The enemy at position `Cnt_`, from 1, of the deployment `m_Enemy_deploy_ID`.
    UnitPtr EnemyCreate(const std::string& Table_, int Cnt_);

    // Turns (turn_loop.cpp).
    Routine BattleEvent();
    Routine Turn_Start_Now();
    Routine Buff_DeBuff_Chk();
    Routine NoHit_Chk();
    void GameOver_Chk();
    void TurnOver();

    // Actions (actions.cpp).
    Routine SkillAttack(Ref<BattleUnit> BattleUnit_);
    Routine SpiritAttack(Ref<BattleUnit> BattleUnit_);
    void NormalAttack(const Ref<BattleUnit>& BattleUnit_);
    /// Casts the queued counter replies.
    Routine Situation();

    // Hits (hits.cpp).
    bool EvasionChk(const UnitPtr& ATk_Unit_, const UnitPtr& DEF_Unit_, std::string_view Skill_Type_);
    /// Starts from `Damage_` when `Calculation_Type` is 1, and else from the attacker's attack.
    Routine Calculation_Damage(UnitPtr ATk_Unit_, UnitPtr DEF_Unit_, bool IsSkip, Runner runner,
                               HitPtr calculation_Damage, int Calculation_Type, int64_t Damage_);
    Routine Critical_Hit(UnitPtr Attacker_, UnitPtr Unit_);
    Routine Hit_Prev(UnitPtr Attacker_, UnitPtr Unit_);
    /// The die check is the caller's, after this and after `Other_Damage`.
    Routine Damage(UnitPtr Attacker_, UnitPtr Unit_, HitPtr Damage_);
    Routine Other_Damage(UnitPtr Attacker_, UnitPtr Unit_, int64_t Damage_);
    Routine Die_Chk_0(UnitPtr Attacker_, Team _Team, int _Index);
    /// Shows a fighter's HP on its widget. Every change of its HP or maximum HP calls it, through `showHealth`.
    void showHp(const Unit& unit);

    // Answers (battle_requests.cpp).
    void BossStartRes(const std::string& Data);
    void fightleague_useticketRes(const std::string& Data);
    void RewardRes(const std::string& Data);
    void BossRewardRes(const std::string& Data);
    void fightleague_rewardRes(const std::string& Data);
    void JsonTree(const std::string& Data);

    Ref<Battle_InGame> m_Battle_InGame;
    Ref<BattleUI> m_BattleUI;
    /// Every step starts its sub-steps without waiting for them: a turn takes one frame.
    bool m_Is_Skip = false;

    // The pending battle, which the next set-up takes; a league match goes before a boss.
    bool m_IsPvp = false;
    UnitList m_List_pvpUnit;  // in slot order
    std::string m_match_id_temp;
    bool m_IsBoss = false;
    int m_Boss_Stage = 1;

    // The way through the story.
    int m_Stage = 1;
    int m_PrevStage = 1;
    int m_Enemy_deploy_ID = 0;  // 0 while none is chosen
    bool m_IsVictory = true;

    // The current battle. The rosters are only read: the fighters are clones, owned by their views.
    BattleType m_BattleType = BattleType::NORMAL;
    std::string m_match_id;
    UnitList m_List_PlayerUnit, m_List_EnemyUnit;
    Views m_Destroy_BattleUnit;
    Field m_Array_PlayerUnit, m_Array_EnemyUnit;
    std::deque<Ref<BattleUnit>> m_Queue_PlayerUnit, m_Queue_EnemyUnit;
    std::vector<int> m_List_LivePlayerUnit_Index, m_List_LiveEnemyUnit_Index;
    Views m_List_PlayerUnitDeath, m_List_EnemyUnitDeath;
    std::deque<Ref<BattleUnit>> m_List_Battle;  // who is still to act in this turn
    Ref<BattleUnit> m_Current_Actor;
    std::array<AttackEvent_handler, 2> m_Array_AttackEvent_handler{&BattleManager::SkillAttack,
                                                                   &BattleManager::SpiritAttack};
    std::deque<::Situation> m_List_Situation;
    bool m_IsSituation = false;
    int m_Turn = 1;
    int m_TurnOverNumber = 0;  // the last turn that is fought
    bool m_IsStart = false;
    bool m_IsGameOver = false;
    bool m_Is_Win = false;

    Json _JsonTree;  // of the last story answer
    bool mIs_Reward = false;
    std::vector<Action> wait_list;

protected:
    void onDisable() override;
    void onPause(bool paused) override;

private:
    using AnswerHandler = void (BattleManager::*)(const std::string&);

    /// Starts a sub-step; awaiting the result waits for it unless skipping.
    RoutineHandle step(Routine routine) { return startStep(this, std::move(routine), m_Is_Skip); }

    Routine setUpSides();
    void enlist(const UnitPtr& fighter, Team team);
    void arrange(Side own);
    void place(const Ref<BattleUnit>& view, int slot);
    int lineUpSlot(const Unit& unit) const;
    void fillEnemies(const std::string& table);
    /// Ends the waiting `BattleStart`, and starts one new one after `RetrySeconds`.
    void retryLater();
    /// Runs a stage of the battle; when that fails, the battle is given up without a result.
    Routine orRetry(Routine routine);

    void beginTurn();
    Routine takeTurn(Ref<BattleUnit> actor);
    Routine attackEvent(const Ref<BattleUnit>& view);
    Routine tickDebuffs(UnitPtr unit);
    Routine examineNoHit(Team team, UnitPtr unit);
    Routine runNoHitParts(std::vector<SkillPartPtr> parts, UnitPtr owner, bool needsCount);
    void endBattle(bool won);

    Routine castSkill(Skill_PlayBase& skill, bool powerUp);
    Routine castPart(const Devide_skill& part);
    Routine castCardSkill(Ref<BattleUnit> view, SpiritCardPtr card);
    Routine runTriggers(std::vector<SkillPartPtr> parts);
    Routine endAction(Ref<BattleUnit> view);

    Routine reactToStatuses(UnitPtr attacker, UnitPtr victim, std::string skillId);
    Routine applyHit(UnitPtr attacker, UnitPtr victim, Calculation_Damage_ hit);
    void queueCounter(const UnitPtr& victim, int64_t damage);
    void takeOut(const UnitPtr& attacker, Team team, int slot);

    void requestLeagueTicket();
    void requestBossStart();
    void requestResult();
    void call(ApiRequest request, AnswerHandler handler);

    std::shared_ptr<BattlePresentation> m_presentation;
    /// Counts the battles begun or given up, so that a `BattleStart` notices when it is no longer the current one.
    unsigned m_attempt = 0;
    RoutineHandle m_retry;
    bool bPaused = false;
};

inline BattleManager& battleManager() { return *BattleManager::inst(); }

/// Brings a fighter's widget up to its health. A unit outside a battle has none.
inline void showHealth(const Unit& unit) {
    if (unit.m_BattleUnit) battleManager().showHp(unit);
}
