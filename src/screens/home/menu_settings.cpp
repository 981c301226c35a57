/*
 * Drives the account, sound and other tabs of the options menu, and the web pages reached from it.
 * The account tab shows one sign-in button according to a stored preference and hands the sign-in
 * itself to a Login canvas. The sound tab moves its settings between the sound service, its own
 * fields and the sliders: it loads them on opening, applies them while the player changes them and
 * stores them on leaving. Page addresses are built by the helpers below, and each owner of a page
 * destroys the one it holds before it makes another.
 */
#include "screens/home/menu_settings.h"

#include "app/constant.h"
#include "app/sounds.h"
#include "app/startup/loading_scene.h"
#include "app/startup/login.h"
#include "content/assetbundle_mgr.h"
#include "data/data_manager.h"
#include "engine/net/url.h"
#include "engine/platform/preferences.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "screens/home/game_main_scene.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"
#include "ui/web_page.h"

REGISTER_COMPONENT(UI_Menu_Account, UI_Menu_Middle, Warning, BtnText, m_Login_Obj, m_Login_Text, On_Click_AppleBtn,
                   On_Click_TwitterBtn, On_Click_FaceBookBtn, On_Click_GoogleBtn, On_Click_ContinueBtn);
REGISTER_COMPONENT(UI_Menu_Sound, UI_Menu_Middle, BGM, Effect, m_BGM_Slider, m_FX_Slider, OnBGMBG, OnBGMBtn, OffBGMBtn,
                   OnFxBG, OnFxBtn, OffFxBtn, On_Change_BGM, On_Change_Effect, On_Change_Voice, On_Click_BGMBtn,
                   On_Click_EffectBtn);
REGISTER_COMPONENT(UI_Menu_Other, UI_Menu_Middle, dbsqlite_version, m_Webview_Back, On_Click_MenuBtn,
                   On_Click_Back_Btn);
REGISTER_COMPONENT(UI_Menu_Web_View, Component);
REGISTER_COMPONENT(UI_Menu_NoticePopup, UI_Menu_Popup, m_Web_View, Title);

namespace {

// These are the integers kept in the "platform" preference, so the order must stay: 0, 1 and 2.
enum Platform { Guest, PlatformSignIn, PageSignIn };
// Unscoped, because the entries serve directly as indexes into m_Login_Obj and m_Login_Text.
enum LinkEntry : size_t { PlatformLink, PageLink };

constexpr int TermsPage = 82, PrivacyPage = 83;

std::string noticeAddress() { return Constant::pageHost() + "/htmls/notice/list.html?pr=16&co=1"; }

// The id is encoded because it stands inside a query, where a character such as & would end the
// value early.
std::string helpAddress(const std::string& userId) {
    return concat(Constant::pageHost(), "/htmls/help/16/1/help.html?co=1&pr=16&u=", urlEncode(userId), "&ts=none");
}

std::string addressOf(UI_Menu_Other::OtherType type) {
    using enum UI_Menu_Other::OtherType;
    switch (type) {
        case NOTICE: return noticeAddress();
        case CONTRACT: return policyAddress(TermsPage);
        case PRIVACY: return policyAddress(PrivacyPage);
        default: return helpAddress(userData().m_Info.user_id);
    }
}

// Empties the caller's own reference as well, so a second call finds nothing to destroy.
void closePage(Ref<WebView>& page) {
    if (page) page->node()->destroy();
    page = {};
}

void showSwitch(bool on, Node& onGround, Node& onMark, Node& offMark) {
    onGround.setActive(on);
    onMark.setActive(on);
    offMark.setActive(!on);
}

// The cast cuts off the fraction: a level of 0.456 becomes 45.6 and shows as 45.
std::string percentText(float level) { return toText(int(level * 100)); }

}  // namespace

// SetLoginBtn comes after SetText because it may replace a link label with "completed", which
// SetText would write over.
void UI_Menu_Account::Open() {
    SetText();
    SetLoginBtn();
    UI_Menu_Middle::Open();
}

