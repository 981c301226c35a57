#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

/// Cuts the fraction off. NaN gives 0; a value beyond the type's range gives the nearest end of it.
template <std::integral T, class From>
    requires std::is_arithmetic_v<From>
constexpr T truncateTo(From value) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::floating_point<From>) {
        if (std::isnan(value)) return 0;
        if (value >= From(Limits::max())) return Limits::max();
        if (value <= From(Limits::min())) return Limits::min();
    } else {
        if (std::cmp_greater(value, Limits::max())) return Limits::max();
        if (std::cmp_less(value, Limits::min())) return Limits::min();
    }
    return T(value);
}

constexpr int toInt(auto value) { return truncateTo<int>(value); }
constexpr std::int64_t toLong(auto value) { return truncateTo<std::int64_t>(value); }

/// Halves go to the even neighbour.
inline int roundToInt(double value) { return toInt(std::nearbyint(value)); }
inline std::int64_t roundToLong(double value) { return toLong(std::nearbyint(value)); }
inline int floorToInt(double value) { return toInt(std::floor(value)); }
inline int ceilToInt(double value) { return toInt(std::ceil(value)); }

/// Integer division that cannot trap: a divisor of 0 gives 0, and the least value over -1 wraps.
template <std::integral A, std::integral B>
constexpr auto divide(A dividend, B divisor) -> decltype(dividend / divisor) {
    using Result = decltype(dividend / divisor);
    if (divisor == 0) return 0;
    if (std::is_signed_v<Result> && std::cmp_equal(divisor, -1)) return Result(0) - Result(dividend);
    return Result(dividend) / Result(divisor);
}

/// The remainder of `divide`, with the dividend's sign; a divisor of 0 gives 0.
template <std::integral A, std::integral B>
constexpr auto modulo(A dividend, B divisor) -> decltype(dividend % divisor) {
    return divisor == 0 ? 0 : dividend - divide(dividend, divisor) * divisor;
}

// Parsing ignores the locale and surrounding white space, allows a sign, and needs the whole text to be a value
// within the type's range.
std::optional<int> tryParseInt(std::string_view text);
std::optional<std::int64_t> tryParseLong(std::string_view text);
/// A minus sign only before 0, as "-0" is still 0.
std::optional<std::uint64_t> tryParseUnsignedLong(std::string_view text);
std::optional<float> tryParseFloat(std::string_view text);
std::optional<double> tryParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> tryParseBool(std::string_view text);

// These throw std::invalid_argument, quoting the text.
int parseInt(std::string_view text);
std::int64_t parseLong(std::string_view text);
std::uint64_t parseUnsignedLong(std::string_view text);
float parseFloat(std::string_view text);
double parseDouble(std::string_view text);
bool parseBool(std::string_view text);

/// A whole number read exactly, or else a real one cut to its whole part.
std::optional<std::int64_t> tryParseWholePart(std::string_view text);

}  // namespace engine
