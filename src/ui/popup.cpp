/*
 * Plays the scale-and-fade animations of popups and runs two popup components on top of them.
 * insertShowing puts a scale and a fade at time 0 of one sequence, so both run together, and
 * finishWith adds the callback after them. Popup_Base either plays that sequence or fires triggers
 * on its animator, and in both cases ends its closing in Close(). UI_Using fills a confirm popup
 * with texts and an action, and destroys its node after either button.
 */
#include "ui/popup.h"

#include "app/sounds.h"
#include "engine/animation/animator.h"
#include "engine/core/strings.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/fade_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input.h"
#include "ui/resolution.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"

REGISTER_COMPONENT(UI_base, Component, tweenTarget, tweenTargetName, Open, Close, OnClick_Open, OnClick_Close);
OPTIONAL_FIELDS(UI_base, tweenTarget);
REGISTER_COMPONENT(Popup_Base, UI_base, m_Animator, m_Base, UseAnimator, Set_Open, Set_Close);
OPTIONAL_FIELDS(Popup_Base, m_Animator, m_Base);
REGISTER_COMPONENT(UI_Using, UI_base, m_Line, m_Text_0, m_Text_1, m_Using_Canvas, OnClcik_Btn);

namespace gameApi::ui {
namespace {

/// `faded` is a fade group or an image; either it or the target may be empty.
template <class Faded>
void insertShowing(const Tween& showing, bool entering, const Ref<Node>& target, const Ref<Faded>& faded) {
    // Entering grows from scale 0.6 to 1 in 0.2 s while alpha goes from 0 to 1; leaving runs the
    // reverse in 0.1 s.
    const ScalingParam& param = entering ? Open_ScalingParam : Close_ScalingParam;
    if (target) showing.insert(0, tweenScale(target, param.v3to, param.dur).from(param.v3from).ease(param.easing));
    if (!faded) return;
    // A popup lays parts over others, such as a cover over buttons that it hides; faded one by one, those would show
    // through.
    if constexpr (std::is_same_v<Faded, FadeGroup>) faded->asOnePicture = true;
    showing.insert(0, tweenFade(faded, param.al_to, param.dur).from(param.al_from));
}

Tween finishWith(const Tween& showing, Action action) {
    return action ? showing.appendCallback(std::move(action)) : showing;
}

}  // namespace

Tween play_popup_showing_seq(bool isEnter_, const Ref<Node>& scaleTarget_, const Ref<FadeGroup>& alphaGroup_,
                             Action callWhenFinish_) {
    const Tween showing = sequence(scaleTarget_.get());
    // The target's own group may be missing too; insertShowing then only scales.
    const bool ownGroup = !alphaGroup_ && scaleTarget_;
    insertShowing(showing, isEnter_, scaleTarget_, ownGroup ? scaleTarget_->get<FadeGroup>() : alphaGroup_);
    return finishWith(showing, std::move(callWhenFinish_));
}

Tween play_popup_closing_seq(const Ref<Node>& scaleTarget_, const Ref<FadeGroup>& alphaGroup_, Action callWhenFinish_) {
    // Once it has gone, the second tap of a double tap on it still lands on nothing (see Input).
    service<Input>().refusePressesFor(Close_ScalingParam.dur);
    return play_popup_showing_seq(false, scaleTarget_, alphaGroup_, std::move(callWhenFinish_));
}

Tween play_popup_showing_seq(bool isEnter_, const Ref<Node>& tfmParent_, std::string_view targetObjName_,
                             const Ref<FadeGroup>& alphaGroup_, Action callWhenFinish_) {
    if (const Ref<Node> target = find_TargetChild_byName(tfmParent_, targetObjName_)) {
        return play_popup_showing_seq(isEnter_, target, alphaGroup_, std::move(callWhenFinish_));
    }
    // callWhenFinish_ is dropped on this path and the returned tween is empty, so a caller can't
    // count on the callback for its clean-up.
    Debug::Log("play_popup_showing_seq: 움직일 대상이 없음: ", targetObjName_);
    return {};
}

// The first match in child order wins. Only the child's name is stripped: "Frame" finds
// "Frame(Clone)", but asking for "Frame(Clone)" finds nothing. tfm_ must not be empty.
Ref<Node> find_TargetChild_byName(const Ref<Node>& tfm_, std::string_view objectName_) {
    for (const Ref<Node>& child : tfm_->children()) {
        if (replaceAll(child->name, "(Clone)", "") == objectName_) return child;
    }
    return {};
}

// With both nodes given, the callback waits for the longer part, the 0.2 s of the entering one.
// The hidden node ends at scale 0.6, and at alpha 0 if it has a fade group, but stays active, so
// switching it off is up to callWhenFinish_.
Tween swap_two_object(const Ref<Node>& showTarget_, const Ref<Node>& hideTarget_, Action callWhenFinish_) {
    const Tween swapping = sequence((showTarget_ ? showTarget_ : hideTarget_).get());
    for (const auto& [target, entering] : {std::pair(showTarget_, true), std::pair(hideTarget_, false)}) {
        if (!target) continue;
        target->setActive(true);
        insertShowing(swapping, entering, target, target->get<FadeGroup>());
    }
    return finishWith(swapping, std::move(callWhenFinish_));
}

Tween play_image_showing_seq(const Ref<Node>& targetObj_, bool isEnter_, Action callWhenFinish_) {
    const Ref<Image> image = targetObj_->get<Image>();
    if (isEnter_) image->hitTest = false;
    // The image is needed here and is used without a check. Taps come back only when the sequence
    // completes.
    const Tween showing = sequence(targetObj_.get()).onComplete([image] { image->hitTest = true; });
    insertShowing(showing, isEnter_, targetObj_, image);
    return finishWith(showing, std::move(callWhenFinish_));
}

}  // namespace gameApi::ui

