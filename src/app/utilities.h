#pragma once

#include "app/prelude.h"

#include <boost/numeric/conversion/cast.hpp>
#include <chrono>
#include <cmath>

/// A time limit on the game clock.
class TimeOutCheck {
public:
    explicit TimeOutCheck(float limit = 0) : timeLimit(limit) {}

    void setLimitTime(float seconds) { timeLimit = seconds; }
    void appendLimitTime(float seconds) { timeLimit += seconds; }
    void start();
    void restart() { start(); }
    void stop() { *this = TimeOutCheck(timeLimit); }
    /// A pause counts only once it has ended.
    void pause(bool paused);

    bool isActive() const { return isStarted; }
    bool isEnd(bool stopWhenEnded = true);
    /// 0 once the timer has ended.
    float getDeltaTime() const { return isStarted && elapsed() <= timeLimit ? elapsed() : 0; }
    float getMaxTime() const { return timeLimit; }
    float getPercent() const { return clamp01(elapsed() / timeLimit); }

private:
    float elapsed() const;

    float timeLimit;
    double savedTime = 0;
    bool isStarted = false;
    std::optional<double> mPausedStartedTime;
    double mTotalMissingTime = 0;
};

/// A stopwatch record, which its owner writes.
struct ElapsedTime {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    int64_t started = 0, stopped = 0;
    Ticks savedTS{};

    int64_t elapsedTime() const { return stopped - started; }
};

/// A node's placement. On loading, the world values win where the parent has moved since.
struct TransformBackup {
    Vec3 localPosition, position, localRotation, rotation, localScale = Vec3::all(1);

    void save(const Node& node);
    void load(Node& node) const;
};

/// Goes from one value to another in a number of steps.
class ValueTween {
public:
    enum class VTTweenType { Linear, InCirc, InCubic, OutCirc, SimpleQuad };

    explicit ValueTween(float from = 0, float to = 1, int steps = 10, VTTweenType type = VTTweenType::OutCirc);
    static ValueTween createTween(float from, float to, int steps, VTTweenType type) {
        return ValueTween(from, to, steps, type);
    }

    void setParam(float from, float to, int steps, VTTweenType type);
    void reset() { autoIncStep = 0; }
    float getValue(int step);
    /// Keeps answering the last value once the steps have run out.
    float getNextValue() { return autoIncStep < maxStep ? getValue(autoIncStep++) : savedValueByStep; }

    int Id() const { return id; }
    VTTweenType TweenType() const { return twType; }
    float ValueLength() const { return toValue - fromValue; }
    int MaxStep() const { return maxStep; }

private:
    float fromValue, toValue;
    int maxStep, autoIncStep = 0;
    float savedValueByStep = 0;
    int id;
    VTTweenType twType;
};

/// A counter that starts over when it passes its maximum.
class IntAutoInc {
public:
    IntAutoInc(int least, int most, int step) : min(least), max(most), incVal(step), now(least) {}

    void set(int least, int most, int step) { *this = {least, most, step}; }
    void inc() { now = int64_t(now) + incVal > max ? min : now + incVal; }
    IntAutoInc& operator++() {
        inc();
        return *this;
    }
    int Now() const { return now; }
    operator int() const { return now; }

private:
    int min, max, incVal, now;
};

/// `CastTo<short>::From(value)` throws when a number does not fit.
template <class T>
struct CastTo {
    template <class S>
    static T From(const S& value) {
        if constexpr (std::is_enum_v<S>) {
            return From(std::underlying_type_t<S>(value));
        } else if constexpr (std::is_enum_v<T>) {
            return T(CastTo<std::underlying_type_t<T>>::From(value));
        } else if constexpr (std::is_arithmetic_v<S> && std::is_arithmetic_v<T>) {
            if constexpr (std::is_integral_v<T> && std::is_floating_point_v<S>) {
                if (std::isnan(value)) throw boost::numeric::bad_numeric_cast();
            }
            return boost::numeric_cast<T>(value);
        } else {
            return static_cast<T>(value);
        }
    }
};

namespace SimpHelper {

/// A turn in the plane. It moves towards another the shorter way round.
struct Rotation {
    float degrees = 0;
};

bool Zero(float value);
inline float Divide(float a, float b) { return b == 0 ? 0 : a / b; }
inline float Reciprocal(float value) { return Zero(value) ? 0 : 1 / value; }
/// The share of the way that is covered in `elapsed` seconds.
float DampenFactor(float dampening, float elapsed);

float MoveTowards(float current, float target, float maxDelta);
Rotation MoveTowards(Rotation current, Rotation target, float maxDegrees);
float Dampen(float current, float target, float dampening, float elapsed, float minStep = 0);
Rotation Dampen(Rotation current, Rotation target, float dampening, float elapsed, float minStep = 0);
Vec3 Dampen3(Vec3 current, Vec3 target, float dampening, float elapsed, float minStep = 0);

/// The least x and y and the greatest x and y, as shares of the sprite's texture.
std::array<float, 4> CalculateSpriteUV(const SpritePtr& sprite);

}  // namespace SimpHelper
