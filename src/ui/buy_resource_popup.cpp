#include "ui/buy_resource_popup.h"

#include "app/sounds.h"
#include "data/data_manager.h"
#include "engine/widgets/box.h"
#include "ui/popup.h"
#include "ui/texts.h"

REGISTER_COMPONENT(Buy_Resource_Popup, Component, msg, btn_text_1, btn_text_2_1, btn_text_2_2, popupRoot, scaleObject,
                   SingleBtnArea, TwoBtnArea, onClick_OK, onClick_Cancel, hide);

namespace {

constexpr int GoldId = 301, EmeraldId = 302, DevilCoinId = 305;
constexpr int OkCaption = 100, CloseCaption = 101, ShopCaption = 1101;
constexpr int EmeraldName = 110, GoldName = 111, ShortOfCurrency = 200, ShortOfLeagueGoods = 703, ShortOfCoins = 705;

struct LivePrompt {
    Ref<Buy_Resource_Popup> prompt;
};

/// Stops game time while it exists, also in a routine that is cut short.
class GamePause {
public:
    GamePause() : m_timeScale(std::exchange(frameClock().timeScale, 0)) {}
    ~GamePause() { frameClock().timeScale = m_timeScale; }

private:
    float m_timeScale;
};

ShopRoutes& homeScreen() {
    for (Component* component : Engine::current().tree().componentsBelow(true)) {
        if (auto* routes = dynamic_cast<ShopRoutes*>(component)) return *routes;
    }
    throw std::logic_error("the home screen is not loaded");
}

}  // namespace

Ref<Buy_Resource_Popup> Buy_Resource_Popup::inst() { return service<LivePrompt>().prompt; }

void Buy_Resource_Popup::onCreate() {
    service<LivePrompt>().prompt = this;
    popupRoot->setActive(false);
}

bool Buy_Resource_Popup::Check_Const_ResourcePopup(int constValue, int64_t value, Callback cal) {
    const auto affords = [&](int64_t held, MsgType prompt) {
        if (held < value) Open_Buy_Resource_Popup(prompt, std::move(cal));
        return held >= value;
    };
    const Info& info = userData().m_Info;
    switch (constValue) {
        case GoldId: return affords(info.game_money, MsgType::buy_gold);
        case EmeraldId: return affords(info.game_cash, MsgType::buy_emerald);
        case DevilCoinId: return affords(info.game_set_mage_coin, MsgType::buy_magecoin);
        default: return true;
    }
}

void Buy_Resource_Popup::Open_Buy_Resource_Popup(MsgType Type, Callback cal) {
    Buy_Resource_Popup& prompt = *inst();
    prompt.readCaptions();
    switch (Type) {
        case MsgType::buy_emerald: prompt.SetFormatMsg(ShortOfCurrency, EmeraldName); break;
        case MsgType::buy_gold: prompt.SetFormatMsg(ShortOfCurrency, GoldName); break;
        case MsgType::buy_Battle: prompt.SetPopupMsg(ShortOfLeagueGoods); break;
        case MsgType::buy_magecoin:
            prompt.SetPopupMsg(ShortOfCoins);
            prompt.SetBtnOK(OkCaption);
            break;
        default: break;
    }
    prompt.SingleBtnArea->setActive(false);
    prompt.open(Type, std::move(cal));
}

void Buy_Resource_Popup::Open_Buy_Resource_Normal_Popup(int msgKeyValue) {
    Buy_Resource_Popup& prompt = *inst();
    prompt.readCaptions();
    prompt.SetPopupMsg(msgKeyValue);
    prompt.SingleBtnArea->setActive(true);
    // A prompt still coming in shows the notice from the next frame on, before the routine places the cover.
    if (prompt.popupRoot->activeSelf()) prompt.coverTwoButtons();
    prompt.open(MsgType::NORMAL, {});
}

