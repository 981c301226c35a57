/*
 * Fills format strings such as "{0,8:0.00}" and writes numbers by pattern. compose() walks the
 * format and fill() reads one placeholder, whose argument sends numbers to numberText(). That
 * picks the shortest form, a letter form such as F2, or a picture such as #,##0.0. Except for
 * hexadecimal and scientific text, the digits go through a Decimal, which a Picture rounds and
 * lays out. A placeholder that cannot be filled stays as written, or fails the whole text, as the
 * caller chooses.
 */
#include "engine/core/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/numbers.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

/// A number as it is written. Rounding works on these digits, so that 2.675 rounds up as a reader expects.
struct Decimal {
    bool negative = false;
    // After round(), `whole` has no leading zeros and is empty for a value below 1; Picture pads
    // it.
    std::string whole, fraction;

    template <class T>
    static Decimal of(T value) {
        std::array<char, 400> buffer{};  // The longest double in fixed notation has 327 characters.
        char* end = nullptr;
        if constexpr (std::integral<T>) {
            end = std::to_chars(buffer.begin(), buffer.end(), value).ptr;
        } else {
            // Without a precision, to_chars gives the shortest digits that read back as the same
            // T, so 2.675 arrives as 2 and 675. The value must be finite.
            end = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed).ptr;
        }
        const bool negative = buffer[0] == '-';
        const auto parts = split({buffer.data() + negative, end}, '.');
        return {negative, parts[0], parts.size() > 1 ? parts[1] : ""};
    }

    void round(size_t decimals) {
        // The first dropped digit alone decides, and halves go away from zero.
        bool carry = fraction.size() > decimals && fraction[decimals] >= '5';
        fraction.resize(decimals, '0');
        // The extra 0 takes the last carry: 9.995 to 2 decimals turns 0999 into 1000, which splits
        // into 10 and 00.
        std::string digits = "0" + whole + fraction;
        for (auto digit = digits.rbegin(); carry; ++digit) {
            carry = *digit == '9';
            *digit = carry ? '0' : char(*digit + 1);
        }
        const size_t point = digits.size() - decimals, first = digits.find_first_not_of('0');
        // A value that rounds to zero loses its sign, so -0.004 to 2 decimals is not written as
        // -0.00.
        negative = negative && first != digits.npos;
        whole = first < point ? digits.substr(first, point - first) : "";
        fraction = digits.substr(point);
    }
};

struct Picture {
    std::string_view prefix, suffix;
    size_t leastWhole = 1, leastDecimals = 0, mostDecimals = 0;
    bool grouped = false;

    static Picture parse(std::string_view pattern) {
        const size_t first = std::min(pattern.find_first_of("#0."), pattern.size());
        // With no # or 0 in the pattern, npos + 1 wraps to 0 and `first` wins, which keeps the
        // length below from going negative.
        const size_t last = std::max(pattern.find_last_of("#0") + 1, first);
        const auto digits = pattern.substr(first, last - first);
        const auto whole = digits.substr(0, digits.find('.'));
        const auto decimals = digits.substr(std::min(whole.size() + 1, digits.size()));
        // Padding counts from the first 0 on, without commas: "#,000" asks for 3 whole digits,
        // "0,000" for 4.
        const auto padded = whole.substr(std::min(whole.find('0'), whole.size()));
        // In the decimals, the last 0 sets the least and the length sets the most: "0.0#" gives 1
        // to 2.
        return {.prefix = pattern.substr(0, first),
                .suffix = pattern.substr(last),
                .leastWhole = padded.size() - size_t(std::ranges::count(padded, ',')),
                .leastDecimals = decimals.rfind('0') + 1,
                .mostDecimals = decimals.size(),
                .grouped = contains(whole, ",")};
    }

    std::string write(Decimal number) const {
        number.round(mostDecimals);
        auto& [negative, whole, fraction] = number;
        // Padding comes before grouping, so 7 by "0,000" becomes 0007 and then 0,007.
        if (whole.size() < leastWhole) whole.insert(0, leastWhole - whole.size(), '0');
        for (auto at = std::ssize(whole) - 3; grouped && at > 0; at -= 3) whole.insert(size_t(at), ",");
        // Trailing zeros go, down to leastDecimals: 1.50 by "0.0#" becomes 1.5.
        fraction.resize(std::max(leastDecimals, fraction.find_last_not_of('0') + 1));
        // The sign stands before the prefix: -5 by "$0" is -$5.
        return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", prefix, whole, fraction.empty() ? "" : ".", fraction,
                           suffix);
    }
};

