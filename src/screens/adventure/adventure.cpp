/*
 * Switches the adventure hub between its menu and the story and arena panels. Opening and closing
 * both start by closing the panels, so the hub comes up on its menu whatever was shown last. A
 * mode button creates and opens its panel, then hides the menu; leaving for battle closes the hub
 * before the home scene takes over.
 */
#include "screens/adventure/adventure.h"

#include "app/sounds.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "screens/adventure/pvp_mode.h"
#include "screens/adventure/story_mode.h"
#include "screens/adventure/ui_team_view.h"
#include "screens/home/game_main_scene.h"
#include "ui/resolution.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(Adventure, UI_base, m_Button, m_Adventure_Canvas, m_StoryMode_Canvas, m_PvpMode_Canvas, m_StoryMode,
                   m_PvpMode, m_Adventure_Title_Text, m_StoryMode_Title_Text, m_Adventure_Dec_Text, OnClick_Back,
                   Mode_0, Mode_1, Mode_BtShop);

void Adventure::SetCamera() {
    for (const auto& canvas : {m_Adventure_Canvas, m_StoryMode_Canvas, m_PvpMode_Canvas}) useUiCamera(canvas);
}

void Adventure::SetText() {
    // Where a text id is repeated, these three take the first row, while the static texts below
    // take the last.
    setTexts("string_ui", {{112, m_Adventure_Title_Text}, {602, m_StoryMode_Title_Text}, {604, m_Adventure_Dec_Text}},
             RepeatedRow::First);
    resetStaticTexts(*this, RepeatedRow::Last);
}

void Adventure::Open() {
    closePanels();
    // Needed because a mode hides the menu and closing its panel does not show it again.
    Adventure_Open();
    UI_base::Open();
}

void Adventure::Close() {
    closePanels();
    UI_base::Close();
}

void Adventure::closePanels() {
    m_StoryMode->Close();
    m_PvpMode->Close();
    // The team view is closed separately and may not be there, hence the test.
    if (m_PvpMode->m_UI_TeamView) m_PvpMode->m_UI_TeamView->Close();
}

void Adventure::OnClick_Back() {
    playMenuClick();
    Close();
}

void Adventure::leaveForBattle() {
    Close();
    homeScene().PlayBattle();
}

void Adventure::Mode_0() {
    Debug::Log("???");
    m_StoryMode->Create();
    m_StoryMode->Open();
    Adventure_Close();
}

void Adventure::Mode_1() {
    m_PvpMode->Create();
    // The texts are set after Create and before Open, so the panel appears with them in place.
    m_PvpMode->SetText();
    m_PvpMode->Open();
    Adventure_Close();
}

void Adventure::Mode_BtShop() {
    // The shop is a tab of the arena, so the arena has to be created and open first.
    Mode_1();
    m_PvpMode->OnClick_Shop();
}

void Adventure::Adventure_Open() { m_Adventure_Canvas->setActive(true); }
void Adventure::Adventure_Close() { m_Adventure_Canvas->setActive(false); }

void Adventure::enableButtons(bool enabled) {
    for (const auto& button : m_Button) button->setInteractable(enabled);
}
