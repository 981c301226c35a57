/*
 * Lays out the character cards and one team type's line-up in its slots, page by page. Create
 * builds the cards and hands over to TeamType_Change, which goes on to Init_Team_Page for the
 * slots, marks and locks. What is drawn follows from m_Current_TeamType_Index and
 * m_Current_Team_Index, so these are set before the redraw that reads them. Code that changes the
 * line-up must call showMembers, markMembers and resetLocks afterwards.
 */
#include "screens/team/ui_team.h"

#include "app/sounds.h"
#include "engine/widgets/image.h"
#include "screens/equipment/equipment_views.h"
#include "screens/team/cards.h"
#include "screens/team/line_up.h"
#include "screens/team/team_ui.h"
#include "screens/team/team_ui_middle.h"
#include "ui/member_slot.h"
#include "ui/texts.h"

REGISTER_COMPONENT(UI_Team, UI_base, m_TeamUI, m_UI_Team, m_Unit_Content, m_Drag_transform, m_Sorting, m_MountPopup,
                   m_Origin_Select, m_Array_Unit_Panel, m_Team_Panel, m_TeamType_On, m_Sorting_On, m_Title, m_Team,
                   m_AutoTeam, m_Sorting_Text, m_UnMount_Text, m_Mount_Text, m_Dec_Text, m_Pve_Text, m_Pvp_Text,
                   m_Text_Content, m_Text_BtnOk, m_Text_BtnCancel, OrderBy_Type, OnClick_Close, TeamType_Change,
                   OnClick_Prev, OnClick_Next, Sorting_Open, Sorting, Sorting_Close, OnClick_Sorting,
                   OnClick_Auto_Setting, Unit_Mount, OnClick_Mount, OnClick_MountPopUp_Close, OnClick_UnMount);

namespace {

enum SortOption { ByGrade = 0, ByAttack = 3, ByDefence = 4, ByHp = 5 };
constexpr int HighestFirst = 0, LowestFirst = 1;

int64_t sortKey(const Unit& character, int option) {
    if (option == ByAttack) return character.m_character_final_attack;
    if (option == ByDefence) return character.m_character_final_defense;
    if (option == ByHp) return character.m_character_final_hp;
    return character.m_character_rarity;
}

/// An unknown option or direction sorts by grade, highest first.
UnitList sorted(UnitList characters, int option, int direction) {
    // Options 1 and 2 pass neither test, so sorted(list, 1, LowestFirst) starts again by grade
    // with HighestFirst: a wrong option drops the given direction too. The second call has known
    // values, so it goes no deeper.
    const bool knownOption = option == ByGrade || (option >= ByAttack && option <= ByHp);
    if (!knownOption || (direction != HighestFirst && direction != LowestFirst))
        return sorted(std::move(characters), ByGrade, HighestFirst);
    // Negated keys make an ascending sort run downwards: grades 3, 5, 4 become -3, -5, -4, and 5
    // comes first. Equal keys keep the list's order in both directions, which reversing the result
    // would not do.
    const int sign = direction == HighestFirst ? -1 : 1;
    std::ranges::stable_sort(characters, {}, [&](const UnitPtr& each) { return sign * sortKey(*each, option); });
    return characters;
}

}  // namespace

LineUp UI_Team::lineUp() const { return LineUp(m_Current_TeamType_Index); }

// Runs again after each accepted answer, so it also puts the player back on page 0 with the cards
// by grade and nothing selected. try_emplace leaves an existing m_confirmed entry alone, which
// sendChange has just updated by then.
void UI_Team::Create(int Index) {
    // Before the first opening nothing can have changed what the login brought.
    for (const int teamType : {LineUp::PvE, LineUp::PvP}) m_confirmed.try_emplace(teamType, LineUp(teamType).ids());
    SetText();
    m_Current_Team_Index = 0;
    // Needed before buildCards, whose endDrag and markMembers already read the line-up of this
    // type.
    m_Current_TeamType_Index = Index;
    buildCards(sorted(userData().m_List_BaseUnit, ByGrade, HighestFirst));
    TeamType_Change(Index);
}

void UI_Team::Open() {
    UI_base::Open();
    m_UI_Team->setActive(true);
}

void UI_Team::Close() {
    discardCards(m_Dic_Origin_Select);
    m_TeamUI->m_TeamUI_Middle->Set_Data();
    m_TeamUI->m_TeamUI_Middle->Set_Power();
    Sorting_Close();
    MountPopUp_Close();
    m_UI_Team->setActive(false);
    UI_base::Close();
}

