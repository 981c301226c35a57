/*
 * Holds the arithmetic behind time limits, saved placements, stepped tweens and easing towards a
 * target. A TimeOutCheck never ends before start has run. The easing functions share stepLength,
 * and angles pass through nearestAngle first, so a turn is then handled as a plain number.
 */
#include "app/utilities.h"

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

struct ValueTweenIds {
    int mUniqueIdSeq = 0;
};

Vec3 worldRotationOf(const Node* node) {
    return node ? worldRotationOf(node->parentNode()) + node->localRotation() : Vec3();
}

// x runs from 0 to 1; beyond that the circular curves can take the root of a negative number. At
// 0.5, InCirc gives about 0.13, InCubic 0.125 and OutCirc about 0.87.
float tweenShare(ValueTween::VTTweenType type, float x) {
    using enum ValueTween::VTTweenType;
    switch (type) {
        case InCirc: return 1 - std::sqrt(1 - x * x);
        case InCubic: return x * x * x;
        case OutCirc: return std::sqrt(1 - (x - 1) * (x - 1));
        default: return x;
    }
}

}  // namespace

void TimeOutCheck::start() {
    stop();
    savedTime = frameClock().time;
    isStarted = true;
}

void TimeOutCheck::pause(bool paused) {
    if (paused) {
        mPausedStartedTime = frameClock().time;
    } else if (const auto since = std::exchange(mPausedStartedTime, {})) {
        mTotalMissingTime += frameClock().time - *since;
    }
}

bool TimeOutCheck::isEnd(bool stopWhenEnded) {
    if (!isStarted || elapsed() <= timeLimit) return false;
    // By default the end is reported once; with stopWhenEnded false, later calls report it again.
    isStarted = !stopWhenEnded;
    return true;
}

float TimeOutCheck::elapsed() const { return float(frameClock().time - savedTime - mTotalMissingTime); }

void TransformBackup::save(const Node& node) {
    *this = {node.localPosition(), node.worldPosition(), node.localRotation(), worldRotationOf(&node),
             node.localScale()};
}

void TransformBackup::load(Node& node) const {
    node.setWorldPosition(position);
    // A node saved at 75 degrees under a parent now at 60 gets a local 15.
    node.setLocalRotation(rotation - worldRotationOf(node.parentNode()));
    node.setLocalScale(localScale);
}

ValueTween::ValueTween(float from, float to, int steps, VTTweenType type)
    : id(service<ValueTweenIds>().mUniqueIdSeq++) {
    setParam(from, to, steps, type);
}

void ValueTween::setParam(float from, float to, int steps, VTTweenType type) {
    fromValue = from;
    toValue = to;
    maxStep = steps;
    twType = type;
    reset();
}

float ValueTween::getValue(int step) {
    // Ten steps divide by 9, so step 0 gives the start and step 9 the end. A single step goes
    // straight to the end.
    const float x = maxStep > 1 ? float(step) / float(maxStep - 1) : 1;
    return savedValueByStep = fromValue + ValueLength() * tweenShare(twType, x);
}

namespace SimpHelper {
namespace {

float stepLength(float distance, float dampening, float elapsed, float minStep) {
    return elapsed * minStep + distance * DampenFactor(dampening, elapsed);
}

float nearestAngle(Rotation current, Rotation target) {
    // From 350 to 10 the remainder is 20, so the answer is 370: the short way round, not wrapped
    // back below 360.
    return current.degrees + std::remainder(target.degrees - current.degrees, 360.0f);
}

}  // namespace

bool Zero(float value) { return std::abs(value) < 8 * std::numeric_limits<float>::denorm_min(); }

// Two half-length frames together cover the same share as one whole frame, so this share does not
// depend on the frame rate.
float DampenFactor(float dampening, float elapsed) { return 1 - std::pow(2.7182817f, -dampening * elapsed); }

float MoveTowards(float current, float target, float maxDelta) {
    return target > current ? std::min(target, current + maxDelta) : std::max(target, current - maxDelta);
}

Rotation MoveTowards(Rotation current, Rotation target, float maxDegrees) {
    return {MoveTowards(current.degrees, nearestAngle(current, target), maxDegrees)};
}

float Dampen(float current, float target, float dampening, float elapsed, float minStep) {
    return MoveTowards(current, target, stepLength(std::abs(target - current), dampening, elapsed, minStep));
}

Rotation Dampen(Rotation current, Rotation target, float dampening, float elapsed, float minStep) {
    return {Dampen(current.degrees, nearestAngle(current, target), dampening, elapsed, minStep)};
}

Vec3 Dampen3(Vec3 current, Vec3 target, float dampening, float elapsed, float minStep) {
    const float distance = (target - current).length();
    const float step = stepLength(distance, dampening, elapsed, minStep);
    // Stops at the target instead of overshooting it, also when the distance is 0.
    return step >= distance ? target : mix(current, target, Divide(step, distance));
}

std::array<float, 4> CalculateSpriteUV(const SpritePtr& sprite) {
    if (!sprite || !sprite->texture) return {};
    const Vec2 size = sprite->texture->size(), low = sprite->rect.min(), high = sprite->rect.max();
    return {Divide(low.x, size.x), Divide(low.y, size.y), Divide(high.x, size.x), Divide(high.y, size.y)};
}

}  // namespace SimpHelper
