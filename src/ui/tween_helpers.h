#pragma once

// Components that animate one element without code.

#include "engine/animation/tween.h"
#include "engine/widgets/signal.h"
#include "ui/placement_helpers.h"

using LTClickEventWithIntParam = Event<int, Ref<Node>>;

namespace TweenHelper {

class UITWBase : public Component {
public:
    enum class LoopType { Restart, PingPong, Once = 100 };
    BOOST_DESCRIBE_NESTED_ENUM(LoopType, Restart, PingPong, Once)

    /// Unset eases along `animationCurve`.
    Ease easeType = Ease::OutBack;
    LoopType loopType = LoopType::Once;
    Curve animationCurve{{{0, 0, 0, 1}, {1, 1, 1, 0}}};
    /// Kept with the settings; the tween follows game time either way.
    bool ignoreTimeScale = true;
    float delay = 0, duration = 1;
    /// Unless set, both are this component's node.
    Ref<Node> targetObject, targetRT;
    bool autoStart = true;
    /// Raised, with 0 and this component's node, when the tween completes.
    LTClickEventWithIntParam OnClick;

    /// The one that was started last.
    static Ref<UITWBase> current();

    void checkAvail_TargetObject();
    /// Puts the element into its start state.
    void resetTween4Replay();
    void startTween();
    void stopTween() { mCntTween.kill(); }

    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    virtual void showStart() = 0;
    /// From the start state on; may be empty.
    virtual Tween makeTween() = 0;
    virtual void onComplete();

    void onCreate() override { checkAvail_TargetObject(); }
    void onStart() override { autoStart ? startTween() : resetTween4Replay(); }

private:
    Tween mCntTween;
};

/// Fades the target's image, if it has one.
class UITWAlpha : public UITWBase {
public:
    float from = 1, to = 0;

protected:
    void showStart() override;
    Tween makeTween() override;
};

class UITWMove : public UITWBase {
public:
    /// World positions.
    Vec3 from = Vec3::all(1), to = Vec3::all(1);
    /// When set, their places at each start replace `from` and `to`.
    Ref<Node> fromRT, toRT;

protected:
    void showStart() override;
    Tween makeTween() override { return tweenMove(targetRT, to, duration); }
};

class UITWScale : public UITWBase {
public:
    Vec3 from = Vec3::all(1), to = Vec3::all(1);

protected:
    void showStart() override { targetRT->setLocalScale(from); }
    Tween makeTween() override { return tweenScale(targetRT, to, duration); }
};

struct UITWTargetTween {
    bool active = true;
    Ref<UITWBase> tween;
    float startDelay = 0, playDuration = 0;
};

/// Starts several tweens together.
class UITWPlayer : public TimedAction {
public:
    using ActTiming = When;

    std::vector<UITWTargetTween> targetTweens;
    /// How a layout fills `targetTweens`.
    std::vector<Ref<UITWBase>> toPlay;

    void play();
    void copyFrom(const Component& source, const CloneMap& copies) override;

protected:
    void onCreate() override;
    void act() override { play(); }
};

}  // namespace TweenHelper

/// Slides its node back and forth between two markers.
class UIX_MoveSelf : public Component {
public:
    /// Takes the markers' local positions for the world positions to go to.
    bool localPosition = false;
    Ref<Node> pivotFrom, pivotTo;
    Ease tweenEase = Ease::OutBack;
    float duration = 0.3f;
    /// 1 once a move forward was started, 0 once a move back was.
    int movedDirection = 0;
    Signal<> onMoveFowardDone, onMoveBackwardDone;

    void switchMoving();
    void moveForward();
    void moveBackward();
    void cancelTween() { killTweens(node().get()); }

private:
    Tween moveTo(const Node& marker) const;
    void movingForwardFinished() const { onMoveFowardDone(); }
    void movingBackwardFinished() const { onMoveBackwardDone(); }
};
