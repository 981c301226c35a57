#pragma once

#include "screens/home/game_main_scene.h"
#include "ui/buy_resource_popup.h"

class BattleTextures;
class ItemIcon_Resources;
class Skill_Prefabs;
class Spine_Resources;
class UI_TeamView;

/// The home screen: the top bar, the buttons that open its windows, and the navigation bar, which stays on screen over
/// every scene. It also holds the art registries. Other screens reach it as `homeUI()`.
class GameMainUI : public Component, public ShopRoutes {
public:
    Ref<GameMainScene> m_GameMainScene;
    Ref<Camera> inGameCam, uiCam;
    Ref<Canvas> m_UI_Top, m_UI_Middle, m_UI_Bottom;
    Ref<Canvas> m_UI_Levelup, m_UI_Addreward, m_UI_NormalShop_Top_Canvas, m_UI_NormalShop_Middle_Canvas,
        m_UI_NormalShop_Popup_Canvas, m_UI_Quest_Canvas, m_UI_Quest_Popup_Canvas, m_UI_Post_Canvas, m_UI_Menu_Canvas;

    /// The top bar; see `refreshTopBar`.
    Ref<Text> m_Level, m_Cash, m_Gold, m_Power, m_NickName;
    Ref<Text> m_Rank, m_Friend, m_Menu, m_Event, m_PayMent, m_Quest, m_Btn0, m_Btn1, m_PostLabel;
    Ref<Text> m_Home, m_Pvp, m_Pve, m_Team, m_Inven, m_Gacha, m_Chat;

    Ref<LevelupUI> m_LevelupUI;
    Ref<::Adventure> m_Adventure;
    Ref<AddrewardUI> m_AddrewardUI;
    Ref<UI_Shop> m_UI_Shop;
    Ref<UI_Quest> m_UI_Quest;
    Ref<UI_QuestPopup> m_UI_Quest_popup;
    Ref<Shop_UI> m_Normal_Shop_UI;
    Ref<Shop_UI_Top> m_Normal_Shop_Top_UI;
    Ref<Normal_Shop_PopupUI> m_Normal_ShopPopup_UI;
    Ref<UI_Post> m_UI_Post;
    Ref<UI_Menu> m_UI_Menu;
    // Empty until first used.
    Ref<UI_Charge> m_UI_Charge;
    Ref<tutorial_Canvas> m_tutorial;
    /// The template of an opponent's line-up, which the arena copies.
    Ref<UI_TeamView> Pf_UI_TeamView;

    Ref<BattleTextures> m_BattleTextures;
    Ref<Spine_Resources> m_Spine_Resources;
    Ref<ItemIcon_Resources> m_ItemIcon_Resources;
    Ref<Skill_Prefabs> m_Skill_Prefabs;

    void GameMainUI_Open();
    void GameMainUI_Close();
    void SetText();
    void SetMainCharacter();
    /// Shows the picture tutorial "main", "battle", "equip" or "spirit", unless the player has closed it before.
    void TutoOpen(const std::string& Type);

    // The navigation bar.
    void OnClick_PlayMain() override;
    void OnClick_PlayBattle();
    void OnClick_PlayTeam();
    void OnClick_PlayInven() override;
    void OnClick_PlayGacha();
    void OnClick_PlayChat();
    void OnClick_Pvp();
    void Move_PvpShop() override;

    // The windows.
    void OnClick_Adventure() { Adventure(); }
    void Adventure();
    void OnClick_Charge() override;
    void OnClick_Shop();
    void OnClick_NormalShop();
    void Change_GoldShop() override;
    void Close_Normal_Shop();
    void OnClick_Quest();
    void OnClick_Post();
    void OnClick_Menu();

    // For this run only: nothing is stored.
    void Change_Kor() { changeLanguage(Language::KO); }
    void Change_Jp() { changeLanguage(Language::JP); }

    // These open the external browser.
    void OnClick_GoTwitter();
    void Btn();

protected:
    void onCreate() override;

private:
    void createWindows();
    Routine EventStart();
    void showLoginReward();
    void navigate(void (GameMainScene::*route)());
    void leaveBattleFor(void (GameMainScene::*route)());
    void changeLanguage(Language language);
    void closeCurrencyShop();
};
