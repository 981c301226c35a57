/*
 * Drives three of the arena's tabs: the opponents with their ticket sale, the ranking and the
 * match history. Each tab first hides its fixed rows, then sends a GET request and fills the rows
 * when the answer arrives. A refused request is only logged, so the rows then stay hidden. Player
 * rows are given the arena panel, through which their own buttons reach the ticket sale and the
 * team view.
 */
#include "screens/adventure/league_tabs.h"

#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/prices.h"
#include "engine/widgets/box.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/answer_log.h"
#include "screens/adventure/pvp_mode.h"
#include "screens/adventure/pvp_user.h"
#include "ui/buy_resource_popup.h"
#include "ui/emerald_offer.h"
#include "ui/fixed_rows.h"
#include "ui/texts.h"

REGISTER_COMPONENT(pvp_User_List, UI_base, m_PvpMode, m_Array_pvp_User, m_pvp_my_info, m_PvpCount, m_CountAdd,
                   m_Refresh, OnClick_Pvp_Charge);
REGISTER_COMPONENT(pvp_Ranking, UI_base, m_PvpMode, m_pvp_my_info, m_Array_pvp_User, listView);
REGISTER_COMPONENT(pvp_Record, UI_base, m_PvpMode, m_Array_pvp_user_Record, m_Content, m_EmptyNote);
REGISTER_COMPONENT(pvp_user_Record, UI_base, m_User_Name, m_Value_Text, m_Date_Text, m_Win, m_Lose, m_Arrow,
                   m_pvp_Record, m_Icon, m_User_Power);
OPTIONAL_FIELDS(pvp_user_Record, m_Icon, m_User_Power);

namespace {

constexpr int Emeralds = 302, TicketPrices = 252;
constexpr int TicketQuestion = 303;
constexpr float HistoryMargin = 10;

// The panel has to be set before the row can be pressed, since both of its buttons go through
// `m_PvpMode`.
void showPlayer(pvp_User& row, const Vs_list& entry, const Ref<PvpMode>& panel) {
    row.m_PvpMode = panel;
    row.UserData(entry);
    row.SetText();
}

void showPlayers(const std::vector<Ref<pvp_User>>& rows, const std::vector<Vs_list>& entries,
                 const Ref<PvpMode>& panel) {
    fillRows(rows, entries, [&](pvp_User& row, const Vs_list& entry) { showPlayer(row, entry, panel); });
}

}  // namespace

// Keeps the ticket text as a pattern for `showTickets` to fill in. It must therefore run before
// the list is requested, which is the order `openTab` follows.
void pvp_User_List::SetText() {
    // One row of sub-queries: of a repeated id the first row counts.
    m_PvpCount_string = masterText("string_ui", 2015, RepeatedRow::First);
    setTexts("string_ui", {{108, m_CountAdd}, {8005, m_Refresh}}, RepeatedRow::First);
    useLanguageFont({m_PvpCount});
}

void pvp_User_List::SetData() {
    setAllActive(m_Array_pvp_User, false);
    send(this, ApiRequest::GetUrl("/fightleague/list"), &pvp_User_List::fightleaguelistRes, {.refused = logAnswer});
}

void pvp_User_List::Open() {
    UI_base::Open();
    setAllActive(m_PvpMode->m_Array_Pvp, true);
}

// The tickets shown come from this answer, while `pvp_User::PlayPvp` checks the count in the held
// `Info`.
void pvp_User_List::fightleaguelistRes(const fightleagueListRes& answer) {
    const auto& data = answer.data;
    m_pvp_my_info->UserData(data.my_rank);
    m_pvp_my_info->SetText();
    Debug::LogWarning("장착된 아이콘 : ", userData().m_Info.active_profile_icon);
    // The player's own icon is turned into text and looked up as a character id, whereas an
    // opponent's icon is first tried as a picture name.
    m_pvp_my_info->showFace(toText(data.info.active_profile_icon));
    showPlayers(m_Array_pvp_User, data.vs_list, m_PvpMode);
    m_PvpMode->SetReward(data.reward_remain_sec);
    showTickets(data.info.fight_league_chance);
}

void pvp_User_List::showTickets(int count) { m_PvpCount->setText(formatText(m_PvpCount_string, count)); }

// Prices the next purchase: after two purchases the use count is 2, so the price for 3 is looked
// up. The price is stored because the balance check needs it again once the player has agreed.
void pvp_User_List::Pvp_Charge() {
    const Info& info = userData().m_Info;
    m_buy_pvp_Ticket_Value = risingPrice(TicketPrices, info.fight_league_use_count + 1, RepeatedRow::First);
    // Read with the balance line as one row of sub-queries: of a repeated id the first row counts.
    const std::string question = masterText("string_msg", TicketQuestion, RepeatedRow::First);
    offerForEmeralds(formatText(question, m_buy_pvp_Ticket_Value), RepeatedRow::First,
                     [this] { purchaseFightLeagueChance(); });
}

