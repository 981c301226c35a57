#pragma once

#include "ui/ui_base.h"

class pvp_popup;
class pvp_Ranking;
class pvp_Record;
class pvp_Shop;
class pvp_User_List;
class UI_TeamView;

/// The arena panel. Every switch to a tab asks the server for that tab's list anew.
class PvpMode : public UI_base {
public:
    Ref<pvp_User_List> m_pvp_User_List;
    Ref<pvp_Record> m_pvp_Record;
    Ref<pvp_Ranking> m_pvp_Ranking;
    Ref<pvp_Shop> m_pvp_Shop;
    /// What shows while each tab is the current one.
    std::vector<Ref<Node>> m_Array_Pvp, m_Array_record, m_Array_Ranking, m_Array_Shop;
    Ref<Text> m_Reward, m_Reward_Text, m_Title_Text;
    Ref<Text> m_Pvp_Text, m_OnPvp_Text, m_Record_Text, m_OnRecord_Text, m_Rank_Text, m_OnRank_Text, m_pvpShop_Text,
        m_OnpvpShop_Text;
    /// Seconds until the league reward.
    int m_Time = 0;
    RoutineHandle m_co_RewardTimeStart;
    /// Empty until first used.
    Ref<UI_TeamView> m_UI_TeamView;
    Ref<pvp_popup> m_pvp_popup;

    void Create() { pvp(); }
    void SetText();
    void TabInit();

    void pvp();
    void record();
    void Ranking();
    void Shop();
    void OnClick_pvp() { pressTab(&PvpMode::pvp); }
    void OnClick_record() { pressTab(&PvpMode::record); }
    void OnClick_Ranking() { pressTab(&PvpMode::Ranking); }
    void OnClick_Shop() { pressTab(&PvpMode::Shop); }

    void SetReward(int seconds);
    Routine RewardTimeStart();

protected:
    void onDisable() override { m_co_RewardTimeStart.stop(); }

private:
    void pressTab(void (PvpMode::*showTab)());
};

/// The arena's message popup, of three pages. Nothing opens it.
class pvp_popup : public UI_base {
public:
    std::vector<Ref<Node>> m_Array_Menu_Obj;
    Ref<Text> m_Menu_1_Text, m_Menu_1_Btn_Text, m_Menu_2_Text, m_Menu_2_Btn_Text, m_Menu_3_Text;
    int m_Index = 0;

    void SetIndex(int page) { m_Index = page; }
    void SetText();
    void Close() override;
};
