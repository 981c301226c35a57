#include "app/startup/app_main.h"

#include "app/game_config.h"
#include "app/game_flow.h"
#include "app/game_global.h"
#include "app/sounds.h"
#include "engine/render/screen.h"

REGISTER_COMPONENT(AppMain, AppMainBase, mainUI);

void AppMain::onEnable() {
    gameGlobal().main = this;
    frameClock().targetFrameRate = GameConfig::AppsSettings::frameRate;
    service<Screen>().keepAwake = true;
    AppMainBase::onEnable();
}

void AppMain::registerGameFlowDelegator(bool registering) {
    AppMainBase::registerGameFlowDelegator(registering);
    GameFlow& flow = gameFlow();
    flow.restartGame.removeAllOf(this);
    flow.stopGame.removeAllOf(this);
    if (!registering) return;
    flow.restartGame.add(this, &AppMain::onRestartGame);
    flow.stopGame.add(this, [](GameEndReason) { gameGlobal().gameStarted = 0; });
}

Routine AppMain::AppRunProcessFinished() {
    Sounds::inst()->init_FirstData();
    Sounds::inst()->playMusic_Loop_Fadein(BGM::intro, 5, true);
    co_return;
}

void AppMain::onRestartGame() {
    frameClock().timeScale = 1;
    gameFlow().activeTitleScreen(false);
}