// The single button's cover is the window drawn once more on the window's own place and cut to the button's area,
// so that it hides the two buttons without an edge of its own. The window keeps its size while it shows.
void Buy_Resource_Popup::coverTwoButtons() const {
    if (!SingleBtnArea->activeSelf()) return;
    layOut(*scaleObject);
    Node& cover = *SingleBtnArea->child(0);
    const Rect window = scaleObject->rect();
    const Vec2 low = SingleBtnArea->toLocal(scaleObject->toWorld(window.min())) - SingleBtnArea->rect().min();
    const auto near = [](Vec2 one, Vec2 other) { return (one - other).length() < 0.01f; };
    if (near(low, cover.offsetMin()) && near(window.size(), cover.size())) return;
    // Pivoted where the arranging pins it, so that a new size keeps the place given here.
    cover.setPivot({0, 0});
    cover.setOffsets(low, low + window.size());
}

void Buy_Resource_Popup::open(MsgType type, Callback action) {
    callback = std::move(action);
    resurnMsgValue = type;
    startRoutine(show(false));
}

// At every opening, since the player may have changed the language. The captions and the parts of a formatted
// message are read as one row of sub-queries, so a repeated id gives its first row.
void Buy_Resource_Popup::readCaptions() {
    setTexts("string_msg", {{CloseCaption, btn_text_1}, {CloseCaption, btn_text_2_2}, {ShopCaption, btn_text_2_1}},
             RepeatedRow::First);
}

void Buy_Resource_Popup::SetFormatMsg(int formatId, int argumentId) {
    const auto firstText = [](int id) { return masterText("string_msg", id, RepeatedRow::First); };
    setText(msg, formatText(withLineBreaks(firstText(formatId)), firstText(argumentId)));
}

void Buy_Resource_Popup::SetPopupMsg(int id) { setText(msg, withLineBreaks(msgText(id, RepeatedRow::Last))); }

void Buy_Resource_Popup::SetBtnOK(int id) { setText(btn_text_2_1, masterText("string_msg", id, RepeatedRow::First)); }

Routine Buy_Resource_Popup::show(bool freezeGame_) {
    constexpr double LongWait = 600;
    // A press while an earlier opening still plays answers the popup as it shows, and so ends this showing too.
    const bool answering = mWaiting;
    co_await mTweenSeq;
    if (answering && !mWaiting) co_return;
    popupRoot->setActive(true);
    coverTwoButtons();
    mTweenSeq = gameApi::ui::play_popup_showing_seq(true, scaleObject);
    Sounds::inst()->play_ShowPopup();
    mWaiting = true;
    co_await waitRealSeconds(0.2);

    std::optional<GamePause> pause;
    if (freezeGame_) pause.emplace();
    for (double noted = frameClock().realTime; mWaiting;) {
        co_await waitRealSeconds(0.1);
        if (frameClock().realTime - noted <= LongWait) continue;
        Debug::LogWarning("팝업: 무한대기 - 괜찮나?");
        noted = frameClock().realTime;
    }
    popupRoot->setActive(false);
    mTweenSeq = {};
}

Routine Buy_Resource_Popup::show_with_task(bool block_) {
    returnValue = Retrun::NONE;
    co_await startRoutine(show(block_));
}

Task<Buy_Resource_Popup::Retrun> Buy_Resource_Popup::msg_box_with_task(bool freezeGame_) {
    co_await show_with_task(freezeGame_);
    co_return returnValue;
}

// The popup stays on screen for a moment after a press; a second press then must not run the action again.
void Buy_Resource_Popup::onClick_OK() {
    if (!std::exchange(mWaiting, false)) return;
    Sounds::inst()->play_OkButton();
    returnValue = Retrun::YES;
    const MsgType type = resurnMsgValue;
    if (const Callback action = callback) action();
    route(type);
}

void Buy_Resource_Popup::onClick_Cancel() {
    if (!std::exchange(mWaiting, false)) return;
    Sounds::inst()->play_CancelButton();
    returnValue = Retrun::NO;
}

void Buy_Resource_Popup::route(MsgType type) const {
    if (type == MsgType::NONE || type == MsgType::NORMAL) return;
    ShopRoutes& home = homeScreen();
    if (type == MsgType::buy_Battle) return home.Move_PvpShop();
    home.OnClick_PlayMain();
    if (type == MsgType::buy_gold) home.Change_GoldShop();
    if (type == MsgType::buy_emerald) home.OnClick_Charge();
    if (type == MsgType::buy_magecoin) home.OnClick_PlayInven();
}