// One row of sub-queries: of a repeated id the first row counts.
void UI_Team::SetText() {
    setTexts("string_ui",
             {{707, m_Title},
              {858, m_UnMount_Text},
              {865, m_Sorting_Text},
              {885, m_AutoTeam},
              {886, m_Mount_Text},
              {"880_a", m_Dec_Text},
              {730, m_Pve_Text},
              {731, m_Pvp_Text}},
             RepeatedRow::First);
}

void UI_Team::buildCards(const UnitList& characters) {
    endDrag();  // A dragged card that goes never hears the end of its drag.
    discardCards(m_Dic_Origin_Select);
    for (const UnitPtr& character : characters) {
        const Ref<Origin_Select> card = instantiate(m_Origin_Select, m_Unit_Content);
        card->SetData(character);
        card->m_TeamUI = m_TeamUI;
        card->m_UI_Team = this;
        m_Dic_Origin_Select[character->m_character_ID] = card;
    }
    markMembers();
}

void UI_Team::markMembers() {
    for (const auto& [id, card] : m_Dic_Origin_Select) card->m_Mount->setActive(lineUp().has(*card->m_Unit));
}

// Each view is emptied first, or a slot whose member has left would go on showing it.
void UI_Team::showMembers() {
    for (const auto& view : m_Array_Unit_Panel) view->Init();
    for (const UnitPtr& member : lineUp().members()) {
        const int slot = lineUp().slotOf(*member);
        // A negative slot is left out, because at() would take it as a huge index and throw.
        if (slot >= 0) m_Array_Unit_Panel.at(slot)->show(member);
    }
}

void UI_Team::TeamType_Change(int Index) {
    m_TeamType_On.at(LineUp::PvE)->setActive(Index == LineUp::PvE);
    m_TeamType_On.at(LineUp::PvP)->setActive(Index == LineUp::PvP);
    m_Current_TeamType_Index = Index;
    Init_Team_Page();
    InitSelect();
}

void UI_Team::Init_Team_Page() {
    const int page = m_Current_Team_Index;
    for (int each = 0; each < std::ssize(m_Team_Panel); ++each) m_Team_Panel[each]->setActive(each == page);
    // Read with the page's other texts as one row of sub-queries: of a repeated id the first row counts.
    setText(m_Team, formatText(masterText("string_ui", page == 0 ? Cell(880) : Cell("880_b"), RepeatedRow::First)));
    // Slots are counted on through the pages while the labels start again: with 6 slots to a page,
    // position 2 of page 1 would be view 8.
    for (int position = 0; position < SlotsPerPage; ++position)
        setText(m_Array_Unit_Panel.at(page * SlotsPerPage + position)->m_NumBer, positionText(position));
    showMembers();
    markMembers();
    resetLocks();
}

void UI_Team::turnTo(int page) {
    if (std::exchange(m_Current_Team_Index, page) != page) Init_Team_Page();
}

void UI_Team::OnClick_Prev() {
    playMenuClick();
    Prev();
}

void UI_Team::OnClick_Next() {
    playMenuClick();
    Next();
}

void UI_Team::Sorting_Open() {
    Sorting(m_Sorting_Index);
    m_Sorting->setActive(true);
}

void UI_Team::Sorting(int Index) { moveMark(m_Sorting_On, m_Sorting_Index, Index); }

void UI_Team::OnClick_Sorting() {
    playMenuClick();
    // This order lasts until Create next rebuilds the cards by grade.
    buildCards(sorted(userData().m_List_TotalUnit, m_Sorting_Index, OrderBy_Type));
    Sorting_Close();
}

void UI_Team::Auto_Setting() {
    if (LineUp::exists(m_Current_TeamType_Index)) {
        UnitList strongest = userData().m_List_TotalUnit;
        std::ranges::stable_sort(strongest, std::greater{}, &Unit::m_Power);
        // Everyone is taken out before anyone is added, so that no character keeps an old slot or
        // is listed twice.
        for (const UnitPtr& character : strongest) lineUp().remove(character);
        lineUp().members().clear();
        std::vector<int> ids;
        // With 5 characters and a maximum of 12, slots 0 to 4 are filled, the strongest on 0.
        for (int slot = 0; slot < std::min(m_Max_Unit_Count, int(strongest.size())); ++slot) {
            lineUp().add(strongest[slot], slot);
            ids.push_back(strongest[slot]->m_character_ID);
        }
        sendLineUp(ids, 0, m_Current_TeamType_Index);
    }
    InitSelect();
    Init_Team_Page();
}
