#pragma once

#include "net/api_request.h"
#include "net/claim_hold.h"
#include "net/response.h"
#include "screens/home/ui_quest.h"
#include "ui/format_texts.h"
#include "ui/item_icons.h"

namespace engine {
class ListView;
}
struct loginRes;

/// The `status` of a quest, a point milestone or a campaign day. Only the server changes it.
namespace claimStatus {
constexpr int NotReached = 0, Ready = 1, Received = 2;
}

/// Sets the picture of emeralds or gold, leaving the image's visibility. Quests picture no other constant: false, and
/// the image stays as it is.
bool setQuestCurrency(const Ref<Image>& image, int constId);
/// The same, and shows the image when it took a picture.
bool showQuestCurrency(const Ref<Image>& image, int constId);
/// Reward 1, 2 or 3 of a `main_mission` row.
Reward missionReward(const Row& mission, int number);
/// What a point milestone reads of its `main_mission` row: its threshold and its first reward; the last of a repeated
/// key.
std::optional<Row> findMilestone(int groupId, int indexKey);

struct DailyListRes : Response {
    struct Quest_list {
        int mission_group_ID = 0, mission_group_index = 0;
        int const_id_1 = 0, value_1 = 0, const_id_2 = 0, value_2 = 0;
        int status = 0;
        int state = 0;  // the count so far
        RECORD(Quest_list, mission_group_ID, mission_group_index, const_id_1, value_1, const_id_2, value_2, status,
               state)
    };
    struct Box_list {
        int mission_group_ID = 0, mission_index_key = 0, status = 0;
        RECORD(Box_list, mission_group_ID, mission_index_key, status)
    };
    struct Data {
        std::vector<Quest_list> quest_list;
        int current_point = 0;
        std::vector<Box_list> box_list;
        RECORD(Data, quest_list, current_point, box_list)
    };

    Data data;
    DERIVED_RECORD(DailyListRes, Response, data)
};

/// A row of the daily list: the key and progress are the server's, all else is the master row's.
class UI_Quest_Daily_Quest_Slot : public Component {
public:
    Ref<UI_DailyQuest> Quest_UI_base;
    Ref<Text> TypeTxt, NameTxt, RewardPointCountTxt, ProgressTxt, BtnTextTxt, DetailProgress;
    /// Slot i holds image i.
    std::vector<Ref<Image>> Reward;
    std::vector<Ref<Node>> RewardObj;
    Ref<Image> BtnImg;

    void SetDailyQuestData(const DailyListRes::Quest_list& quest);
    void On_Click_RewardBtn();

private:
    void SetQurestIndexData(int groupId, int groupIndex);
    void SetQuestName(const Cell& titleReference, const Cell& titleId, const Cell& taskReference, const Cell& taskId);
    void SetRewardSlot(const ::Reward& reward);
    void CleanRestSlot();
    void SetProgress();
    void SetBtnStatus(int status);

    DailyListRes::Quest_list m_quest;
    int m_mission_reach_value = 0;
    size_t currentSlot = 0;
    FormatTexts m_Dic_Format{RepeatedRow::First};
};

/// A milestone on the point bar.
class UI_Quest_Marking_Slot : public Component {
public:
    /// This milestone opens the campaign, and is never claimed itself.
    static constexpr int CampaignKey = 3;

    Ref<UI_DailyQuest> Quest_UI_base;
    Ref<Text> Point;
    Ref<Image> BG, Btn;
    int m_mission_group_ID = 0, m_mission_index_key = 0, m_status = 0, m_point = 0;
    float StartPosX = 0;

    void SetIcon(int groupId, int indexKey, int status);
    void SetPos(float maxPoints, float barWidth);
    void On_Click_RewardBtn();

protected:
    void onCreate() override { StartPosX = node()->anchoredPosition().x; }

private:
    void SetPoint();
};

/// The day's quests, and the bar of the points that they have earned.
class UI_DailyQuest : public UI_QuestMid {
public:
    static constexpr float MaxDailyPoint = 150;

    Ref<Text> DailyPoint, RefreshText;
    Ref<Image> ScrollFill;
    Ref<ListView> listView;
    std::vector<Ref<UI_Quest_Marking_Slot>> MakingList;
    /// A row's button, by status.
    std::vector<SpritePtr> btnBg;
    /// Two for each milestone: before and after its reward is received.
    std::vector<SpritePtr> icons;
    /// A milestone's frame: normal, and ready to claim.
    std::vector<SpritePtr> BGs;

    DailyListRes ListData;
    float ScrollBarWidth = 0;
    int ListCount = 0;
    /// At most a full bar's.
    int DailyQuestPoint = 0;
    bool mIs_FirstActive = true;
    /// The milestone that was claimed last.
    int m_Group_ID = 0, m_Index_Key = 0;

    void Open() override;
    void SendDailyQuestList();
    void DailyQuestReward(int groupId, int groupIndex, int indexKey) {
        SendDailyQuestReward(groupId, groupIndex, indexKey);
    }
    void SendDailyQuestReward(int groupId, int groupIndex, int indexKey);
    void sendAchievementsReward(int groupId, int indexKey);

protected:
    void onCreate() override;

private:
    void SendDailyQuestList_Res(const DailyListRes& answer);
    void SetDailyQuestList(const DailyListRes& answer);
    void SetDailyQuestPoint(int points);
    void SetListItemTotalCount(int count);
    void SetDailyPointReward();
    Ref<Node> OnUpdate(ListView& list, int index);
    void SendDailyQuestReward_Res(const loginRes& answer);
    void sendAchievementsReward_Res(const loginRes& answer);
    /// For a claim that ends other than with code 200.
    Otherwise reloadAfterFailedClaim();

    FormatTexts m_Dic_Format{RepeatedRow::First};
    /// A row or box still showing a claim that has been sent takes no second tap until the list redraws it.
    ClaimHold m_claims;
};
