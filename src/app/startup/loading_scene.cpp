/*
 * Runs the loading scene from the title to the home scene. It fades the title in, downloads the
 * bundles, asks for consent where it is missing, loads the login data, and on the play button
 * builds the sound tables and hands over to the home scene. The end of the download only sets a
 * flag, and onUpdate takes that flag and chooses the next step. Meanwhile a mini game may open as
 * soon as its own bundle is ready, and the end of the download stops a game still waiting to open.
 */
#include "app/startup/loading_scene.h"

#include "app/constant.h"
#include "app/game_flow.h"
#include "app/game_global.h"
#include "app/path.h"
#include "app/scene_manager.h"
#include "app/sounds.h"
#include "app/startup/app_main.h"
#include "app/startup/login.h"
#include "app/startup/right_popup.h"
#include "content/assetbundle_mgr.h"
#include "content/load_save_mgr.h"
#include "content/ui_resource_download.h"
#include "engine/animation/tween.h"
#include "engine/assets/bundle_cache.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/resolution.h"
#include "ui/texts.h"

/// The title's animated panel.
class TitleSpine : public UI_base {
public:
    void Create() {}
};

REGISTER_COMPONENT(TitleSpine, UI_base);
REGISTER_COMPONENT(LoadingScene, Scene, m_goBtnPlay, m_Login, versionInfo, m_UI_Canvas, m_Title_Spine, m_MostTopImage,
                   circleLoadingObject, loadingTextObject, OnClickPlay);
// A layout may leave these two unset, so each use tests them first.
OPTIONAL_FIELDS(LoadingScene, m_goBtnPlay, m_Title_Spine);

namespace {

constexpr const char* noPlayButton = "로딩씬: m_goBtnPlay 버튼이 null. 통제 상황이면 OK";
// At 0.1 seconds a poll this is about 100,000 seconds, or nearly 28 hours, so in practice the wait
// ends when the bundle is ready or the waiter is stopped.
constexpr int mostMiniGamePolls = 1'000'001;

// The clip lists must be filled before the three init_ calls, which build their tables from them.
// wait() holds up the caller until the bundle request is done.
void initSoundTables() {
    for (const ab::AssetBundleInfo& info : allData::inst().assetBundleInfos) {
        if (info.lowerName() != "sounds") continue;
        if (const auto bundle = info.request().wait()) sounds().takeClipsFrom(*bundle);
    }
    Debug::Log("init_voiceData");
    sounds().init_voiceData();
    Debug::Log("init_BgmData");
    sounds().init_BgmData();
    Debug::Log("init_SEData");
    sounds().init_SEData();
}

// The stored volumes are applied before the home scene opens. The loading scene is disabled last,
// when the home scene is already open to take its place.
void enterHome(const Ref<Scene>& home) {
    sounds().load_and_apply();
    home->Open();
    gameGlobal().main->m_CurrentType = SceneType::GAMEMAIN;
    SceneManager::inst()->DisableSceneAsync(SceneType::LOADING, true, true, true);
}

}  // namespace

Ref<LoadingScene> LoadingScene::inst() { return gameGlobal().LoadingScene; }

void LoadingScene::onCreate() {
    gameGlobal().LoadingScene = this;
    Scene::onCreate();
    if (m_UI_Canvas.empty() || !m_UI_Canvas.front()) return Debug::LogWarning("로딩씬: m_UI_Canvas is NULL.");
    useUiCamera(m_UI_Canvas.front());
    if (m_goBtnPlay) m_goBtnPlay->setActive(false);
    // The cover hides the scene until onStart fades it out.
    m_MostTopImage->setActive(true);
    show_loading_bar(false);
    setTitleWords();
}

void LoadingScene::setTitleWords() {
    // Built in, as the loading text shows before any text table has been downloaded.
    const auto file = builtinAsset<TextAsset>("title_words");
    if (!file) return;
    const Json words = textsInLanguage(Json::parse(file->text, file->name));
    if (loadingTextObject) setText(loadingTextObject->get<Text>(), words["loading"].asString());
    if (const Ref<Text> label = m_goBtnPlay ? m_goBtnPlay->getInChildren<Text>(true) : Ref<Text>()) {
        setText(label, words["start"].asString());
    }
}

