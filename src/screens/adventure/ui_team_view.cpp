/*
 * Shows a league opponent's line-up one page at a time and turns between the pages. Init goes back
 * to the first page and empties the panels, and SetData stores the list and the title, but neither
 * of them fills the page. Init_Team_Page does that from m_List_EnemyUnit, so SetData has to come
 * before it and before a page turn.
 */
#include "screens/adventure/ui_team_view.h"

#include "data/unit.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "screens/adventure/league_records.h"
#include "ui/member_slot.h"
#include "ui/resolution.h"
#include "ui/texts.h"

REGISTER_COMPONENT(UI_TeamView_UnitPanel, Component, m_NumBer, m_Power, m_Icon, m_Rank);
REGISTER_COMPONENT(UI_TeamView, UI_base, m_Array_Unit_Panel, m_Team_Panel, m_Title, m_Team, m_Canvas, Prev, Next);

void UI_TeamView_UnitPanel::Init() {
    m_Unit = nullptr;
    SetData();
}

void UI_TeamView_UnitPanel::SetData() {
    if (m_Unit) Debug::LogWarning(m_Unit->m_character_model_name);
    showMember(m_Unit.get(), m_Icon, m_Rank, m_Power);
}

void UI_TeamView::SetCamera() { useUiCamera(m_Canvas); }

void UI_TeamView::Init() {
    m_Current_Team_Index = 0;
    for (const auto& panel : m_Array_Unit_Panel) panel->Init();
}

void UI_TeamView::SetData(std::shared_ptr<UnitList> lineUp, const Vs_list& opponent) {
    m_List_EnemyUnit = std::move(lineUp);
    setText(m_Title, opponent.nickname);
    useLanguageFont({m_Team});
}

void UI_TeamView::Init_Team_Page() {
    const int page = m_Current_Team_Index;
    m_Team_Panel.at(0)->setActive(page == 0);
    m_Team_Panel.at(1)->setActive(page == 1);
    // Read with the page's other texts as one row of sub-queries: of a repeated id the first row counts.
    m_Team->setText(formatText(masterText("string_ui", page == 0 ? Cell(880) : Cell("880_b"), RepeatedRow::First)));
    for (int position = 0; position < SlotsPerPage; ++position) {
        // The second page's third cell is slot 1 * 6 + 2 = 8, yet its number comes from position
        // 2, so both pages count alike.
        const int slot = page * SlotsPerPage + position;
        UI_TeamView_UnitPanel& panel = *m_Array_Unit_Panel.at(slot);
        setText(panel.m_NumBer, positionText(position));
        const auto member = std::ranges::find(*m_List_EnemyUnit, slot, &Unit::m_Organization_SortOrder_Battle);
        // A slot without a member gets null, or its panel would keep the unit of an earlier
        // line-up.
        panel.m_Unit = member != m_List_EnemyUnit->end() ? *member : nullptr;
        panel.SetData();
    }
}

void UI_TeamView::turnTo(int page) {
    // Prev on the first page redraws nothing.
    if (std::exchange(m_Current_Team_Index, page) != page) Init_Team_Page();
}
