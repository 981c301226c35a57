/*
 * Shows the rewards of daily quest points: one popup names what a milestone gave, the other lists
 * the campaign's days and lets the player claim one. The campaign popup requests its list first
 * and opens only when the answer has filled its slots and texts, after which a countdown runs. A
 * claim starts in a slot, updates the holdings, closes the popup and has the daily quest list
 * requested again through the host popup.
 */
#include "screens/home/quest_reward_popups.h"

#include "data/data_manager.h"
#include "engine/widgets/image.h"
#include "net/api_request.h"
#include "screens/home/daily_quest.h"
#include "ui/countdown.h"
#include "ui/fixed_rows.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(UI_DailyPointRewardPopup, Component, RewardText, RewardItemName, ItemIcon, m_UI_Popup,
                   on_Click_Close_Btn);
REGISTER_COMPONENT(UI_CampaginRewardPopup, Component, Time, Point, Info, RewardSlot, m_UI_Popup, On_Close_Btn);
REGISTER_COMPONENT(UI_QuestCampaginRewardSlot, RewardSlotBase, m_UI_Popup, GetObject, DayText, RankIcon,
                   On_Click_RewardBtn);

namespace {

constexpr int FreeGold = 313;
constexpr int EmeraldsName = 110, GoldName = 111;
// Used for the info text alone; it does not decide whether a day can be claimed.
constexpr int PointsForADay = 100;
constexpr int DayFormat = 6213, HourFormat = 6214, MinuteFormat = 6215, InfoFormat = 6013;

}  // namespace

// The fields are filled before anything is drawn, because the slot and the text read them and not
// the row.
void UI_DailyPointRewardPopup::SetRewardReslut(int groupId, int indexKey) {
    m_groupID = groupId;
    m_indexKey = indexKey;
    if (const auto milestone = findMilestone(groupId, indexKey)) {
        const auto column = [&](const char* name) { return (*milestone)[name].asInt(); };
        m_refernce_mission_reward_column_id_1 = column("refernce_mission_reward_column_id_1");
        m_refernce_mission_reward_const_id_1 = column("refernce_mission_reward_const_id_1");
        m_mission_reward_id_1 = column("mission_reward_id_1");
        m_mission_reward_value_1 = column("mission_reward_value_1");
        m_reachValue = column("mission_reach_value");
    }
    SetRewardSlot(m_refernce_mission_reward_const_id_1, m_mission_reward_id_1);
    setText(RewardText, GetItemFormat.fill(6012, m_reachValue));
}

// An item id takes precedence over a currency. With item id 0 and const id 313 the gold name is
// shown; another currency that has an icon gets the emerald name.
void UI_DailyPointRewardPopup::SetRewardSlot(int constId, int itemId) {
    if (itemId >= 1) {
        const ItemPtr item = dataManager().itemInfo(itemId);
        showItemIcon(ItemIcon, *item);
        setText(RewardItemName, itemName(*item, RepeatedRow::Last));
    } else if (showQuestCurrency(ItemIcon, constId)) {
        setText(RewardItemName, msgText(constId == FreeGold ? GoldName : EmeraldsName, RepeatedRow::Last));
    }
}

void UI_DailyPointRewardPopup::Open_popup() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setActive(true);
}

void UI_DailyPointRewardPopup::Close_popup() {
    m_UI_Popup->Close_Popup_BG();
    setActive(false);
}

// Without the popup the host has no close button, so it must not stay.
void UI_CampaginRewardPopup::SendCampaginQuestList() {
    // Accepts whatever arguments it is called with, so one handler serves both refusal and
    // failure. It holds its own reference to the host.
    const auto giveUp = [host = m_UI_Popup](const auto&...) { host->Close_Popup_BG(); };
    send(this, ApiRequest::GetUrl("/mission/campaignRewardList"), &UI_CampaginRewardPopup::SendCampaginQuestList_Res,
         {.refused = giveUp, .failed = giveUp});
}

