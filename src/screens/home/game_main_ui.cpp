/*
 * Builds the home screen and turns its button taps into scene switches and open windows. onCreate
 * makes the windows from the scene's templates, so m_GameMainScene must be set by then, and starts
 * EventStart. That routine fills the art registries before it sets the labels, the character and
 * the login reward and loads the battle scene. Navigation taps, chat apart, go through navigate,
 * which closes the adventure hub before it calls the scene's route. The charge window and the
 * tutorial are loaded at first use and then kept.
 */
#include "screens/home/game_main_ui.h"

#include "app/art_registries.h"
#include "app/constant.h"
#include "app/game_flow.h"
#include "app/scene_manager.h"
#include "app/sounds.h"
#include "battle/view/skill_prefabs.h"
#include "content/assetbundle_mgr.h"
#include "data/data_manager.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"
#include "engine/widgets/canvas.h"
#include "screens/adventure/adventure.h"
#include "screens/adventure/ui_team_view.h"
#include "screens/home/addreward_ui.h"
#include "screens/home/levelup_ui.h"
#include "screens/home/tutorial_canvas.h"
#include "screens/home/ui_menu.h"
#include "screens/home/ui_post.h"
#include "screens/home/ui_quest.h"
#include "screens/shop/shop_ui.h"
#include "screens/shop/ui_charge.h"
#include "screens/shop/ui_shop.h"
#include "ui/illustration.h"
#include "ui/resolution.h"
#include "ui/texts.h"

REGISTER_COMPONENT(GameMainUI, Component, inGameCam, uiCam, m_UI_Top, m_UI_Middle, m_UI_Bottom, m_Level, m_Cash, m_Gold,
                   m_Power, m_NickName, m_Rank, m_Friend, m_Menu, m_Event, m_PayMent, m_Quest, m_Btn0, m_Btn1,
                   m_PostLabel, m_Home, m_Pvp, m_Pve, m_Team, m_Inven, m_Gacha, m_Chat, m_UI_Shop, Pf_UI_TeamView,
                   m_BattleTextures, m_Spine_Resources, m_ItemIcon_Resources, m_Skill_Prefabs, OnClick_PlayMain,
                   OnClick_PlayBattle, OnClick_PlayTeam, OnClick_PlayInven, OnClick_PlayGacha, OnClick_PlayChat,
                   OnClick_Pvp, Move_PvpShop, OnClick_Adventure, OnClick_Charge, OnClick_Shop, OnClick_NormalShop,
                   Change_GoldShop, OnClick_Quest, OnClick_Post, OnClick_Menu, Change_Kor, Change_Jp, OnClick_GoTwitter,
                   Btn);

namespace {

// For an AddrewardUI, overload resolution prefers the plain function below, since it matches as
// well as this template does. Any other window type gets its own Close.
template <class Window>
void closeNewWindow(Window& window) {
    window.Close();
}

// Only hidden: its own Close announces the first screen, which follows the login's reward once, later.
void closeNewWindow(AddrewardUI& popup) { popup.UI_base::Close(); }

/// Makes the window, closed, unless the scene came with one. Gives its canvas.
template <class Window>
Ref<Canvas> createWindow(Ref<Window>& window, const Ref<Window>& original) {
    // A window that is already set is neither copied nor closed, so one placed in the scene keeps
    // its state.
    if (!window) {
        window = instantiate(original);
        closeNewWindow(*window);
    }
    return window->node()->template getInChildren<Canvas>(true);
}

// Fills both references on the first call and does nothing once the window exists, so callers can
// run it before each use. The loaded template stays in the scene's field, the copy in the
// caller's.
template <class Window>
void loadWindow(Ref<Window>& window, Ref<Window>& original, const std::string& asset, const Ref<Node>& parent) {
    if (window) return;
    original = assetbundleMgr::inst()->LoadFrom<Window>("prefabs", asset);
    window = instantiate(original, parent);
}

// Both parameters are taken by value, because a coroutine keeps such copies in its own frame. A
// reference to a temporary string could dangle if a caller started the routine without awaiting
// it. In the log, a begin without its end names the registry that did not finish.
Routine buildRegistry(std::string name, Routine create) {
    Debug::Log(name, ".Create(): begin");
    co_await create;
    Debug::Log(name, ".Create(): end");
}

}  // namespace

