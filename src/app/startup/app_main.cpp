/*
 * Leads the application from its start to the loading scene. AppRunProcess starts the maintenance
 * check, whose continue callback asks the server for the list of resources. The answer passes
 * through readResourceList, which stores the database and bundle addresses in shared settings that
 * the loading scene reads later. A failed request or an unusable list ends in a box that closes
 * the game. The spinner is governed by loadingbar_show_reserve, which the delay routine and
 * show_loadingBar share.
 */
#include "app/startup/app_main.h"

#include "app/constant.h"
#include "app/game_config.h"
#include "app/game_flow.h"
#include "app/game_global.h"
#include "app/scene_manager.h"
#include "app/sounds.h"
#include "app/startup/platform_sdks.h"
#include "content/all_data.h"
#include "content/maintenance.h"
#include "content/retry_box.h"
#include "content/temp_string.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"
#include "engine/render/screen.h"
#include "net/api_request.h"
#include "ui/circle_loading_bar.h"
#include "ui/common_popup.h"
#include "ui/dev_overlay.h"

/// On the node `DebugReporter`: showing that brings up the developer overlay with its log window.
class LogViewer : public Component {
    void onEnable() override { ForDevManager::switchOn(); }
};

REGISTER_COMPONENT(LogViewer, Component);
REGISTER_COMPONENT(AppMain, AppMainBase, mainUI, ugui_root_object, DebugReporter, m_Attribution);
OPTIONAL_FIELDS(AppMain, m_Attribution);

namespace {

// Compared with the "code" field inside the answer's JSON, not with the HTTP status.
constexpr int wrongParameters = 404;

// The result arrives in a callback, so onStart does not wait for it.
void startCrashReporting() {
    platformServices().crashReporting->checkReadiness([](Availability result) {
        Debug::Log("Crash reporting: start");
        // The service has said so, once and as information: no such service stands behind the game here.
        if (result != Availability::Available) return;
        platformServices().crashReporting->debugLog = true;
        Debug::Log("Crash reporting: done");
    });
}

/// The box asks the player to close the game and start it again, so its OK closes it.
void showFailureBox() { quitAfterBox(TempString::ERR_FAIL_TO_DOWNLOAD_BUNDLE_INFO); }

}  // namespace

void AppMain::onEnable() {
    // Set before the base class runs, so that whatever it starts can already reach this object.
    // The loading scene also records the current scene through this pointer.
    gameGlobal().main = this;
    frameClock().targetFrameRate = GameConfig::AppsSettings::frameRate;
    service<Screen>().keepAwake = true;
    Debug::Log("정보: AppVersion: ", applicationVersion);
    AppMainBase::onEnable();
}

void AppMain::onStart() {
    AppMainBase::onStart();
    platformServices().push->start(setting("push_app_id"), HandleNotificationOpened);
    if (m_Attribution) m_Attribution->Initialize_Attribution();
    startCrashReporting();
}

void AppMain::onQuit() { Debug::Log("Application ending after ", float(frameClock().realTime), " seconds"); }

void AppMain::registerGameFlowDelegator(bool registering) {
    AppMainBase::registerGameFlowDelegator(registering);
    GameFlow& flow = gameFlow();
    // Handlers are removed in both cases, so registering twice still leaves one of each, and a
    // call with false only unregisters.
    flow.activeTitleScreen.removeAllOf(this);
    flow.restartGame.removeAllOf(this);
    flow.stopGame.removeAllOf(this);
    if (!registering) return;
    Debug::Log("AppMain_Game.registerGameFlowDelegator");
    flow.activeTitleScreen.add(this, &AppMain::showTitleScreen);
    flow.restartGame.add(this, &AppMain::onRestartGame);
    flow.stopGame.add(this, &AppMain::onStopGame);
}

void AppMain::onRestartGame() {
    // Normal speed returns before the screens are told, in case the game ended slowed or paused.
    frameClock().timeScale = 1;
    gameFlow().activeTitleScreen(false);
    gameFlow().activeReStartScreen(false);
}

void AppMain::onStopGame(GameEndReason) { gameGlobal().gameStarted = 0; }

Routine AppMain::AppRunProcess() {
    Debug::Log("** AppMain.AppRunProcess ** ", float(frameClock().realTime));
    // Set before the check starts, because the check can clear it through show_loadingBar. Set
    // afterwards, it would undo that and bring the spinner up late.
    loadingbar_show_reserve = true;
    startRoutine(CRT_CheckDelay());
    DebugReporter->setActive(false);

    // The member keeps the check alive after this routine has ended. Its callbacks must be in
    // place before ServerCheck, which may lead to them.
    maintenance = std::make_shared<Maintenance>();
    maintenance->notify_Continue = [this] { start_after_mente_check(); };
    maintenance->show_loadingBar = [this](bool show) { show_loadingBar(show); };
    maintenance->ServerCheck();
    co_return;
}

Routine AppMain::AppRunProcessFinished() {
    Debug::Log("** AppMain.AppRunProcessFinished ** ", float(frameClock().realTime));
    // Must come before the music, which starts when no bundle has been downloaded yet.
    sounds().init_FirstData();
    Debug::Log("** First sounds ready ** ", float(frameClock().realTime));
    sounds().playMusic_Loop_Fadein(BGM::intro, 5, true);
    co_return;
}

