/*
 * Switches the arena panel between its four tabs, runs the countdown to the league reward and
 * fills the pages of a message popup. A switch first hides the nodes of all tabs, then prepares
 * the chosen tab, whose own `Open` shows its nodes again. The countdown belongs to the panel and
 * not to a tab: tabs pass the remaining seconds from their answers to `SetReward`, which starts it
 * anew.
 */
#include "screens/adventure/pvp_mode.h"

#include "app/sounds.h"
#include "screens/adventure/league_shop.h"
#include "screens/adventure/league_tabs.h"
#include "ui/countdown.h"
#include "ui/fixed_rows.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(PvpMode, UI_base, m_pvp_User_List, m_pvp_Record, m_pvp_Ranking, m_pvp_Shop, m_Array_Pvp,
                   m_Array_record, m_Array_Ranking, m_Array_Shop, m_Reward, m_Reward_Text, m_Title_Text, m_Pvp_Text,
                   m_OnPvp_Text, m_Record_Text, m_OnRecord_Text, m_Rank_Text, m_OnRank_Text, m_pvpShop_Text,
                   m_OnpvpShop_Text, m_pvp_popup, OnClick_pvp, OnClick_record, OnClick_Ranking, OnClick_Shop);
REGISTER_COMPONENT(pvp_popup, UI_base, m_Array_Menu_Obj, m_Menu_1_Text, m_Menu_1_Btn_Text, m_Menu_2_Text,
                   m_Menu_2_Btn_Text, m_Menu_3_Text);

namespace {

// `SetText` comes before `SetData` because an answer may need texts prepared there, such as the
// ticket pattern of `pvp_User_List`. `TabInit` must have run already, as a tab's `Open` hides
// nothing of the others.
template <class Tab>
void openTab(Tab& tab) {
    tab.Create();
    tab.SetText();
    tab.SetData();
    tab.Open();
}

}  // namespace

void PvpMode::SetText() {
    // One row of sub-queries: of a repeated id the first row counts.
    setTexts("string_ui",
             {{2007, m_Reward},
              {2002, m_Title_Text},
              {2003, m_Pvp_Text},
              {2003, m_OnPvp_Text},
              {2004, m_Record_Text},
              {2004, m_OnRecord_Text},
              {2005, m_Rank_Text},
              {2005, m_OnRank_Text},
              {2006, m_pvpShop_Text},
              {2006, m_OnpvpShop_Text}},
             RepeatedRow::First);
    m_Pvp_Text->setFont(Font::Japanese);  // in every language
    resetStaticTexts(*this, RepeatedRow::Last);
}

void PvpMode::TabInit() {
    for (const auto* group : {&m_Array_Pvp, &m_Array_record, &m_Array_Ranking, &m_Array_Shop})
        setAllActive(*group, false);
}

void PvpMode::pvp() {
    TabInit();
    openTab(*m_pvp_User_List);
}

void PvpMode::record() {
    TabInit();
    openTab(*m_pvp_Record);
}

// `pvp_Ranking` declares no `SetText`, which `openTab` would call, so its steps are written out.
void PvpMode::Ranking() {
    TabInit();
    m_pvp_Ranking->Create();
    m_pvp_Ranking->SetData();
    m_pvp_Ranking->Open();
}

void PvpMode::Shop() {
    TabInit();
    openTab(*m_pvp_Shop);
}

// Only presses come through here. `Create` calls `pvp` directly, so the first tab opens without
// the click sound.
void PvpMode::pressTab(void (PvpMode::*showTab)()) {
    playMenuClick();
    (this->*showTab)();
}

// The running countdown is stopped first, or two of them would write to the same label.
void PvpMode::SetReward(int seconds) {
    m_Time = seconds;
    m_co_RewardTimeStart.stop();
    // An answer may come after the panel has been closed.
    if (activeInHierarchy()) m_co_RewardTimeStart = startRoutine(RewardTimeStart());
}

Routine PvpMode::RewardTimeStart() {
    co_await countDown(m_Time, [this](int64_t left) {
        m_Time = int(left);
        m_Reward_Text->setText(clockText(left));
    });
    m_Time = 0;
}

// A page's message and button are read as one row of sub-queries: of a repeated id the first row counts.
void pvp_popup::SetText() {
    const auto first = [](std::string_view table, int id, const Ref<Text>& label) {
        setTexts(table, {{id, label}}, RepeatedRow::First);
    };
    // `SetIndex` has to come before this call, since only the texts of the page in `m_Index` are
    // filled. An index outside 0 to 2 changes nothing.
    if (m_Index == 0) {
        first("string_msg", 1005, m_Menu_1_Text);
        first("string_ui", 1006, m_Menu_1_Btn_Text);
    } else if (m_Index == 1) {
        first("string_msg", 303, m_Menu_2_Text);
        first("string_ui", 1101, m_Menu_2_Btn_Text);
    } else if (m_Index == 2) {
        first("string_msg", 1007, m_Menu_3_Text);
    }
}

// Hides every page along with the popup, so that the one shown last is not still active at the
// next opening.
void pvp_popup::Close() {
    setAllActive(m_Array_Menu_Obj, false);
    UI_base::Close();
}