// The texts are read as one row of sub-queries: of a repeated id the first row counts.
void UI_Menu_Account::SetText() const {
    setTexts("string_ui", {{6131, Warning}}, RepeatedRow::First, LineBreaks::SlashN);
    const Ref<Text>& platformLink = m_Login_Text.at(PlatformLink);
    const Ref<Text>& pageLink = m_Login_Text.at(PageLink);
    useLanguageFont({platformLink, pageLink});
    if (const auto link = textToShow("string_ui", 6135, RepeatedRow::First)) {
        platformLink->setText("apple " + *link);
        pageLink->setText("twitter " + *link);
    }
    setTexts("string_msg", {{100, BtnText}}, RepeatedRow::First);
}

// With 0 stored, the web page's button shows and can be tapped. With 1 the platform's button
// shows, and with 2 the web page's again, but both are inert and read "completed". Any other
// number leaves the buttons as they are.
void UI_Menu_Account::SetLoginBtn() const {
    const int platform = preferences().getInt("platform");
    if (platform < Guest || platform > PageSignIn) return;
    const size_t shown = platform == PlatformSignIn ? PlatformLink : PageLink;
    for (size_t entry = 0; entry < m_Login_Obj.size(); ++entry) {
        m_Login_Obj[entry]->setActive(entry == shown);
        m_Login_Obj[entry]->setInteractable(entry == shown && platform == Guest);
    }
    if (platform != Guest) m_Login_Text.at(shown)->setText("completed");
}

void UI_Menu_Account::On_Click_AppleBtn() { link(&Login::Apple_Login); }
void UI_Menu_Account::On_Click_TwitterBtn() { link(&Login::Twitter_Login); }

// The member pointer selects the sign-in, so both buttons share the preparation. The canvas is
// loaded and instantiated on the first use and kept in m_Login; later calls only point it at this
// tab again.
void UI_Menu_Account::link(void (Login::*signIn)()) {
    if (LoadingScene::loggedInSocially()) return;
    if (!m_Login) {
        homeScene().PF_Login = assetbundleMgr::inst()->LoadFrom<Login>("prefabs", "Login_Canvas");
        m_Login = instantiate(homeScene().PF_Login, homeScene().node());
    }
    m_Login->m_Login_location = Login::InAccountPanel;
    m_Login->m_UI_Menu_Account = this;
    m_Login->Create();
    m_Login->Open();
    (*m_Login.*signIn)();
}

void UI_Menu_Sound::Open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    SetBaseSound();
    UI_Menu_Middle::Open();
}

// Reached when another tab replaces this one. Closing the whole menu leaves the tab open, so that
// path stores through onMenuClosed instead.
void UI_Menu_Sound::Close() {
    store();
    UI_Menu_Middle::Close();
}

void UI_Menu_Sound::store() const { sounds().save_to_file(isBGM, m_BGM, isEffect, m_Effect, true); }

// The order matters. The sliders are set first, then the change handlers copy the slider values
// back into m_BGM and m_Effect, and last the switches apply those levels. While a sound is off its
// live volume is 0, so its slider takes the loaded level instead.
void UI_Menu_Sound::SetBaseSound() {
    sounds().load_from_file(m_BGM, m_Effect, isBGM, isEffect);
    m_BGM_Slider->setValue(isBGM ? sounds().getVolume_Music() : m_BGM, false);
    m_FX_Slider->setValue(isEffect ? sounds().getVolume_Fx() : m_Effect, false);
    On_Change_BGM();
    On_Change_Effect();
    set_BGMBtn(isBGM);
    set_EffectBtn(isEffect);
}

// Switching off silences the service but leaves m_BGM alone: a level of 0.6 goes to 0 and returns
// to 0.6 when switched on again.
void UI_Menu_Sound::set_BGMBtn(bool on) const {
    showSwitch(on, *OnBGMBG, *OnBGMBtn, *OffBGMBtn);
    sounds().setVolume_Music(on ? m_BGM : 0);
}

