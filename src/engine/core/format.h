#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

/// One value on its way into a text. It borrows a text argument, so it is for parameters only.
class FormatArgument {
public:
    template <class T>
        requires std::integral<T> || std::is_enum_v<T>
    FormatArgument(T value) : m_value(std::int64_t(value)) {}
    template <std::convertible_to<std::string_view> T>
    FormatArgument(const T& text) : m_value(std::string_view(text)) {}
    FormatArgument(bool value) : m_value(std::string_view(value ? "True" : "False")) {}
    FormatArgument(float value) : m_value(value) {}
    FormatArgument(double value) : m_value(value) {}

    std::string text(std::string_view pattern) const;

private:
    std::variant<std::int64_t, float, double, std::string_view> m_value;
};

/// A real number gets the shortest text that reads back as the same value of its own type ("0.1", "3", "1E+15"), a
/// flag "True" or "False", an enumerator its number.
inline std::string toText(const FormatArgument& value) { return value.text({}); }

/// `pattern` is a picture of "0", "#", "," and "." with any text around it ("#,##0", "00", "0.##"), or a letter and a
/// digit count: F (fixed), N (fixed, grouped), D (zero-padded), X (hexadecimal). Halves round away from zero.
inline std::string formatNumber(const FormatArgument& value, std::string_view pattern) { return value.text(pattern); }

/// The format "#,##0".
inline std::string grouped(const FormatArgument& value) { return value.text("#,##0"); }

std::string formatTextWith(std::string_view format, std::span<const FormatArgument> arguments);
/// For a text that is only right when whole: nothing when a placeholder is malformed (an unclosed "{" included) or has
/// no argument. A lone "}" opens no placeholder and stays as it is.
std::optional<std::string> tryFormatTextWith(std::string_view format, std::span<const FormatArgument> arguments);

/// Fills "{0}", "{1:#,##0}" and "{2,-8}"; "{{" and "}}" are braces. Formats come from downloaded tables, so a
/// placeholder that is malformed or has no argument stays as it is.
template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
    return formatTextWith(format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}

}  // namespace engine