void GameMainUI::onCreate() {
    uiCam->setActive(false);
    inGameCam->setActive(false);
    // This must come before the loop, whose list copies the canvas fields that createWindows
    // fills.
    createWindows();
    for (const Ref<Canvas>& canvas :
         {m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_Levelup, m_UI_Addreward, m_UI_NormalShop_Top_Canvas,
          m_UI_NormalShop_Middle_Canvas, m_UI_NormalShop_Popup_Canvas, m_UI_Quest_Canvas, m_UI_Quest_Popup_Canvas,
          m_UI_Post_Canvas, m_UI_Menu_Canvas}) {
        useUiCamera(canvas);
    }
    startRoutine(EventStart());
}

// Each window goes into its field, and its canvas into the field that onCreate reads. The
// adventure hub's canvas is not kept, so the hub is not among those given to the UI camera there.
void GameMainUI::createWindows() {
    const GameMainScene& scene = *m_GameMainScene;
    m_UI_Levelup = createWindow(m_LevelupUI, scene.m_PF_LevelupUI);
    createWindow(m_Adventure, scene.m_PF_Adventure);
    m_UI_Addreward = createWindow(m_AddrewardUI, scene.m_PF_AddrewardUI);
    m_UI_NormalShop_Middle_Canvas = createWindow(m_Normal_Shop_UI, scene.m_PF_Shop_UI);
    m_UI_NormalShop_Popup_Canvas = createWindow(m_Normal_ShopPopup_UI, scene.m_PF_NormalShopPopup_UI);
    m_UI_NormalShop_Top_Canvas = createWindow(m_Normal_Shop_Top_UI, scene.m_PF_Normal_Shop_UI_Top);
    m_UI_Quest_Canvas = createWindow(m_UI_Quest, scene.m_PF_UI_Quest);
    m_UI_Quest_Popup_Canvas = createWindow(m_UI_Quest_popup, scene.m_PF_UI_Quest_popup);
    m_UI_Post_Canvas = createWindow(m_UI_Post, scene.m_PF_UI_Post);
    m_UI_Menu_Canvas = createWindow(m_UI_Menu, scene.m_PF_UI_Menu);
}

// The registries come first: everything after them, the battle above all, draws from them.
Routine GameMainUI::EventStart() {
    // Each registry is awaited before the next one starts, so a registry that takes several frames
    // holds back everything below it.
    co_await buildRegistry("m_BattleTextures", m_BattleTextures->Create());
    co_await buildRegistry("m_Spine_Resources", m_Spine_Resources->Create());
    co_await buildRegistry("m_ItemIcon_Resources", m_ItemIcon_Resources->Create());
    co_await buildRegistry("m_Skill_Prefabs", m_Skill_Prefabs->Create());
    SetText();
    SetMainCharacter();
    showLoginReward();
    // From here on battles run, hidden behind the home screen.
    SceneManager::inst()->LoadSceneAsync(SceneType::BATTLE, true, true, {},
                                         [](const Ref<Scene>& battle) { battle->Close(); });
    co_await nextFrame();
}

void GameMainUI::showLoginReward() {
    UserData& user = userData();
    // The exchange takes the stored answer out and leaves the optional empty, so a second call
    // would pass on a default loginRes instead of the same reward. The JSON tree is handed over in
    // the same way.
    const loginRes answer = std::exchange(user.AddRewardRes_, {}).value_or(loginRes());
    m_AddrewardUI->SetText();
    m_AddrewardUI->AddRewardRes_Login(answer, std::exchange(user.JsonTree_, {}));
}

