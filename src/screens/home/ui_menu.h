#pragma once

#include "ui/ui_base.h"

class UI_Menu_Middle;
class UI_Menu_Popup;

/// The options menu: four tabs, and the popups that they open.
class UI_Menu : public UI_base {
public:
    enum class MiddleUIType { INFO, ACCOUNT, SOUND, ETC, NONE };
    enum class PopupUIType { NICKNAME, SELFINFO, PROFILE, CONTINUE, EMERALDS, NOTICE, NONE };
    BOOST_DESCRIBE_NESTED_ENUM(MiddleUIType, INFO, ACCOUNT, SOUND, ETC, NONE)
    BOOST_DESCRIBE_NESTED_ENUM(PopupUIType, NICKNAME, SELFINFO, PROFILE, CONTINUE, EMERALDS, NOTICE, NONE)

    // Each list is in the order of its type.
    std::vector<Ref<Image>> ActiveBtnImg;
    std::vector<Ref<UI_Menu_Middle>> Middle_UI;
    std::vector<Ref<UI_Menu_Popup>> Popup_UI;
    /// Shown while a popup is open.
    Ref<Node> PopupBase;
    MiddleUIType m_middle = MiddleUIType::NONE;

    void Open() override;
    /// The current panel stays open inside the hidden window.
    void Close() override;

    void ActiveMiddleUI(MiddleUIType type);
    void On_Click_Menu_Down(MiddleUIType type) { ActiveMiddleUI(type); }
    void ActivePopupUI(PopupUIType type);
    void ClosePopupUI(PopupUIType type);
};

/// The base of the menu's tabs.
class UI_Menu_Middle : public UI_base {
public:
    Ref<UI_Menu> m_UI_Menu;
    UI_Menu::MiddleUIType Middle_ID = UI_Menu::MiddleUIType::NONE;

    /// The window closes with this tab in front.
    virtual void onMenuClosed() {}
    void On_Click_OkBtn() const { m_UI_Menu->Close(); }
};

/// The base of the menu's popups.
class UI_Menu_Popup : public UI_base {
public:
    Ref<UI_Menu> m_UI_Menu;
    UI_Menu::PopupUIType m_PopupUIType = UI_Menu::PopupUIType::NONE;

    /// Also refills the static labels.
    void Open() override;
    virtual void On_Close_Btn() { m_UI_Menu->ClosePopupUI(m_PopupUIType); }
};

class UI_Menu_ContinueCodePopup : public UI_Menu_Popup {
public:
    /// The client has no source for these.
    Ref<Text> ContinueCode, PassWord;
};

class UI_Menu_SelfInfoPopup : public UI_Menu_Popup {};

/// How many of the emeralds were bought, and how many were free.
class UI_Menu_Emeralds_Popup : public UI_Menu_Popup {
public:
    Ref<Text> Total, Cash, Free, Info;

    void Open() override;

private:
    void setText() const;
    void SetFormatText() const;
};
