/*
 * Drives the small interface components frame by frame and checks what they show. The gallery
 * tests share one layout read from a file, the helper tests build a few nodes from inline text,
 * and the overlay tests switch the developer overlay on over the plain fixture. The driver's calls
 * advance the frames, so the expected numbers follow from the running time and from the values in
 * the layouts.
 */
#include "app/game_config.h"
#include "engine/platform/window.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "tests/app/app_fixture.h"
#include "ui/busy_displays.h"
#include "ui/dev_overlay.h"
#include "ui/flip_book.h"
#include "ui/motion_helpers.h"
#include "ui/property_binding.h"
#include "ui/scroll_snap.h"
#include "ui/tween_helpers.h"

using testing::ElementsAre;
using testing::StartsWith;

namespace {

struct Gallery : AppTest {
    Gallery() {
        build(readFile("tests/app/gallery.xml").value());
        ui.waitFor("Pager");
    }

    template <class T>
    Ref<T> part(const char* name) {
        // The component may sit on a child of the named node, so the whole branch is searched.
        return ui.find(name)->getInChildren<T>();
    }
};

TEST_F(Gallery, ThePagerTurnsBySwipeAndButton) {
    const auto pager = part<UIX_ScrollSnapRect>("Pager");
    const Ref<ScrollView> view = ui.find("Pager")->get<ScrollView>();
    // Waits until the glide has ended before it reads the page, then checks that everything agrees
    // on it: the view is at rest, the page's left edge lies on the pager's, and the dot of the
    // same index has the gold star.
    const auto shownPage = [&] {
        ui.waitUntil("the glide", [&] { return !pager->gliding(); });
        EXPECT_EQ(view->velocity(), 0);
        const int page = pager->currentPage();
        EXPECT_NEAR(screenRect(*pager->node()->child(0)->child(page)).x, screenRect(*pager->node()).x, 0.01f);
        EXPECT_EQ(ui.find("Dots")->child(page)->get<Image>()->sprite()->name, "star_gold");
        return page;
    };
    // There is no page before the first, so a swipe to the right springs back to page 0.
    ui.swipe("Pager", {200, 0});
    EXPECT_EQ(shownPage(), 0);
    ui.swipe("Pager", {-200, 0});
    ui.step();
    EXPECT_TRUE(pager->gliding());
    EXPECT_NE(view->velocity(), 0) << "the fling is stopped only on arrival";
    EXPECT_EQ(shownPage(), 1);
    // A drag of 80 is too short to turn the page, where 200 was enough, and the pager returns to
    // page 1.
    ui.swipe("Pager", {-80, 0});
    EXPECT_EQ(shownPage(), 1);
    ui.tap("Previous");
    EXPECT_EQ(shownPage(), 0);
    // Next is tapped while the last page is already the goal. The result stays 2: the pager
    // neither runs past the end nor wraps to page 0.
    ui.tap("Last");
    ui.tap("Next");
    EXPECT_EQ(shownPage(), 2);
}

TEST_F(Gallery, TheDisplaysMove) {
    // Sets keep each distinct state once, however many frames it lasts. The ordered ones also give
    // the lowest and highest fill as their first and last elements.
    std::set<std::string> typed, pictures;
    std::set<float> fills, scales;
    for (int frame = 0; frame < 200; ++frame) {
        ui.step();
        typed.insert(part<Text>("Typing")->text());
        for (const char* name : {"FlipBook", "Cycler"}) pictures.insert(part<Image>(name)->sprite()->name);
        fills.insert(part<Image>("Ring")->fillAmount());
        scales.insert(ui.find("Pulse")->localScale().x);
    }
    // The caption has to pass through nothing, a part of the word and the full text with its dots,
    // which shows that it is typed letter by letter and starts again from empty.
    EXPECT_TRUE(typed.contains("") && typed.contains("Load") && typed.contains("Loading..."));
    // Both picture displays feed one set, so five is their total together.
    EXPECT_EQ(pictures.size(), 5u);
    EXPECT_NEAR(*fills.begin(), 0.2f, 0.011f);
    EXPECT_NEAR(*fills.rbegin(), 0.8f, 0.006f);
    EXPECT_GT(scales.size(), 5u);

    const Rect area = screenRect(*ui.find("Gradient"));
    const Bitmap picture = captureScreen();
    // Reads the pixel at a share of the gradient's width, halfway up. Screen heights count upwards
    // and bitmap rows downwards, hence the subtraction from the picture's height.
    const auto at = [&](float share) {
        return picture.at(int(area.at({share, 0}).x), picture.height - int(area.center().y));
    };
    // The left end is strongly blue and the right end strongly red. The samples lie 5% inside the
    // edges, so that no border pixel is read.
    EXPECT_GT(at(0.05f).b, 220);
    EXPECT_GT(at(0.95f).r, 220);
}

TEST_F(Gallery, TheOptionControlsSnapAndReport) {
    const auto control = part<UIX_NumberOptionSliderControl>("Speed");
    float reported = -1;
    // The callback runs during init already. It reports 10 and not the 20 passed in, which the
    // caption shows after the reset further down.
    control->init(20, [&](float value, bool) { reported = value; });
    EXPECT_EQ(reported, 10);
    // Positions snap to steps: 0.6 and 0.625 both report 30, while 0.875 reports 50.
    for (const auto& [position, value] : {std::pair(0.6f, 30), {0.625f, 30}, {0.875f, 50}}) {
        control->sbMain->setValue(position);
        EXPECT_EQ(reported, value);
    }
    // Setting the value by hand moves the slider as well as reporting, so both are compared at
    // once.
    control->manualSetValue(0);
    EXPECT_EQ(std::pair(reported, control->sbMain->value()), std::pair(0.0f, 0.0f));
    control->reset();
    EXPECT_EQ(ui.textOf("Speed"), "20 px");

    // One tap on the source must reach both bound parts, the text as "0.5" and the image's fill as
    // the number 0.5.
    ui.tap("Source");
    EXPECT_EQ(ui.textOf("Echo"), "0.5");
    EXPECT_EQ(part<Image>("Bound")->fillAmount(), 0.5f);
    ui.tap("Frame rate switch");
    // The rate is measured over time, so a second has to pass before the figure is there to be
    // read.
    ui.runFor(1);
    EXPECT_TRUE(GameConfig::debugOption().showFPS);
    EXPECT_THAT(ui.textOf("Rate"), StartsWith("30.00\n("));
    EXPECT_EQ(part<Text>("Rate")->color(), colors::Green);
    ui.check("frame rate");
}

using Helpers = AppTest;

// The negative frame rate plays the three pictures from last to first. At 10 pictures a second
// each one stays for several frames, which is why only changes of the name are noted.
TEST_F(Helpers, AFlipBookRunsBackwardsOnceAndRestarts) {
    const auto book = build<PorvelUIImageAnim>(R"(<Canvas><Image sprite="star_gold" script="PorvelUIImageAnim"
        framerate="-10" frames="star_gold star_blue star_red"/></Canvas>)");
    ui.step();
    const Ref<Image> image = book->get<Image>();
    EXPECT_FALSE(image->enabled());
    int finished = 0;
    // The callback belongs to this one run. The loop's later calls to Play pass none, so the count
    // is still 1 after the second run has ended.
    book->Play([&] { ++finished; });
    // The loop's step expression starts the book again after each run, and the second pass proves
    // that a finished book begins once more at its last picture. The image is hidden again after
    // each run.
    for (int run = 0; run < 2; ++run, book->Play()) {
        std::vector<std::string> shown;
        for (; book->isPlaying(); ui.step()) {
            if (shown.empty() || shown.back() != image->sprite()->name) shown.push_back(image->sprite()->name);
        }
        EXPECT_THAT(shown, ElementsAre("star_red", "star_blue", "star_gold"));
        EXPECT_FALSE(image->enabled());
    }
    EXPECT_EQ(finished, 1);
}

// Both tweens are bound to the player, which starts them together. The first play is cut short
// halfway by the second, and the markers are read anew at each play, so that a marker moved in
// between counts.
TEST_F(Helpers, TweensRestartFromTheirMarkersAndCompleteOnce) {
    using namespace TweenHelper;
    const Ref<Node> root = build(R"(<Node script="UITWPlayer"><Node name="From" x="1"/><Node name="To" x="5"/>
        <Node script="UITWMove" bind="toPlay" fromRT="@From" toRT="@To" autoStart="false" easeType="0"/>
        <Node script="UITWAlpha" bind="toPlay"/></Node>)");
    int completed = 0;
    // The search by base class finds the move and the alpha tween alike, and both add to the same
    // counter.
    for (const auto& tween : root->getAllInChildren<UITWBase>()) tween->OnClick.add([&](int, auto) { ++completed; });
    const Ref<Node> moved = root->child(2);
    ui.step();
    // With automatic start off the node still waits at the first marker, x 1, before anything is
    // played.
    EXPECT_EQ(moved->worldPosition().x, 1);
    root->get<UITWPlayer>()->play();
    ui.runFor(0.5);
    // Half a second is half the way at a linear pace: (1 + 5) / 2 = 3.
    EXPECT_NEAR(moved->worldPosition().x, 3, 0.01f);
    root->find("To")->setWorldPosition({9, 0});
    root->get<UITWPlayer>()->play();
    ui.runFor(2);
    EXPECT_EQ(moved->worldPosition().x, 9);
    // Two tweens and two plays still make one completion. The interrupted play adds nothing.
    EXPECT_EQ(completed, 1);
}

// The camera shows 360 pixels of width, which is 3.6 units, and 6.4 units of height on a 9:16
// screen. Its top left corner is therefore at (-1.8, 3.2), half of each from the centre. The edge
// node, 2 units wide, has its left side there and its centre 1 further right, at -0.8, where the
// twin copies it.
TEST_F(Helpers, NodesArePlacedAgainstCamerasAndEachOther) {
    const Ref<Node> root = build(R"(<Node>
        <Camera name="Eye" z="-10" depth="-5" script="ScaleWidth2DCamera" targetWidth="360"/>
        <Node name="Corner" script="ObjectPivotWithCamera" targetCam="@Eye" horzPivot="Left" vertPivot="Top"/>
        <Node name="Edge" script="ObjectPivot" parentObj="@Corner" horzPivot="Left" scale="2"/>
        <Node name="Twin" script="SyncTransform" origin="@Edge" syncScale="true"/>
        <Node name="Cover" script="FitObjectToCamera" targetCamera="@Eye"/>
        <Node name="Follower" script="SimpleFollowObject" followObject="@Corner" followTime="0.2" z="4"/>
        <Node name="Switch" script="ObjectActivator" timing="Disabled" toHide="@Twin"/></Node>)");
    // Three seconds are many times the follow time of 0.2, so the follower has arrived by then. It
    // takes over x and y but keeps its own depth of 4.
    ui.runFor(3);
    const auto isAt = [](Vec3 point, Vec3 wanted) { return (point - wanted).length() < 0.001f; };
    EXPECT_TRUE(isAt(root->find("Corner")->worldPosition(), {-1.8f, 3.2f}));
    EXPECT_TRUE(isAt(root->find("Twin")->worldPosition(), {-0.8f, 3.2f}));
    EXPECT_TRUE(isAt(root->find("Cover")->localScale(), {3.6f, 6.4f, 1}));
    EXPECT_TRUE(isAt(root->find("Follower")->worldPosition(), {-1.8f, 3.2f, 4}));
    EXPECT_TRUE(root->find("Twin")->activeSelf());
    // The activator acts at the moment its own node is disabled, with no frame in between.
    root->find("Switch")->setActive(false);
    EXPECT_FALSE(root->find("Twin")->activeSelf());
}

// The mark lies at (1, -2) from the first camera's centre. The second camera stands at x 50 and
// shows twice the width, so the same place in its view is twice as far from its centre: 50 + 2 =
// 52 and -4. The depth of 3 is the placed node's own.
TEST_F(Helpers, APointKeepsItsPlaceInTheViewFromOneCameraToAnother) {
    const Ref<Node> root = build(R"(<Node>
        <Camera name="Near" z="-10" depth="-5" script="ScaleWidth2DCamera" targetWidth="360"/>
        <Camera name="Far" x="50" z="-10" depth="-6" script="ScaleWidth2DCamera" targetWidth="720"/>
        <Node name="Mark" x="1" y="-2"/>
        <Node name="Pivot" z="3" script="ObjectPivotBetween2Camera" cameraFrom="@Near" cameraTo="@Far"
              pivotObject="@Mark"/>
        <Node name="Lifted" z="3" script="Position2DTo3D" camera2D="@Near" camera3D="@Far" pivot2DObj="@Mark"/>
        </Node>)");
    ui.step(3);
    for (const char* name : {"Pivot", "Lifted"}) {
        EXPECT_LT((root->find(name)->worldPosition() - Vec3(52, -4, 3)).length(), 0.001f) << name;
    }
}

TEST_F(Helpers, ShakingTurningAndScrollingKeepToTheirAxesAndRates) {
    const Ref<Node> root = build(R"(<Node><Node name="Shaken" x="4" y="2" script="SimpleRandomShake"/>
        <Sprite name="Wheel" sprite="icon_hero" script="ParticleRotateThis ScrollingUVs" rotationSpeedX="0"
                rotationSpeedZ="45"/></Node>)");
    const Ref<Node> shaken = root->find("Shaken"), wheel = root->find("Wheel");
    // Only x may shake. The exact comparison of y below fails if the shake leaks into another
    // axis.
    shaken->get<SimpleRandomShake>()->activeAxis = {1, 0, 0};
    ui.runFor(2);
    EXPECT_NEAR(shaken->worldPosition().x, 4, 0.5);
    EXPECT_NE(shaken->worldPosition().x, 4);
    EXPECT_EQ(shaken->worldPosition().y, 2);
    // 45 degrees a second for two seconds make 90. The texture moves by 0.01 a second and so
    // reaches 0.02.
    EXPECT_NEAR(wheel->localRotation().z, 90, 5);
    EXPECT_NEAR(wheel->get<SpriteRenderer>()->textureOffset.y, 0.02, 0.002);
}

TEST_F(Helpers, TheDrawingOrderFollowsTheHeightWhileInView) {
    const Ref<Node> root =
        build(R"(<Node><Sprite name="Body" sprite="icon_hero" y="2.35" script="DynamicSpriteSortingOrder"/>
        <Sprite sprite="icon_crown" script="FitSpriteSortingOrderToParent" parentSpriteRenderer="@Body"/>
        <Particles y="1.25" script="ChangeParticleSortingLayer"/></Node>)");
    const auto orders = [&] {
        ui.step();
        std::vector<int> found;
        for (const auto& renderer : root->getAllInChildren<Renderer>()) found.push_back(renderer->sortingOrder());
        return found;
    };
    EXPECT_THAT(orders(), ElementsAre(-23, -22, 75));
    root->child(0)->setWorldPosition({0, -0.5f});
    EXPECT_THAT(orders(), ElementsAre(5, 6, 75));
    // At height 50 the body is out of view, and its last order stays instead of becoming -500.
    root->child(0)->setWorldPosition({0, 50});
    EXPECT_THAT(orders(), ElementsAre(5, 6, 75));
}

TEST_F(Helpers, ALiftedFingerSparklesButNotTooOften) {
    const Ref<Node> layer = findComponent<ScreenHitDisplay>()->targetCanvas->node();
    // The count includes earlier sparkles that are still on the layer. An ignored tap therefore
    // leaves it at 1, and an accepted one raises it to 2.
    const auto sparklesAfterTap = [&](double pause) {
        ui.runFor(pause);
        service<Input>().press({100, 900});
        service<Input>().release({100, 900});
        ui.step(2);
        return layer->getAllInChildren<Particles>();
    };
    const auto first = sparklesAfterTap(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_LT((localToScreen(*first[0]->node(), {}) - Vec2{100, 900}).length(), 0.1f);
    EXPECT_EQ(sparklesAfterTap(0.03).size(), 1u);
    EXPECT_EQ(sparklesAfterTap(0.1).size(), 2u);
}

struct Values : Component {
    int whole = 1;
    float real = 0;
    std::string text;
};
// The members are registered under their names because the references below find them by string.
REGISTER_COMPONENT(Values, Component, whole, real, text);

TEST_F(Helpers, BindingsConvertAndRunBothWays) {
    const Ref<Values> first = Node::create("first")->add<Values>(), second = Node::create("second")->add<Values>();
    APropertyReference whole(first, "whole");
    ui.expectError("Unable to convert String to Int");
    // The cases run in order on one member. Halves go to the even neighbour, so 2.5 gives 2 and
    // 3.5 gives 4. The text that is no number is refused and leaves the 42 of the case before it,
    // and the empty value writes 0.
    const std::tuple<APropertyReference::Value, int, bool> cases[] = {
        {2.5f, 2, true}, {3.5, 4, true}, {"42", 42, true}, {"abc", 42, false}, {{}, 0, true}};
    for (const auto& [value, result, written] : cases) {
        EXPECT_EQ(whole.Set(value), written);
        EXPECT_EQ(first->whole, result);
    }
    // The empty value writes each kind's own empty value.
    first->real = 2;
    first->text = "kept";
    const Ref<Image> tinted = Node::create("tinted")->add<Image>();
    for (const auto& [target, member] :
         {std::pair<Ref<Component>, const char*>(first, "real"), {first, "text"}, {tinted, "color"}})
        EXPECT_TRUE(APropertyReference(target, member).Set({})) << member;
    EXPECT_EQ(first->real, 0);
    EXPECT_EQ(first->text, "");
    EXPECT_EQ(tinted->color(), (Color{0, 0, 0, 0}));
    EXPECT_EQ(whole.ToString(), "Values.whole");
    // Converted for its member, the empty value stays empty and passes only where the member may hold nothing.
    for (const auto& [member, converts] : {std::pair("text", true), {"whole", false}, {"real", false}}) {
        APropertyReference::Value empty;
        EXPECT_EQ(APropertyReference(first, member).Convert(empty), converts) << member;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(empty)) << member;
    }

    const auto binding = first->node()->add<APropertyBinding>();
    binding->source.Set(first, "real");
    binding->target.Set(second, "real");
    binding->direction = APropertyBinding::Direction::BiDirectional;
    first->real = 3;
    ui.step();
    // The exchange checks that the source's 3 has arrived and in the same step puts 8 into the
    // target, for the next frame to carry back.
    EXPECT_EQ(std::exchange(second->real, 8), 3);
    ui.step();
    EXPECT_EQ(first->real, 8);
}

using Overlay = AppTest;

TEST_F(Overlay, IsOffUnlessSwitchedOnAndItsPanelWritesTheSettings) {
    EXPECT_FALSE(findComponent<ForDevManager>(true));
    ForDevManager::switchOn();
    ui.tap("OpenPanel");
    for (const char* option : {"Frame rate switch", "Memory switch", "Player switch", "Log window switch"})
        ui.tap(option);
    EXPECT_TRUE(ui.showsText("30.00") && ui.showsText("DeltaTime33.33ms") && ui.showsText("Emeralds 0"));
    // Tapping the switches changes the settings in memory. The file is written when the panel
    // closes, and not before.
    EXPECT_FALSE(readFile(profileFolder() / "cfg_1"));
    ui.tap("ClosePanel");
    EXPECT_FALSE(ui.canTap("Memory switch"));
    EXPECT_EQ(Json::parse(readFile(profileFolder() / "cfg_1").value())["gen"]["dfLanguage"].asInt(), 1);
}

TEST_F(Overlay, ErrorsOpenTheLogWindowWhichKeepsTheLastTen) {
    ForDevManager::switchOn();
    const Ref<ForDevManager> overlay = findComponent<ForDevManager>();
    Debug::LogWarning("only a warning");
    Debug::Log("and a line");
    ui.step(2);
    // Warnings and plain lines are collected without opening the window.
    EXPECT_FALSE(overlay->goLogWindowHandle->activeSelf());

    ui.expectError("fault");
    // Eleven errors against room for ten push out the first, so the text begins with the second.
    // The exception thrown next goes to a list of its own and takes no place from the errors.
    for (int number = 1; number <= 11; ++number) Debug::LogError("fault ", number);
    guard("test", [] { throw std::runtime_error("a thrown fault"); });
    ui.waitFor(overlay->goLogWindowHandle);
    EXPECT_THAT(overlay->txErrorMsg->text(), StartsWith("fault 2("));
    EXPECT_TRUE(contains(overlay->txErrorMsg->text(), ")fault 3("));
    EXPECT_FALSE(contains(overlay->txErrorMsg->text(), "thrown"));
    EXPECT_TRUE(contains(overlay->txExceptMsg->text(), "a thrown fault"));
    EXPECT_TRUE(contains(overlay->txGeneralLogMsg->text(), "only a warningand a line"));
    EXPECT_FALSE(overlay->tglLogWindow->targetToggle->isOn());
    ui.tap("valueChanged_showLogWindow");
    EXPECT_FALSE(GameConfig::debugOption().showLogWindow);

    // The oldest goes before the newest comes in, so that no room at all still keeps the newest.
    overlay->m_iMaxLogMsgCount = 0;
    Debug::Log("the newest line");
    Debug::LogError("fault 12");
    ui.waitFor(overlay->goLogWindowHandle);
    EXPECT_THAT(overlay->txErrorMsg->text(), StartsWith("fault 12("));
    EXPECT_FALSE(contains(overlay->txErrorMsg->text(), "fault 11"));
    EXPECT_EQ(overlay->txGeneralLogMsg->text(), "the newest line");
}

}  // namespace
