/*
 * Shows the shared message box and waits for a button. `msg_box` starts a routine and reports the
 * end through a callback, while `msg_box_with_task` is awaited and returns the answer. Both wait
 * until `answer` clears `mWaiting`, and then `finishWait` hides the box. The answer lives in a
 * service beside the instance, so it can be read after the box has closed.
 */
#include "ui/common_popup.h"

#include "app/sounds.h"
#include "engine/widgets/text.h"
#include "ui/popup.h"

REGISTER_COMPONENT(CommonPopup, Component, msg, btn_text_1, threeBtnText, popupRoot, scaleObject, oneButtonZone,
                   twoButtonZone, threeButtonZone, onClick_OK, onClick_Cancel);

namespace {

constexpr double longWaitSeconds = 600;

struct MessageBox {
    Ref<CommonPopup> instance;
    CommonPopup::Retrun answer = CommonPopup::Retrun::NONE;
};

// Without a Sounds instance the popup still works, just silently.
void playIfPossible(void (Sounds::*sound)()) {
    if (Sounds::available()) (sounds().*sound)();
}

}  // namespace

Ref<CommonPopup> CommonPopup::inst() { return service<MessageBox>().instance; }
CommonPopup::Retrun CommonPopup::returnValue() { return service<MessageBox>().answer; }

void CommonPopup::onCreate() {
    service<MessageBox>().instance = this;
    popupRoot->setActive(false);
}

void CommonPopup::set_ok_btn_text(std::string_view txt) { inst()->btn_text_1->setText(txt); }
void CommonPopup::set_long_btn_msg(std::string_view text) { threeBtnText->setText(text); }

void CommonPopup::set_button_zone(BoxType bt) {
    service<MessageBox>().answer = Retrun::NONE;
    // A type outside this range leaves the zones as they are, though the answer is already
    // cleared. The comparison relies on the order of the enum.
    if (bt < BoxType::ok_only || bt > BoxType::long_msg_btn) return;
    oneButtonZone->setActive(bt == BoxType::ok_only);
    twoButtonZone->setActive(bt == BoxType::ok_cancel);
    threeButtonZone->setActive(bt == BoxType::long_msg_btn);
}

RoutineHandle CommonPopup::msg_box(std::string_view msg, bool freezeGame, Action callWhenFinish) {
    return inst()->_show_msg(msg, freezeGame, std::move(callWhenFinish));
}

RoutineHandle CommonPopup::msg_box(BoxType boxType, std::string_view msg, bool freezeGame, Action callWhenFinish) {
    setButtonZone(boxType);
    return msg_box(msg, freezeGame, std::move(callWhenFinish));
}

RoutineHandle CommonPopup::_show_msg(std::string_view text, bool freezeGame, Action callWhenFinish) {
    // Set here and not in the routine, which would otherwise hold a view whose text may be gone
    // when it resumes.
    msg->setText(text);
    return startRoutine(CRT_showing(freezeGame, std::move(callWhenFinish)));
}

Routine CommonPopup::CRT_showing(bool freezeGame, Action callWhenFinish) {
    // Lets an earlier opening animation end before a new one is stored in its place.
    co_await mTweenSeq;
    popupRoot->setActive(true);
    mTweenSeq = gameApi::ui::play_popup_showing_seq(true, scaleObject);
    playIfPossible(&Sounds::play_ShowPopup);
    mWaiting = true;
    co_await waitSeconds(0.2);

    double waitingSince = frameClock().realTime;
    // Comes after the wait above, which runs on game time and would not end with the clock
    // stopped.
    if (freezeGame) frameClock().timeScale = 0;
    while (mWaiting) {
        // Game time stands still while the game is frozen.
        co_await (freezeGame ? waitRealSeconds(0.1) : waitSeconds(0.1));
        if (frameClock().realTime - waitingSince > longWaitSeconds) {
            Debug::LogWarning("팝업: 무한대기 - 괜찮나?");
            waitingSince = frameClock().realTime;
        }
    }
    // Done before the callback, so that the callback can open the next box without this one hiding
    // it.
    finishWait(freezeGame);
    mTweenSeq = {};
    if (callWhenFinish) callWhenFinish();
}

Task<CommonPopup::Retrun> CommonPopup::msg_box_with_task(std::string str, bool freezeGame) {
    co_await (freezeGame ? inst()->show_msg_block_with_task(str) : inst()->show_msg_with_task(str));
    co_return returnValue();
}

// Not a coroutine itself: the text is set at the call, and just the waiting is left to the
// returned routine.
Routine CommonPopup::show_msg_with_task(std::string_view text) {
    msg->setText(text);
    return show_with_task(false);
}

Routine CommonPopup::show_msg_block_with_task(std::string_view text) {
    msg->setText(text);
    return show_with_task(true);
}

Routine CommonPopup::show_with_task(bool block) {
    popupRoot->setActive(true);
    mWaiting = true;
    co_await waitRealSeconds(0.05);
    if (block) frameClock().timeScale = 0;
    while (mWaiting) co_await waitRealSeconds(0.01);
    finishWait(block);
}

void CommonPopup::finishWait(bool frozen) {
    // A box that did not freeze the game leaves the time scale alone.
    if (frozen) frameClock().timeScale = 1;
    popupRoot->setActive(false);
}

void CommonPopup::onClick_OK() {
    playIfPossible(&Sounds::play_OkButton);
    answer(Retrun::YES);
}

void CommonPopup::onClick_Cancel() {
    playIfPossible(&Sounds::play_CancelButton);
    answer(Retrun::NO);
}

void CommonPopup::answer(Retrun value) {
    // The waiting loops notice the cleared flag at their next poll, so the answer has to be stored
    // by then.
    service<MessageBox>().answer = value;
    mWaiting = false;
}