void LoadingScene::onStart() {
    tweenFade(m_MostTopImage, 0, 2).onComplete([this] { m_MostTopImage->setActive(false); });
    const Ref<UI_ResourceDownload> download = UI_ResourceDownload::inst();
    // The callbacks must be set before EventStart, which leads to the download that calls them.
    download->onFinishDownload_OneBundle = std::bind_front(&LoadingScene::onFinishDownload_OneBundle, this);
    download->doReady_MiniGameBundle = [this] { doReady_MiniGameBundle(); };
    // Clearing drops every earlier handler, so one notification starts one waiter.
    gameFlow().notify_Start_MiniGame.clear();
    gameFlow().notify_Start_MiniGame.add(this, &LoadingScene::onNotify_Start_MiniGame);
    startRoutine(EventStart());
}

void LoadingScene::onUpdate() {
    // The flag is read and cleared together, so each finished download is acted on once. If
    // consent is missing while the mini game is open, the flag is used up and no popup covers the
    // game from here.
    if (std::exchange(m_BundleDownload_Done, false)) {
        Debug::Log("로딩: the bundles are up to date");
        if (RightPopup::accepted()) {
            Login_Data_Load();
        } else if (!isOpenMiniGame) {
            Open_Right_Popup();
        }
    }
    // Reading and clearing in one atomic step cannot lose a flag set in between. The acquire order
    // lets LoginRes2 see what was written before a release store of the flag.
    if (m_Is_JsonTreeLoading.exchange(false, std::memory_order_acquire)) LoginRes2();
}

Routine LoadingScene::EventStart() {
    co_await TitleSpineStart();
    co_await nextFrame();
}

Routine LoadingScene::TitleSpineStart() {
    if (m_Title_Spine) m_Title_Spine->Open();
    co_await waitRealSeconds(2);
    show_loading_bar(true);
    // The address that AppMain stored from the server's list has to be copied here before the
    // download starts.
    Path::WebProtocol::cdnRootURI_4Bundle() = allData::inst().asset_bundle_list_json_url;
    start_BundleDownload();
    co_await nextFrame();
}

void LoadingScene::show_loading_bar(bool status) {
    if (!circleLoadingObject || !loadingTextObject) return Debug::Log("LoadingBar: failed to set. > ", status);
    circleLoadingObject->setActive(status);
    loadingTextObject->setActive(status);
}

Routine LoadingScene::CRT_ShowLoadingBar() {
    co_await nextFrame();
    show_loading_bar(true);
}

// Also resets the mini game, so that a repeated download starts clean: an open game is destroyed,
// a waiting one is stopped, and the cleared isOpenMiniGame lets onUpdate open the consent popup
// again.
void LoadingScene::start_BundleDownload() {
    show_loading_bar(false);
    if (const Ref<Node> game = std::exchange(mMiniGameInst, {})) game->destroy();
    std::exchange(mMiniGameWaiter, {}).stop();
    isOpenMiniGame = false;
    assetbundleMgr::inst()->start_AssetBundle_Downloading([this] { onComplete_AssetBundleDownload(); });
}

void LoadingScene::onComplete_AssetBundleDownload() {
    Debug::Log("로딩:번들:다운로드 끝 LoadingScene.onComplete_AssetBundleDownload()");
    // Only flags are set here, and the next step follows in onUpdate, which clears the first flag
    // and leaves the second as it is.
    m_BundleDownload_Done = m_BundleDownload_Done_Cache = true;
    // A game that has not opened by now would come up over the consent popup or the login.
    mMiniGameWaiter.stop();
}

void LoadingScene::Open_Right_Popup() {
    if (RightPopup::accepted()) return;
    Debug::LogWarning("약관 창 생성");
    RightWindowPrefab = assetbundleMgr::inst()->LoadFrom<Node>("data", "UI_Right_Popup");
    instantiate(RightWindowPrefab, node());
}

