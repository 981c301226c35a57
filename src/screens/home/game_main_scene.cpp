/*
 * Runs the home scene and moves the player between it and the other scenes. Most of the Play
 * methods go through `switchTo` to `awaitSwitch`, which lets `SceneManager` hand over the target
 * and then runs a callback that opens it and closes the previous scene. `m_switch` allows one such
 * switch at a time, and `currentScene()` keeps naming the old scene until the callback is done.
 * The arena is no scene of its own but opens over home. A heartbeat routine, started at creation,
 * reports to the server alongside all this.
 */
#include "screens/home/game_main_scene.h"

#include "app/constant.h"
#include "app/scene_manager.h"
#include "app/sounds.h"
#include "app/startup/app_main.h"
#include "app/startup/loading_scene.h"
#include "data/data_manager.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/adventure/adventure.h"
#include "screens/home/addreward_ui.h"
#include "screens/home/game_main_ui.h"
#include "screens/home/levelup_ui.h"
#include "screens/home/ui_menu.h"
#include "screens/home/ui_post.h"
#include "screens/home/ui_quest.h"
#include "screens/shop/shop_ui.h"
#include "ui/illustration.h"
#include "ui/texts.h"
#include "ui/top_bar.h"

REGISTER_COMPONENT(GameMain_InGame, Component, m_InGame_Root, m_MainBackGround, m_MainCharacter, m_Spine_MainCharacter);
REGISTER_COMPONENT(GameMainScene, Scene, m_GameMain_InGame, m_GameMainUI, m_PF_LevelupUI, m_PF_Adventure,
                   m_PF_AddrewardUI, m_PF_Shop_UI, m_PF_NormalShopPopup_UI, m_PF_Normal_Shop_UI_Top, m_PF_UI_Quest,
                   m_PF_UI_Quest_popup, m_PF_UI_Post, m_PF_UI_Menu, m_Test);

namespace {

constexpr int HeartbeatTicks = 300;
constexpr double HeartbeatTimeoutSeconds = 30;
// The delay leaves 0.3 seconds after the cover's fade-in, so that the scenes can change behind a
// full cover.
constexpr float CoverFadeInSeconds = 0.2f, TeamSceneDelaySeconds = 0.5f;

SceneType& currentScene() { return gameGlobal().main->m_CurrentType; }

// Closes whatever `currentScene()` names, so it must run before `awaitSwitch` stores the new type
// there.
void closePreviousScene() { SceneManager::inst()->DisableSceneAsync(currentScene()); }

void openOverPrevious(Scene& root) {
    root.Open();
    closePreviousScene();
}

void keepHomeMusic() { sounds().playMusic(BGM::home); }
void restartMusic(BGM music) { sounds().playMusic(music, true); }

// Not an ApiRequest: it always names a platform, and its answer is only logged.
HttpRequest heartbeatRequest(std::string url) {
    const JsonObject body{
        {"id", userData().GetId()}, {"server_num", 1}, {"platform", preferences().getInt("platform")}};
    return {.url = std::move(url),
            .method = "POST",
            .headers = {{"X-User-Power", concat(dataManager().Get_Team_Power(BattleType::BATTLE))},
                        {ApiRequest::HEADER_NAME_CONTENT_TYPE, ApiRequest::DEFAULT_CONTENT_TYPE}},
            .body = jsonText(body),
            .timeoutSeconds = HeartbeatTimeoutSeconds,
            .largestBody = ApiRequest::LargestAnswer};
}

}  // namespace

void GameMainScene::onCreate() {
    Scene::onCreate();
    gameGlobal().GameMainScene = this;
    m_GameMainUI->m_GameMainScene = this;
    m_GameMain_InGame->m_GameMainScene = this;
    m_Url = Constant::GAME_SERVER_HOST_DEV() + "/auth/heartbeat";
    startRoutine(Heartbeat(m_Url));
}

void GameMainScene::Open() {
    gameGlobal().GameMainScene = this;
    m_GameMain_InGame->m_InGame_Root->setActive(true);
    const Ref<LoadingScene> title = gameGlobal().LoadingScene;
    // The loading scene or its root may no longer exist, so both are tested before the title is
    // hidden.
    if (title && title->m_uiRoot) title->m_uiRoot->setActive(false);
    m_GameMainUI->GameMainUI_Open();
    refreshTopBar();
    m_GameMainUI->m_Power->setText(grouped(dataManager().Get_Team_Power(BattleType::NORMAL)));
}

void GameMainScene::Close() {
    m_GameMain_InGame->m_InGame_Root->setActive(false);
    m_GameMainUI->GameMainUI_Close();
}

void GameMainScene::PlayMain() {
    Debug::LogWarning(currentScene());
    // `openArena` changes the music but not the current scene, so coming back from it to home
    // needs no switch, only the home music.
    if (currentScene() == SceneType::GAMEMAIN) return keepHomeMusic();
    switchTo(SceneType::GAMEMAIN, [](Scene& root) {
        root.Open();
        keepHomeMusic();
        closePreviousScene();
    });
}

