/*
 * Settles one match value from the screen's shape when the component is created, which useUiCamera
 * later hands to a canvas together with the UI camera.
 */
#include "ui/resolution.h"

#include "app/game_global.h"
#include "app/startup/app_main.h"
#include "engine/core/engine.h"
#include "engine/widgets/canvas.h"

REGISTER_COMPONENT(Resolution, Component);

void Resolution::onCreate() {
    const Vec2 screen = service<Screen>().size;
    // 1920 by 1080 gives 0.56, hence 1; 1080 by 1920 gives 1.78, hence 0.
    m_MatchValue = screen.y / screen.x < 1.5f ? 1 : 0;
}

void useUiCamera(const Ref<Canvas>& canvas) {
    const Ref<Camera> camera = gameGlobal().main->mainUI->uiCam;
    canvas->setCamera(camera);
    canvas->setMatch(camera->get<Resolution>()->m_MatchValue);
}