void AppMain::show_loadingBar(bool show) {
    // Recording the wish also cancels a spinner that is still pending: a hide after 0.4 seconds
    // clears the flag, and CRT_CheckDelay finds it cleared at 1 second.
    loadingbar_show_reserve = show;
    UI_CircleLoading_Bar::show(show);
}

Routine AppMain::CRT_CheckDelay() {
    co_await waitSeconds(1);
    if (loadingbar_show_reserve) UI_CircleLoading_Bar::show(true);
}

void AppMain::start_after_mente_check() {
    Constant::DBSQLITE_FILENAME() = "DB.sqlite";
    Debug::Log("번들: 다운로드할 번들 버젼: ", applicationVersion);
    ApiRequest::get_assetbundle_n_db_info(applicationVersion)
        .keeping(this)
        .Call(std::bind_front(&AppMain::onRecv_Success_get_assetbundle_n_db_info, this),
              std::bind_front(&AppMain::onRecv_Fail_get_assetbundle_n_db_info, this));
}

void AppMain::onRecv_Fail_get_assetbundle_n_db_info(HttpState, const std::string& extraStr) {
    show_loadingBar(false);
    Debug::LogError("The game server does not answer at ", Constant::GAME_SERVER_HOST_DEV(), ": ", extraStr);
    showFailureBox();
}

void AppMain::onRecv_Success_get_assetbundle_n_db_info(const std::string& retStr) {
    show_loadingBar(false);
    Debug::Log("번들정보: ", loggableAnswer(std::string_view(retStr)));
    // A request that succeeded can still bring an unusable list, so this ends in the same box as a
    // failed request.
    if (!readResourceList(Json::tryParse(retStr))) return showFailureBox();
    startTask(goto_LoadingScene(), this);
}

// Nothing else gives the bundles' addresses, so a list without them is a failure whatever else it says.
bool AppMain::readResourceList(const Json& list) {
    // Any "code" refuses the list before an address is stored. The value 404 only adds a log line.
    if (list.has("code")) {
        if (list["code"].asInt() == wrongParameters)
            Debug::LogWarning("번들정보: 서버에 요청한 파라미터가 잘못되었다.");
        return false;
    }
    // A missing database address does not refuse the list. It is logged, and the address held
    // before stays.
    if (list["sqlite"].isString()) {
        Constant::DBSQLITE_DOWNLOAD_URL() = list["sqlite"].asString();
    } else {
        Debug::LogWarning("번들정보: sqlite 항목이 없음");
    }
    if (!list.has("bundle")) return false;
    Debug::Log("번들정보: ", allData::inst().assetBundleDownloadUrlBase);
    const bool usable = load_BundleDownload_Info(list["bundle"]);
    // Started after the bundle addresses are read, because it builds its own address from the base
    // stored there. It runs even when the list is unusable.
    startRoutine(CRT_ActiveDebugLogger());
    return usable;
}

// Stores each address it finds, but returns true only when both the base and the manifest are
// strings. With a manifest and no base, the manifest is stored and the result is still false.
bool AppMain::load_BundleDownload_Info(const Json& bundle) {
    const Json base = bundle["android_base_url"], platform = bundle["android"];
    if (base.isString()) {
        const std::string address = base.asString();
        // File names are appended directly, so the base must end in a slash: "host/files" becomes
        // "host/files/", and adding "lgo.txt" gives "host/files/lgo.txt".
        allData::inst().assetBundleDownloadUrlBase = address.ends_with('/') ? address : address + "/";
    } else {
        Debug::LogWarning("번들정보: android_base_url 항목이 없음");
    }
    const Json manifest = platform["asset_bundle_list.json"];
    if (!manifest.isString()) {
        Debug::LogWarning("번들정보: android, ",
                          platform ? "asset_bundle_list.json 정보가 없음" : "에 해당하는 정보가 없음");
        return false;
    }
    allData::inst().asset_bundle_list_json_url = manifest.asString();
    Debug::Log("번들정보: ", manifest.asString());
    return base.isString();
}

Routine AppMain::CRT_ActiveDebugLogger() {
    const HttpResponse answer = co_await sendHttp(
        {.url = allData::inst().assetBundleDownloadUrlBase + "lgo.txt", .largestBody = ApiRequest::LargestAnswer});
    // Only the presence of the key "reporter" counts, not its value. Without it the node stays
    // hidden, as AppRunProcess left it.
    DebugReporter->setActive(Json::tryParse(answer.body).has("reporter"));
}

Routine AppMain::goto_LoadingScene() {
    const SceneOperation load = service<Scenes>().load(GetEnumStringValue(SceneType::LOADING));
    co_await AsTask(load, [](const SceneOperation& running) { Debug::Log("loading: ", running.progress()); });
    // After a failed load the start screen stays up and the recorded scene is unchanged. Otherwise
    // the start screen is hidden only once the new scene is there.
    if (load.failed()) co_return;
    ugui_root_object->setActive(false);
    m_CurrentType = SceneType::LOADING;
}
