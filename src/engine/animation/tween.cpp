/*
 * Advances values over time. Each tween is a TweenState that the Tweens system holds, while Tween
 * handles refer to it weakly and do nothing once it is gone. Once a frame afterUpdate() adds to
 * elapsed and calls seek(), which finds the pass and the share of it, and show() turns that share
 * into a written value or into seeks of the steps. A sequence has steps in place of read and
 * write, owns them, and drives them from its own time. A step's delay and loops must be set before
 * it is inserted, because its length is measured then.
 */
#include "engine/animation/tween.h"

#include "engine/core/engine.h"
#include "engine/core/live_count.h"
#include "engine/core/random.h"

namespace engine {

struct TweenState {
    struct Step {
        // Seconds from the start of the sequence's pass. The steps stay sorted by it.
        float at;
        std::shared_ptr<TweenState> tween;
    };

    std::shared_ptr<Lifetime> target;
    std::function<TweenValue()> read;
    std::function<void(TweenValue)> write;
    // Empty until from() sets it or begin() reads it, then kept for every later pass.
    std::optional<TweenValue> start;
    TweenValue end;
    std::function<float(float)> curve;
    std::function<void()> onUpdate, onComplete;
    std::vector<Step> steps;
    float duration = 0, delay = 0, lastAppendedAt = 0;
    double elapsed = 0;
    int loops = 1;
    int64_t pass = 0;
    LoopMode loopMode = LoopMode::Restart;
    // atEnd belongs to the last seek and is cleared by seeking back or by rearmSteps(); ended is
    // final.
    bool relative = false, realTime = false, begun = false, atEnd = false, ended = false, inSequence = false;
    [[no_unique_address]] LiveCount<TweenState> counted;

    bool live() const { return !ended && (!target || target->alive); }
    // The delay counts once, not per pass: 0.5 s of delay and 3 loops of 2 s give 6.5 s. An
    // endless tween counts as one pass, which is the room a sequence gives it.
    double length() const { return delay + double(duration) * std::max(loops, 1); }

    /// Shows the tween as it is `time` seconds after it was started.
    void seek(double time) {
        // A step's time is a difference of rounded sums and may fall just short of its length when
        // the sequence ends; the slack lets it complete all the same.
        constexpr double Slack = 1e-5;
        const bool over = loops != Tween::Forever && time >= length() - Slack;
        // A step resting at its end is sought again every frame, so atEnd keeps it from completing
        // twice. A tween still in its delay is left alone unless it has begun, as a step taken
        // back must return to its start.
        if (!live() || (over && atEnd) || (time < delay && !over && !begun)) return;
        begin();
        // With a delay of 1, a duration of 2 and 3 loops, time 4 gives 1.5 passes: pass 1, share
        // 0.5. At time 7 the tween is over, and 3 passes become pass 2 with share 1, not pass 3
        // with share 0.
        const double passes = over || duration <= 0 ? std::max(loops, 1) : std::max(time - delay, 0.0) / duration;
        const int64_t current = int64_t(passes) - (over ? 1 : 0);
        // A long frame may jump over the end of a pass, so that end is shown first; otherwise
        // steps near it would neither reach their end nor complete.
        if (std::exchange(pass, current) < current) {
            show(current - 1, 1);
            if (loopMode == LoopMode::Restart) rearmSteps();
        }
        show(current, float(passes - double(current)));
        atEnd = over;
        if (onUpdate && live()) onUpdate();
        if (!over || !live()) return;
        // A step stays live after its end, since the next pass of its sequence seeks it again. The
        // flag is set before the callback, which therefore sees a finished tween.
        ended = !inSequence;
        if (onComplete) onComplete();
    }

    /// A step that is over by the first frame of a pass is never seen to lie ahead, yet must complete again.
    void rearmSteps() const {
        for (const Step& step : steps) {
            step.tween->atEnd = false;
            step.tween->rearmSteps();
        }
    }

    // Runs once, at the first seek past the delay, so the start is the value the target has by
    // then. A relative end is added up here and not again on later passes.
    void begin() {
        if (std::exchange(begun, true) || !write) return;
        if (!start) start = read();
        if (relative) end = start->parts + end.parts;
    }

    void show(int64_t inPass, float share) {
        if (loopMode == LoopMode::PingPong && inPass % 2 == 1) share = 1 - share;
        if (curve) share = curve(share);
        // The exact end is written at share 1, because mixing could miss it by a rounding error.
        if (write && start && live()) write(share == 1 ? end : TweenValue(mix(start->parts, end.parts, share)));
        // Steps that lie ahead go back first, so that the running step on the same property has the last word.
        const double time = double(share) * duration;
        // These times are negative: seek() ignores a step that has not begun, and takes one with a
        // duration that has begun back to its start. A callback may end the sequence midway, hence
        // the live() test at each step.
        for (size_t i = steps.size(); i-- > 0;)
            if (time < steps[i].at && live()) steps[i].tween->seek(time - steps[i].at);
        for (const Step& step : steps)
            if (time >= step.at && live()) step.tween->seek(time - step.at);
    }
};

namespace {

struct Tweens : System {
    std::vector<std::shared_ptr<TweenState>> playing;
    Random shakes;

