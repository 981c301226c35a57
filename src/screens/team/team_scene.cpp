#include "screens/team/team_scene.h"

#include "screens/home/game_main_ui.h"
#include "screens/team/team_ui.h"

REGISTER_COMPONENT(TeamScene, Scene, m_TeamUI);

void TeamScene::Open() {
    gameGlobal().TeamScene = this;
    m_TeamUI->TeamUI_Open();
    m_TeamUI->Create();
    homeScene().Open_Event();
}

void TeamScene::Close() { m_TeamUI->TeamUI_Close(); }
