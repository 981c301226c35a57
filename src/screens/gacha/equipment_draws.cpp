/*
 * Runs the two equipment draw pages. A view answer fills prices, texts and countdowns and makes
 * the page the current one; a draw's answer updates the holdings, opens the result popup and asks
 * for the view again, which fills the page anew. The set page keeps the countdowns of its three
 * levels side by side and lets one routine count them all, while the chosen level decides which
 * prices, help topic and times are shown.
 */
#include "screens/gacha/equipment_draws.h"

#include "app/art_registries.h"
#include "data/holdings.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/gacha/draw_results.h"
#include "screens/gacha/gacha.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(GachaWeponUI, GachaBannerPage, m_Weapon_Reward_popup, CashTxt, BonusText, BonusTextUnder,
                   OnClick_reawrd_btn);
REGISTER_COMPONENT(GachaSetEquipUI, GachaDrawPage, GachaRewardSetEquip, OnBtn, OffBtn, LVbtn, CashTxt,
                   OnClickSelectLevel, OnClickSingle, OnClickMulti, OnClick_reawrd_btn);

namespace {

// What both pages take over from a draw's answer.
constexpr Holdings Winnings = Holdings::Info | Holdings::Consumables | Holdings::EquipPieces;
constexpr int EquipmentGroup = 6, EquipmentRatesText = 1200;
constexpr int GuaranteeFormat = 5522, DrawsLeftFormat = 5523;
// Each of these plus the level.
constexpr int SetGroups = 10, SetHelpTopics = 14, SetRatesTexts = 1299;

}  // namespace

void GachaWeponUI::ActiveUI(const gacha_Weponview_res& answer) {
    const auto& view = answer.data.weapon_gacha;
    // Stored before SetText, which writes it into the line under the bonus text.
    remain_gacha_confirm_count = view.remain_gacha_confirm_count;
    // The formats come first: the button captions and the bonus texts below are built from them.
    SetFormat({GuaranteeFormat, DrawsLeftFormat});
    readPrices(EquipmentGroup);
    // The value is the seconds until the free draw, so 0 means that it is due now.
    showPrices(view.today_free_gacha < 1);
    SetText();
    m_gachaUI->SetActiveMidMenu(GachaUI::EQUIP_GACAH);
    Settimer(view.remain_time);
    SetFreeTimer(view.today_free_gacha);
}

void GachaWeponUI::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    gacha::showEmeralds(CashTxt);
    setText(BonusText, m_Dic_Format.fill(GuaranteeFormat, gacha::MultiDraw));
    setText(BonusTextUnder, m_Dic_Format.fill(DrawsLeftFormat, remain_gacha_confirm_count));
}

void GachaWeponUI::sendWeaponGacha(int count) {
    send(this, ApiRequest::Gacha_Wepon_Process({{"count", count}}), &GachaWeponUI::sendWeaponGachaMsg_Res);
}

void GachaWeponUI::sendWeaponGachaMsg_Res(const gacha_WeponProcess_res& answer) {
    // The holdings go first, so that SetText writes the emeralds left after the draw.
    applyHoldings(answer, Winnings);
    // The draw's own answer carries the new count, so the text is right before the next view
    // arrives.
    remain_gacha_confirm_count = answer.data.weapon_gacha.remain_gacha_confirm_count;
    m_Weapon_Reward_popup->setdata(answer);
    SetText();
    m_Weapon_Reward_popup->open_popup();
    m_gachaUI->sendWeaponviewMsg();
}

void GachaWeponUI::OnClick_reawrd_btn() { openRates(EquipmentRatesText); }

void GachaSetEquipUI::activeUI(const gacha_setEquipView_res& Result) {
    SetText();
    SetFormat();
    const auto& view = Result.data.set_equip_gacha;
    // The server's times replace those counted down here, for each level at once.
    levels = {{{view.remain_time_1, view.today_free_gacha_1},
               {view.remain_time_2, view.today_free_gacha_2},
               {view.remain_time_3, view.today_free_gacha_3}}};
    for (size_t index = 0; index < levels.size(); ++index) {
        Debug::LogWarning("Free ", index + 1, " : ", levels[index].freeDraw);
    }
    // The first view finds level 0 and chooses 1. Later views, such as the one after a draw, keep
    // the player's level.
    OnClickSelectLevel(std::max(equiplevel, 1));
    m_gachaUI->SetActiveMidMenu(GachaUI::EQUIP_GACAH2);
    Settimer();
    SetFreeTimer();
}