void LoadingScene::Login_Data_Load() {
    startRoutine(CRT_ShowLoadingBar());
    LoadSaveMgr().Create(this, [this] { DataLoad(); });
}

void LoadingScene::onFinishDownload_OneBundle(const ab::AssetBundleInfo& info) {
    // Reported as soon as this one bundle arrives, so the game can open while others still
    // download.
    if (info.bundleName == "minigame") doReady_MiniGameBundle();
}

Routine LoadingScene::CRT_loadMiniGame() {
    Debug::Log("MG: load timing");
    mMiniGamePrefab = assetbundleMgr::inst()->LoadFrom<Node>("minigame", "MiniGame_Canvas");
    // Set after the prefab, and even when loading it failed. The waiter then stops polling and
    // finds the prefab empty.
    mMiniGame_Res_Ready = true;
    co_await nextFrame();
}

// The handle is kept so that a new download, or the end of the current one, can stop the wait.
void LoadingScene::onNotify_Start_MiniGame(float) { mMiniGameWaiter = startRoutine(CRT_startMiniGame()); }

Routine LoadingScene::CRT_startMiniGame() {
    int polls = 0;
    // Waits at least 0.1 seconds, even when the bundle is ready already.
    do {
        co_await waitSeconds(0.1);
    } while (!mMiniGame_Res_Ready && ++polls < mostMiniGamePolls);
    if (!mMiniGamePrefab) co_return;
    mMiniGameInst = instantiate(mMiniGamePrefab, node());
    isOpenMiniGame = true;
    Debug::Log("MG: start mini game");
}

void LoadingScene::showPlayButton() {
    if (!m_goBtnPlay) return Debug::LogWarning(noPlayButton);
    show_loading_bar(false);
    // Uses a built-in clip, because the tables from the "sounds" bundle are built only after this
    // button is pressed.
    sounds().playFx(sounds().firstNeedSounds.popupYesClick);
    m_goBtnPlay->setActive(true);
    if (const Ref<Text> label = m_goBtnPlay->getInChildren<Text>(true)) {
        // As one picture, or the outline would show through the half clear letters and grey them.
        const Ref<FadeGroup> blink = label->node()->getOrAdd<FadeGroup>();
        blink->asOnePicture = true;
        // The label fades out in 1.5 seconds and back in 1.5, so one blink takes 3 seconds.
        tweenFade(blink, 0, 1.5f).ease(Ease::InCubic).loops(Tween::Forever, LoopMode::PingPong);
    }
}

void LoadingScene::OnClickPlay() {
    if (m_goBtnPlay) {
        // Disabled before the handover, so a second click cannot start another. The layout must
        // keep the Button on the first child.
        m_goBtnPlay->child(0)->get<Button>()->setEnabled(false);
        m_goBtnPlay->setActive(false);
    } else {
        Debug::LogWarning(noPlayButton);
    }
    SceneManager::inst()->HandOver(SceneType::GAMEMAIN, enterHome, CRT_do_loading());
}

// What comes before the home scene loads.
Routine LoadingScene::CRT_do_loading() {
    sounds().playFx(SFX::SE_Battle_Buff2);
    show_loading_bar(true);
    // Gives the loading bar time to appear before initSoundTables blocks on the bundle.
    co_await waitSeconds(1);
    initSoundTables();
}

Routine LoadingScene::CRT_show_version_info() {
    const auto file = builtinAsset<TextAsset>("app_version_aos");
    const Json build = file ? Json::tryParse(file->text)["aos"] : Json();
    if (!build || !versionInfo) co_return Debug::Log("CRT_show_version_info() 에서 예외가?");
    const std::string version = build["version"].asString(applicationVersion), date = build["date"].asString();
    versionInfo->setActive(true);
    // A date of one character or none counts as missing: with "-" the version stands alone, and a
    // longer date follows it after a space.
    versionInfo->setText(date.size() > 1 ? version + " " + date : version);
    co_await nextFrame();
}
