#include "tools/converter/number_format.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/strings.h"

namespace WorkbookToJson {
namespace {

/// 31 December 9999, the last day that a workbook shows.
constexpr double LastDay = 2958465;

NumberShape shapeOf(bool date, bool time) {
    if (date && time) return NumberShape::DateTime;
    if (date) return NumberShape::Date;
    return time ? NumberShape::Time : NumberShape::Number;
}

/// The day before day 0 of the count, for its days from `days` on.
std::chrono::sys_days dayZero(DayCount count, long days) {
    using namespace std::chrono;
    if (count == DayCount::From1904) return sys_days(1904y / January / 1);
    return count == DayCount::From1900 && days < 60 ? sys_days(1899y / December / 31) : sys_days(1899y / December / 30);
}

std::string dateText(long days, DayCount count) {
    using namespace std::chrono;
    if (count == DayCount::From1900 && days == 60) return "1900-02-29";
    const sys_days start = dayZero(count, days);
    const year_month_day date(start + std::chrono::days(days));
    return fmt::format("{:04}-{:02}-{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

/// Spreadsheets show at most 15 significant digits: 0.1 * 3 is 0.3 there. A whole number, such as a long id that a
/// program wrote, keeps every digit that it holds, written out below 1E+21 (1E+15 as 1000000000000000).
std::string shownNumber(double value) {
    if (!std::isfinite(value)) return "#NUM!";
    if (std::trunc(value) != value) {
        std::array<char, 32> digits{};
        const auto written = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::general, 15).ptr;
        std::from_chars(digits.begin(), written, value);
    }
    if (value == 0) return "0";
    if (std::trunc(value) == value && std::abs(value) < 1e21) return fmt::format("{:.0f}", value);
    return engine::toText(value);
}

std::string timeText(long seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

NumberShape shapeOfBuiltInFormat(unsigned id) {
    if (id >= 14 && id <= 17) return NumberShape::Date;
    if (id == 22) return NumberShape::DateTime;
    if (id == 46) return NumberShape::ElapsedTime;  // [h]:mm:ss
    return (id >= 18 && id <= 21) || (id >= 45 && id <= 47) ? NumberShape::Time : NumberShape::Number;
}

// The office suite writes its format of flags as "TRUE";"TRUE";"FALSE".
// Quoted text, [colours] and [$-locales] are skipped, as is the character after \, _ and *.
// An m between hours and seconds is minutes; on its own it is a month. [h], [mm] and [ss] count past a day.
NumberShape shapeOfFormatCode(std::string_view code) {
    if (engine::equalsIgnoringCase(code, R"("TRUE";"TRUE";"FALSE")")) return NumberShape::Flag;
    const std::string lower = engine::toLower(code.substr(0, code.find(';')));
    bool day = false, month = false, time = false, elapsed = false;
    for (size_t at = 0; at < lower.size(); ++at) {
        switch (lower[at]) {
            case '"': at = std::min(lower.find('"', at + 1), lower.size()); break;
            case '[': {
                const size_t close = std::min(lower.find(']', at + 1), lower.size());
                const std::string_view inside = std::string_view(lower).substr(at + 1, close - at - 1);
                if (!inside.empty() && inside.find_first_not_of("hms") == std::string_view::npos) elapsed = true;
                at = close;
                break;
            }
            case '\\':
            case '_':
            case '*': ++at; break;
            case 'y':
            case 'd': day = true; break;
            case 'm': month = true; break;
            case 'h':
            case 's': time = true; break;
            default: break;
        }
    }
    if (elapsed && !day) return NumberShape::ElapsedTime;
    return shapeOf(day || (month && !time), time);
}

// A number past the range of the formats, as the second program saves 1E+300^3, is what the office suite shows for it.
std::string numberText(double value, NumberShape shape, DayCount count) {
    if (!std::isfinite(value)) return "#NUM!";
    if (shape == NumberShape::Flag) return engine::toText(value != 0);
    if (shape == NumberShape::Number || !(value >= 0 && value < LastDay + 1)) return shownNumber(value);
    long days = long(std::floor(value));
    long seconds = std::lround((value - double(days)) * 86400);
    if (seconds == 86400) ++days, seconds = 0;
    switch (shape) {
        case NumberShape::Date: return dateText(days, count);
        case NumberShape::Time: return timeText(seconds);
        case NumberShape::ElapsedTime: return timeText(days * 86400 + seconds);
        default: return dateText(days, count) + ' ' + timeText(seconds);
    }
}

std::string NumberFormats::text(double value, size_t style) const {
    if (style >= m_styleFormats.size()) return shownNumber(value);
    const unsigned id = m_styleFormats[style];
    const auto written = m_written.find(id);
    return numberText(value, written != m_written.end() ? written->second : shapeOfBuiltInFormat(id), m_count);
}

namespace {

std::optional<long> digitsAt(std::string_view text, size_t at, size_t count) {
    long value = 0;
    if (at + count > text.size()) return std::nullopt;
    const char* end = text.data() + at + count;
    if (std::from_chars(text.data() + at, end, value).ptr != end) return std::nullopt;
    return value;
}

/// Seconds of "12:30:05" with any fraction of a second, or none.
std::optional<double> secondsOf(std::string_view time) {
    const auto hours = digitsAt(time, 0, 2), minutes = digitsAt(time, 3, 2), seconds = digitsAt(time, 6, 2);
    if (!hours || !minutes || !seconds || time[2] != ':' || time[5] != ':') return std::nullopt;  // 8 characters
    double fraction = 0;
    const std::string_view rest = time.substr(8);
    if (rest.starts_with('.') && std::from_chars(rest.data(), rest.data() + rest.size(), fraction).ec != std::errc())
        return std::nullopt;
    return double(*hours * 3600 + *minutes * 60 + *seconds) + fraction;
}

}  // namespace

double dayOfCalendar(std::chrono::sys_days day, DayCount count) {
    const long days = (day - dayZero(count, 61)).count();
    return double(count == DayCount::From1900 && days < 61 ? days - 1 : days);
}

std::optional<double> dayNumberOf(std::string_view date, DayCount count) {
    using namespace std::chrono;
    if (date.ends_with('Z')) date.remove_suffix(1);
    if (date.size() >= 8 && date[2] == ':') {
        const std::optional<double> seconds = secondsOf(date);
        return seconds ? std::optional(*seconds / 86400) : std::nullopt;
    }
    const auto year = digitsAt(date, 0, 4), month = digitsAt(date, 5, 2), day = digitsAt(date, 8, 2);
    if (!year || !month || !day || date[4] != '-' || date[7] != '-') return std::nullopt;
    const year_month_day calendar{std::chrono::year(int(*year)), std::chrono::month(unsigned(*month)),
                                  std::chrono::day(unsigned(*day))};
    if (!calendar.ok()) return std::nullopt;
    double number = dayOfCalendar(sys_days(calendar), count);
    if (date.size() > 10) {
        const std::optional<double> seconds = date[10] == 'T' ? secondsOf(date.substr(11)) : std::nullopt;
        if (!seconds) return std::nullopt;
        number += *seconds / 86400;
    }
    return number;
}

}  // namespace WorkbookToJson
