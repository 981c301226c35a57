// The functions that the converter calculates: those that designers write in tables, of numbers, flags and texts.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "tools/converter/formula_values.h"

namespace WorkbookToJson {
namespace {

constexpr size_t Many = 255;

/// Sheets round the decimal that they show: ROUND(1.005, 2) is 1.01 although 1.005 is a little less in binary. A whole
/// number keeps every digit: TEXT(1234567890123456,"0") shows all sixteen.
double shownDigits(double value) {
    if (std::trunc(value) == value) return value;
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::general, 15).ptr;
    std::from_chars(digits.begin(), end, value);
    return value;
}

template <class Round>
Value rounded(const Arguments& arguments, Round round) {
    const double value = toNumber(arguments.value(0));
    const double scale = std::pow(10.0, std::clamp(std::trunc(toNumber(arguments.value(1))), -308.0, 308.0));
    const double scaled = shownDigits(std::abs(value) * scale);
    const double result = std::copysign(round(scaled) / scale, value);
    return std::isfinite(result) ? result : value;  // asked for more digits than a number holds
}

// Characters, not bytes, count in the text functions.
std::u32string characters(const std::string& text) {
    std::u32string decoded;
    for (size_t at = 0; at < text.size();) {
        const uint8_t lead = uint8_t(text[at]);
        const size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = size == 1 ? lead : lead & (0x7F >> size);
        for (size_t byte = 1; byte < size && at + byte < text.size(); ++byte)
            code = code << 6 | (text[at + byte] & 0x3F);
        decoded += code;
        at += size;
    }
    return decoded;
}

std::string utf8Of(std::u32string_view codes) {
    std::string text;
    for (const char32_t code : codes) {
        if (code < 0x80) {
            text += char(code);
            continue;
        }
        const size_t size = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        text += char((0xF00 >> size) | (code >> (6 * (size - 1))));
        for (size_t byte = size - 1; byte-- > 0;) text += char(0x80 | ((code >> (6 * byte)) & 0x3F));
    }
    return text;
}

/// The part of a text from `start` (counted from 0) of `count` characters.
std::string part(const std::u32string& text, double start, double count) {
    if (start < 0 || count < 0) throw errorValue("#VALUE!");
    const size_t from = start < double(text.size()) ? size_t(start) : text.size();
    return utf8Of(std::u32string_view(text).substr(from, size_t(std::min<double>(count, double(text.size())))));
}

// The text is read first, so that an error in it is the result, as in a sheet.
std::u32string textArgument(const Arguments& arguments) { return characters(toText(arguments.value(0))); }
/// A count below 0 is a wrong value, -0.5 too.
double countArgument(const Arguments& arguments, size_t index, double missing = 0) {
    const double count = arguments.given(index) ? toNumber(arguments.value(index)) : missing;
    if (count < 0) throw errorValue("#VALUE!");
    return std::trunc(count);
}

Value left(const Arguments& arguments) {
    const std::u32string text = textArgument(arguments);
    return part(text, 0, countArgument(arguments, 1, 1));
}

Value right(const Arguments& arguments) {
    const std::u32string text = textArgument(arguments);
    const double count = countArgument(arguments, 1, 1);
    return part(text, std::max(0.0, double(text.size()) - count), count);
}

Value mid(const Arguments& arguments) {
    const std::u32string text = textArgument(arguments);
    const double start = std::trunc(toNumber(arguments.value(1)));
    const double count = countArgument(arguments, 2);
    if (start < 1) throw errorValue("#VALUE!");
    return part(text, start - 1, count);
}

Value length(const Arguments& arguments) { return double(characters(toText(arguments.value(0))).size()); }

Value upper(const Arguments& arguments) { return upperCase(toText(arguments.value(0))); }
Value lower(const Arguments& arguments) { return lowerCase(toText(arguments.value(0))); }

// Spaces go at both ends, and a run of them inside becomes one.
Value trim(const Arguments& arguments) {
    std::string trimmed;
    for (const char c : toText(arguments.value(0)))
        if (c != ' ' || (!trimmed.empty() && trimmed.back() != ' ')) trimmed += c;
    if (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    return trimmed;
}

Value concatenate(const Arguments& arguments) {
    std::string joined;
    arguments.eachOfAll([&](const Value& value, bool) { joined = checkedText(joined + toText(value)); });
    return joined;
}

Value repeat(const Arguments& arguments) {
    const std::string text = toText(arguments.value(0));
    const double times = countArgument(arguments, 1);
    // The office suite takes no count past the largest whole number of 32 bits, of an empty text too.
    if (times > double(INT32_MAX)) throw errorValue("#VALUE!");
    if (text.empty()) return text;
    if (double(text.size()) * times > 4 * 32767) throw textTooLong();
    std::string repeated;
    for (size_t time = 0; time < size_t(times); ++time) repeated += text;
    return checkedText(std::move(repeated));
}

/// A format of digits alone: "000", "0.00", "#,##0" or "#,##0.0"; the others, of dates or texts, are not calculated.
bool isDigitsFormat(std::string_view format) {
    if (format.starts_with("#,##")) format.remove_prefix(4);
    const size_t point = format.find('.');
    const std::string_view whole = format.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "0" : format.substr(point + 1);
    const auto zeros = [](std::string_view part) { return !part.empty() && part.find_first_not_of('0') == part.npos; };
    return zeros(whole) && zeros(fraction);
}

// A text that reads as no number is given as it is.
Value text(const Arguments& arguments) {
    const Value value = known(arguments.value(0));
    const std::string format = toText(arguments.value(1));
    if (const auto* given = std::get_if<std::string>(&value); given && !numberInText(*given)) return *given;
    if (!isDigitsFormat(format))
        throw Incalculable(
            fmt::format("TEXT is given the format \"{}\", of which it calculates none but digits", format));
    return engine::formatNumber(shownDigits(toNumber(value)), format);
}

Value exact(const Arguments& arguments) { return toText(arguments.value(0)) == toText(arguments.value(1)); }
Value onlyText(const Arguments& arguments) {
    const Value value = known(arguments.value(0));
    return std::holds_alternative<std::string>(value) ? value : Value(std::string());
}
// VALUE(TRUE) is TRUE in both programs, and VALUE of an empty cell 0.
Value number(const Arguments& arguments) {
    const Value value = known(arguments.value(0));
    if (std::holds_alternative<std::monostate>(value)) return 0.0;
    return std::holds_alternative<bool>(value) ? value : Value(toNumber(Value(toText(value))));
}

// In an area only numbers count; a flag given directly counts as 1 or 0, and a text given directly, "3" too, is a
// wrong value, as in the office suite, unless an error anywhere among the arguments wins: SUM("abc",1/0) is #DIV/0!.
template <class Take>
void eachNumber(const Arguments& arguments, Take take) {
    bool text = false;
    arguments.eachOfAll([&](const Value& value, bool inArea) {
        if (const auto* error = std::get_if<FormulaError>(&value)) throw *error;
        if (!inArea && std::holds_alternative<std::string>(value))
            text = true;
        else if (!inArea || std::holds_alternative<double>(value))
            take(toNumber(value));
    });
    if (text) throw errorValue("#VALUE!");
}

Value sum(const Arguments& arguments) {
    double total = 0;
    eachNumber(arguments, [&](double value) { total += value; });
    return total;
}

Value average(const Arguments& arguments) {
    double total = 0, count = 0;
    eachNumber(arguments, [&](double value) { total += value, ++count; });
    if (count == 0) throw errorValue("#DIV/0!");
    return total / count;
}

template <class Pick>
Value extreme(const Arguments& arguments, Pick pick) {
    std::optional<double> found;
    eachNumber(arguments, [&](double value) { found = found ? pick(*found, value) : value; });
    return found.value_or(0);
}

Value smallest(const Arguments& arguments) {
    return extreme(arguments, [](double a, double b) { return std::min(a, b); });
}
Value largest(const Arguments& arguments) {
    return extreme(arguments, [](double a, double b) { return std::max(a, b); });
}

Value count(const Arguments& arguments) {
    double found = 0;
    arguments.eachOfAll([&](const Value& value, bool) { found += std::holds_alternative<double>(value); });
    return found;
}

Value countFilled(const Arguments& arguments) {
    double found = 0;
    arguments.eachOfAll([&](const Value& value, bool) { found += !std::holds_alternative<std::monostate>(value); });
    return found;
}

// Texts in an area are passed over, and a text given directly is a wrong value, "TRUE" too, unless an error among
// the arguments comes before or after it; with nothing to judge the result is an error.
template <class Join>
Value flags(const Arguments& arguments, bool start, Join join) {
    std::optional<bool> result;
    bool text = false;
    arguments.eachOfAll([&](const Value& value, bool inArea) {
        if (const auto* error = std::get_if<FormulaError>(&value)) throw *error;
        text = text || (!inArea && std::holds_alternative<std::string>(value));
        if (std::holds_alternative<std::string>(value) || (inArea && std::holds_alternative<std::monostate>(value)))
            return;
        result = join(result.value_or(start), toFlag(value));
    });
    // An argument left empty is FALSE: AND(TRUE,) is FALSE and AND(,) too.
    for (size_t index = 0; index < arguments.count(); ++index)
        if (!arguments.given(index)) result = join(result.value_or(start), false);
    if (text || !result) throw errorValue("#VALUE!");
    return *result;
}

Value all(const Arguments& arguments) { return flags(arguments, true, std::logical_and<>()); }
Value any(const Arguments& arguments) { return flags(arguments, false, std::logical_or<>()); }
Value negation(const Arguments& arguments) { return !toFlag(arguments.value(0)); }
Value yes(const Arguments&) { return true; }
Value no(const Arguments&) { return false; }

// Only the branch taken is calculated, so that an error in the other one does not count.
size_t branchOf(const Arguments& arguments) { return toFlag(arguments.value(0)) ? 1 : 2; }

Value choice(const Arguments& arguments) {
    const size_t branch = branchOf(arguments);
    if (arguments.given(branch)) return arguments.value(branch);
    return branch == 2 && arguments.count() < 3 ? Value(false) : Value(0.0);
}

Value orElse(const Arguments& arguments) {
    const Value value = arguments.value(0);
    return std::holds_alternative<FormulaError>(value) ? arguments.value(1) : value;
}

Value isError(const Arguments& arguments) { return std::holds_alternative<FormulaError>(arguments.value(0)); }
Value isMissing(const Arguments& arguments) { return arguments.value(0) == Value(FormulaError{"#N/A"}); }
Value isBlank(const Arguments& arguments) { return std::holds_alternative<std::monostate>(arguments.value(0)); }
Value isNumber(const Arguments& arguments) { return std::holds_alternative<double>(arguments.value(0)); }
Value isText(const Arguments& arguments) { return std::holds_alternative<std::string>(arguments.value(0)); }
Value notAvailable(const Arguments&) { throw errorValue("#N/A"); }

Value absolute(const Arguments& arguments) { return std::abs(toNumber(arguments.value(0))); }
Value integer(const Arguments& arguments) { return std::floor(toNumber(arguments.value(0))); }
Value sign(const Arguments& arguments) {
    const double value = toNumber(arguments.value(0));
    return double((value > 0) - (value < 0));
}
Value round(const Arguments& arguments) {
    return rounded(arguments, [](double value) { return std::round(value); });
}
Value roundUp(const Arguments& arguments) {
    return rounded(arguments, [](double value) { return std::ceil(value); });
}
Value roundDown(const Arguments& arguments) {
    return rounded(arguments, [](double value) { return std::floor(value); });
}

/// A quotient as the office suite floors it: to the 15 digits that a sheet shows, unless it is a whole number or has
/// few binary digits after its point, which it takes as they are (1E+15 / 7 is 142857142857142.857…, not …143).
double shownQuotient(double quotient) {
    if (!std::isfinite(quotient) || quotient == 0 || std::trunc(quotient) == quotient) return quotient;
    const int bitsAfterPoint = 52 - std::ilogb(quotient);
    return bitsAfterPoint <= 11 ? quotient : shownDigits(quotient);
}

/// Two numbers of one sign that only rounding sets apart, by less than a 2^48th of each; whole numbers are apart by
/// whole numbers, which is never rounding.
bool roundingApart(double a, double b) {
    const auto whole = [](double x) { return std::trunc(x) == x && std::abs(x) <= 0x1p53; };
    const double apart = std::abs(a - b);
    if (a == b || (a < 0) != (b < 0) || a == 0 || b == 0) return a == b;
    if (whole(apart) && whole(a) && whole(b)) return false;
    return apart < std::abs(a) * 0x1p-48 && apart < std::abs(b) * 0x1p-48;
}

// The remainder takes the divisor's sign, MOD(-7, 3) is 2, and lies between 0 and the divisor, as in the office
// suite: a remainder that is only a rounding away from 0 is 0, MOD(7, 1E-5) too, which the quotient's binary digits
// left below 0 before; one that cannot be told from the divisor is a wrong value.
Value modulo(const Arguments& arguments) {
    const double value = toNumber(arguments.value(0)), divisor = toNumber(arguments.value(1));
    if (divisor == 0) throw errorValue("#DIV/0!");
    const double product = std::floor(shownQuotient(value / divisor)) * divisor;
    const double remainder = roundingApart(value, product) ? 0.0 : value - product;
    if (divisor > 0 ? remainder < 0 || remainder >= divisor : remainder > 0 || remainder <= divisor)
        throw errorValue("#VALUE!");
    return remainder;
}

Value power(const Arguments& arguments) {
    const double base = toNumber(arguments.value(0));
    return raised(base, toNumber(arguments.value(1)));
}

Value root(const Arguments& arguments) {
    const double value = toNumber(arguments.value(0));
    if (value < 0) throw errorValue("#NUM!");
    return std::sqrt(value);
}

// A day of the workbook's count; a year below 1000 is that many years after 1900, one from 1000 on is itself (both
// programs give 1800 and 1899 as they are, days before the count's first), and a month past 12 goes on into the next
// year. No DATE gives the 29 February 1900 that the 1900 count has: both programs take it as 1 March. A day
// before the count's first is a number below 0, as in both programs.
Value date(const Arguments& arguments) {
    using namespace std::chrono;
    const double year = std::trunc(toNumber(arguments.value(0))), month = std::trunc(toNumber(arguments.value(1)));
    const double day = std::trunc(toNumber(arguments.value(2)));
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(day)) throw errorValue("#NUM!");
    if (year < 0 || year > 9999 || std::abs(month) > 120'000 || std::abs(day) > 4'000'000) throw errorValue("#NUM!");
    const year_month_day first =
        std::chrono::year(int(year < 1000 ? year + 1900 : year)) / January / 1 + months(long(month) - 1);
    return dayOfCalendar(sys_days(first) + days(long(day) - 1), arguments.dayCount());
}

struct Named {
    std::string_view name;
    KnownFunction function;
};

constexpr Named Functions[] = {
    {"ABS", {absolute, 1, 1}},
    {"AND", {all, 1, Many}},
    {"AVERAGE", {average, 1, Many}},
    {"CONCAT", {concatenate, 1, Many}},
    {"CHOOSE", {picked, 2, Many, chosenByChoose}},
    {"CONCATENATE", {concatenate, 1, Many}},
    {"COUNT", {count, 0, Many}},
    {"COUNTA", {countFilled, 1, Many}},
    {"COUNTIF", {countWhere, 2, 2}},
    {"DATE", {date, 3, 3}},
    {"EXACT", {exact, 2, 2}},
    {"FALSE", {no, 0, 0}},
    {"HLOOKUP", {lookUpInRow, 3, 4}},
    {"IF", {choice, 2, 3, chosenByIf}},
    {"IFERROR", {orElse, 2, 2, chosenByIferror}},
    {"INDEX", {valueAt, 2, 4}},
    {"INT", {integer, 1, 1}},
    {"ISBLANK", {isBlank, 1, 1}},
    {"ISERROR", {isError, 1, 1}},
    {"ISNA", {isMissing, 1, 1}},
    {"ISNUMBER", {isNumber, 1, 1}},
    {"ISTEXT", {isText, 1, 1}},
    {"LEFT", {left, 1, 2}},
    {"LEN", {length, 1, 1}},
    {"LOWER", {lower, 1, 1}},
    {"MATCH", {placeOf, 2, 3}},
    {"MAX", {largest, 1, Many}},
    {"MID", {mid, 3, 3}},
    {"MIN", {smallest, 1, Many}},
    {"MOD", {modulo, 2, 2}},
    {"NA", {notAvailable, 0, 0}},
    {"NOT", {negation, 1, 1}},
    {"OR", {any, 1, Many}},
    {"POWER", {power, 2, 2}},
    {"REPT", {repeat, 2, 2}},
    {"RIGHT", {right, 1, 2}},
    {"ROUND", {round, 2, 2}},
    {"ROUNDDOWN", {roundDown, 2, 2}},
    {"ROUNDUP", {roundUp, 2, 2}},
    {"SIGN", {sign, 1, 1}},
    {"SQRT", {root, 1, 1}},
    {"SUM", {sum, 1, Many}},
    {"SUMIF", {sumWhere, 2, 3}},
    {"T", {onlyText, 1, 1}},
    {"TEXT", {text, 2, 2}},
    {"TRIM", {trim, 1, 1}},
    {"TRUE", {yes, 0, 0}},
    {"UPPER", {upper, 1, 1}},
    {"VALUE", {number, 1, 1}},
    {"VLOOKUP", {lookUpInColumn, 3, 4}},
};

}  // namespace

std::optional<size_t> chosenByIferror(const Arguments& arguments) {
    return std::holds_alternative<FormulaError>(arguments.value(0)) ? 1 : 0;
}

std::optional<size_t> chosenByIf(const Arguments& arguments) {
    const size_t branch = branchOf(arguments);
    return arguments.given(branch) ? std::optional(branch) : std::nullopt;
}

const KnownFunction* functionNamed(std::string_view name) {
    const auto found = std::ranges::find(Functions, name, &Named::name);
    return found == std::end(Functions) ? nullptr : &found->function;
}

}  // namespace WorkbookToJson
