#pragma once

#include "app/prelude.h"
#include "data/fwd.h"
#include "screens/adventure/league_records.h"

class PvpMode;

/// What the arena shows of any player: rank, face, nickname and power.
class LeagueRow : public Component {
public:
    Ref<Image> m_Icon, m_HighRank;
    Ref<Text> m_User_Name, m_User_Power, m_NormalRank_Text;
    Ref<Node> m_NormalRank;

    /// The picture stays as it is for an unknown character.
    void showFace(const std::string& characterId);

protected:
    void showStanding(const std::string& nickname, int rank, int64_t power);
};

/// The player's own row.
class pvp_my_info : public LeagueRow {
public:
    Ref<Text> m_Edit_Text;

    void UserData(int rank);
    void SetText();
    void PlayPvp() {}
};

/// An opponent. Both of its buttons first fetch the opponent's line-up.
class pvp_User : public LeagueRow {
public:
    /// May be empty.
    Ref<Text> m_pvp_Text;
    Ref<PvpMode> m_PvpMode;
    Vs_list m_Vs_list;
    std::string m_Id;
    /// Every character of the last answer.
    UnitList m_List_TotalUnit;
    /// Those with a slot, in slot order. The team view shares the list.
    std::shared_ptr<UnitList> m_List_EnemyUnit = std::make_shared<UnitList>();

    void UserData(const Vs_list& entry);
    void SetText();

    void OnClick_PlayPvp();
    /// Only asks for the match: the ticket is spent when the next battle begins.
    void PlayPvp();
    void PlayPvpRes(const matchinfoRes& answer);
    void TeamView();
    void UserTeamRes(const matchinfoRes& answer);

private:
    void requestLineUp(void (pvp_User::*handler)(const matchinfoRes&));
    void clearLineUp();
    void buildLineUp(const matchinfoRes& answer);
    void assignSlots(const Json& team);
};
