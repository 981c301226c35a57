/*
 * Shows the daily quests with their point bar and claims their rewards. `UI_DailyQuest` fetches
 * the list from the server and hands each entry to a quest row or a bar marker, which looks up its
 * texts, target and rewards in `main_mission`. A tap on a row or marker goes back to
 * `UI_DailyQuest`, which sends the claim, applies the answer and fetches the list again. Statuses
 * and points therefore change on screen only through a new list. Rows and markers reach the shared
 * sprites through `Quest_UI_base`, which must be set before they are filled.
 */
#include "screens/home/daily_quest.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/widgets/box.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "screens/home/reward_slot.h"
#include "ui/fixed_rows.h"
#include "ui/ui_text_local.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"main_mission",
     "mission_group_ID mission_group_index mission_index_key refernce_mission_reward_column_id_1 "
     "refernce_mission_reward_const_id_1 mission_reward_id_1 mission_reward_value_1 mission_reach_value "
     "refernce_mission_title_text mission_title_text refernce_mission_sub_text mission_sub_text "
     "refernce_mission_reward_const_id_2 mission_reward_id_2 mission_reward_value_2 "
     "refernce_mission_reward_const_id_3 mission_reward_id_3 mission_reward_value_3"},
}};

}  // namespace

REGISTER_COMPONENT(UI_DailyQuest, UI_QuestMid, DailyPoint, RefreshText, ScrollFill, listView, MakingList, btnBg, icons,
                   BGs);
REGISTER_COMPONENT(UI_Quest_Daily_Quest_Slot, Component, TypeTxt, NameTxt, RewardPointCountTxt, ProgressTxt, BtnTextTxt,
                   DetailProgress, Reward, RewardObj, BtnImg, On_Click_RewardBtn);
REGISTER_COMPONENT(UI_Quest_Marking_Slot, Component, Point, BG, Btn, On_Click_RewardBtn);

namespace {

constexpr int QuestPoints = 207;
constexpr int RewardsPerQuest = 3;
// Indexed by claim status: 6004 for not reached, 6005 for ready, 6218 for received. The progress
// text and the button both use it.
constexpr std::array StatusTexts{6004, 6005, 6218};
/// {0} of {1}: the count so far and the target.
constexpr int ProgressFormat = 6011;
/// A milestone's frame is drawn this much smaller than its picture.
constexpr float FrameReduction = 1.5f;

// Guards the arrays that are indexed by status. A status outside 0 to 2 leaves the texts and
// sprites as they were.
bool isKnownStatus(int status) { return status >= claimStatus::NotReached && status <= claimStatus::Received; }

}  // namespace

bool setQuestCurrency(const Ref<Image>& image, int constId) {
    const bool pictured = constId == 302 || constId == 311 || constId == 313;
    return pictured && showCurrencyIcon(image, constId);
}

bool showQuestCurrency(const Ref<Image>& image, int constId) {
    if (!setQuestCurrency(image, constId)) return false;
    image->setActive(true);
    return true;
}

// Builds the column names from the number, so the row must have been selected with those columns.
// A row from `findMilestone` holds reward 1 only.
Reward missionReward(const Row& mission, int number) {
    return {mission[concat("mission_reward_id_", number)].asInt(),
            mission[concat("refernce_mission_reward_const_id_", number)].asInt(),
            mission[concat("mission_reward_value_", number)].asInt()};
}

// Milestones are found by their index key, whereas quest rows are found by their group index. The
// result is empty when no row matches.
std::optional<Row> findMilestone(int groupId, int indexKey) {
    return keptRow(
        masterDb().query("select refernce_mission_reward_column_id_1, refernce_mission_reward_const_id_1, "
                         "mission_reward_id_1, mission_reward_value_1, mission_reach_value from main_mission "
                         "where mission_group_ID = ? and mission_index_key = ?",
                         groupId, indexKey),
        RepeatedRow::Last);
}

// The layout holds a full bar.
void UI_DailyQuest::onCreate() {
    layOut(*node());
    // Read after the layout has run and before `SetDailyQuestPoint` first changes the width; each
    // later fill is a share of this value.
    ScrollBarWidth = ScrollFill->node()->size().x;
    SetDailyQuestPoint(0);
}

