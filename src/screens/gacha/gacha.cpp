/*
 * Runs the hub around the draw pages. A button or arrow asks the server for a page's view, and the
 * answer's handler sets the background and fills the page; the equipment pages then make
 * themselves current through SetActiveMidMenu. ViewFlag lets one view request run at a time, and
 * CurrentMenu names the page that arrows, refresh and background go by. Presenting a new character
 * covers the hub for a while, and Disable_GetCharMode brings it back.
 */
#include "screens/gacha/gacha.h"

#include "app/art_registries.h"
#include "app/game_global.h"
#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "net/api_request.h"
#include "screens/gacha/character_sheets.h"
#include "screens/gacha/equipment_draws.h"
#include "screens/gacha/gacha_char_ui.h"
#include "screens/gacha/gacha_spirit_ui.h"
#include "screens/gacha/trade_shop.h"
#include "screens/gacha/tree_reward.h"
#include "ui/circle_loading_bar.h"
#include "ui/countdown.h"
#include "ui/illustration.h"
#include "ui/resolution.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(Gacha, Scene, m_Gacha_InGame, m_GachaUI);
REGISTER_COMPONENT(Gacha_InGame, Component, m_InGame_Root, bgList, m_backGround);
REGISTER_COMPONENT(GachaUI, Component, inGameCam, uiCam, m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_Popup,
                   m_UI_SpiritInfo, m_char_get_popup, m_MainCharacter, m_Spine_MainCharacter, m_Ingame, Canvas_Mid_UI,
                   SelectedMark, Canvas_popup_UI, UI_Tree_compo, UI_Spirit_compo, UI_Char_compo, UI_Weapon_compo,
                   UI_VelmoraShop, UI_SetEquip_Compo, onClickTree, onClickSpirit, onClick_CharGacha, onClick_EquipGacha,
                   onClick_Equip_Shop, onClick_Equip_Gacha2, onClick_Left_Btn, onClick_Right_Btn, On_Click_Help_Btn);
REGISTER_COMPONENT(gacahTopMenuUI, Component);
REGISTER_COMPONENT(gachaCharTradePopup, Component);
REGISTER_COMPONENT(gachaUI, Component);
REGISTER_COMPONENT(gacha_Ingame, Component);
REGISTER_COMPONENT(GachaSetEquipPopup, Component);

namespace {
constexpr int SpiritHelp = 11, CharacterHelp = 12, EquipmentHelp = 13;
}

void Gacha::onStart() {
    Scene::onStart();
    gameGlobal().GachaScene = this;
}

void Gacha::Open() {
    // The background side opens first, because opening the UI already requests a page.
    m_Gacha_InGame->GachaInGame_Open();
    m_GachaUI->GachaUI_Open();
}

void Gacha::Close() {
    m_Gacha_InGame->GachaInGame_Close();
    m_GachaUI->GachaUI_Close();
}

void Gacha_InGame::ChangeBG(int type) {
    // A type without a picture leaves the present background, so callers may pass a page number
    // unchecked.
    if (type < 0 || type >= std::ssize(bgList)) return;
    m_backGround->setActive(true);
    m_backGround->setSprite(bgList[size_t(type)]);
}

void GachaUI::onCreate() {
    // The scene's own two cameras are switched off; the canvases go through useUiCamera instead.
    uiCam->setActive(false);
    inGameCam->setActive(false);
    for (const auto& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom, m_UI_Popup, m_UI_SpiritInfo}) useUiCamera(canvas);
}

void GachaUI::GachaUI_Open() {
    m_UI_Top->setActive(true);
    m_UI_Middle->setActive(true);
    SetText();
    // Opening asks for the character page, whichever page was shown last.
    sendCharacterViewMsg();
}

void GachaUI::GachaUI_Close() {
    // Comes first, because it switches the top and middle canvases on again; after the loop it
    // would undo the closing.
    Disable_GetCharMode();
    for (const auto& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom}) canvas->setActive(false);
}

void GachaUI::SetText() { resetStaticTexts(*this, RepeatedRow::Last); }

// The common way to a view. The handler's parameter fixes the answer type. While one view is under
// way further requests are dropped, not queued, so a second press does nothing.
template <class Answer>
void GachaUI::requestView(const char* path, void (GachaUI::*handler)(const Answer&)) {
    if (ViewFlag) return;
    UI_CircleLoading_Bar::show(true);
    // Raised before sending, so that the finished step, whenever it runs, is the last to write the
    // flag.
    ViewFlag = true;
    send(this, ApiRequest::GetUrl(path), handler, {.finished = [this] {
             ViewFlag = false;
             UI_CircleLoading_Bar::show(false);
         }});
    Debug::LogWarning(path);
}

