/*
 * Reads numbers and flags from text. The tryParse functions answer nothing for unusable text, and
 * the throwing ones wrap them through required. Numbers all pass through parseNumber, which picks
 * the std::from_chars overload by type.
 */
#include "engine/core/numbers.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "engine/core/strings.h"

namespace engine {
namespace {

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    text = trim(text);
    // from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus and
    // fails, rather than being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error covers empty text and values out of range; the end check turns down leftovers, as
    // in "12px".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
T required(std::optional<T> value, std::string_view text, std::string_view kind) {
    if (!value) throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, kind));
    return *value;
}

}  // namespace

std::optional<int> tryParseInt(std::string_view text) { return parseNumber<int>(text); }
std::optional<std::int64_t> tryParseLong(std::string_view text) { return parseNumber<std::int64_t>(text); }
std::optional<std::uint64_t> tryParseUnsignedLong(std::string_view text) {
    // A minus sign before a zero still names no number below 0.
    if (const auto value = parseNumber<std::int64_t>(text); value == 0) return 0;
    // "-5" was read above but is not 0, and fails here because from_chars takes no minus for an
    // unsigned type. Values above the signed maximum fail above and are read here.
    return parseNumber<std::uint64_t>(text);
}
std::optional<float> tryParseFloat(std::string_view text) { return parseNumber<float>(text); }
std::optional<double> tryParseDouble(std::string_view text) { return parseNumber<double>(text); }

std::optional<bool> tryParseBool(std::string_view text) {
    if (equalsIgnoringCase(trim(text), "true")) return true;
    if (equalsIgnoringCase(trim(text), "false")) return false;
    return std::nullopt;
}

int parseInt(std::string_view text) { return required(tryParseInt(text), text, "a 32-bit integer"); }
std::int64_t parseLong(std::string_view text) { return required(tryParseLong(text), text, "a 64-bit integer"); }
std::uint64_t parseUnsignedLong(std::string_view text) {
    return required(tryParseUnsignedLong(text), text, "an unsigned 64-bit integer");
}
float parseFloat(std::string_view text) { return required(tryParseFloat(text), text, "a number"); }
double parseDouble(std::string_view text) { return required(tryParseDouble(text), text, "a number"); }
bool parseBool(std::string_view text) { return required(tryParseBool(text), text, "true or false"); }

std::optional<std::int64_t> tryParseWholePart(std::string_view text) {
    // Tried first because a double can't hold every integer above 2^53. "2.9" falls through and
    // gives 2, "-2.9" gives -2, and an integer too big for 64 bits ends up at the nearest limit.
    if (const auto whole = tryParseLong(text)) return whole;
    if (const auto real = tryParseDouble(text)) return toLong(*real);
    return std::nullopt;
}

}  // namespace engine