// Only prepares the texts and sends the request. The screen becomes active in
// `SendDailyQuestList_Res`, once there is something to show.
void UI_DailyQuest::Open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setText(RefreshText, m_Dic_Format.fill(6008, 0));
    SendDailyQuestList();
}

// Loading the list takes a claim hold too, so a tap on a row that is about to be replaced sends
// nothing.
void UI_DailyQuest::SendDailyQuestList() {
    send(this, ApiRequest::GetUrl("/mission/dailylist"), &UI_DailyQuest::SendDailyQuestList_Res,
         {.finished = m_claims.hold()});
}

void UI_DailyQuest::SendDailyQuestList_Res(const DailyListRes& answer) {
    SetDailyQuestList(answer);
    setActive(true);
}

void UI_DailyQuest::SetDailyQuestList(const DailyListRes& answer) {
    // Stored first, because the list view fills its rows from `ListData` through `OnUpdate`.
    ListData = answer;
    SetDailyQuestPoint(ListData.data.current_point);
    ListCount = int(ListData.data.quest_list.size());
    // The list view is initialised once, by the first answer that has quests; later answers only
    // change its count. An empty first answer leaves `mIs_FirstActive` set, so the initialisation
    // waits for a list with entries.
    if (!mIs_FirstActive) {
        SetListItemTotalCount(ListCount);
    } else if (ListCount > 0) {
        listView->init(ListCount, this, &UI_DailyQuest::OnUpdate);
        mIs_FirstActive = false;
    }
    SetDailyPointReward();
}

// Both the bar and the number stop at 150: 75 points fill half the bar, and 180 show as 150 with a
// full bar.
void UI_DailyQuest::SetDailyQuestPoint(int points) {
    DailyQuestPoint = std::min(points, int(MaxDailyPoint));
    ScrollFill->node()->setWidth(ScrollBarWidth * float(DailyQuestPoint) / MaxDailyPoint);
    DailyPoint->setText(toText(DailyQuestPoint));
}

void UI_DailyQuest::SetListItemTotalCount(int count) {
    ListCount = std::max(count, 0);
    listView->setItemCount(ListCount);
}

Ref<Node> UI_DailyQuest::OnUpdate(ListView& list, int index) {
    if (index < 0 || index >= ListCount) return {};
    const Ref<UI_Quest_Daily_Quest_Slot> row = list.newItem<UI_Quest_Daily_Quest_Slot>("QuestSlot");
    // Set before the data, because `SetBtnStatus` takes its sprite from the owner.
    row->Quest_UI_base = this;
    row->SetDailyQuestData(ListData.data.quest_list.at(size_t(index)));
    return row->node();
}

void UI_DailyQuest::SetDailyPointReward() {
    fillRows(MakingList, ListData.data.box_list, [this](UI_Quest_Marking_Slot& marker, const auto& box) {
        marker.Quest_UI_base = this;
        // Must come before `SetPos`: it looks up the milestone's threshold, from which the
        // position is calculated.
        marker.SetIcon(box.mission_group_ID, box.mission_index_key, box.status);
        marker.SetPos(MaxDailyPoint, ScrollBarWidth);
    });
}

void UI_DailyQuest::SendDailyQuestReward(int groupId, int groupIndex, int indexKey) {
    // Drops the tap while a claim or a list request is still under way, so that one reward is not
    // requested twice.
    if (m_claims.held()) return;
    const JsonObject keys{
        {"mission_group_ID", groupId}, {"mission_group_index", groupIndex}, {"mission_index_key", indexKey}};
    send(this, ApiRequest::receivedailyReward(keys), &UI_DailyQuest::SendDailyQuestReward_Res,
         reloadAfterFailedClaim());
}

Otherwise UI_DailyQuest::reloadAfterFailedClaim() {
    Otherwise otherwise = reloadingOtherwise([this] { SendDailyQuestList(); });
    // This hold covers the claim itself; the reload takes its own in `SendDailyQuestList`.
    otherwise.finished = m_claims.hold();
    return otherwise;
}

// Applies what was earned, then asks for the list again instead of changing the claimed entry
// here. Both kinds of claim end this way.
void UI_DailyQuest::SendDailyQuestReward_Res(const loginRes& answer) {
    applyClaim(answer);
    SendDailyQuestList();
}

