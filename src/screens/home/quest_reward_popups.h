#pragma once

#include "net/response.h"
#include "screens/home/reward_slot.h"
#include "ui/format_texts.h"

class UI_CampaginRewardPopup;
class UI_QuestPopup;
struct loginRes;

/// Names what a point milestone gave.
class UI_DailyPointRewardPopup : public Component {
public:
    Ref<Text> RewardText, RewardItemName;
    Ref<Image> ItemIcon;
    Ref<UI_QuestPopup> m_UI_Popup;
    /// The milestone shown, and the figures of its `main_mission` row. A key without a row keeps the figures before.
    int m_groupID = 0, m_indexKey = 0;
    int m_refernce_mission_reward_column_id_1 = 0, m_refernce_mission_reward_const_id_1 = 0;
    int m_mission_reward_id_1 = 0, m_mission_reward_value_1 = 0, m_reachValue = 0;

    void SetRewardReslut(int groupId, int indexKey);
    void Open_popup();
    void Close_popup();
    void on_Click_Close_Btn() { Close_popup(); }

private:
    void SetRewardSlot(int constId, int itemId);

    FormatTexts GetItemFormat{RepeatedRow::First};
};

struct CampaignRewardListRes : Response {
    struct Day {
        int idx = 0, item_id = 0, const_id = 0, value = 0, status = 0;
        RECORD(Day, idx, item_id, const_id, value, status)
    };
    struct Reward_list {
        int remain_time = 0;  // seconds
        std::vector<Day> list;
        RECORD(Reward_list, remain_time, list)
    };
    struct Data {
        Reward_list reward_list;
        RECORD(Data, reward_list)
    };

    Data data;
    DERIVED_RECORD(CampaignRewardListRes, Response, data)
};

/// One day of the campaign.
class UI_QuestCampaginRewardSlot : public RewardSlotBase {
public:
    Ref<UI_CampaginRewardPopup> m_UI_Popup;
    /// The mark of a day that is received.
    Ref<Node> GetObject;
    Ref<Text> DayText;
    Ref<Image> RankIcon;
    int m_day = 0, m_status = 0;

    void SetIcon(int day, int itemId, int constId, int amount, int status);
    void On_Click_RewardBtn() { campaignRewardReceive(); }

private:
    void campaignRewardReceive();
    void campaignRewardReceive_res(const loginRes& answer);

    FormatTexts DayFomrat{RepeatedRow::Last};
};

/// The campaign: a reward for each day on which enough quest points are earned.
class UI_CampaginRewardPopup : public Component {
public:
    Ref<Text> Time, Point, Info;
    std::vector<Ref<UI_QuestCampaginRewardSlot>> RewardSlot;
    Ref<UI_QuestPopup> m_UI_Popup;
    CampaignRewardListRes ListData;
    int remainTime = 0;

    void SetPointData(int points) const { Point->setText(toText(points)); }
    void SendCampaginQuestList();
    void Open_popup() const { setActive(true); }
    void Close_popup();
    void On_Close_Btn() { Close_popup(); }
    void Settimer(int seconds);

private:
    void SendCampaginQuestList_Res(const CampaignRewardListRes& answer);
    void SetListData(const CampaignRewardListRes& answer);
    void SetText();
    Routine TimeStart();

    FormatTexts m_Dic_Format{RepeatedRow::First};
    RoutineHandle m_timer;
};
