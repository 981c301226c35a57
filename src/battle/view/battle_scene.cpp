/*
 * Starts the battles as soon as the account has an active stage: at once if it already has one,
 * otherwise after the server has accepted a request for stage 1. Opening and closing the scene
 * only passes on to the in-game view and the HUD.
 */
#include "battle/view/battle_scene.h"

#include "app/game_global.h"
#include "battle/battle_manager.h"
#include "battle/view/battle_in_game.h"
#include "battle/view/battle_ui.h"
#include "battle/view/stage_presentation.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "net/api_request.h"

REGISTER_COMPONENT(BattleScene, Scene, m_Battle_InGame, m_BattleUI);

void BattleScene::onCreate() {
    Scene::onCreate();
    m_Battle_InGame->m_BattleScene = this;
}

void BattleScene::onStart() {
    gameGlobal().BattleScene = this;
    Close();
    if (userData().m_Info.active_stage != 0) return beginBattles();
    ApiRequest::Start({{"stage_num", 1}}).keeping(this).Call([this](const std::string& text) { StartRes(text); });
}

void BattleScene::StartRes(const std::string& Data) {
    Debug::LogWarning(loggableAnswer(std::string_view(Data)));
    const auto answer = parseAnswer<::StartRes>(Data);
    if (!answer.accepted()) return;
    // The answer's info must be stored before the battles begin, because beginBattles() reads
    // active_stage from the user data to choose the backdrop.
    applyHoldings(answer, Holdings::NewEquipment | Holdings::Consumables | Holdings::Info | Holdings::CharacterRows);
    beginBattles();
}

void BattleScene::beginBattles() {
    m_Battle_InGame->Create();
    m_Battle_InGame->showBackdrop(userData().m_Info.active_stage);
    BattleManager& battle = battleManager();
    battle.m_Battle_InGame = m_Battle_InGame;
    battle.m_BattleUI = m_BattleUI;
    battle.setPresentation(std::make_shared<StagePresentation>());
    // The routines start last, when the manager already holds both views and its presentation.
    startRoutine(battle.Init_());
    startRoutine(battle.BattleStart());
}

void BattleScene::Open() {
    m_Battle_InGame->BattleInGame_Open();
    m_BattleUI->BattleUI_Open();
}

void BattleScene::Close() {
    m_Battle_InGame->BattleInGame_Close();
    m_BattleUI->BattleUI_Close();
}
