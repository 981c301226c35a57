/*
 * Prepares the league's scene: creation switches both cameras off and hands the three canvases to
 * the UI camera, after which opening and closing the scene only shows or hides those canvases.
 */
#include "screens/adventure/pvp_scene.h"

#include "app/game_global.h"
#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"
#include "ui/resolution.h"

REGISTER_COMPONENT(PvpUI, Component, inGameCam, uiCam, m_UI_Top, m_UI_Middle, m_UI_Bottom);
REGISTER_COMPONENT(PvpScene, Scene, m_PvpUI);
REGISTER_COMPONENT(pvp_menu_Select, Component, m_Select_Btn, m_Lock, m_Title, m_Open_Text, m_Time_text, m_Open_0_Tiem,
                   m_Open_1_Tiem);

void PvpUI::onCreate() {
    for (const auto& camera : {inGameCam, uiCam}) camera->setActive(false);
    for (const auto& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom}) useUiCamera(canvas);
}

// Touches the canvases alone, so the two cameras stay off while they show.
void PvpUI::showCanvases(bool shown) {
    for (const auto& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom}) canvas->setActive(shown);
}

void PvpScene::onCreate() {
    Scene::onCreate();
    gameGlobal().PvpScene = this;
}
