#pragma once

#include "app/app_main_base.h"

/// The application object.
class AppMain : public AppMainBase {
public:
    Ref<AppMainUI> mainUI;
    /// The scene in front, as the scene switches record it.
    SceneType m_CurrentType = SceneType::LOADING;

protected:
    void registerGameFlowDelegator(bool registering) override;
    Routine AppRunProcess() override { return {}; }
    Routine AppRunProcessFinished() override;
    void onRestartGame() override;

    void onEnable() override;
};
