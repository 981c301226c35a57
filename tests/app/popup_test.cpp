#include "ui/popup.h"
#include "engine/animation/animator.h"
#include "engine/platform/window.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "tests/app/app_fixture.h"
#include "ui/buy_resource_popup.h"
#include "ui/texts.h"

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using MsgType = Buy_Resource_Popup::MsgType;

namespace {

// Each route appends its name to one list, and so does the fixture's action, so a test can compare
// what ran and in which order.
struct FakeHome : Component, ShopRoutes {
    std::vector<std::string> steps;

    void OnClick_PlayMain() override { steps.emplace_back("home"); }
    void Change_GoldShop() override { steps.emplace_back("gold shop"); }
    void OnClick_Charge() override { steps.emplace_back("top-up"); }
    void Move_PvpShop() override { steps.emplace_back("league shop"); }
    void OnClick_PlayInven() override { steps.emplace_back("inventory"); }
};

/// Apart by more than rounding: the software renderer lays the cover's soft rows a level off what lies beneath.
bool visiblyApart(const Pixel& one, const Pixel& other) {
    const auto apart = [](int a, int b) { return std::abs(a - b) > 2; };
    return apart(one.r, other.r) || apart(one.g, other.g) || apart(one.b, other.b);
}

struct Prompt : AppTest {
    // Members are made after the base class, so the engine is already running when this node is
    // created.
    Ref<FakeHome> home = Node::create("home")->add<FakeHome>();
    Action action = [this] { home->steps.emplace_back("action"); };

    static bool showing() { return Buy_Resource_Popup::inst()->popupRoot->activeSelf(); }

    // A count of -1 cannot be a number of frames and so means that no prompt is opened. Thirty
    // frames leave the prompt fully open and waiting.
    static constexpr int NoPrompt = -1, WaitingPrompt = 30;

    // The frames of a notice's opening and closing, over a gold prompt that began to open so many frames before (or
    // none), with the two buttons beneath it or without them.
    std::vector<Bitmap> frames(bool twoButtons, int promptFrames) {
        Buy_Resource_Popup& prompt = *Buy_Resource_Popup::inst();
        prompt.TwoBtnArea->setActive(twoButtons);
        if (promptFrames != NoPrompt) {
            Buy_Resource_Popup::Open_Buy_Resource_Popup(MsgType::buy_gold);
            ui.step(promptFrames);
        }
        std::vector<Bitmap> shots;
        Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(437);
        // The picture is taken before the step, so the first one shows the notice at the very
        // moment it opens. With the closing there are 13 in all.
        for (int frame = 0; frame < 8; ++frame, ui.step()) shots.push_back(captureScreen());
        prompt.onClick_OK();
        for (int frame = 0; frame < 5; ++frame, ui.step()) shots.push_back(captureScreen());
        EXPECT_FALSE(showing());
        // The next sequence must begin from rest, or its frames could not be compared with these.
        ui.settle();
        return shots;
    }

