#pragma once

#include "app/scene.h"
#include "screens/gacha/gacha_records.h"

namespace engine {
class SpriteRenderer;
}
class GachaCharUI;
class GachaGetCharPopup;
class GachaSetEquipUI;
class GachaSpiritUI;
class GachaVelmoraShopUI;
class GachaWeponUI;
class MainCharacter;
class TreeReward;

/// The world view: one background for each page of the hub.
class Gacha_InGame : public Component {
public:
    Ref<Node> m_InGame_Root;
    std::vector<SpritePtr> bgList;
    Ref<SpriteRenderer> m_backGround;

    void GachaInGame_Open() { m_InGame_Root->setActive(true); }
    void GachaInGame_Close() { m_InGame_Root->setActive(false); }
    /// Nothing changes for a page without a background.
    void ChangeBG(int type);
};

/// The hub. It asks for a page's view, and the page shows itself once it has applied the answer.
class GachaUI : public Component {
public:
    enum MenuType { TREE, SPIRIT, CHAR_GACHA, EQUIP_GACAH, EQUIP_SHOP, EQUIP_GACAH2, NONE };
    enum class PopupType { TREE, REWARD, INFO, TRADE, BUY_ITEM, REWARD_EQUIP, CHAR_GET, SPIRIT_INFO };
    enum class TimeFormatType { SEC, MIN, HOUR, DAY, REMAIN };

    Ref<Camera> inGameCam, uiCam;
    /// The bottom canvas holds the showcase.
    Ref<Canvas> m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_Popup, m_UI_SpiritInfo;
    Ref<GachaGetCharPopup> m_char_get_popup;
    /// The spirit page's featured character.
    Ref<SpriteRenderer> m_MainCharacter;
    Ref<MainCharacter> m_Spine_MainCharacter;
    Ref<Gacha_InGame> m_Ingame;
    /// By `MenuType`.
    std::vector<Ref<Node>> Canvas_Mid_UI, SelectedMark;
    /// By `PopupType`.
    std::vector<Ref<Node>> Canvas_popup_UI;
    Ref<TreeReward> UI_Tree_compo;
    Ref<GachaSpiritUI> UI_Spirit_compo;
    Ref<GachaCharUI> UI_Char_compo;
    Ref<GachaWeponUI> UI_Weapon_compo;
    Ref<GachaVelmoraShopUI> UI_VelmoraShop;
    Ref<GachaSetEquipUI> UI_SetEquip_Compo;

    MenuType CurrentMenu = NONE;
    int _SpiritGacha_index = 0;
    int HelpParameter = 0;
    /// A view request is under way; others are dropped meanwhile.
    bool ViewFlag = false;

    void GachaUI_Open();
    void GachaUI_Close();
    void SetText();

    void sendTreeRewardViewMsg();
    void sendSpiritViewMsg(int index);
    void RefreshSpiritViewMsg() { sendSpiritViewMsg(_SpiritGacha_index); }
    void sendCharacterViewMsg();
    void sendWeaponviewMsg();
    void sendsetequipviewMsg();
    void Open_Velmora_Shop();
    void sendHlepMsg();

    void SetActiveMidMenu(MenuType page);
    void CloseMidMenu();
    void SetActivePopUp(PopupType popup) { Canvas_popup_UI.at(size_t(popup))->setActive(true); }
    void ClosePopUp(PopupType popup) { Canvas_popup_UI.at(size_t(popup))->setActive(false); }
    void chargbg(int type) { m_Ingame->ChangeBG(type); }
    void Set_Gacha_Left();
    void Set_Gacah_Right();
    void ReSetGachaPage();

    /// Opens the showcase for a character or spirit that the player owns, and tells whether it did.
    bool presentCharacter(int id);
    void Setting_GetCharMode(UnitType type, int id);
    void Disable_GetCharMode();

    void onClickTree() { sendTreeRewardViewMsg(); }
    void onClickSpirit() { sendSpiritViewMsg(0); }
    void onClick_CharGacha();
    void onClick_EquipGacha();
    void onClick_Equip_Shop();
    void onClick_Equip_Gacha2();
    void onClick_Left_Btn();
    void onClick_Right_Btn() { Set_Gacah_Right(); }
    void On_Click_Help_Btn() { sendHlepMsg(); }

    /// For a value that names no format, the four units' formats joined.
    std::string getTimeFormat(TimeFormatType type);
    /// "Ends in 1d 0h 5m 3s".
    std::string remainingText(int seconds);

protected:
    void onCreate() override;

private:
    template <class Answer>
    void requestView(const char* path, void (GachaUI::*handler)(const Answer&));
    void sendTreeRewardViewMsg_Res(const gacha_richnessview_res& answer);
    void sendSpiritViewMsg_Res(const gacha_spiritview_res& answer);
    void sendCharacterViewMsg_Res(const gacha_Charview_res& answer);
    void sendWeaponviewMsg_Res(const gacha_Weponview_res& answer);
    void sendsetequipviewMsg_Res(const gacha_setEquipView_res& answer);
    void requestPage(int page);
    void showHub(bool shown);
    void HideAll() { showHub(false); }
    void revealUI();
    void hideFeatured();

    std::string DayTimeFormat, HourTimeFormat, MinTimeFormat, SecTimeFormat, RemainTimeFormat;
};

class Gacha : public Scene {
public:
    Ref<Gacha_InGame> m_Gacha_InGame;
    Ref<GachaUI> m_GachaUI;

    void Open() override;
    void Close() override;

protected:
    void onStart() override;
};

// Components without behaviour, which a layout may name.
class gacahTopMenuUI : public Component {};
class gachaCharTradePopup : public Component {};
class gachaUI : public Component {};
class gacha_Ingame : public Component {};
class GachaSetEquipPopup : public Component {};