void GachaUI::sendTreeRewardViewMsg() { requestView("/gacha/richnessview", &GachaUI::sendTreeRewardViewMsg_Res); }
void GachaUI::sendCharacterViewMsg() { requestView("/gacha/characterview", &GachaUI::sendCharacterViewMsg_Res); }
void GachaUI::sendWeaponviewMsg() { requestView("/gacha/weaponview", &GachaUI::sendWeaponviewMsg_Res); }
void GachaUI::sendsetequipviewMsg() { requestView("/gacha/setequipview", &GachaUI::sendsetequipviewMsg_Res); }

void GachaUI::sendSpiritViewMsg(int index) {
    // The answer under way still reads this index, so it changes only when the new request will
    // really go out.
    if (!ViewFlag) _SpiritGacha_index = index;
    requestView("/gacha/spiritview", &GachaUI::sendSpiritViewMsg_Res);
}

void GachaUI::sendTreeRewardViewMsg_Res(const gacha_richnessview_res& answer) {
    chargbg(TREE);
    UI_Tree_compo->activeUI(answer);
}

void GachaUI::sendSpiritViewMsg_Res(const gacha_spiritview_res& answer) {
    // Tested before anything is changed, so without a banner the hub stays on its present page.
    if (answer.data.spirit_character_gacha.empty()) return Debug::LogWarning("There is no spirit banner");
    chargbg(SPIRIT);
    HelpParameter = SpiritHelp;
    UI_Spirit_compo->activeUI(answer, _SpiritGacha_index);
}

void GachaUI::sendCharacterViewMsg_Res(const gacha_Charview_res& answer) {
    chargbg(CHAR_GACHA);
    HelpParameter = CharacterHelp;
    UI_Char_compo->activeUI(answer);
}

void GachaUI::sendWeaponviewMsg_Res(const gacha_Weponview_res& answer) {
    chargbg(EQUIP_GACAH);
    HelpParameter = EquipmentHelp;
    UI_Weapon_compo->ActiveUI(answer);
}

void GachaUI::sendsetequipviewMsg_Res(const gacha_setEquipView_res& answer) {
    chargbg(EQUIP_GACAH2);
    // No help topic is set here: the page sets its own when a level is chosen, and it differs by
    // level.
    UI_SetEquip_Compo->activeUI(answer);
}

// Asks for no view through requestView, so ViewFlag does not hold it back.
void GachaUI::Open_Velmora_Shop() {
    chargbg(EQUIP_SHOP);
    UI_VelmoraShop->activeUI();
}

// The answer is only logged.
void GachaUI::sendHlepMsg() {
    send<Response>(this, ApiRequest::GetUrl("/api/resource/help", {{"param", HelpParameter}}),
                   [](const Response& answer) { Debug::LogWarning(answer.message); },
                   {.finished = [] { UI_CircleLoading_Bar::show(false); }});
    UI_CircleLoading_Bar::show(true);
}

void GachaUI::SetActiveMidMenu(MenuType page) {
    // A refresh of the current page, such as the view after a draw, ends here and leaves canvases
    // and marks alone.
    if (page == CurrentMenu) return;
    // The featured character is not part of the page's canvas, so it has to be hidden separately.
    if (CurrentMenu == SPIRIT) hideFeatured();
    // The old mark goes before CloseMidMenu, which resets CurrentMenu to NONE and so forgets which
    // mark was lit.
    if (CurrentMenu != NONE) SelectedMark.at(CurrentMenu)->setActive(false);
    CloseMidMenu();
    Canvas_Mid_UI.at(page)->setActive(true);
    SelectedMark.at(page)->setActive(true);
    CurrentMenu = page;
}

void GachaUI::CloseMidMenu() {
    if (CurrentMenu != NONE) Canvas_Mid_UI.at(CurrentMenu)->setActive(false);
    CurrentMenu = NONE;
}

void GachaUI::requestPage(int page) {
    switch (page) {
        case TREE: return sendTreeRewardViewMsg();
        case SPIRIT: return sendSpiritViewMsg(0);
        case CHAR_GACHA: return sendCharacterViewMsg();
        case EQUIP_GACAH: return sendWeaponviewMsg();
        case EQUIP_SHOP: return Open_Velmora_Shop();
        case EQUIP_GACAH2: return sendsetequipviewMsg();
        // A number without a page is ignored, which ends the stepping of the arrows past the first
        // or last page.
        default: return;
    }
}