// The stored price serves only this balance check and is not sent. When the check returns false,
// no request goes out.
void pvp_User_List::purchaseFightLeagueChance() {
    if (!Buy_Resource_Popup::Check_Const_ResourcePopup(Emeralds, m_buy_pvp_Ticket_Value)) return;
    send(this, ApiRequest::PurchaseFightLeagueChance(), &pvp_User_List::PurchaseFightLeagueChanceRes,
         {.refused = logAnswer});
}

// The answer must be applied first, because the ticket count is then read from the held `Info`.
void pvp_User_List::PurchaseFightLeagueChanceRes(const loginRes& answer) {
    applyHoldings(answer, Holdings::Info);
    showTickets(userData().m_Info.fight_league_chance);
}

void pvp_Ranking::SetData() {
    setAllActive(m_Array_pvp_User, false);
    send(this, ApiRequest::GetUrl("/fightleague/ranking"), &pvp_Ranking::fightleaguelistRes, {.refused = logAnswer});
}

void pvp_Ranking::Open() {
    setAllActive(m_PvpMode->m_Array_Ranking, true);
    UI_base::Open();
}

// The whole answer is kept because `OnUpdate` reads its entries later, by index. Without a rank
// list only the player's own row is updated: the other rows stay hidden and the reward countdown
// is left as it was.
void pvp_Ranking::fightleaguelistRes(const fightleagueListRes& answer) {
    _fightleagueListRes = answer;
    logAnswer(answer);
    m_pvp_my_info->UserData(answer.data.my_rank);
    if (!answer.data.rank_list) return;
    showPlayers(m_Array_pvp_User, *answer.data.rank_list, m_PvpMode);
    m_PvpMode->SetReward(answer.data.reward_remain_sec);
}

// Needs a kept answer with a rank list and an index below its size, as `value()` and `at()` throw
// otherwise. A negative index gives an empty reference.
Ref<Node> pvp_Ranking::OnUpdate(ListView& list, int index) {
    if (index < 0) return {};
    const auto row = list.newItem<pvp_User>("Rank_user");
    showPlayer(*row, _fightleagueListRes.data.rank_list.value().at(index), m_PvpMode);
    return row->node();
}

// The request goes out here, as `SetData` does nothing in this tab. The note for an empty history
// stays hidden until an answer has really brought no matches, so a refusal doesn't show it.
void pvp_Record::Create() {
    setAllActive(m_Array_pvp_user_Record, false);
    m_EmptyNote->setActive(false);
    const auto refused = [this](const Response& answer) {
        logAnswer(answer);
        fitContent();
    };
    send(this, ApiRequest::GetUrl("/fightleague/history"), &pvp_Record::fightleague_historyRes, {.refused = refused});
}

void pvp_Record::Open() {
    UI_base::Open();
    setAllActive(m_PvpMode->m_Array_record, true);
}

void pvp_Record::fightleague_historyRes(const ::fightleague_historyRes& answer) {
    fillRows(m_Array_pvp_user_Record, answer.data.history, [](pvp_user_Record& row, const History& match) {
        row.SetText();
        row.SetData(match);
    });
    m_EmptyNote->setActive(answer.data.history.empty());
    fitContent();
}

// Sums the heights of the active rows only, after the layout has run. Three active rows of 120
// give 10 + 360 = 370, and with no active row the content is just the margin of 10.
void pvp_Record::fitContent() {
    layOut(*m_Content);
    float height = HistoryMargin;
    for (const auto& row : m_Array_pvp_user_Record) {
        if (row->activeSelf()) height += row->node()->size().y;
    }
    m_Content->setHeight(height);
}

void pvp_user_Record::SetText() { useLanguageFont({m_User_Name, m_Value_Text, m_Date_Text}); }

// The sign of the value chooses the arrow and the text shows only its size: -15 lights the first
// arrow and reads "15", while 0 lights neither and reads "-". The value is widened before
// `std::abs`, since the lowest 32-bit number has no positive counterpart in an `int`.
void pvp_user_Record::SetData(const History& match) {
    m_Win->setActive(match.win);
    m_Lose->setActive(!match.win);
    m_Arrow.at(0)->setActive(match.value < 0);
    m_Arrow.at(1)->setActive(match.value > 0);
    m_Value_Text->setText(match.value == 0 ? "-" : toText(std::abs(int64_t(match.value))));
    m_User_Name->setText(match.nickname);
    m_Date_Text->setText(match.date);
}
