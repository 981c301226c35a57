#pragma once

#include "app/prelude.h"
#include "engine/animation/tween.h"

/// Where the prompt's OK leads. The home screen's component derives from this.
class ShopRoutes {
public:
    virtual ~ShopRoutes() = default;
    virtual void OnClick_PlayMain() = 0;
    virtual void Change_GoldShop() = 0;
    virtual void OnClick_Charge() = 0;
    virtual void Move_PvpShop() = 0;
    virtual void OnClick_PlayInven() = 0;
};

/// The one not-enough-currency prompt, which also serves as a one-button notice. It sits in the start scene.
class Buy_Resource_Popup : public Component {
public:
    enum class Retrun { NONE, YES, NO };
    enum class MsgType { NONE, NORMAL, buy_emerald, buy_gold, buy_Battle, buy_magecoin };
    using Callback = Action;

    Ref<Text> msg, btn_text_1, btn_text_2_1, btn_text_2_2;
    Ref<Node> popupRoot, scaleObject, SingleBtnArea, TwoBtnArea;

    Retrun returnValue = Retrun::NONE;
    MsgType resurnMsgValue = MsgType::NONE;

    static Ref<Buy_Resource_Popup> inst();

    /// Whether the player holds `value` of the currency with this const id; when not, the prompt opens.
    /// Only gold, emeralds and devil coins are checked: any other id passes.
    static bool Check_Const_ResourcePopup(int constValue, int64_t value, Callback cal = {});
    /// OK runs `cal` and then opens the shop of that kind.
    static void Open_Buy_Resource_Popup(MsgType Type, Callback cal = {});
    /// A notice from `string_msg`, whose button only closes it.
    static void Open_Buy_Resource_Normal_Popup(int msgKeyValue);

    void onClick_OK();
    void onClick_Cancel();
    /// Ends the wait without an answer.
    void hide() { mWaiting = false; }

    // These show whatever texts are set, and wait for a button. Game time stands still meanwhile when blocking.
    Task<Retrun> msg_box_with_task(bool freezeGame_);
    Routine show_msg_with_task() { return show_with_task(false); }
    Routine show_msg_block_with_task() { return show_with_task(true); }
    Routine show_with_task(bool block_);

protected:
    void onCreate() override;

private:
    void open(MsgType type, Callback action);
    void readCaptions();
    void SetFormatMsg(int formatId, int argumentId);
    void SetPopupMsg(int id);
    void SetBtnOK(int id);
    Routine show(bool freezeGame_);
    void route(MsgType type) const;
    void coverTwoButtons() const;

    bool mWaiting = false;
    Tween mTweenSeq;
    Callback callback;
};
