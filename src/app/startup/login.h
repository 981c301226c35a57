#pragma once

#include "ui/ui_base.h"

class LoadingScene;
class Login_CharInfo;
class Login_CreateID;
struct authAppleRes;
struct Info;
namespace engine {
class WebView;
struct SignInResult;
}  // namespace engine

/// Keeps the ids that the next start logs in with.
void storeIdentity(const Info& info);

/// The login screen, "Login_Canvas". The account panel makes one of its own to link a guest to a social account.
class Login : public UI_base {
public:
    enum Location { AtStartUp = 0, InAccountPanel = 1 };

    Ref<LoadingScene> m_LoadingScene;
    Ref<Node> m_LoginSelect, m_TwitterBack, m_AppleLoginBtn;
    Ref<Login_CharInfo> m_Login_CharInfo;
    Ref<Login_CreateID> m_Login_CreateID;
    std::vector<Ref<Canvas>> m_UI_Canvas;

    int m_Login_location = AtStartUp;
    /// The account panel, opened again after a link or a cancelled one.
    Ref<UI_base> m_UI_Menu_Account;

    int m_SelectCharID = 0;
    int m_platform = 0;
    /// The login or creation under way goes through the social account `SNS_id`.
    bool m_Is_SNSLogin = false;
    std::string SNS_id, SNS_platform, SNS_status;

    /// Needs the master database.
    void Create();
    void Close() override;
    /// Also opens the screen itself.
    void LoginSelect_Open();
    void LoginSelect_Close() { m_LoginSelect->setActive(false); }
    void SetLoginSelect() { m_AppleLoginBtn->setActive(false); }
    /// Back to the chosen character, with the nickname as it was typed.
    void reopenNicknamePage();

    void Guest_Login();
    void Twitter_Login() { StartWebView(); }
    void Apple_Login();
    void OnClick_TwitterBack() { TwitterBack(); }

protected:
    void onDestroy() override { closePage(); }

private:
    void StartWebView();
    Routine Confirm_Current_Url();
    void TwitterBack();
    void closePage();
    void OnAppleLogin(const SignInResult& result);
    void AuthAppleRes(const authAppleRes& answer);

    void followStatus(int status);
    void SNS_Login();
    void openCreation();
    void finishLink();
    void returnToAccountPanel();

    Ref<WebView> m_page;
    std::string Current_Url;
    RoutineHandle m_poll;
};
