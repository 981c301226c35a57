/*
 * Runs tweens from the settings of a component. Starting one stops its predecessor, puts the
 * element into its start state and builds a tween to the end state, so it can be replayed; the
 * subclasses supply those two states. A player starts a list of them, and UIX_MoveSelf separately
 * slides a node between markers.
 */
#include "ui/tween_helpers.h"

#include "engine/core/engine.h"
#include "engine/widgets/image.h"

namespace TweenHelper {
namespace {

struct LastStarted {
    Ref<UITWBase> tween;
};

}  // namespace

REGISTER_COMPONENT(UITWBase, Component, easeType, loopType, ignoreTimeScale, delay, duration, targetObject, targetRT,
                   autoStart, resetTween4Replay, startTween, stopTween);
OPTIONAL_FIELDS(UITWBase, targetObject, targetRT);
REGISTER_COMPONENT(UITWAlpha, UITWBase, from, to);
REGISTER_COMPONENT(UITWMove, UITWBase, from, to, fromRT, toRT);
OPTIONAL_FIELDS(UITWMove, fromRT, toRT);
REGISTER_COMPONENT(UITWScale, UITWBase, from, to);
REGISTER_COMPONENT(UITWPlayer, TimedAction, toPlay, play);

Ref<UITWBase> UITWBase::current() { return service<LastStarted>().tween; }

void UITWBase::checkAvail_TargetObject() {
    if (!targetObject) targetObject = node();
    // Comes second, so that setting `targetObject` alone redirects both.
    if (!targetRT) targetRT = targetObject;
}

void UITWBase::resetTween4Replay() {
    checkAvail_TargetObject();
    showStart();
}

void UITWBase::startTween() {
    service<LastStarted>().tween = this;
    // The old tween must stop before the reset, or it could overwrite the start state. The reset
    // in turn precedes makeTween, because UITWMove refreshes `to` there.
    stopTween();
    resetTween4Replay();
    mCntTween = makeTween().delay(delay).onComplete([self = Ref(this)] {
        if (self) self->onComplete();
    });
    easeType == Ease::Unset ? mCntTween.ease(animationCurve) : mCntTween.ease(easeType);
    if (loopType != LoopType::Once) {
        mCntTween.loops(Tween::Forever, loopType == LoopType::PingPong ? LoopMode::PingPong : LoopMode::Restart);
    }
}

void UITWBase::onComplete() {
    // Cleared before the event is raised, so that a listener may start this tween again without
    // losing the new handle.
    mCntTween = {};
    OnClick(0, node());
}

void UITWBase::copyFrom(const Component& source, const CloneMap&) {
    // The curve is not among the registered fields, so it is carried over by hand.
    animationCurve = static_cast<const UITWBase&>(source).animationCurve;
}

void UITWAlpha::showStart() {
    if (const Ref<Image> image = targetRT->get<Image>()) image->setAlpha(from);
}

Tween UITWAlpha::makeTween() {
    const Ref<Image> image = targetRT->get<Image>();
    return image ? tweenFade(image, to, duration) : Tween();
}

void UITWMove::showStart() {
    if (fromRT) from = fromRT->worldPosition();
    if (toRT) to = toRT->worldPosition();
    targetRT->setWorldPosition(from);
}

void UITWPlayer::onCreate() {
    // Emptying `toPlay` keeps a copy made later, which receives `targetTweens` in copyFrom, from
    // listing the same tweens twice.
    for (const Ref<UITWBase>& tween : std::exchange(toPlay, {})) targetTweens.push_back({true, tween});
    TimedAction::onCreate();
}

void UITWPlayer::play() {
    for (const UITWTargetTween& entry : targetTweens) {
        if (entry.active && entry.tween) entry.tween->startTween();
    }
}

void UITWPlayer::copyFrom(const Component& source, const CloneMap& copies) {
    targetTweens = static_cast<const UITWPlayer&>(source).targetTweens;
    // Points the entries at the copied tweens; otherwise playing the copy would start the
    // originals.
    for (UITWTargetTween& entry : targetTweens) entry.tween = copies(entry.tween);
}

}  // namespace TweenHelper

REGISTER_COMPONENT(UIX_MoveSelf, Component, localPosition, pivotFrom, pivotTo, tweenEase, duration, switchMoving,
                   moveForward, moveBackward, cancelTween);

void UIX_MoveSelf::switchMoving() {
    cancelTween();
    // The direction is set when a move starts, not when it arrives, so switching midway turns the
    // node round. The first switch goes forward.
    movedDirection != 0 ? moveBackward() : moveForward();
}

void UIX_MoveSelf::moveForward() {
    movedDirection = 1;
    moveTo(*pivotTo).onComplete([self = Ref(this)] { self->movingForwardFinished(); });
}

void UIX_MoveSelf::moveBackward() {
    movedDirection = 0;
    moveTo(*pivotFrom).onComplete([self = Ref(this)] { self->movingBackwardFinished(); });
}

Tween UIX_MoveSelf::moveTo(const Node& marker) const {
    return tweenMove(node(), localPosition ? marker.localPosition() : marker.worldPosition(), duration).ease(tweenEase);
}
