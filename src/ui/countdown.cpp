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

std::string periodText(int64_t seconds, LeastUnit least) {
    const TimeParts parts(seconds);
    std::string text;
    if (seconds >= 86400) text += uiFormat(6213, parts.days);
    if (seconds >= 3600) text += uiFormat(6214, parts.hours);
    if (seconds >= 60) text += uiFormat(6215, parts.minutes);
    if (seconds >= 1 && least == LeastUnit::Seconds) text += uiFormat(6216, parts.seconds);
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
