/*
 * Opens and closes the character screen by switching its world and its interface together, and
 * draws the selected figure, animated or still, with its backdrop.
 */
#include "screens/team/team_scene.h"

#include "engine/render/sprite_renderer.h"
#include "screens/home/game_main_ui.h"
#include "screens/team/team_ui.h"

REGISTER_COMPONENT(Team_InGame, Component, m_InGame_Root, m_MainCharacter, m_MainBackGround, m_Spine_MainCharacter);
REGISTER_COMPONENT(TeamScene, Scene, m_Team_InGame, m_TeamUI);

bool Team_InGame::draw(const CharacterCatalogue& figure, const StillPlacement& placement) {
    const Illustration shown = showIllustration(figure, m_Spine_MainCharacter, m_MainCharacter, placement);
    if (shown == Illustration::Animated) m_Spine_MainCharacter->resetPlacement();
    return shown != Illustration::None;
}

void Team_InGame::drawCharacter(const CharacterCatalogue& character, float depth) {
    StillPlacement placement = StillPlacement::team(character);
    placement.position.z = depth;
    // The backdrop follows the figure: when there is no picture to draw, the earlier backdrop
    // stays with the earlier figure.
    if (draw(character, placement)) showBackground(character, m_MainBackGround);
}

void TeamScene::Open() {
    gameGlobal().TeamScene = this;
    m_Team_InGame->m_InGame_Root->setActive(true);
    m_TeamUI->TeamUI_Open();
    Create();
    constexpr float CoverFadeSeconds = 0.5f;
    homeScene().fadeCoverOut(CoverFadeSeconds);
}

void TeamScene::Close() {
    m_Team_InGame->m_InGame_Root->setActive(false);
    m_TeamUI->TeamUI_Close();
}

void TeamScene::Create() {
    // Create settles the selection, the spirit strip is built for it, and the mark comes last
    // because it needs the finished cards.
    m_TeamUI->Create();
    m_TeamUI->Spirit_Icon_Create();
    m_TeamUI->markSelection(true);
}

void TeamScene::PlayBack() { homeScene().PlayMain(); }
