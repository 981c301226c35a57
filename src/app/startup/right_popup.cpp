/*
 * Shows the consent texts, opens the two policy articles in a web page and records the player's
 * consent. The OK button saves it under the key that accepted() reads, and only then lets the
 * loading scene go on to the master database.
 */
#include "app/startup/right_popup.h"

#include "app/constant.h"
#include "app/startup/loading_scene.h"
#include "content/assetbundle_mgr.h"
#include "engine/platform/preferences.h"
#include "ui/texts.h"
#include "ui/web_page.h"

REGISTER_COMPONENT(RightPopup, Component, m_Webview_Back, Right, Info, Title, StartText, On_Click_RightBtn,
                   On_Click_UserInfoBtn, On_Click_Back_Btn, On_Click_Ok_Btn);

namespace {

constexpr const char* consentKey = "Accept_Right";
constexpr int termsArticle = 82, userInformationArticle = 83;

}  // namespace

bool RightPopup::accepted() { return preferences().getInt(consentKey) != 0; }

void RightPopup::SetText() {
    const auto file = assetbundleMgr::inst()->LoadFrom<TextAsset>("data", "RightWindowData");
    // Without the file the labels keep the texts they already have.
    if (!file) return;
    const Json texts = textsInLanguage(Json::parse(file->text, file->name));
    const auto fill = [&](const Ref<Text>& label, const char* member) {
        setText(label, withLineBreaks(texts[member].asString()));
    };
    fill(Right, "Right");
    fill(Info, "UserInfo");
    fill(Title, "title");
    fill(StartText, "Accept_text");
}

void RightPopup::On_Click_RightBtn() { showArticle(termsArticle); }
void RightPopup::On_Click_UserInfoBtn() { showArticle(userInformationArticle); }

void RightPopup::showArticle(int number) {
    webView = createWebPage();
    webView->load(policyAddress(number));
    m_Webview_Back->setActive(true);
}

void RightPopup::On_Click_Back_Btn() {
    if (webView) webView->node()->destroy();
    m_Webview_Back->setActive(false);
}

void RightPopup::On_Click_Ok_Btn() {
    Debug::LogWarning("약관 동의");
    preferences().setInt(consentKey, 1);
    // Saved before the download begins, so that a start broken off there does not ask again.
    preferences().save();
    LoadingScene::inst()->Login_Data_Load();
    // Comes last because this component sits on the node.
    node()->destroy();
}
