/*
 * Fills the player rows of the arena and leads from an opponent's row to a battle or to the view
 * of that opponent's team. Both buttons request the line-up, and the accepted answer is turned
 * into units by `buildLineUp`. That reads the unit templates, builds a unit per usable record,
 * gives out the slots and keeps the units with a slot in `m_List_EnemyUnit`. The battle then takes
 * a copy of this list, while the team view shares it.
 */
#include "screens/adventure/pvp_user.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "battle/battle_manager.h"
#include "battle/view/battle_ui.h"
#include "data/data_manager.h"
#include "engine/core/numbers.h"
#include "engine/widgets/image.h"
#include "net/answer_log.h"
#include "screens/adventure/adventure.h"
#include "screens/adventure/league_tabs.h"
#include "screens/adventure/pvp_mode.h"
#include "screens/adventure/ui_team_view.h"
#include "screens/home/game_main_ui.h"
#include "ui/league_rank.h"
#include "ui/texts.h"

REGISTER_COMPONENT(LeagueRow, Component, m_Icon, m_HighRank, m_User_Name, m_User_Power, m_NormalRank_Text,
                   m_NormalRank);
REGISTER_COMPONENT(pvp_my_info, LeagueRow, m_Edit_Text);
REGISTER_COMPONENT(pvp_User, LeagueRow, m_pvp_Text, OnClick_PlayPvp, TeamView);
OPTIONAL_FIELDS(pvp_User, m_pvp_Text);

namespace {

constexpr int LineUpSlots = 12;

/// None for a spirit or an unknown id. The templates must have been read.
UnitPtr buildOpponent(const Character& record) {
    DataManager& store = dataManager();
    const auto base = store.m_Dic_Unit_info.find(record.character_id);
    if (base == store.m_Dic_Unit_info.end() || base->second->m_Type != CharacterKind) return {};
    const UnitPtr unit = std::make_shared<EnemyUnit>();
    unit->Create();
    unit->takeTemplate(*base->second);
    store.Unit_CreateData(unit, record);
    return unit;
}

}  // namespace

void LeagueRow::showStanding(const std::string& nickname, int rank, int64_t power) {
    m_User_Name->setText(nickname);
    showRank(rank, rank <= LastMedalRank, m_NormalRank, m_NormalRank_Text, m_HighRank);
    m_User_Power->setText(toText(power));
}

// The picture's name is built from the character's model name, so a model called "knight" is
// looked up as "power_knight".
void LeagueRow::showFace(const std::string& characterId) {
    for (const Row& row :
         masterDb().query("SELECT character_model_name FROM character WHERE character_ID = ?", characterId))
        showArt(m_Icon, Art::Game, "power_" + row["character_model_name"].asString());
}

// Only the rank comes from the caller. The nickname is the held one, and the power is worked out
// here from the player's battle team.
void pvp_my_info::UserData(int rank) {
    showStanding(userData().m_Info.nickname, rank, dataManager().Get_Team_Power(BattleType::BATTLE));
}

void pvp_my_info::SetText() {
    setTexts("string_ui", {{2012, m_Edit_Text}}, RepeatedRow::First, LineBreaks::SlashN);
    useLanguageFont({m_User_Name, m_User_Power});
}

// A row is reused for other opponents, so the previous line-up is dropped here. The entry is kept
// whole because the team view needs it later.
void pvp_User::UserData(const Vs_list& entry) {
    m_Vs_list = entry;
    m_Id = entry.id;
    clearLineUp();
    showStanding(entry.nickname, entry.rank, entry.power);
    // The icon may be a picture name or a character id. For "1001" the picture "power_1001" is
    // tried first, and if that can't be shown, character 1001 is looked up. An entry without an
    // icon leaves the picture as it is.
    if (const auto& icon = entry.active_profile_icon) {
        Debug::LogWarning("뭐지?? : ", *icon);
        if (!showArt(m_Icon, Art::Game, "power_" + *icon)) showFace(*icon);
    }
}

void pvp_User::SetText() {
    if (m_pvp_Text) setTexts("string_ui", {{2021, m_pvp_Text}}, RepeatedRow::First);
    useLanguageFont({m_User_Name, m_User_Power});
}

void pvp_User::OnClick_PlayPvp() {
    playMenuClick();
    PlayPvp();
}

// With no ticket left in the held `Info`, the press leads to the ticket offer and no line-up is
// requested.
void pvp_User::PlayPvp() {
    if (userData().m_Info.fight_league_chance < 1) return m_PvpMode->m_pvp_User_List->Pvp_Charge();
    requestLineUp(&pvp_User::PlayPvpRes);
}

