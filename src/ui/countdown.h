#pragma once

#include "app/prelude.h"

/// Whole days, and the hours, minutes and seconds of what is left.
struct TimeParts {
    explicit TimeParts(int64_t total)
        : days(total / 86400), hours(total / 3600 % 24), minutes(total / 60 % 60), seconds(total % 60) {}

    int64_t days, hours, minutes, seconds;
};

/// "01:02:05"; the hours do not wrap.
std::string clockText(int64_t seconds);
/// Fills {0}, {1} and {2} with the hours, minutes and seconds. Whole days are not shown.
std::string timeOfDayText(std::string_view format, int64_t seconds);

enum class LeastUnit { Minutes, Seconds };

/// The day, hour, minute and second formats of a countdown ("{0}d" and so on). A screen keeps them, so that its
/// countdown stays in the language that they were read in.
struct PeriodFormats {
    std::string Day, Hour, Minute, Second;

    /// All four, read together in the player's language.
    static PeriodFormats load();
    /// Each part written, zeros included: "0d 1h 0m 5s".
    std::string text(int64_t seconds) const;
    /// From the largest unit that is not 0 down to `least`: "1h 0m 5s". Empty when all are 0.
    std::string fromLargest(int64_t seconds, LeastUnit least = LeastUnit::Seconds) const;
};

/// Calls `show` at once and then after each second of real time, down to and including 1. What follows the
/// co_await runs when the time is up:  m_timer = startRoutine(countDown(remain, [this](int64_t left) { ... }));
Routine countDown(int64_t seconds, std::function<void(int64_t)> show);
/// As countDown, with `remain` kept at the seconds left: each new value is logged, down to the 0 that ends it.
/// `remain` belongs to the owner of the routine.
Routine countDownLogged(int& remain, std::function<void(int64_t)> show);