// Neither this method nor GameMainUI_Close touches m_UI_Bottom, which keeps the navigation bar on
// screen across scenes. TutoOpen returns at once when "main" has been seen.
void GameMainUI::GameMainUI_Open() {
    m_Adventure->Close();
    m_UI_Top->setActive(true);
    m_UI_Middle->setActive(true);
    TutoOpen("main");
}

void GameMainUI::GameMainUI_Close() {
    m_UI_Top->setActive(false);
    m_UI_Middle->setActive(false);
    m_UI_Quest->Close();
    m_UI_Quest_popup->Close();
    // The silent close is used here, because Close_Normal_Shop would add a popup sound.
    closeCurrencyShop();
    m_UI_Post->Close();
    m_UI_Menu->Close();
}

// Rewrites this screen's own labels, at start-up and after a change of language. Where an id has
// several rows, the first one counts.
void GameMainUI::SetText() {
    setTexts("string_ui", {{105, m_Rank}, {106, m_Friend}, {107, m_Event}, {108, m_PayMent}, {111, m_Quest}},
             RepeatedRow::First);
    setTexts("string_ui", {{112, m_Btn1}, {113, m_Btn0}, {122, m_Menu}, {21000, m_PostLabel}}, RepeatedRow::First);
    setTexts("string_ui", {{114, m_Home}, {115, m_Pvp}, {116, m_Pve}, {117, m_Team}}, RepeatedRow::First);
    setTexts("string_ui", {{118, m_Inven}, {119, m_Gacha}, {120, m_Chat}}, RepeatedRow::First);
}

// Shows the first member of the team, looked up by its character id. With an empty team, or with
// neither a found unit nor a spirit, the picture stays as it is. If the team starts with id 1001
// and the lookup finds nothing, the first spirit is shown instead and no change is announced.
void GameMainUI::SetMainCharacter() {
    const UserData& user = userData();
    if (user.m_List_PlayerUnit.empty()) return;
    const UnitPtr leader = dataManager().FindUnitID(user.m_List_PlayerUnit.front()->m_character_ID);
    if (!leader && user.m_List_TotalSpirit.empty()) return;

    // The cast brings both branches to the common base, so that the reference binds to the record
    // itself and not to a copy.
    const CharacterRecord& shown = leader ? static_cast<CharacterRecord&>(*leader) : *user.m_List_TotalSpirit.front();
    const GameMain_InGame& world = *m_GameMainScene->m_GameMain_InGame;
    showIllustration(shown, world.m_Spine_MainCharacter, world.m_MainCharacter, StillPlacement::home(shown));
    world.m_Spine_MainCharacter->resetPlacement();
    showBackground(shown, world.m_MainBackGround);
    if (leader) {
        raiseLogged(gameFlow().notify_Changed_MainCharacter, LogLevel::Info, "gameFlow[오류]: ", leader->m_character_ID,
                    UnitType::ORIGIN, leader, nullptr);
    }
}

// The seen check comes first, so a tutorial that was closed before neither loads the canvas nor
// closes an open hub. One canvas serves every type; the argument tells it which to show.
void GameMainUI::TutoOpen(const std::string& Type) {
    if (tutorial_Canvas::wasSeen(Type)) return;
    m_Adventure->Close();
    loadWindow(m_tutorial, m_GameMainScene->PF_tutorial_Canvas, "tutorial_Canvas", node());
    m_tutorial->SetCamera();
    m_tutorial->TutoOpen(Type);
}

// The hub has to close before the route runs: PlayPvp and PlayPvpShop open it again, and a later
// Close would undo that.
void GameMainUI::navigate(void (GameMainScene::*route)()) {
    m_Adventure->Close();
    playMenuClick();
    (*m_GameMainScene.*route)();
}

// Clears the flag before the route runs, so whatever the route starts already reads NowInBattle as
// false.
void GameMainUI::leaveBattleFor(void (GameMainScene::*route)()) {
    gameGlobal().NowInBattle = false;
    navigate(route);
}

