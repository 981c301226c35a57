/*
 * Turns a choice on the login screen into a login sent through the loading scene, the account
 * creation pages, or a link of the current player to a social account. The guest path goes by the
 * stored user id alone. The web page and Apple paths fill SNS_id and SNS_platform, then hand a
 * status to followStatus, which decides by that number and by m_Login_location. Both fields must
 * be set before that call, because SNS_Login and finishLink read them.
 */
#include "app/startup/login.h"

#include "app/constant.h"
#include "app/startup/account_creation.h"
#include "app/startup/loading_scene.h"
#include "data/data_manager.h"
#include "engine/core/strings.h"
#include "engine/net/url.h"
#include "engine/platform/preferences.h"
#include "engine/platform/services.h"
#include "engine/widgets/canvas.h"
#include "net/api_request.h"
#include "ui/common_popup.h"
#include "ui/resolution.h"
#include "ui/ui_text_local.h"
#include "ui/web_page.h"

REGISTER_COMPONENT(Login, UI_base, m_LoadingScene, m_LoginSelect, m_TwitterBack, m_AppleLoginBtn, m_Login_CharInfo,
                   m_Login_CreateID, m_UI_Canvas, Guest_Login, Twitter_Login, Apple_Login, OnClick_TwitterBack);
OPTIONAL_FIELDS(Login, m_LoadingScene);

namespace {

// followStatus does nothing on other numbers, such as the -1 that AuthAppleRes falls back on when
// the answer holds no status.
enum SignInStatus { Linked = 0, NoAccountYet = 1, HasAccount = 3 };

struct PageResult {
    std::string result, id, platform, status;

    bool cancelled() const { return result == "0"; }
};

/// The sign-in page ends on the game server, at a query whose last four pairs are read by position.
std::optional<PageResult> readPageResult(const std::string& address) {
    const auto url = Url::parse(address), server = Url::parse(Constant::GAME_SERVER_HOST_DEV());
    if (!url || !server || !equalsIgnoringCase(url->host, server->host)) return std::nullopt;
    const std::vector<std::string> pairs = split(url->query, '&');
    // The size test comes first because end()[-4] needs four pairs. With
    // "server_num=1&result=1&id=77&platform=2&status=3", the first of the five pairs is skipped
    // and the values read are 1, 77, 2 and 3.
    if (pairs.size() < 4 || !pairs.end()[-4].starts_with("result=")) return std::nullopt;

    std::vector<std::string> values;
    for (const std::string& pair : std::span(pairs).last(4)) {
        const std::vector<std::string> sides = split(pair, '=');
        if (sides.size() < 2) return std::nullopt;
        values.push_back(sides[1]);
    }
    const PageResult page{values[0], values[1], values[2], values[3]};
    // A cancelled page passes without an id. Otherwise both numbers must parse here, since the
    // poll and finishLink later hand them to parseInt.
    const bool complete = !page.id.empty() && tryParseInt(page.platform) && tryParseInt(page.status);
    return page.cancelled() || complete ? std::optional(page) : std::nullopt;
}

std::string storedUserId() { return preferences().getString("user_id"); }

void tell(std::string_view message) { CommonPopup::msg_box(CommonPopup::BoxType::ok_only, message); }

}  // namespace

// LoadingScene::logInAsStored reads these keys at the next start. With an open_id that is empty or
// "0" it logs in as a guest by user_id.
void storeIdentity(const Info& info) {
    preferences().setString("user_id", info.user_id);
    preferences().setInt("platform", info.platform);
    preferences().setString("open_id", info.open_id);
    preferences().save();
    Debug::LogWarning("user_id : ", maskedId(info.user_id));
    Debug::LogWarning("platform : ", info.platform);
    Debug::LogWarning("open_id : ", maskedId(info.open_id));
}

void Login::Create() {
    const Ref<Canvas> canvas = m_UI_Canvas.at(0);
    useUiCamera(canvas);
    if (m_Login_location == AtStartUp || m_Login_location == InAccountPanel) {
        canvas->setSortingLayer(m_Login_location == AtStartUp ? SortingLayer::UI : SortingLayer::Popup);
        canvas->setSortingOrder(m_Login_location == AtStartUp ? 2 : 200);
    }
    resetStaticTexts(*this, RepeatedRow::Last);
}

void Login::Close() {
    LoginSelect_Close();
    m_Login_CharInfo->Close();
    m_Login_CreateID->Close();
    UI_base::Close();
}

void Login::LoginSelect_Open() {
    Open();
    SetLoginSelect();
    m_LoginSelect->setActive(true);
}

void Login::openCreation() {
    m_Login_CreateID->SetText();
    m_Login_CreateID->Selectmenu(1);
    m_Login_CreateID->Open();
    LoginSelect_Close();
}