    void afterUpdate() override {
        const Clock& now = frameClock();
        // Goes through a copy, because a callback may start a tween and so grow the list. The new
        // one first advances in the next frame.
        for (const auto& tween : std::vector(playing)) {
            if (tween->inSequence) continue;
            tween->elapsed += tween->realTime ? now.realDeltaTime : now.deltaTime;
            if (!guard("tween", [&] { tween->seek(tween->elapsed); })) tween->ended = true;
        }
        // Steps leave the list because their sequence now owns and advances them. For the others
        // this drops the system's hold, and their handles run empty.
        std::erase_if(playing, [](const auto& tween) { return tween->inSequence || !tween->live(); });
    }

    std::shared_ptr<TweenState> add(const Object* target) {
        playing.push_back(std::make_shared<TweenState>());
        if (target) playing.back()->target = target->lifetime();
        return playing.back();
    }

    // Returns handles in a list of their own, so callers may kill or complete tweens while going
    // through it.
    std::vector<Tween> of(const Object* target) const {
        std::vector<Tween> found;
        for (const auto& tween : playing)
            if (target && tween->target == target->lifetime() && tween->live() && !tween->inSequence)
                found.emplace_back(tween);
        return found;
    }
};

template <class Value>
Tween tweenNode(const Ref<Node>& node, Value (Node::*read)() const, void (Node::*write)(Value), Value to,
                float seconds) {
    // The node needs no check here, since the state reads and writes only while its target is
    // alive.
    const auto apply = [node, write](TweenValue value) {
        if constexpr (std::is_same_v<Value, Vec2>) {
            ((*node).*write)(value.vec2());
        } else {
            ((*node).*write)(value.vec3());
        }
    };
    return tweenProperty(&*node, [node, read] { return ((*node).*read)(); }, apply, to, seconds);
}

/// Begins and ends at rest.
std::vector<Vec2> shakeOffsets(int swings, float strength, float randomness, bool fadeOut) {
    Random& random = service<Tweens>().shakes;
    std::vector<Vec2> offsets(1);
    float degrees = random.range(0.0f, 360.0f);
    for (int i = 0; i + 1 < swings; ++i) {
        // Five swings that fade out reach 1, 0.8, 0.6 and 0.4 of the strength. With the zero
        // offsets at both ends that makes six points, one more than there are swings.
        const float reach = fadeOut ? strength * float(swings - i) / float(swings) : strength;
        offsets.push_back(Affine::of({}, degrees, {1, 1}).apply({reach, 0}));
        degrees += 180 + random.range(-randomness, randomness);
    }
    offsets.emplace_back();
    return offsets;
}

}  // namespace

template <class Change>
Tween Tween::change(Change change) const {
    if (const auto state = m_state.lock(); state && state->live()) change(*state);
    return *this;
}

Tween Tween::from(TweenValue start) const {
    return change([&](TweenState& state) {
        state.start = start;
        // Written at once, so that the target does not show its old value during a delay.
        if (state.write) state.write(start);
    });
}

Tween Tween::relative() const {
    return change([](TweenState& state) { state.relative = true; });
}

Tween Tween::ease(Ease ease) const {
    return this->ease([ease](float share) { return evaluate(ease, share); });
}

Tween Tween::ease(std::function<float(float)> curve) const {
    return change([&](TweenState& state) { state.curve = std::move(curve); });
}

Tween Tween::delay(float seconds) const {
    return change([&](TweenState& state) { state.delay = seconds; });
}

Tween Tween::loops(int count, LoopMode mode) const {
    return change([&](TweenState& state) {
        state.loops = count;
        state.loopMode = mode;
    });
}

Tween Tween::ignoreTimeScale() const {
    return change([](TweenState& state) { state.realTime = true; });
}

Tween Tween::onUpdate(std::function<void()> action) const {
    return change([&](TweenState& state) { state.onUpdate = std::move(action); });
}

Tween Tween::onComplete(std::function<void()> action) const {
    return change([&](TweenState& state) { state.onComplete = std::move(action); });
}

Tween Tween::append(const Tween& step) const {
    return change([&](TweenState& state) {
        // After steps of 1 s and 2 s are appended, the second lies at 1. A joined step of 3 s also
        // starts at 1 and stretches the sequence from 3 s to 4 s.
        state.lastAppendedAt = state.duration;
        join(step);
    });
}

Tween Tween::join(const Tween& step) const {
    return change([&](TweenState& state) { insert(state.lastAppendedAt, step); });
}

Tween Tween::insert(float atSeconds, const Tween& step) const {
    return change([&](TweenState& state) {
        const auto inner = step.m_state.lock();
        if (!inner) return;
        inner->inSequence = true;
        state.duration = std::max(state.duration, atSeconds + float(inner->length()));
        // The upper bound puts a step behind those with the same time, so the one added later
        // writes last.
        state.steps.insert(std::ranges::upper_bound(state.steps, atSeconds, {}, &TweenState::Step::at),
                           {atSeconds, inner});
    });
}

Tween Tween::appendInterval(float seconds) const {
    // The old duration becomes the last appended time, so a step joined next starts together with
    // the interval.
    return change(
        [&](TweenState& state) { state.lastAppendedAt = std::exchange(state.duration, state.duration + seconds); });
}

Tween Tween::appendCallback(std::function<void()> action) const {
    // An empty sequence has no length and completes at the first seek that reaches it.
    return append(sequence(nullptr).onComplete(std::move(action)));
}

bool Tween::isPlaying() const {
    const auto state = m_state.lock();
    return state && state->live();
}

void Tween::kill() const {
    change([](TweenState& state) { state.ended = true; });
}

void Tween::complete() const {
    change([](TweenState& state) {
        // Seeking to the full length works during the delay too: the start is read, the end is
        // written and onComplete runs. The kill that follows also ends a step, which seek() leaves
        // live.
        if (state.loops != Forever) guard("tween", [&] { state.seek(state.length()); });
    }).kill();
}

Tween tweenProperty(const Object* target, std::function<TweenValue()> read, std::function<void(TweenValue)> write,
                    TweenValue to, float seconds) {
    const auto state = service<Tweens>().add(target);
    state->read = std::move(read);
    state->write = std::move(write);
    state->end = to;
    state->duration = std::max(seconds, 0.0f);
    return Tween(state).ease(Ease::Unset);
}

Tween tweenValue(const Object* target, float from, float to, float seconds, std::function<void(float)> write) {
    return tweenProperty(
        target, [from] { return from; }, [write = std::move(write)](TweenValue value) { write(value.number()); }, to,
        seconds);
}

Tween sequence(const Object* target) { return Tween(service<Tweens>().add(target)); }

Tween tweenMove(const Ref<Node>& node, Vec3 to, float seconds) {
    return tweenNode(node, &Node::worldPosition, &Node::setWorldPosition, to, seconds);
}

Tween tweenLocalMove(const Ref<Node>& node, Vec3 to, float seconds) {
    return tweenNode(node, &Node::localPosition, &Node::setLocalPosition, to, seconds);
}

Tween tweenAnchoredMove(const Ref<Node>& node, Vec2 to, float seconds) {
    return tweenNode(node, &Node::anchoredPosition, &Node::setAnchoredPosition, to, seconds);
}

Tween tweenScale(const Ref<Node>& node, Vec3 to, float seconds) {
    return tweenNode<Vec3>(node, &Node::localScale, &Node::setLocalScale, to, seconds);
}

Tween tweenRotate(const Ref<Node>& node, Vec3 toDegrees, float seconds) {
    return tweenNode(node, &Node::localRotation, &Node::setLocalRotation, toDegrees, seconds);
}

Tween tweenSizeDelta(const Ref<Node>& node, Vec2 to, float seconds) {
    return tweenNode(node, &Node::sizeDelta, &Node::setSizeDelta, to, seconds);
}

Tween tweenShake(const Ref<Node>& node, float seconds, float strength, int vibrato, float randomness, bool fadeOut) {
    // 10 swings a second for 0.5 s make 5. Fewer than 2 would leave no point between the two
    // resting ones.
    const int swings = std::max(int(float(vibrato) * seconds), 2);
    const auto swing = [node, rest = node->anchoredPosition(),
                        offsets = shakeOffsets(swings, strength, randomness, fadeOut)](float at) {
        // At the very end `at` equals the number of swings; the limit keeps the last pair of
        // offsets in use, mixed fully to zero.
        const size_t index = std::min(size_t(std::max(at, 0.0f)), offsets.size() - 2);
        node->setAnchoredPosition(rest + mix(offsets[index], offsets[index + 1], at - float(index)));
    };
    // Linear, as the value counts swings and any other curve would make them uneven in time.
    return tweenValue(&*node, 0, float(swings), seconds, swing).ease(Ease::Linear);
}

Tween tweenText(const Object* target, std::string text, float seconds, std::function<void(std::string)> write) {
    std::vector<size_t> cuts;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so no cut falls before them. A
    // two-byte character after "a" gives the cuts 0, 1 and 3. The terminator at size() adds the
    // final cut, so even an empty text has one.
    for (size_t at = 0; at <= text.size(); ++at)
        if ((text[at] & 0xC0) != 0x80) cuts.push_back(at);
    const auto characters = float(cuts.size() - 1);
    return tweenValue(target, 0, characters, seconds,
                      [text = std::move(text), cuts, characters, write = std::move(write)](float shown) {
                          // The clamp is for curves that overshoot, which would otherwise index
                          // past the cuts.
                          write(text.substr(0, cuts[size_t(std::clamp(shown, 0.0f, characters))]));
                      });
}

void killTweens(const Object* target, bool complete) {
    for (const Tween& tween : service<Tweens>().of(target)) complete ? tween.complete() : tween.kill();
}

bool isTweening(const Object* target) { return !service<Tweens>().of(target).empty(); }

size_t tweenCount() { return LiveCount<TweenState>::live(); }

}  // namespace engine
