#pragma once

#include "app/app_main_base.h"

class Maintenance;
namespace engine {
class Json;
enum class HttpState;
}  // namespace engine
namespace qel::SDK {
class CAttribution;
}

/// The application object. It leads from a cold start to the loading scene.
class AppMain : public AppMainBase {
public:
    Ref<AppMainUI> mainUI;
    Ref<Node> ugui_root_object;
    /// The log viewer, which the content host can switch on.
    Ref<Node> DebugReporter;
    Ref<SDK::CAttribution> m_Attribution;
    /// The scene in front, as the scene switches record it.
    SceneType m_CurrentType = SceneType::LOADING;

protected:
    void registerGameFlowDelegator(bool registering) override;
    Routine AppRunProcess() override;
    Routine AppRunProcessFinished() override;
    void onRestartGame() override;

    void onEnable() override;
    void onStart() override;
    void onQuit() override;

private:
    void show_loadingBar(bool show);
    Routine CRT_CheckDelay();
    void start_after_mente_check();
    void onRecv_Success_get_assetbundle_n_db_info(const std::string& retStr);
    void onRecv_Fail_get_assetbundle_n_db_info(HttpState reqStates, const std::string& extraStr);
    bool readResourceList(const Json& list);
    bool load_BundleDownload_Info(const Json& bundle);
    Routine CRT_ActiveDebugLogger();
    Routine goto_LoadingScene();

    void showTitleScreen(bool /*bActive*/) {}
    void onStopGame(GameEndReason stopType);
    static void HandleNotificationOpened() {}

    /// The spinner shows after the first second only while this is still set.
    bool loadingbar_show_reserve = false;
    std::shared_ptr<Maintenance> maintenance;
};
