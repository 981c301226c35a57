#pragma once

#include "app/prelude.h"

namespace qel {

/// The base of the application object. An override of a step or of registerGameFlowDelegator calls the base's first.
class AppMainBase : public Component {
public:
    AppBuildEnv appEnv = AppBuildEnv::DEV;

    GameState AppState() const { return appState; }
    AppBuildEnv AppEnv() const { return appEnv; }

protected:
    virtual void registerGameFlowDelegator(bool registering);
    /// Reads the settings file and the user snapshot.
    virtual void InitAppSetting();
    // The start process: these two run one after the other, once, from the first frame on.
    virtual Routine AppRunProcess() = 0;
    virtual Routine AppRunProcessFinished() = 0;
    virtual void onRestartGame() = 0;

    void onCreate() override { InitAppSetting(); }
    void onEnable() override { registerGameFlowDelegator(true); }
    void onStart() override;
    void onDisable() override { registerGameFlowDelegator(false); }

private:
    Routine runStartProcess();

    GameState appState = GameState::NONE;
};

}  // namespace qel

/// The application's cameras and UI root, in the start scene.
class AppMainUI : public Component {
public:
    Ref<Camera> inGameCam, uiCam;
    Ref<Node> uiRoot, startScreen;

    void OnActiveUi(bool active) { uiRoot->setActive(active); }
    void onActiveTitleScreen(bool active) { startScreen->setActive(active); }
    void onClick_startGame();

protected:
    void onDisable() override;
};
