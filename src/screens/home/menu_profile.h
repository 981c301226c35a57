#pragma once

// The options menu's profile tab, and its popups for the nickname and the profile icon.

#include "net/info.h"
#include "screens/home/ui_menu.h"
#include "ui/format_texts.h"

namespace engine {
class InputField;
class ListView;
}  // namespace engine
class UI_Menu_ProfileIconPopup;
struct loginRes;

class UI_Menu_PlayerInfo : public UI_Menu_Middle {
public:
    Ref<Text> nickName, Level, Exp, Vip, SelfInfo, OpenID;
    Ref<Image> ExpFill, CharIcon;
    int64_t reqExp = 0, curExp = 0;
    /// The level for which `reqExp` was read.
    int level = 0;

    void Open() override;
    void SetText();
    void SetExp() const;
    void UpdateIcon() const;

    void On_Click_ChangeNickName() const { m_UI_Menu->ActivePopupUI(UI_Menu::PopupUIType::NICKNAME); }
    void On_Click_ChangeSelfInfo() const { m_UI_Menu->ActivePopupUI(UI_Menu::PopupUIType::SELFINFO); }
    void On_Click_ProfileIcon() const { m_UI_Menu->ActivePopupUI(UI_Menu::PopupUIType::PROFILE); }
    void On_Click_CopyCode() {}

protected:
    void onUpdate() override;

private:
    void showLevel();
    void showExperience();

    FormatTexts m_Dic_Format{RepeatedRow::First};
};

class UI_Menu_NickNamePopup : public UI_Menu_Popup {
public:
    Ref<UI_Menu_PlayerInfo> m_UI_Info;
    Ref<Text> Info, Resources;
    Ref<InputField> m_input;
    /// The price: its currency and its amount.
    int ConstResourceValue = 0, ResouceAmountValue = 0;

    void Open() override;
    void SetText();
    void On_OK_Btn() { SendChangeNickName(); }
    static bool NickChk(std::string_view nickname);

private:
    void SendChangeNickName();
    void SendChangeNickName_res(const loginRes& answer);

    FormatTexts m_Dic_Format{"string_msg", RepeatedRow::First};
};

/// A tap wears the icon or, without asking, buys it.
class UI_Menu_Char_Icon : public Component {
public:
    Ref<UI_Menu_ProfileIconPopup> m_UI_Icon_Popup;
    Ref<Text> Money;
    Ref<Image> ResourceIcon, Icon;
    Ref<Node> moneyObject;
    int charID = 0, constMoneyID = 0, money = 0;
    bool m_isBuy = false;

    void SetSlotIcon(int id, bool unlocked);
    void On_Click_Icon_Btn() const;
};

/// A row of the icon list.
class UI_Menu_Char_Icon_List : public Component {
public:
    static constexpr int Length = 4;

    std::vector<Ref<UI_Menu_Char_Icon>> List;
};

class UI_Menu_ProfileIconPopup : public UI_Menu_Popup {
public:
    Ref<ListView> view;
    Ref<UI_Menu_PlayerInfo> m_UI_Info;
    std::vector<Profile_picture_icon> m_Profile_picture_List;
    int listCount = 0;
    bool mIs_FirstActive = true;

    /// The popup shows when the list arrives.
    void Open() override;
    void SendChangeIcon(int characterId);
    void SendBuyIcon(int characterId);

private:
    void sendIconList();
    void sendIconList_Res(const loginRes& answer);
    void UpdateList(const std::vector<Profile_picture_icon>& icons);
    void SetListItemTotalCount(int count);
    Ref<Node> OnUpdate(ListView& list, int row);
    void SendChangeIcon_res(const loginRes& answer);
    void SendBuyIcon_Res(const loginRes& answer);
};
