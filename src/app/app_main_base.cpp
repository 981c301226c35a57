/*
 * Brings the application up: settings and user data are loaded when the object is created, then
 * the start process awaits AppRunProcess and AppRunProcessFinished in turn. The private appState
 * lets that process run once per object. AppMainUI hands the start button's click on to the game
 * flow.
 */
#include "app/app_main_base.h"

#include "app/game_flow.h"
#include "app/game_global.h"
#include "data/data_manager.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"

namespace qel {

REGISTER_COMPONENT(AppMainBase, Component, appEnv);

void AppMainBase::registerGameFlowDelegator(bool registering) {
    Debug::Log("AppMain.registerGameFlowDelegator:", registering);
}

void AppMainBase::InitAppSetting() {
    Debug::Log("** InitAppSetting - 앱관련 초기 설정. **");
    // A run killed while it saved one of these leaves a draft beside it, as large as the file.
    removeDrafts(profileFolder(), {GameGlobal::configFileName, GameGlobal::userDataFileName});
    dataManager().LoadConfigData();
    dataManager().LoadUserData();
}

void AppMainBase::onStart() {
    Debug::Log("AppMainBase _ Start");
    startTask(runStartProcess(), this);
}

Routine AppMainBase::runStartProcess() {
    if (appState != GameState::NONE) {
        co_return Debug::LogWarning("AppRunProcess() - 이 함수가 두번 실행 됨. 정상이면 무시. 혹시 문제면 해결 필요.");
    }
    // Set before the first co_await, so a second start that comes while AppRunProcess is still
    // waiting already sees RUN and ends with the warning.
    appState = GameState::RUN;
    co_await AppRunProcess();
    co_await AppRunProcessFinished();
}

}  // namespace qel

REGISTER_COMPONENT(AppMainUI, Component, inGameCam, uiCam, uiRoot, startScreen, OnActiveUi, onClick_startGame);

void AppMainUI::onClick_startGame() { gameFlow().restartGame(); }

void AppMainUI::onDisable() {
    gameFlow().activeTitleScreen.removeAllOf(this);
    gameFlow().activeReStartScreen.removeAllOf(this);
}
