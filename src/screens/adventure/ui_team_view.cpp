#include "screens/adventure/ui_team_view.h"

#include "app/art_registries.h"
#include "content/assetbundle_mgr.h"
#include "data/unit.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "screens/adventure/league_records.h"
#include "ui/resolution.h"
#include "ui/texts.h"

REGISTER_COMPONENT(UI_TeamView_UnitPanel, Component, m_NumBer, m_Power, m_Icon, m_Rank);
REGISTER_COMPONENT(UI_TeamView, UI_base, m_Array_Unit_Panel, m_Team_Panel, m_Title, m_Team, m_Canvas, Prev, Next);

namespace {

constexpr int SlotsPerPage = 6;

/// The first three positions have texts of their own.
std::string positionText(int position) { return position < 3 ? uiFormat(881 + position) : uiFormat(884, position + 1); }

}  // namespace

void UI_TeamView_UnitPanel::Init() {
    m_Unit = nullptr;
    m_Icon->setSprite({});
    m_Icon->setActive(false);
    m_Rank->setActive(false);
    m_Power->setActive(false);
}

void UI_TeamView_UnitPanel::SetData() {
    if (!m_Unit) return Init();
    Debug::LogWarning(m_Unit->m_character_model_name);
    const std::string picture = "team_" + m_Unit->m_character_model_name;
    const SpritePtr portrait = assetbundleMgr::inst()->LoadFrom<Sprite>("textures", picture);
    if (!portrait) Debug::LogError("스프라이트 없음 : ", picture);
    m_Icon->setSprite(portrait);
    m_Icon->setActive(portrait != nullptr);
    m_Rank->setActive(showArt(m_Rank, Art::Game, "Team_Top_Rank_" + m_Unit->m_Rank));
    m_Power->setText(grouped(m_Unit->m_Power));
    m_Power->setActive(true);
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
    m_Team->setText(page == 0 ? uiFormat(880) : uiFormat("880_b"));
    for (int position = 0; position < SlotsPerPage; ++position) {
        const int slot = page * SlotsPerPage + position;
        UI_TeamView_UnitPanel& panel = *m_Array_Unit_Panel.at(slot);
        setText(panel.m_NumBer, positionText(position));
        const auto member = std::ranges::find(*m_List_EnemyUnit, slot, &Unit::m_Organization_SortOrder_Battle);
        panel.m_Unit = member != m_List_EnemyUnit->end() ? *member : nullptr;
        panel.SetData();
    }
}

void UI_TeamView::turnTo(int page) {
    if (std::exchange(m_Current_Team_Index, page) != page) Init_Team_Page();
}