// One view is made at the first press and kept on the panel for all rows. It is closed at once and
// opens only when an answer has filled it.
void pvp_User::TeamView() {
    if (!m_PvpMode->m_UI_TeamView) {
        m_PvpMode->m_UI_TeamView = instantiate(homeUI().Pf_UI_TeamView, homeScene().node());
        m_PvpMode->m_UI_TeamView->Close();
    }
    requestLineUp(&pvp_User::UserTeamRes);
}

void pvp_User::requestLineUp(void (pvp_User::*handler)(const matchinfoRes&)) {
    // No spinner covers this request, so the row may show another opponent by the time of the answer.
    const auto accepted = [this, handler, opponent = m_Id](const matchinfoRes& answer) {
        // The id was copied at the press. If the row asked for "a" and has since been refilled
        // with "b", the answer for "a" is dropped.
        if (opponent == m_Id) (this->*handler)(answer);
    };
    send<matchinfoRes>(this, ApiRequest::GetUrl("/fightleague/matchinfo", {{"match_id", m_Id}}), accepted,
                       {.refused = logAnswer});
}

// The battle manager is shared with the story's boss fights, which set `m_IsBoss` and the boss
// display, so both are reset here. Everything must be in place before `leaveForBattle`. The list
// is copied, so clearing this row later doesn't empty the battle's line-up.
void pvp_User::PlayPvpRes(const matchinfoRes& answer) {
    buildLineUp(answer);
    BattleManager& battle = battleManager();
    battle.m_IsPvp = true;
    battle.m_IsBoss = false;
    battle.m_BattleUI->m_Boss_active->setActive(false);
    battle.m_List_pvpUnit = *m_List_EnemyUnit;
    battle.m_match_id_temp = m_Id;
    Debug::LogWarning("장착유닛 : ", m_List_EnemyUnit->size());
    homeUI().m_Adventure->leaveForBattle();
}

void pvp_User::UserTeamRes(const matchinfoRes& answer) {
    Debug::LogWarning("적군 몇명 ? : ", answer.data.match_info.character.size());
    buildLineUp(answer);
    UI_TeamView& view = *m_PvpMode->m_UI_TeamView;
    view.SetCamera();
    view.Init();
    view.SetData(m_List_EnemyUnit, m_Vs_list);
    view.Init_Team_Page();
    view.Open();
}

// The enemy list is emptied in place and not replaced, so a team view that shares it sees the
// change as well.
void pvp_User::clearLineUp() {
    m_List_TotalUnit.clear();
    m_List_EnemyUnit->clear();
}

// All templates are read in one go before any unit is built, because `buildOpponent` only looks
// them up.
void pvp_User::buildLineUp(const matchinfoRes& answer) {
    clearLineUp();
    const auto& records = answer.data.match_info.character;
    std::vector<int> ids;
    for (const Character& record : records) ids.push_back(record.character_id);
    dataManager().Set_UnitBaseData(ids);
    // A repeated id gives one unit per record, each built from its own.
    for (const Character& record : records) {
        if (const auto unit = buildOpponent(record)) m_List_TotalUnit.push_back(unit);
    }
    Debug::LogWarning(m_List_TotalUnit.size());

    // Slots must be given out before the copy, which keeps only the units marked by `assignSlots`.
    // The stable sort leaves units of the same slot in the order of their records.
    assignSlots(answer.tree["data"]["match_info"]["team"]);
    std::ranges::copy_if(m_List_TotalUnit, std::back_inserter(*m_List_EnemyUnit), &Unit::m_Is_BattleMount);
    std::ranges::stable_sort(*m_List_EnemyUnit, {}, &Unit::m_Organization_SortOrder_Battle);
}

// Each key is a slot and each value a character id. With 0: 105, 1: 230, 2: "null", 3: 118,
// characters 105 and 230 get slots 0 and 1, and 118 gets none because the walk ends at slot 2.
void pvp_User::assignSlots(const Json& team) {
    for (const auto& [key, value] : team.members()) {
        if (value.asString() == "null") break;  // ends the line-up, whatever follows
        const auto slot = tryParseInt(key), id = tryParseInt(value.asString());
        // A pair that isn't numeric, or a slot outside 0 to 11, is passed over and the walk goes
        // on.
        if (!slot || !id || *slot < 0 || *slot >= LineUpSlots) continue;
        // The search doesn't stop at the first match, so every unit with this id gets the slot.
        for (const auto& unit : m_List_TotalUnit) {
            if (unit->m_character_ID != *id) continue;
            unit->m_Is_BattleMount = true;
            unit->m_Organization_SortOrder_Battle = *slot;
            dataManager().SUM_Status(unit);
            Debug::LogWarning(*id, ":", *slot);
        }
    }
}