// SetText must precede Settimer, since the countdown takes its formats from m_Dic_Format when it
// starts.
void UI_CampaginRewardPopup::SendCampaginQuestList_Res(const CampaignRewardListRes& answer) {
    SetListData(answer);
    SetText();
    Open_popup();
    Settimer(answer.data.reward_list.remain_time);
}

// The rows are filled from the kept copy, so ListData and the slots agree.
void UI_CampaginRewardPopup::SetListData(const CampaignRewardListRes& answer) {
    ListData = answer;
    fillRows(RewardSlot, ListData.data.reward_list.list, [](UI_QuestCampaginRewardSlot& slot, const auto& day) {
        slot.SetIcon(day.idx, day.item_id, day.const_id, day.value, day.status);
    });
}

void UI_CampaginRewardPopup::SetText() {
    // Read together and kept: the countdown stays in the language of the rest of the popup.
    m_Dic_Format.read({DayFormat, HourFormat, MinuteFormat, InfoFormat});
    resetStaticTexts(*this, RepeatedRow::Last);
    setText(Info, formatText(withLineBreaks(m_Dic_Format[InfoFormat]), PointsForADay));
}

void UI_CampaginRewardPopup::Close_popup() {
    m_UI_Popup->Close_Popup_BG();
    setActive(false);
}

void UI_CampaginRewardPopup::Settimer(int seconds) {
    remainTime = seconds;
    // The earlier countdown is stopped first; otherwise two would write to the same label after a
    // reload.
    m_timer.stop();
    if (seconds < 0) Time->setText("");
    m_timer = startRoutine(TimeStart());
}

// The formats are copied into the callback, so a running countdown does not depend on later
// changes to m_Dic_Format. Minutes are the smallest unit shown, which is why the last format stays
// empty.
Routine UI_CampaginRewardPopup::TimeStart() {
    const PeriodFormats units{m_Dic_Format[DayFormat], m_Dic_Format[HourFormat], m_Dic_Format[MinuteFormat], {}};
    return countDownLogged(remainTime,
                           [this, units](int64_t left) { setText(Time, units.fromLargest(left, LeastUnit::Minutes)); });
}

// The item id decides first, the const id only when there is no item. Item id 0, const id 313 and
// amount 500 give the plain frame, the currency's icon and the count 500.
void UI_QuestCampaginRewardSlot::SetIcon(int day, int itemId, int constId, int amount, int status) {
    m_day = day;
    m_status = status;
    resetStaticTexts(*this, RepeatedRow::Last);
    setReward(itemId, constId, amount);
    if (itemId >= 1) {
        const ItemPtr item = dataManager().itemInfo(itemId);
        Debug::LogWarning(item->m_Icon_Image);
        // showItem also draws the frame and the picture, so it must stay first in the condition.
        // The grade mark is added only to a character piece that has a picture.
        if (showItem(*item) && isCharacterPiece(*item)) showGradeMark(RankIcon, *item);
    } else if (constId >= 1) {
        showCurrencyFrame();
        setQuestCurrency(normalItemIcon, constId);
    }
    // Set in both directions, because a slot is filled again whenever the list is reloaded.
    GetObject->setActive(status == claimStatus::Received);
    setText(DayText, DayFomrat.fill(6014, day));
}

// The request names no day: the server knows which is due.
void UI_QuestCampaginRewardSlot::campaignRewardReceive() {
    // Only a day that is ready sends a request; a tap on any other ends here.
    if (m_status != claimStatus::Ready) return Debug::LogWarning("No Receive");
    send(this, ApiRequest::campaignRewardReceive(), &UI_QuestCampaginRewardSlot::campaignRewardReceive_res,
         reloadingOtherwise([this] { m_UI_Popup->SendCampaginQuestList(); }));
}

// The holdings are taken in before the quest list is requested. The first m_UI_Popup is the
// campaign popup, the second its host.
void UI_QuestCampaginRewardSlot::campaignRewardReceive_res(const loginRes& answer) {
    applyClaim(answer);
    m_UI_Popup->Close_popup();
    m_UI_Popup->m_UI_Popup->m_UI_DailyQuest->SendDailyQuestList();
}
