#include "ui/countdown.h"

#include "engine/core/engine.h"
#include "engine/core/numbers.h"
#include "ui/texts.h"

std::string clockText(int64_t seconds) {
    const TimeParts parts(seconds);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, parts.minutes, parts.seconds);
}

std::string timeOfDayText(std::string_view format, int64_t seconds) {
    const TimeParts parts(seconds);
    return formatText(format, parts.hours, parts.minutes, parts.seconds);
}

// The screens read the four units as one row of sub-queries: of a repeated id the first row counts.
PeriodFormats PeriodFormats::load() {
    const auto unit = [](int id) { return masterText("string_ui", id, RepeatedRow::First); };
    return {unit(6213), unit(6214), unit(6215), unit(6216)};
}

std::string PeriodFormats::text(int64_t seconds) const {
    const TimeParts parts(seconds);
    return formatText(Day, parts.days) + formatText(Hour, parts.hours) + formatText(Minute, parts.minutes) +
           formatText(Second, parts.seconds);
}

std::string PeriodFormats::fromLargest(int64_t seconds, LeastUnit least) const {
    const TimeParts parts(seconds);
    std::string text;
    if (seconds >= 86400) text += formatText(Day, parts.days);
    if (seconds >= 3600) text += formatText(Hour, parts.hours);
    if (seconds >= 60) text += formatText(Minute, parts.minutes);
    if (seconds >= 1 && least == LeastUnit::Seconds) text += formatText(Second, parts.seconds);
    return text;
}

// Counted against the clock, so that neither the frames' length nor a stall makes it run late.
Routine countDown(int64_t seconds, std::function<void(int64_t)> show) {
    constexpr double Slack = 1e-4;
    const double start = frameClock().realTime;
    for (int64_t passed = 0; passed < seconds; passed = toLong(frameClock().realTime - start + Slack)) {
        show(seconds - passed);
        co_await waitUntil([due = start + double(passed + 1) - Slack] { return frameClock().realTime >= due; });
    }
}

Routine countDownLogged(int& remain, std::function<void(int64_t)> show) {
    const int start = remain;
    co_await countDown(start, [&remain, show = std::move(show)](int64_t left) {
        if (left != remain) Debug::LogWarning(left);
        remain = int(left);
        show(left);
    });
    if (start < 1) co_return;
    remain = 0;
    Debug::LogWarning(0);
}
