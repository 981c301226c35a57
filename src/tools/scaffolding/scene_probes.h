#pragma once

// Small components for a test screen. The game never opens these; the test gallery does.

#include "app/prelude.h"
#include "engine/widgets/input.h"

namespace engine {
class WebView;
}

/// A load replaces all open scenes. When the scene cannot be built, that is logged and they stay.
struct ChangeScene {
    static void toGameMain();
    static void toTutorial();
    static void toResultView() { Debug::LogWarning("No result scene"); }
    static void toTitle() { Debug::LogWarning("No toTitle Scene"); }
};

class SceneChanger : public Component {
public:
    void toTitle() { ChangeScene::toTitle(); }
    void toGameMain() { ChangeScene::toGameMain(); }
    void toResultView() { ChangeScene::toResultView(); }
};

class TitleObjectHandler : public Component {
public:
    /// Shown on the title only.
    std::vector<Ref<Node>> disableWhenGameStart;
    Vec3 cacheV3;
    Ref<Camera> mainCam;
    /// Where the camera stands on the title.
    Ref<Node> camResetPosition;

    void showTitleObjects(bool bShow);

private:
    void onCreate() override { showTitleObjects(false); }
};

/// Feeds the crash reporting: an error in its first frame, then one after every 60 quiet frames.
class CrashReportTest : public Component {
public:
    void ThrowExceptionEvery60Updates();

private:
    void onStart() override { m_iUpdatesBeforeException = 0; }
    void onUpdate() override { ThrowExceptionEvery60Updates(); }

    int m_iUpdatesBeforeException = 0;
};

/// Opens the page that the setting "test_page_url" names. On Android the back key closes it.
class Tull_Test : public Component, public KeyboardHandler {
public:
    Ref<WebView> webView;

    void StartWebView();

private:
    void onStart() override { StartWebView(); }
    void onKey(Key key) override;
    void onText(std::string_view) override {}
    void onComposition(std::string_view) override {}
    void onFocusChanged(bool) override {}
};