template <class T>
std::string shortestText(T value) {
    const auto size = std::abs(double(value));
    // The lower limit is rounded to T first. As a float, 0.0001 lies just below the double 1e-4
    // and would otherwise turn scientific.
    if (std::floating_point<T> && size != 0 && (size >= 1e15 || size < double(T(1e-4)))) {
        std::array<char, 32> buffer{};
        const auto end =
            std::to_chars(buffer.begin(), buffer.end(), std::conditional_t<std::integral<T>, double, T>(value),
                          std::chars_format::scientific);
        return toUpper({buffer.data(), end.ptr});
    }
    const auto number = Decimal::of(value);
    // Allowing all the decimals there are means that nothing is rounded away.
    return Picture{.mostDecimals = number.fraction.size()}.write(number);
}

template <class T>
std::string numberText(T value, std::string_view pattern) {
    if (std::isnan(double(value))) return "NaN";
    if (std::isinf(double(value))) return value < 0 ? "-Infinity" : "Infinity";
    // Must come before the code below, which takes the pattern's first character for granted.
    if (pattern.empty()) return shortestText(value);

    const auto count = tryParseInt(pattern.substr(1));
    const auto digits = [&](int usual) { return size_t(std::clamp(count.value_or(usual), 0, 99)); };
    // A letter form is one character, alone or followed by a number. Others, such as "0.00", leave
    // `letter` empty and end up as a picture.
    const auto letter = count || pattern.size() == 1 ? toUpper(pattern.substr(0, 1)) : "";
    if (letter == "X") {
        // The unsigned cast shows negatives in two's complement, -1 as 16 f's. The letter's case
        // carries over: 255 is 00FF by "X4" and ff by "x".
        const auto text = fmt::format("{:0>{}x}", std::uint64_t(toLong(value)), digits(1));
        return pattern[0] == 'X' ? toUpper(text) : text;
    }
    if (letter == "D") return Picture{.leastWhole = digits(1)}.write(Decimal::of(value));
    if (letter == "F" || letter == "N") {
        const Picture fixed{.leastDecimals = digits(2), .mostDecimals = digits(2), .grouped = letter == "N"};
        return fixed.write(Decimal::of(value));
    }
    return Picture::parse(pattern).write(Decimal::of(value));
}

/// `placeholder` is what stands between the braces: index[,width][:pattern].
std::optional<std::string> fill(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    constexpr int WidestColumn = 1000;
    // Cut at the first colon, so that commas in the pattern, as in "0:#,##0", are not taken for a
    // width.
    const auto head = placeholder.substr(0, placeholder.find(':'));
    const size_t comma = head.find(',');
    const auto index = tryParseInt(head.substr(0, comma));
    // No comma means width 0, which is no padding; a comma without a readable number fails the
    // placeholder.
    const auto width = comma == head.npos ? 0 : tryParseInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    if (!width || *width > WidestColumn || *width < -WidestColumn) return std::nullopt;

    auto text = arguments[size_t(*index)].text(placeholder.substr(std::min(head.size() + 1, placeholder.size())));
    if (*width == 0) return text;
    // A negative width aligns left, a positive one right. Longer text is not cut.
    return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

std::optional<std::string> compose(std::string_view format, std::span<const FormatArgument> arguments, bool whole) {
    std::string result;
    while (!format.empty()) {
        const size_t close = format[0] == '{' ? format.find('}') : format.npos;
        // Tested before the placeholder, so "{{0}}" gives {0} and does not fill anything.
        if (format.starts_with("{{") || format.starts_with("}}")) {
            result += format[0];
            format.remove_prefix(2);
        } else if (const auto text =
                       close == format.npos ? std::nullopt : fill(format.substr(1, close - 1), arguments)) {
            // Filled text goes straight to the result and is not scanned again, so braces in an
            // argument stay as they are.
            result += *text;
            format.remove_prefix(close + 1);
        } else if (whole && format[0] == '{') {
            return std::nullopt;
        } else {
            // Copies one character and scans on, which also keeps a lone closing brace in either
            // mode.
            result += format[0];
            format.remove_prefix(1);
        }
    }
    return result;
}

}  // namespace

std::string FormatArgument::text(std::string_view pattern) const {
    if (const auto* whole = std::get_if<std::int64_t>(&m_value)) return numberText(*whole, pattern);
    // Floats stay apart from doubles so that 0.1f is written 0.1 and not with the extra digits of
    // its double value.
    if (const auto* single = std::get_if<float>(&m_value)) return numberText(*single, pattern);
    if (const auto* real = std::get_if<double>(&m_value)) return numberText(*real, pattern);
    // A text ignores the pattern; only the width applies to it.
    return std::string(std::get<std::string_view>(m_value));
}

std::string formatTextWith(std::string_view format, std::span<const FormatArgument> arguments) {
    // Without `whole`, compose() has no path that returns nothing, so the result can be read
    // directly.
    return *compose(format, arguments, false);
}

std::optional<std::string> tryFormatTextWith(std::string_view format, std::span<const FormatArgument> arguments) {
    return compose(format, arguments, true);
}

}  // namespace engine
