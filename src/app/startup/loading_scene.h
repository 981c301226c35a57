#pragma once

#include "app/scene.h"
#include "net/records.h"

#include <atomic>

class Login;
class TitleSpine;
namespace ab {
class AssetBundleInfo;
}

/// The title screen. Behind it run, in this order: the bundle update, the consent, the master database's download and
/// the login. Its Play button leads home.
class LoadingScene : public Scene {
public:
    Ref<Node> m_goBtnPlay;
    Ref<Login> m_Login;
    Ref<Text> versionInfo;
    std::vector<Ref<Canvas>> m_UI_Canvas;
    Ref<TitleSpine> m_Title_Spine;
    Ref<Image> m_MostTopImage;
    Ref<Node> circleLoadingObject, loadingTextObject;

    /// Stays set once the bundle update has finished.
    bool m_BundleDownload_Done_Cache = false;
    bool isOpenMiniGame = false;

    /// Empty once the home screen has opened.
    static Ref<LoadingScene> inst();
    /// The `m_Is_SNSLogin` of the login that began this run; it outlives the scene.
    static bool loggedInSocially();

    bool BundleDownload_Done() const { return m_BundleDownload_Done_Cache; }
    void show_loading_bar(bool status);
    /// Also starts the update over after a failed download.
    void start_BundleDownload();
    /// Does nothing once the player has consented.
    void Open_Right_Popup();
    /// Downloads the master database, then logs in.
    void Login_Data_Load();

    /// Sends "/auth/login" with these keys and the device's, and imports the answer (login_import.cpp).
    void sendLogin(JsonObject keys);

    void OnClickPlay();
    void Close_Event() { Debug::LogWarning("실행"); }
    Routine CRT_show_version_info();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    Routine EventStart();
    Routine TitleSpineStart();
    Routine CRT_ShowLoadingBar();
    void onComplete_AssetBundleDownload();
    void showPlayButton();
    void setTitleWords();
    Routine CRT_do_loading();

    void onFinishDownload_OneBundle(const ab::AssetBundleInfo& info);
    void doReady_MiniGameBundle() { startRoutine(CRT_loadMiniGame()); }
    void onNotify_Start_MiniGame(float megaSize);
    Routine CRT_loadMiniGame();
    Routine CRT_startMiniGame();

    void DataLoad();
    void logInAsStored();
    void LoginRes(const std::string& Data);
    void JsonTreeLoading();
    void LoginRes2();
    void importPlayer();
    void reportFailedLogin();
    /// A read of the start failed on the master: on with the previous copy, or ask for another download.
    void refuseMaster(const std::string& fault);
    Routine askForAnotherMaster();

    /// Consumed by the frame step.
    bool m_BundleDownload_Done = false;
    bool mMiniGame_Res_Ready = false;
    Ref<Node> RightWindowPrefab, mMiniGamePrefab, mMiniGameInst;
    RoutineHandle mMiniGameWaiter;

    /// Whether the login under way creates an account.
    bool m_creating = false;
    // The worker thread owns these three from its start until it raises the flag.
    std::string m_LoginData;
    Json _JsonTree;
    loginRes _loginRes;
    std::atomic<bool> m_Is_JsonTreeLoading = false;
};