void Login::reopenNicknamePage() {
    Open();
    m_Login_CreateID->Open();
    m_Login_CharInfo->Open();
    m_Login_CharInfo->CharInfoSelect(m_SelectCharID);
}

void Login::Guest_Login() {
    m_Is_SNSLogin = false;
    if (storedUserId().empty()) {
        m_platform = 0;
        return openCreation();
    }
    m_LoadingScene->sendLogin({{"id", storedUserId()}, {"platform", 0}});
    Close();
}

void Login::SNS_Login() {
    m_Is_SNSLogin = true;
    m_LoadingScene->sendLogin({{"id", SNS_id}, {"platform", SNS_platform}});
    Close();
}

void Login::StartWebView() {
    // A second press replaces the old page, and stopping m_poll below keeps two polls from acting
    // on one result.
    closePage();
    m_page = createWebPage();
    m_page->addressChanged.add(this, [this](const std::string& address) {
        if (address != "about:blank") Current_Url = address;
    });
    const std::string id = storedUserId().empty() ? "null" : urlEncode(storedUserId());
    m_page->load(Constant::GAME_SERVER_HOST_DEV() + "/auth/twitter?server_num=1&id=" + id);
    m_TwitterBack->setActive(true);
    m_poll.stop();
    m_poll = startRoutine(Confirm_Current_Url());
}

// Looks once per real second until the address holds a result. The back button closes the page but
// not this loop, so a late result is still followed.
Routine Login::Confirm_Current_Url() {
    std::optional<PageResult> page;
    while (!page) {
        co_await waitRealSeconds(1);
        page = readPageResult(Current_Url);
    }
    closePage();
    // Left in place, the old result could end the next sign-in's poll at its first look.
    Current_Url.clear();
    if (page->cancelled()) co_return returnToAccountPanel();
    SNS_id = page->id;
    SNS_platform = page->platform;
    SNS_status = page->status;
    followStatus(parseInt(SNS_status));
}

// A result that the poll has not seen yet still counts: the server has acted on it.
void Login::TwitterBack() {
    closePage();
    // With a result waiting, the screen stays open for the poll, which acts on it within about a
    // second.
    if (m_Login_location == InAccountPanel && !readPageResult(Current_Url)) Close();
}

// May be called repeatedly: the exchange empties m_page before the node is destroyed, so a second
// call finds no page.
void Login::closePage() {
    if (const Ref<WebView> page = std::exchange(m_page, {})) page->node()->destroy();
    if (m_TwitterBack) m_TwitterBack->setActive(false);
}

void Login::Apple_Login() {
    platformServices().signIn->signIn([self = Ref(this)](const SignInResult& result) {
        if (self) self->OnAppleLogin(result);
    });
}

void Login::OnAppleLogin(const SignInResult& result) {
    Debug::LogWarning("Callback Apple login");
    SNS_platform = "1";
    if (result.userId.empty()) return;
    SNS_id = result.userId;
    if (result.identityToken.empty()) return;
    const JsonValue id = storedUserId().empty() ? JsonValue() : JsonValue(storedUserId());
    const JsonObject keys{
        {"id", id}, {"apple_id", SNS_id}, {"platform", SNS_platform}, {"token", result.identityToken}};
    send(this, ApiRequest::authApple(keys), &Login::AuthAppleRes,
         {.refused = [](const Response& answer) { Debug::LogWarning(loggableAnswer(answer.tree)); }});
}

void Login::AuthAppleRes(const authAppleRes& answer) { followStatus(answer.tree["data"]["status"].asInt(-1)); }

// The same status leads to different steps by place: 3 logs in at start-up but shows "Failed" in
// the account panel, and 1 opens creation only at start-up.
void Login::followStatus(int status) {
    const bool linking = m_Login_location == InAccountPanel;
    if (status == Linked) {
        m_Is_SNSLogin = true;
        if (linking) finishLink();
    } else if (status != HasAccount && status != NoAccountYet) {
        return;
    } else if (linking) {
        // Neither another account nor a new one may be imported over the player who is logged in.
        tell("Failed");
        Close();
    } else if (status == HasAccount) {
        SNS_Login();
    } else {
        m_Is_SNSLogin = true;
        openCreation();
    }
}

void Login::finishLink() {
    // The record in memory changes first, since storeIdentity saves from it. Its user_id is left
    // alone: the link adds a social account to the same player.
    Info& info = userData().m_Info;
    info.platform = parseInt(SNS_platform);
    info.open_id = SNS_id;
    storeIdentity(info);
    tell("SUCCESS");
    returnToAccountPanel();
}

// At start-up the login choices have stayed open under the page.
void Login::returnToAccountPanel() {
    if (m_Login_location != InAccountPanel) return;
    if (m_UI_Menu_Account) m_UI_Menu_Account->Open();
    Close();
}