void UI_Menu_Sound::set_EffectBtn(bool on) const {
    showSwitch(on, *OnFxBG, *OnFxBtn, *OffFxBtn);
    sounds().setVolume_Fx(on ? m_Effect : 0);
}

void UI_Menu_Sound::On_Change_BGM() {
    m_BGM = m_BGM_Slider->value();
    BGM->setText(percentText(m_BGM));
    // While the music is off, the slider still changes the kept level and its label, but is not
    // heard until the switch goes on.
    if (isBGM) sounds().setVolume_Music(m_BGM);
}

void UI_Menu_Sound::On_Change_Effect() {
    m_Effect = m_FX_Slider->value();
    Effect->setText(percentText(m_Effect));
    if (isEffect) sounds().setVolume_Fx(m_Effect);
}

// The switch is saved at once, whereas the level waits for store().
void UI_Menu_Sound::On_Click_BGMBtn() {
    isBGM = !isBGM;
    set_BGMBtn(isBGM);
    sounds().save_bgm_on(isBGM);
}

void UI_Menu_Sound::On_Click_EffectBtn() {
    isEffect = !isEffect;
    set_EffectBtn(isEffect);
    sounds().save_fx_on(isEffect);
}

void UI_Menu_Other::Open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    const std::string& version = gameGlobal().dbsqlite_version;
    if (!version.empty()) dbsqlite_version->setText("DB ver: " + version);
    UI_Menu_Middle::Open();
}

void UI_Menu_Other::activeOtherMenu(OtherType type) {
    if (type == OtherType::EMERALDS) {
        // Emeralds have a popup of their own instead of a page. The range test below relies on the
        // order of OtherType, where NOTICE to PRIVACY are neighbours; CENTER and HELP both end at
        // the help address.
        m_UI_Menu->ActivePopupUI(UI_Menu::PopupUIType::EMERALDS);
    } else if (type >= OtherType::NOTICE && type <= OtherType::PRIVACY) {
        OpenWebView(type);
    }
}

void UI_Menu_Other::OpenWebView(OtherType type) {
    closePage(m_page);
    m_page = createWebPage();
    m_page->load(addressOf(type));
    m_Webview_Back->setActive(true);
}

// Also runs from onDisable, when no page may be open, hence the tolerance for empty references.
void UI_Menu_Other::On_Click_Back_Btn() {
    closePage(m_page);
    if (m_Webview_Back) m_Webview_Back->setActive(false);
}

void UI_Menu_Web_View::StartWebView(const std::string& address) {
    CloseWebView();
    m_page = createWebPageLoggingMessages();
    // Leaves room at the top for the title bar, in proportion to the screen: a height of 1920
    // gives 1920 * 140 / 1280 = 210.
    m_page->setMargins(0, int(service<Screen>().size.y * 140 / 1280), 0, 0);
    m_page->load(address);
}

void UI_Menu_Web_View::CloseWebView() { closePage(m_page); }

// The address travels in Url because the menu calls Open without arguments. It must be set before
// ActivePopupUI, which opens the popup straight away.
void UI_Menu_NoticePopup::OpenNoticeWindow(NoticeType type) {
    if (type == NoticeType::HELP) Url = helpAddress(userData().GetId());
    if (type == NoticeType::NOTICE) Url = noticeAddress();
    m_UI_Menu->ActivePopupUI(UI_Menu::PopupUIType::NOTICE);
}

void UI_Menu_NoticePopup::Open() {
    UI_Menu_Popup::Open();
    m_Web_View->StartWebView(Url);
}

// Closing goes through the menu, which does not know of the page, so the page is destroyed here.
void UI_Menu_NoticePopup::On_Close_Btn() {
    UI_Menu_Popup::On_Close_Btn();
    m_Web_View->CloseWebView();
}
