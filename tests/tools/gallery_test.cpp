/*
 * Runs the components of the test_gallery scene through its menu, one entry per test. Each test
 * starts from a freshly launched game with that menu on screen, taps an entry, and then fetches
 * the component that appeared to compare its state, the log or the server's requests with what the
 * taps should have caused. Handlers are called directly where a tap would let frames pass or where
 * an argument has to be chosen.
 */
#include "engine/audio/audio.h"
#include "engine/core/scenes.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/web/web_view.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "tests/support/game/game_fixture.h"
#include "tools/scaffolding/content_probes.h"
#include "tools/scaffolding/scene_probes.h"

namespace {

using support::Driver;

struct Gallery : GameTest {
    void SetUp() override {
        launchToTitle();
        service<Scenes>().loadNow("test_gallery");
        ui.waitFor("Test components");
    }

    void submit(const Ref<InputField>& field, const std::string& text) {
        ui.type(field, text);
        ui.pressKey(Key::Enter);
    }
};

TEST_F(Gallery, DownloadsThenLoadsTypedNamesInBothWays) {
    ui.tap("Download and load");
    const Ref<loading_scene> screen = Driver::shown<loading_scene>();
    EXPECT_FALSE(Driver::shows("test_ui_object"));
    ui.tap("onClick_StartDownload");
    ui.waitFor("test_ui_object");
    ui.tap("onClick_LoadAsset_1");
    EXPECT_EQ(screen->testImage->sprite()->name, "bibblet");

    submit(screen->inputSprite, "aren");
    EXPECT_EQ(screen->testSprRen->sprite()->name, "aren");
    // The log line tells the two ways of loading apart, so its absence has to be checked before
    // toggleSprite switches to the other way.
    EXPECT_FALSE(logged("텍스쳐 비동기"));
    ui.tap("toggleSprite");
    submit(screen->inputSprite, "mira");
    EXPECT_EQ(screen->testSprRen->sprite()->name, "mira");
    EXPECT_TRUE(logged("테스트: 텍스쳐 비동기 로딩: 성공"));

    screen->onEndEdit_SoundInputBox();
    EXPECT_TRUE(logged("inputSound.text 비었음"));
    // The unknown name goes first, while nothing plays yet; after bgm_intro, a playing source
    // would say nothing about it.
    submit(screen->inputSound, "no such sound");
    EXPECT_FALSE(screen->get<AudioSource>()->isPlaying());
    submit(screen->inputSound, "bgm_intro");
    EXPECT_TRUE(screen->get<AudioSource>()->isPlaying());
}

TEST_F(Gallery, NamedAssetsArriveOnALaterFrame) {
    ui.tap("Load named assets");
    const Ref<bundle_load_test> screen = Driver::shown<bundle_load_test>();
    // Called directly because a tap also settles the UI, and the image could then arrive before
    // the next check. The tap on the sound button below gives it the frames it needs.
    screen->onClick_ShowImage();
    EXPECT_NE(screen->testImage1->sprite()->name, "mira");
    ui.tap("onClick_PlaySound");
    EXPECT_EQ(screen->testImage1->sprite()->name, "mira");
    EXPECT_TRUE(screen->get<AudioSource>()->clip);
}

TEST_F(Gallery, TheMaintenanceCheckRunsBothChecks) {
    // Drops the requests made during launch, so that the count covers this tap alone.
    server.forgetRequests();
    ui.tap("Maintenance check");
    EXPECT_EQ(requestCount("/jsons/game_update/16/game_update.json"), 1);
}

TEST_F(Gallery, ASceneReplacesAllOthersUnlessItIsMissing) {
    Scenes& scenes = service<Scenes>();
    ui.tap("Change scene");
    // No scene called main is defined yet, so the first tap must fail and leave the gallery
    // loaded.
    ui.expectError("main");
    ui.tap("toGameMain");
    EXPECT_TRUE(scenes.isLoaded("test_gallery"));

    scenes.define("main", [](const std::string& name) { return Node::createDetached(name); });
    ui.tap("toGameMain");
    EXPECT_THAT(scenes.loaded(), testing::ElementsAre("main"));
}

TEST_F(Gallery, ShowingTheTitleObjectsResetsTheCamera) {
    ui.tap("Title objects");
    const Ref<TitleObjectHandler> handler = Driver::shown<TitleObjectHandler>();
    const auto distance = [&] {
        return (handler->mainCam->node()->worldPosition() - handler->camResetPosition->worldPosition()).y;
    };
    EXPECT_FALSE(Driver::shows("disableWhenGameStart"));
    handler->mainCam->node()->setWorldPosition({0, 50, 0});
    handler->showTitleObjects(false);
    EXPECT_GT(std::abs(distance()), 1);
    handler->showTitleObjects(true);
    EXPECT_NEAR(distance(), 0, 1e-3);
    ui.waitFor("disableWhenGameStart");
}

TEST_F(Gallery, TheCrashTestFailsEverySixtyFirstFrame) {
    std::vector<int64_t> frames;
    const LogListener listener([&](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) frames.push_back(frameClock().frame);
    });
    ui.expectError("test exception please ignore!");
    // Settling would run frames beyond the 130 stepped below. Failures 61 frames apart put the
    // third 2 * 61 = 122 frames after the first, while a fourth would need 183.
    ui.tapWithoutSettling("Crash reports");
    ui.step(130);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[2] - frames[0], 122);
}

TEST_F(Gallery, TheBackKeyClosesTheWebViewOnAndroidOnly) {
    for (const auto& [platform, staysOpen] : {std::pair("Linux", true), std::pair("Android", false)}) {
        device().platform = platform;
        ui.tap("Web view");
        ui.pressKey(Key::Escape);
        EXPECT_EQ(bool(Driver::shown<WebView>()), staysOpen) << platform;
        // Needed on Linux, where Escape left the view open; in both rounds it leads back to the
        // menu.
        ui.tap("Back to the menu");
        EXPECT_FALSE(Driver::shown<WebView>());
    }
}

}  // namespace