void GachaSetEquipUI::SetText() {
    resetStaticTexts(*this, RepeatedRow::Last);
    gacha::showEmeralds(CashTxt);
}

void GachaSetEquipUI::OnClickSelectLevel(int level) {
    // The old button is switched off before the new one is switched on, so choosing the same level
    // again leaves it lit. At level 0 there is no old button.
    if (equiplevel > 0) LVbtn.at(size_t(equiplevel - 1))->setSprite(OffBtn);
    equiplevel = level;
    // Levels start at 1 and buttons at 0; a level outside the list makes at() throw.
    LVbtn.at(size_t(level - 1))->setSprite(OnBtn);
    SetResourceText();
    m_gachaUI->HelpParameter = SetHelpTopics + level;
    // The chosen level's countdowns show at once, not only from the next view on.
    if (chosen().period > 0) Timer->setActive(true);
    showCountdowns(chosen().period, chosen().freeDraw);
}

void GachaSetEquipUI::SetResourceText() {
    readPrices(SetGroups + equiplevel, 1);
    // With no level chosen, 1 stands for "not free".
    FreeGachaTime = equiplevel > 0 ? chosen().freeDraw : 1;
    showPrices(FreeGachaTime < 1);
}

void GachaSetEquipUI::Settimer() {
    if (chosen().period > 0) Timer->setActive(true);
    // Settimer and SetFreeTimer restart the same routine, since TimeStart counts both times.
    restartCountdown();
}

void GachaSetEquipUI::SetFreeTimer() {
    if (chosen().freeDraw > 0) FreeTimer->setActive(true);
    restartCountdown();
}

Routine GachaSetEquipUI::TimeStart() {
    return gacha::everySecond([this](int passed) {
        // The hidden levels count down too, so changing level needs no new request. A step longer
        // than the rest stops at 0: 3 seconds left with 5 passed gives 0, not -2.
        for (Countdowns& level : levels) {
            level = {std::max(level.period - passed, 0), std::max(level.freeDraw - passed, 0)};
        }
        if (equiplevel < 1) return FreeTimer->setActive(false);
        // A free draw that comes due while the level is shown is offered at once.
        FreeGachaTime = chosen().freeDraw;
        showCountdowns(chosen().period, chosen().freeDraw);
    });
}

void GachaSetEquipUI::OnClickSingle() {
    // The free case is tested first, because hasEmeralds opens the top-up prompt when the player
    // is short, which a free draw must not do.
    if (FreeGachaTime < 1 || gacha::hasEmeralds(singleValue)) SendSetEquipProcess(1);
}

void GachaSetEquipUI::OnClickMulti() {
    if (gacha::hasEmeralds(multiValue)) SendSetEquipProcess(gacha::MultiDraw);
}

void GachaSetEquipUI::SendSetEquipProcess(int count) {
    // The level travels as gacha_type, and the server's answer has no need to name it again:
    // equiplevel stays as it is.
    send(this, ApiRequest::Gacha_SetEquip_Process({{"count", count}, {"gacha_type", equiplevel}}),
         &GachaSetEquipUI::SendSetEquipProcess_Res);
}

void GachaSetEquipUI::SendSetEquipProcess_Res(const gacha_setEquipProcess_res& answer) {
    applyHoldings(answer, Winnings);
    GachaRewardSetEquip->setDatasetWeapon(answer);
    GachaRewardSetEquip->open_popup();
    gacha::showEmeralds(CashTxt);
    // Brings the new free-draw time. Until it arrives the page counts on with the old one.
    m_gachaUI->sendsetequipviewMsg();
}

void GachaSetEquipUI::OnClick_reawrd_btn() { openRates(SetRatesTexts + equiplevel); }
