#pragma once

#include "app/prelude.h"
#include "engine/animation/tween.h"

/// The one modal message box. A second message replaces the first, and one answer ends both waits.
class CommonPopup : public Component {
public:
    enum class BoxType { ok_only, ok_cancel, long_msg_btn };
    enum class Retrun { NONE, YES, NO };

    Ref<Text> msg, btn_text_1, threeBtnText;
    Ref<Node> popupRoot, scaleObject, oneButtonZone, twoButtonZone, threeButtonZone;

    static Ref<CommonPopup> inst();
    /// The last answer; only selecting a row resets it.
    static Retrun returnValue();

    static void setButtonZone(BoxType bt) { inst()->set_button_zone(bt); }
    static void setLongBtn_Msg(std::string_view msg) { inst()->set_long_btn_msg(msg); }
    static void set_ok_btn_text(std::string_view txt);
    static void reset_OKBtn_text() { set_ok_btn_text("OK"); }

    /// With the row that is selected. `callWhenFinish` runs once the box is hidden.
    static RoutineHandle msg_box(std::string_view msg, bool freezeGame = false, Action callWhenFinish = {});
    static RoutineHandle msg_box(BoxType boxType, std::string_view msg, bool freezeGame = false,
                                 Action callWhenFinish = {});
    /// With the row that is selected, and without the animation and the sound.
    static Task<Retrun> msg_box_with_task(std::string str, bool freezeGame = false);

    void set_button_zone(BoxType bt);
    void set_long_btn_msg(std::string_view text);
    RoutineHandle _show_msg(std::string_view text, bool freezeGame, Action callWhenFinish);
    Routine show_msg_with_task(std::string_view text);
    Routine show_msg_block_with_task(std::string_view text);

    void onClick_OK();
    void onClick_Cancel();
    /// Ends the wait without an answer.
    void hide() { mWaiting = false; }
    bool Waiting() const { return mWaiting; }

protected:
    void onCreate() override;

private:
    Routine CRT_showing(bool freezeGame, Action callWhenFinish);
    Routine show_with_task(bool block);
    void answer(Retrun value);
    void finishWait(bool frozen);

    bool mWaiting = false;
    Tween mTweenSeq;
};
