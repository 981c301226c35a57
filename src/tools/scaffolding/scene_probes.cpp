/*
 * Backs the components of a test screen: replacing scenes, switching title objects, throwing on a
 * schedule and opening a web page. Scene changes run as routines handed to `startTask`, while the
 * rest works directly on the component's own fields.
 */
#include "tools/scaffolding/scene_probes.h"

#include "app/constant.h"
#include "engine/core/scenes.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "ui/web_page.h"

namespace {

// The name is taken by value because the routine still uses it after being suspended.
Routine replaceScenesWith(std::string name) {
    Scenes& scenes = service<Scenes>();
    if (scenes.isLoaded(name)) co_await scenes.unload(name);
    // Listed before the load, so that the new scene is not among those unloaded at the end.
    const std::vector<std::string> others = scenes.loaded();
    const SceneOperation loading = scenes.load(name);
    co_await loading;
    if (loading.failed()) co_return;
    for (const std::string& other : others) scenes.unload(other);
}

}  // namespace

void ChangeScene::toGameMain() { startTask(replaceScenesWith("main")); }

void ChangeScene::toTutorial() { startTask(replaceScenesWith("tutorial")); }

void TitleObjectHandler::showTitleObjects(bool bShow) {
    for (const Ref<Node>& object : disableWhenGameStart) object->setActive(bShow);
    // The objects have been switched by now; without a reset position just the camera move is
    // skipped.
    if (!camResetPosition) return Debug::LogWarning("camResetPosition is null. is it OK?");
    if (bShow) mainCam->node()->setWorldPosition(camResetPosition->worldPosition());
}

void CrashReportTest::ThrowExceptionEvery60Updates() {
    // Starting from 0, the first call throws, with the counter set to 60 beforehand. The next 60
    // calls see 60 down to 1 and return, and the one that sees 0 throws again.
    if (m_iUpdatesBeforeException-- >= 1) return;
    m_iUpdatesBeforeException = 60;
    throw std::runtime_error("test exception please ignore!");
}

void Tull_Test::StartWebView() {
    constexpr int margin = 50;
    webView = createWebPageLoggingMessages();
    webView->load(setting("test_page_url", Constant::pageHost() + "/htmls/test/index.html"));
    webView->setVisible(true);
    webView->setMargins(margin, margin, margin, margin);
    if (device().platform == "Android") service<Input>().setFocus(this);
}

void Tull_Test::onKey(Key key) {
    if (key == Key::Escape && webView) webView->node()->destroy();
}

REGISTER_COMPONENT(SceneChanger, Component, toTitle, toGameMain, toResultView);
REGISTER_COMPONENT(TitleObjectHandler, Component, disableWhenGameStart, cacheV3, mainCam, camResetPosition,
                   showTitleObjects);
OPTIONAL_FIELDS(TitleObjectHandler, disableWhenGameStart, camResetPosition);
REGISTER_COMPONENT(CrashReportTest, Component);
REGISTER_COMPONENT(Tull_Test, Component);
