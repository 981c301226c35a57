#pragma once

#include "app/game_global.h"
#include "app/scene.h"

namespace engine {
class SpriteRenderer;
}
class AddrewardUI;
class Adventure;
class GameMainUI;
class LevelupUI;
class Login;
class MainCharacter;
class Normal_Shop_PopupUI;
class Shop_UI;
class Shop_UI_Top;
class tutorial_Canvas;
class UI_Charge;
class UI_Menu;
class UI_Post;
class UI_Quest;
class UI_QuestPopup;
class UI_Shop;

/// The home scene's world: the main character in front of its backdrop.
class GameMain_InGame : public Component {
public:
    Ref<GameMainScene> m_GameMainScene;
    Ref<Node> m_InGame_Root;
    Ref<SpriteRenderer> m_MainBackGround, m_MainCharacter;
    Ref<MainCharacter> m_Spine_MainCharacter;
};

/// The hub of the client. It stays loaded for the whole run, switches between the scenes and keeps the heartbeat.
class GameMainScene : public Scene {
public:
    Ref<GameMain_InGame> m_GameMain_InGame;
    Ref<GameMainUI> m_GameMainUI;

    // The templates of the windows that the home UI makes at its creation.
    Ref<LevelupUI> m_PF_LevelupUI;
    Ref<Adventure> m_PF_Adventure;
    Ref<AddrewardUI> m_PF_AddrewardUI;
    Ref<Shop_UI> m_PF_Shop_UI;
    Ref<Normal_Shop_PopupUI> m_PF_NormalShopPopup_UI;
    Ref<Shop_UI_Top> m_PF_Normal_Shop_UI_Top;
    Ref<UI_Quest> m_PF_UI_Quest;
    Ref<UI_QuestPopup> m_PF_UI_Quest_popup;
    Ref<UI_Post> m_PF_UI_Post;
    Ref<UI_Menu> m_PF_UI_Menu;

    // Loaded from the bundle "prefabs" on first use.
    Ref<UI_Charge> m_PF_UI_Charge;
    Ref<tutorial_Canvas> PF_tutorial_Canvas;
    Ref<Login> PF_Login;

    /// The full-screen cover, with an Image, that hides the switch to the character screen. That screen fades it out.
    Ref<Node> m_Test;
    /// The heartbeat's address.
    std::string m_Url;

    void Open() override;
    void Close() override;

    // A switch ends in a later frame. Until then, further switches are ignored.
    void PlayMain();
    void PlayBattle();
    void PlayTeam();
    void PlayInven();
    void PlayGacha();
    void PlayChat();
    // These open the adventure hub over whichever scene is current.
    void PlayPvp();
    void PlayPvpShop();

    // The cover.
    void Close_Event();
    void Open_Event(float seconds = 2);
    /// Fades the cover's alpha out in its own colour, then hides it.
    void fadeCoverOut(float seconds);
    void FadeOpen() { m_Test->setActive(true); }
    void _Destroy() { m_Test->setActive(false); }

protected:
    void onCreate() override;

private:
    bool maySwitchTo(SceneType target) const;
    void switchTo(SceneType target, std::function<void(Scene&)> enter);
    /// Taps land on nothing from its start until the scene has been entered.
    Routine awaitSwitch(SceneType target, Routine prepare, std::function<void(Scene&)> enter);
    static Routine CRT_StartTeamScene(float delay);
    void openArena(void (Adventure::*showTab)());
    Routine Heartbeat(std::string url);

    RoutineHandle m_switch;
};

/// Throws before the home scene is loaded.
inline GameMainScene& homeScene() { return *gameGlobal().GameMainScene; }
inline GameMainUI& homeUI() { return *homeScene().m_GameMainUI; }