void UI_DailyQuest::sendAchievementsReward(int groupId, int indexKey) {
    if (m_claims.held()) return;
    // Remembered for `sendAchievementsReward_Res`, which needs them to tell the popup which
    // milestone was claimed. The check above keeps a second tap from overwriting them before the
    // answer arrives.
    m_Group_ID = groupId;
    m_Index_Key = indexKey;
    send(this, ApiRequest::achievementsreward({{"mission_group_ID", groupId}, {"mission_index_key", indexKey}}),
         &UI_DailyQuest::sendAchievementsReward_Res, reloadAfterFailedClaim());
}

void UI_DailyQuest::sendAchievementsReward_Res(const loginRes& answer) {
    SendDailyQuestReward_Res(answer);
    // Opens as soon as the claim is applied; it does not wait for the list request that was just
    // sent.
    m_UI_Quest->m_UI_Popup->OpenDailyPoint(m_Group_ID, m_Index_Key);
}

void UI_Quest_Daily_Quest_Slot::SetDailyQuestData(const DailyListRes::Quest_list& quest) {
    // All four at the first fill: a row keeps the language it was first filled in.
    m_Dic_Format.read({StatusTexts[0], StatusTexts[1], StatusTexts[2], ProgressFormat});
    resetStaticTexts(*this, RepeatedRow::Last);
    // Must be stored before the call below, which ends in `SetProgress` and reads the status and
    // count from `m_quest`.
    m_quest = quest;
    SetQurestIndexData(quest.mission_group_ID, quest.mission_group_index);
    SetBtnStatus(quest.status);
}

// Fills all that comes from the master row. Without such a row the target is 0 and no reward slot
// is shown. The target is stored before the name and the progress are set, because both print it.
void UI_Quest_Daily_Quest_Slot::SetQurestIndexData(int groupId, int groupIndex) {
    const auto mission =
        keptRow(masterDb().query("select refernce_mission_title_text, mission_title_text, refernce_mission_sub_text, "
                                 "mission_sub_text, mission_reach_value, refernce_mission_reward_const_id_1, "
                                 "mission_reward_id_1, mission_reward_value_1, refernce_mission_reward_const_id_2, "
                                 "mission_reward_id_2, mission_reward_value_2, refernce_mission_reward_const_id_3, "
                                 "mission_reward_id_3, mission_reward_value_3 from main_mission where "
                                 "mission_group_ID = ? and mission_group_index = ?",
                                 groupId, groupIndex),
                RepeatedRow::Last);
    const auto column = [&](const char* name) { return mission ? (*mission)[name].asInt() : 0; };
    m_mission_reach_value = column("mission_reach_value");
    SetQuestName(column("refernce_mission_title_text"), column("mission_title_text"),
                 column("refernce_mission_sub_text"), column("mission_sub_text"));

    // A row can be filled more than once, so the points and the slot counter start afresh;
    // `CleanRestSlot` then hides the slots that this quest does not use.
    RewardPointCountTxt->setText("");
    currentSlot = 0;
    for (int number = 1; mission && number <= RewardsPerQuest; ++number) SetRewardSlot(missionReward(*mission, number));
    CleanRestSlot();
    SetProgress();
}

void UI_Quest_Daily_Quest_Slot::SetQuestName(const Cell& titleReference, const Cell& titleId, const Cell& taskReference,
                                             const Cell& taskId) {
    logReferencedText(LogLevel::Warning, titleReference, titleId, RepeatedRow::Last);
    setText(TypeTxt, referencedText(titleReference, titleId, RepeatedRow::Last).value_or(""));
    logReferencedText(LogLevel::Warning, taskReference, taskId, RepeatedRow::Last);
    const std::string task = referencedText(taskReference, taskId, RepeatedRow::Last).value_or("");
    // The target replaces {0} in the task: "Win {0} battles" with a target of 3 reads "Win 3
    // battles". With a target below 1 the text is used as it stands.
    setText(NameTxt, m_mission_reach_value >= 1 ? formatText(task, m_mission_reach_value) : task);
}