// A closing still under way is cancelled before Open(), so its pending Close() can't hit the popup
// just opened. With UseAnimator set but no animator, fire() does nothing and the popup simply
// appears.
void Popup_Base::Set_Open() {
    cancelClosing();
    Open();
    Sounds::inst()->play_ShowPopup();
    if (UseAnimator) return fire("show");
    // A running animator could drive the same node as the tween. fire() enables it again when a
    // trigger is wanted.
    if (m_Animator) m_Animator->setEnabled(false);
    m_showing = gameApi::ui::play_popup_showing_seq(true, node());
}

void Popup_Base::Set_Close() {
    cancelClosing();
    Sounds::inst()->play_ShowPopup();
    if (!UseAnimator) {
        // Close() runs as the last step of the sequence, so the popup stays open until it has
        // shrunk and faded.
        m_showing = gameApi::ui::play_popup_closing_seq(node(), {}, [this] { Close(); });
        return;
    }
    // play_popup_closing_seq does this for the tween; the animator path has to ask for it itself.
    service<Input>().refusePressesFor(gameApi::ui::Close_ScalingParam.dur);
    fire("hide");
    // Without a running animator that knows "hide", no such state would ever finish and the popup
    // would stay open, so it closes at once.
    if (!m_Animator || !m_Animator->isRunning() || !m_Animator->hasTrigger("hide")) return Close();
    // Registered under `this`, which is how cancelClosing finds it again. Other states, such as a
    // "show" that ends late, are ignored.
    m_Animator->stateFinished.add(this, [this](const std::string& state) {
        if (state == "hide") Close();
    });
}

// Otherwise a popup that is reopened while it closes would vanish when the old animation ends.
void Popup_Base::cancelClosing() {
    m_showing.kill();
    if (m_Animator) m_Animator->stateFinished.removeAllOf(this);
}

void Popup_Base::fire(std::string_view trigger) const {
    if (!m_Animator) return;
    m_Animator->setEnabled(true);
    m_Animator->setTrigger(trigger);
}

void Popup_Base::Init() { node()->setLocalScale(1); }

// Also ends an animation that is still playing when a caller closes the popup directly. The
// closing tween leaves scale 0.6 and alpha 0, so both go back to 1; otherwise a later opening that
// doesn't set them itself would start shrunken and invisible.
void Popup_Base::Close() {
    cancelClosing();
    UI_base::Close();
    Init();
    if (const Ref<FadeGroup> group = get<FadeGroup>()) group->setAlpha(1);
}

void UI_Using::SetCamera() { useUiCamera(m_Using_Canvas); }

void UI_Using::SetData(std::string_view Text_0, const std::optional<std::string>& Text_1, Action action) {
    resetStaticTexts(*this, RepeatedRow::Last);
    setText(m_Text_0, withLineBreaks(Text_0));
    m_Text_0->setActive(true);
    if (Text_1) setText(m_Text_1, *Text_1);
    // An absent Text_1 hides the second text and the line together; an empty string keeps both
    // active.
    m_Text_1->setActive(Text_1.has_value());
    m_Line->setActive(Text_1.has_value());
    if (action) m_Ok_CallBack = std::move(action);
}

void UI_Using::OnClcik_Btn() {
    Sounds::inst()->play_OkButton();
    Ok_Btn();
}

void UI_Using::Ok_Btn() {
    // The callback is moved out before it is called, so a second call of Ok_Btn runs nothing
    // twice. It runs before discard(), while the popup still exists.
    if (const Action action = std::exchange(m_Ok_CallBack, {})) action();
    discard();
}

// Cancelling drops the popup without running m_Ok_CallBack.
void UI_Using::OnClick_Close() {
    Sounds::inst()->play_CancelButton();
    discard();
}

void UI_Using::discard() {
    Close();
    node()->destroy();
}
