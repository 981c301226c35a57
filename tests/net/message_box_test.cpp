/*
 * Drives one shared message box and a loading spinner from the title screen. A question is put
 * either with a callback or by an awaited routine, and both use the same box, buttons and return
 * value, so a question asked later takes over what an earlier one set up.
 */
#include "engine/widgets/image.h"
#include "tests/support/game/game_fixture.h"
#include "ui/circle_loading_bar.h"
#include "ui/common_popup.h"

namespace {

using BoxType = CommonPopup::BoxType;
using Retrun = CommonPopup::Retrun;

struct MessageBox : GameTest {
    MessageBox() { launchToTitle(); }

    // The awaited call takes no box type, so a test picks the buttons beforehand. The answer stays
    // empty until the routine resumes, which happens after this method has returned; hence freeze
    // is captured by value.
    void ask(bool freeze) {
        answer.reset();
        startTask(
            routineOf([this, freeze]() -> Routine { answer = co_await CommonPopup::msg_box_with_task("?", freeze); }));
        ui.runFor(0.3);
    }

    std::optional<Retrun> answer;
};

TEST_F(MessageBox, EachButtonAnswersAndTheActionRunsOnceTheBoxIsHidden) {
    for (const auto& [button, expected] : {std::pair{"onClick_OK", Retrun::YES}, {"onClick_Cancel", Retrun::NO}}) {
        std::vector<bool> shownAtFinish;
        CommonPopup::msg_box(BoxType::ok_cancel, "Sure?", false,
                             [&] { shownAtFinish.push_back(ui.shows("MessageBox")); });
        ui.waitFor("Sure?");
        EXPECT_FALSE(ui.canTap("OnClickPlay"));
        ui.tap(button);
        EXPECT_EQ(CommonPopup::returnValue(), expected);
        // One element proves a single run, and its false that the box was already hidden by then.
        EXPECT_EQ(shownAtFinish, std::vector{false});
    }
    CommonPopup::setButtonZone(BoxType(7));
    EXPECT_EQ(CommonPopup::returnValue(), Retrun::NONE);
    EXPECT_TRUE(CommonPopup::inst()->twoButtonZone->activeSelf());
}

TEST_F(MessageBox, AnAwaitedBoxFreezesTheGameAndHidingItGivesNoAnswer) {
    CommonPopup::setButtonZone(BoxType::ok_only);
    ask(true);
    EXPECT_EQ(frameClock().timeScale, 0);
    ui.tap("onClick_OK");
    EXPECT_EQ(answer, Retrun::YES);
    EXPECT_EQ(frameClock().timeScale, 1);

    CommonPopup::setButtonZone(BoxType::long_msg_btn);
    ask(false);
    CommonPopup::inst()->hide();
    ui.settle();
    EXPECT_EQ(answer, Retrun::NONE);
}

TEST_F(MessageBox, ASecondMessageSharesTheAnswerAndOnlyTheRoutineWarnsOfALongWait) {
    int warnings = 0, finished = 0;
    const LogListener listener(
        [&](LogLevel, std::string_view line) { warnings += line.starts_with("팝업: 무한대기"); });
    CommonPopup::msg_box(BoxType::ok_only, "First", false, [&] { ++finished; });
    // This question replaces the text of the open box, so the one tap below both runs First's
    // callback and answers the routine.
    ask(false);
    for (int second = 0; second < 1300; ++second) Engine::current().step(1);
    EXPECT_EQ(warnings, 2);
    EXPECT_FALSE(ui.shows("First"));
    ui.tap("onClick_OK");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(answer, Retrun::YES);
}

TEST_F(MessageBox, TheSpinnerStopsTapsAndBreathes) {
    UI_CircleLoading_Bar::show(true);
    ui.waitFor("Spinner");
    EXPECT_FALSE(ui.canTap("OnClickPlay"));

    const Ref<UI_CircleLoading_Bar> spinner = UI_CircleLoading_Bar::inst();
    const Ref<Image> ring = spinner->rtCircleLooping->get<Image>();
    spinner->Init();
    ring->setFillAmount(0.798f);
    // Growth is 0.005 a step: 0.798 becomes 0.803. The next step only turns round, and the one
    // after takes off 0.01. At 0.19 one step turns and the second adds 0.005.
    for (const float fill : {0.803f, 0.803f, 0.793f}) {
        ui.step();
        EXPECT_NEAR(ring->fillAmount(), fill, 1e-4);
    }
    ring->setFillAmount(0.19f);
    ui.step(2);
    EXPECT_NEAR(ring->fillAmount(), 0.195f, 1e-4);
}

}  // namespace