void GameMainScene::PlayBattle() {
    switchTo(SceneType::BATTLE, [](Scene& root) {
        root.Open();
        // Music changes inside the callback, so a tap that `switchTo` refuses leaves the current
        // track playing.
        restartMusic(BGM::battle);
        closePreviousScene();
    });
}

void GameMainScene::PlayGacha() { switchTo(SceneType::GACHA, openOverPrevious); }

void GameMainScene::PlayChat() {
    if (currentScene() == SceneType::CHAT) return keepHomeMusic();
    switchTo(SceneType::CHAT, openOverPrevious);
}

void GameMainScene::PlayInven() {
    switchTo(SceneType::INVEN, [](Scene& root) {
        openOverPrevious(root);
        keepHomeMusic();
    });
}

void GameMainScene::PlayTeam() {
    // Tested before the cover goes up; a refused switch would otherwise cover the screen with
    // nothing under way to remove it.
    if (!maySwitchTo(SceneType::TEAM)) return;
    FadeOpen();
    Close_Event();
    m_switch = startRoutine(awaitSwitch(SceneType::TEAM, CRT_StartTeamScene(TeamSceneDelaySeconds), [](Scene& root) {
        // Here the old scene closes before the new one opens, the reverse of `openOverPrevious`;
        // the cover hides the gap.
        closePreviousScene();
        root.Open();
        keepHomeMusic();
    }));
}

Routine GameMainScene::CRT_StartTeamScene(float delay) { co_await waitSeconds(delay); }

// Refuses the scene that is already current, and any scene while another switch is running.
bool GameMainScene::maySwitchTo(SceneType target) const { return currentScene() != target && !m_switch.running(); }

void GameMainScene::switchTo(SceneType target, std::function<void(Scene&)> enter) {
    if (maySwitchTo(target)) m_switch = startRoutine(awaitSwitch(target, {}, std::move(enter)));
}

// A scene that fails to load or to open ends this routine with its error, so that other switches stay possible.
Routine GameMainScene::awaitSwitch(SceneType target, Routine prepare, std::function<void(Scene&)> enter) {
    // Shared with the callback, which sets it last, so it is true only if the scene opened and
    // became current.
    const auto entered = std::make_shared<bool>(false);
    co_await SceneManager::inst()->HandOver(
        target,
        [target, entered, enter = std::move(enter)](const Ref<Scene>& root) {
            // Runs while `currentScene()` still names the old scene; with these two lines swapped,
            // `closePreviousScene` would close the scene just opened.
            enter(*root);
            currentScene() = target;
            *entered = true;
        },
        std::move(prepare));
    // If the hand-over returns without having entered the scene, this hides the cover that
    // `PlayTeam` raised, which would otherwise stay over the old screen.
    if (!*entered) _Destroy();
}

void GameMainScene::PlayPvp() { openArena(&Adventure::Mode_1); }
void GameMainScene::PlayPvpShop() { openArena(&Adventure::Mode_BtShop); }

// Opens the hub before choosing its tab. It starts no switch, so it does not wait for `m_switch`.
void GameMainScene::openArena(void (Adventure::*showTab)()) {
    Adventure& hub = *m_GameMainUI->m_Adventure;
    hub.Open();
    (hub.*showTab)();
    restartMusic(BGM::battle_pvp);
}

// Covers the screen, while `Open_Event` uncovers it. The fade starts from transparent whatever the
// cover's alpha was.
void GameMainScene::Close_Event() {
    const Ref<Image> cover = m_Test->get<Image>();
    // The character screen's fade-out, which ends by hiding the cover, may still be under way.
    killTweens(cover.get());
    tweenFade(cover, 1, CoverFadeInSeconds).from(0);
}

void GameMainScene::Open_Event(float seconds) {
    FadeOpen();
    // Starts from opaque black whatever an earlier fade left behind.
    m_Test->get<Image>()->setColor({0, 0, 0, 1});
    fadeCoverOut(seconds);
}

void GameMainScene::fadeCoverOut(float seconds) {
    tweenFade(m_Test->get<Image>(), 0, seconds).onComplete([this] { _Destroy(); });
}

// Waits first, so the first beat goes out 300 seconds after creation. Counting restarts only after
// an answer or a failure, so beats never overlap, and a failure is logged without ending the loop.
// The address is taken by value because the routine outlives the call that starts it.
Routine GameMainScene::Heartbeat(std::string url) {
    for (;;) {
        for (int tick = 0; tick < HeartbeatTicks; ++tick) co_await waitRealSeconds(1);
        // The request is built anew for each beat, so it carries the player's current id and team
        // power.
        const HttpResponse answer = co_await sendHttp(heartbeatRequest(url));
        Debug::LogWarning(answer.ok() ? loggableAnswer(answer.body) : "Heartbeat failed: " + answer.error);
    }
}
