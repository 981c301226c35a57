#pragma once

// The options menu's account, sound and "other" tabs, and its information pages.

#include "screens/home/ui_menu.h"

namespace engine {
class WebView;
class Slider;
}  // namespace engine
class Login;

class UI_Menu_Account : public UI_Menu_Middle {
public:
    Ref<Text> Warning, BtnText;
    /// The platform's sign-in, then the web page's.
    std::vector<Ref<Button>> m_Login_Obj;
    std::vector<Ref<Text>> m_Login_Text;
    /// Empty until first needed.
    Ref<Login> m_Login;

    void Open() override;
    void SetText() const;
    void SetLoginBtn() const;
    void SetFormat() {}

    void On_Click_AppleBtn();
    void On_Click_TwitterBtn();
    void On_Click_FaceBookBtn() {}
    void On_Click_GoogleBtn() {}
    void On_Click_ContinueBtn() const { m_UI_Menu->ActivePopupUI(UI_Menu::PopupUIType::CONTINUE); }

private:
    void link(void (Login::*signIn)());
};

class UI_Menu_Sound : public UI_Menu_Middle {
public:
    Ref<Text> BGM, Effect;
    Ref<Slider> m_BGM_Slider, m_FX_Slider;
    Ref<Node> OnBGMBG, OnBGMBtn, OffBGMBtn, OnFxBG, OnFxBtn, OffFxBtn;
    bool isBGM = true, isEffect = true;
    /// From 0 to 1, and kept while switched off.
    float m_BGM = 1, m_Effect = 1;

    void Open() override;
    void Close() override;
    void onMenuClosed() override { store(); }

    void SetBaseSound();
    void set_BGMBtn(bool on) const;
    void set_EffectBtn(bool on) const;

    void On_Change_BGM();
    void On_Change_Effect();
    void On_Change_Voice() {}
    void On_Click_BGMBtn();
    void On_Click_EffectBtn();

private:
    void store() const;
};

class UI_Menu_Other : public UI_Menu_Middle {
public:
    enum class OtherType { NOTICE, CENTER, HELP, CONTRACT, PRIVACY, EMERALDS };
    BOOST_DESCRIBE_NESTED_ENUM(OtherType, NOTICE, CENTER, HELP, CONTRACT, PRIVACY, EMERALDS)

    Ref<Text> dbsqlite_version;
    Ref<Node> m_Webview_Back;

    void Open() override;
    void On_Click_MenuBtn(OtherType type) { activeOtherMenu(type); }
    void activeOtherMenu(OtherType type);
    void OpenWebView(OtherType type);
    void On_Click_Back_Btn();

protected:
    void onDisable() override { On_Click_Back_Btn(); }

private:
    Ref<WebView> m_page;
};

/// The page under the notice popup's title bar.
class UI_Menu_Web_View : public Component {
public:
    void StartWebView(const std::string& address);
    void OpenWebViewUI(const std::string& address) { StartWebView(address); }
    void CloseWebView();

private:
    Ref<WebView> m_page;
};

class UI_Menu_NoticePopup : public UI_Menu_Popup {
public:
    enum class NoticeType { NOTICE, CENTER, HELP, CONTRACT, PRIVACY };

    Ref<UI_Menu_Web_View> m_Web_View;
    Ref<Text> Title;
    std::string Url;

    /// Only NOTICE and HELP have an address; any other type shows the page that was shown last.
    void OpenNoticeWindow(NoticeType type);
    void Open() override;
    void On_Close_Btn() override;
};