void GameMainUI::OnClick_PlayMain() { leaveBattleFor(&GameMainScene::PlayMain); }
void GameMainUI::OnClick_PlayTeam() { leaveBattleFor(&GameMainScene::PlayTeam); }
void GameMainUI::OnClick_PlayGacha() { leaveBattleFor(&GameMainScene::PlayGacha); }
void GameMainUI::OnClick_Pvp() { leaveBattleFor(&GameMainScene::PlayPvp); }
void GameMainUI::Move_PvpShop() { leaveBattleFor(&GameMainScene::PlayPvpShop); }
// The inventory goes through navigate alone, so NowInBattle keeps its value.
void GameMainUI::OnClick_PlayInven() { navigate(&GameMainScene::PlayInven); }

void GameMainUI::OnClick_PlayBattle() {
    navigate(&GameMainScene::PlayBattle);
    // This comes after the call but still before the battle is entered, because a switch ends in a
    // later frame.
    gameGlobal().NowInBattle = true;
}

// Chat bypasses navigate: no menu click is played here, and NowInBattle keeps its value.
void GameMainUI::OnClick_PlayChat() {
    m_Adventure->Close();
    m_GameMainScene->PlayChat();
}

// Inside GameMainUI this method hides the class of the same name, which is why the header writes
// ::Adventure for the field's type.
void GameMainUI::Adventure() {
    sounds().play_ShowPopup();
    m_Adventure->SetText();
    m_Adventure->Open();
}

void GameMainUI::OnClick_Charge() {
    sounds().play_ShowPopup();
    // m_UI_Charge may be empty until this line has run, so nothing may use it earlier. Camera and
    // content are set again on each opening.
    loadWindow(m_UI_Charge, m_GameMainScene->m_PF_UI_Charge, "UI_Charge_Canvas", node());
    m_UI_Charge->SetCamera();
    m_UI_Charge->Create();
    m_UI_Charge->Open();
}

// createWindows does not make this window, so m_UI_Shop must already be set when the button is
// tapped.
void GameMainUI::OnClick_Shop() {
    sounds().play_ShowPopup();
    m_UI_Shop->SetText();
    m_UI_Shop->Create();
    m_UI_Shop->Open();
}

// The currency shop consists of two windows that open together. Change_GoldShop opens the same
// pair but enters through Open_GoldShop.
void GameMainUI::OnClick_NormalShop() {
    sounds().play_ShowPopup();
    m_Normal_Shop_Top_UI->Open();
    m_Normal_Shop_UI->Open();
}

void GameMainUI::Change_GoldShop() {
    sounds().play_ShowPopup();
    m_Normal_Shop_Top_UI->Open();
    m_Normal_Shop_UI->Open_GoldShop();
}

void GameMainUI::Close_Normal_Shop() {
    sounds().play_ShowPopup();
    closeCurrencyShop();
}

// Shared by Close_Normal_Shop and GameMainUI_Close. The latter runs it whether or not the shop is
// open.
void GameMainUI::closeCurrencyShop() {
    m_Normal_Shop_Top_UI->Close();
    m_Normal_Shop_UI->Close();
    m_Normal_ShopPopup_UI->Close();
}

void GameMainUI::OnClick_Quest() { m_UI_Quest->Open(); }
void GameMainUI::OnClick_Post() { m_UI_Post->Open(); }
void GameMainUI::OnClick_Menu() { m_UI_Menu->Open(); }

void GameMainUI::changeLanguage(Language language) {
    // The language is stored before SetText runs, so that the labels are looked up under the new
    // one. Windows that are already open are not rewritten from here.
    userData().option.language.lanInGame = language;
    SetText();
}

void GameMainUI::OnClick_GoTwitter() {
    openAddress(setting("social_page", Constant::pageHost() + "/htmls/notice/list.html"));
}

void GameMainUI::Btn() { openAddress(Constant::GAME_SERVER_HOST_DEV() + "/auth/twitter/twitter?server_num=1&id=null"); }