// Puts one reward where it belongs. If reward 1 is constant 207 with amount 10, reward 2 an item
// and reward 3 all zeros, the points text reads 10, the item takes slot 0 and the third is
// skipped. `currentSlot` ends at 1, and the slots from there on are hidden.
void UI_Quest_Daily_Quest_Slot::SetRewardSlot(const ::Reward& reward) {
    if (reward.itemId == 0 && reward.constId == 0) return;
    if (reward.itemId < 1 && reward.constId == QuestPoints) return RewardPointCountTxt->setText(toText(reward.amount));

    RewardObj.at(currentSlot)->setActive(true);
    const Ref<Image> icon = Reward.at(currentSlot++);
    if (reward.itemId >= 1) {
        showItemIcon(icon, *dataManager().itemInfo(reward.itemId));
    } else if (!showQuestCurrency(icon, reward.constId)) {
        // A constant without a picture still uses up its slot, but hides the image so that an
        // earlier quest's icon does not remain there.
        icon->setActive(false);
    }
}

void UI_Quest_Daily_Quest_Slot::CleanRestSlot() {
    for (size_t index = currentSlot; index < RewardObj.size(); ++index) RewardObj[index]->setActive(false);
}

void UI_Quest_Daily_Quest_Slot::SetProgress() {
    if (isKnownStatus(m_quest.status)) setText(ProgressTxt, m_Dic_Format[StatusTexts.at(size_t(m_quest.status))]);
    DetailProgress->setText(m_Dic_Format.fill(ProgressFormat, m_quest.state, m_mission_reach_value));
}

void UI_Quest_Daily_Quest_Slot::SetBtnStatus(int status) {
    if (!isKnownStatus(status)) return;
    BtnImg->setSprite(Quest_UI_base->btnBg.at(size_t(status)));
    setText(BtnTextTxt, m_Dic_Format[StatusTexts.at(size_t(status))]);
}

void UI_Quest_Daily_Quest_Slot::On_Click_RewardBtn() {
    if (m_quest.status != claimStatus::Ready) return;
    // A quest is identified by its group and group index; the list gives it no index key, so 0 is
    // sent.
    Quest_UI_base->SendDailyQuestReward(m_quest.mission_group_ID, m_quest.mission_group_index, 0);
}

void UI_Quest_Marking_Slot::SetIcon(int groupId, int indexKey, int status) {
    m_mission_group_ID = groupId;
    m_mission_index_key = indexKey;
    m_status = status;
    SetPoint();
    if (isKnownStatus(status)) {
        const SpritePtr& frame = Quest_UI_base->BGs.at(status == claimStatus::Ready ? 1 : 0);
        BG->setSprite(frame);
        // Restores the picture's own size before dividing. Without this each refresh would shrink
        // the frame again: 90 to 60, then to 40.
        BG->setNativeSize();
        BG->node()->setSize(BG->node()->size() / FrameReduction);
    }
    // Index keys start at 1 and own two pictures each, before and after receiving: key 1 uses 0
    // and 1, key 2 uses 2 and 3, key 3 uses 4 and 5.
    Btn->setSprite(Quest_UI_base->icons.at(size_t(2 * indexKey - (status == claimStatus::Received ? 1 : 2))));
}

void UI_Quest_Marking_Slot::SetPoint() {
    const auto milestone = findMilestone(m_mission_group_ID, m_mission_index_key);
    // Without a master row the marker keeps the threshold it had.
    if (milestone) m_point = (*milestone)["mission_reach_value"].asInt();
    Point->setText(toText(m_point));
}

// Places the marker at its threshold's share of the bar: on a bar 600 wide, 50 of 150 points lie
// 200 from the start. `StartPosX` was saved at creation, so repeated calls do not add up; the
// height is kept.
void UI_Quest_Marking_Slot::SetPos(float maxPoints, float barWidth) {
    node()->setAnchoredPosition({StartPosX + float(m_point) * barWidth / maxPoints, node()->anchoredPosition().y});
}

void UI_Quest_Marking_Slot::On_Click_RewardBtn() {
    // The campaign popup opens whatever the marker's status is, and receives the points shown on
    // the bar. Other milestones react only when their reward is ready.
    if (m_mission_index_key == CampaignKey) {
        Quest_UI_base->m_UI_Quest->m_UI_Popup->OpenCampagin(Quest_UI_base->DailyQuestPoint);
    } else if (m_status == claimStatus::Ready) {
        Quest_UI_base->sendAchievementsReward(m_mission_group_ID, m_mission_index_key);
    }
}