    /// For each frame, how many pixels the two buttons change.
    std::vector<int> showingOfTheTwoButtons(int promptFrames) {
        // The same sequence is played twice, with the buttons and without. All else is equal, so a
        // pixel that differs at the same frame can come only from the buttons showing through.
        const std::vector<Bitmap> covered = frames(true, promptFrames), alone = frames(false, promptFrames);
        std::vector<int> differing(covered.size());
        for (std::size_t frame = 0; frame < covered.size(); ++frame) {
            for (std::size_t at = 0; at < covered[frame].pixels.size(); ++at)
                differing[frame] += visiblyApart(covered[frame].pixels[at], alone[frame].pixels[at]);
        }
        return differing;
    }
};

TEST_F(Prompt, PassesWhenTheBalanceCoversThePrice) {
    Info& info = userData().m_Info;
    // Five thousand million does not fit into 32 bits, so a balance or price cut to that size
    // would fail here.
    info.game_money = 5'000'000'000;
    info.game_cash = 30;
    info.game_set_mage_coin = 7;
    for (const auto& [currency, held] : std::map<int, int64_t>{{301, info.game_money}, {302, 30}, {305, 7}}) {
        // A price equal to the balance passes, and one more opens the prompt. Cancelling it must
        // not run the action, as the empty list at the end shows.
        EXPECT_TRUE(Buy_Resource_Popup::Check_Const_ResourcePopup(currency, held));
        EXPECT_FALSE(showing());
        EXPECT_FALSE(Buy_Resource_Popup::Check_Const_ResourcePopup(currency, held + 1, action));
        ui.waitFor("onClick_Cancel");
        ui.tap("onClick_Cancel");
    }
    // No balance is checked for this currency: even 1000 passes without a prompt.
    EXPECT_TRUE(Buy_Resource_Popup::Check_Const_ResourcePopup(306, 1000));
    EXPECT_FALSE(showing());
    EXPECT_THAT(home->steps, IsEmpty());
}

TEST_F(Prompt, OkRunsTheActionAndThenOpensTheRightShop) {
    // The action comes before any change of screen. Three of the shops are reached through the
    // home screen, the league shop directly.
    const std::tuple<MsgType, std::string, std::vector<std::string>> cases[] = {
        {MsgType::buy_gold, msgText(111, RepeatedRow::Last), {"action", "home", "gold shop"}},
        {MsgType::buy_emerald, msgText(110, RepeatedRow::Last), {"action", "home", "top-up"}},
        {MsgType::buy_Battle, withLineBreaks(msgText(703, RepeatedRow::Last)), {"action", "league shop"}},
        {MsgType::buy_magecoin, withLineBreaks(msgText(705, RepeatedRow::Last)), {"action", "home", "inventory"}}};
    for (const auto& [type, text, steps] : cases) {
        Buy_Resource_Popup::Open_Buy_Resource_Popup(type, action);
        ui.waitFor("onClick_OK");
        EXPECT_TRUE(ui.showsText(text));
        // The mage coin prompt has a different caption on its button from the other three.
        ui.tap(msgText(type == MsgType::buy_magecoin ? 100 : 1101, RepeatedRow::Last));
        // The exchange also empties the list, so each case sees its own steps alone.
        EXPECT_EQ(std::exchange(home->steps, {}), steps);
        EXPECT_FALSE(showing());
    }
}

TEST_F(Prompt, ANoticeDoesNotRunTheActionOfAnEarlierPrompt) {
    Buy_Resource_Popup::Open_Buy_Resource_Popup(MsgType::buy_emerald, action);
    ui.tap(ui.waitFor("onClick_Cancel"));
    Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(250);
    ui.waitFor("onClick_OK");
    // The two buttons are still active beneath the notice. They cannot be tapped because the
    // single button's area lies over them.
    EXPECT_TRUE(Buy_Resource_Popup::inst()->TwoBtnArea->activeSelf());
    EXPECT_FALSE(ui.canTap("onClick_Cancel"));
    EXPECT_FALSE(ui.canTap(msgText(1101, RepeatedRow::Last)));
    ui.tap(msgText(101, RepeatedRow::Last));
    EXPECT_FALSE(showing());
    EXPECT_THAT(home->steps, IsEmpty());
    EXPECT_THAT(heard, ElementsAre("SE_Select", "SE_Button_Cancel", "SE_Select", "SE_Button_OK"));
}

TEST_F(Prompt, ANoticeCoversTheTwoButtonsWithTheWindowItself) {
    const Buy_Resource_Popup& prompt = *Buy_Resource_Popup::inst();
    // Adds up how far the two rectangles differ in position and size, so that one tenth of a pixel
    // is the limit for all four together.
    const auto coversTheWindow = [&] {
        const Rect cover = screenRect(*prompt.SingleBtnArea->child(0)), window = screenRect(*prompt.scaleObject);
        return std::abs(cover.x - window.x) + std::abs(cover.y - window.y) + std::abs(cover.width - window.width) +
                   std::abs(cover.height - window.height) <
               0.1f;
    };
    std::vector<float> heights;
    for (const int notice : {437, 250}) {
        Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(notice);
        // Checked before any frame has passed as well as at rest: the window's height depends on
        // the text, and the cover has to follow it at once.
        EXPECT_TRUE(coversTheWindow()) << "as it opens, " << notice;
        ui.waitFor("onClick_OK");
        EXPECT_TRUE(coversTheWindow()) << notice;
        EXPECT_FALSE(ui.canTap("onClick_Cancel"));
        heights.push_back(screenRect(*prompt.scaleObject).height);
        ui.tap("onClick_OK");
    }
    EXPECT_LT(heights[0], heights[1]) << "a notice of two lines has a taller window";
}

// Every element dims on its own unless the popup fades as one picture; then the buttons under the cover would show
// through it while the notice comes in. A notice may also come while a prompt is still opening, or waits.
TEST_F(Prompt, NothingOfTheTwoButtonsShowsWhileANoticeOpensOrCloses) {
    for (const int promptFrames : {NoPrompt, 1, 2, 3, 4, 5, WaitingPrompt}) {
        EXPECT_THAT(showingOfTheTwoButtons(promptFrames), Each(0))
            << "each frame of the notice, over a prompt " << promptFrames << " frames after it began to open";
    }
}

// The cover's cut must hold every pixel that the buttons fill, also where the buttons' edges fall on the middle of a
// pixel (as at a quarter of the designed size) or a hair beside it. On OpenGL, every size here but the last once showed
// a line of them.
TEST_F(Prompt, NothingOfTheTwoButtonsShowsAtAnyScreenSize) {
    const std::vector<Vec2> sizes{{120, 160}, {180, 320}, {197, 263}, {204, 272}, {211, 281}, {232, 309},
                                  {344, 459}, {365, 649}, {372, 496}, {400, 533}, {540, 720}, {1080, 1920}};
    for (const Vec2 size : sizes) {
        service<Screen>().size = size;
        // The layout takes up the new screen size in a frame of its own, before the first picture.
        ui.step();
        EXPECT_THAT(showingOfTheTwoButtons(NoPrompt), Each(0)) << "each frame at " << size.x << " x " << size.y;
    }
}

// A notice that comes while a prompt still opens waits for that opening to end before it plays its own. A press on
// its button meanwhile closes the popup, as any press does, rather than being lost under the notice's own opening.
TEST_F(Prompt, OnePressClosesANoticeThatCameWhileAPromptOpened) {
    const Buy_Resource_Popup& prompt = *Buy_Resource_Popup::inst();
    // The press is tried at each of the first six frames, which spans the prompt's opening and the
    // start of the notice's own.
    for (int pressAt = 0; pressAt < 6; ++pressAt) {
        Buy_Resource_Popup::Open_Buy_Resource_Popup(MsgType::buy_gold, action);
        ui.step();
        Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(437);
        ui.step(pressAt);
        // The place is read at this frame from the caption, since the window may still be growing.
        const Vec2 button = screenRect(*prompt.btn_text_1->node()).center();
        ui.pressAndMove(button, 0, button);
        ui.runFor(1);
        EXPECT_FALSE(showing()) << "pressed " << pressAt << " frames after the notice came";
        // The answer is that of the notice's button. The gold prompt's action must still not run,
        // though that prompt was not answered.
        EXPECT_EQ(prompt.returnValue, Buy_Resource_Popup::Retrun::YES);
    }
    EXPECT_THAT(home->steps, IsEmpty()) << "the notice's button only closes it";
}

TEST_F(Prompt, ASecondPressRunsNothingAndCaptionsFollowTheLanguage) {
    Buy_Resource_Popup::Open_Buy_Resource_Popup(MsgType::buy_Battle, action);
    Buy_Resource_Popup::inst()->onClick_OK();
    // The popup is still closing when the second press comes. It must neither run the action again
    // nor open the shop twice.
    Buy_Resource_Popup::inst()->onClick_OK();
    EXPECT_THAT(home->steps, ElementsAre("action", "league shop"));
    ui.settle();

    // The popup already exists when the language changes, so its captions have to be set at each
    // opening.
    userData().option.language.lanInGame = Language::KO;
    Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(437);
    EXPECT_EQ(ui.textOf(ui.waitFor("onClick_OK")), "닫기");
}

TEST_F(Prompt, TheBlockingFormStopsGameTimeUntilItIsAnswered) {
    Buy_Resource_Popup::Open_Buy_Resource_Popup(MsgType::buy_gold);
    // An ordinary prompt is answered first, so that its old answer is there and the blocking form
    // is seen to wait for a new one.
    ui.tap(ui.waitFor("onClick_Cancel"));
    std::optional<Buy_Resource_Popup::Retrun> answer;
    home->startRoutine([&]() -> Routine { answer = co_await Buy_Resource_Popup::inst()->msg_box_with_task(true); });
    // Frames go on while game time stands still, which is what lets the popup open and take the
    // tap.
    ui.runFor(1);
    EXPECT_EQ(frameClock().timeScale, 0);
    EXPECT_FALSE(answer);
    ui.tap("onClick_Cancel");
    EXPECT_EQ(answer, Buy_Resource_Popup::Retrun::NO);
    EXPECT_EQ(frameClock().timeScale, 1);
}

using Popups = AppTest;

TEST_F(Popups, GrowInWithASoundAndCloseAtFullScale) {
    const auto popup = build<Popup_Base>(R"(<Canvas><Popup script="Popup_Base" alpha="1" active="false"/></Canvas>)");
    popup->Set_Open();
    // The opening starts at six tenths of the size and fully transparent, and has reached full
    // size after 0.2 seconds.
    EXPECT_EQ(popup->node()->localScale(), Vec3(0.6f, 0.6f, 1));
    EXPECT_EQ(popup->get<FadeGroup>()->alpha(), 0);
    ui.runFor(0.2);
    EXPECT_EQ(popup->node()->localScale(), Vec3::all(1));

    popup->Set_Close();
    ui.step();
    // Closing takes longer than one frame, and the popup stays active meanwhile. It fades without
    // shrinking, so its scale is 1 throughout.
    EXPECT_TRUE(popup->activeSelf());
    ui.runFor(0.1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(popup->node()->localScale(), Vec3::all(1));
    EXPECT_THAT(heard, ElementsAre("SE_Select", "SE_Select"));

    // All three calls fall into one frame. The end of the closing in the middle must not switch
    // off the popup that was opened after it.
    popup->Set_Open();
    popup->Set_Close();
    popup->Set_Open();
    ui.settle();
    EXPECT_TRUE(popup->activeSelf()) << "reopened while it was closing";
}

// A popup takes no tap while it closes, and once it has gone the rest of a quick run of taps on its button lands on
// nothing below it.
TEST_F(Popups, TakeNoTapWhileTheyCloseNorLetOneThroughToWhatLiesBelow) {
    const Ref<Node> root = build(R"(<Canvas><Button name="Below" size="400"/>
        <Popup script="Popup_Base" alpha="1" active="false"><Button name="Ok" size="200"/></Popup></Canvas>)");
    const auto popup = root->getInChildren<Popup_Base>(true);
    std::vector<std::string> clicks;
    root->findDeep("Ok")->get<Button>()->onClick.add([&] {
        clicks.emplace_back("ok");
        popup->Set_Close();
    });
    root->findDeep("Below")->get<Button>()->onClick.add([&] { clicks.emplace_back("below"); });
    popup->Set_Open();
    ui.settle();
    // The point is fixed while the button can be reached. Later taps land there even when the
    // popup has gone.
    const Vec2 at = ui.reach("Ok");
    const auto quickTap = [&] {
        service<Input>().press(at);
        ui.step();
        service<Input>().release(at);
        ui.step();
    };
    // The first tap closes the popup, and the next two, two frames apart, reach neither button.
    for (int tap = 0; tap < 3; ++tap) quickTap();
    EXPECT_FALSE(popup->activeSelf());
    // Once the time of a double tap has passed, a tap counts as a new one and reaches the button
    // below.
    ui.runFor(Input::DoubleTapSeconds);
    quickTap();
    EXPECT_THAT(clicks, ElementsAre("ok", "below"));
}

TEST_F(Popups, AnAnimatedOneClosesWhenItsHideStateEnds) {
    builtinBundle().add("frame.anim", R"({"clips": {"show": {"duration": 0.2}, "hide": {"duration": 0.5}},
        "controller": {"initial": "show", "states": {"show": {}, "hide": {}},
                       "triggers": {"show": "show", "hide": "hide"}}})");
    const auto popup = build<Popup_Base>(
        R"(<Node script="Popup_Base" UseAnimator="true" animator="frame" bind="m_Animator" active="false"/>)");
    popup->Set_Open();
    ui.settle();
    popup->Set_Close();
    // The hide clip lasts 0.5 seconds: at 0.4 the popup is still there, at 0.6 it has gone.
    ui.runFor(0.4);
    EXPECT_TRUE(popup->activeSelf());
    ui.runFor(0.2);
    EXPECT_FALSE(popup->activeSelf());

    // With no animator there is no hide state to wait for, and closing takes effect within the
    // call.
    popup->m_Animator = {};
    popup->Set_Open();
    popup->Set_Close();
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(Popups, SwapsImagesAndNamedChildrenShareTheAnimation) {
    using namespace gameApi::ui;
    const Ref<Node> root = build(R"xml(<Canvas><Node name="In" active="false"/><Node name="Out(Clone)" alpha="1"/>
        <Image name="Icon" sprite="icon_gift"/></Canvas>)xml");
    // The node is called "Out(Clone)" and is still found as "Out", so the ending given to copies
    // does not matter.
    const Ref<Node> out = find_TargetChild_byName(root, "Out"), icon = root->find("Icon");
    int finished = 0;
    icon->get<Image>()->hitTest = true;
    swap_two_object(root->find("In"), out, [&] { ++finished; });
    play_image_showing_seq(icon, true, [&] { ++finished; });
    // A name that no child has gives a sequence that does not play, and not an error.
    EXPECT_FALSE(play_popup_showing_seq(true, root, "Nobody").isPlaying());
    // The icon takes no hits while it is being shown and gets its earlier setting back at the end.
    EXPECT_FALSE(icon->get<Image>()->hitTest);
    ui.runFor(0.25);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(icon->get<Image>()->hitTest && root->find("In")->activeSelf() && out->activeSelf());
    // The node swapped out stays active and is merely transparent.
    EXPECT_EQ(out->get<FadeGroup>()->alpha(), 0);
}

TEST_F(Popups, TheConfirmPopupIsUsedOnce) {
    int confirmed = 0;
    const auto open = [&](std::optional<std::string> second) {
        const auto popup = instantiate(Layout::named("UI_Using_Canvas")->prefab())->get<UI_Using>();
        popup->SetCamera();
        popup->SetData("Spend 50 emeralds/non a ticket?", second, [&] { ++confirmed; });
        popup->Open();
        ui.waitFor(popup);
        return popup;
    };
    Ref<UI_Using> popup = open("1/n2");
    // The first text turns "/n" into a line break. The second is shown as it was given.
    EXPECT_EQ(popup->m_Text_0->text(), "Spend 50 emeralds\non a ticket?");
    EXPECT_EQ(popup->m_Text_1->text(), "1/n2");
    ui.tap("OnClcik_Btn");
    // The popup destroys itself once it is answered, so each opening makes a new copy from the
    // layout.
    EXPECT_FALSE(popup);

    popup = open(std::nullopt);
    EXPECT_FALSE(popup->m_Line->activeSelf() || popup->m_Text_1->activeSelf());
    ui.tap("UI_Using/OnClick_Close");
    EXPECT_FALSE(popup);
    // The second popup was closed by its close button, which does not confirm, so the count stays
    // at the 1 of the first.
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
