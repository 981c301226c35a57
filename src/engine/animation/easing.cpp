/*
 * Computes easing values and keyed curves. Ten "in" functions serve thirty easings: `evaluate`
 * derives the family and the form from the position in the enum, so the order of `Ease` and that
 * of `Families` must agree. The flash easings run a simpler easing three times.
 */
#include "engine/animation/easing.h"

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;

// Four parabolas that meet at height 1. For t = 0.5 the second applies: 7.5625 times the squared
// distance from 1.5 / 2.75 is 0.015625, plus 0.75 gives 0.765625.
float outBounce(float t) {
    const auto arc = [t](float middle, float top) { return 7.5625f * (t - middle) * (t - middle) + top; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

/// The "in" form of each family, in the order of the numbers; the other two forms are mirrored from it.
constexpr std::array<float (*)(float), 10> Families{
    [](float t) { return 1 - std::cos(t * Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / 0.3f); },
    [](float t) { return t * t * ((BackOvershoot + 1) * t - BackOvershoot); },
    [](float t) { return 1 - outBounce(1 - t); },
};

/// There, back and there again, each stroke with the form's own easing.
float flash(Ease ease, float t) {
    constexpr std::array Strokes{Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad};
    // Folds the time into a zigzag: t = 1/3 gives 1, 1/2 gives 0.5, 2/3 gives 0 and 1 gives 1
    // again.
    const float way = std::abs(std::remainder(t * 3, 2.0f));
    return evaluate(Strokes.at(size_t(ease) - size_t(Ease::Flash)), way);
}

}  // namespace

float evaluate(Ease ease, float share) {
    const float t = clamp01(share);
    // The ends are returned exactly, because some formulas miss them: the exponential one gives
    // 2^-10 at 0.
    if (t == 0 || t == 1 || ease == Ease::Linear) return t;
    // Must precede the subtractions below, which would wrap around for a smaller number.
    if (ease < Ease::Linear || ease > Ease::InOutFlash) ease = Ease::OutQuad;
    if (ease >= Ease::Flash) return flash(ease, t);
    // `OutCubic` is number 7: 7 / 3 picks family 2, the cube, and the remainder 1 the "out" form,
    // so t = 0.5 gives 1 - 0.125 = 0.875.
    const size_t number = size_t(ease) - size_t(Ease::InSine);
    const auto in = Families.at(number / 3);
    if (number % 3 == 0) return in(t);
    if (number % 3 == 1) return 1 - in(1 - t);
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Curve::operator()(float time) const {
    if (keys.empty()) return 0;
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin()) return after->value;
    const Key& before = *(after - 1);
    if (after == keys.end()) return before.value;
    const float span = after->time - before.time, t = (time - before.time) / span, rest = 1 - t;
    // Slopes are per unit of time, hence the factor `span`; their term vanishes at both keys. From
    // 0 at time 0 to 4 at time 2 with slopes of 2, time 0.5 gives 0.625 + 0.375 = 1, on the
    // straight line.
    return mix(before.value, after->value, t * t * (3 - 2 * t)) +
           span * t * rest * (rest * before.outTangent - t * after->inTangent);
}

}  // namespace engine
