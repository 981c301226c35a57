#pragma once

#include "screens/adventure/league_records.h"
#include "ui/ui_base.h"

namespace engine {
class ListView;
}
class pvp_my_info;
class pvp_User;
class pvp_user_Record;
class PvpMode;

// None of the three lists replaces the held `Info`.

/// The opponents, and the league tickets.
class pvp_User_List : public UI_base {
public:
    Ref<PvpMode> m_PvpMode;
    std::vector<Ref<pvp_User>> m_Array_pvp_User;
    Ref<pvp_my_info> m_pvp_my_info;
    Ref<Text> m_PvpCount, m_CountAdd, m_Refresh;
    std::string m_PvpCount_string;
    /// In emeralds, as the last purchase popup showed it.
    int m_buy_pvp_Ticket_Value = 0;

    void Create() {}
    void SetText();
    void SetData();
    void Open() override;
    void fightleaguelistRes(const fightleagueListRes& answer);

    void OnClick_Pvp_Charge() { Pvp_Charge(); }
    void Pvp_Charge();
    void purchaseFightLeagueChance();
    void PurchaseFightLeagueChanceRes(const loginRes& answer);

private:
    void showTickets(int count);
};

class pvp_Ranking : public UI_base {
public:
    Ref<PvpMode> m_PvpMode;
    Ref<pvp_my_info> m_pvp_my_info;
    std::vector<Ref<pvp_User>> m_Array_pvp_User;
    /// Has no provider: the player sees the fixed rows.
    Ref<ListView> listView;
    fightleagueListRes _fightleagueListRes;

    void Create() {}
    void SetData();
    void Open() override;
    void fightleaguelistRes(const fightleagueListRes& answer);
    Ref<Node> OnUpdate(ListView& list, int index);
};

/// The recent matches.
class pvp_Record : public UI_base {
public:
    Ref<PvpMode> m_PvpMode;
    std::vector<Ref<pvp_user_Record>> m_Array_pvp_user_Record;
    Ref<Node> m_Content, m_EmptyNote;

    void Create();
    void SetText() {}
    void SetData() {}
    void Open() override;
    void fightleague_historyRes(const ::fightleague_historyRes& answer);

private:
    void fitContent();
};

class pvp_user_Record : public UI_base {
public:
    Ref<Text> m_User_Name, m_Value_Text, m_Date_Text;
    Ref<Node> m_Win, m_Lose;
    /// Down, then up.
    std::vector<Ref<Node>> m_Arrow;
    // Never filled.
    Ref<pvp_Record> m_pvp_Record;
    Ref<Image> m_Icon;
    Ref<Text> m_User_Power;

    void Create() {}
    void SetText();
    void SetData(const History& match);
};
