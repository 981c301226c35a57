#pragma once

#include <functional>
#include <string>

#include "engine/animation/easing.h"
#include "engine/core/component.h"

// A tween plays as soon as it is made, reads its start value when its delay is over, and ends with its target:
//
//     tweenScale(node(), Vec3::all(1), 0.2f).from(Vec3::all(0.6f)).ease(Ease::OutBack).onComplete([this] { ... });
//     co_await sequence(this).append(tweenFade(m_Image, 1, 0.2f)).appendInterval(1).append(tweenFade(m_Image, 0,
//     0.2f));

namespace engine {

struct TweenState;

enum class LoopMode { Restart, PingPong };

/// Up to four numbers that move together.
struct TweenValue {
    Color parts;

    TweenValue(float value = 0) : parts{value, 0, 0, 0} {}
    TweenValue(Vec2 value) : parts{value.x, value.y, 0, 0} {}
    TweenValue(Vec3 value) : parts{value.x, value.y, value.z, 0} {}
    TweenValue(Color value) : parts(value) {}

    float number() const { return parts.r; }
    Vec2 vec2() const { return {parts.r, parts.g}; }
    Vec3 vec3() const { return {parts.r, parts.g, parts.b}; }
};

/// Names a tween or a sequence. Every operation on an empty or ended one does nothing.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : m_state(std::move(state)) {}

    /// Also puts the target there at once.
    Tween from(TweenValue start) const;
    /// The end value is added to the start value.
    Tween relative() const;
    /// A tween eases out quadratically unless told otherwise; a sequence is linear.
    Tween ease(Ease ease) const;
    Tween ease(std::function<float(float)> curve) const;
    Tween delay(float seconds) const;
    Tween loops(int count, LoopMode mode = LoopMode::Restart) const;
    Tween ignoreTimeScale() const;
    Tween onUpdate(std::function<void()> action) const;
    Tween onComplete(std::function<void()> action) const;

    // For a sequence, before its first frame. It takes the step over.
    Tween append(const Tween& step) const;
    /// Starts together with the step appended last.
    Tween join(const Tween& step) const;
    Tween insert(float atSeconds, const Tween& step) const;
    Tween appendInterval(float seconds) const;
    Tween appendCallback(std::function<void()> action) const;

    bool isPlaying() const;
    /// Leaves the target where it is and does not complete.
    void kill() const;
    /// Jumps to the end and completes; an endless tween is only killed.
    void complete() const;

    Wait operator co_await() const {
        return waitUntil([tween = *this] { return !tween.isPlaying(); });
    }

private:
    template <class Change>
    Tween change(Change change) const;

    std::weak_ptr<TweenState> m_state;
};

/// The tween that all others are made of. `target` may be null.
Tween tweenProperty(const Object* target, std::function<TweenValue()> read, std::function<void(TweenValue)> write,
                    TweenValue to, float seconds);
Tween tweenValue(const Object* target, float from, float to, float seconds, std::function<void(float)> write);
/// An empty sequence that ends with `target`, which may be null.
Tween sequence(const Object* target);

/// To a world position.
Tween tweenMove(const Ref<Node>& node, Vec3 to, float seconds);
Tween tweenLocalMove(const Ref<Node>& node, Vec3 to, float seconds);
Tween tweenAnchoredMove(const Ref<Node>& node, Vec2 to, float seconds);
Tween tweenScale(const Ref<Node>& node, Vec3 to, float seconds);
Tween tweenRotate(const Ref<Node>& node, Vec3 toDegrees, float seconds);
Tween tweenSizeDelta(const Ref<Node>& node, Vec2 to, float seconds);
/// Swings `vibrato` times a second, each swing up to `randomness` degrees off straight back, and ends where it began.
Tween tweenShake(const Ref<Node>& node, float seconds, float strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
/// Hands `write` a growing start of the text, cut between characters.
Tween tweenText(const Object* target, std::string text, float seconds, std::function<void(std::string)> write);

template <class T>
Tween tweenColor(const Ref<T>& target, Color to, float seconds) {
    return tweenProperty(
        &*target, [target] { return target->color(); }, [target](TweenValue value) { target->setColor(value.parts); },
        to, seconds);
}

/// For a fade group, or anything else with an alpha.
template <class T>
Tween tweenFade(const Ref<T>& target, float to, float seconds) {
    return tweenProperty(
        &*target, [target] { return target->alpha(); },
        [target](TweenValue value) { target->setAlpha(value.number()); }, to, seconds);
}

/// A step of a sequence is reached only through the sequence's target.
void killTweens(const Object* target, bool complete = false);
bool isTweening(const Object* target);
/// Tweens and sequences in memory, playing or held by a sequence or a handle.
size_t tweenCount();

}  // namespace engine