void GachaUI::Set_Gacha_Left() {
    // CurrentMenu changes when the new page is filled, not at the press. A second press before the
    // answer aims at the same page, and ViewFlag drops it.
    if (CurrentMenu != NONE) requestPage(CurrentMenu - 1);
}

void GachaUI::Set_Gacah_Right() { requestPage(CurrentMenu + 1); }

void GachaUI::ReSetGachaPage() {
    // The spirit page refreshes in its own way, since requestPage would send it back to banner 0.
    // The tree page is not requested again.
    if (CurrentMenu == SPIRIT) return RefreshSpiritViewMsg();
    if (CurrentMenu != TREE) requestPage(CurrentMenu);
}

bool GachaUI::presentCharacter(int id) {
    // False leaves the hub untouched. New characters must therefore be filed before this is
    // called.
    if (!ownsCharacter(id)) return false;
    // An id that the unit lookup does not find is taken for a spirit card.
    Setting_GetCharMode(dataManager().FindUnitID(id) ? UnitType::ORIGIN : UnitType::SPIRIT, id);
    return true;
}

void GachaUI::Setting_GetCharMode(UnitType type, int id) {
    HideAll();
    // The id goes in first: the two calls after it take no arguments and work from what is set
    // here.
    m_char_get_popup->set_ID_Data(type, id);
    m_char_get_popup->Set_Data();
    m_char_get_popup->SetMainCharacter();
    m_char_get_popup->Open_popup();
    // The bottom canvas belongs to this mode; Disable_GetCharMode switches it off again.
    m_UI_Bottom->setActive(true);
}

void GachaUI::Disable_GetCharMode() {
    revealUI();
    m_UI_Bottom->setActive(false);
    hideFeatured();
}

void GachaUI::showHub(bool shown) {
    for (const auto& canvas : {m_UI_Top, m_UI_Middle, m_UI_Popup}) canvas->setActive(shown);
}

void GachaUI::revealUI() {
    showHub(true);
    // Puts back the background of the page that was open.
    chargbg(CurrentMenu);
}

void GachaUI::hideFeatured() {
    m_MainCharacter->setActive(false);
    m_Spine_MainCharacter->setActive(false);
}

void GachaUI::onClick_CharGacha() {
    // The click sounds even if the request is then dropped.
    playMenuClick();
    sendCharacterViewMsg();
}

void GachaUI::onClick_EquipGacha() {
    playMenuClick();
    sendWeaponviewMsg();
}

void GachaUI::onClick_Equip_Shop() {
    playMenuClick();
    Open_Velmora_Shop();
}

void GachaUI::onClick_Equip_Gacha2() {
    playMenuClick();
    sendsetequipviewMsg();
}

void GachaUI::onClick_Left_Btn() {
    playMenuClick();
    Set_Gacha_Left();
}

std::string GachaUI::getTimeFormat(TimeFormatType type) {
    // The day format serves as the sign that the five have been read. They are read together at
    // first use and kept, so a later change of language does not mix them.
    if (DayTimeFormat.empty()) {
        RemainTimeFormat = gacha::drawFormat(6212);
        DayTimeFormat = gacha::drawFormat(6213);
        HourTimeFormat = gacha::drawFormat(6214);
        MinTimeFormat = gacha::drawFormat(6215);
        SecTimeFormat = gacha::drawFormat(6216);
    }
    switch (type) {
        case TimeFormatType::SEC: return SecTimeFormat;
        case TimeFormatType::MIN: return MinTimeFormat;
        case TimeFormatType::HOUR: return HourTimeFormat;
        case TimeFormatType::DAY: return DayTimeFormat;
        case TimeFormatType::REMAIN: return RemainTimeFormat;
    }
    // Reached for a type other than the five above: the four units joined, without the leading
    // text.
    return DayTimeFormat + HourTimeFormat + MinTimeFormat + SecTimeFormat;
}

// All five formats are the kept ones, so that the whole text is in one language.
std::string GachaUI::remainingText(int seconds) {
    using enum TimeFormatType;
    // The units go in from the largest to the smallest; the REMAIN format is put in front of the
    // finished period.
    const PeriodFormats units{getTimeFormat(DAY), getTimeFormat(HOUR), getTimeFormat(MIN), getTimeFormat(SEC)};
    return getTimeFormat(REMAIN) + units.fromLargest(seconds);
}
