/*
 * Gives the shared manager its default presentation, hands out one side's fields as references so
 * that the same code serves both teams, and reacts when the component is disabled or paused.
 */
#include "battle/battle_manager.h"

#include "app/sounds.h"
#include "battle/presentation.h"
#include "battle/view/battle_unit.h"

REGISTER_COMPONENT(BattleManager, SingletonBase, m_Is_Skip);

BattleManager::BattleManager() : m_presentation(std::make_shared<BattlePresentation>()) {}

BattleManager::Side BattleManager::side(Team team) {
    if (team == Team::PLAYER) {
        return {m_Array_PlayerUnit, m_Queue_PlayerUnit, m_List_LivePlayerUnit_Index, m_List_PlayerUnitDeath};
    }
    return {m_Array_EnemyUnit, m_Queue_EnemyUnit, m_List_LiveEnemyUnit_Index, m_List_EnemyUnitDeath};
}

UnitList BattleManager::Get_LiveUnit(Team team) {
    UnitList units;
    // `side` answers with the enemy's fields for any team but PLAYER, so other values must stop
    // here.
    if (team != Team::PLAYER && team != Team::ENEMY) return units;
    for (const int slot : side(team).liveSlots) units.push_back(side(team).field.at(slot)->m_Unit);
    return units;
}

void BattleManager::onDisable() {
    if (!Sounds::available()) return;
    Sounds::inst()->stopAllSE();
    Debug::Log("사운드: 전투씬 비활성화되었나? 확인용");
}

void BattleManager::onPause(bool paused) {
    // Acts only on the change from paused to running, not on repeated calls with the same value.
    if (std::exchange(bPaused, paused) && !paused) presentation().reloadIdleReward();
}
