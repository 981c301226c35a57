// How both spreadsheet programs read a text as a number, and compare values.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <regex>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/formula_values.h"
#include "tools/converter/number_format.h"

namespace WorkbookToJson {
namespace {

/// Sheets compare numbers as they show them, to 15 digits: 0.1 + 0.2 equals 0.3 there.
int compareNumbers(double left, double right) {
    if (left == right) return 0;
    const double scale = std::max(std::abs(left), std::abs(right));
    if (std::abs(left - right) <= scale * 1e-15) return 0;
    return left < right ? -1 : 1;
}

/// Digits whose exponent lies past the range of numbers ("1E+400", "1e-400") read as the largest number or as 0, so
/// that both programs take them as numbers.
double beyondRange(std::string_view digits) {
    const size_t e = std::min(digits.find_first_of("eE"), digits.size());
    const std::string_view mantissa = digits.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size()), first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    // The power of ten of the first digit that is not 0, plus one: 1 for "5", -2 for "0.005".
    const long place = first < point ? long(point - first) : -long(first - point - 1);
    std::string_view written = e < digits.size() ? digits.substr(e + 1) : std::string_view("0");
    const bool down = written.starts_with('-');
    if (written.starts_with('+') || down) written.remove_prefix(1);
    long exponent = 0;
    if (std::from_chars(written.data(), written.data() + written.size(), exponent).ec != std::errc())
        exponent = 1L << 40;  // more digits than a long holds
    return place + (down ? -exponent : exponent) > 0 ? std::numeric_limits<double>::max() : 0.0;
}

/// Digits with a point and an exponent, and commas between groups of three before the point ("1,000.5").
std::optional<double> plainNumber(std::string_view text) {
    std::string digits;
    const size_t point = std::min(text.find_first_of(".eE"), text.size());
    size_t group = std::string_view::npos;  // the digits since the last comma
    for (size_t at = 0; at < point; ++at) {
        if (text[at] == ',') {
            if (at == 0 || (group != std::string_view::npos && group != 3)) return std::nullopt;
            group = 0;
            continue;
        }
        if (group != std::string_view::npos) ++group;
        digits += text[at];
    }
    if (group != std::string_view::npos && group != 3) return std::nullopt;
    digits += text.substr(point);
    if (digits.empty() || !(std::isdigit(uint8_t(digits[0])) || digits[0] == '.')) return std::nullopt;
    double number = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (end != digits.data() + digits.size() || !std::isfinite(number)) return std::nullopt;
    if (problem == std::errc::result_out_of_range) return beyondRange(digits);
    if (problem != std::errc()) return std::nullopt;
    return number;
}

std::optional<long> wholeNumber(std::string_view text, size_t least, size_t most) {
    long number = 0;
    if (text.size() < least || text.size() > most || !std::isdigit(uint8_t(text[0]))) return std::nullopt;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

/// "12:30", "12:5", "1:30:15.5", "25:00" or "12:30 PM", as a fraction of a day; hours of up to five digits.
std::optional<double> timeInText(std::string_view text) {
    std::optional<long> half;  // 0 before noon, 12 after
    const std::string upper = engine::toUpper(std::string(text));
    if (upper.ends_with("AM") || upper.ends_with("PM")) {
        half = upper.ends_with("PM") ? 12 : 0;
        text = engine::trim(text.substr(0, text.size() - 2));
    }
    const size_t colon = text.find(':'), second = text.find(':', colon + 1);
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<long> hours = wholeNumber(text.substr(0, colon), 1, 5);
    const std::optional<long> minutes = wholeNumber(text.substr(colon + 1, second - colon - 1), 1, 5);
    double seconds = 0;
    if (second != std::string_view::npos) {
        const std::string_view rest = text.substr(second + 1);
        const auto [end, problem] = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
        if (rest.empty() || !std::isdigit(uint8_t(rest[0])) || problem != std::errc() ||
            end != rest.data() + rest.size() || seconds >= 60)
            return std::nullopt;
    }
    if (!hours || !minutes || *minutes >= 60) return std::nullopt;
    long hour = *hours;
    if (half) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + *half;
    }
    return (double(hour) * 3600 + double(*minutes) * 60 + seconds) / 86400;
}

/// The count of days of the workbook being calculated, by which a text reads as a day. One workbook is calculated at a
/// time on a thread, and a text converts to a number deep inside its functions.
thread_local DayCount textDays = DayCount::From1900;

/// "2026-01-01", "2026-1-1" or "2026-01-01 12:30", as a day of the workbook's count.
std::optional<double> dateInText(std::string_view text) {
    using namespace std::chrono;
    const size_t space = text.find(' ');
    const std::string_view date = text.substr(0, space);
    const size_t first = date.find('-'), second = date.find('-', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
    const std::optional<long> year = wholeNumber(date.substr(0, first), 4, 4);
    const std::optional<long> month = wholeNumber(date.substr(first + 1, second - first - 1), 1, 2);
    const std::optional<long> day = wholeNumber(date.substr(second + 1), 1, 2);
    if (!year || !month || !day) return std::nullopt;
    const year_month_day calendar{std::chrono::year(int(*year)), std::chrono::month(unsigned(*month)),
                                  std::chrono::day(unsigned(*day))};
    if (!calendar.ok()) return std::nullopt;
    double days = dayOfCalendar(sys_days(calendar), textDays);
    if (space != std::string_view::npos) {
        const std::optional<double> time = timeInText(engine::trim(text.substr(space + 1)));
        if (!time) return std::nullopt;
        days += *time;
    }
    return days;
}

/// Both programs read "1/2/2026", "3/4", "1-Jan-2026" and "Jan 1, 2026" as days, by the order of day and month and
/// the names of months of the language that they run in, which a workbook does not say; such a text is not
/// calculated rather than read one way or the other.
std::nullopt_t noDayOfOtherForm(std::string_view text) {
    static const std::regex dayLike(
        R"(\d{1,4}/\d{1,2}(/\d{1,4})?|[\d\s,./-]*\b(jan(uary)?|feb(ruary)?|mar(ch)?|apr(il)?|may|june?|july?)"
        R"(|aug(ust)?|sep(t(ember)?)?|oct(ober)?|nov(ember)?|dec(ember)?)\.?[\d\s,./-]*)");
    // No day is written longer, and the library's matching goes deeper with each character.
    if (text.size() > 40) return std::nullopt;
    const std::string lower = engine::toLower(std::string(text));
    if (std::ranges::any_of(lower, [](char c) { return std::isdigit(uint8_t(c)); }) && std::regex_match(lower, dayLike))
        throw Incalculable(
            fmt::format("it reads the text \"{}\" as a number, which the spreadsheet programs read as a "
                        "day by the language that they run in",
                        text));
    return std::nullopt;
}

}  // namespace

// Numbers come before texts; a flag compares as the number 1 or 0, as the office suite compares it ("a">TRUE), and an
// empty cell counts as the other side's kind of nothing. Texts compare without their case: "ß" is "ss", "İ" is not
// "i".
int compareValues(Value left, Value right) {
    for (Value* side : {&left, &right})
        if (const auto* flag = std::get_if<bool>(side)) *side = *flag ? 1.0 : 0.0;
    if (std::holds_alternative<std::monostate>(left) && std::holds_alternative<std::monostate>(right)) return 0;
    const auto nothingLike = [](const Value& other) -> Value {
        return std::holds_alternative<std::string>(other) ? Value(std::string()) : Value(0.0);
    };
    if (std::holds_alternative<std::monostate>(left)) left = nothingLike(right);
    if (std::holds_alternative<std::monostate>(right)) right = nothingLike(left);
    if (left.index() != right.index()) return left.index() < right.index() ? -1 : 1;
    if (const auto* number = std::get_if<double>(&left)) return compareNumbers(*number, std::get<double>(right));
    return orderOfTexts(std::get<std::string>(left), std::get<std::string>(right));
}

bool equalValues(const Value& left, const Value& right) {
    const auto* a = std::get_if<std::string>(&left);
    const auto* b = std::get_if<std::string>(&right);
    if (a && b) return sameTexts(*a, *b);
    return compareValues(left, right) == 0;
}

TextDaysOf::TextDaysOf(DayCount count) : m_outer(std::exchange(textDays, count)) {}

TextDaysOf::~TextDaysOf() { textDays = m_outer; }

// As both spreadsheet programs read a text in arithmetic: spaces around, a sign before or a minus after, a $, a
// negative in parentheses, commas between thousands and a % after ("($1,000)", "5-", "50%"); a date or a time
// ("2026-01-01", "12:30"); or a flag. "inf" and "nan" are no numbers.
std::optional<double> numberInText(std::string_view text) {
    text = engine::trim(text);
    const std::string_view written = text;
    if (engine::equalsIgnoringCase(text, "TRUE")) return 1;
    if (engine::equalsIgnoringCase(text, "FALSE")) return 0;
    if (const std::optional<double> date = dateInText(text)) return date;
    if (const std::optional<double> time = timeInText(text)) return time;
    bool negative = false, sign = false, money = false, opened = false, closed = false, percent = false;
    while (!text.empty()) {
        if ((text[0] == '+' || text[0] == '-') && !sign && !opened) {
            negative = text[0] == '-', sign = true;
        } else if (text[0] == '$' && !money) {
            money = true;
        } else if (text[0] == '(' && !sign && !opened) {
            opened = true;
        } else {
            break;
        }
        text = engine::trim(text.substr(1));
    }
    while (!text.empty()) {
        const char last = text.back();
        if (last == ')' && opened && !closed) {
            closed = true, negative = true;
        } else if (last == '$' && !money) {
            money = true;
        } else if (last == '%' && !percent && !opened) {
            percent = true;
        } else if (last == '-' && !sign && !opened) {
            negative = true, sign = true;
        } else {
            break;
        }
        text = engine::trim(text.substr(0, text.size() - 1));
    }
    std::optional<double> number = opened != closed ? std::nullopt : plainNumber(text);
    if (!number) return noDayOfOtherForm(written);
    if (percent) *number /= 100;
    return negative ? -*number : *number;
}

double toNumber(const Value& value) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
    if (const auto* error = std::get_if<FormulaError>(&value)) throw *error;
    if (const auto* text = std::get_if<std::string>(&value)) {
        const std::optional<double> number = numberInText(*text);
        if (!number) throw errorValue("#VALUE!");
        return *number;
    }
    return 0;
}

// A number that a cell shows with an exponent becomes the text of neither program's cell: the office suite writes
// "1E+021", the second program "1e+21", as here, so that EXACT(1E+21,"1E+21") is FALSE, as in both.
std::string toText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<double>(&value)) {
        std::string written = numberText(*number, NumberShape::Number);
        if (const size_t e = written.find('E'); e != std::string::npos) {
            written[e] = 'e';
            if (written.size() == e + 3) written.insert(e + 2, "0");
        }
        return written;
    }
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "TRUE" : "FALSE";
    if (const auto* error = std::get_if<FormulaError>(&value)) throw *error;
    return {};
}

// A text is a flag where it reads as a number, as in the office suite: IF(" 3 ",…) takes its first branch.
bool toFlag(const Value& value) { return toNumber(value) != 0; }

}  // namespace WorkbookToJson
