/*
 * Shows the richness tree, sends a claim and reports what it brought. A view answer fills the page
 * and sets the price that the next claim is checked against. A claim answer updates the holdings,
 * opens the reward popup with the amount gained, redraws the page and asks for a fresh view.
 */
#include "screens/gacha/tree_reward.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/gacha/draw_page.h"
#include "screens/gacha/gacha.h"
#include "ui/countdown.h"
#include "ui/item_icons.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(TreeRewardPopup, Component, Count, GetMessage, Resource, On_CloseBtn);
REGISTER_COMPONENT(GachaChargePopup, Component, message, okLabel, cancelLabel, On_Btn_Ok, On_Btn_Cancle);
REGISTER_COMPONENT(TreeReward, Component, m_gachaUI, timer, Cur_Cash, Req_Cash, Resources, Reward_Popup,
                   On_Click_Reward);

namespace {

/// Only emeralds, which 0 stands for too, change the picture.
void showTreeCurrency(const Ref<Image>& icon, int constId) {
    // A const id of 0 is accepted without looking up its text.
    if (constId == 0 || constText(constId, RepeatedRow::Last) == "game_cash") showCurrencyIcon(icon, gacha::Emeralds);
}

}  // namespace

// Call this before Popup_Open, which shows the popup without filling in the amount.
void TreeRewardPopup::SetResource(int id, int64_t value) {
    showTreeCurrency(Resource, id);
    m_value = value;
    SetText();
}

void TreeRewardPopup::SetText() {
    Count->setText(concat(m_value));
    // An empty format counts as not read yet, so a text that came back empty is asked for again
    // next time.
    if (rewardformat.empty()) rewardformat = uiText(5002, RepeatedRow::First);
    setText(GetMessage, formatText(rewardformat, m_value));
}

void TreeRewardPopup::Popup_Open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setActive(true);
}

void GachaChargePopup::Popup_open() {
    setTexts("string_msg", {{1210, message}, {100, okLabel}, {103, cancelLabel}}, RepeatedRow::First,
             LineBreaks::SlashN);
    setActive(true);
}

void TreeReward::activeUI(const gacha_richnessview_res& answer) {
    m_gachaUI->SetActiveMidMenu(GachaUI::TREE);
    show(answer.data.richness);
    need_money = answer.data.richness.need_money;
}

// The emerald label is filled from the holdings, so after a claim these must be updated first.
void TreeReward::show(const Richness& tree) {
    Req_Cash->setText(concat(tree.need_money));
    setResourceImg(tree.money_type);
    gacha::showEmeralds(Cur_Cash);
    Settimer(tree.remain_time);
}

void TreeReward::setResourceImg(int id) { showTreeCurrency(Resources, id); }

void TreeReward::Settimer(int Time) {
    remainTime = Time;
    // Stopping the old countdown keeps two from lowering `remainTime` at once.
    m_timer.stop();
    m_timer = startRoutine(TimeStart());
}

Routine TreeReward::TimeStart() {
    const auto showTime = [this](int64_t left) { setText(timer, m_gachaUI->remainingText(int(left))); };
    // A negative time is written once here, before the countdown is made.
    if (remainTime < 0) showTime(remainTime);
    return countDownLogged(remainTime, showTime);
}

void TreeReward::On_Click_Reward() {
    if (gacha::hasEmeralds(need_money)) sendRichNessMessage();
}

void TreeReward::sendRichNessMessage() {
    send(this, ApiRequest::Gacha_Richness_Process(), &TreeReward::sendRichNessMessage_Res);
}

void TreeReward::sendRichNessMessage_Res(const gacha_rechnessProcess_res& answer) {
    const Richness& tree = answer.data.richness;
    // The balance must be read before applyHoldings overwrites it. The difference is net of the
    // price, so the price is added back: from 1000 to 1100 with a `need_money` of 200 gives 1100 -
    // 1000 + 200 = 300.
    const int64_t before = userData().m_Info.game_cash;
    applyHoldings(answer, Holdings::Info);
    Reward_Popup->SetResource(tree.money_type, userData().m_Info.game_cash - before + tree.need_money);
    Reward_Popup->Popup_Open();
    // This redraws the price label but leaves the member `need_money` alone, which activeUI sets
    // from a view.
    show(tree);
    m_gachaUI->sendTreeRewardViewMsg();
}
